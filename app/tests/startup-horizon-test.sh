#!/bin/sh
# The ground below the horizon on a virtual X screen (openbox for the keyboard focus), read back
# with xwd and ImageMagick: the first window, which looks south from 25 degrees up, shows the
# ground below the horizon and nothing of the sky there (a strip along the bottom of the sky
# pane holds one colour only); a document of a December midnight at 45 N looking south shows the
# same, and Ctrl+H (command 5001) takes the ground away so that the stars below the horizon
# come back. Every wait is a poll with a bound; a missing tool fails.
# Usage: startup-horizon-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The colours of a strip 30 pixels high near the bottom of the sky pane, in its left half (clear
# of the compass labels on the horizon and of the scroll bars): their number in COLOURS and the
# first of them in GROUND.
measure() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    reported_sky || return 1
    crop="$((SW / 2 - 70))x30+$((SX + 60))+$((SY + SH - 59))"
    convert "$folder/screen.xwd" -crop "$crop" +repage "$folder/strip.png" || return 1
    COLOURS=$(convert "$folder/strip.png" -unique-colors -format '%w' info:)
    GROUND=$(convert "$folder/strip.png" -crop 1x1+0+0 -depth 8 -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:)
}
# The ground: a single dark colour, no star and no label on it.
ground() { measure && [ "${COLOURS:-0}" -eq 1 ] && dark "$GROUND"; }
dark() {
    IFS=, read -r r g b <<EOT
$1
EOT
    [ "$r" -le 40 ] && [ "$g" -le 40 ] && [ "$b" -le 40 ]
}
stars_below() { measure && [ "${COLOURS:-0}" -ge 3 ]; }

document() {
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$1.NCF"
    for pair in "JulianDate=$2" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" "Location Latitude=45" \
        "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" "Orientation=4805" \
        "GazeLatitude=25" "GazeLongitude=180"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$1.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/$1.NCF"
}

start() {
    rm -f "$folder/report"
    "$folder/program/nocturo" "$@" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "${1:-first window}: no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        failed=1
        close_document
        return 1
    fi
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    openbox >/dev/null 2>&1 &
    wm=$!
    if start; then
        if ! wait_for 60 ground; then
            echo "first window: no ground below the horizon ($COLOURS colours, the first $GROUND)"; failed=1
        fi
        close_document
    fi
    document Midnight 2461395.5
    if start "$folder/Midnight.NCF"; then
        if ! wait_for 60 ground; then
            echo "Midnight: no ground below the horizon ($COLOURS colours, the first $GROUND)"; failed=1
        else
            xdotool windowactivate --sync "$WID" >/dev/null 2>&1
            xdotool key --clearmodifiers ctrl+h
            if ! wait_for 60 stars_below; then
                echo "Midnight: Ctrl+H did not bring back the stars below the horizon ($COLOURS colours)"; failed=1
            fi
        fi
        close_document
    fi
    exit $failed
fi

for tool in Xvfb xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder horizon "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
