#!/bin/sh
# The zoom slider of the sky window's tool bar, as a user drives it on a virtual X screen
# (openbox, xdotool, xwd and ImageMagick): a document at the home field of view shows the
# slider's thumb at the left end of its track; dragging the thumb to the right narrows the field
# of view, so the two brightest star images stand further apart; Ctrl+Z brings them back. Every
# wait is a poll with a bound; a missing tool fails.
# Usage: zoom-slider-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The slider's place in the tool bar (layout 1060): left 290, top 4, 160 x 22; a plain slider's
# track starts 9 pixels in.
SLIDER_LEFT=290
SLIDER_TOP=4
SLIDER_WIDTH=160

# The thumb: the leftmost and rightmost columns of the slider's rows that hold the thumb's dark
# outline (#404040), in TL and TR (window coordinates).
thumb_columns() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    window_bars || return 1
    top=$((DY + BARS - TOOLBAR + SLIDER_TOP))
    set -- $(convert "$folder/screen.xwd" -crop "${SLIDER_WIDTH}x18+$((DX + SLIDER_LEFT))+$top" +repage txt:- |
        awk '/^#/ { next } toupper($0) ~ /#404040/ { split($1, at, /[,:]/); x = at[1] + 0
                 if (n == 0 || x < lo) lo = x; if (x > hi) hi = x; n++ }
             END { if (n > 0) print lo, hi; else print "-1 -1" }')
    TL=$1 TR=$2
    [ "$TL" -ge 0 ]
}

# The distance between the two brightest star images of the sky pane's middle, in SEP: the
# pixels at least 80% as bright as the brightest, gathered into blobs of 4 pixels' reach.
star_separation() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    SEP=$(convert "$folder/screen.xwd" -crop "$((DW - 200))x$((DH - 200))+$((DX + 100))+$((DY + 100))" +repage \
        -colorspace gray -depth 8 txt:- |
        awk '/^#/ { next }
             { split($1, at, /[,:]/); g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g)
               X[n] = at[1]; Y[n] = at[2]; G[n] = g + 0; if (G[n] > max) max = G[n]; n++ }
             END {
               for (i = 0; i < n; i++) {
                 if (max == 0 || G[i] < max * 0.8) continue
                 for (b = 0; b < nb; b++)
                   if ((BX[b] / BW[b] - X[i]) ^ 2 + (BY[b] / BW[b] - Y[i]) ^ 2 <= 16) break
                 if (b == nb) { BX[b] = 0; BY[b] = 0; BW[b] = 0; nb++ }
                 BX[b] += X[i] * G[i]; BY[b] += Y[i] * G[i]; BW[b] += G[i]
               }
               if (nb < 2) { print -1; exit }
               first = -1; second = -1
               for (b = 0; b < nb; b++) {
                 if (first < 0 || BW[b] > BW[first]) { second = first; first = b }
                 else if (second < 0 || BW[b] > BW[second]) second = b
               }
               dx = BX[first] / BW[first] - BX[second] / BW[second]
               dy = BY[first] / BW[first] - BY[second] / BW[second]
               printf "%.1f\n", sqrt(dx * dx + dy * dy) }')
    [ "$(printf '%.0f' "$SEP")" -gt 0 ]
}
apart_more() { star_separation && awk -v a="$SEP" -v b="$1" 'BEGIN { exit !(a > b * 1.2) }'; }
back_near() { star_separation && awk -v a="$SEP" -v b="$1" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= b * 0.05 + 1) }'; }

document() {
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$1.NCF"
    for pair in "JulianDate=2460705.375" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=26.302" "GazeLongitude=198.427"; do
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
    document Home
    "$folder/program/nocturo" "$folder/Home.NCF" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        exit 1
    fi
    if ! wait_for 300 thumb_columns; then
        echo "no slider thumb in the tool bar"; exit 1
    fi
    # At the home field of view the thumb (13 pixels, centred on the track's first pixel 9)
    # stands at the track's left end.
    if [ "$TL" -gt 6 ]; then
        echo "the thumb stands at column $TL of the slider, not at its left end"; failed=1
    fi
    cp "$folder/screen.xwd" "$folder/home.xwd"
    settled() { star_separation && s1=$SEP && sleep 1 && star_separation && awk -v a="$s1" -v b="$SEP" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= 1) }'; }
    if ! wait_for 60 settled; then echo "the stars do not stand still (${SEP:-?})"; exit 1; fi
    before=$SEP
    xdotool windowactivate --sync "$WID" >/dev/null 2>&1
    sleep 0.5

    # The drag: from the thumb's middle 20 pixels to the right, in small steps.
    window_bars
    tx=$((DX + SLIDER_LEFT + (TL + TR) / 2)) ty=$((DY + BARS - TOOLBAR + SLIDER_TOP + 8))
    xdotool mousemove "$tx" "$ty"
    sleep 0.3
    xdotool mousedown 1
    i=1
    while [ $i -le 10 ]; do
        xdotool mousemove "$((tx + 2 * i))" "$ty"; sleep 0.05; i=$((i + 1))
    done
    sleep 0.3
    xdotool mouseup 1
    if ! wait_for 100 apart_more "$before"; then
        echo "drag: the two brightest stars stand ${SEP:-?} pixels apart, before $before"; failed=1
    fi
    after=$SEP
    thumb_columns
    if [ "$TL" -le 6 ]; then echo "drag: the thumb did not move (column $TL)"; failed=1; fi
    cp "$folder/screen.xwd" "$folder/zoomed.xwd"

    xdotool key --clearmodifiers ctrl+z
    if ! wait_for 100 back_near "$before"; then
        echo "undo: the stars stand ${SEP:-?} pixels apart, not back at $before"; failed=1
    fi
    thumb_columns
    if [ "$TL" -gt 6 ]; then echo "undo: the thumb stands at column $TL, not back at the left end"; failed=1; fi
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then
        for f in home zoomed; do convert "$folder/$f.xwd" "$NOCTURO_SCREENSHOTS/zoom-$f.png"; done
        convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/zoom-undone.png"
    fi
    echo "star separation at home $before, after the drag $after" >&2
    exit $failed
fi

for tool in xvfb-run xdotool xwd convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder zoom "$1" "$2" "$3"
xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --inside "$folder" || failed=1
exit $failed
