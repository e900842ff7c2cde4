#!/bin/sh
# Opens documents of a fixed date, place and gaze with `nocturo FILE` on a virtual X screen and
# reads the sky window's pixels back (xwd and ImageMagick): each document looks at the place where
# a reference (an independent apparent-place computation, no refraction) puts a bright star on
# 2025-01-29 at 21:00 UTC from 45 N, 0 E, and the star's light must stand within 2 pixels of the
# centre of the view. The same gaze an hour later, or from 30 S, shows no star there. The
# window's title is the document's name. A document whose situation holds Sirius selected (a
# bright-star record) shows the star's name to its right, its marker in the 10-pixel lead-in, and
# nothing more to its left than the same view without the selection. Every wait is a poll with a
# bound; a missing tool fails.
# Usage: startup-sky-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""

# The sky view as the program reports it (the window less its menu bar, tool bars, side panels
# and scroll bars). Its centre, the point the projection puts the gaze at, in CX and CY (screen
# pixels, as a pixel's own centre).
sky_centre() {
    reported_sky || return 1
    CX=$(awk -v x="$SX" -v w="$SW" 'BEGIN { printf "%.1f", x + w / 2 - 0.5 }')
    CY=$(awk -v y="$SY" -v h="$SH" 'BEGIN { printf "%.1f", y + h / 2 - 0.5 }')
}

# The light within 20 pixels of the centre: the centroid of the pixels at least half as bright
# as the brightest, and that brightest value (0-255), in BX, BY and BRIGHT.
light_near_centre() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    sky_centre || return 1
    left=$(awk -v c="$CX" 'BEGIN { printf "%d", c - 20 + 0.5 }')
    top=$(awk -v c="$CY" 'BEGIN { printf "%d", c - 20 + 0.5 }')
    set -- $(convert "$folder/screen.xwd" -crop "41x41+$left+$top" +repage -colorspace gray -depth 8 txt:- |
        awk -v x0="$left" -v y0="$top" '
            /^#/ { next }
            { split($1, at, /[,:]/); g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g)
              X[n] = at[1] + x0; Y[n] = at[2] + y0; G[n] = g + 0; if (G[n] > max) max = G[n]; n++ }
            END { for (i = 0; i < n; i++) if (max > 0 && G[i] >= max / 2) { sx += G[i] * X[i]; sy += G[i] * Y[i]; sw += G[i] }
                  if (sw > 0) printf "%.2f %.2f %d\n", sx / sw, sy / sw, max; else print "0 0 0" }')
    BX=$1 BY=$2 BRIGHT=$3
}
# A star is lit there (the first frames may still be on their way).
star_lit() { light_near_centre && [ "$BRIGHT" -ge 150 ]; }
# A star's light within 2 pixels of the centre; its distance in off.
star_centred() {
    star_lit || return 1
    off=$(awk -v a="$BX" -v b="$BY" -v c="$CX" -v d="$CY" 'BEGIN { printf "%.2f", sqrt((a - c) ^ 2 + (b - d) ^ 2) }')
    awk -v o="$off" 'BEGIN { exit !(o <= 2) }'
}
no_star_at_centre() { light_near_centre && [ "$BRIGHT" -lt 150 ]; }

# Writes a document: name, Julian date (UT), latitude, gaze altitude and azimuth (degrees, the
# azimuth from the north through the east; the view keeps the local frame's longitude, which runs
# the other way), field of view, then any further key=value pairs.
document() {
    name=$1
    longitude=$(awk -v a="$5" 'BEGIN { printf "%.3f", 360 - a }')
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$name.NCF"
    for pair in "JulianDate=$2" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" "Location Latitude=$3" \
        "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" "Orientation=4805" \
        "GazeLatitude=$4" "GazeLongitude=$longitude" "FieldOfView=$6"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$name.NCF"
    done
    shift 6
    for pair in "$@"; do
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
    title=$(xdotool getwindowname "$WID" 2>/dev/null)
    if [ "$title" != "$1" ]; then echo "$1: the window is titled \"$title\", not after the document"; failed=1; fi
}

evening=2460705.375
# The star stands at the centre of a 10-degree view aimed at its reference place.
case_star() {
    document "$1" "$evening" 45 "$3" "$2" 10
    open_document "$1" || return
    # Polled: the view may still glide to the document's field.
    if ! wait_for 300 star_lit; then
        echo "$1: no star at the centre of the view (brightest ${BRIGHT:-0} near ${CX:-?} ${CY:-?})"; failed=1
    elif ! wait_for 300 star_centred; then
        echo "$1: the star stands at $BX $BY, $off pixels from the view's centre $CX $CY"; failed=1
    fi
    close_document
}
# Another sky: once the window shows stars, none stands at the centre.
case_elsewhere() {
    document "$1" "$2" "$3" 52.183 172.260 10
    open_document "$1" || return
    # Polled: until the document's date and place are drawn the window may show another sky.
    if ! wait_for 300 sky_painted; then
        echo "$1: the sky window shows no stars"; failed=1
    elif ! wait_for 300 no_star_at_centre; then
        echo "$1: a star stands where Betelgeuse stood (brightest $BRIGHT at $BX $BY)"; failed=1
    fi
    close_document
}

# Pixels that differ (by more than a tenth) between the plain view's screen and this one in a box
# (width, height, left, top relative to the centre of each view, where the star stands).
differing() {
    convert "$folder/plain.xwd" -crop "$1x$2+$((PX + $3))+$((PY + $4))" +repage "$folder/plain-box.png"
    convert "$folder/screen.xwd" -crop "$1x$2+$((SX + $3))+$((SY + $4))" +repage "$folder/box.png"
    compare -metric AE -fuzz 10% "$folder/plain-box.png" "$folder/box.png" null: 2>&1 | awk '{ printf "%d", $1 }'
}
# The star is lit and its name stands to its right: the marker within the 10 pixels after the
# star's disc (at most 8 pixels of glow), the name after it.
label_shown() {
    star_lit || return 1
    SX=$(printf '%.0f' "$CX") SY=$(printf '%.0f' "$CY")
    LEADIN=$(differing 18 7 1 -3) NAME=$(differing 60 20 12 -14) LEFT=$(differing 40 24 -42 -12)
    [ "$LEADIN" -gt 0 ] && [ "$NAME" -gt 10 ]
}
# Sirius, once plain and once selected through its stored bright-star record (class 'HipS', its
# J2000 direction as fixed-point components, magnitude code 81 for -1.46, its name).
case_selected() {
    document Plain "$evening" 45 26.302 161.573 10
    open_document Plain || return
    if ! wait_for 300 star_lit || ! wait_for 300 window_still; then
        echo "Plain: no star at the centre or the picture does not settle"; failed=1; close_document; return
    fi
    light_near_centre
    cp "$folder/screen.xwd" "$folder/plain.xwd"
    PX=$(printf '%.0f' "$CX") PY=$(printf '%.0f' "$CY")
    close_document
    direction=$(awk 'BEGIN { d = atan2(1, 1) / 45; ra = 101.28717 * d; de = -16.71611 * d; s = 2147483647
        printf "%d,%d,%d", cos(de) * cos(ra) * s, cos(de) * sin(ra) * s, sin(de) * s }')
    document Selected "$evening" 45 26.302 161.573 10 "SelectionCount=1" "Selection 1 Class=1214869587" \
        "Selection 1 Layer=9000" "Selection 1 Direction=$direction" "Selection 1 Flags=81" "Selection 1 Name=Sirius"
    open_document Selected || return
    if ! wait_for 300 label_shown; then
        echo "Selected: no label beside the star (lead-in ${LEADIN:-?}, name ${NAME:-?} pixels changed)"; failed=1
    elif ! wait_for 300 window_still || ! label_shown; then
        echo "Selected: the label does not stay once the picture stands still"; failed=1
    elif [ "$LEFT" -gt 0 ]; then
        echo "Selected: $LEFT pixels changed left of the star"; failed=1
    fi
    cp "$folder/screen.xwd" "$folder/selected.xwd"
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    # The reference places: azimuth, altitude.
    case_selected
    case_star Sirius 161.573 26.302
    case_star Betelgeuse 172.260 52.183
    case_star Polaris 359.448 45.489
    case_star Capella 288.945 86.538
    case_elsewhere HourLater "$(awk -v d="$evening" 'BEGIN { printf "%.6f", d + 1 / 24 }')" 45
    case_elsewhere ThirtySouth "$evening" -30
    exit $failed
fi

for tool in Xvfb xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder sky "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
