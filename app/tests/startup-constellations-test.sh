#!/bin/sh
# The constellations as a new user meets them, on a virtual X screen with a window manager
# (openbox, xdotool, xwd and ImageMagick): the program reports "Reading the constellations..." and
# runs with no alert; the View menu's Constellations submenu ends with the two built figure sets,
# and choosing the standard set draws its stick figures.
# Started with the figures folder removed it starts the same way, makes the folder again and lists
# no set, so the submenu is two items shorter. With a resource file built without the constellation
# resources it still starts and says once on standard error that the constellations are left out.
# Every wait is a bounded poll.
# Usage: startup-constellations-test.sh <program> <resource file> <data folder> <rescomp>
#        <resource sources> <generated resources>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
WITH_SETS=0
pid=""
wm=""

# The program's visible windows other than the document's: the open menus.
popups() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" != "$WID" ] && echo "$id"
    done
}
# Two menus open (View and its Constellations submenu); the submenu's height in SUBMENU (the
# lower-right of the two).
submenu_shown() {
    set -- $(popups)
    [ $# -ge 2 ] || return 1
    SUBMENU=0 right=-1
    for id in "$@"; do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$X" -gt "$right" ]; then right=$X SUBMENU=$HEIGHT SUBMENU_ID=$id; fi
    done
    [ "$SUBMENU" -gt 0 ]
}
no_popup() { [ -z "$(popups)" ]; }
menu_shown() { [ -n "$(popups)" ]; }
# The submenu's window shows the picture of the last call again (its items are drawn).
submenu_still() {
    last=${MENU_SUM:-}
    MENU_SUM=$(xwd -id "$SUBMENU_ID" -silent 2>/dev/null | md5sum)
    [ "$MENU_SUM" = "$last" ]
}
# Opens View > Constellations with the keyboard: the View menu first, then its submenu.
open_view_constellations() {
    xdotool key --clearmodifiers alt+v
    wait_for 50 menu_shown || return 1
    xdotool key c
    wait_for 50 submenu_shown
}

# Starts the program (on the document $2 when given), polls for its running state and its window;
# false with a message when either is missing.
start() {
    rm -f "$folder/report"
    "$folder/program/nocturo" ${2:+"$2"} >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "$1: not running with a window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        failed=1
        close_document
        return 1
    fi
}

# The report's progress text and no alert.
check_report() {
    if ! grep -qx "status Reading the constellations..." "$folder/report"; then
        echo "$1: no progress text for the constellations; report: $(cat "$folder/report")"; failed=1
    fi
    if grep -q "^alert" "$folder/report"; then
        echo "$1: an alert: $(grep "^alert" "$folder/report")"; failed=1
    fi
}

# Opens View > Constellations with the keyboard, reads the submenu's height into SUBMENU and
# keeps a picture of the submenu's window as $folder/$2.xwd; closes the menus again.
open_constellations_menu() {
    SUBMENU=0
    activate_document || xdotool windowfocus "$WID"
    if ! open_view_constellations; then
        echo "$2: View > Constellations does not open"; failed=1
    else
        MENU_SUM=""
        wait_for 30 submenu_still
        xwd -id "$SUBMENU_ID" -silent >"$folder/$2.xwd"
    fi
    xdotool key Escape Escape Escape
    wait_for 30 no_popup
}

# The stick figures' blue in the window's middle (well clear of the horizon's names), in BLUE.
figure_pixels() {
    BLUE=0
    xwd -root -silent >"$folder/screen.xwd" || return 1
    BLUE=$(convert "$folder/screen.xwd" -crop "$((DW - 120))x$((DH / 2))+$((DX + 60))+$((DY + 100))" +repage \
        -depth 8 txt:- | awk '/^#/ { next }
            { c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
              if (v[3] > 150 && v[3] > v[1] + 80 && v[3] > v[2] + 30) n++ }
            END { print n + 0 }')
}
figures_drawn() { figure_pixels && [ "$BLUE" -ge 1000 ]; }

case_standard() {
    # A winter midnight with the clock stopped: the figures' blue stands on a black sky whatever
    # the hour of the run.
    write_document Night "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0"
    start standard "$folder/Night.NCF" || return
    check_report standard
    if grep -q "constellations" "$folder/err"; then
        echo "standard: standard error speaks of the constellations: $(cat "$folder/err")"; failed=1
    fi
    open_constellations_menu standard standard
    WITH_SETS=$SUBMENU
    # Choosing the last item, the standard set, draws its figures from the built file.
    figure_pixels
    before=$BLUE
    if open_view_constellations; then
        xdotool key Up Return
        if ! wait_for 100 figures_drawn; then
            echo "standard: no stick figures after choosing Constellation Figures ($before, then $BLUE blue pixels)"; failed=1
        else
            echo "Constellation Figures chosen: $before blue pixels before, $BLUE after"
        fi
        [ -n "${NOCTURO_SCREENSHOTS:-}" ] && cp "$folder/screen.xwd" "$folder/figures.xwd"
    fi
    close_document
}

case_without_figures() {
    # A data folder of links to the built one's entries, the figures folder left out.
    data="$folder/data-without-figures"
    mkdir "$data" || exit 1
    for entry in "$DATA"/* "$DATA"/.[!.]*; do
        [ -e "$entry" ] || continue
        [ "$(basename "$entry")" = Figures ] && continue
        ln -s "$entry" "$data/$(basename "$entry")"
    done
    rm -f "$folder/program/Data" && ln -s "$data" "$folder/program/Data"
    start without-figures || return
    check_report without-figures
    if [ ! -d "$data/Figures" ]; then echo "without-figures: the figures folder was not made"; failed=1; fi
    if [ -n "$(ls -A "$data/Figures" 2>/dev/null)" ]; then
        echo "without-figures: the new figures folder is not empty: $(ls -A "$data/Figures")"; failed=1
    fi
    open_constellations_menu without-figures without-figures
    # Two menu items fewer: the standard run's submenu is taller by two rows of the same height.
    difference=$((WITH_SETS - SUBMENU))
    echo "View > Constellations: $WITH_SETS pixels high with the two sets, $SUBMENU without"
    if [ "$SUBMENU" -le 0 ] || [ "$difference" -lt 24 ] || [ "$difference" -gt 80 ] || [ $((difference % 2)) -ne 0 ]; then
        echo "without-figures: the submenu is $SUBMENU pixels high, with the sets $WITH_SETS: not two items fewer"; failed=1
    fi
    close_document
    rm -f "$folder/program/Data" && ln -s "$DATA" "$folder/program/Data"
}

case_without_resources() {
    generated="$folder/generated-without-constellations"
    mkdir "$generated" || exit 1
    for entry in "$GENERATED"/*; do
        [ "$(basename "$entry")" = CoD2 ] && continue
        cp -R "$entry" "$generated/" || exit 1
    done
    rm -f "$generated/STR#/9500.txt"
    if ! "$RESCOMP" "$SOURCES" "$generated" "$folder/program/Win32Data.qtr" >"$folder/rescomp.out" 2>&1; then
        echo "without-resources: the resource file cannot be built: $(cat "$folder/rescomp.out")"; failed=1
        return
    fi
    start without-resources || return
    lines=$(grep -c "constellations" "$folder/err")
    echo "without-resources: standard error says: $(cat "$folder/err")"
    if [ "$lines" -ne 1 ]; then
        echo "without-resources: $lines lines about the constellations on standard error: $(cat "$folder/err")"; failed=1
    fi
    if grep -q "^alert" "$folder/report"; then
        echo "without-resources: an alert: $(grep "^alert" "$folder/report")"; failed=1
    fi
    # The program goes on drawing (time flows in the first window: a later frame differs), or it
    # ends.
    window_sum
    first=$SUM
    wait_for 300 eval 'dead || { window_sum && [ "$SUM" != "$first" ]; }'
    if dead; then echo "without-resources: the program ended"; failed=1; fi
    xwd -root -silent >"$folder/without-resources.xwd"
    close_document
}

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2 DATA=$3 RESCOMP=$4 SOURCES=$5 GENERATED=$6
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi; if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi' EXIT
    if ! start_openbox; then echo "openbox did not start"; exit 1; fi
    case_standard
    case_without_figures
    case_without_resources
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then
        for f in standard figures without-figures without-resources; do
            [ -f "$folder/$f.xwd" ] && convert "$folder/$f.xwd" "$NOCTURO_SCREENSHOTS/constellations-$f.png"
        done
    fi
    exit $failed
fi

for tool in Xvfb xdotool xwd xprop convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder constellations "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" "$(cd "$3" && pwd)" "$4" "$5" "$6" || failed=1
exit $failed
