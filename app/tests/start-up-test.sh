#!/bin/sh
# Runs a copy of the program in a temporary folder: without its resource file, with a damaged
# one, and with the built one. Usage: start-up-test.sh <program> <resource file>
set -u
program=$1
resources=$2
folder=$(mktemp -d "${TMPDIR:-/tmp}/nocturo-start.XXXXXX") || exit 1
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/nocturo" || exit 1
expected="Unable to locate Win32data.qtr file. Please re-install."
failed=0

check_refused() {
    "$folder/nocturo" >"$folder/out" 2>"$folder/err"
    code=$?
    if [ "$code" -ne 1 ]; then echo "$1: exit code $code, expected 1"; failed=1; fi
    if [ "$(cat "$folder/err")" != "$expected" ]; then
        echo "$1: standard error was: $(cat "$folder/err")"; failed=1
    fi
}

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

mkdir "$folder/Data" || exit 1
HOME="$folder/home" XDG_DATA_HOME="$folder/home/share" "$folder/nocturo" >"$folder/out" 2>"$folder/err"
code=$?
if [ "$code" -ne 0 ]; then echo "with the resource file: exit code $code, expected 0"; failed=1; fi
if [ -s "$folder/err" ]; then echo "with the resource file: standard error: $(cat "$folder/err")"; failed=1; fi
exit $failed
