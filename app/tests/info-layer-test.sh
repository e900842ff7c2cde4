#!/bin/sh
# The on-screen information as a user meets it, on a virtual X screen (openbox for the focus),
# read back with xwd and ImageMagick from a dark midnight sky: a new document shows no column at
# rest, since the default shows it only while scrolling; dragging the view with xdotool shows the
# alt-az line at the top right with the compass below it; a document that turns "only while
# scrolling" off and the view-centre and field-of-view lines on shows them at rest, the text in
# the column's place and the compass in its square; the Lanthorn edition shows no column.
# The column's text is counted as pixels of its blue (0x27A4FF, stars are white or warm); the
# compass as pixels of its teal dial. Every wait is a poll with a bound; a missing tool fails.
# Usage: info-layer-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""


document_shown() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -ge 600 ] && [ "$HEIGHT" -ge 400 ]; then
            WID=$id DW=$WIDTH DH=$HEIGHT DX=$X DY=$Y
            return 0
        fi
    done
    return 1
}

# Pixels of the text's blue in a screen area ($1: WxH+X+Y) of the last shot.
text_pixels() {
    convert "$folder/screen.xwd" -crop "$1" +repage -fx 'r<0.45 && g>0.45 && g<0.85 && b>0.8 ? 1 : 0' \
        -format '%[fx:int(mean * w * h + 0.5)]' info:
}
# Pixels of the compass's teal dial (green and blue alike, above red: not the text, not stars).
compass_pixels() {
    convert "$folder/screen.xwd" -crop "$1" +repage -fx 'g>0.15 && g-r>0.04 && abs(g-b)<0.1 ? 1 : 0' \
        -format '%[fx:int(mean * w * h + 0.5)]' info:
}
shoot() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    if [ -n "${NOCTURO_SHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SHOTS/$1.png"; fi
}
# The column's areas: the top right text strip and the compass square below the lines.
column_area() { echo "300x90+$((DX + DW - 320))+$((DY + 10))"; }
left_area() { echo "300x90+$((DX + 10))+$((DY + 10))"; }
compass_area() { echo "200x200+$((DX + DW - 230))+$((DY + 20))"; }

# The horizontal scroll bar's thumb in the last shot, searched in the window's lowest rows: TX TY.
find_thumb() {
    found=$(convert "$folder/screen.xwd" -crop "$((DW - 40))x40+$((DX + 20))+$((DY + DH - 40))" +repage txt:- |
        awk -F'[,: ]+' 'NR > 1 { c[$1 "," $2] = $0 ~ /#FFFFFF/ ? "w" : ($0 ~ /#404040/ ? "d" : "o") }
            END { for (k in c) if (c[k] == "w") { split(k, p, ","); if (c[(p[1] + 15) "," p[2]] == "d") { print p[1] + 7, p[2]; exit } } }')
    [ -n "$found" ] || return 1
    set -- $found
    TX=$((DX + 20 + $1)) TY=$((DY + DH - 40 + $2))
}
has_column() { shoot "$1" && [ "$(text_pixels "$(column_area)")" -ge 30 ]; }

document() {
    name=$1
    shift
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$name.NCF"
    for pair in "JulianDate=2461395.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=270" "FieldOfView=60" "$@"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$name.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/$name.NCF"
}

open_document() {
    rm -f "$folder/report"
    "$folder/program/nocturo" "$folder/$1.NCF" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "$1: no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        failed=1
        close_document
        return 1
    fi
    # The checks of what is not shown look at a window that has drawn its sky to the end.
    if ! wait_for 300 sky_painted || ! wait_for 300 window_still; then
        echo "$1: the sky window does not settle on a starry picture"; failed=1
        close_document
        return 1
    fi
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    document Plain
    if open_document Plain; then
        if has_column plain-at-rest; then
            echo "Plain: a column at rest ($(text_pixels "$(column_area)") text pixels)"; failed=1
        fi
        # The horizontal scroll bar's thumb (a white left edge, dark right edges 15 pixels on),
        # dragged and held while the shot is taken.
        if ! wait_for 100 eval 'shoot plain-thumb && find_thumb'; then
            echo "Plain: no scroll bar thumb found"; failed=1
        else
            activate_document
            move_pointer "$TX" "$TY"
            xdotool mousedown 1
            dragged=0
            for step in 1 2 3 4 5; do
                xdotool mousemove "$((TX + step * 4))" "$TY"
                if wait_for 50 has_column plain-while-dragging; then dragged=1; break; fi
            done
            if [ "$dragged" -ne 1 ]; then
                echo "Plain: no column at the top right while dragging ($(text_pixels "$(column_area)") text pixels)"; failed=1
            elif [ "$(compass_pixels "$(compass_area)")" -lt 200 ]; then
                echo "Plain: no compass below the column ($(compass_pixels "$(compass_area)") pixels)"; failed=1
            elif [ "$(text_pixels "$(left_area)")" -ge 30 ]; then
                echo "Plain: text at the top left while the column stands at the right"; failed=1
            fi
        fi
            xdotool mouseup 1
        close_document
    fi
    document AtRest "InformationShowOnlyWhileScrolling=No" "InformationShowRADec=Yes" "InformationShowFieldOfView=Yes"
    if open_document AtRest; then
        if ! wait_for 150 has_column at-rest; then
            echo "AtRest: no column at rest ($(text_pixels "$(column_area)") text pixels)"; failed=1
        elif [ "$(compass_pixels "$(compass_area)")" -lt 200 ]; then
            echo "AtRest: no compass in its square ($(compass_pixels "$(compass_area)") pixels)"; failed=1
        fi
        close_document
    fi
    NOCTURO_EDITION=s
    export NOCTURO_EDITION
    if open_document AtRest; then
        if has_column lanthorn; then
            echo "Lanthorn: the column is drawn ($(text_pixels "$(column_area)") text pixels)"; failed=1
        fi
        close_document
    fi
    exit $failed
fi

for tool in Xvfb xdotool xwd xprop convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder info "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
