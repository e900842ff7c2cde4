#!/bin/sh
# Alerts stand in front of the sky windows and show their words, on a virtual X screen without a
# window manager and under openbox: a damaged document on the command line brings up "The file
# could not be read. Nothing was changed." in front of its sky window (Return answers it); a
# second start hands over another damaged one to the running program, whose alert comes in
# front; a third start hands over a good document, whose window opens while that alert waits.
# Each time the alert's face, its words (pixels that stand out from the face in its message rows)
# and its OK button (the button face with its title) are on the screen in the alert's place.
# SIGTERM then ends the program with 0 and its settings saved; under openbox Return answers the
# alert and the good document stays open.
# The screen is read from Xvfb's own framebuffer file (-fbdir), which shows what the server
# shows whatever the windows' mapping. Every wait is a poll with a bound; a missing tool fails.
# Usage: alert-over-sky-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
alert_text="The file could not be read. Nothing was changed."

# The program's visible windows, one "id width height x y" a line, x and y where the window's
# content stands on the screen. (Under a window manager that frames its windows, xdotool's
# place counts the frame's offset twice; xwininfo's absolute place is the content's.)
windows() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
            /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
            /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
            END { if (w != "") print id, w, h, x, y }'
    done
}
# The alert: the program's visible window narrower than 500 and lower than 200 pixels; its id,
# size and place in AID, AW, AH, AX and AY.
alert_shown() {
    line=$(windows | awk '$2 < 500 && $3 < 200 { print; exit }')
    [ -n "$line" ] || return 1
    set -- $line
    AID=$1 AW=$2 AH=$3 AX=$4 AY=$5
}
alerts_in_report() { grep -sxF "alert $alert_text" "$folder/report" | wc -l; }
answers_in_report() { grep -s '^answer ' "$folder/report" | wc -l; }
# Waits for the report to hold $1 alerts of the text, and for the alert window.
alert_count() { [ "$(alerts_in_report)" -ge "$1" ]; }
await_alert() { wait_for 300 alert_count "$1" && wait_for 100 alert_shown; }
windows_at_least() { [ "$(windows | awk '$2 >= 300 && $3 >= 200' | wc -l)" -ge "$1" ]; }

# The alert's rectangle of the screen as text pixels ("x y r g b" a line, x and y from the
# alert's top left), from the server's framebuffer.
alert_pixels() {
    convert "xwd:$fbdir/Xvfb_screen0" -crop "${AW}x${AH}+${AX}+${AY}" +repage -depth 8 txt:- |
        awk '/^#/ { next }
             { split($1, at, /[,:]/); c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
               print at[1], at[2], int(v[1]), int(v[2]), int(v[3]) }'
}
# The alert stands in front with its words and its button: its most common colour (the face)
# covers a third of it and is not the sky's black; at least 30 pixels of the message rows (the
# first 40 below 12) differ from the face by 150 or more in the sum of their channels; the
# lower right corner holds the button face (212, 208, 200) of OK and dark pixels of its title.
# The findings in SEEN.
alert_readable() {
    SEEN=$(alert_pixels | awk -v w="$AW" -v h="$AH" '
        { X[n] = $1; Y[n] = $2; R[n] = $3; G[n] = $4; B[n] = $5; k = $3 " " $4 " " $5; count[k]++; n++ }
        END {
            for (k in count) if (count[k] > best) { best = count[k]; face = k }
            split(face, f, " ")
            for (i = 0; i < n; i++) {
                d = R[i] - f[1]; if (d < 0) d = -d; e = G[i] - f[2]; if (e < 0) e = -e; g = B[i] - f[3]; if (g < 0) g = -g
                if (Y[i] >= 12 && Y[i] < 52 && X[i] >= 16 && X[i] < w - 16 && d + e + g >= 150) words++
                if (X[i] >= w - 110 && Y[i] >= h - 45) {
                    if (R[i] == 212 && G[i] == 208 && B[i] == 200) button++
                    else if (R[i] + G[i] + B[i] < 150 && d + e + g >= 30) title++
                }
            }
            printf "face %s (%d of %d), words %d, button %d, title %d\n", face, best, n, words, button, title
            exit !(best * 3 >= n && face != "0 0 0" && words >= 30 && button >= 200 && title >= 5)
        }')
}
# $1 names the step.
check_alert() {
    if ! wait_for 100 alert_readable; then
        echo "$1: the alert at ${AX},${AY} (${AW}x${AH}) is not seen in front: $SEEN"; failed=1
        cp "$fbdir/Xvfb_screen0" "${TMPDIR:-/tmp}/alert-over-sky-$1.xwd" 2>/dev/null
    fi
}

# A document the program reads, and a damaged one.
good_document() {
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/Good.NCF"
    for pair in "JulianDate=2460705.375" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Orientation=4805" "GazeLatitude=30" \
        "GazeLongitude=180" "FieldOfView=60"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/Good.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/Good.NCF"
}

# Answers the front alert with Return; $1 is the number of answers the report must then hold.
answer_alert() {
    alert_shown && xdotool windowfocus --sync "$AID" >/dev/null 2>&1
    xdotool key Return
    wait_for 100 eval '[ "$(answers_in_report)" -ge '"$1"' ]'
}

# The three starts. The first, with a damaged document, shows its alert before it runs; Return
# answers it. The second hands over another damaged document to the running first, whose alert
# waits; the third hands over a good document, whose window opens while that alert waits. The
# first is left running with its second alert up.
three_starts() {
    good_document
    printf 'not a document at all\n' >"$folder/Damaged.NCF"
    printf '\000\001\002\003 neither\n' >"$folder/Damaged Too.NCF"
    rm -f "$folder/report"
    "$folder/program/nocturo" "$folder/Damaged.NCF" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! await_alert 1; then
        echo "$1, command line: no alert; report: $(cat "$folder/report" 2>/dev/null)"; failed=1; return 1
    fi
    check_alert "$1-command-line"
    if ! answer_alert 1 || ! wait_for 300 running; then
        echo "$1, command line: Return did not answer the alert; report: $(cat "$folder/report")"; failed=1; return 1
    fi
    "$folder/program/nocturo" "$folder/Damaged Too.NCF" >"$folder/out2" 2>&1
    if ! await_alert 2; then
        echo "$1, handed over: no second alert; report: $(cat "$folder/report")"; failed=1; return 1
    fi
    check_alert "$1-handed-over"
    windows_before=$(windows | awk '$2 >= 300 && $3 >= 200' | wc -l)
    "$folder/program/nocturo" "$folder/Good.NCF" >"$folder/out3" 2>&1
    if ! wait_for 300 windows_at_least $((windows_before + 1)); then
        echo "$1, good document: no window opened; windows: $(windows | tr '\n' ';')"; failed=1
    fi
    wait_for 100 alert_shown
    check_alert "$1-behind-the-alert"
}

# Without a window manager: SIGTERM during the alerts ends the program with 0, the settings
# saved (the launch count written).
case_plain() {
    three_starts plain || return
    kill -TERM "$pid" 2>/dev/null
    if ! wait_for 100 dead; then
        echo "plain: SIGTERM did not end the program during the alert"; failed=1
        kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid"
    code=$?
    pid=""
    if [ "$code" -ne 0 ]; then echo "plain: exit code $code after SIGTERM, expected 0"; failed=1; fi
    state=$(find "$XDG_DATA_HOME/Nocturo" -name "Launch State.txt" | head -n 1)
    if [ -z "$state" ] || ! grep -q 'key="Launch Count" value="1"' "$state"; then
        echo "plain: the settings were not saved at the end: $(cat "$state" 2>/dev/null)"; failed=1
    fi
}

# Under openbox: Return answers the alert that waits; the good document's window stays.
case_openbox() {
    openbox >"$folder/wm.log" 2>&1 &
    wm=$!
    if ! wait_for 300 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'; then
        echo "openbox: the window manager did not start: $(cat "$folder/wm.log")"; failed=1
        kill "$wm" 2>/dev/null; return
    fi
    if three_starts openbox; then
        if ! answer_alert 2; then echo "openbox: Return did not answer the second alert; report: $(cat "$folder/report")"; failed=1; fi
        if ! wait_for 50 eval '! alert_shown'; then echo "openbox: an alert is still on the screen"; failed=1; fi
        if ! windows_at_least 1; then echo "openbox: the good document's window is gone"; failed=1; fi
    fi
    close_document
    kill "$wm" 2>/dev/null
}

# ---- Inside: one case on its own screen ----
if [ "${1:-}" = --inside ]; then
    folder=$3
    fbdir=$4
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    "case_$2"
    exit $failed
fi

# Runs the arguments on a virtual screen of their own, its framebuffer in $folder/fb. The server
# picks a free display itself (-displayfd): screen tests started at the same moment never share
# one, as they can when each looks for a free number first.
on_own_screen() {
    rm -f "$folder/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -fbdir "$folder/fb" \
        3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb=$!
    if ! wait_for 300 eval 'grep -qs "^[0-9]" "$folder/display"'; then
        echo "Xvfb did not start: $(cat "$folder/xvfb.log")"
        kill "$xvfb" 2>/dev/null
        return 1
    fi
    DISPLAY=:$(head -n 1 "$folder/display") "$@"
    code=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb"
    return $code
}

for tool in Xvfb xdotool xwininfo xprop convert openbox timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder alerts "$1" "$2" "$3"
for case in plain openbox; do
    rm -rf "$folder/fb" "$folder/home" && mkdir "$folder/fb" || exit 1
    on_own_screen sh "$0" --inside "$case" "$folder" "$folder/fb" || failed=1
done
exit $failed
