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
