#!/bin/sh
# Adding the observer's place to the Earth's place list, as a new user does it, on a virtual X
# screen with a window manager (openbox, xdotool and ImageMagick). A document at 45 N, 0 E opens;
# Options > Viewing Location... opens the location dialog; its Name tab's "Add to My Places..."
# opens the add-place window; "Hill Top" typed as the city and Add close that window, and the
# Earth's user place list then holds the place's line. Every wait is a bounded poll.
# Usage: add-place-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/add-place-$1.png"; }

# The add-place window: 336 wide, smaller than the dialog.
add_window_shown() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -ge 300 ] && [ "$WIDTH" -le 380 ] && [ "$HEIGHT" -ge 150 ] && [ "$HEIGHT" -le 260 ]; then
            ADD=$id
            return 0
        fi
    done
    return 1
}
add_window_gone() { ! add_window_shown; }
user_list_holds() { grep -q "^Hill Top	Nowhere	4.500000000000000e+01	" "$folder/program/Planets/Earth.txt" 2>/dev/null; }

case_add_place() {
    write_document Still "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=90"
    open_document Still || return
    wait_for 100 sky_painted || { echo "the first sky is not drawn"; failed=1; close_document; return; }
    activate_document || xdotool windowfocus "$WID"
    xdotool key --clearmodifiers alt+o
    sleep 0.5
    xdotool key Return
    if ! wait_for 100 location_dialog_shown; then
        echo "Options > Viewing Location... shows no dialog"; failed=1; close_document; return
    fi
    read_screen; keep dialog
    if ! show_name_tab; then
        read_screen; keep no-name-tab
        echo "the location dialog does not show its Name tab"; failed=1; close_document; return
    fi
    read_screen; keep name-tab
    # Its Add button (top right); pressed again when no window comes, three times at most.
    tries=0
    while [ $tries -lt 3 ]; do
        tries=$((tries + 1))
        xdotool mousemove --window "$DLG" 380 111 click 1
        if wait_seconds 20 add_window_shown; then break; fi
    done
    if ! add_window_shown; then
        read_screen; keep no-window
        echo "Add to My Places... shows no add-place window"; failed=1; close_document; return
    fi
    read_screen; keep window
    # The city field has the focus; the country is the third field.
    xdotool type --delay 30 "Hill Top"
    xdotool mousemove --window "$ADD" 210 87 click 1
    xdotool type --delay 30 "Nowhere"
    read_screen; keep typed
    xdotool mousemove --window "$ADD" 280 157 click 1
    wait_for 100 add_window_gone || { echo "Add leaves the add-place window open"; failed=1; }
    wait_for 100 user_list_holds || {
        echo "the Earth's user place list does not hold the place:"; cat "$folder/program/Planets/Earth.txt" 2>&1
        failed=1
    }
    read_screen; keep added
    xdotool key Escape
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    start_openbox
    case_add_place
    exit $failed
fi

for tool in Xvfb xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder add-place "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
