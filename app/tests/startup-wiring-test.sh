#!/bin/sh
# Runs the program as built, headless, to its running state and compares the slots it reports
# filled or empty with the wiring table of app/README.md: every row's state must be the program's,
# and every slot the program reports must have a row.
# Usage: startup-wiring-test.sh <program> <resource file> <data folder> <app/README.md>
set -u
program=$1
resources=$2
data=$3
readme=$4
. "$(dirname "$0")/program-folder.sh"
make_headless_program_folder wiring "$program" "$resources" "$data"
pid=""
trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; rm -rf "$folder"' EXIT

"$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
pid=$!
i=0
while ! grep -qx wired "$folder/report" 2>/dev/null && kill -0 "$pid" 2>/dev/null && [ $i -lt 600 ]; do
    sleep 0.1; i=$((i + 1))
done
kill -TERM "$pid" 2>/dev/null
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
pid=""
if ! grep -qx wired "$folder/report" 2>/dev/null; then
    echo "no wiring report; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
    exit 1
fi

# The table's rows: | `slot` | declared in | filled by, or "empty: who fills it" |
sed -n '/^## Wiring/,/^## /p' "$readme" |
    sed -n 's/^| `\([^`]*\)` |[^|]*| *\([^|]*\)|.*$/\1 \2/p' |
    while read -r name rest; do
        case "$rest" in
        empty*) echo "$name empty" ;;
        *) echo "$name filled" ;;
        esac
    done | sort >"$folder/table"
sed -n 's/^slot //p' "$folder/report" | sort >"$folder/program-slots"
if [ ! -s "$folder/table" ]; then echo "no wiring table in $readme"; exit 1; fi
if ! cmp -s "$folder/table" "$folder/program-slots"; then
    echo "the wiring table and the program differ (< table, > program):"
    diff "$folder/table" "$folder/program-slots" | grep '^[<>]'
    exit 1
fi
echo "$(wc -l <"$folder/table") slots as the table says"
