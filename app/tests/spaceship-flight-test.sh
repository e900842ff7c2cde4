#!/bin/sh
# A space document on a virtual X screen under openbox, as a user opens one: nocturo starts with
# Shift and Control held and its new document is a flying spaceship. Its display shows the grey
# frame rails in the middle of the sky with light-blue text to their right; P stops the flight
# (a yellow text says so) and P again flies on; holding A for a second changes the speed text;
# holding Left turns the ship and the stars move. Read back with import and ImageMagick;
# every wait is a poll with a bound.
# Usage: spaceship-flight-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The number of pixels of a colour (fuzz 6 %) in a part of the last screen read: WxH+X+Y.
count_colour() {
    convert "$folder/screen.xwd" -crop "$1" +repage -fuzz 6% -fill red -opaque "$2" -fill black +opaque red \
        -fill white -opaque red -colorspace gray -format '%[fx:int(mean * w * h + 0.5)]' info:
}

# The frame rails: two columns of the sky view, 230 pixels apart, each with at least 150 grey
# pixels (0x64); their x in LEFT_RAIL and RIGHT_RAIL.
rails_shown() {
    read_screen || return 1
    columns=$(convert "$folder/screen.xwd" -crop "${DW}x${DH}+${DX}+${DY}" +repage -fuzz 4% -fill red \
        -opaque "#646464" -fill black +opaque red -fill white -opaque red -colorspace gray -scale "${DW}x1!" txt:- |
        awk -v h="$DH" '/^#/ { next } { split($1, at, /[,:]/); split($2, v, /[(),]/); if (v[2] * h / 255 >= 150 - 0.5) print at[1] }')
    LEFT_RAIL="" RIGHT_RAIL=""
    for x in $columns; do
        for y in $columns; do
            if [ $((y - x)) -ge 228 ] && [ $((y - x)) -le 232 ]; then LEFT_RAIL=$x RIGHT_RAIL=$y; return 0; fi
        done
    done
    return 1
}

# The text column right of the rails (the distance and speed lines below the box): its light
# blue pixels in BLUE and its picture's checksum in TEXT_SUM.
text_column() {
    read_screen || return 1
    area="200x60+$((DX + RIGHT_RAIL + 10))+$((DY + RAIL_BOTTOM - 20))"
    BLUE=$(count_colour "$area" "#3FA4FF")
    TEXT_SUM=$(convert "$folder/screen.xwd" -crop "$area" +repage rgb:- | md5sum)
}
yellow_pixels() {
    read_screen || return 1
    YELLOW=$(count_colour "${DW}x${DH}+${DX}+${DY}" "#FFFF00")
}
no_yellow() { yellow_pixels && [ "$YELLOW" -eq 0 ]; }
some_yellow() { yellow_pixels && [ "$YELLOW" -ge 50 ]; }
text_changed() { text_column && [ "$TEXT_SUM" != "$1" ]; }

# The sky left of the rails (stars only), as a checksum in SKY_SUM.
sky_sum() {
    read_screen || return 1
    SKY_SUM=$(convert "$folder/screen.xwd" -crop "$((LEFT_RAIL - 40))x$((DH / 2))+$((DX + 20))+$((DY + DH / 4))" +repage rgb:- | md5sum)
}
sky_changed() { sky_sum && [ "$SKY_SUM" != "$1" ]; }

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    xdotool keydown Shift_L keydown Control_L
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        xdotool keyup Control_L keyup Shift_L
        echo "no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        exit 1
    fi
    xdotool keyup Control_L keyup Shift_L
    # The display is drawn in the sky view, beside the window's side panels: every read below
    # looks at the sky view's rectangle only.
    if ! sky_view; then echo "the program reported no sky view"; close_document; exit 1; fi
    DX=$SX DY=$SY DW=$SW DH=$SH
    if ! wait_for 150 rails_shown; then
        echo "no frame rails of the spaceship's display in the window"
        if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/spaceship-none.png"; fi
        close_document
        exit 1
    fi
    # The rails are 200 pixels long from the box's top (the ladder's ticks cross them, a few
    # pixels each, where the column found lies beside the rail's other half); the end of
    # the left one is the bottom.
    RAIL_BOTTOM=$(convert "$folder/screen.xwd" -crop "1x${DH}+$((DX + LEFT_RAIL))+${DY}" +repage -fuzz 4% -fill red \
        -opaque "#646464" -fill black +opaque red -fill white -opaque red txt:- |
        awk '/^#/ || !/#FFFFFF/ { next } { split($1, at, /[,:]/); y = at[2] }
            n > 0 && y - last > 8 { if (last - first >= 150) exit; n = 0 }
            { if (n == 0) first = y; n++; last = y } END { print (last - first >= 150 ? last : 0) }')
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/spaceship.png"; fi
    text_column
    if [ "$BLUE" -lt 20 ]; then echo "no light-blue text right of the rails at $area ($BLUE pixels; rails at $LEFT_RAIL and $RIGHT_RAIL down to $RAIL_BOTTOM)"; failed=1; fi
    yellow_pixels
    if [ "$YELLOW" -ne 0 ]; then echo "the new ship does not fly: $YELLOW pixels of yellow text"; failed=1; fi

    # P stops the flight (the yellow text says so) and P again flies on.
    activate_document || { echo "the document window took no focus"; failed=1; }
    xdotool key p
    if ! wait_for 50 some_yellow; then echo "P showed no yellow text of a stopped flight"; failed=1; fi
    xdotool key p
    if ! wait_for 50 no_yellow; then echo "P again left the yellow text ($YELLOW pixels)"; failed=1; fi

    text_column
    before=$TEXT_SUM
    xdotool keydown a
    sleep 1
    xdotool keyup a
    if ! wait_for 50 text_changed "$before"; then echo "holding A did not change the speed text"; failed=1; fi

    sky_sum
    before=$SKY_SUM
    xdotool keydown Left
    sleep 0.5
    xdotool keyup Left
    if ! wait_for 50 sky_changed "$before"; then echo "holding Left did not move the stars"; failed=1; fi
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/spaceship-flown.png"; fi
    close_document
    exit $failed
fi

for tool in Xvfb openbox xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder spaceship "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
