#!/bin/sh
# The default Falcon Plus window's side panels on a virtual X screen with a window manager
# (openbox, xdotool, import and ImageMagick): the first run opens the window zoomed to the screen
# with its tab strip of eleven tabs (no solar-weather file in the data folder) and the Waypost
# panel shown; F8 (Show All Controls) hides the strip and the scene tool bar, and a second F8
# brings both back. SIGTERM then ends the program with exit code 0. Every wait is a bounded poll.
# Usage: side-panels-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/side-panels-$1.png"; }

# The tab strip stands between the open panel and the sky view, from the side-panel area's top
# (the sky view's top less the graph divider) down. Its tabs are light buttons parted by dark
# lines: the runs of light rows (grey above 50 %) longer than 15 rows in the column 4 pixels left
# of the sky (clear of the titles), their count in TABS.
count_tabs() {
    read_screen || return 1
    reported_sky || return 1
    top=$((SY - DIVIDER))
    TABS=$(convert "$folder/screen.xwd" -crop "1x$((DY + DH - top))+$((SX - 4))+$top" +repage -colorspace gray txt:- |
        awk '/^#/ { next }
             { g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g); g += 0
               if (index($0, "%") == 0) g = g * 100 / 255
               if (g > 50) { run++ } else { if (run > 15) n++; run = 0 } }
             END { if (run > 15) n++; print n + 0 }')
}
strip_shown() { count_tabs && [ "$TABS" -eq 11 ]; }
# All controls hidden: the sky starts at the window's left edge and above where it stood.
strip_gone() { reported_sky && [ "$SX" -le $((DX + 2)) ] && [ "$SY" -le "$TOOLSKY" ]; }
# The controls back: the sky where it stood with them.
strip_back() { reported_sky && [ "$SX" = "$OPENSKY" ] && [ "$SY" = "$OPENTOP" ]; }

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        exit 1
    fi
    if ! sky_view; then echo "no sky view reported: $(cat "$folder/report")"; exit 1; fi
    # Zoomed to the screen: the window fills the screen but for the window manager's frame.
    if [ "$DW" -lt 1200 ] || [ "$DH" -lt 900 ]; then
        echo "the window is ${DW}x$DH, not zoomed to the 1280x1024 screen"; failed=1
    fi
    # The first run's panel is open: the sky starts right of the strip and the panel.
    if [ "$SX" -lt $((DX + 300)) ]; then
        echo "the sky starts at $SX: no panel open beside it (window at $DX)"; failed=1
    fi
    # (The clock runs in a new document: the window never stands still, the strip does.)
    if ! wait_seconds 30 strip_shown; then
        echo "the strip beside the sky holds ${TABS:-no} tabs, not 11"; failed=1
    fi
    keep shown
    OPENSKY=$SX OPENTOP=$SY
    TOOLSKY=$((SY - TOOLBAR))

    if ! activate_document; then echo "the document window does not take the focus"; failed=1; fi
    xdotool key --clearmodifiers F8
    if ! wait_for 100 strip_gone; then
        echo "F8 left the controls: the sky at $SX,$SY (window at $DX,$DY)"; failed=1
    fi
    read_screen && keep hidden
    xdotool key --clearmodifiers F8
    if ! wait_for 100 strip_back; then
        echo "a second F8 did not bring the controls back: the sky at ${SX:-?},${SY:-?} (was $OPENSKY,$OPENTOP)"; failed=1
    fi
    if ! wait_seconds 30 strip_shown; then
        echo "after the second F8 the strip holds ${TABS:-no} tabs"; failed=1
    fi
    keep back

    kill -TERM "$pid"
    if ! wait_for 100 dead; then echo "SIGTERM did not end the program"; failed=1; kill -9 "$pid"; fi
    wait "$pid"
    code=$?
    pid=""
    [ "$code" -eq 0 ] || { echo "the program ended with $code after SIGTERM"; failed=1; }
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder side-panels "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
