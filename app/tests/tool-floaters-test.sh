#!/bin/sh
# The developer keys of the default Falcon Plus window on a virtual X screen with a window
# manager (openbox, xdotool): in a fresh run each, Ctrl+Shift+F6, F7 and F8 open one more small
# window of the program beside the document window (the debug read-out, the tuning window and the
# converter), none of which any menu shows; SIGTERM then ends the program. A last run opens two of
# them and activates the document window again: the program still answers SIGTERM (the host's
# activations were once answered with requests of the program's own, and the two windows took the
# activation from each other for ever). Every wait is a bounded poll.
# Usage: tool-floaters-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

keep() { [ -n "${NOCTURO_SCREENSHOTS:-}" ] && convert "$folder/screen.xwd" "$NOCTURO_SCREENSHOTS/tool-floaters-$1.png"; }

# The program's visible windows smaller than the document window, in SMALL.
count_small() {
    SMALL=0
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$id" != "$WID" ] && [ "$WIDTH" -ge 100 ] && [ "$WIDTH" -lt 700 ]; then SMALL=$((SMALL + 1)); fi
    done
}
small_windows() { count_small && [ "$SMALL" -ge "$1" ]; }

# Starts the program, presses Ctrl+Shift+$1 in its document window, looks for the new window
# and ends the program.
case_key() {
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "$1: no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        failed=1; close_document; return
    fi
    activate_document
    count_small
    before=$SMALL
    xdotool key ctrl+shift+$1
    if wait_for 100 small_windows $((before + 1)); then
        read_screen && keep "$1"
    else
        read_screen && keep "no-$1"
        echo "Ctrl+Shift+$1 opened no window ($SMALL small windows, $before before)"; failed=1
    fi
    kill -TERM "$pid"
    if ! wait_for 100 dead; then echo "$1: SIGTERM did not end the program"; failed=1; kill -9 "$pid"; fi
    wait "$pid"
    code=$?
    pid=""
    [ "$code" -eq 0 ] || { echo "$1: the program ended with $code after SIGTERM"; failed=1; }
    rm -f "$folder/report"
}

# Starts the program, opens two floaters (Ctrl+Shift+F6 and F7), activates the document window
# again, and ends the program: it must still answer SIGTERM.
case_two() {
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "two: no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        failed=1; close_document; return
    fi
    activate_document
    count_small
    before=$SMALL
    xdotool key ctrl+shift+F6
    if ! wait_for 100 small_windows $((before + 1)); then echo "two: Ctrl+Shift+F6 opened no window"; failed=1; fi
    activate_document
    xdotool key ctrl+shift+F7
    if ! wait_for 100 small_windows $((before + 2)); then
        read_screen && keep "no-two"
        echo "two: Ctrl+Shift+F7 opened no second window ($SMALL small windows, $before before)"; failed=1
    fi
    if ! activate_document; then echo "two: the document window took no focus back"; failed=1; fi
    read_screen && keep two
    kill -TERM "$pid"
    if ! wait_for 100 dead; then echo "two: SIGTERM did not end the program"; failed=1; kill -9 "$pid"; fi
    wait "$pid"
    code=$?
    pid=""
    [ "$code" -eq 0 ] || { echo "two: the program ended with $code after SIGTERM"; failed=1; }
    rm -f "$folder/report"
}

if [ "${1:-}" = --inside ]; then
    folder=$2
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    for key in F6 F7 F8; do case_key $key; done
    case_two
    exit $failed
fi

for tool in Xvfb xdotool import convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder tool-floaters "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" || failed=1
exit $failed
