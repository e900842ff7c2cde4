#!/bin/sh
# A click on a bright star selects it, as a user does it on a virtual X screen (openbox, xdotool,
# xwd and ImageMagick): a document aims a 10-degree view at Sirius; after the click the selection's
# marker and the star's name stand beside it, so the pixels lit around the star (outside its own
# disc) grow. Every wait is a poll with a bound; a missing tool fails.
# Usage: star-pick-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The brightest level near (x, y) in BRIGHT, and in BX, BY the middle of the pixels at that level
# (a bright star's disc is many pixels wide at the top level: its first pixel is not its centre).
brightest_near() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    left=$(($1 - 25)) top=$(($2 - 25))
    set -- $(convert "$folder/screen.xwd" -crop "51x51+$left+$top" +repage -colorspace gray -depth 8 txt:- |
        awk -v x0="$left" -v y0="$top" '
            /^#/ { next }
            { split($1, at, /[,:]/); g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g); g += 0
              if (g > max) { max = g; sx = 0; sy = 0; n = 0 }
              if (g == max) { sx += at[1]; sy += at[2]; n++ } }
            END { if (n == 0) n = 1; printf "%d %d %d\n", sx / n + x0 + 0.5, sy / n + y0 + 0.5, max }')
    BX=$1 BY=$2 BRIGHT=$3
}
star_at() { brightest_near "$1" "$2" && [ "$BRIGHT" -ge 150 ]; }
# The lit pixels of a ring around (x, y): within 70 pixels, outside the star's own 8.
lit_around() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    convert "$folder/screen.xwd" -crop "141x141+$(($1 - 70))+$(($2 - 70))" +repage -colorspace gray -depth 8 txt:- |
        awk '/^#/ { next }
            { split($1, at, /[,:]/); dx = at[1] - 70; dy = at[2] - 70; g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g)
              if (dx * dx + dy * dy > 64 && g + 0 > 90) n++ }
            END { print n + 0 }'
}
marked() { [ "$(lit_around "$sx" "$sy")" -gt $((before + 40)) ]; }

document() {
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$1.NCF"
    for pair in "JulianDate=2460705.375" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=26.302" "GazeLongitude=198.427" "FieldOfView=10"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$1.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/$1.NCF"
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    document Sirius
    "$folder/program/nocturo" "$folder/Sirius.NCF" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        exit 1
    fi
    if ! sky_view; then echo "no sky view reported: $(cat "$folder/report")"; exit 1; fi
    cx=$SCX cy=$SCY
    if ! wait_for 300 star_at "$cx" "$cy"; then
        echo "no star near the middle of the window ($cx $cy; brightest ${BRIGHT:-0})"; exit 1
    fi
    # The view may still glide to the document's field: the picture must stand still (time stands
    # still in the document).
    if ! wait_for 600 window_still || ! star_at "$cx" "$cy"; then
        echo "the star near the middle does not stand still"; exit 1
    fi
    sx=$BX sy=$BY
    before=$(lit_around "$sx" "$sy")
    cp "$folder/screen.xwd" "$folder/before.xwd"
    if ! activate_document; then echo "the document window does not take the focus"; exit 1; fi
    move_pointer "$(printf '%.0f' "$(awk -v a="$sx" 'BEGIN { print a + 1 }')")" \
        "$(printf '%.0f' "$(awk -v a="$sy" 'BEGIN { print a + 1 }')")"
    xdotool click 1
    if ! wait_for 100 marked; then
        echo "click on the star at $sx $sy: nothing more is drawn around it ($before lit before, $(lit_around "$sx" "$sy") after)"
        failed=1
    fi
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then
        convert "$folder/before.xwd" "$NOCTURO_SCREENSHOTS/pick-before.png"
        convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/pick-selected.png"
    fi
    exit $failed
fi

for tool in Xvfb xdotool xwd xprop convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder pick "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
