#!/bin/sh
# The native button bar of the default edition on a virtual X screen with a window manager
# (openbox, xdotool, import and ImageMagick). A first run without the button-bar preference shows
# no bar: the sky's top is noted. With the preference on, the second run's window shows the bar
# across the top of its content (the bar's face colour with the buttons' pictures on it) and
# everything below moved down by the bar's height. A click on the bar's tool-bar button hides the
# scene tool bar (the sky moves up by its height) and a second click brings it back; F8 (Show All
# Controls) hides the bar with the other controls and a second F8 brings all back. SIGTERM then
# ends the program with exit code 0. Every wait is a bounded poll.
# Usage: button-bar-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The native tool-bar control's measures (platform/win32/WinToolbar.h): 28 rows high, buttons
# 23 pixels wide from the left edge, separators 8; the fourth item (after undo, redo and a
# separator) shows and hides the scene tool bar.
BUTTONBAR=28
TOOLBAR_BUTTON_X=$((23 + 23 + 8 + 11))
FACE=D4D0C8

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/button-bar-$1.png"; }

# The bar's middle row across its first 37 buttons in a new screen read: FACEPIXELS of the bar's
# face colour, ICONPIXELS of others (the buttons' pictures).
bar_row() {
    read_screen || return 1
    counts=$(convert "$folder/screen.xwd" -crop "760x1+$DX+$((DY + BUTTONBAR / 2))" +repage -depth 8 txt:- |
        awk -v face="$FACE" '/^#/ { next } { if (toupper($0) ~ face) f++; else o++ } END { print f + 0, o + 0 }')
    set -- $counts
    FACEPIXELS=$1 ICONPIXELS=$2
}
bar_drawn() { bar_row && [ "$FACEPIXELS" -ge 300 ] && [ "$ICONPIXELS" -ge 40 ]; }
sky_top_is() { reported_sky && [ "$SY" -eq "$1" ]; }
# All controls hidden: the sky at the top of the window's content, under the graph divider.
sky_at_top() { reported_sky && [ "$SY" -le $((DY + DIVIDER + 2)) ]; }

start() {
    rm -f "$folder/report"
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown || ! sky_view; then
        echo "$1: no document window with a sky; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        return 1
    fi
}
stop() {
    kill -TERM "$pid"
    if ! wait_for 100 dead; then echo "$1: SIGTERM did not end the program"; failed=1; kill -9 "$pid"; fi
    wait "$pid"
    code=$?
    pid=""
    [ "$code" -eq 0 ] || { echo "$1: the program ended with $code after SIGTERM"; failed=1; }
}

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi

    start "without the preference" || exit 1
    PLAIN=$SY
    if bar_drawn; then echo "a bar shows without its preference ($FACEPIXELS face pixels)"; failed=1; fi
    stop "without the preference"
    preferences=$(find "$XDG_DATA_HOME/Nocturo" -name Preferences.txt | head -1)
    if [ -z "$preferences" ]; then echo "the first run left no preferences file"; exit 1; fi
    sed -i '/key="Option A31"/d; s|</NocturoValues>|<Value key="Option A31" value="Yes">\n</NocturoValues>|' "$preferences"

    start "with the preference" || exit 1
    SHOWN=$((PLAIN + BUTTONBAR))
    if ! wait_for 100 sky_top_is "$SHOWN"; then
        echo "with the bar the sky starts at ${SY:-?}, not $SHOWN (at $PLAIN without it)"; failed=1
    fi
    if ! wait_seconds 30 bar_drawn; then
        echo "no button bar drawn: ${FACEPIXELS:-no} face and ${ICONPIXELS:-no} picture pixels in its middle row"; failed=1
    fi
    keep shown

    # The bar's button hides the scene tool bar and brings it back.
    if ! activate_document; then echo "the document window does not take the focus"; failed=1; fi
    move_pointer $((DX + TOOLBAR_BUTTON_X)) $((DY + BUTTONBAR / 2))
    xdotool click 1
    if ! wait_for 100 sky_top_is $((SHOWN - TOOLBAR)); then
        echo "the bar's tool-bar button left the sky at ${SY:-?} (expected $((SHOWN - TOOLBAR)))"; failed=1
    fi
    read_screen && keep toolbar-hidden
    xdotool click 1
    if ! wait_for 100 sky_top_is "$SHOWN"; then
        echo "a second click left the sky at ${SY:-?}, not back at $SHOWN"; failed=1
    fi

    # Show All Controls takes the bar away with the rest and brings it back.
    move_pointer $((DX + DW / 2)) $((DY + DH / 2))
    xdotool key --clearmodifiers F8
    if ! wait_for 100 sky_at_top; then
        echo "F8 left the sky at ${SY:-?} (window content at $DY)"; failed=1
    fi
    read_screen && keep all-hidden
    xdotool key --clearmodifiers F8
    if ! wait_for 100 sky_top_is "$SHOWN"; then
        echo "a second F8 left the sky at ${SY:-?}, not back under the bar at $SHOWN"; failed=1
    fi
    if ! wait_seconds 30 bar_drawn; then
        echo "after the second F8 the bar is not drawn (${FACEPIXELS:-no} face pixels)"; failed=1
    fi
    keep back
    stop "with the preference"
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder button-bar "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
