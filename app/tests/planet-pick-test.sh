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
# The planet's disc near (x, y): the middle of the pixels above a quarter of full grey within 80
# pixels, in BX and BY, and their count in LIT (a click picks a disc near its centre).
disc_near() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    left=$(($1 - 80)) top=$(($2 - 80))
    set -- $(convert "$folder/screen.xwd" -crop "161x161+$left+$top" +repage -colorspace gray -depth 8 txt:- |
        awk -v x0="$left" -v y0="$top" '
            /^#/ { next }
            { split($1, at, /[,:]/); g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g)
              if (g + 0 > 25) { sx += at[1]; sy += at[2]; n++ } }
            END { if (n == 0) { print 0, 0, 0; exit } printf "%d %d %d\n", sx / n + x0 + 0.5, sy / n + y0 + 0.5, n }')
    BX=$1 BY=$2 LIT=$3
}
planet_at() { disc_near "$1" "$2" && [ "$LIT" -ge 30 ]; }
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
    cx=$((DX + (DW - 16) / 2)) cy=$((DY + DH / 2 + 16))
    if ! wait_for 600 window_still || ! wait_for 100 planet_at "$cx" "$cy"; then
        echo "no planet in the middle of the window ($cx $cy)"
        if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/planet-missing.png"; fi
        exit 1
    fi
    # The followed planet stands in the middle of the sky pane, where the click goes (the lit
    # pixels' middle can lie off it by a moon or the glow).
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
