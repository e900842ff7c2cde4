#!/bin/sh
# Runs a copy of the program in a temporary folder: without its resource file, with a damaged
# one, without its data folder, then a run that a second start hands a document to and that a
# request to end (SIGTERM) quits cleanly. With NC_STARTUP_WITH_DISPLAY=1 (under xvfb-run, the xcb
# platform) the failures must also wait in their alert.
# Usage: start-up-test.sh <program> <resource file> <data folder>
set -u
program=$1
resources=$2
data=$3
folder=$(mktemp -d "${TMPDIR:-/tmp}/nocturo-start.XXXXXX") || exit 1
first=""
cleanup() {
    if [ -n "$first" ]; then kill -9 "$first" 2>/dev/null; fi
    rm -rf "$folder"
}
trap cleanup EXIT
mkdir -m 700 "$folder/runtime" || exit 1
export XDG_RUNTIME_DIR="$folder/runtime"
export HOME="$folder/home" XDG_DATA_HOME="$folder/home/share"
cp "$program" "$folder/nocturo" || exit 1
expected="Unable to locate Win32data.qtr file. Please re-install."
failed=0

check_refused() {
    "$folder/nocturo" >"$folder/out" 2>"$folder/err"
    code=$?
    if [ "$code" -ne 1 ]; then echo "$1: exit code $code, expected 1"; failed=1; fi
    if ! grep -qF "$expected" "$folder/err"; then
        echo "$1: standard error was: $(cat "$folder/err")"; failed=1
    fi
}

# With a display (a virtual X server) both failures show the same alert, a box that waits for
# the user, and write it to standard error.
if [ "${NC_STARTUP_WITH_DISPLAY:-}" = 1 ]; then
    check_alert_waits() {
        "$folder/nocturo" >"$folder/out" 2>"$folder/err" &
        pid=$!
        i=0
        while ! grep -qF "$2" "$folder/err" && kill -0 "$pid" 2>/dev/null && [ $i -lt 300 ]; do
            sleep 0.1; i=$((i + 1))
        done
        sleep 0.3
        if ! grep -qF "$2" "$folder/err"; then echo "$1 (display): standard error was: $(cat "$folder/err")"; failed=1; fi
        if kill -0 "$pid" 2>/dev/null; then
            kill -9 "$pid"; wait "$pid" 2>/dev/null
        else
            echo "$1 (display): ended without waiting in an alert"; failed=1
        fi
    }
    check_alert_waits "without the resource file" "$expected"
    cp "$resources" "$folder/Win32Data.qtr" || exit 1
    check_alert_waits "without the data folder" "data folder"
    exit $failed
fi


check_refused "without the resource file"
printf 'NCRF\000\001' >"$folder/Win32Data.qtr"
check_refused "with a truncated resource file"

cp "$resources" "$folder/Win32Data.qtr" || exit 1
# Without its data folder the program shows the alert on standard error and ends with 1.
"$folder/nocturo" >"$folder/out" 2>"$folder/err"
code=$?
if [ "$code" -ne 1 ]; then echo "without the data folder: exit code $code, expected 1"; failed=1; fi
if ! grep -q "data folder" "$folder/err"; then
    echo "without the data folder: standard error was: $(cat "$folder/err")"; failed=1
fi

# A run: the first copy starts with the data folder as built and waits in its event loop.
ln -s "$data" "$folder/Data" || exit 1
"$folder/nocturo" >"$folder/out" 2>"$folder/err" &
first=$!
i=0
while [ ! -S "$XDG_RUNTIME_DIR/nocturo-instance.sock" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
sleep 1.5
if ! kill -0 "$first" 2>/dev/null; then echo "the first copy did not keep running"; failed=1; fi

# A second start hands its document over and ends with 1; the first goes on.
"$folder/nocturo" "$folder/sky map.NCF" >"$folder/out2" 2>"$folder/err2"
code=$?
if [ "$code" -ne 1 ]; then echo "second start: exit code $code, expected 1"; failed=1; fi
"$folder/nocturo" >"$folder/out2" 2>"$folder/err2"
code=$?
if [ "$code" -ne 1 ]; then echo "second start without a document: exit code $code, expected 1"; failed=1; fi
# A second start that prints asks the running copy by DDE: an existing file is taken (nothing on
# standard error), a missing one refused with one line.
printf 'sky' >"$folder/sky map.NCF"
"$folder/nocturo" "$folder/sky map.NCF" /p >"$folder/out2" 2>"$folder/err2"
code=$?
if [ "$code" -ne 1 ]; then echo "second start printing: exit code $code, expected 1"; failed=1; fi
if [ -s "$folder/err2" ]; then echo "second start printing: standard error was: $(cat "$folder/err2")"; failed=1; fi
"$folder/nocturo" "$folder/missing.NCF" /p >"$folder/out2" 2>"$folder/err2"
if ! grep -q "did not take the print request" "$folder/err2"; then
    echo "second start printing a missing file: standard error was: $(cat "$folder/err2")"; failed=1
fi
sleep 0.3
if ! kill -0 "$first" 2>/dev/null; then echo "the first copy ended after the hand-over"; failed=1; fi

# A request to end quits the loop and the program ends normally.
kill -TERM "$first" 2>/dev/null
i=0
while kill -0 "$first" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 "$first" 2>/dev/null; then
    echo "the first copy did not end on SIGTERM"; failed=1
else
    wait "$first"
    code=$?
    if [ "$code" -ne 0 ]; then echo "the run ended with exit code $code, expected 0"; failed=1; fi
    # Standard error holds only the two refused documents' alerts (the file handed over was
    # missing at first, then three bytes that are no document).
    refused="Error: The file could not be read. Nothing was changed."
    if [ "$(grep -cvxF "$refused" "$folder/err")" != 0 ] || [ "$(grep -cxF "$refused" "$folder/err")" != 2 ]; then
        echo "the run wrote to standard error: $(cat "$folder/err")"; failed=1
    fi
fi
first=""
exit $failed
