# Sourced after program-folder.sh by the tests that look at the program's sky window: whether the
# program has reported that it runs, whether it has ended ($pid), its document window, and
# ending it.

# The scene tool bar's height across the top of the window's content (layout 1060).
TOOLBAR=30

running() { grep -qx running "$folder/report" 2>/dev/null; }
dead() { ! kill -0 "$pid" 2>/dev/null; }

# The document's window: the program's visible window of at least 300 x 200; its id, size and
# place in WID, DW, DH, DX and DY.
document_shown() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -ge 300 ] && [ "$HEIGHT" -ge 200 ]; then
            WID=$id DW=$WIDTH DH=$HEIGHT DX=$X DY=$Y
            return 0
        fi
    done
    return 1
}

# Ends the program: SIGTERM, then SIGKILL when it has not gone within 10 s.
close_document() {
    kill -TERM "$pid" 2>/dev/null
    if ! wait_for 100 dead; then kill -9 "$pid" 2>/dev/null; fi
    wait "$pid" 2>/dev/null
    pid=""
}
