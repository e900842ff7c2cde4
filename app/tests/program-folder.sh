# Sourced by the tests that run the program as built on a virtual X screen: a copy of the program
# in a temporary folder beside the built data folder, a private user folder and the program's
# test report, Qt's xcb platform. Sets folder (removed on exit) and the environment.
# Also the bounded poll the tests wait with.

# Polls a condition every 0.1 s for at most $1 tenths of a second (and the time the condition
# takes); true as soon as it holds once. The condition is not asked again after it held: what it
# saw (and the variables it set) is what the caller gets, even when the effect was brief.
wait_for() {
    limit=$1
    shift
    i=0
    while :; do
        if "$@"; then return 0; fi
        [ $i -lt "$limit" ] || return 1
        sleep 0.1
        i=$((i + 1))
    done
}

# Usage: on_virtual_screen <width>x<height>x<depth> <command...>
# Runs the command on a virtual X screen of its own (an Xvfb that picks a free display itself, so
# that screen tests started at the same moment never share one, as they can when each looks for
# a free number first) and ends the server after it; the command's status. Needs $folder.
on_virtual_screen() {
    geometry=$1
    shift
    rm -f "$folder/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$geometry" 3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb=$!
    if ! wait_for 300 grep -qs "^[0-9]" "$folder/display"; then
        echo "Xvfb did not start: $(cat "$folder/xvfb.log")"
        kill "$xvfb" 2>/dev/null
        return 1
    fi
    DISPLAY=:$(head -n 1 "$folder/display") "$@"
    code=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    return $code
}

# Usage: make_program_folder <name> <program> <resource file> <data folder>
make_program_folder() {
    folder=$(mktemp -d "${TMPDIR:-/tmp}/nocturo-$1.XXXXXX") || exit 1
    trap 'rm -rf "$folder"' EXIT
    mkdir -m 700 "$folder/runtime" || exit 1
    mkdir "$folder/program" || exit 1
    export XDG_RUNTIME_DIR="$folder/runtime"
    export HOME="$folder/home" XDG_DATA_HOME="$folder/home/share"
    export NOCTURO_TEST_REPORT="$folder/report" QT_QPA_PLATFORM=xcb
    unset NOCTURO_TEST_ALERTS
    cp "$2" "$folder/program/nocturo" || exit 1
    cp "$3" "$folder/program/Win32Data.qtr" || exit 1
    ln -s "$4" "$folder/program/Data" || exit 1
}

# Usage: make_headless_program_folder <name> <program> <resource file> <data folder>
# The same folder for a run without a screen: Qt's offscreen platform, and every alert answered
# with its default button.
make_headless_program_folder() {
    make_program_folder "$@"
    export QT_QPA_PLATFORM=offscreen NOCTURO_TEST_ALERTS=default
}
