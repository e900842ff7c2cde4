#!/bin/sh
# Opens documents of a fixed date and place with `nocturo FILE` on a virtual X screen (openbox for
# the keyboard focus) and reads the sky pane back (xwd and ImageMagick): at noon on 2026-06-21
# from 45 N, 0 E, looking east 30 degrees up, the sky is bright and blue-dominant; Ctrl+D
# (command 5002) switches the daylight off and the same sky turns dark; at midnight on
# 2026-12-21 the sky is dark with stars. Every wait is a poll with a bound; a missing tool fails.
# Usage: startup-daylight-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The mean red, green and blue (0-255) of the middle of the window, away from its bars, in R, G
# and B; the number of bright pixels (stars) in LIT.
measure() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    reported_sky || return 1
    crop="$((SW - 160))x$((SH - 160))+$((SX + 80))+$((SY + 80))"
    set -- $(convert "$folder/screen.xwd" -crop "$crop" +repage -scale 1x1! -depth 8 \
        -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)
    R=${1:-0} G=${2:-0} B=${3:-0}
    LIT=$(convert "$folder/screen.xwd" -crop "$crop" +repage -colorspace gray -threshold 50% \
        -format '%[fx:int(mean * w * h + 0.5)]' info:)
}
bright_blue() { measure && [ "$B" -ge 120 ] && [ "$B" -gt "$R" ] && [ "$B" -ge "$G" ]; }
dark_sky() { measure && [ "$R" -le 30 ] && [ "$G" -le 30 ] && [ "$B" -le 30 ]; }
dark_with_stars() { dark_sky && [ "${LIT:-0}" -ge 3 ]; }

document() {
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$1.NCF"
    for pair in "JulianDate=$2" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" "Location Latitude=45" \
        "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" "Orientation=4805" \
        "GazeLatitude=30" "GazeLongitude=270" "FieldOfView=60"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$1.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/$1.NCF"
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    openbox >/dev/null 2>&1 &
    wm=$!
    # Midnight first: a run ended while the clear-sky program is new would ask about shaders next.
    document Midnight 2461395.5
    if open_document Midnight; then
        if ! wait_for 300 dark_with_stars; then
            echo "Midnight: the sky is not dark with stars (mean $R $G $B, $LIT bright pixels)"; failed=1
        fi
        close_document
    fi
    document Noon 2461213.0
    if open_document Noon; then
        if ! wait_for 300 bright_blue; then
            echo "Noon: the sky is not a bright blue (mean $R $G $B)"; failed=1
        else
            xdotool windowactivate --sync "$WID" >/dev/null 2>&1
            xdotool key --clearmodifiers ctrl+d
            if ! wait_for 100 dark_sky; then
                echo "Noon: Ctrl+D did not switch the daylight off (mean $R $G $B)"; failed=1
            fi
        fi
        close_document
    fi
    exit $failed
fi

for tool in Xvfb xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder daylight "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
