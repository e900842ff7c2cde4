#!/bin/sh
# A body with a model file is drawn as its model: with "Models/Moon.3ds" (a white cube written
# here) in the program folder, a document of a fixed date that follows the Moon 1 degree across
# shows grey faces of a cube near the view's centre where, without the file, the Moon's olive disc
# stands. The colours are read with ImageMagick at the view's centre region; every wait is a
# bounded poll.
# Usage: body-model-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""

# A 3DS cube of one white material (ambient and diffuse white), 24 corners and 12 faces.
write_cube() {
    base64 -d >"$1" <<'CUBE'
TU3/AQAAAgAKAAAAAwAAAD097wEAAD49CgAAAAMAAAD/rzAAAAAAoAwAAAB3aGl0ZQAQoA8AAAAR
AAkAAAD///8goA8AAAARAAkAAAD///8AQK8BAABjdWJlAABBpAEAABBBKAEAABgAAAAAPwAAAD8A
AAC/AAAAPwAAAD8AAAA/AAAAPwAAAL8AAAA/AAAAPwAAAL8AAAC/AAAAvwAAAL8AAAC/AAAAvwAA
AL8AAAA/AAAAvwAAAD8AAAA/AAAAvwAAAD8AAAC/AAAAvwAAAL8AAAA/AAAAPwAAAL8AAAA/AAAA
PwAAAD8AAAA/AAAAvwAAAD8AAAA/AAAAvwAAAD8AAAC/AAAAPwAAAD8AAAC/AAAAPwAAAL8AAAC/
AAAAvwAAAL8AAAC/AAAAvwAAAL8AAAC/AAAAPwAAAL8AAAC/AAAAPwAAAL8AAAA/AAAAvwAAAL8A
AAA/AAAAvwAAAD8AAAA/AAAAPwAAAD8AAAA/AAAAPwAAAD8AAAC/AAAAvwAAAD8AAAC/IEF2AAAA
DAAAAAEAAgAAAAAAAgADAAAABAAFAAYAAAAEAAYABwAAAAgACQAKAAAACAAKAAsAAAAMAA0ADgAA
AAwADgAPAAAAEAARABIAAAAQABIAEwAAABQAFQAWAAAAFAAWABcAAAAwQQ4AAAB3aGl0ZQAAAA==
CUBE
}

# In a new screen read, the 301 x 301 pixels about the reported view's centre (the followed Moon
# stands some minutes of arc from it, about its parallax): GREY counts the lit pixels whose red,
# green and blue differ by less than 12, OLIVE those whose blue is 20 below their green.
centre_colours() {
    reported_sky && read_screen || return 1
    set -- $(convert "$folder/screen.xwd" -crop "301x301+$((SCX - 150))+$((SCY - 150))" +repage -depth 8 txt:- |
        awk 'BEGIN { g = 0; o = 0 }
             /^#/ { next }
             { c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
               r = v[1] + 0; gr = v[2] + 0; b = v[3] + 0
               if (r > 40 && (r - b) ^ 2 < 144 && (gr - b) ^ 2 < 144) g++
               if (gr > 40 && gr - b > 20) o++ }
             END { print g, o }')
    GREY=$1 OLIVE=$2
}
cube_shown() { centre_colours && [ "$GREY" -ge 1000 ] && [ "$OLIVE" -eq 0 ]; }
disc_shown() { centre_colours && [ "$OLIVE" -ge 1000 ]; }

case_moon() {
    write_document Moon "JulianDate=2460251.708333" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "FieldOfView=1.0" "Tracked Object Class=1347642732" "Tracked Object Layer=10000" \
        "Tracked Object Body Name=Moon"
    open_document Moon || return
    if ! wait_for 300 "$1"; then
        echo "$2: not seen (grey ${GREY:-?}, olive ${OLIVE:-?} of the pixels about the centre)"; failed=1
    else
        echo "$2: grey $GREY, olive $OLIVE of the pixels about the centre"
    fi
    [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/moon-$3.xwd"
    close_document
}

# ---- Inside the virtual screen ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    case_moon disc_shown "the Moon without a model: its disc" disc
    mkdir -p "$folder/program/Models"
    write_cube "$folder/program/Models/Moon.3ds"
    case_moon cube_shown "the Moon with a cube model: the cube" cube
    exit $failed
fi

for tool in Xvfb xdotool convert import base64; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder bodymodel "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
