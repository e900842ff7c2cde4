# Sourced after program-folder.sh by the tests that look at the program's sky window: whether the
# program has reported that it runs, whether it has ended ($pid), its document window, and
# ending it.

# The scene tool bar's height across the top of the window's content (layout 1060), and the
# graph divider's below it (the graph area above it is closed).
TOOLBAR=30
DIVIDER=8

# The rows the menu bar and the scene tool bar take at the top of the document window in the
# last screen read ($folder/screen.xwd), in BARS: the menu's grey rows, counted at a column where
# the bar holds no title, then the tool bar and the divider. False while no menu bar shows.
window_bars() {
    menu=$(convert "$folder/screen.xwd" -crop "1x60+$((DX + DW - 30))+$DY" +repage txt:- |
        awk '/^#/ { next } toupper($0) ~ /#D4D0C8/ { n++; next } { exit } END { print n + 0 }')
    [ "$menu" -gt 0 ] || return 1
    BARS=$((menu + TOOLBAR + DIVIDER))
}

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
