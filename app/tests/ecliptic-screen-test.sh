#!/bin/sh
# The ecliptic as a user turns it on, on a virtual X screen with a window manager (openbox,
# xdotool, ImageMagick): a document of 2000 January 1, 12:00 UT at 45 N, 0 E, looking south
# 35 degrees up with the daylight off, shows no ecliptic at first; View > Ecliptic Guides > The
# Ecliptic (command 5040), chosen from the keyboard, draws the ecliptic in its green (0, 0xBBBB, 0)
# along the places an independent projection gives, and the name of the month the Sun stands in
# ("January", centred at ecliptic longitude 295.34 degrees) beside its anchor 8 pixels north of
# the line; Edit > Undo takes the ecliptic away and the sky shows its first picture again.
# The places: ecliptic longitudes of 2000 turned to right ascension and declination with the
# obliquity of J2000, the sidereal time of the document's moment at 45 N, 0 E, no refraction,
# and the stereographic projection about the gaze with the zenith up, the field across the sky
# view's width. The sky view's place on the screen is the one the program reports. Every wait is
# a bounded poll.
# Usage: ecliptic-screen-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""
AZ=180 ALT=35 FIELD=60 JD=2451545.0
# January's name is centred half a month past the marks' start at 280.34 degrees.
JANUARY=295.34

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/ecliptic-$1.png"; }

# The window point of ecliptic longitude $1, latitude $2 (degrees) in PX and PY; false when the
# point lies behind the eye.
project() {
    set -- $(awk -v lon="$1" -v lat="$2" -v az0="$AZ" -v alt0="$ALT" -v f="$FIELD" -v w="$SW" \
        -v cx="$SCX" -v cy="$SCY" -v jd="$JD" 'BEGIN {
        d = 3.14159265358979 / 180; phi = 45 * d; eps = 23.4392911 * d
        l = lon * d; b = lat * d
        x = cos(b) * cos(l); y = cos(b) * sin(l) * cos(eps) - sin(b) * sin(eps)
        z = cos(b) * sin(l) * sin(eps) + sin(b) * cos(eps)
        ra = atan2(y, x); de = atan2(z, sqrt(x * x + y * y))
        lst = (280.46061837 + 360.98564736629 * (jd - 2451545.0)) * d
        h = lst - ra
        # North, east, up.
        n = cos(phi) * sin(de) - sin(phi) * cos(de) * cos(h)
        e = -cos(de) * sin(h)
        u = sin(phi) * sin(de) + cos(phi) * cos(de) * cos(h)
        gn = cos(alt0 * d) * cos(az0 * d); ge = cos(alt0 * d) * sin(az0 * d); gu = sin(alt0 * d)
        # right = up x gaze, screen up = gaze x right.
        rn = -ge; re = gn; k = sqrt(rn * rn + re * re); rn /= k; re /= k
        un = -gu * re; ue = gu * rn; uu = gn * re - ge * rn
        c = n * gn + e * ge + u * gu
        if (c < 0.2) { print "none"; exit }
        s = w / (4 * sin(f * d / 4) / cos(f * d / 4))
        k = 2 * s / (1 + c)
        printf "%d %d\n", cx + k * (n * rn + e * re), cy - k * (n * un + e * ue + u * uu) }')
    [ "$1" != none ] || return 1
    PX=$1 PY=$2
}

# Along the ecliptic every 2 degrees of longitude from 230 to 340 (the name's 10 degrees round
# January left out, and the 5 degrees either side of the Sun at 280.46, where the Sun's glow
# lights the line and mixes its own colour into the green), the projected points inside the sky
# view (less 10 pixels), one "x y" line each in $folder/points; the anchor of January's name, 8
# pixels north of the line (the projection's scale at the view's middle gives the angle), in AX
# and AY.
points() {
    : >"$folder/points"
    lon=230
    while [ "$lon" -le 340 ]; do
        if { [ "$lon" -lt 290 ] || [ "$lon" -gt 300 ]; } &&
            { [ "$lon" -le 275 ] || [ "$lon" -ge 286 ]; } && project "$lon" 0 &&
            [ "$PX" -ge $((SX + 10)) ] && [ "$PX" -lt $((SX + SW - 10)) ] &&
            [ "$PY" -ge $((SY + 10)) ] && [ "$PY" -lt $((SY + SH - 10)) ]; then
            echo "$PX $PY" >>"$folder/points"
        fi
        lon=$((lon + 2))
    done
    north=$(awk -v f="$FIELD" -v w="$SW" 'BEGIN { d = 3.14159265358979 / 180
        s = w / (4 * sin(f * d / 4) / cos(f * d / 4)); print 8 / s / d }')
    project "$JANUARY" "$north" && AX=$PX AY=$PY
}

# A new screen read: ON of the ALL points with the ecliptic's green (green above 100, red and
# blue below 40) within 2 pixels across and 5 up or down (this projection and the program's part
# by up to 4 pixels at the view's sides), and TEXT, the grey text pixels (all three channels above 30
# and within 24 of each other) in the 61 by 29 pixels round January's anchor. One crop of the
# box that holds them all is read.
measure() {
    read_screen || return 1
    set -- $(awk -v ax="$AX" -v ay="$AY" 'BEGIN { l = ax - 30; r = ax + 30; t = ay - 14; b = ay + 14 }
        { if ($1 - 2 < l) l = $1 - 2; if ($1 + 2 > r) r = $1 + 2; if ($2 - 5 < t) t = $2 - 5; if ($2 + 5 > b) b = $2 + 5 }
        END { print l, t, r - l + 1, b - t + 1 }' "$folder/points")
    left=$1 top=$2
    set -- $(convert "$folder/screen.xwd" -crop "${3}x${4}+${1}+${2}" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' -v l="$left" -v t="$top" -v ax="$AX" -v ay="$AY" -v list="$folder/points" 'BEGIN {
            while ((getline line < list) > 0) { split(line, p, " "); n++
                for (dx = -2; dx <= 2; dx++) for (dy = -5; dy <= 5; dy++) near[(p[1] + dx) "," (p[2] + dy)] = near[(p[1] + dx) "," (p[2] + dy)] " " n } }
        NR > 1 { x = $1 + l; y = $2 + t; r = $3; g = $4; b = $5
            if (g >= 100 && r < 40 && b < 40 && ((x "," y) in near)) { k = split(near[x "," y], ids, " "); for (i = 1; i <= k; i++) on[ids[i]] = 1 }
            if (x >= ax - 30 && x <= ax + 30 && y >= ay - 14 && y <= ay + 14 && r > 30 && (r - g) ^ 2 < 576 && (r - b) ^ 2 < 576) text++ }
        END { c = 0; for (i in on) c++; print c, n, text + 0 }')
    ON=$1 ALL=$2 TEXT=$3
}
ecliptic_gone() { measure && [ "$ON" -le $((ALL / 5)) ]; }
ecliptic_shown() { measure && [ "$ALL" -ge 15 ] && [ "$ON" -ge $((ALL * 3 / 4)) ]; }

# The program's menus: its visible windows other than the document's.
popups() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" != "$WID" ] && echo "$id"
    done
}
menu_shown() { [ -n "$(popups)" ]; }
two_menus_shown() { [ "$(popups | wc -l)" -ge 2 ]; }
no_popup() { [ -z "$(popups)" ]; }

# View > Ecliptic Guides > The Ecliptic from the keyboard (each menu waited for).
choose_ecliptic() {
    activate_document
    xdotool key --clearmodifiers alt+v
    wait_for 50 menu_shown || return 1
    xdotool key p
    wait_for 50 two_menus_shown || return 1
    sleep 0.5
    xdotool key Return
    wait_for 50 no_popup
}

case_ecliptic() {
    write_document Noon "JulianDate=$JD" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=$ALT" "GazeLongitude=$AZ" "FieldOfView=$FIELD" \
        "BackgroundDaylight=No"
    open_document Noon || return
    if ! activate_document; then echo "the document window does not take the focus"; failed=1; close_document; return; fi
    if ! sky_view; then echo "the program reported no sky view: $(cat "$folder/report")"; failed=1; close_document; return; fi
    points
    # The pointer out of the sky, and the first picture once it stands still.
    move_pointer 2 2
    wait_for 50 window_still
    wait_for 50 window_still
    sky_view_sum
    first=$SKYSUM
    measure
    keep first
    before=$TEXT
    echo "at rest: $ON of $ALL ecliptic points green, $TEXT grey pixels round $AX,$AY"
    if ! ecliptic_gone; then echo "an ecliptic before the command ($ON of $ALL points)"; failed=1; fi

    shown=no
    for attempt in 1 2 3; do
        choose_ecliptic && wait_seconds 30 ecliptic_shown && { shown=yes; break; }
        xdotool key Escape Escape
    done
    # The line fades in: the picture once it stands still.
    wait_for 50 window_still
    wait_for 50 window_still
    measure
    keep ecliptic
    if [ $shown = no ]; then
        echo "5040: the ecliptic is not along its projected places ($ON of $ALL points green)"; failed=1
    fi
    echo "5040: $ON of $ALL ecliptic points green, $TEXT grey pixels round January's anchor $AX,$AY (before $before)"
    if [ "$TEXT" -lt $((before + 15)) ]; then
        echo "5040: no month name round January's anchor $AX,$AY ($TEXT grey pixels, $before before)"; failed=1
    fi

    activate_document
    xdotool key --clearmodifiers ctrl+z
    if ! wait_seconds 40 sky_view_shows "$first"; then
        measure; keep undone
        echo "Undo did not bring back the first picture ($ON of $ALL ecliptic points green)"; failed=1
    fi
    close_document
}

# ---- Inside the virtual screen ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    case_ecliptic
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder ecliptic "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh ${NOCTURO_TRACE:+-x} "$0" --inside "$folder" || failed=1
exit $failed
