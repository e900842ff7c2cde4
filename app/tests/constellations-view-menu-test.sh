#!/bin/sh
# The constellations as a user turns them on, on a virtual X screen with a window manager
# (openbox, xdotool, xwd and ImageMagick). A document of a fixed date and place aimed at Orion
# opens with nothing of the constellations drawn; View > Constellations > Boundaries draws the
# boundary colour on Orion's boundary (its meridian of 1875 right ascension 4 h 40 m) and
# "Constellation Figures" the figure colour on the line from Betelgeuse to Bellatrix; Labels draws
# the label colour round the figure's centre; Edit > Undo takes the labels away again; Ctrl+K
# fades in the identified constellation's name; Ctrl+S writes the document, and opened again it
# shows the boundaries and figures.
# The places come from an independent computation: the stars' J2000 places (one day after J2000,
# precession left out), the sidereal time of 2000-01-02 00:00 UTC at 45 N, 0 E, no refraction,
# and the stereographic projection about the gaze with the zenith up, the field across the sky
# pane's width. Every wait is a bounded poll.
# Usage: constellations-view-menu-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""
AZ=204.518 ALT=45.435 FIELD=40

# The window point of a J2000 place (degrees) in PX and PY, for the sky pane's centre CX, CY.
project() {
    set -- $(awk -v ra="$1" -v de="$2" -v az0="$AZ" -v alt0="$ALT" -v f="$FIELD" -v w="$SW" \
        -v cx="$CX" -v cy="$CY" 'BEGIN {
        d = 3.14159265358979 / 180; lat = 45 * d
        lst = 280.46061837 + 360.98564736629 * 0.5
        h = (lst - ra) * d; de *= d
        # North, east, up.
        sa = sin(lat) * sin(de) + cos(lat) * cos(de) * cos(h)
        n = cos(lat) * sin(de) - sin(lat) * cos(de) * cos(h)
        e = -cos(de) * sin(h)
        u = sa
        gn = cos(alt0 * d) * cos(az0 * d); ge = cos(alt0 * d) * sin(az0 * d); gu = sin(alt0 * d)
        # right = up x gaze, screen up = gaze x right.
        rn = -ge; re = gn; ru = 0; l = sqrt(rn * rn + re * re); rn /= l; re /= l
        un = ge * ru - gu * re; ue = gu * rn - gn * ru; uu = gn * re - ge * rn
        c = n * gn + e * ge + u * gu
        s = w / (4 * sin(f * d / 4) / cos(f * d / 4))
        k = 2 * s / (1 + c)
        printf "%d %d\n", cx + k * (n * rn + e * re + u * ru), cy - k * (n * un + e * ue + u * uu) }')
    PX=$1 PY=$2
}

# The sky pane's centre, in CX and CY: across, the window less the vertical scroll bar; down,
# from the first of eight dark rows below the bars (read in a column near the right edge, from
# below the menu bar and the tool bars, whose read-outs are dark too) to the first three light
# grey rows of the horizontal scroll bar.
sky_centre() {
    window_bars || BARS=$((TOOLBAR + TIMEBAR + DIVIDER))
    set -- $(convert "$folder/screen.xwd" -crop "1x$((DH - BARS))+$((DX + DW - 30))+$((DY + BARS))" +repage \
        -depth 8 txt:- |
        awk -v y0="$((DY + BARS))" '/^#/ { next }
            { split($1, at, /[,:]/); c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
              y = at[2] + y0; dark = v[1] + v[2] + v[3] < 60; light = v[1] > 150 && v[2] > 150 && v[3] > 150
              if (top == "") { if (dark) { if (++d == 8) top = y - 7 } else d = 0; next }
              if (light) { if (++l == 3) { print top, y - 3; exit } } else l = 0 }')
    [ $# -eq 2 ] || return 1
    reported_sky || return 1
    CX=$SCX CY=$((($1 + $2) / 2))
}

screen() { xwd -root -silent >"$folder/screen.xwd" && sky_centre; }

# The pixels of a kind of colour (figure: the stick figures' light blue; boundary: a mid grey;
# label: the names' dark blue) in a box of $4 by $5 pixels round the window point $2 $3, in COUNT.
colour_count() {
    COUNT=$(convert "$folder/screen.xwd" -crop "$((2 * $4 + 1))x$((2 * $5 + 1))+$(($2 - $4))+$(($3 - $5))" +repage \
        -depth 8 txt:- | awk -v kind="$1" '/^#/ { next }
            { c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
              r = v[1] + 0; g = v[2] + 0; b = v[3] + 0
              if (kind == "figure") hit = b > 150 && b > r + 80 && b > g + 30
              else if (kind == "boundary") hit = r >= 40 && r <= 120 && (r - g) ^ 2 < 144 && (g - b) ^ 2 < 144
              else hit = b >= 50 && b <= 140 && b > g + 15 && g > r + 15
              if (hit) n++ }
            END { print n + 0 }')
}

# The figure colour round the middle of the Betelgeuse-Bellatrix line; the boundary colour round
# the meridian of 1875 right ascension 4.6667 h at 1875 declination -1 (J2000 71.591, -0.771),
# between Orion and Eridanus; the label colour round Orion's label point (84, +13), on which its
# name is centred. Each in FIGURE, BOUNDARY and LABEL.
measure() {
    screen || return 1
    project 85.04 6.90
    FX=$PX FY=$PY
    colour_count figure "$PX" "$PY" 10 10
    FIGURE=$COUNT
    project 71.591 -0.771
    BX=$PX BY=$PY
    colour_count boundary "$PX" "$PY" 8 8
    BOUNDARY=$COUNT
    project 84 13
    LX=$PX LY=$PY
    colour_count label "$PX" "$PY" 50 14
    LABEL=$COUNT
}
figures_shown() { measure && [ "$FIGURE" -ge 8 ]; }
boundaries_shown() { measure && [ "$BOUNDARY" -ge 8 ]; }
labels_shown() { measure && [ "$LABEL" -ge 15 ]; }
labels_gone() { measure && [ "$LABEL" -lt 5 ]; }
sky_painted() { measure; }

activate() { activate_document || xdotool windowfocus "$WID"; }

# The program's open menus: its visible windows other than the document's.
popups() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" != "$WID" ] && echo "$id"
    done
}
menu_shown() { [ -n "$(popups)" ]; }
two_menus_shown() { [ "$(popups | wc -l)" -ge 2 ]; }
no_popup() { [ -z "$(popups)" ]; }
# The newest menu shows the picture of the last call again (its items are drawn).
menu_still() {
    last=${MENU_SUM:-}
    MENU_SUM=$(xwd -id "$(popups | tail -n 1)" -silent 2>/dev/null | md5sum)
    [ "$MENU_SUM" = "$last" ]
}

# View > Constellations (each menu waited for), then the keys that choose the item; waits for
# the menus to close.
choose() {
    activate
    xdotool key --clearmodifiers alt+v
    wait_for 50 menu_shown
    xdotool key c
    wait_for 50 two_menus_shown
    MENU_SUM=""
    wait_for 30 menu_still
    xdotool key "$@"
    wait_for 50 no_popup
}

# document <name>: Orion's region, deep sky and horizon out of the way.
document() {
    longitude=$(awk -v a="$AZ" 'BEGIN { printf "%.3f", 360 - a }')
    write_document "$1" "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=$ALT" "GazeLongitude=$longitude" "FieldOfView=$FIELD" \
        "Custom4000Present=Yes" "Custom4000On=No"
}

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/constellations-$1.png"; }

case_menu() {
    document Orion
    open_document Orion || return
    FX=0 FY=0 BX=0 BY=0 LX=0 LY=0 FIGURE=0 BOUNDARY=0 LABEL=0
    if ! wait_for 100 sky_painted; then
        xwd -root -silent >"$folder/screen.xwd"; keep unreadable
        echo "rest: the sky pane cannot be found in the window"; failed=1
        close_document
        return
    fi
    sleep 1
    measure
    keep rest
    echo "at rest: figure line at $FX,$FY ($FIGURE), boundary at $BX,$BY ($BOUNDARY), label at $LX,$LY ($LABEL)"
    if [ "$FIGURE" -ge 8 ] || [ "$BOUNDARY" -ge 8 ]; then
        echo "rest: constellation colours before any is turned on"; failed=1
    fi
    choose Return
    if ! wait_for 100 boundaries_shown; then
        echo "Boundaries: no boundary colour at $BX,$BY ($BOUNDARY pixels)"; failed=1
    fi
    keep boundaries
    choose Up Return
    if ! wait_for 100 figures_shown; then
        echo "Constellation Figures: no figure colour at $FX,$FY ($FIGURE pixels)"; failed=1
    fi
    keep figures
    choose Down Return
    if ! wait_for 100 labels_shown; then
        echo "Labels: no label colour round $LX,$LY ($LABEL pixels)"; failed=1
    fi
    keep labels
    activate
    xdotool key --clearmodifiers ctrl+z
    if ! wait_for 100 labels_gone; then
        echo "Undo: the labels stay ($LABEL pixels)"; failed=1
    fi
    if [ "$FIGURE" -lt 8 ] || [ "$BOUNDARY" -lt 8 ]; then
        echo "Undo: took more than the labels ($FIGURE figure, $BOUNDARY boundary pixels)"; failed=1
    fi
    activate
    xdotool key --clearmodifiers ctrl+k
    if ! wait_for 100 labels_shown; then
        echo "Auto Identify: no name round $LX,$LY ($LABEL pixels)"; failed=1
    fi
    keep identified
    # Ctrl+S writes the document; opened again, it keeps its constellation options.
    saved=$(md5sum <"$folder/Orion.NCF")
    activate
    xdotool key --clearmodifiers ctrl+s
    if ! wait_seconds 30 file_changed "$saved"; then echo "Ctrl+S did not write the document"; failed=1; fi
    close_document
    open_document Orion || return
    if ! wait_seconds 60 boundaries_shown || ! wait_seconds 60 figures_shown; then
        echo "Reopened: the boundaries and figures are gone ($BOUNDARY boundary, $FIGURE figure pixels)"; failed=1
    fi
    keep reopened
    close_document
}
file_changed() { [ "$(md5sum <"$folder/Orion.NCF")" != "$1" ]; }

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    openbox >/dev/null 2>&1 &
    wm=$!
    case_menu
    exit $failed
fi

for tool in Xvfb xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder constellation-menu "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
