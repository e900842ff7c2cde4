#!/bin/sh
# A click on Jupiter selects it, as a user does it on a virtual X screen (openbox, xdotool, xwd and
# ImageMagick): a document follows Jupiter (its tracked object is Jupiter's planet selection) in a
# narrow view; after a click on the planet the selection's marker and the planet's name stand
# beside it, so the pixels lit around the disc grow. Every wait is a poll with a bound.
# Usage: planet-pick-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The lit pixels of a ring around (x, y): within 90 pixels, outside the disc's own 20.
lit_around() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    convert "$folder/screen.xwd" -crop "181x181+$(($1 - 90))+$(($2 - 90))" +repage -colorspace gray -depth 8 txt:- |
        awk '/^#/ { next }
            { split($1, at, /[,:]/); dx = at[1] - 90; dy = at[2] - 90; g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g)
              if (dx * dx + dy * dy > 400 && g + 0 > 90) n++ }
            END { print n + 0 }'
}
# Jupiter's disc in the sky pane (the window less 150 pixels at the top, where the dark red tool
# bars lie, and 50 at the other sides): the middle of its orange pixels (red well above blue; the
# moons and stars are white or pink), in BX and BY, and their count in LIT.
disc_in_window() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    set -- $(convert "$folder/screen.xwd" -crop "$((DW - 100))x$((DH - 200))+$((DX + 50))+$((DY + 150))" +repage \
        -depth 8 txt:- |
        awk -v x0="$((DX + 50))" -v y0="$((DY + 150))" '
            /^#/ { next }
            { split($1, at, /[,:]/); c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
              if (v[1] + 0 > 90 && v[1] - v[3] > 50) { sx += at[1]; sy += at[2]; n++ } }
            END { if (n == 0) { print 0, 0, 0; exit } printf "%d %d %d\n", sx / n + x0 + 0.5, sy / n + y0 + 0.5, n }')
    BX=$1 BY=$2 LIT=$3
}
planet_shown() { disc_in_window && [ "$LIT" -ge 10 ]; }
marked() { [ "$(lit_around "$cx" "$cy")" -gt $((before + 40)) ]; }

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    write_document Jupiter "JulianDate=2460251.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "FieldOfView=1" "Tracked Object Class=1347642732" "Tracked Object Layer=10000" \
        "Tracked Object Body Name=Jupiter"
    if ! open_document Jupiter; then exit 1; fi
    if ! wait_for 600 window_still || ! wait_for 100 planet_shown; then
        echo "no planet in the window"
        if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/planet-missing.png"; fi
        exit 1
    fi
    # A click picks a disc within 20 pixels of its centre (further out it drags the sky): here on
    # the drawn disc near its edge, 0.8 of its radius right of its middle and as far below, where
    # the disc lies when it is drawn at the place the body is picked at.
    r=$(awk -v n="$LIT" 'BEGIN { printf "%d", sqrt(n / 3.14159) }')
    cx=$((BX + r * 8 / 10)) cy=$((BY + r * 8 / 10))
    before=$(lit_around "$cx" "$cy")
    cp "$folder/screen.xwd" "$folder/before.xwd"
    if ! activate_document; then echo "the document window does not take the focus"; exit 1; fi
    move_pointer "$cx" "$cy"
    xdotool click 1
    if ! wait_for 100 marked; then
        echo "click on Jupiter at $cx $cy: nothing more is drawn around it ($before lit before, $(lit_around "$cx" "$cy") after)"
        failed=1
    fi
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then
        convert "$folder/before.xwd" "$NOCTURO_SCREENSHOTS/planet-before.png"
        convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/planet-selected.png"
    fi
    exit $failed
fi

for tool in Xvfb xdotool xwd xprop convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder planet "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
