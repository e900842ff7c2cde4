#!/bin/sh
# The time tool bar and the scene tool bar's zoom and tool controls, used as a new user uses them
# on a virtual X screen (openbox, xdotool, xwd and ImageMagick), in a document aimed at Sirius with
# its time running:
# - after Stop the sky and the time tool bar stand still for two seconds; after Forw the sky
#   moves and so do the time tool bar's digits;
# - holding the zoom-in button for a second narrows the field that the field-of-view read-out
#   shows, and one Ctrl+Z brings back the field of before (the read-out's text, the zoom slider)
#   and the sky's picture of before;
# - the zoom tool chosen in the tool popup (its menu worked with the keys: popups are not painted
#   on a plain virtual screen) makes a click on the sky zoom in;
# - with the time stopped, the 3000x rate chosen in the time step's menu (with the keys, as the
#   tool popup) sets the time going: the minute digits and the sky move.
# Every wait is a poll with a bound; a missing tool fails.
# Usage: time-controls-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The sky's part of the window (below the bars, inside the scroll bars' margin), as a crop.
sky_area() { echo "$((DW - 60))x$((DH - BARS - 60))+$((DX + 20))+$((DY + BARS + 20))"; }
sky_sum() {
    read_screen || return 1
    SKY=$(convert "$folder/screen.xwd" -crop "$(sky_area)" +repage rgb:- | md5sum)
}
sky_still() {
    last=${SKY:-}
    sky_sum && [ "$SKY" = "$last" ]
}
sky_moved_from() { sky_sum && [ "$SKY" != "$1" ]; }
sky_is() { sky_sum && [ "$SKY" = "$1" ]; }
# The scene tool bar's row (the zoom slider shows the field of view), as a sum in BAR.
bar_sum() {
    read_screen || return 1
    BAR=$(convert "$folder/screen.xwd" -crop "$((DW - 20))x20+$((DX + 10))+$((DY + menu + 5))" +repage rgb:- | md5sum)
}
# The date and time view at the left of the time tool bar (its digits), as a sum in TIME, and
# the minute digits alone (beside the daylight-saving box and the hour), in MINUTES, and the hour
# digits, in HOURS.
time_sum() {
    read_screen || return 1
    TIME=$(convert "$folder/screen.xwd" -crop "330x30+$DX+$((DY + menu + TOOLBAR))" +repage rgb:- | md5sum)
    MINUTES=$(convert "$folder/screen.xwd" -crop "28x20+$((DX + 58))+$((DY + menu + TOOLBAR + 5))" +repage rgb:- | md5sum)
    HOURS=$(convert "$folder/screen.xwd" -crop "28x20+$((DX + 25))+$((DY + menu + TOOLBAR + 5))" +repage rgb:- | md5sum)
}
time_moved_from() { time_sum && [ "$TIME" != "$1" ]; }
minutes_moved_from() { time_sum && [ "$MINUTES" != "$1" ]; }
hours_moved_from() { time_sum && [ "$HOURS" != "$1" ]; }
# The sky stays the same for a whole second (frames come slowly on a loaded machine, and the
# stars' brightness settles over several after a change of the field).
sky_steady() {
    sky_sum || return 1
    first=$SKY
    sleep 1
    sky_sum && [ "$SKY" = "$first" ]
}
# The field-of-view read-out's text as the program last wrote it to its test report ("readout
# fovD 30° × 19°"), in FIELD, and its first angle in whole seconds of arc, in ACROSS (the field
# is shown in its largest whole units).
field_text() {
    FIELD=$(LC_ALL=C sed -n 's/^readout fovD //p' "$folder/report" 2>/dev/null | tail -n 1)
    # The read-out shows degrees, ' or "; "<1"" is under a second.
    local number unit
    number=$(printf '%s\n' "$FIELD" | LC_ALL=C sed -n 's/^<\{0,1\}\([0-9][0-9]*\).*/\1/p')
    [ -n "$number" ] || return 1
    case "$FIELD" in
    "<"*) ACROSS=0 ;;
    *)
        unit=$(printf '%s\n' "$FIELD" | LC_ALL=C sed -n 's/^[0-9][0-9]*\(.\).*/\1/p')
        case "$unit" in
        "'") ACROSS=$((number * 60)) ;;
        '"') ACROSS=$number ;;
        *) ACROSS=$((number * 3600)) ;;
        esac
        ;;
    esac
}
# Zooming in makes the field narrower than before.
field_narrowed() { field_text && [ "$ACROSS" -lt "$across0" ]; }
field_is() { field_text && [ "$FIELD" = "$1" ]; }
bar_changed() { bar_sum && [ "$BAR" != "$barBefore" ]; }
bar_is_before() { bar_sum && [ "$BAR" = "$barBefore" ]; }
click_at() {
    move_pointer "$1" "$2"
    xdotool click 1
}

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    write_document Sirius "JulianDate=2460705.375" "FlowMode=3" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=26.302" "GazeLongitude=198.427" "FieldOfView=30"
    open_document Sirius || exit 1
    if ! activate_document; then echo "the document window does not take the focus"; exit 1; fi
    if ! wait_for 300 sky_painted 3; then echo "no stars drawn"; exit 1; fi
    read_screen
    [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-start.png"
    # The window found may be the content below the menu bar (under openbox): then only the two
    # tool bars and the divider lie above the sky.
    window_bars || BARS=$((TOOLBAR + TIMEBAR + DIVIDER))
    menu=$((BARS - TOOLBAR - TIMEBAR - DIVIDER))
    timebar=$((DY + menu + TOOLBAR + 15)) toolbar=$((DY + menu + 15))
    CX=$((DX + 20 + (DW - 60) / 2)) CY=$((DY + BARS + (DH - BARS - 16) / 2))

    # Stop: nothing moves for two seconds, neither the sky nor the digits.
    click_at $((DX + 410)) "$timebar"
    if ! wait_for 100 sky_still; then echo "after Stop the sky does not stand still"; failed=1; fi
    stopped=$SKY
    time_sum
    stoppedTime=$TIME
    sleep 2
    sky_sum
    if [ "$SKY" != "$stopped" ]; then echo "after Stop the sky moved within two seconds"; failed=1; fi
    time_sum
    if [ "$TIME" != "$stoppedTime" ]; then echo "after Stop the time tool bar's digits moved within two seconds"; failed=1; fi
    [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-stopped.png"

    # Forw: the sky moves again, and the seconds in the time tool bar.
    click_at $((DX + 444)) "$timebar"
    if ! wait_for 50 sky_moved_from "$stopped"; then echo "after Forw the sky does not move"; failed=1; fi
    if ! wait_for 50 time_moved_from "$stoppedTime"; then echo "after Forw the time tool bar's digits do not move"; failed=1; fi
    [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-running.png"
    click_at $((DX + 410)) "$timebar"
    wait_for 30 sky_steady
    skyBefore=$SKY

    # The zoom-in button held for a second (the read-out is written when it is let go; how far a
    # second zooms depends on the frame rate); then one undo.
    bar_sum
    barBefore=$BAR
    if ! wait_for 50 field_text; then echo "the field-of-view read-out shows no field"; failed=1; fi
    field0=$FIELD across0=${ACROSS:-0}
    move_pointer $((DX + 201)) "$toolbar"
    xdotool mousedown 1
    sleep 1
    xdotool mouseup 1
    narrowed=0
    wait_for 100 field_narrowed && narrowed=1
    if [ $narrowed -eq 0 ]; then
        echo "holding zoom-in did not narrow the field ($field0 before, ${FIELD:-?} after)"; failed=1
    fi
    wait_for 30 sky_steady
    [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-zoomed.png"
    move_pointer "$CX" "$CY"
    xdotool key ctrl+z
    # The field comes back (the read-out's text and the zoom slider), and with the clock stopped
    # the sky is the picture of before the zoom, its stars as bright as they were.
    if ! wait_for 100 field_is "$field0"; then
        echo "one Ctrl+Z did not bring back the field of before the zoom ($field0 before, ${FIELD:-?} after)"; failed=1
    fi
    if ! wait_for 30 sky_steady || ! wait_for 50 bar_is_before; then
        echo "one Ctrl+Z did not bring the zoom slider back"; failed=1
    fi
    if ! wait_for 50 sky_is "$skyBefore"; then
        echo "one Ctrl+Z did not bring back the sky of before the zoom"; failed=1
    fi
    [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-undone.png"

    # The zoom tool from the tool popup: its eighth item; then a click on the sky zooms in (the
    # read-out's field narrows and the zoom slider moves).
    bar_sum
    barBefore=$BAR
    field_text
    across0=${ACROSS:-0}
    click_at $((DX + 236)) "$toolbar"
    sleep 0.5
    xdotool key Down Down Down Down Down Down Down Down Return
    sleep 0.5
    click_at "$CX" "$CY"
    if ! wait_for 100 field_narrowed || ! wait_for 50 bar_changed; then
        echo "a click with the zoom tool did not zoom in (${FIELD:-?}; the zoom slider moved: $([ "${BAR:-}" != "$barBefore" ] && echo yes || echo no))"; failed=1
    fi
    [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-zoom-tool.png"

    # The 3000x rate from the time step's menu (the arrow at the step's right end; the keys walk
    # the greyed heading too, so the fourth rate is five steps down) while the time stands still: the time runs
    # forwards at 50 minutes a second, so the minute digits and the sky move at once.
    move_pointer "$CX" "$CY"
    wait_for 30 sky_steady
    skyStopped=$SKY
    time_sum
    minutesStopped=$MINUTES hoursStopped=$HOURS
    click_at $((DX + 492 + 162 - 9)) "$timebar"
    sleep 1.5
    xdotool key Down Down Down Down Down Return
    if ! wait_for 50 minutes_moved_from "$minutesStopped"; then echo "after the 3000x rate the minute digits do not move"; failed=1; fi
    if ! wait_for 50 sky_moved_from "$skyStopped"; then echo "after the 3000x rate the sky does not move"; failed=1; fi
    # The rate is 3000x, not a slower one: from 21:00 the hour digits move within eight seconds
    # (at 300x the hour would take twelve).
    if ! wait_seconds 8 hours_moved_from "$hoursStopped"; then echo "the step menu's fourth rate is slower than 3000x"; failed=1; fi
    [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-rate-3000.png"
    exit $failed
fi

for tool in Xvfb xdotool import xprop convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder time "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
