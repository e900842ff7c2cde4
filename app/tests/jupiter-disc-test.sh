#!/bin/sh
# Opens a document of a fixed date with `nocturo FILE` on a virtual X screen and measures Jupiter's
# disc in the sky window's pixels (ImageMagick): the document follows Jupiter on 2023-11-03 05:00
# UT from 45 N, 0 E, where its equator spans 49.5 arcseconds, so that at 10 arcminutes across an
# 800-pixel pane the disc is 66 pixels wide. The view is 15 arcminutes across the pane the program
# reports; the disc's widest extent is measured there and brought to that scale, and must be
# 66 +- 3 pixels; the followed disc's middle stands within 2 pixels (about 2 arcseconds) of the
# view's centre. Every wait is a bounded poll.
# Usage: jupiter-disc-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
FIELD_ARCMIN=15

# Jupiter's disc near the reported sky view's centre, in a new screen read: the orange pixels (red
# above 40 and well above blue; the bands are dark, the moons white) within 2.2 expected radii of
# the centre (the moons stand farther out on this date); their middle in BX, BY, their count in
# LIT and the disc's widest extent in BW: twice the largest distance of a pixel's middle from
# theirs, plus one pixel (the equator, whichever way the view turns it).
disc_measured() {
    reported_sky && read_screen || return 1
    reach=$(awk -v sw="$SW" -v f="$FIELD_ARCMIN" 'BEGIN { printf "%d", 2.2 * 24.75 * sw / (f * 60) + 1 }')
    set -- $(convert "$folder/screen.xwd" -crop "$((2 * reach + 1))x$((2 * reach + 1))+$((SCX - reach))+$((SCY - reach))" \
        +repage -depth 8 txt:- |
        awk -v x0="$((SCX - reach))" -v y0="$((SCY - reach))" -v r="$reach" '
            BEGIN { n = 0 }
            /^#/ { next }
            { split($1, at, /[,:]/); c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
              if (v[1] + 0 > 40 && v[1] - v[3] > 30 && (at[1] - r) ^ 2 + (at[2] - r) ^ 2 <= r * r) {
                  x[n] = at[1]; y[n] = at[2]; sx += at[1]; sy += at[2]; n++ } }
            END { if (n == 0) { print 0, 0, 0, 0; exit }
                  cx = sx / n; cy = sy / n; m = 0
                  for (i = 0; i < n; i++) { d = (x[i] - cx) ^ 2 + (y[i] - cy) ^ 2; if (d > m) m = d }
                  printf "%d %d %.1f %d\n", cx + x0 + 0.5, cy + y0 + 0.5, 2 * sqrt(m) + 1, n }')
    BX=$1 BY=$2 BW=$3 LIT=$4
    [ "$LIT" -ge 50 ]
}

case_jupiter() {
    # 15 arcminutes across: the moons stand arcminutes away, outside the view.
    write_document Jupiter "JulianDate=2460251.708333" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "FieldOfView=$(awk -v f="$FIELD_ARCMIN" 'BEGIN { printf "%.6f", f / 60 }')" \
        "Tracked Object Class=1347642732" "Tracked Object Layer=10000" "Tracked Object Body Name=Jupiter"
    open_document Jupiter || return
    if ! wait_for 300 disc_measured || ! wait_seconds 60 window_still || ! disc_measured; then
        echo "Jupiter: no disc in the sky view"; failed=1
        [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/jupiter.xwd"
        close_document
        return
    fi
    [ -n "${SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$SCREENSHOTS/jupiter.xwd"
    width=$(awk -v w="$BW" -v sw="$SW" -v f="$FIELD_ARCMIN" 'BEGIN { printf "%.1f", w * 800 / 10 * f / sw }')
    echo "Jupiter: a disc $BW pixels wide ($LIT pixels) at $BX $BY in a view of $SW pixels across $FIELD_ARCMIN'; $width pixels at 10' over 800"
    if ! awk -v w="$width" 'BEGIN { exit !(w >= 63 && w <= 69) }'; then
        echo "Jupiter: the disc is $width pixels wide at 10' over 800, not 66 +- 3"; failed=1
    fi
    # The followed disc stands on the view's centre: its middle within 2 pixels (the pane's
    # centre is taken to whole pixels, the disc's middle rounded).
    offset=$(awk -v dx="$((BX - SCX))" -v dy="$((BY - SCY))" -v sw="$SW" -v f="$FIELD_ARCMIN" \
        'BEGIN { printf "%.1f", sqrt(dx * dx + dy * dy) * f * 60 / sw }')
    echo "Jupiter: the disc's middle is $offset arcseconds from the view's centre"
    if ! awk -v dx="$((BX - SCX))" -v dy="$((BY - SCY))" 'BEGIN { exit !(dx * dx + dy * dy <= 4) }'; then
        echo "Jupiter: the disc's middle $BX $BY is not within 2 pixels of the view's centre $SCX $SCY"; failed=1
    fi
    close_document
}

# ---- Inside the virtual screen ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    case_jupiter
    exit $failed
fi

for tool in Xvfb xdotool convert import; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder jupiter "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
