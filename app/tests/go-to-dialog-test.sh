#!/bin/sh
# The go-to dialog as a new user meets it, on a virtual X screen with a window manager (openbox,
# xdotool and ImageMagick). A document whose time stands still looks south, 30 degrees up, with a
# 30-degree field; Ctrl+U opens the dialog, the Horizon tab takes azimuth 90 and altitude 40, and
# Return (Go) closes it. The view glides there (zooming out first: the place lies three fields
# away): the gaze read-out says "Az 90° (East) Alt 40°" within 20 s, before the glide's 30-second
# time-out; the view then comes to rest (the read-outs and the picture stay as they are) with the
# gaze still there. Every wait is a bounded poll.
# Usage: go-to-dialog-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() {
    [ -n "${NOCTURO_SCREENSHOTS:-}" ] || return 0
    convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/go-to-$1.png"
    cp "$folder/report" "$NOCTURO_SCREENSHOTS/go-to-report.txt"
}

# The program's visible window other than the document's: the dialog, in DLG (its place in
# LX, LY, its size in LW, LH).
dialog_shown() {
    DLG=""
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" = "$WID" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -ge 250 ] && [ "$HEIGHT" -ge 150 ]; then
            DLG=$id LX=$X LY=$Y LW=$WIDTH LH=$HEIGHT
            return 0
        fi
    done
    return 1
}
dialog_gone() { ! dialog_shown; }

# A read-out's text as the program last wrote it to its test report, in the program's
# Windows-1252 bytes ("readout gazD Az 180° (South)  Alt 30°"), in TEXT.
deg=$(printf '\260')
readout() {
    TEXT=$(LC_ALL=C sed -n "s/^readout $1 //p" "$folder/report" 2>/dev/null | tail -n 1)
    [ -n "$TEXT" ]
}
gaze_is() { readout gazD && [ "$TEXT" = "$1" ]; }
# The number of read-out lines in the report so far, in LINES.
report_lines() { LINES=$(grep -ac '^readout ' "$folder/report" 2>/dev/null); }
# No read-out has changed for two seconds.
report_quiet() {
    report_lines
    before=$LINES
    sleep 2
    report_lines
    [ "$LINES" = "$before" ]
}

# Replaces the text of the field whose centre lies at $1, $2 of the dialog's content with $3.
type_into() {
    xdotool mousemove --window "$DLG" "$1" "$2" click 1
    sleep 0.2
    xdotool key End
    xdotool key --repeat 20 BackSpace
    xdotool type --delay 30 -- "$3"
}

case_go_to() {
    write_document Still "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=30"
    open_document Still || return
    if ! wait_for 100 sky_painted; then
        echo "the first sky is not drawn"; failed=1; close_document; return
    fi
    if ! wait_for 100 gaze_is "Az 180$deg (South)  Alt 30$deg"; then
        echo "the first gaze read-out is not south, 30° up: ${TEXT:-none}"; failed=1
    fi
    keep first
    activate_document || xdotool windowfocus "$WID"
    xdotool key --clearmodifiers ctrl+u
    if ! wait_for 100 dialog_shown; then
        echo "Ctrl+U shows no go-to dialog"; failed=1; close_document; return
    fi
    # The Horizon tab (the first of four in the strip at 12, 10, 316 wide), then the azimuth and
    # altitude fields of its panel (the panel at 12, 38; the fields at 120, 10 and 120, 42).
    xdotool mousemove --window "$DLG" 50 21 click 1
    sleep 0.3
    type_into 222 59 "90"
    type_into 222 91 "40"
    read_screen; keep typed
    xdotool key Return
    if ! wait_for 100 dialog_gone; then
        echo "Go leaves the dialog open"; failed=1
    fi
    # The glide ends by itself long before its 30-second time-out.
    if ! wait_for 200 gaze_is "Az 90$deg (East)  Alt 40$deg"; then
        echo "the view did not arrive within 20 s of Go: the gaze read-out says ${TEXT:-nothing}"; failed=1
    fi
    read_screen; keep arrived
    # The locked view then opens to its home field; after that it rests: the read-outs no longer
    # change (no new report line for two seconds) and the picture stands still.
    if ! wait_for 10 report_quiet; then
        echo "the view does not come to rest after it arrived: $(tail -n 3 "$folder/report" | tr '\n' '|')"; failed=1
    fi
    readout fovD
    field=$TEXT
    wait_for 50 window_still
    sleep 2
    if ! window_still; then
        echo "the picture still changes after the view came to rest"; failed=1
    fi
    readout fovD
    [ "$TEXT" = "$field" ] || { echo "the field went on changing: $field, then $TEXT"; failed=1; }
    gaze_is "Az 90$deg (East)  Alt 40$deg" || { echo "the gaze left the place: $TEXT"; failed=1; }
    keep settled
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    start_openbox
    case_go_to
    exit $failed
fi

for tool in Xvfb xdotool convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder go-to-dialog "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
