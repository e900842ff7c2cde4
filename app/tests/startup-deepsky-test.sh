#!/bin/sh
# Opens documents of a fixed date and place with `nocturo FILE` on a virtual X screen and reads the
# sky window's pixels back (xwd and ImageMagick): a 20-degree view aimed at M 42's place shows the
# bright nebulae's green around the centre, and its ellipse, and a 10-degree view at M 31 shows the
# galaxies' red in an ellipse about 189' long and 62' wide. The same view with the deep-sky layer
# switched off shows no such colour. The places come from an independent computation (mean place
# of the date, no refraction) for 2000-01-02 00:00 UTC from 45 N, 0 E. Every wait is a bounded poll.
# Usage: startup-deepsky-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""

# The sky view's centre as the program reports it (the window less its menu bar, tool bars,
# side panels and scroll bars).
sky_centre() {
    reported_sky || return 1
    CX=$(awk -v x="$SX" -v w="$SW" 'BEGIN { printf "%d", x + w / 2 }')
    CY=$(awk -v y="$SY" -v h="$SH" 'BEGIN { printf "%d", y + h / 2 }')
    # Pixels per degree of the field across the view's width.
    PPD=$(awk -v w="$SW" -v f="$FIELD" 'BEGIN { printf "%.4f", w / f }')
}

# The pixels of a style's colour (red, green or blue the strongest by a margin) within a box of
# $2 pixels round the centre: their count, the long and short spread of their places (the axes
# of an ellipse through them, full lengths in pixels) and the long axis's angle from the screen's
# up towards its left, in N, LONG, SHORT and TILT.
style_pixels() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    sky_centre || return 1
    # The box's size is for a view 784 pixels wide: a wider view draws the objects larger.
    half=$(($2 * SW / 784))
    set -- $(convert "$folder/screen.xwd" -crop "$((2 * half + 1))x$((2 * half + 1))+$((CX - half))+$((CY - half))" \
        +repage -depth 8 txt:- |
        awk -v which="$1" -v x0="$((CX - half))" -v y0="$((CY - half))" -v cx="$CX" -v cy="$CY" -v rr="$((half * half))" '
            BEGIN { n = 0 }
            /^#/ { next }
            { split($1, at, /[,:]/); c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
              r = v[1] + 0; g = v[2] + 0; b = v[3] + 0
              hit = (which == "green") ? (g > 60 && g > r + 40 && g > b + 30) : (r > 60 && r > g + 40 && r > b + 40)
              x = at[1] + x0; y = at[2] + y0
              if (hit && (x - cx) ^ 2 + (y - cy) ^ 2 <= rr) { X[n] = x; Y[n] = y; sx += x; sy += y; n++ } }
            END { if (n < 3) { print n + 0, 0, 0, 0; exit }
                  mx = sx / n; my = sy / n
                  for (i = 0; i < n; i++) { dx = X[i] - mx; dy = Y[i] - my; a += dx * dx; b2 += dy * dy; c2 += dx * dy }
                  a /= n; b2 /= n; c2 /= n
                  ang = atan2(2 * c2, a - b2) / 2
                  # The full extents of the pixels along the two principal axes.
                  ux = cos(ang); uy = sin(ang)
                  for (i = 0; i < n; i++) { dx = X[i] - mx; dy = Y[i] - my; p = dx * ux + dy * uy; q = dy * ux - dx * uy
                      if (i == 0 || p < p0) p0 = p; if (i == 0 || p > p1) p1 = p; if (i == 0 || q < q0) q0 = q; if (i == 0 || q > q1) q1 = q }
                  l1 = p1 - p0; l2 = q1 - q0
                  lx = ux; ly = uy
                  if (l2 > l1) { t = l1; l1 = l2; l2 = t; lx = -uy; ly = ux }
                  # The long axis: its angle from the screen up towards the left, 0 to 180.
                  tilt = atan2(-lx, -ly) * 180 / 3.14159265
                  while (tilt < 0) tilt += 180
                  while (tilt >= 180) tilt -= 180
                  printf "%d %.1f %.1f %.1f\n", n, l1, l2, tilt }')
    N=$1 LONG=$2 SHORT=$3 TILT=$4
}
green_shown() { style_pixels green 120 && [ "$N" -ge 20 ]; }
red_shown() { style_pixels red 132 && [ "$N" -ge 30 ]; }

# document <name> <azimuth> <altitude> <field> <deep-sky layer Yes/No>
document() {
    longitude=$(awk -v a="$2" 'BEGIN { printf "%.3f", 360 - a }')
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$1.NCF"
    for pair in "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=$3" "GazeLongitude=$longitude" "FieldOfView=$4" \
        "Custom4000Present=Yes" "Custom4000On=$5"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$1.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/$1.NCF"
    FIELD=$4
}

case_orion() {
    document Orion 201.640 37.323 20 Yes
    open_document Orion || return
    if ! wait_for 300 green_shown; then
        echo "Orion: no bright-nebula colour round the view's centre $CX $CY (${N:-0} pixels)"; failed=1
    fi
    [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/orion.xwd"
    close_document
    document OrionOff 201.640 37.323 20 No
    open_document OrionOff || return
    if ! wait_for 300 sky_painted; then echo "OrionOff: the sky window shows no stars"; failed=1
    elif ! wait_for 300 eval 'style_pixels green 120 && [ "$N" -lt 5 ]'; then
        echo "OrionOff: $N pixels of the nebulae's colour with the layer off"; failed=1
    fi
    close_document
}

case_andromeda() {
    document Andromeda 301.958 27.640 10 Yes
    open_document Andromeda || return
    if ! wait_for 300 red_shown; then
        echo "Andromeda: no galaxy colour round the view's centre (${N:-0} pixels)"; failed=1
    elif ! wait_for 300 window_still; then
        echo "Andromeda: the sky window does not settle"; failed=1
    else
        style_pixels red 132
        long=$(awk -v l="$LONG" -v p="$PPD" 'BEGIN { printf "%.0f", l / p * 60 }')
        short=$(awk -v l="$SHORT" -v p="$PPD" 'BEGIN { printf "%.0f", l / p * 60 }')
        if ! awk -v l="$long" -v s="$short" 'BEGIN { exit !(l > 170 && l < 210 && s > 50 && s < 80) }'; then
            echo "Andromeda: the ellipse measures ${long}' by ${short}', not about 189' by 62'"; failed=1
        fi
        # Position angle 35 degrees from north through east; north stands 53.1 degrees (the
        # parallactic angle there and then) from the screen's up, so the long axis leans 18.1
        # degrees to the right of up.
        if ! awk -v t="$TILT" 'BEGIN { d = t - 161.9; exit !(d > -6 && d < 6) }'; then
            echo "Andromeda: the long axis leans $TILT degrees from the screen's up towards the left, not 161.9"; failed=1
        fi
        echo "Andromeda: ellipse ${long}' by ${short}', long axis tilted $TILT degrees from the screen's up"
    fi
    [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/andromeda.xwd"
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    case_orion
    case_andromeda
    exit $failed
fi

for tool in Xvfb xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder deepsky "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
