#!/bin/sh
# The solar-system options as a user reaches them, on a virtual X screen with a window manager
# (openbox, xdotool, xwininfo, import and ImageMagick). A document of a fixed date follows Jupiter
# at a 20-degree field. In the view-options side panel the Solar System group opens on the
# solar-system row; a click on its name opens the planet options panel. Ticking Labels there and
# OK puts Jupiter's name (the label colour, salmon) right of the planet; the label style
# "Markers" takes the names away and rings the planet in the label colour instead; undo in the sky window brings them back. Under the row, the
# Dark Side check box clears on a click, and undo and redo switch it back and forth. Every wait
# is a bounded poll.
# Usage: planet-options-panel-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/planet-options-$1.png"; }

# Pixels of the planet labels' colour in a new screen read, right of the followed body (it stands
# a little below the reported centre) and of its marker ring, in LABEL.
label_pixels() {
    read_screen || return 1
    LABEL=$(convert "$folder/screen.xwd" -crop "126x80+$((SCX + 14))+$((SCY - 20))" +repage -depth 8 txt:- |
        awk '/^#/ { next } { c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
             if (v[1] > 170 && v[2] > 50 && v[2] < 150 && v[3] > 30 && v[3] < 130) n++ } END { print n + 0 }')
}
labels_shown() { label_pixels && [ "$LABEL" -ge 40 ]; }
# Pixels of the label colour in the 41 by 41 pixels round the view's centre (the followed body and
# its marker ring), in MARK.
mark_pixels() {
    read_screen || return 1
    MARK=$(convert "$folder/screen.xwd" -crop "41x41+$((SCX - 20))+$((SCY - 20))" +repage -depth 8 txt:- |
        awk '/^#/ { next } { c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
             if (v[1] > 170 && v[2] > 50 && v[2] < 150 && v[3] > 30 && v[3] < 130) n++ } END { print n + 0 }')
}
markers_shown() { mark_pixels && [ "$MARK" -ge 15 ]; }
labels_gone() { label_pixels && [ "$LABEL" -eq 0 ]; }

# The colour of the screen pixel ($1, $2) in the last screen read.
pixel_at() { convert "$folder/screen.xwd" -crop "1x1+$1+$2" +repage -format "%[pixel:p{0,0}]" info:; }
# The group bands are alike: while the third group (Solar System) is closed, the fourth band
# stands three bands below the first and shows the first one's colour at the same depth; open,
# the third group's rows stand there.
fourth_band_in_place() {
    [ "$(pixel_at $((DX + 150)) $((BANDTOP + 5)))" = "$(pixel_at $((DX + 150)) $((BANDTOP + 3 * 22 + 5)))" ]
}
group_closed() { read_screen && fourth_band_in_place; }
group_opened() { read_screen && ! fourth_band_in_place; }

# The planet options dialog's content on the screen, in PX and PY.
panel_open() {
    id=$(xdotool search --onlyvisible --name "Solar System Options" 2>/dev/null | head -1)
    [ -n "$id" ] || return 1
    eval "$(xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left X:/ { print "PX=" $NF } /Absolute upper-left Y:/ { print "PY=" $NF }')"
    [ -n "${PX:-}" ]
}
panel_closed() { ! panel_open; }
# The solar-system row's name turns into a button under the pointer; a click opens the panel.
# Right after a dialog has closed the window may take the first click to become active: up to
# three tries, each from outside the name, each waiting up to 20 s (the sanitizer build, loaded,
# takes several seconds to lay the panel out).
open_panel() {
    for try in 1 2 3; do
        move_pointer $((DX + 150)) $((ROW + 40))
        move_pointer $((DX + 83)) "$ROW"
        move_pointer $((DX + 85)) "$ROW"
        xdotool click 1
        if wait_seconds 20 panel_open; then return 0; fi
    done
    return 1
}
# In the panel: the labels check box of the label view, the "Markers" radio button, OK.
click_in_panel() { xdotool mousemove $((PX + $1)) $((PY + $2)) click 1; }
panel_ok() { click_in_panel 571 581; wait_for 100 panel_closed; }

# The Dark Side row's check box: its mean grey (percent) in BOX; a clear box is white.
dark_side_box() {
    read_screen || return 1
    BOX=$(convert "$folder/screen.xwd" -crop "9x9+$((DX + 39))+$((ROW + 16))" +repage -colorspace gray \
        -format "%[fx:int(mean*100)]" info:)
}
box_ticked() { dark_side_box && [ "$BOX" -lt 90 ]; }
box_clear() { dark_side_box && [ "$BOX" -ge 90 ]; }

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    write_document Jupiter "JulianDate=2460251.708333" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "FieldOfView=20" "Tracked Object Class=1347642732" "Tracked Object Layer=10000" \
        "Tracked Object Body Name=Jupiter"
    open_document Jupiter || exit 1
    if ! sky_view; then echo "no sky view reported: $(cat "$folder/report")"; exit 1; fi
    if ! wait_seconds 60 labels_gone; then read_screen && keep start; echo "planet labels before any were asked for ($LABEL)"; exit 1; fi

    # The Options tab, then the Solar System group, the third.
    xdotool mousemove $((SX - 9)) $((SY + 68)) click 1
    if ! wait_seconds 30 panel_shown; then read_screen && keep no-bands; echo "no options panel (${BANDS:-no} group bands)"; exit 1; fi
    # A click the panel takes while it is still being laid out opens nothing: wait until the
    # fourth group's band stands where a closed third group leaves it, and click again while the
    # third group shows no rows.
    if ! wait_seconds 30 group_closed; then read_screen && keep no-bands; echo "the options panel shows no fourth group band"; exit 1; fi
    opened=1
    for try in 1 2 3; do
        xdotool mousemove $((DX + 8)) $((BANDTOP + 2 * 22 + 11)) click 1
        if wait_seconds 20 group_opened; then opened=0; break; fi
    done
    if [ "$opened" -ne 0 ]; then read_screen && keep closed-group; echo "the Solar System group does not open"; exit 1; fi
    # Its rows: asteroids, comets, satellites, then the solar system's.
    ROW=$((BANDTOP + 3 * 22 + 3 * 20 + 11))
    if ! open_panel; then read_screen && keep no-panel; echo "the solar-system row opened no panel"; exit 1; fi
    read_screen && keep panel
    click_in_panel 20 48
    panel_ok || { echo "OK left the panel open"; exit 1; }
    if ! wait_seconds 60 labels_shown; then read_screen && keep no-labels; echo "no label by Jupiter ($LABEL)"; failed=1; fi
    echo "labels: $LABEL pixels"

    if open_panel; then
        click_in_panel 90 96
        panel_ok
        if ! wait_seconds 60 labels_gone; then read_screen && keep markers; echo "markers only still shows names ($LABEL)"; failed=1; fi
        if ! wait_seconds 60 markers_shown; then read_screen && keep no-markers; echo "markers only rings no planet ($MARK)"; failed=1; fi
        echo "markers: $MARK pixels"
    else
        echo "the panel did not open again"; failed=1
    fi
    activate_document
    xdotool key ctrl+z
    if ! wait_seconds 60 labels_shown; then read_screen && keep undo; echo "undo did not bring the names back ($LABEL)"; failed=1; fi

    # The rows under the solar-system row: Dark Side first.
    xdotool mousemove $((DX + 15)) "$ROW" click 1
    if ! wait_for 100 box_ticked; then read_screen && keep rows; echo "no ticked Dark Side row (${BOX:-none})"; exit 1; fi
    xdotool mousemove $((DX + 43)) $((ROW + 20)) click 1
    if ! wait_for 100 box_clear; then echo "the Dark Side row stayed ticked ($BOX)"; failed=1; fi
    xdotool key ctrl+z
    if ! wait_for 100 box_ticked; then echo "undo left the Dark Side row clear ($BOX)"; failed=1; fi
    xdotool key ctrl+shift+z
    if ! wait_for 100 box_clear; then echo "redo left the Dark Side row ticked ($BOX)"; failed=1; fi
    read_screen && keep end
    # The document has changed: the quit would ask about saving it, so the end is forced.
    close_document
    exit $failed
fi

for tool in Xvfb xdotool xwininfo import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder planet-options-panel "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
