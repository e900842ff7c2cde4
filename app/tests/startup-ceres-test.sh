#!/bin/sh
# Opens a document of a fixed date and place with `nocturo FILE` on a virtual X screen and reads
# the sky window's pixels back (xwd and ImageMagick): a 5-degree view aimed at Ceres' place shows a
# point within 10 pixels of its centre that the same view without the asteroid file lacks. The
# place comes from an independent two-body computation of the SBDB elements of the built
# Asteroids.txt (light time included, mean place of the date, no refraction) for 2022-11-18
# 04:48 UTC from 45 N, 0 E: altitude 39.134, azimuth 115.174 degrees. Every wait is a bounded poll.
# Usage: startup-ceres-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""

# The sky view's centre as the program reports it (the window less its bars, side panels and
# scroll bars).
sky_centre() {
    reported_sky || return 1
    CX=$(awk -v x="$SX" -v w="$SW" 'BEGIN { printf "%d", x + w / 2 }')
    CY=$(awk -v y="$SY" -v h="$SH" 'BEGIN { printf "%d", y + h / 2 }')
}

# The brightest pixel within $1 pixels of the centre: its grey level in BRIGHT.
centre_brightness() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    sky_centre || return 1
    half=$1
    BRIGHT=$(convert "$folder/screen.xwd" -crop "$((2 * half + 1))x$((2 * half + 1))+$((CX - half))+$((CY - half))" \
        +repage -colorspace gray -format '%[fx:int(maxima * 255 + 0.5)]' info:)
}
point_shown() { centre_brightness 10 && [ "${BRIGHT:-0}" -ge 60 ]; }

document() {
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$1.NCF"
    for pair in "JulianDate=2459900.7" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=39.134" "GazeLongitude=244.826" "FieldOfView=5" \
        "Custom4000Present=Yes" "Custom4000On=No"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$1.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/$1.NCF"
}

case_ceres() {
    document Ceres
    open_document Ceres || return
    if ! wait_for 300 point_shown; then
        echo "Ceres: no point within 10 pixels of the view's centre $CX $CY (brightest ${BRIGHT:-0})"; failed=1
    else
        echo "Ceres: a point of grey level $BRIGHT within 10 pixels of the centre"
    fi
    [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/ceres.xwd"
    close_document
    # The same view without the asteroid file.
    rm "$folder/program/Data"
    mkdir "$folder/program/Data"
    for entry in "$data"/*; do
        [ "$(basename "$entry")" = Asteroids.txt ] || ln -s "$entry" "$folder/program/Data/"
    done
    open_document Ceres || return
    if ! wait_for 300 sky_painted 1; then echo "NoAsteroids: the sky window shows nothing"; failed=1
    elif ! wait_for 300 eval 'centre_brightness 10 && [ "${BRIGHT:-0}" -lt 60 ]'; then
        echo "NoAsteroids: a point of grey level $BRIGHT at the centre"; failed=1
    fi
    [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/ceres-none.xwd"
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    data=$3
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    case_ceres
    exit $failed
fi

for tool in Xvfb xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
if [ ! -f "$3/Asteroids.txt" ]; then echo "no Asteroids.txt in the data folder (kstars-data, scripts/setup-deps)"; exit 1; fi
make_program_folder ceres "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" "$3" || failed=1
exit $failed
