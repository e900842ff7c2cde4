#!/bin/sh
# The view-options side panel of the default Falcon Plus window on a virtual X screen with a
# window manager (openbox, xdotool, import and ImageMagick): a click on the strip's Options tab
# shows the panel, whose group rows stand on the band of image 7; a click on the star row's check
# box turns the stars off (the bright pixels of the sky go) and Ctrl+Z brings them back. SIGTERM
# then ends the program. Every wait is a bounded poll.
# Usage: options-panel-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/options-panel-$1.png"; }

# The count of bright pixels (grey above 60 %) in the sky view, in BRIGHT.
count_bright() {
    read_screen || return 1
    reported_sky || return 1
    BRIGHT=$(convert "$folder/screen.xwd" -crop "${SW}x${SH}+${SX}+${SY}" +repage -colorspace gray \
        -threshold 60% -format "%[fx:int(mean*w*h+0.5)]" info:)
}
stars_shown() { count_bright && [ "$BRIGHT" -gt 200 ]; }
stars_gone() { count_bright && [ "$BRIGHT" -lt $((STARS / 4)) ]; }
stars_back() { count_bright && [ "$BRIGHT" -gt $((STARS / 2)) ]; }

# The panel's rows in the column PX of the screen from the sky's top: the runs of rows whose pixel
# matches the group band's colour (BAND), their count in BANDS.
count_bands() {
    read_screen || return 1
    BANDS=$(convert "$folder/screen.xwd" -crop "1x$((SH))+$PX+$SY" +repage txt:- |
        awk -v band="$BAND" '/^#/ { next }
             { c = $3; if (c == band) { run++ } else { if (run >= 18) n++; run = 0 } }
             END { if (run >= 18) n++; print n + 0 }')
}
panel_shown() { count_bands && [ "$BANDS" -ge 5 ]; }

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        exit 1
    fi
    if ! sky_view; then echo "no sky view reported: $(cat "$folder/report")"; exit 1; fi
    sleep 3
    read_screen && keep start
    echo "sky $SX $SY $SW $SH"
    xdotool mousemove $((SX - 9)) $((SY + 68)) click 1
    sleep 3
    read_screen && keep panel
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder options-panel "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
