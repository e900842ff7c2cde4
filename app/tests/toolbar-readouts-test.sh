#!/bin/sh
# The tool bar's read-outs as a new user meets them, on a virtual X screen with a window manager
# (openbox, xdotool, xwd and ImageMagick). A document whose time stands still opens at 45 N, 0 E,
# looking south 30 degrees up with a field of 90 degrees: the location, gaze and field-of-view
# read-outs each show text. Every wait is a bounded poll.
# Usage: toolbar-readouts-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/readouts-$1.png"; }

# Where the read-outs stand in the window's content below the menu bar (layout 1060): x, y,
# width, height.
LOCATION="656 32 142 26"
GAZE="526 2 164 26"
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
    xwd -root -silent >"$folder/screen.xwd" || return 1
    readout_sum $LOCATION
    [ "$RSUM" != "$1" ]
}
location_is() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    readout_sum $LOCATION
    [ "$RSUM" = "$1" ]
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

for tool in Xvfb xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder toolbar-readouts "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
