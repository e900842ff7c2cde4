#!/bin/sh
# The sky window's graph divider on a virtual X screen, read back with xwd and ImageMagick: the
# divider lies right under the scene tool bar (the graph area above it is closed) across the
# window, and its grip's two lines, grey 0x87 four rows below its top and grey 0x89 six rows
# below, each 20 pixels long, sit at the middle of the window. Every wait is a poll with a bound.
# Usage: divider-grip-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""

# The first and last x of a colour in one row of the screen, in RUN ("first last count").
run_of() {
    RUN=$(convert "$folder/screen.xwd" -crop "${DW}x1+${DX}+$1" +repage txt:- |
        awk -v want="$2" '/^#/ { next } { split($1, at, /[,:]/); if (toupper($0) ~ want) { if (n == 0) first = at[1]; last = at[1]; n++ } }
            END { printf "%d %d %d", first, last, n }')
}
grip_shown() {
    xwd -root -silent -out "$folder/screen.xwd" 2>/dev/null || return 1
    window_bars || return 1
    top=$((DY + BARS - DIVIDER))
    run_of $((top + 4)) "#888888"
    first87=$RUN
    run_of $((top + 6)) "#8A8A8A"
    first89=$RUN
    set -- $first87
    [ "$3" -ge 18 ] && [ "$3" -le 22 ] || return 1
    set -- $first89
    [ "$3" -ge 18 ] && [ "$3" -le 22 ] || return 1
}

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        exit 1
    fi
    if ! wait_for 100 grip_shown; then
        echo "no grip under the tool bar: 0x87 at $((top + 4)): ${first87:-none}, 0x89 at $((top + 6)): ${first89:-none}"
        failed=1
    else
        set -- $first87
        middle=$((DX + ($1 + $2) / 2))
        # The divider spans the window right of the side panels, over the sky view and its
        # scroll bar: its middle lies near theirs.
        if ! sky_view; then echo "no sky view reported"; failed=1; fi
        want=$((SX + (SW + 16) / 2))
        if [ $((middle - want)) -gt 20 ] || [ $((want - middle)) -gt 20 ]; then
            echo "the grip's middle $middle is not the sky's ($want)"; failed=1
        fi
    fi
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/divider.png"; fi
    close_document
    exit $failed
fi

for tool in Xvfb xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder divider "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
