#!/bin/sh
# The sky window answers its keys as a new user meets them, on a virtual X screen with a window
# manager (openbox, xdotool, ImageMagick): in a document whose time stands still, "+" three times
# narrows the field (each step's size follows the frame time, so only the narrowing is checked),
# Left turns the view, E and W look east and west, four Ctrl+Z
# bring back the first picture exactly; Ctrl+N opens a window "Untitled" and Ctrl+Q asks to save
# the changed document and, answered with Return (Save), ends the program with exit code 0. Every wait is a
# bounded poll.
# Usage: sky-keys-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/keys-$1.png"; }

# The last text the program wrote for a read-out ($1: fovD or gazD) to its report (the program's
# Windows-1252 text, read as UTF-8), in TEXT; a field's first angle's whole degrees in ACROSS.
readout() {
    TEXT=$(LC_ALL=C sed -n "s/^readout $1 //p" "$folder/report" 2>/dev/null | tail -n 1 | iconv -f WINDOWS-1252 -t UTF-8)
}
field_degrees() {
    readout fovD
    ACROSS=$(printf '%s\n' "$TEXT" | LC_ALL=C sed -n 's/^\([0-9][0-9]*\).*/\1/p')
    [ -n "$ACROSS" ]
}
field_narrowed() { field_degrees && [ "$ACROSS" -lt $((across0 * 2 / 3)) ]; }
gaze_says() { readout gazD && case "$TEXT" in *"$1"*) return 0 ;; esac; return 1; }
untitled_shown() { xdotool search --onlyvisible --pid "$pid" --name "Untitled" >/dev/null 2>&1; }
# A small window of the program other than the two document windows: the question.
question_shown() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -lt 700 ] && [ "$HEIGHT" -lt 300 ] && [ "$WIDTH" -ge 150 ]; then QID=$id; return 0; fi
    done
    return 1
}

case_keys() {
    write_document Still "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=30"
    open_document Still || return
    if ! activate_document; then echo "the document window does not take the focus"; failed=1; close_document; return; fi
    if ! wait_for 300 sky_painted; then echo "the first sky is not drawn"; failed=1; close_document; return; fi
    if ! sky_view; then echo "the program reported no sky view"; failed=1; close_document; return; fi
    move_pointer "$SCX" "$SCY"
    wait_for 50 window_still
    wait_for 50 window_still
    sky_view_sum
    first=$SKYSUM
    keep first
    if ! wait_for 100 field_degrees; then echo "the field-of-view read-out shows no field"; failed=1; fi
    across0=${ACROSS:-30}

    xdotool key plus plus plus
    if ! wait_for 100 field_narrowed; then
        readout fovD; echo "three + did not narrow the field (${TEXT:-nothing})"; failed=1
    fi
    wait_for 50 window_still
    wait_for 50 window_still
    zoomed=$SUM
    keep zoomed
    xdotool key Left
    if ! wait_for 100 window_changed_from "$zoomed"; then echo "Left did not turn the view"; failed=1; fi
    wait_for 50 window_still
    # A glide ends at its target within 30 seconds whatever the frame rate: the polls wait that
    # long (a busy machine's slow frames stretch a turn of this size past 10 seconds).
    xdotool key e
    if ! wait_for 350 gaze_says "Az 90°"; then readout gazD; echo "E did not look east (${TEXT:-nothing})"; failed=1; fi
    xdotool key w
    if ! wait_for 350 gaze_says "Az 270° (West)"; then readout gazD; echo "W did not look west (${TEXT:-nothing})"; failed=1; fi
    wait_for 50 window_still
    keep west
    # One undo each: W, E, Left and the run of three zooms.
    xdotool key ctrl+z ctrl+z ctrl+z ctrl+z
    if ! wait_seconds 40 sky_view_shows "$first"; then echo "four Ctrl+Z did not bring back the first picture"; failed=1; fi
    keep undone

    xdotool key ctrl+n
    if ! wait_for 300 untitled_shown; then echo "Ctrl+N opened no window \"Untitled\""; failed=1; fi
    # Right after Ctrl+N the new window holds the focus; a Ctrl+Q sent while the focus moves back
    # can reach neither window. Up to three tries, each after the document window is active again.
    asked=1
    for try in 1 2 3; do
        activate_document
        xdotool key ctrl+q
        if wait_seconds 20 question_shown; then asked=0; break; fi
        if dead; then break; fi
    done
    if [ "$asked" -eq 0 ]; then
        # The changed document asks; Return is its default answer, Save (the document has its
        # file), and the program then ends.
        xdotool windowfocus --sync "$QID" >/dev/null 2>&1
        xdotool key Return
    else
        echo "Ctrl+Q did not ask to save the changed document"; failed=1
    fi
    if ! wait_for 200 dead; then echo "the program did not end after Ctrl+Q"; failed=1; close_document; return; fi
    wait "$pid"
    code=$?
    pid=""
    if [ "$code" -ne 0 ]; then echo "the program ended with exit code $code"; failed=1; fi
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    case_keys
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder sky-keys "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
