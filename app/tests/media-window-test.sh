#!/bin/sh
# A view's media file as a new user meets it, on a virtual X screen with a window manager
# (openbox, xdotool, ImageMagick, ffmpeg): a document naming a picture opens it in a media window
# of the picture's size, and once that window is closed the picture stands in the sky view's
# bottom-left corner; a document naming a movie opens a window of the movie's size with its
# controller bar under it, and the movie plays there (its picture changes). Every wait is a
# bounded poll.
# Usage: media-window-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/media-$1.png"; }

# The program's visible window of the content size $1 x $2 (the window manager's frame aside):
# its id and place in MID, MX and MY (as xdotool reports it: under openbox up to a title bar's
# height below the content's top).
media_window_shown() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]; then
            MID=$id MX=$X MY=$Y
            return 0
        fi
    done
    return 1
}
media_window_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$MID"; }

# Pixels of pure red (the picture) in the rectangle WxH+X+Y of a new screen read: at least $2.
red_in() {
    read_screen || return 1
    red=$(convert "$folder/screen.xwd" -crop "$1" +repage -fx 'r > 0.9 && g < 0.1 && b < 0.1 ? 1 : 0' \
        -format '%[fx:int(mean * w * h + 0.5)]' info:)
    [ "${red:-0}" -ge "$2" ]
}
# The media window's picture, as a checksum, in MSUM (a new screen read).
media_sum() {
    read_screen || return 1
    MSUM=$(convert "$folder/screen.xwd" -crop "${MW}x${MH}+${MX}+${MY}" +repage rgb:- | md5sum)
}
media_moved_on() { media_sum && [ "$MSUM" != "$1" ]; }

still_document() {
    write_document "$1" "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=30" "MediaFile=0,0,$2"
}

case_picture() {
    convert -size 90x60 xc:red "$folder/moon.png"
    still_document Picture "$folder/moon.png"
    open_document Picture || return
    if ! wait_for 300 media_window_shown 90 60; then
        echo "the picture opened no media window of its size (90 x 60)"; failed=1; close_document; return
    fi
    if ! wait_for 100 red_in "130x140+$((MX - 20))+$((MY - 40))" 5000; then echo "the media window does not show the picture (${red:-no} red pixels at $MX, $MY)"; failed=1; fi
    keep picture-window
    # The user closes the window: the picture then stands in the sky view's bottom-left corner.
    xdotool windowactivate --sync "$MID" >/dev/null 2>&1
    xdotool key --window "$MID" alt+F4 2>/dev/null
    if ! wait_for 100 media_window_gone; then xdotool windowclose "$MID" 2>/dev/null; fi
    if ! wait_for 100 media_window_gone; then echo "the media window does not close"; failed=1; close_document; return; fi
    if ! sky_view; then echo "the program reported no sky view"; failed=1; close_document; return; fi
    if ! wait_for 200 red_in "90x60+$SX+$((SY + SH - 60))" 5000; then
        echo "the closed picture is not drawn in the sky view's bottom-left corner"; failed=1
    fi
    keep picture-in-sky
    if red_in "90x60+$((SX + SW - 90))+$((SY + SH - 60))" 100; then
        echo "the closed picture is drawn in the bottom-right corner too"; failed=1
    fi
    close_document
}

case_movie() {
    if ! ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10 -t 4 -c:v mjpeg -y "$folder/clip.mov"; then
        echo "ffmpeg made no movie"; failed=1; return
    fi
    still_document Movie "$folder/clip.mov"
    open_document Movie || return
    MW=160 MH=136
    if ! wait_for 300 media_window_shown "$MW" "$MH"; then
        echo "the movie opened no media window of its size with the controller (160 x 136)"; failed=1; close_document; return
    fi
    media_sum
    first=$MSUM
    keep movie-first
    if ! wait_seconds 20 media_moved_on "$first"; then echo "the movie does not play in its window"; failed=1; fi
    keep movie-later
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    case_picture
    case_movie
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox xprop ffmpeg; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder media-window "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
