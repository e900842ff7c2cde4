#!/bin/sh
# Runs the program as built, headless, in a temporary program folder beside the built data
# folder, with a private user folder and the program's test report: a first run, a second run,
# a damaged preferences file, a shader marker left unset by an earlier run, a document path too
# long to take, settings that cannot be written, and a data folder without the planet data file.
# Usage: startup-run-test.sh <program> <resource file> <data folder>
set -u
program=$1
resources=$2
data=$3
. "$(dirname "$0")/program-folder.sh"
make_headless_program_folder run "$program" "$resources" "$data"
pid=""
trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; rm -rf "$folder"' EXIT
failed=0
listing() { (cd "$folder/program" && ls -lA . && find -L Data -newer "$folder/program/nocturo" -print | sort); }
listing >"$folder/listing-before"

# One run to its running state, then SIGTERM; the report of the run is left in $folder/report.
# Arguments after the run's name go to the program.
run() {
    name=$1
    shift
    rm -f "$folder/report"
    "$folder/program/nocturo" "$@" >"$folder/out" 2>"$folder/err" &
    pid=$!
    i=0
    while ! grep -qx running "$folder/report" 2>/dev/null && kill -0 "$pid" 2>/dev/null && [ $i -lt 300 ]; do
        sleep 0.1; i=$((i + 1))
    done
    if ! grep -qx running "$folder/report" 2>/dev/null; then
        echo "$name: no running state; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        failed=1
    fi
    kill -TERM "$pid" 2>/dev/null
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    wait "$pid"
    code=$?
    pid=""
    if [ "$code" -ne 0 ]; then echo "$name: exit code $code, expected 0"; failed=1; fi
}

launch_count() {
    state=$(find "$XDG_DATA_HOME/Nocturo" -name "Launch State.txt" | head -1)
    sed -n 's/.*key="Launch Count" value="\([0-9]*\)".*/\1/p' "$state" 2>/dev/null | head -1
}

# First run: the progress texts in their order, then running and one window, the first
# document's sky window, nothing on standard error; afterwards the user files and a launch count
# of 1.
run "first run"
if [ -s "$folder/err" ]; then echo "first run: standard error was: $(cat "$folder/err")"; failed=1; fi
statuses=$(grep '^status ' "$folder/report" | tr '\n' '|')
case "$statuses" in
    "status Starting up...|status Reading the preferences...|"*"status Looking for sounds...|") ;;
    *) echo "first run: progress texts were: $statuses"; failed=1 ;;
esac
after=$(sed -n '/^running$/,$p' "$folder/report" | sed 1d)
case "$after" in
    "window "*[0-9]x[0-9]*) ;;
    *) echo "first run: after running the report has: $after"; failed=1 ;;
esac
if [ "$(printf '%s\n' "$after" | grep -c '^window ')" != 1 ]; then
    echo "first run: not one document window after running: $after"; failed=1
fi
edition=$(dirname "$(find "$XDG_DATA_HOME/Nocturo" -name Preferences.txt | head -1)")
for file in Preferences.txt "Launch Data.ncd" "Launch State.txt"; do
    if [ ! -f "$edition/$file" ]; then echo "first run: no $file in the user folder"; failed=1; fi
done
if [ "$(launch_count)" != 1 ]; then echo "first run: launch count $(launch_count), expected 1"; failed=1; fi
listing >"$folder/listing-after"
if ! cmp -s "$folder/listing-before" "$folder/listing-after"; then
    echo "first run: the program or data folder changed:"; diff "$folder/listing-before" "$folder/listing-after"; failed=1
fi

# Second run: a launch count of 2.
run "second run"
if [ "$(launch_count)" != 2 ]; then echo "second run: launch count $(launch_count), expected 2"; failed=1; fi

# A damaged preferences file is set aside and the run still reaches its running state.
printf '<NocturoValues>\n<Value key=' >"$edition/Preferences.txt"
run "damaged preferences"
if [ -s "$folder/err" ] && ! grep -q "set aside\|Preferences" "$folder/err"; then
    echo "damaged preferences: standard error was: $(cat "$folder/err")"; failed=1
fi
if [ -z "$(find "$XDG_DATA_HOME" -path '*Set Aside*' -name 'Preferences.txt*')" ]; then
    echo "damaged preferences: the damaged file was not set aside: $(find "$XDG_DATA_HOME")"; failed=1
fi

# A shader marker an earlier run left at "No" asks the question, and is "Yes" afterwards.
policy="$edition/Shader State.txt"
printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n<Value key="Sky_Shutdown" value="No">\r\n</NocturoValues>\r\n' >"$policy"
run "shader marker"
if ! grep -q '^alert ' "$folder/report"; then echo "shader marker: no question in the report: $(cat "$folder/report")"; failed=1; fi
if ! grep -q 'key="Sky_Shutdown" value="Yes"' "$policy"; then echo "shader marker: the file is now: $(cat "$policy")"; failed=1; fi

# A document whose path is longer than a start can take: its name in an alert, and a new
# document in place of the file (never the file a cut path would name).
deep="$folder/docs"
while [ ${#deep} -lt 300 ]; do deep="$deep/a-folder-with-a-long-name-to-make-the-path-long"; done
mkdir -p "$deep" || exit 1
cp "$edition/Default View.NCF" "$deep/Far Away.NCF" 2>/dev/null || printf 'x' >"$deep/Far Away.NCF"
run "long path" "$deep/Far Away.NCF"
if ! grep -qxF 'alert The file "Far Away.NCF" was not opened: its path is too long.' "$folder/report"; then
    echo "long path: the alert does not name the file: $(cat "$folder/report")"; failed=1
fi
if ! grep -q '^window Untitled' "$folder/report"; then
    echo "long path: no new document: $(grep '^window ' "$folder/report")"; failed=1
fi

# Settings that cannot be written (a folder where the launch state goes): every save names the
# file in one alert, the end of the run says so once on standard error and still ends with 0,
# and the other settings files are written.
state="$edition/Launch State.txt"
rm -f "$state" && mkdir "$state" || exit 1
touch -d '2000-01-01' "$edition/Preferences.txt"
run "settings not saved"
unsaved="Nocturo could not save its settings to the file \"$state\"."
if ! grep -qxF "alert $unsaved" "$folder/report"; then
    echo "settings not saved: no alert names the file: $(grep '^alert' "$folder/report")"; failed=1
fi
if [ "$(grep -c '^alert' "$folder/report")" != "$(grep -cxF "alert $unsaved" "$folder/report")" ]; then
    echo "settings not saved: other alerts: $(grep '^alert' "$folder/report")"; failed=1
fi
if [ "$(grep -cxF "nocturo: the settings could not be saved to $state" "$folder/err")" != 1 ]; then
    echo "settings not saved: standard error was: $(cat "$folder/err")"; failed=1
fi
if [ ! -d "$state" ] || [ -z "$(find "$edition/Preferences.txt" -newermt '2001-01-01')" ]; then
    echo "settings not saved: the folder went or the preferences were not written"; failed=1
fi
rmdir "$state"

# A data folder without the planet data file: the start-up alerts (10030/1) and ends with 1.
rm "$folder/program/Data" && mkdir "$folder/program/Data" || exit 1
for entry in "$data"/*; do
    if [ "$(basename "$entry")" != Planets.ncd ]; then ln -s "$entry" "$folder/program/Data/" || exit 1; fi
done
rm -f "$folder/report"
"$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
pid=$!
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 "$pid" 2>/dev/null; then
    echo "without the planet data file: the program did not end"; failed=1
else
    wait "$pid"
    code=$?
    if [ "$code" -ne 1 ]; then echo "without the planet data file: exit code $code, expected 1"; failed=1; fi
    pid=""
fi
if ! grep -qxF "alert Nocturo cannot find its planet data file, or the file is damaged. Please re-install Nocturo." \
        "$folder/report" 2>/dev/null; then
    echo "without the planet data file: report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
    failed=1
fi
if grep -qx running "$folder/report" 2>/dev/null; then
    echo "without the planet data file: the start-up went on to its running state"; failed=1
fi
exit $failed
