#!/bin/sh
# The preferences dialog as a user opens it, on a virtual X screen (openbox for the keyboard
# focus): File > Preferences... (Ctrl+Shift+P, command 127) opens the dialog on its first panel,
# the window the general panel's size plus the strip of the chooser and buttons; clicking "Next"
# five times walks to the stars panel, and the window takes that panel's size; its star-brightness
# preview shows its grid of sample stars on black, brighter ones larger on the left. Previous
# walks back to the interface panel, where the label-pointer box is unchecked; Alt+F4 closes the
# dialog, the preferences file then holds the change, and Ctrl+Shift+P opens the dialog again on
# the interface panel. Every wait is a poll with a bound.
# Usage: preferences-dialog-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""
NOCTURO_EDITION=l
export NOCTURO_EDITION

shoot() {
    read_screen || return 1
    if [ -n "${NOCTURO_SHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SHOTS/preferences-$1.png"; fi
}
# The dialog's window: the program's visible window titled "Preferences"; its id, size and place
# in PWID, PW, PH, PX and PY.
dialog_shown() {
    for id in $(xdotool search --onlyvisible --name '^Preferences$' 2>/dev/null); do
        # The content's place on the screen (xwininfo's absolute corner; the frame lies around).
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        PWID=$id
        PX=$(echo "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
        PY=$(echo "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
        PW=$(echo "$info" | sed -n 's/^ *Width: *//p')
        PH=$(echo "$info" | sed -n 's/^ *Height: *//p')
        return 0
    done
    return 1
}
dialog_gone() { ! dialog_shown; }
# The dialog's size is W x H.
dialog_size_is() { dialog_shown && [ "$PW" = "$1" ] && [ "$PH" = "$2" ]; }
# The stars panel's preview in a new screen read (240 x 120 at 12, 198 of the panel): per row of
# samples, the lit pixels around each of the eleven sample centres (x = 20, 40, ..., 220 for this
# width; y = 20, 40, ..., 100), then those on the line halfway below the row, in SAMPLES. It is
# drawn when every row starts with a lit disc, no disc is larger than the one left of it, the
# first is larger than the fifth, and the lines between the rows are black.
preview_drawn() {
    read_screen || return 1
    SAMPLES=$(convert "$folder/screen.xwd" -crop "240x120+$((PX + 12))+$((PY + 198))" +repage -depth 8 txt:- |
        awk -f "$(dirname "$0")/data/preview-samples.awk")
    echo "$SAMPLES" | awk 'NF != 12 { bad = 1 }
        { if ($1 == 0 || $1 <= $5 || $12 != 0) bad = 1; for (i = 2; i <= 11; i++) if ($i > $(i - 1)) bad = 1 }
        END { exit bad || NR != 5 }'
}
# The sky right of the dialog in a new screen read, kept as $folder/sky-$1.png.
sky_right_sum() {
    read_screen || return 1
    convert "$folder/screen.xwd" -crop "300x700+$((PX + PW + 20))+150" +repage "$folder/sky-$1.png"
}
# At least 20 of its pixels differ from the earlier read by more than a tenth, in SKYDIFF.
sky_right_changed() {
    sky_right_sum after || return 1
    SKYDIFF=$(compare -metric AE -fuzz 10% "$folder/sky-before.png" "$folder/sky-after.png" null: 2>&1)
    [ "${SKYDIFF%%.*}" -ge 20 ] 2>/dev/null
}
# The preferences file in the user folder holds the label pointers' switch off.
arrows_stored_off() { grep -rhs "Show Arrows" "$folder/home" | grep -q 'value="No"'; }
# Clicks the point ($1, $2) of the dialog's content.
click_dialog() {
    xdotool mousemove "$((PX + $1))" "$((PY + $2))" click 1
    sleep 0.3
}
open_preferences() {
    activate_document
    xdotool key --clearmodifiers ctrl+shift+p
    wait_for 100 dialog_shown
}
# Panel sizes (content width x height) from the layouts: the general panel and the stars panel,
# each with the 50 rows of the chooser and buttons below.
layout_size() {
    sed -n "s/^    pane $1 \([0-9]*\) \([0-9]*\) .*/\1 \2/p" "$(dirname "$0")/../../resources/PPob/$1-"*.txt
}
# ---- Inside the virtual screen ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    start_openbox || { echo "openbox did not start"; exit 1; }
    write_document Sky "JulianDate=2461395.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=60"
    open_document Sky || exit 1
    sleep 2
    set -- $(layout_size 4101)
    W1=$1 H1=$(($2 + 50))
    set -- $(layout_size 4102)
    W2=$1 H2=$(($2 + 50))
    set -- $(layout_size 4106)
    W6=$1 H6=$(($2 + 50))
    if ! open_preferences; then
        echo "Ctrl+Shift+P opened no preferences dialog"; close_document; exit 1
    fi
    shoot first
    if ! wait_for 50 dialog_size_is "$W1" "$H1"; then
        echo "the dialog is ${PW}x$PH, not the general panel's ${W1}x$H1"; failed=1
    fi
    # Next stands 258 pixels right of the content's left edge, 35 above its bottom.
    for step in 2 3 4 5 6; do
        click_dialog 298 "$((PH - 25))"
        sleep 0.5
        dialog_shown
    done
    if ! wait_for 50 dialog_size_is "$W6" "$H6"; then
        echo "after five Next: ${PW}x$PH, not the stars panel's ${W6}x$H6"; failed=1
    fi
    # The star-brightness preview (240 x 120 at 12, 198 of the panel): sample stars on black.
    if ! wait_for 50 preview_drawn; then
        echo "the star-brightness preview's samples (lit pixels per sample, per row; then between rows):"
        echo "$SAMPLES"; failed=1
    fi
    shoot stars
    # The star-image popup (its control 90 pixels into its pane at 12, 324) lists the generated
    # sets, Soft and Standard; choosing Soft changes the stars of the sky beside the dialog.
    sky_right_sum before
    click_dialog 140 334
    sleep 0.5
    shoot star-images
    xdotool key --clearmodifiers Up Return
    sleep 1
    if ! wait_for 50 sky_right_changed; then
        echo "choosing the other star images changed ${SKYDIFF:-no} pixels of the sky beside the dialog"; failed=1
    fi
    shoot soft-stars
    # Previous four times back to the interface panel, where the label-pointer box 'Arro' (12, 164)
    # is unchecked.
    for step in 5 4 3 2; do
        click_dialog 52 "$((PH - 25))"
        sleep 0.5
        dialog_shown
    done
    if ! wait_for 50 dialog_size_is "$W2" "$H2"; then
        echo "after four Previous: ${PW}x$PH, not the interface panel's ${W2}x$H2"; failed=1
    fi
    click_dialog 30 173
    sleep 0.5
    # Closed by the window manager (Alt+F4): the preferences file then holds the change, and the
    # dialog opened again shows the panel it was closed on.
    xdotool windowactivate --sync "$PWID" key --clearmodifiers alt+F4
    if ! wait_for 100 dialog_gone; then
        echo "Alt+F4 left the preferences dialog open"; failed=1
    fi
    if ! grep -rqs 'key="Star Image Name" value="Soft"' "$folder/home"; then
        echo "the preferences file does not hold the chosen star images:"
        grep -rh "Star Image Name" "$folder/home" 2>/dev/null; failed=1
    fi
    if ! wait_for 50 arrows_stored_off; then
        echo "the preferences file does not hold the unchecked label pointers:"
        grep -rh "Show Arrows" "$folder/home" 2>/dev/null; failed=1
    fi
    if ! open_preferences; then
        echo "Ctrl+Shift+P opened no preferences dialog the second time"; failed=1
    elif ! wait_for 50 dialog_size_is "$W2" "$H2"; then
        echo "opened again: ${PW}x$PH, not the interface panel's ${W2}x$H2"; failed=1
    fi
    shoot reopened
    close_document
    exit $failed
fi

for tool in Xvfb xdotool xwd xwininfo convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder preferences "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh ${NOCTURO_TRACE:+-x} "$0" --inside "$folder" || failed=1
exit $failed
