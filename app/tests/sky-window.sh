# Sourced after program-folder.sh by the tests that look at the program's sky window: whether the
# program has reported that it runs, whether it has ended ($pid), its document window, a
# document written from key=value pairs and opened, and ending it.

# The scene tool bar's height across the top of the window's content (layout 1060), the time
# tool bar's under it (the date and time view), and the graph divider's below them (the graph
# area above it is closed).
TOOLBAR=30
TIMEBAR=30
DIVIDER=8

# The rows the menu bar and the scene tool bar take at the top of the document window in the
# last screen read ($folder/screen.xwd), in BARS: the menu's grey rows, counted at a column where
# the bar holds no title, then the two tool bars and the divider. False while no menu bar shows.
window_bars() {
    menu=$(convert "$folder/screen.xwd" -crop "1x60+$((DX + DW - 30))+$DY" +repage txt:- |
        awk '/^#/ { next } toupper($0) ~ /#D4D0C8/ { n++; next } { exit } END { print n + 0 }')
    [ "$menu" -gt 0 ] || return 1
    BARS=$((menu + TOOLBAR + TIMEBAR + DIVIDER))
}

# Reads the whole screen into $folder/screen.xwd as the server holds it: one plain read of the
# root window. (`xwd -root` builds its picture window by window when the screen has more than
# one visual, and then shows a window of ours that lies wholly inside another as black.)
read_screen() { import -silent -window root "xwd:$folder/screen.xwd"; }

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

# The program's visible windows other than the document's at least $1 x $2 pixels: the last in
# WIN (its place in WX, WY).
window_at_least() {
    WIN=""
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" = "$WID" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -ge "$1" ] && [ "$HEIGHT" -ge "$2" ]; then
            WIN=$id WX=$X WY=$Y
        fi
    done
    [ -n "$WIN" ]
}
# A dialog: a window of the program's at least 400 x 200 beside the document's, in DLG.
dialog_shown() { window_at_least 400 200 && DLG=$WIN; }
# The location dialog: the program's visible window named "Location", in DLG (a window found by
# its size alone was now and then another of the program's, gone a moment later, on a busy
# machine).
location_dialog_shown() {
    DLG=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Location$' 2>/dev/null | tail -n 1)
    [ -n "$DLG" ]
}
# The dialog's content origin on the screen, in DLGX and DLGY: where the pointer lands when moved
# to the content's 0, 0 (the window manager's frame lies around it).
dialog_origin() {
    xdotool mousemove --window "$DLG" 0 0
    eval "$(xdotool getmouselocation --shell)"
    DLGX=$X DLGY=$Y
}
# The location dialog ($DLG) shows its Name tab in a new screen read: the light face of its
# "Add to My Places..." button stands at the top right, where the other tabs have none.
name_tab_shown() {
    read_screen || return 1
    face=$(convert "$folder/screen.xwd" -crop "40x12+$((DLGX + 360))+$((DLGY + 104))" +repage \
        -colorspace gray -format '%[fx:mean]' info:)
    awk -v m="${face:-0}" 'BEGIN { exit !(m > 0.35) }'
}
# Clicks the location dialog's Name tab (the second of four across 436 pixels at 12, 70) until
# the tab shows, five clicks at most: a click that comes while the new dialog is still being made
# can be lost. Sets DLGX and DLGY.
show_name_tab() {
    dialog_origin
    tabclicks=0
    while [ $tabclicks -lt 5 ]; do
        tabclicks=$((tabclicks + 1))
        xdotool mousemove --window "$DLG" 175 81 click 1
        wait_seconds 15 name_tab_shown && return 0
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

# The sky view's rectangle on the screen as the program last reported it (the test report's
# "sky LEFT TOP WIDTH HEIGHT" line, written whenever the view moves or changes size: the side
# panels, tool bars and window size decide where the sky lies), in SX, SY, SW and SH, and its
# centre in SCX and SCY. False while none has been reported.
reported_sky() {
    line=$(grep '^sky ' "$folder/report" 2>/dev/null | tail -n 1)
    [ -n "$line" ] || return 1
    set -- $line
    SX=$2 SY=$3 SW=$4 SH=$5
    SCX=$((SX + SW / 2)) SCY=$((SY + SH / 2))
}
# Waits (at most 10 s) for the sky view's rectangle: SX, SY, SW, SH, SCX and SCY.
sky_view() { wait_for 100 reported_sky; }
# The sky view's picture in a new screen read, as a checksum, in SKYSUM (only the sky: the bars,
# the side panels and the scroll bars' corner box, which the window system may draw late, are
# left out).
sky_view_sum() {
    reported_sky && read_screen || return 1
    SKYSUM=$(convert "$folder/screen.xwd" -crop "${SW}x${SH}+${SX}+${SY}" +repage rgb:- | md5sum)
}
# The sky view shows the picture of checksum $1 (a new screen read).
sky_view_shows() { sky_view_sum && [ "$SKYSUM" = "$1" ]; }

# Stars are drawn in the sky's middle in a new screen read: at least $1 pixels (3 unless told)
# of grey above 40 % in the sky view less a margin of 60 pixels (the window's, while no sky view
# has been reported).
sky_painted() {
    read_screen || return 1
    if reported_sky; then
        area="$((SW - 120))x$((SH - 120))+$((SX + 60))+$((SY + 60))"
    else
        area="$((DW - 120))x$((DH - 120))+$((DX + 60))+$((DY + 60))"
    fi
    bright=$(convert "$folder/screen.xwd" -crop "$area" +repage \
        -colorspace gray -threshold 40% -format '%[fx:int(mean * w * h + 0.5)]' info:)
    [ "${bright:-0}" -ge "${1:-3}" ]
}

# Starts openbox ($wm) and waits until it manages the screen (it names its check window on the
# root), so that the program's windows are mapped under it.
start_openbox() {
    openbox >/dev/null 2>&1 &
    wm=$!
    wait_for 300 wm_running
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The document window has the keyboard focus.
window_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$WID" ]; }
# Raises the document window and waits for its focus.
activate_document() {
    xdotool windowactivate --sync "$WID" >/dev/null 2>&1
    wait_for 50 window_active
}
# The pointer stands at the screen pixel ($1, $2).
pointer_at() { [ "$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^[XY]=//p' | tr '\n' ' ')" = "$1 $2 " ]; }
# Moves the pointer and waits until the server has it there.
move_pointer() {
    xdotool mousemove "$1" "$2"
    wait_for 50 pointer_at "$1" "$2"
}

# Polls a condition for at most $1 seconds however long each try takes (a read of the whole
# screen takes a second or more on a loaded machine); true as soon as it holds once.
# Usage: wait_seconds SECONDS command...
# (Its deadline is its own, so that a condition may wait in turn.)
wait_seconds() {
    local deadline
    deadline=$(($(date +%s) + $1))
    shift
    while :; do
        if "$@"; then return 0; fi
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# The document window's picture in a new screen read, as a checksum, in SUM.
window_sum() {
    read_screen || return 1
    SUM=$(convert "$folder/screen.xwd" -crop "${DW}x${DH}+${DX}+${DY}" +repage rgb:- | md5sum)
}
# The window shows the picture of the last read again (the frames have caught up and nothing
# moves); every call reads anew, so `wait_for N window_still` polls for two alike in a row.
window_still() {
    last=${SUM:-}
    window_sum && [ "$SUM" = "$last" ]
}
# The window's picture differs from the checksum $1 and then stands still: the effect of an input
# has been drawn to its end.
window_changed_from() {
    window_sum && [ "$SUM" != "$1" ] && wait_seconds 20 window_still
}

# Writes $folder/NAME.NCF, a document of the values given as key=value pairs.
# Usage: write_document NAME key=value...
write_document() {
    name=$1
    shift
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$name.NCF"
    for pair in "$@"; do
        printf '<Value key="%s" value="%s">\r\n' "${pair%%=*}" "${pair#*=}" >>"$folder/$name.NCF"
    done
    printf '</NocturoValues>\r\n' >>"$folder/$name.NCF"
}

# Starts the program on $folder/NAME.NCF and waits for its document window; on failure says why,
# sets failed and ends the program.
open_document() {
    rm -f "$folder/report"
    "$folder/program/nocturo" "$folder/$1.NCF" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "$1: no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        failed=1
        close_document
        return 1
    fi
}

# The group rows in the screen column DX + 150 below the sky's top: each group's band (image 7 of
# the theme) begins with its brightest row, so the runs of that colour count the bands; the first
# band's top in BANDTOP and the count in BANDS. The view-options panel is shown once its six groups'
# bands are: a panel still being painted shows fewer.
count_bands() {
    read_screen || return 1
    eval "$(convert "$folder/screen.xwd" -crop "1x300+$((DX + 150))+$((SY - 20))" +repage txt:- |
        awk -v top=$((SY - 20)) '/^#/ { next }
             { split($1, at, "[,:]"); y = top + at[2]; c = $3; colour[y] = c
               split($2, rgb, "[(,)]"); lum[y] = rgb[2] + rgb[3] + rgb[4]; last = y }
             END { best = -1; for (y = top; y < top + 40; y++) if (lum[y] > best) { best = lum[y]; band = colour[y]; first = y }
                   n = 0; prev = 0
                   for (y = top; y <= last; y++) { on = colour[y] == band; if (on && !prev) n++; prev = on }
                   printf "BANDS=%d BANDTOP=%d\n", n, first }')"
}
panel_shown() { count_bands && [ "$BANDS" -ge 6 ]; }
