#!/bin/sh
# The find panel of a document of a fixed date on a virtual X screen with a window manager
# (openbox, xdotool, import and ImageMagick): its Find tab shows the solar system as a tree of
# planet rows, the Sun's row first, the Earth open on its Moon; a click on Jupiter's disclosure
# triangle adds the rows of its moons, a second click takes them away again, and a click on the
# Name header reorders the rows. The rows are counted in the screen's pixels: a row whose name
# cell holds bright text counts. Every wait is a bounded poll.
# Usage: find-panel-tree-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""
ROW=20
PANEL_LIST=138 # the result list's header from the sky's top (view 903 under the tab strip's top)

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/find-panel-$1.png"; }

# The rows of the list in a new screen read: ROWS, the count of row bands from the top whose
# name cell holds at least 8 bright pixels, up to the first band without; NAMESUM, a checksum of
# the name cells' pixels.
count_rows() {
    read_screen || return 1
    top=$((SY + PANEL_LIST + ROW))
    set -- $(convert "$folder/screen.xwd" -crop "100x$((ROW * 24))+$((DX + 8))+$top" +repage -depth 8 txt:- |
        awk -v row="$ROW" '
            /^#/ { next }
            { split($1, at, /[,:]/); c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
              sum = (sum * 31 + v[1] * 7 + v[2] * 3 + v[3]) % 1000000007
              if (v[1] + v[2] + v[3] > 300) lit[int(at[2] / row)]++ }
            END { n = 0; while (lit[n] >= 8) n++; print n, sum }')
    ROWS=$1 NAMESUM=$2
}
rows_shown() { count_rows && [ "$ROWS" -ge 10 ]; }
rows_more_than() { count_rows && [ "$ROWS" -gt "$1" ]; }
rows_are() { count_rows && [ "$ROWS" -eq "$1" ]; }
names_differ_from() { count_rows && [ "$NAMESUM" != "$1" ]; }

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    write_document Tree "JulianDate=2460251.708333" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0"
    open_document Tree || exit 1
    if ! sky_view; then echo "no sky view reported: $(cat "$folder/report")"; exit 1; fi
    activate_document
    # The Find tab: the first of the strip left of the sky.
    xdotool mousemove $((SX - 11)) $((SY + 14)) click 1
    if ! wait_seconds 30 rows_shown; then
        echo "the Find tab shows ${ROWS:-no} rows of the solar system"; keep none; exit 1
    fi
    keep tree
    OPEN=$ROWS
    echo "the solar system: $OPEN rows"
    # Sun, Earth, Moon, Venus, Jupiter by brightness on this date: Jupiter's triangle on row 5.
    xdotool mousemove $((DX + 14)) $((SY + PANEL_LIST + ROW * 5 + ROW / 2)) click 1
    if ! wait_seconds 20 rows_more_than "$OPEN"; then
        echo "a click on Jupiter's triangle left $ROWS rows (were $OPEN)"; failed=1
    fi
    keep jupiter
    echo "Jupiter open: $ROWS rows"
    xdotool mousemove $((DX + 14)) $((SY + PANEL_LIST + ROW * 5 + ROW / 2)) click 1
    if ! wait_seconds 20 rows_are "$OPEN"; then
        echo "a second click left $ROWS rows (not $OPEN)"; failed=1
    fi
    BYMAG=$NAMESUM
    # The Name header orders the same rows by name.
    xdotool mousemove $((DX + 30)) $((SY + PANEL_LIST + ROW / 2)) click 1
    if ! wait_seconds 20 names_differ_from "$BYMAG" || [ "$ROWS" -ne "$OPEN" ]; then
        echo "the Name header left the rows as they were ($ROWS rows)"; failed=1
    fi
    keep by-name
    close_document
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder find-panel "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
