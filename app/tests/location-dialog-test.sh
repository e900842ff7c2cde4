#!/bin/sh
# The location dialog as a new user meets it, on a virtual X screen with a window manager
# (openbox, xdotool, xwd and ImageMagick). A document whose time stands still opens at 45 N, 0 E;
# Options > Viewing Location... opens the dialog; 48.85 typed as the latitude and 2.35 E as the
# longitude, then Return (OK), close the dialog and give another sky with the gaze and the field
# as they were; Ctrl+Z then brings back the first sky (the sky view's picture) and the menu opens
# the dialog again, whose Map tab shows the map with the first place marked; in the window widened to 1100 x 800 the dialog lies wholly inside the sky and
# is painted there. Every wait is a bounded poll.
# Usage: location-dialog-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/location-$1.png"; }

# The program's visible windows other than the document's: the dialog, in DLG (its place in
# LX, LY).
dialog_shown() {
    DLG=""
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" = "$WID" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -ge 400 ] && [ "$HEIGHT" -ge 200 ]; then
            DLG=$id LX=$X LY=$Y LW=$WIDTH LH=$HEIGHT
            return 0
        fi
    done
    return 1
}
dialog_gone() { ! dialog_shown; }
# The dialog's content in a new screen read is painted: its lightest pixels are light (the
# fields) and it is not one dark colour.
dialog_painted() {
    read_screen || return 1
    set -- $(convert "$folder/screen.xwd" -crop "${LW}x${LH}+${LX}+${LY}" +repage -colorspace gray \
        -format '%[fx:int(maxima * 255)] %[fx:int(mean * 255)]' info:)
    LIGHTEST=$1 MEAN=$2
    [ "$LIGHTEST" -ge 200 ] && [ "$MEAN" -ge 15 ]
}
# The Map tab shows a map (many colours in its 300 x 150 pixels, 12, 80 from the dialog's place)
# with a red marker within 4 pixels of 45 N, 0 E (at 162, 117: the first place, back after the
# undo); STRIP counts the colours of the gap between the map's scroll bar and its buttons.
map_shown() {
    read_screen || return 1
    MAPCOLOURS=$(convert "$folder/screen.xwd" -crop "300x150+$((LX + 12))+$((LY + 80))" +repage \
        -format '%k' info:)
    MARKER=$(convert "$folder/screen.xwd" -crop "9x9+$((LX + 158))+$((LY + 113))" +repage \
        -fx 'r > 0.6 && g < 0.4 && b < 0.4 ? 1 : 0' -format '%[fx:int(maxima)]' info:)
    STRIP=$(convert "$folder/screen.xwd" -crop "10x18+$((LX + 329))+$((LY + 95))" +repage \
        -format '%k' info:)
    [ "$MAPCOLOURS" -ge 200 ] && [ "$MARKER" = 1 ]
}
# The read-out $1 says $2 as the program last wrote it to its test report (its text in TEXT).
readout_is() {
    TEXT=$(LC_ALL=C sed -n "s/^readout $1 //p" "$folder/report" 2>/dev/null | tail -n 1)
    [ "$TEXT" = "$2" ]
}

# Options > Viewing Location... (the menu's first item), then waits for the dialog.
open_location_dialog() {
    activate_document || xdotool windowfocus "$WID"
    xdotool key --clearmodifiers alt+o
    sleep 0.5
    xdotool key Return
    wait_for 100 dialog_shown
}

# Replaces the text of the field whose centre lies at $1, $2 of the dialog's content with $3.
type_into() {
    xdotool mousemove --window "$DLG" "$1" "$2" click 1
    sleep 0.2
    xdotool key End
    xdotool key --repeat 40 BackSpace
    xdotool type --delay 30 "$3"
}

document() {
    write_document "$1" "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=90"
}

case_dialog() {
    document Still
    open_document Still || return
    if ! wait_for 100 sky_painted; then
        echo "the first sky is not drawn"; failed=1; close_document; return
    fi
    wait_seconds 20 window_still
    FIRST=$SUM
    sky_view_sum
    FIRSTSKY=$SKYSUM
    keep first
    # The field read-out as the first sky gives it (its height follows the sky view's shape).
    FIRSTFIELD=$(LC_ALL=C sed -n "s/^readout fovD //p" "$folder/report" 2>/dev/null | tail -n 1)
    [ -n "$FIRSTFIELD" ] || { echo "the first sky's field read-out is not in the report"; failed=1; }
    if ! open_location_dialog; then
        echo "Options > Viewing Location... shows no dialog"; failed=1; close_document; return
    fi
    read_screen; keep dialog
    # The latitude and longitude fields of the position tab (panel at 70, tab view at 30).
    type_into 166 123 "48.85"
    type_into 166 151 "2.35 E"
    read_screen; keep typed
    xdotool key Return
    if ! wait_for 100 dialog_gone; then
        echo "OK leaves the dialog open"; failed=1
    fi
    if ! wait_seconds 40 window_changed_from "$FIRST"; then
        echo "the sky did not change after OK"; failed=1
    fi
    wait_seconds 20 window_still
    SECOND=$SUM
    keep second
    # The observer moved, the gaze did not: the view still looks south, 30 degrees up, with its
    # field (the read-outs in the test report, in the program's Windows-1252 bytes).
    deg=$(printf '\260')
    if ! wait_for 100 readout_is gazD "Az 180$deg (South)  Alt 30$deg"; then
        echo "the place change turned the gaze: $TEXT"; failed=1
    fi
    readout_is fovD "$FIRSTFIELD" || { echo "the place change changed the field: $TEXT (was $FIRSTFIELD)"; failed=1; }
    [ "$SECOND" != "$FIRST" ] || { echo "the second sky is the first"; failed=1; }
    # The keys reach the document again: Ctrl+Z (Edit > Undo) puts the first place back and
    # with it the first sky, and a second Options > Viewing Location... shows the dialog.
    xdotool key --clearmodifiers ctrl+z
    if ! wait_seconds 40 sky_view_shows "$FIRSTSKY"; then
        echo "Ctrl+Z after the dialog did not bring back the first sky"; failed=1
    fi
    keep undone
    if open_location_dialog; then
        read_screen; keep again
        # The Map tab: the body's map with the place marked in France, and nothing of the
        # Position tab's labels left between the map's bar and its buttons.
        xdotool mousemove --window "$DLG" 241 78 click 1
        if ! wait_for 50 map_shown; then
            echo "the Map tab shows no map with the place marked over France (map colours $MAPCOLOURS, marker $MARKER)"; failed=1
        fi
        keep map
        [ "$STRIP" = 1 ] || { echo "the Position tab's labels stay under the Map tab ($STRIP colours)"; failed=1; }
        xdotool key Escape
        wait_for 100 dialog_gone || { echo "Escape leaves the second dialog open"; failed=1; }
    else
        echo "a second Options > Viewing Location... shows no dialog"; failed=1
    fi
    # In a window widened to 1100 x 800 the dialog lies wholly inside the sky, and shows there.
    xdotool windowsize "$WID" 1100 800
    wait_for 50 document_shown
    if open_location_dialog; then
        if [ "$LX" -lt "$DX" ] || [ "$LY" -lt "$DY" ] || [ $((LX + LW)) -gt $((DX + DW)) ] ||
            [ $((LY + LH)) -gt $((DY + DH)) ]; then
            echo "the dialog at $LX,$LY is not inside the widened window ($DX,$DY ${DW}x$DH)"; failed=1
        elif ! wait_for 50 dialog_painted; then
            echo "the dialog inside the widened window is not painted (lightest $LIGHTEST, mean $MEAN)"; failed=1
        fi
        keep inside
        xdotool key Escape
        wait_for 100 dialog_gone || { echo "Escape leaves the third dialog open"; failed=1; }
    else
        echo "Options > Viewing Location... in the widened window shows no dialog"; failed=1
    fi
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    start_openbox
    case_dialog
    exit $failed
fi

for tool in Xvfb xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder location-dialog "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
