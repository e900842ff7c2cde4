#!/bin/sh
# Documents of a fixed date opened with `nocturo FILE` on a virtual X screen, read back with xwd and
# ImageMagick (every wait a bounded poll):
# - Saturn on 1992-12-16 19:30 UT from 0 N, 0 E, the view 0.017275 degrees wide around its apparent
#   place (the annual aberration included, as for the stars), so that its globe
#   is 200 pixels across in a view 784 pixels wide: the rings span 4.53 globe diameters, ring A lies at 2.15 Saturn radii
#   on both sides of the globe along the rings' long axis, the gap between rings B and A at 1.98
#   radii shows the black sky, and where the rings cross the globe the near ring covers it (the
#   crossing nearer the observer differs from the one behind the globe).
# - The inner planets' orbits switched on ("Orbit <name>" entries), seen at J2000 from a fixed point
#   3 AU above the Sun on the ecliptic's pole in a 120-degree view: the orbit pixels lie on the
#   rings of the four element sets' ellipses between perihelion and aphelion as the stereographic
#   view projects them (within 2.5 pixels), each orbit is drawn all round, and little else (the
#   marks, a few pixels off) is new within the orbits' disc against the same view without them.
# Usage: orbits-rings-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""

# The sky pane: its width in PW, its top left corner in PX and PY, its height in PH.
sky_pane() {
    reported_sky || return 1
    PX=$SX PY=$SY PW=$SW PH=$SH
}

# The sky pane of a new screenshot as text pixels "x y r g b" (0-255) in $folder/pane.txt.
read_pane() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    sky_pane || return 1
    convert "$folder/screen.xwd" -crop "${PW}x${PH}+${PX}+${PY}" +repage -depth 8 txt:- |
        awk -F'[,: ()]+' '/^#/ { next } { print $1, $2, $3, $4, $5 }' >"$folder/pane.txt"
}

# ---- Saturn ----

# Saturn's extent in the pane: the lit pixels' bounding box (the rings left and right, the globe's
# poles top and bottom) and the rows of the leftmost and rightmost ones, in the variables of
# the awk program's output. Only pixels within 250 by 130 of their mean count, and the ends only
# where at least 60 pixels of the 15 by 15 around them are lit: that leaves the moons out, which
# can stand beside the rings' ends.
saturn_measured() {
    read_pane || return 1
    eval "$(awk 'function dense(px, py,   dx, dy, k) {
            for (dx = -7; dx <= 7; dx++) for (dy = -7; dy <= 7; dy++) if ((px + dx) "," (py + dy) in lit) k++
            return k >= 60
        }
        $3 + $4 + $5 > 90 { x[n] = $1; y[n] = $2; lit[$1 "," $2] = 1; sx += $1; sy += $2; n++ }
        END {
            if (n == 0) { print "LIT=0 LEFT=0 RIGHT=0"; exit }
            mx = sx / n; my = sy / n; m = 0
            for (i = 0; i < n; i++) {
                if ((x[i] - mx)^2 > 62500 || (y[i] - my)^2 > 16900) continue
                if ((m == 0 || x[i] < l) && dense(x[i], y[i])) { l = x[i]; ly = y[i] }
                if ((m == 0 || x[i] > r) && dense(x[i], y[i])) { r = x[i]; ry = y[i] }
                if (m == 0 || y[i] < t) t = y[i]; if (m == 0 || y[i] > b) b = y[i]; m++
            }
            printf "LIT=%d LEFT=%d LEFTY=%d RIGHT=%d RIGHTY=%d TOP=%d BOTTOM=%d\n", m, l, ly, r, ry, t, b
        }' "$folder/pane.txt")"
    [ "$LIT" -gt 20000 ] && [ $((RIGHT - LEFT)) -gt 300 ]
}

# The grey level (the largest component) at the pane point $1 $2.
level_at() {
    awk -v x="$1" -v y="$2" '$1 == x && $2 == y { m = $3; if ($4 > m) m = $4; if ($5 > m) m = $5; print m; exit }' \
        "$folder/pane.txt"
}

case_saturn() {
    write_document Saturn "JulianDate=2448973.3125" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=0" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4806" "GazeLatitude=-17.34992" "GazeLongitude=317.62781" "FieldOfView=0.017275"
    open_document Saturn || return
    if ! wait_for 60 saturn_measured; then
        echo "Saturn: no rings and globe in the view (${LIT:-0} lit pixels, ${LEFT:-0} to ${RIGHT:-0})"; failed=1
        close_document
        return
    fi
    sleep 1
    saturn_measured
    [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/saturn.xwd"
    close_document
    # Ring A's outer edge lies 2.265 radii out: 453 pixels from end to end for a globe of 200 in
    # a view 784 pixels wide (the field is the view's width: a wider view draws them larger).
    span=$((RIGHT - LEFT))
    want=$(((453 * PW + 392) / 784)) slack=$(((8 * PW + 392) / 784))
    if [ $span -lt $((want - slack)) ] || [ $span -gt $((want + slack)) ]; then
        echo "Saturn: the rings span $span pixels, not $want (a globe $(((200 * PW + 392) / 784)) pixels wide)"; failed=1
    fi
    cx=$(((LEFT + RIGHT) / 2))
    cy=$(((TOP + BOTTOM) / 2))
    report=""
    for side in 1 -1; do
        for at in 215:ring 198:gap; do
            radius=${at%%:*}
            what=${at#*:}
            # Along the long axis through the two ends of the rings (radius in pixels).
            x=$(awk -v c="$cx" -v s="$side" -v r="$radius" -v h="$span" 'BEGIN { printf "%d", c + s * r * h / 453 + 0.5 * s }')
            y=$(awk -v c="$cy" -v s="$side" -v r="$radius" -v l="$LEFTY" -v rr="$RIGHTY" -v h="$span" \
                'BEGIN { printf "%d", c + s * r * (rr - l) / h + 0.5 }')
            level=$(level_at "$x" "$y")
            report="$report $what@$x,$y=$level"
            if [ "$what" = ring ] && [ "${level:-0}" -lt 40 ]; then
                echo "Saturn: no ring A at 2.15 radii ($x, $y): level ${level:-none}"; failed=1
            fi
            if [ "$what" = gap ] && [ "${level:-255}" -gt 25 ]; then
                echo "Saturn: the gap between B and A at 1.98 radii ($x, $y) is lit: level ${level:-none}"; failed=1
            fi
        done
    done
    # Ring B's middle (1.75 radii) crosses the globe 0.28 of that above and below the centre. The
    # globe is orange (blue a third of red), the rings a pale tan (blue two thirds of red): the
    # crossing before the globe shows the ring's tan over it, the one behind shows the globe.
    upper=$(awk -v x="$cx" -v y=$((cy - 49)) '$1 == x && $2 == y { printf "%d", 100 * $5 / ($3 + 1); exit }' "$folder/pane.txt")
    lower=$(awk -v x="$cx" -v y=$((cy + 49)) '$1 == x && $2 == y { printf "%d", 100 * $5 / ($3 + 1); exit }' "$folder/pane.txt")
    near=$upper far=$lower
    [ "${lower:-0}" -gt "${upper:-0}" ] && near=$lower far=$upper
    if [ "${near:-0}" -lt 45 ] || [ "${far:-100}" -gt 42 ]; then
        echo "Saturn: no near ring over the globe (blue per cent of red: above ${upper:-none}, below ${lower:-none})"; failed=1
    fi
    echo "Saturn: rings $LEFT-$RIGHT (rows $LEFTY, $RIGHTY), globe $TOP-$BOTTOM;$report; crossings (blue per cent of red) $upper $lower"
}

# ---- The inner planets' orbits ----

# The Sun: the centroid of the brightest pixels near the pane's centre.
orbits_shown() {
    read_pane || return 1
    eval "$(awk -v cx=$((PW / 2)) -v cy=$((PH / 2)) '
        $3 + $4 + $5 > 600 && ($1 - cx)^2 + ($2 - cy)^2 < 900 { sx += $1; sy += $2; n++ }
        $3 + $4 + $5 > 60 { lit++ }
        END { if (n) printf "SUNX=%.2f SUNY=%.2f LIT=%d\n", sx / n, sy / n, lit; else print "SUNX= LIT=0" }' \
        "$folder/pane.txt")"
    [ -n "$SUNX" ] && [ "$LIT" -gt 2000 ]
}

case_orbits() {
    # The same view without orbits first: its lit pixels (stars, the planets) are left out below.
    set -- "JulianDate=2451545.0" "FlowMode=2" "Location Kind=Stationary" \
        "Location Position Ecliptic=0, 0, 3" "Orientation=4807" "GazeLatitude=-90" "GazeLongitude=0" \
        "FieldOfView=120" "HasPathSettings=Yes"
    write_document NoOrbits "$@"
    write_document Orbits "$@" "Orbit Mercury=Yes, No, No" "Orbit Venus=Yes, No, No" "Orbit Earth=Yes, No, No" \
        "Orbit Mars=Yes, No, No"
    open_document NoOrbits || return
    if ! wait_for 60 orbits_shown; then
        echo "NoOrbits: no Sun in the view (${LIT:-0} lit pixels)"; failed=1
        close_document
        return
    fi
    sleep 2
    orbits_shown
    close_document
    mv "$folder/pane.txt" "$folder/base.txt"
    open_document Orbits || return
    if ! wait_for 60 orbits_shown; then
        echo "Orbits: no Sun in the view (${LIT:-0} lit pixels)"; failed=1
        close_document
        return
    fi
    # The orbits fade in over two seconds.
    sleep 3
    orbits_shown
    [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/orbits.xwd"
    close_document
    # A point r AU from the Sun in the ecliptic lies atan(r / 3) from the view's centre, drawn
    # 2 k tan(angle / 2) pixels out, k = half the pane's width / (2 tan(30 degrees)).
    result=$(awk -v sx="$SUNX" -v sy="$SUNY" -v w="$PW" '
        function rho(r) { return 2 * k * sin(atan2(r, 3) / 2) / cos(atan2(r, 3) / 2) }
        BEGIN {
            k = (w / 2) / (2 * sin(30 * 3.141592653589793 / 180) / cos(30 * 3.141592653589793 / 180))
            split("Mercury Venus Earth Mars", name, " ")
            split("0.307491 0.718430 0.983290 1.381366", q, " ")
            split("0.466705 0.728230 1.016712 1.665991", a, " ")
            # The slack of the lines, 2.5 px in a 784-px pane, grows with the pane.
            slack = 2.5 * (w > 784 ? w / 784 : 1)
            for (p = 1; p <= 4; p++) { inner[p] = rho(q[p]) - slack; outer[p] = rho(a[p]) + slack }
        }
        FNR == NR { if ($3 + $4 + $5 > 60) base[$1, $2] = 1; next }
        $3 + $4 + $5 > 60 && !(($1, $2) in base) {
            d = sqrt(($1 - sx)^2 + ($2 - sy)^2)
            # Only the disc of the orbits counts: beyond the orbit of Mars a wider view holds more stars,
            # whose light may change between two runs.
            if (d < 25 || d > outer[4] + 30) next
            total++
            hit = 0
            for (p = 1; p <= 4; p++)
                if (d >= inner[p] && d <= outer[p]) {
                    hit = 1
                    octant = int((atan2($2 - sy, $1 - sx) + 3.141592653589793) / (3.141592653589793 / 4)) % 8
                    seen[p, octant] = 1
                }
            if (!hit) { off++; if (ENVIRON["ORBITS_DEBUG"] != "") printf "off %d %d %.0f\n", $1, $2, d > "/dev/stderr" }
        }
        END {
            for (p = 1; p <= 4; p++) {
                n = 0
                for (o = 0; o < 8; o++) n += seen[p, o]
                printf "%s %d/8 (%.1f-%.1f px); ", name[p], n, inner[p] + slack, outer[p] - slack
                if (n < 8) bad = bad " " name[p]
            }
            printf "%d orbit pixels, %d off the orbits|%s|%d|%d\n", total, off + 0, bad, total, off + 0
        }' "$folder/base.txt" "$folder/pane.txt")
    summary=${result%%|*}
    rest=${result#*|}
    incomplete=${rest%%|*}
    rest=${rest#*|}
    total=${rest%%|*}
    off=${rest#*|}
    echo "Orbits: the Sun at $SUNX $SUNY; $summary"
    if [ -n "$incomplete" ]; then echo "Orbits: not drawn all round:$incomplete"; failed=1; fi
    # The marks at the pericentres and nodes stand a few pixels off their orbits, and the planets'
    # labels may cross them.
    if [ "$total" -lt 1500 ] || [ $((off * 100)) -gt $((total * 8)) ]; then
        echo "Orbits: $off of $total lit pixels lie off the four orbits"; failed=1
    fi
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    case_saturn
    case_orbits
    exit $failed
fi

for tool in Xvfb xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder orbits "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
