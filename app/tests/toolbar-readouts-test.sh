#!/bin/sh
# The tool bar's read-outs as a new user meets them, on a virtual X screen with a window manager
# (openbox, xdotool and ImageMagick). A document whose time stands still opens at 45 N, 0 E,
# looking south 30 degrees up with a field of 90 degrees:
# - the location, gaze and field-of-view read-outs each show text;
# - "8 radii above" in the location menu changes the place text; one Ctrl+Z brings it back;
# - the 10 degree item of the field-of-view menu narrows the field (the read-out says 10°, fewer
#   stars stand out); one Ctrl+Z brings back the first field and its sky;
# - holding the raise button for a second changes the place text (the height); one Ctrl+Z
#   brings back the place.
# Popup menus are worked with the keys (they are not painted on a plain virtual screen). Every
# wait is a bounded poll.
# Usage: toolbar-readouts-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/readouts-$1.png"; fi; }

# Where the read-outs stand in the window's content below the menu bar (layout 1060): x, y,
# width, height.
LOCATION="656 32 142 26"
GAZE="532 2 158 26"
RAISE="486 4 20 22"
FIELD="694 2 104 26"

# The pixels of the text area of a read-out ($1..$4 in window coordinates) in the last screen
# read that stand out from the strip: in INK.
ink() {
    INK=$(convert "$folder/screen.xwd" -crop "$(($3 - 30))x$(($4 - 8))+$((DX + $1 + 8))+$((TOP + $2 + 4))" +repage \
        -colorspace Gray -fx '(u > 0.75 || u < 0.25) ? 1 : 0' -format '%[fx:int(mean * w * h)]' info:)
}
# A checksum of a read-out's pixels in the last screen read: in RSUM.
readout_sum() {
    RSUM=$(convert "$folder/screen.xwd" -crop "${3}x${4}+$((DX + $1))+$((TOP + $2))" +repage rgb:- | md5sum)
}

location_changed_from() {
    read_screen || return 1
    readout_sum $LOCATION
    [ "$RSUM" != "$1" ]
}
location_is() {
    read_screen || return 1
    readout_sum $LOCATION
    [ "$RSUM" = "$1" ]
}
# A read-out's text as the program last wrote it to its test report ("readout fovD 90° × 60°").
report_text() { LC_ALL=C sed -n "s/^readout $1 //p" "$folder/report" 2>/dev/null | tail -n 1; }
field_is() { [ "$(report_text fovD)" = "$1" ]; }
field_starts() { report_text fovD | LC_ALL=C grep -q "^$1"; }
place_is() { [ "$(report_text EleS)" = "$1" ]; }
place_changed_from() { [ -n "$(report_text EleS)" ] && [ "$(report_text EleS)" != "$1" ]; }
# The bright pixels of the sky's part in the last read (the stars), in STARS.
star_count() {
    STARS=$(convert "$folder/screen.xwd" -crop "$((DW - 80))x$((DH - BARS - 80))+$((DX + 40))+$((DY + BARS + 40))" \
        +repage -colorspace gray -threshold 40% -format '%[fx:int(mean * w * h + 0.5)]' info:)
}

document() {
    write_document "$1" "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=90"
}

case_readouts() {
    document Still
    open_document Still || return
    if ! wait_for 100 sky_painted; then
        echo "the first sky is not drawn"; failed=1; close_document; return
    fi
    wait_for 50 window_still
    keep first
    # The window found may be the content below the menu bar (under openbox).
    window_bars || BARS=$((TOOLBAR + TIMEBAR + DIVIDER))
    TOP=$((DY + BARS - TOOLBAR - TIMEBAR - DIVIDER))
    for readout in LOCATION GAZE FIELD; do
        eval "set -- \$$readout"
        ink "$@"
        if [ "${INK:-0}" -lt 12 ]; then
            echo "the $readout read-out shows no text (${INK:-?} pixels)"; failed=1
        fi
    done
    # The location menu's "8 radii above": the place text names the height; one Ctrl+Z brings
    # the first read-out back.
    readout_sum $LOCATION
    first=$RSUM
    set -- $LOCATION
    move_pointer $((DX + $1 + 20)) $((TOP + $2 + 12))
    xdotool click 1
    sleep 0.5
    # The headings count as items for the keys: home, its three items, the heights, the centre,
    # 2, 4 and 8 radii.
    xdotool key Down Down Down Down Down Down Down Down Down Return
    if ! wait_for 100 location_changed_from "$first"; then
        echo "choosing 8 radii above left the location read-out as it was"; failed=1
    fi
    wait_for 50 window_still
    keep high
    xdotool key ctrl+z
    if ! wait_for 100 location_is "$first"; then
        echo "one Ctrl+Z did not bring back the first location read-out"; failed=1
    fi
    keep undone

    # The field-of-view menu: its label, the current field, the fixed fields' heading, then the
    # fixed fields widest first (180, 120, 90, 60, 30, 15, 10 degrees): the tenth item for the keys.
    wait_for 50 window_still
    field0=$(report_text fovD)
    sky_view && sky_view_sum
    sky0=${SKYSUM:-}
    read_screen
    star_count
    stars0=$STARS
    set -- $FIELD
    move_pointer $((DX + $1 + 20)) $((TOP + $2 + 12))
    xdotool click 1
    sleep 0.5
    xdotool key Down Down Down Down Down Down Down Down Down Down Return
    if ! wait_for 100 field_starts "10"; then
        echo "choosing 10° in the field-of-view menu did not zoom to it ($field0 before, $(report_text fovD) after)"; failed=1
    fi
    wait_for 50 window_still
    star_count
    if [ "${STARS:-0}" -ge "${stars0:-0}" ]; then
        echo "at 10° the stars did not spread apart (${stars0:-?} bright pixels at $field0, ${STARS:-?} at 10°)"; failed=1
    fi
    keep field
    move_pointer $((DX + DW / 2)) $((DY + DH / 2))
    xdotool key ctrl+z
    if ! wait_for 100 field_is "$field0"; then
        echo "one Ctrl+Z did not bring back the first field ($field0 before, $(report_text fovD) after)"; failed=1
    fi
    # With the clock standing still the sky is the picture of before, the stars as bright.
    if ! wait_for 100 sky_view_shows "$sky0"; then
        echo "one Ctrl+Z did not bring back the sky of the first field"; failed=1
    fi
    keep field-undone

    # The raise button held for a second: the place text names the new height; one Ctrl+Z brings
    # the place back.
    place0=$(report_text EleS)
    set -- $RAISE
    move_pointer $((DX + $1 + $3 / 2)) $((TOP + $2 + $4 / 2))
    xdotool mousedown 1
    sleep 1
    xdotool mouseup 1
    if ! wait_for 100 place_changed_from "$place0"; then
        echo "holding the raise button left the place as it was ($place0)"; failed=1
    fi
    wait_for 50 window_still
    keep raised
    move_pointer $((DX + DW / 2)) $((DY + DH / 2))
    xdotool key ctrl+z
    if ! wait_for 100 place_is "$place0"; then
        echo "one Ctrl+Z after the raise did not bring back the place ($place0 before, $(report_text EleS) after)"; failed=1
    fi
    keep raise-undone
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    start_openbox
    case_readouts
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder toolbar-readouts "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
