#!/bin/sh
# Choosing the observer's place from the city list, as a new user does it, on a virtual X screen
# with a window manager (openbox, xdotool and ImageMagick). A document at 45 N, 0 E opens;
# Options > Viewing Location... opens the location dialog; its Name tab shows the Earth's places;
# "Only places whose" with "City" "begins with" and "Berl" typed leaves few rows, Berlin first;
# a double click on it closes the dialog and the sky changes; opened again, the dialog shows the
# Berlin row selected, and the postal code 10001 typed on its Position tab fills the coordinates
# text. Every wait is a bounded poll.
# Usage: city-list-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/city-list-$1.png"; }

dialog_gone() { ! location_dialog_shown; }

# The dialog's Name tab: the second of four across 436 pixels at 12, 70. Its city list lies at
# 12, 128 in the dialog; the browser's rows start at 13, 175 (its header above them), four shown.
ROWS_LEFT=14
ROWS_TOP=175
ROWS_WIDTH=300
ROW_HEIGHT=20
ROWS_SHOWN=4

# The rows of the browser that show text in the last screen read, in ROWS: a row counts when at
# least 20 of its pixels are bright (light text on the dark rows of the night theme).
count_rows() {
    ROWS=0
    r=0
    while [ $r -lt $ROWS_SHOWN ]; do
        dark=$(convert "$folder/screen.xwd" \
            -crop "${ROWS_WIDTH}x$((ROW_HEIGHT - 4))+$((DLGX + ROWS_LEFT))+$((DLGY + ROWS_TOP + r * ROW_HEIGHT + 2))" +repage \
            -colorspace gray -threshold 30% -format '%[fx:int(mean * w * h + 0.5)]' info:)
        [ "${dark:-0}" -ge 20 ] && ROWS=$((ROWS + 1))
        r=$((r + 1))
    done
}
# A shown row is drawn in a colour of its own (the selection) in the last screen read: more than
# half of a strip at its right end (past the text) differs from the white of the rows.
row_highlighted() {
    r=0
    while [ $r -lt $ROWS_SHOWN ]; do
        coloured=$(convert "$folder/screen.xwd" \
            -crop "30x$((ROW_HEIGHT - 6))+$((DLGX + ROWS_LEFT + 390))+$((DLGY + ROWS_TOP + r * ROW_HEIGHT + 3))" +repage \
            -colorspace gray -negate -threshold 8% -format '%[fx:mean]' info:)
        awk -v m="${coloured:-0}" 'BEGIN { exit !(m > 0.5) }' && return 0
        r=$((r + 1))
    done
    return 1
}
# The bright pixels of a line of text at $1, $2 in the dialog (350 x 18) in the last screen read,
# in PIXELS.
text_pixels() {
    PIXELS=$(convert "$folder/screen.xwd" -crop "350x18+$((DLGX + $1))+$((DLGY + $2))" +repage \
        -colorspace gray -threshold 30% -format '%[fx:int(mean * w * h + 0.5)]' info:)
}
sky_changed() { sky_view_sum && [ "$SKYSUM" != "$before" ]; }
# One or two rows show text on a new screen read.
few_rows() { read_screen && count_rows && [ "$ROWS" -ge 1 ] && [ "$ROWS" -le 2 ]; }

open_dialog() {
    activate_document || xdotool windowfocus "$WID"
    xdotool key --clearmodifiers alt+o
    sleep 0.5
    xdotool key Return
    wait_for 100 location_dialog_shown || return 1
    show_name_tab
}

case_berlin() {
    write_document Still "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=90"
    open_document Still || return
    wait_for 100 sky_painted || { echo "the first sky is not drawn"; failed=1; close_document; return; }
    sky_view_sum
    before=$SKYSUM
    if ! open_dialog; then
        read_screen; keep no-name-tab
        echo "Options > Viewing Location... shows no dialog with its Name tab"; failed=1; close_document; return
    fi
    read_screen; keep all
    count_rows
    if [ "$ROWS" -lt 3 ]; then # scrolled to the nearest place, the top row may be cut
        echo "the city list shows $ROWS rows of all the Earth's places"; failed=1
    fi
    # "Only places whose", then the criterion field (City and begins with are the first items).
    xdotool mousemove --window "$DLG" 90 138 click 1
    sleep 0.5
    xdotool mousemove --window "$DLG" 390 139 click 1
    xdotool type --delay 60 "Berl"
    # The list is rebuilt after each letter: under the sanitizers, which draw on one thread, four
    # rebuilds take many seconds.
    wait_for 600 few_rows
    keep berl
    if [ "$ROWS" -lt 1 ] || [ "$ROWS" -gt 2 ]; then
        echo "\"Berl\" leaves $ROWS rows in the city list"; failed=1
    fi
    xdotool mousemove --window "$DLG" 60 $((ROWS_TOP + ROW_HEIGHT / 2)) click --repeat 2 --delay 80 1
    if ! wait_for 100 dialog_gone; then
        read_screen; keep still-open
        echo "a double click on the Berlin row leaves the dialog open"; failed=1; close_document; return
    fi
    if ! wait_for 100 sky_changed; then
        read_screen; keep same-sky
        echo "the sky did not change after choosing Berlin"; failed=1
    fi
    # The observer flies to the place: the dialog opens on where the flight ends.
    SUM=""
    wait_seconds 60 window_still
    read_screen; keep berlin-sky
    if ! open_dialog; then
        read_screen; keep no-name-tab-again
        echo "the location dialog does not open a second time on its Name tab"; failed=1; close_document; return
    fi
    read_screen; keep reopened
    if ! row_highlighted; then
        echo "opened again, the dialog shows no selected row in the city list"; failed=1
    fi
    # The Position tab's postal-code view: "10001" with the United States chosen fills the
    # coordinates text, which shows "..." before.
    xdotool mousemove --window "$DLG" 60 81 click 1
    sleep 1
    read_screen; keep position
    text_pixels 96 246
    empty=$PIXELS
    xdotool mousemove --window "$DLG" 282 211 click 1
    xdotool type --delay 60 "10001"
    sleep 1
    read_screen; keep postal-code
    text_pixels 96 246
    if [ "$PIXELS" -le $((empty + 40)) ]; then
        echo "\"10001\" leaves the coordinates text as it was ($empty and $PIXELS bright pixels)"; failed=1
    fi
    xdotool key Escape
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    start_openbox
    case_berlin
    exit $failed
fi

for tool in Xvfb xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder city-list "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
