#!/bin/sh
# File > HR Diagram as a user opens it on a virtual X screen with a window manager (openbox,
# xdotool, xwininfo, ImageMagick): a document aims a 60-degree view at Orion by night; the menu item opens
# the diagram window beside the document window, the stars the sky view drew are plotted in it as
# lit points on the diagram's dark ground, its caption line tells how many, a click on the sky's
# brightest star puts the diagram's red marker on it, the Main sequence check box of the options
# under it draws the main sequence, and the points change when the view turns.
# Every wait is a bounded poll.
# Usage: hr-diagram-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/hr-diagram-$1.png"; }

# The diagram window: the program's visible window other than the document's of at least
# 300 x 200 (its template is 400 x 450), in HID, and its content's place and size in HX, HY, HW
# and HH.
diagram_shown() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" = "$WID" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -ge 300 ] && [ "$HEIGHT" -ge 200 ] && [ "$WIDTH" -lt "$DW" ]; then
            HID=$id HW=$WIDTH HH=$HEIGHT
            # xdotool's place may lie up to a title bar's height off under openbox; the
            # server's own absolute place is exact.
            HX=$(xwininfo -id "$id" | sed -n 's/^ *Absolute upper-left X: *//p')
            HY=$(xwininfo -id "$id" | sed -n 's/^ *Absolute upper-left Y: *//p')
            [ -n "$HX" ] && [ -n "$HY" ] && return 0
        fi
    done
    return 1
}

# The lit pixels (grey above 40 %) of the diagram pane (the content's top 280 rows, above the
# caption and the options) in a new screen read, in LIT; at least $1.
# The pixels of the last screen read's rectangle $1 (WxH+X+Y) whose grey is above $2 percent.
lit_in() {
    convert "$folder/screen.xwd" -crop "$1" +repage -colorspace gray -threshold "$2%" \
        -format '%[fx:int(mean * w * h + 0.5)]' info:
}
diagram_lit() {
    read_screen || return 1
    LIT=$(lit_in "${HW}x280+${HX}+${HY}" 40)
    [ "${LIT:-0}" -ge "$1" ]
}
# Points in the plot: the lit pixels of the pane's middle (inside the axes' labels, which are lit
# too), at least $1, in POINTS.
diagram_points() {
    read_screen || return 1
    POINTS=$(lit_in "$((HW - 100))x220+$((HX + 60))+$((HY + 30))" 40)
    [ "${POINTS:-0}" -ge "$1" ]
}
# The caption line under the plot (20 pixels from the content's row 280) holds text: at least $1
# lit pixels.
caption_written() {
    read_screen || return 1
    WORDS=$(lit_in "$((HW - 30))x16+$((HX + 2))+$((HY + 282))" 25)
    [ "${WORDS:-0}" -ge "$1" ]
}
# Pixels of the marker's pure red in the diagram window in a new screen read, in RED.
diagram_red() {
    read_screen || return 1
    RED=$(convert "$folder/screen.xwd" -crop "${HW}x280+${HX}+${HY}" +repage \
        -fx 'r > 0.85 && g < 0.2 && b < 0.2 ? 1 : 0' -format '%[fx:int(mean * w * h + 0.5)]' info:)
}
marker_drawn() { diagram_red && [ "$RED" -ge "$1" ]; }
# The brightest star of the sky view right of the diagram window (in the last screen read), in
# BX and BY: the brightest place of the blurred picture, where a wide disc outshines a lone
# bright pixel.
brightest_star() {
    left=$((HX + HW + 20))
    [ "$left" -gt "$SX" ] || left=$SX
    set -- $(convert "$folder/screen.xwd" -crop "$((SX + SW - left - 40))x$((SH - 80))+$left+$((SY + 40))" +repage \
        -colorspace gray -blur 0x2 miff:- | identify -define identify:locate=maximum -define identify:limit=1 - |
        sed -n 's/.*) \([0-9]*\),\([0-9]*\)$/\1 \2/p' | head -n 1)
    [ $# -eq 2 ] || return 1
    BX=$(($1 + left)) BY=$(($2 + SY + 40))
}
# The plot's picture, as a checksum, in PSUM (a new screen read).
plot_sum() {
    read_screen || return 1
    PSUM=$(convert "$folder/screen.xwd" -crop "$((HW - 100))x220+$((HX + 60))+$((HY + 30))" +repage rgb:- | md5sum)
}
plot_changed_from() { plot_sum && [ "$PSUM" != "$1" ]; }

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    write_document Orion "JulianDate=2460705.375" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=60"
    open_document Orion || exit 1
    if ! wait_seconds 60 sky_painted 20; then
        read_screen && keep no-stars
        echo "the sky view shows no stars"; close_document; exit 1
    fi
    activate_document
    xdotool key --clearmodifiers alt+f
    sleep 1
    xdotool key h
    if ! wait_for 300 diagram_shown; then
        read_screen && keep no-window
        echo "File > HR Diagram opened no diagram window"; close_document; exit 1
    fi
    if ! wait_seconds 60 diagram_lit 50; then
        keep black
        echo "the diagram window stays dark (${LIT:-no} lit pixels in ${HW}x${HH} at $HX, $HY)"; failed=1
    elif ! wait_seconds 30 diagram_points 100; then
        keep no-points
        echo "the diagram window shows its frame but no plotted stars (${POINTS:-no} lit pixels inside the axes)"; failed=1
    else
        keep shown
    fi
    if ! wait_seconds 30 caption_written 40; then
        echo "the diagram's caption line stays empty (${WORDS:-no} lit pixels)"; failed=1
    fi
    # A click on the sky's brightest star selects it: the diagram marks it in red.
    if ! sky_view || ! read_screen || ! brightest_star; then
        echo "no star found in the sky view to click"; failed=1
    else
        diagram_red
        before=$RED
        move_pointer "$BX" "$BY"
        xdotool click 1
        if ! wait_seconds 30 marker_drawn $((before + 12)); then
            keep no-marker
            echo "a click on the star at $BX, $BY puts no marker in the diagram ($RED red pixels, $before before)"; failed=1
        else
            keep marked
        fi
    fi
    # The options under the plot: switching the main sequence on draws its curve.
    plot_sum
    before=$PSUM
    xdotool mousemove $((HX + 170)) $((HY + 313)) click 1
    if ! wait_seconds 30 plot_changed_from "$before"; then
        keep no-curve
        echo "the Main sequence check box of the diagram's options changes nothing"; failed=1
    else
        keep curve
    fi
    # The view turns: the diagram follows the stars now drawn.
    plot_sum
    before=$PSUM
    activate_document
    xdotool key Left Left Left Left Left Left
    if ! wait_seconds 60 plot_changed_from "$before"; then
        keep unchanged
        echo "the diagram does not change when the view turns"; failed=1
    fi
    close_document
    exit $failed
fi

for tool in Xvfb xdotool xwininfo import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder hr-diagram "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
