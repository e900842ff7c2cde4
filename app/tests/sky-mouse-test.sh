#!/bin/sh
# The sky window answers the mouse, as a user drives it on a virtual X screen (openbox, xdotool,
# xwd and ImageMagick): a document aims a 10-degree view at Sirius; dragging with the space bar
# held (the grab tool) carries the star with the pointer (within 1 pixel); the wheel zooms about
# the pointer, which keeps the star under it while the stars spread apart; a right click opens a
# popup menu; Ctrl+Z twice brings the view back to the star at the centre; and the zoom slider's
# thumb, dragged and held, zooms the sky before the button is let go. Every wait is a
# poll with a bound of the input's effect on the screen, never a fixed pause; a missing tool fails.
# Usage: sky-mouse-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# The visible windows of the program other than the document's.
popup_shown() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" != "$WID" ] && return 0
    done
    return 1
}

# The light within 25 pixels of (x, y): the centroid of the pixels at least half as bright as the
# brightest, and that brightest value, in BX, BY and BRIGHT.
light_near() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    left=$(($1 - 25)) top=$(($2 - 25))
    set -- $(convert "$folder/screen.xwd" -crop "51x51+$left+$top" +repage -colorspace gray -depth 8 txt:- |
        awk -v x0="$left" -v y0="$top" '
            /^#/ { next }
            { split($1, at, /[,:]/); g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g)
              X[n] = at[1] + x0; Y[n] = at[2] + y0; G[n] = g + 0; if (G[n] > max) max = G[n]; n++ }
            END { for (i = 0; i < n; i++) if (max > 0 && G[i] >= max / 2) { sx += G[i] * X[i]; sy += G[i] * Y[i]; sw += G[i] }
                  if (sw > 0) printf "%.2f %.2f %d\n", sx / sw, sy / sw, max; else print "0 0 0" }')
    BX=$1 BY=$2 BRIGHT=$3
}
# The number of lit pixels of the pane's middle.
lit_pixels() {
    convert "$folder/screen.xwd" -crop "$((SW - 160))x$((SH - 160))+$((SX + 80))+$((SY + 80))" +repage \
        -colorspace gray -threshold 40% -format '%[fx:int(mean * w * h + 0.5)]' info:
}
star_at() { light_near "$1" "$2" && [ "$BRIGHT" -ge 150 ]; }
near() { awk -v a="$BX" -v b="$BY" -v x="$1" -v y="$2" -v t="$3" 'BEGIN { exit !((a - x) ^ 2 + (b - y) ^ 2 <= t * t) }'; }
# A star found near the pixel ($1, $2) whose light stands within $5 pixels of ($3, $4); polled
# until the frames have caught up with the input.
star_near() { star_at "$1" "$2" && near "$3" "$4" "$5"; }

# The zoom slider's thumb in the tool bar above the sky view: the middle of the run of the thumb's
# face (grey 208) between pixels of the slider's track (grey 171) on one row, in TX and TY.
find_slider_thumb() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    top=$((SY - 120))
    [ "$top" -ge 0 ] || top=0
    set -- $(convert "$folder/screen.xwd" -crop "$((SX + SW))x$((SY - top))+0+$top" +repage -colorspace gray -depth 8 txt:- |
        awk -v x0=0 -v y0="$top" '
            /^#/ { next }
            { split($1, at, /[,:]/); g = $0; sub(/.*gray\(/, "", g); sub(/[%)].*/, "", g); G[at[2], at[1]] = g + 0
              if (at[1] > w) w = at[1]; if (at[2] > h) h = at[2] }
            END { for (y = 0; y <= h; y++) for (x = 12; x <= w - 12; x++)
                      if (G[y, x] == 208 && G[y, x - 1] != 208) {
                          for (e = x; G[y, e] == 208; e++) {}
                          if (e - x >= 6 && e - x <= 16 && G[y, x - 3] == 171 && G[y, e + 2] == 171) {
                              printf "%d %d\n", x0 + (x + e - 1) / 2, y0 + y; exit } } }')
    [ $# -eq 2 ] && TX=$1 TY=$2
}

document() {
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$1.NCF"
    for pair in "JulianDate=2460705.375" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=26.302" "GazeLongitude=198.427" "FieldOfView=10"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$1.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/$1.NCF"
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    document Sirius
    "$folder/program/nocturo" "$folder/Sirius.NCF" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        exit 1
    fi
    # The star stands at the middle of the sky view (the bars and the side panels take part of
    # the window).
    if ! sky_view; then echo "no sky view reported: $(cat "$folder/report")"; exit 1; fi
    cx=$SCX cy=$SCY
    if ! wait_for 300 star_at "$cx" "$cy"; then
        echo "no star near the middle of the window ($cx $cy; brightest ${BRIGHT:-0})"; exit 1
    fi
    # The window may still be laying out its bars, and the view may still be gliding to the
    # document's field: the picture must stand still (time stands still in the document).
    if ! wait_for 600 window_still || ! star_at "$cx" "$cy"; then
        echo "the window's picture does not stand still (star ${BX:-?} ${BY:-?})"; exit 1
    fi
    sx=$(printf '%.0f' "$BX") sy=$(printf '%.0f' "$BY")
    x0=$BX y0=$BY
    cp "$folder/screen.xwd" "$folder/first.xwd"
    if ! activate_document; then echo "the document window does not take the focus"; exit 1; fi

    # The grab: the space bar held, the star dragged by (60, 40) in small steps. Each step waits
    # until the star has followed the pointer, and the keys and button are let go only then, so
    # the program has taken every step with the space bar and the button down.
    move_pointer "$sx" "$sy"
    xdotool keydown space
    xdotool mousedown 1
    # (wait_for counts in i: the steps count in n.)
    n=1
    while [ $n -le 10 ]; do
        xdotool mousemove "$((sx + 6 * n))" "$((sy + 4 * n))"
        tx=$(awk -v a="$x0" -v n=$n 'BEGIN { print a + 6 * n }') ty=$(awk -v a="$y0" -v n=$n 'BEGIN { print a + 4 * n }')
        if ! wait_for 150 star_near "$((sx + 6 * n))" "$((sy + 4 * n))" "$tx" "$ty" 1.5; then
            echo "grab, step $n: the star stands at ${BX:-?} ${BY:-?}, not at $tx $ty"; failed=1; break
        fi
        n=$((n + 1))
    done
    xdotool mouseup 1
    xdotool keyup space
    if [ "$failed" -ne 0 ]; then close_document; exit 1; fi
    wait_for 100 window_still
    if ! star_near "$((sx + 60))" "$((sy + 40))" "$tx" "$ty" 1.5; then
        echo "grab: after the button was let go the star stands at ${BX:-?} ${BY:-?}, not at $tx $ty"; failed=1
    fi
    gx=$BX gy=$BY
    before=$(lit_pixels)
    grabbed=$SUM

    # The wheel over the star: the view narrows about the pointer. The pointer stands on the
    # star's nearest pixel; the star's small distance from it grows with the zoom, and a notch
    # zooms further when frames are slow (each step is scaled by the frame time: a sanitized
    # build drawing a window zoomed to the screen takes one notch to about four), so one notch
    # is turned and the bound allows a zoom of about four. A zoom about the window's middle would
    # carry the star tens of pixels away.
    wx=$(printf '%.0f' "$gx") wy=$(printf '%.0f' "$gy")
    move_pointer "$wx" "$wy"
    xdotool click 4
    if ! wait_for 100 window_changed_from "$grabbed"; then
        echo "wheel: the picture did not change"; failed=1
    elif ! wait_for 100 star_near "$wx" "$wy" "$wx" "$wy" 4; then
        echo "wheel: the star left the pointer (${BX:-?} ${BY:-?}, pointer $wx $wy, was $gx $gy)"; failed=1
    fi
    after=$(lit_pixels)
    cp "$folder/screen.xwd" "$folder/zoomed.xwd"
    window_sum
    zoomed=$SUM

    # A right click opens the context menu; Escape closes it and the focus comes back.
    xdotool click 3
    if ! wait_for 100 popup_shown; then echo "right click: no popup menu"; failed=1; fi
    xwd -root -silent >"$folder/menu.xwd"
    xdotool key Escape
    if ! wait_for 100 eval '! popup_shown' || ! wait_for 50 window_active; then
        echo "Escape: the popup menu stays or the document window has not the focus back"; failed=1
        activate_document
    fi

    # Undo twice: the zoom (the picture of the grab comes back), then the grab.
    xdotool key --clearmodifiers ctrl+z
    if ! wait_for 100 window_changed_from "$zoomed"; then echo "undo: the zoom stays"; failed=1; fi
    xdotool key --clearmodifiers ctrl+z
    if ! wait_for 100 star_near "$sx" "$sy" "$x0" "$y0" 1.5; then
        echo "undo: the star stands at ${BX:-?} ${BY:-?}, not back at $x0 $y0"; failed=1
    fi
    cp "$folder/screen.xwd" "$folder/undone.xwd"
    # The zoom slider's thumb dragged and held: the sky follows while the button is still down
    # (the draws of the slider's own loop reach the screen at once, not after the release).
    if ! find_slider_thumb; then
        echo "no zoom slider thumb in the tool bar"; failed=1
    else
        wait_for 100 window_still
        window_sum
        still=$SUM
        move_pointer "$TX" "$TY"
        xdotool mousedown 1
        xdotool mousemove "$((TX + 20))" "$TY"
        xdotool mousemove "$((TX + 40))" "$TY"
        if ! wait_for 100 window_changed_from "$still"; then
            echo "slider: the sky did not change while the thumb was held"; failed=1
        fi
        cp "$folder/screen.xwd" "$folder/slider.xwd"
        xdotool mouseup 1
        wait_for 100 window_still
    fi
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then
        [ -f "$folder/slider.xwd" ] && convert "$folder/slider.xwd" "$NOCTURO_SCREENSHOTS/mouse-slider.png"
        for f in first zoomed menu; do convert "$folder/$f.xwd" "$NOCTURO_SCREENSHOTS/mouse-$f.png"; done
        convert "$folder/undone.xwd" "$NOCTURO_SCREENSHOTS/mouse-undone.png"
    fi
    echo "lit pixels before the wheel $before, after $after" >&2
    exit $failed
fi

for tool in Xvfb xdotool xwd xprop convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder mouse "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
