#!/bin/sh
# The view-options side panel of the default Falcon Plus window on a virtual X screen with a
# window manager (openbox, xdotool, import and ImageMagick): a click on the strip's Options tab
# shows the panel, whose group rows stand on the band of image 7; a click on the Stars group's
# triangle opens it on the star row with its check box. A click on that check box turns the stars
# off (the sky's bright pixels go) and Ctrl+Z brings them back. SIGTERM then asks to save the
# changed view, and Don't Save ends the program.
# Every wait is a bounded poll.
# Usage: options-panel-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/options-panel-$1.png"; }

# A small window of the program other than its document window: the save question, in QID, X, Y,
# WIDTH and HEIGHT.
question_shown() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -lt 700 ] && [ "$HEIGHT" -lt 300 ] && [ "$WIDTH" -ge 150 ]; then QID=$id; return 0; fi
    done
    return 1
}

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    # A winter midnight with the clock stopped: the stars' share of the bright pixels does not
    # follow the hour of the run (by day or with the Sun's glow in view few stars are left).
    write_document Night "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0"
    open_document Night || exit 1
    if ! sky_view; then echo "no sky view reported: $(cat "$folder/report")"; exit 1; fi
    # The Options tab, the second of the strip just left of the sky.
    xdotool mousemove $((SX - 9)) $((SY + 68)) click 1
    if ! wait_for 100 panel_shown; then
        read_screen && keep no-panel
        echo "no group bands in the options panel (${BANDS:-none} found)"; exit 1
    fi
    keep panel
    echo "bands $BANDS from $BANDTOP; window at $DX,$DY"
    # Stars is the fourth group: its disclosure triangle opens it.
    STARSTOP=$((BANDTOP + 3 * 22))
    xdotool mousemove $((DX + 9)) $((STARSTOP + 11)) click 1
    # The star row below it: its check box (the theme's, 13 pixels) a level in.
    ROW=$((STARSTOP + 22))
    star_row() { read_screen && convert "$folder/screen.xwd" -crop "13x13+$((DX + 26))+$((ROW + 3))" +repage \
        -colorspace gray -format "%[fx:int(mean*100)]" info: >"$folder/box" && [ "$(cat "$folder/box")" -gt 40 ]; }
    if ! wait_for 100 star_row; then
        read_screen && keep no-star-row
        echo "no star row with its check box under the Stars group"; exit 1
    fi
    keep expanded

    # The check box switches the stars off as one undoable step; Ctrl+Z switches them on again.
    if ! wait_for 100 sky_painted 20; then
        read_screen && keep no-stars
        echo "no stars in the sky before the click"; exit 1
    fi
    before=$bright
    # The planets and the Moon stay: the stars are gone when at most a tenth of the bright
    # pixels are left.
    stars_gone() { ! sky_painted $((before / 10 + 1)); }
    move_pointer $((DX + 32)) $((ROW + 9)) && xdotool click 1
    if ! wait_for 100 stars_gone; then
        read_screen && keep stars-still-shown
        echo "the stars stayed in the sky after a click on the star row's check box ($bright bright pixels)"
        exit 1
    fi
    keep stars-off
    activate_document
    xdotool key ctrl+z
    if ! wait_for 100 sky_painted $((before / 2)); then
        read_screen && keep stars-not-back
        echo "Ctrl+Z did not bring the stars back ($bright bright pixels)"
        exit 1
    fi
    keep stars-back

    # The view changed: SIGTERM asks to save it first, and Don't Save (the question's left
    # button) ends the program.
    kill -TERM "$pid"
    if wait_for 100 question_shown; then
        read_screen && keep question
        xdotool mousemove $((X + 58)) $((Y + HEIGHT - 41)) click 1
    else
        echo "SIGTERM did not ask to save the changed view"; failed=1
    fi
    if ! wait_for 100 dead; then echo "SIGTERM did not end the program"; failed=1; kill -9 "$pid"; fi
    wait "$pid"
    code=$?
    pid=""
    [ "$code" -eq 0 ] || { echo "the program ended with $code after SIGTERM"; failed=1; }
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder options-panel "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
