#!/bin/sh
# The Favourites menu as a new user meets it, on a virtual X screen with a window manager
# (openbox, xdotool, xwd and ImageMagick): the sample saved views of the data folder follow the
# menu's static items in the order and under the names of the folder's ordering file (read back
# from the menu through the test report); choosing "Orion in Winter" with the keyboard titles the
# window with that name and changes the sky; Ctrl+Z brings the first view back, picture for
# picture. Then the Favourites side panel (Ctrl+Shift+B) lists the same views in the same order,
# reads their dates in idle time, and the first row chosen with the keyboard applies its view
# half a second later. Every wait is a bounded poll.
# Usage: favourites-menu-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/favourites-$1.xwd"; }
title_is() { [ "$(xdotool getwindowname "$WID" 2>/dev/null)" = "$1" ]; }
popups() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" != "$WID" ] && echo "$id"
    done
}
menu_shown() { [ -n "$(popups)" ]; }
no_popup() { [ -z "$(popups)" ]; }

case_menu() {
    # The north at midnight: another sky than any sample's.
    write_document North "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=0" "FieldOfView=60"
    open_document North || return
    # Commands in listing order (Orion, Summer Triangle, the options file, Jupiter), the items
    # in the ordering file's.
    expected="favourites 0 Summer Triangle 11101
favourites 0 Orion in Winter 11100
favourites 0 Planets >
favourites 1 Jupiter and its Moons 11103
favourites 0 Deep Sky Settings 11102"
    listed=$(grep '^favourites ' "$folder/report")
    if [ "$listed" != "$expected" ]; then
        echo "the Favourites menu lists:"; echo "$listed"; echo "expected:"; echo "$expected"; failed=1
    fi
    if ! wait_for 100 sky_painted || ! wait_for 50 window_still; then
        echo "the first view is never drawn"; failed=1; close_document; return
    fi
    first=$SUM
    keep first
    # Help, then two titles to the left: Favourites; from the bottom, past the options file and
    # the Planets sub-menu, the Orion view.
    activate_document || xdotool windowfocus "$WID"
    xdotool key --clearmodifiers alt+h
    wait_for 50 menu_shown
    xdotool key Left Left Up Up Up Return
    wait_for 50 no_popup
    if ! wait_for 100 title_is "Orion in Winter"; then
        echo "the window is titled \"$(xdotool getwindowname "$WID")\", not \"Orion in Winter\""; failed=1
    fi
    if ! wait_for 100 window_changed_from "$first"; then
        echo "the sky did not change for the saved view"; failed=1
    fi
    keep orion
    activate_document || xdotool windowfocus "$WID"
    xdotool key --clearmodifiers ctrl+z
    back() { window_sum && [ "$SUM" = "$first" ]; }
    if ! wait_for 150 back; then
        echo "Undo did not bring the first view back"; failed=1
    fi
    keep undone
    grep -q '^alert' "$folder/report" && { echo "alerts: $(grep '^alert' "$folder/report")"; failed=1; }
    close_document
}

case_panel() {
    open_document North || return
    if ! wait_for 100 sky_painted || ! wait_for 50 window_still; then
        echo "the first view is never drawn"; failed=1; close_document; return
    fi
    activate_document || xdotool windowfocus "$WID"
    xdotool key --clearmodifiers ctrl+shift+b
    listed_all() { [ "$(grep -c '^favourites-panel ' "$folder/report")" -ge 4 ]; }
    if ! wait_for 100 listed_all; then
        echo "the Favourites panel lists: $(grep '^favourites-panel ' "$folder/report")"; failed=1; close_document; return
    fi
    expected="favourites-panel Summer Triangle
favourites-panel Orion in Winter
favourites-panel Planets
favourites-panel Deep Sky Settings"
    listed=$(grep '^favourites-panel ' "$folder/report")
    if [ "$listed" != "$expected" ]; then
        echo "the Favourites panel lists:"; echo "$listed"; echo "expected:"; echo "$expected"; failed=1
    fi
    # The dates are read in idle time, one row per tick.
    dated() { grep -q '^favourites-summary Summer Triangle | .' "$folder/report" &&
        grep -q '^favourites-summary Orion in Winter | .' "$folder/report"; }
    if ! wait_for 100 dated; then
        echo "the panel read no dates: $(grep '^favourites-summary' "$folder/report")"; failed=1
    fi
    # The window with its panel open, before any row is chosen.
    wait_for 50 window_still
    first=$SUM
    # The keyboard is the panel's: Down selects the first row, which is applied half a second later.
    xdotool key Down
    if ! wait_for 100 title_is "Summer Triangle"; then
        echo "the window is titled \"$(xdotool getwindowname "$WID")\", not \"Summer Triangle\""; failed=1
    fi
    if ! wait_for 100 window_changed_from "$first"; then
        echo "the sky did not change for the selected row"; failed=1
    fi
    keep panel
    grep -q '^alert' "$folder/report" && { echo "alerts: $(grep '^alert' "$folder/report")"; failed=1; }
    close_document
}

# ---- Inside the virtual screen ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    start_openbox || { echo "openbox did not start"; exit 1; }
    case_menu
    case_panel
    exit $failed
fi

for tool in Xvfb xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder favourites-menu "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
