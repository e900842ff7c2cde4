#!/bin/sh
# The time tool bar's date and time fields as a new user drives them on a virtual X screen
# (openbox, xdotool, xwd and ImageMagick), with the clock zone and the locale pinned (UTC, C): a
# document saved at 2025-01-27 21:00 UT shows that time in the fields; a click on the hour field
# and two quick digits ("1", "1": 11:00 on the C locale's 24-hour clock) turn the sky (its pixels
# change) and the tool bar's digits; Return leaves the fields and Ctrl+Z brings back the first
# picture of both. Every wait is a poll with a bound
# of the input's effect on the screen; a missing tool fails.
# Usage: time-fields-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# Checksums of the time tool bar's row and of the sky pane's middle in the last screen read, in
# BAR and SKY.
parts() {
    BAR=$(convert "$folder/screen.xwd" -crop "360x$TIMEBAR+$DX+$((TOP + MENU + TOOLBAR))" +repage rgb:- | md5sum)
    SKY=$(convert "$folder/screen.xwd" -crop "$((DW - 120))x$((DH - BARS - 120))+$((DX + 60))+$((TOP + BARS + 60))" \
        +repage rgb:- | md5sum)
}
# The first run of the menu's grey rows within 40 pixels above and 60 below the reported top.
client_top() {
    set -- $(convert "$folder/screen.xwd" -crop "1x100+$((DX + DW - 30))+$((DY - 40))" +repage txt:- |
        awk '/^#/ { next } { grey = toupper($0) ~ /#D4D0C8/ }
             grey && start == "" { start = NR - 2 } grey && start != "" { n++ } !grey && n > 0 { exit }
             END { print (start == "" ? -1 : start), n + 0 }')
    [ "$1" -ge 0 ] && [ "$2" -gt 0 ] || return 1
    TOP=$((DY - 40 + $1)) MENU=$2
}
# Both parts differ from the first picture, and the window stands still.
both_changed() { window_changed_from "$FIRST" && parts && [ "$BAR" != "$BAR0" ] && [ "$SKY" != "$SKY0" ]; }
# Both parts are those of the first picture again.
both_back() { window_sum && parts && [ "$BAR" = "$BAR0" ] && [ "$SKY" = "$SKY0" ]; }

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    write_document Evening "JulianDate=2460703.375" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=90"
    open_document Evening || exit 1
    if ! wait_for 300 sky_painted 20 || ! wait_for 600 window_still; then
        echo "the sky is not painted or does not stand still"; close_document; exit 1
    fi
    # The menu bar's rows: the client area's top (TOP; the window manager's frame may lie within
    # the reported place) and the menu's height (MENU), at a column where the bar holds no title.
    if ! client_top; then
        echo "no menu bar above the window's panes (window $DX $DY $DW $DH)"
        [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-fields-nobars.png"
        close_document; exit 1
    fi
    BARS=$((MENU + TOOLBAR + TIMEBAR + DIVIDER))
    echo "window $DX $DY $DW $DH, client top $TOP, menu $MENU" >&2
    FIRST=$SUM
    parts
    BAR0=$BAR SKY0=$SKY
    cp "$folder/screen.xwd" "$folder/first.xwd"
    if ! activate_document; then echo "the document window does not take the focus"; close_document; exit 1; fi

    # The hour field: digit pictures 33 pixels wide right of the 19 pixels of the daylight-saving
    # box, 5 pixels below the time tool bar's top.
    move_pointer "$((DX + 19 + 16))" "$((TOP + MENU + TOOLBAR + 16))"
    xdotool click 1
    xdotool type --delay 60 "11"
    if ! wait_for 60 both_changed; then
        echo "typing the hour: the tool bar or the sky did not change"; failed=1
    fi
    cp "$folder/screen.xwd" "$folder/typed.xwd"
    # Return leaves the fields (one action covers the editing); Ctrl+Z takes it back.
    xdotool key Return
    wait_for 50 window_still
    xdotool key --clearmodifiers ctrl+z
    if ! wait_for 60 both_back; then
        echo "Ctrl+Z: the first picture of the sky and the tool bar does not come back"; failed=1
    fi
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then
        for f in first typed; do convert "$folder/$f.xwd" "$NOCTURO_SCREENSHOTS/time-fields-$f.png"; done
        convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/time-fields-undone.png"
    fi
    close_document
    exit $failed
fi

for tool in Xvfb xdotool xwd xprop convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder timefields "$1" "$2" "$3"
TZ=UTC LC_ALL=C on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
