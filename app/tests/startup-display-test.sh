#!/bin/sh
# Runs the program as built on virtual X screens (xvfb-run, Qt's xcb platform) with real alert
# windows answered by xdotool, and the screen read back with xwd and ImageMagick:
# - on 1024 x 768 no alert appears, the run reaches its running state and the first document's
#   window shows its own pixels, with stars in its sky (or, by day and in twilight, a blue sky);
# - with a shader marker an earlier run left at "No" the shader question holds the splash on
#   screen: the splash shows its own background away from its texts, and text in its title and
#   its progress pane; Return answers, the run reaches its running state and the splash is gone;
# - on a machine whose OpenGL cannot be set up (no EGL vendor library) the program says so, and
#   the first document's window shows the sky all the same, its stars drawn by the processor;
# - with the use-OpenGL preference switched off, the next start tries no OpenGL and shows the sky
#   drawn by the processor;
# - on 1023 x 768 the screen-size alert appears: Escape goes on to the running state, Return in
#   a second run ends the program with 1.
# A run that reaches its running state ends with SIGTERM and exit code 0. Every wait is a poll
# with a bound. A missing tool fails the test.
# Usage: startup-display-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
failed=0
pid=""
# The splash view's background (its erase colour 8224 10280 16448).
blue="#202840"

alive() { kill -0 "$pid" 2>/dev/null; }
dead() { ! alive; }
running() { grep -qx running "$folder/report" 2>/dev/null; }
alerted() { grep -q '^alert ' "$folder/report" 2>/dev/null; }

start() {
    rm -f "$folder/report"
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
}
# Ends a run with SIGTERM: it must end with 0.
finish() {
    kill -TERM "$pid" 2>/dev/null
    if ! wait_for 100 dead; then
        echo "$1: SIGTERM did not end the program"; failed=1
        kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid"
    code=$?
    pid=""
    if [ "$code" -ne 0 ]; then echo "$1: exit code $code after SIGTERM, expected 0"; failed=1; fi
}
# The program's visible windows, one "id width height x y" a line.
windows() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$id $WIDTH $HEIGHT $X $Y"
    done
}
# The alert: the program's visible window that is not the splash (420 x 260).
alert_shown() {
    line=$(windows | awk '!($2 == 420 && $3 == 260) { print; exit }')
    [ -n "$line" ] || return 1
    set -- $line
    alert_id=$1 AW=$2 AH=$3 AX=$4 AY=$5
}
# Waits (at most 20 s) for the alert to stand on the screen: its id, size and position in
# alert_id, AW, AH, AX and AY.
find_alert() {
    timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1 || return 1
    wait_for 200 alert_shown
}
# The visible splash window (420 x 260): its id and position in splash_id, SX and SY.
find_splash() {
    line=$(windows | awk '$2 == 420 && $3 == 260 { print; exit }')
    [ -n "$line" ] || return 1
    set -- $line
    splash_id=$1 SX=$4 SY=$5
}
no_splash() { ! find_splash; }
# The first document's window: the program's visible window of at least 300 x 200 that is not
# the splash; its size and position in DW, DH, DX and DY.
document_shown() {
    line=$(windows | awk '$2 >= 300 && $3 >= 200 && !($2 == 420 && $3 == 260) { print; exit }')
    [ -n "$line" ] || return 1
    set -- $line
    DW=$2 DH=$3 DX=$4 DY=$5
}
# The first document's window shows pixels of its own: the server's root pattern is half white,
# a sky window hardly any (under 25 %, in white).
own_pixels() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    white=$(convert "$folder/screen.xwd" -crop "${DW}x${DH}+${DX}+${DY}" +repage txt:- |
        awk '/^#/ { next } { n++ } toupper($0) ~ /#FFFFFF/ { w++ } END { print (n > 0 ? int(100 * w / n) : 100) }')
    [ "$white" -lt 25 ]
}
# The sky of the first document's window shows stars: at least 20 bright pixels inside the
# window, 60 pixels away from its menu bar, scroll bars and edges.
stars_shown() {
    xwd -root -silent >"$folder/sky.xwd" || return 1
    bright=$(convert "$folder/sky.xwd" -crop "$((DW - 120))x$((DH - 120))+$((DX + 60))+$((DY + 60))" +repage \
        -colorspace gray -threshold 40% -format '%[fx:int(mean * w * h + 0.5)]' info:)
    [ "${bright:-0}" -ge 20 ]
}
# The first document shows the sky of the present hour: stars by night, or by day and in
# twilight a sky whose mean colour is blue (more blue than red).
sky_shown() {
    stars_shown && return 0
    set -- $(convert "$folder/sky.xwd" -crop "$((DW - 120))x$((DH - 120))+$((DX + 60))+$((DY + 60))" +repage \
        -scale 1x1! -depth 8 -format '%[fx:int(255*r+0.5)] %[fx:int(255*b+0.5)]' info:)
    [ "${2:-0}" -ge $((${1:-0} + 10)) ]
}
# The sky reaches the bottom of its pane: a strip 10 pixels high just above the horizontal
# scroll bar (from the last sky read) holds almost no white, the colour of a pane left unpainted.
bottom_painted() {
    white=$(convert "$folder/sky.xwd" -crop "$((DW - 40))x10+$((DX + 10))+$((DY + DH - 40))" +repage txt:- |
        awk '/^#/ { next } { n++ } toupper($0) ~ /#FFFFFF/ { w++ } END { print (n > 0 ? int(100 * w / n) : 100) }')
    [ "$white" -lt 5 ]
}
# The first document's window stands on the screen with pixels of its own and shows the sky. A
# slower build (the sanitizers) maps the window well before it paints it, so the pixels are
# polled. $1 names the case in the messages.
check_document() {
    if wait_for 100 document_shown; then
        if ! wait_for 300 own_pixels; then
            echo "$1: the document window shows the root (${white:-100}% white)"; failed=1
        fi
        if ! wait_for 100 sky_shown; then echo "$1: no sky, neither stars nor a blue sky (${bright:-0} bright pixels)"; failed=1; fi
    else
        echo "$1: no document window; windows: $(windows | tr '\n' ';')"; failed=1
    fi
}
# Answers the alert with a key.
answer() {
    xdotool windowfocus --sync "$alert_id" 2>/dev/null
    xdotool key "$1"
}
# The pixels of the screen shot's rectangle (width height x y) that are not the splash's
# background, leaving out the alert's rectangle.
ink() {
    convert "$folder/screen.xwd" -crop "$1x$2+$3+$4" +repage txt:- |
        awk -v x0="$3" -v y0="$4" -v ax="$AX" -v ay="$AY" -v aw="$AW" -v ah="$AH" -v blue="$blue" '
            /^#/ { next }
            { split($1, at, /[,:]/); x = at[1] + x0; y = at[2] + y0
              if (x >= ax && x < ax + aw && y >= ay && y < ay + ah) next
              if (toupper($0) !~ toupper(blue)) n++ }
            END { print n + 0 }'
}

# ---- The cases, each on a screen of its own ----

# 1024 x 768: no alert; the first run also makes the user folder.
case_no_alert() {
    start
    wait_for 300 running
    if ! running; then echo "1024 x 768: no running state; report: $(cat "$folder/report" 2>/dev/null)"; failed=1; fi
    if alerted; then echo "1024 x 768: an alert appeared: $(grep '^alert ' "$folder/report")"; failed=1; fi
    check_document "1024 x 768"
    finish "1024 x 768"
}

# A shader marker left at "No": the question holds the splash on the screen.
case_shader_question() {
    edition=$(dirname "$(find "$XDG_DATA_HOME/Nocturo" -name Preferences.txt | head -n 1)")
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n<Value key="Sky_Shutdown" value="No">\r\n</NocturoValues>\r\n' \
        >"$edition/Shader State.txt"
    start
    if ! find_alert; then
        echo "shader question: no alert window; report: $(cat "$folder/report" 2>/dev/null)"; failed=1
        return
    fi
    if ! find_splash; then echo "shader question: the splash is not on the screen"; failed=1; return; fi
    # Away from the texts: the splash's corners show its own background. The title ('1111',
    # 380 x 28 at 20, 24) and the latest progress text ('Stat', 380 x 18 at 20, 190) hold text
    # pixels. Polled: the splash may be mapped before it is painted.
    splash_drawn() {
        xwd -root -silent >"$folder/screen.xwd" || return 1
        CORNERS=$(ink 12 12 $((SX + 2)) $((SY + 2)))$(ink 12 12 $((SX + 406)) $((SY + 246)))
        TITLE=$(ink 380 28 $((SX + 20)) $((SY + 24))) PROGRESS=$(ink 380 18 $((SX + 20)) $((SY + 190)))
        [ "$CORNERS" = 00 ] && [ "$TITLE" != 0 ] && [ "$PROGRESS" != 0 ]
    }
    if ! wait_for 100 splash_drawn; then
        [ "${CORNERS:-}" = 00 ] || echo "shader question: the splash's corners are not its background"
        [ "${TITLE:-0}" != 0 ] || echo "shader question: no title on the splash"
        [ "${PROGRESS:-0}" != 0 ] || echo "shader question: no progress text on the splash"
        failed=1
    fi
    answer Return
    wait_for 300 running
    if ! running; then echo "shader question: no running state after Return; report: $(cat "$folder/report")"; failed=1; fi
    if ! grep -qx 'answer ok  ' "$folder/report"; then echo "shader question: not answered OK: $(cat "$folder/report")"; failed=1; fi
    if ! wait_for 50 no_splash; then echo "shader question: the splash is still on the screen"; failed=1; fi
    if ! grep -q 'key="Sky_Shutdown" value="Yes"' "$edition/Shader State.txt"; then
        echo "shader question: the marker is now: $(cat "$edition/Shader State.txt")"; failed=1
    fi
    finish "shader question"
}

# Without OpenGL: the set-up alert, answered if it waits; then stars drawn by the processor.
case_without_opengl() {
    export __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl-vendor.json
    start
    unset __EGL_VENDOR_LIBRARY_FILENAMES
    wait_for 300 running || { find_alert && answer Return; }
    wait_for 300 running
    if ! running; then echo "without OpenGL: no running state; report: $(cat "$folder/report" 2>/dev/null)"; failed=1; fi
    if ! grep -q '^alert .*OpenGL' "$folder/report"; then
        echo "without OpenGL: no alert about OpenGL: $(grep '^alert ' "$folder/report")"; failed=1
    fi
    check_document "without OpenGL"
    finish "without OpenGL"
}

# The use-OpenGL preference switched off (10108/167) and the program started again: no OpenGL
# set-up is tried (no set-up failure), the not-ready warning is answered if it waits, and the
# first document's window shows the sky with its stars drawn by the processor. The preference is
# switched back on for the later cases.
use_opengl() {
    prefs=$(find "$XDG_DATA_HOME/Nocturo" -name Preferences.txt | head -n 1)
    [ -n "$prefs" ] || { echo "use-OpenGL $1: no preferences file"; failed=1; return 1; }
    if grep -q 'key="Use OpenGL"' "$prefs"; then
        sed -i "s/key=\"Use OpenGL\" value=\"[A-Za-z]*\"/key=\"Use OpenGL\" value=\"$1\"/" "$prefs"
    else
        sed -i "s|</NocturoValues>|<Value key=\"Use OpenGL\" value=\"$1\">\r\n</NocturoValues>|" "$prefs"
    fi
    grep -q "key=\"Use OpenGL\" value=\"$1\"" "$prefs" || { echo "use-OpenGL $1: not written"; failed=1; return 1; }
}
case_preference_off() {
    use_opengl No || return
    start
    wait_for 300 running || { find_alert && answer Return; }
    wait_for 300 running
    if ! running; then echo "use-OpenGL off: no running state; report: $(cat "$folder/report" 2>/dev/null)"; failed=1; fi
    if grep -q '^alert .*could not' "$folder/report"; then
        echo "use-OpenGL off: an OpenGL set-up was tried: $(grep '^alert ' "$folder/report")"; failed=1
    fi
    check_document "use-OpenGL off"
    if ! bottom_painted; then echo "use-OpenGL off: the sky stops short of its pane's bottom (${white}% white)"; failed=1; fi
    # For a look by eye: NOCTURO_SHOTS names a folder that keeps the screen of this case.
    if [ -n "${NOCTURO_SHOTS:-}" ]; then convert "$folder/sky.xwd" "$NOCTURO_SHOTS/use-opengl-off.png"; fi
    finish "use-OpenGL off"
    use_opengl Yes
}

# 1023 x 768: the size alert; Escape goes on, Return ends the program with 1.
case_small_screen() {
    start
    if ! find_alert; then echo "1023 x 768: no size alert; report: $(cat "$folder/report" 2>/dev/null)"; failed=1; return; fi
    answer Escape
    wait_for 300 running
    if ! running; then echo "1023 x 768: no running state after Escape; report: $(cat "$folder/report")"; failed=1; fi
    finish "1023 x 768, Escape"

    start
    if ! find_alert; then echo "1023 x 768: no size alert in the second run"; failed=1; return; fi
    answer Return
    wait_for 100 dead
    if alive; then echo "1023 x 768: Return did not end the program"; failed=1; return; fi
    wait "$pid"
    code=$?
    pid=""
    if [ "$code" -ne 1 ]; then echo "1023 x 768: exit code $code after Return, expected 1"; failed=1; fi
    if running; then echo "1023 x 768: the start-up went on after Return"; failed=1; fi
}

# ---- Inside xvfb-run: one case on its screen ----
if [ "${1:-}" = --inside ]; then
    folder=$3
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    "case_$2"
    exit $failed
fi

for tool in Xvfb xdotool xwd convert timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder display "$1" "$2" "$3"

on_screen() {
    on_virtual_screen $1x24 sh "$0" --inside "$2" "$folder" || failed=1
}
on_screen 1024x768 no_alert
on_screen 1024x768 without_opengl
on_screen 1024x768 preference_off
on_screen 1280x1024 shader_question
on_screen 1023x768 small_screen
exit $failed
