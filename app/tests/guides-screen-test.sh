#!/bin/sh
# The celestial guides as a user switches them on, on a virtual X screen (openbox for the
# keyboard focus), read back with import and ImageMagick: a document of a December midnight at 45 N
# looking south 30 degrees up shows no guide at first; View > Celestial Guides > Equator (command
# 5030), chosen from the keyboard, draws the equator in its red (0xCCCC, 0, 0) as one curve across
# the window, high in the south where it stands 45 degrees up; View > Celestial Guides > Grid
# (5032) adds the RA/Dec grid in its darker red (0x5555, 0, 0) across the whole sky, while the
# equator keeps its place. Then View > Alt/Az Guides > Options... opens the local guides' panel
# in the options dialog, its Grid check box draws the alt-az grid in its grey (0x4444) and Cancel
# takes it away. Every wait is a poll with a bound; a missing tool fails.
# Usage: guides-screen-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""
# The edition whose menu bar (132) the keys walk.
NOCTURO_EDITION=l
export NOCTURO_EDITION
bar="$(dirname "$0")/../../resources/WMNU/132.txt"

# The place of the guides' submenu $POPUP ("Celestial Guides" unless set) among the View menu's
# items (separators are passed over).
POPUP="Celestial Guides"
celestial_place() {
    awk -v popup="popup \"$POPUP\"" '/^popup "&View"/ { view = 1; depth = 0; n = 0; next }
        view && depth == 0 && /^end/ { exit }
        view && depth == 0 && /^ *(item|popup)/ { n++; if (index($0, popup)) { print n; exit } }
        view && /^ *popup/ { depth++ }
        view && depth > 0 && /^ *end/ { depth-- }' "$bar"
}

shoot() {
    read_screen || return 1
    if [ -n "${NOCTURO_SHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SHOTS/guides-$1.png"; fi
}
# The sky view less a margin (the program reports where it lies): WxH+X+Y.
sky_area() { echo "$((SW - 24))x$((SH - 24))+$((SX + 10))+$((SY + 10))"; }
# The sky's pixels as "x y r" lines for the reds (red at least 50 of 255, green and blue at most
# 40: no star, no grey label).
reds() {
    convert "$folder/screen.xwd" -crop "$(sky_area)" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 >= 50 && $4 <= 40 && $5 <= 40 { print $1, $2, $3 }'
}
count_reds() { reds | wc -l; }
# The equator's curve in $folder/equator: for each column of the sky holding red, the row of its
# strongest red (the line is smoothed over two rows). Prints the number of such columns and the
# median row of the middle fifth of the window.
equator_curve() {
    reds | awk '{ if (!($1 in best) || $3 > best[$1]) { best[$1] = $3; row[$1] = $2 } }
        END { for (x in row) print x, row[x] }' | sort -n >"$folder/equator"
    columns=$(wc -l <"$folder/equator")
    middle=$(awk -v w="$((SW - 24))" '$1 >= w * 2 / 5 && $1 < w * 3 / 5 { print $2 }' "$folder/equator" |
        sort -n | awk '{ r[NR] = $1 } END { print NR ? r[int((NR + 1) / 2)] : -1 }')
    echo "$columns $middle"
}
# How many of the equator's points (every tenth column) have red within two rows now.
equator_kept() {
    reds >"$folder/now"
    awk 'NR == FNR { if (FNR % 10 == 0) { want[$1] = $2; n++ } next }
        ($1 in want) && $2 >= want[$1] - 2 && $2 <= want[$1] + 2 { found[$1] = 1 }
        END { k = 0; for (x in found) k++; print k, n }' "$folder/equator" "$folder/now"
}
equator_drawn() { shoot "$1" && [ "$(count_reds)" -ge 400 ]; }
# Red in the lower half of the sky, where the equator does not run: the grid's lines.
lower_reds() { reds | awk -v h="$(((SH - 24) / 2))" '$2 >= h' | wc -l; }
grid_drawn() { shoot "$1" && [ "$(lower_reds)" -ge 300 ]; }

# The View menu's window on the screen beside the document's.
menu_open() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" != "$WID" ] && return 0
    done
    return 1
}
# Chooses the item at place $1 of View > $POPUP from the keyboard, once the View menu has opened.
choose_celestial() {
    timeout 10 xdotool windowactivate --sync "$WID" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+v
    if ! wait_for 50 menu_open; then echo "Alt+V opened no View menu"; return 1; fi
    # The menu opens with its first item chosen.
    xdotool key --delay 100 --repeat "$(($(celestial_place) - 1))" Down
    # The submenu's window is no window of the program's own to the window manager: a pause.
    xdotool key Right
    sleep 0.5
    if [ "$1" -gt 1 ]; then xdotool key --delay 100 --repeat "$(($1 - 1))" Down; fi
    sleep 0.3
    xdotool key Return
}

# Chooses item $1 of View > Celestial Guides until the condition $2 holds for the shot $3: a
# key the loaded machine drops costs one more try, at most three.
choose_until() {
    for attempt in 1 2 3; do
        if choose_celestial "$1" && wait_for 100 "$2" "$3"; then return 0; fi
        xdotool key Escape
        sleep 0.3
        xdotool key Escape
        sleep 0.3
    done
    return 1
}

# The options dialog of the local guides (panel 1118): its window in DLG and its place and size
# in DLX, DLY, DLW and DLH.
options_dialog() {
    DLG=$(xdotool search --all --onlyvisible --pid "$pid" --name "^Local Guides Options$" 2>/dev/null | head -n 1)
    [ -n "$DLG" ] || return 1
    eval "$(xwininfo -id "$DLG" | awk '/Absolute upper-left X/ { print "DLX=" $NF } /Absolute upper-left Y/ { print "DLY=" $NF }
        /^ *Width/ { print "DLW=" $NF } /^ *Height/ { print "DLH=" $NF }')"
}
no_options_dialog() { ! options_dialog; }
# The sky's pixels of the alt-az grid's grey (0x4444: equal parts, 40-120 of 255) outside the
# dialog and its title bar.
count_greys() {
    convert "$folder/screen.xwd" -crop "$(sky_area)" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' -v ox="$((SX + 10))" -v oy="$((SY + 10))" -v l="$DLX" -v t="$((DLY - 30))" \
            -v r="$((DLX + DLW))" -v b="$((DLY + DLH))" '
            NR > 1 { x = $1 + ox; y = $2 + oy; if (x >= l && x < r && y >= t && y < b) next
                d1 = $3 - $4; d2 = $4 - $5; if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2
                if (d1 <= 4 && d2 <= 4 && $3 >= 40 && $3 <= 120) n++ }
            END { print n + 0 }'
}
greys_above() { shoot "$1" && [ "$(count_greys)" -ge "$2" ]; }
greys_below() { shoot "$1" && [ "$(count_greys)" -le "$2" ]; }

document() {
    printf '<?xml version="1.0" encoding="windows-1252"?>\r\n<NocturoValues>\r\n' >"$folder/$1.NCF"
    for pair in "JulianDate=2461395.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0" \
        "Orientation=4805" "GazeLatitude=30" "GazeLongitude=180" "FieldOfView=60"; do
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
    document South
    rm -f "$folder/report"
    "$folder/program/nocturo" "$folder/South.NCF" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        exit 1
    fi
    sleep 2
    # The window found may be the content below the menu bar (under openbox): then only the
    # tool bar and the divider lie above the sky.
    shoot first || exit 1
    if ! sky_view; then echo "no sky view reported: $(cat "$folder/report")"; exit 1; fi
    before=$(count_reds)
    if [ "$before" -ge 100 ]; then
        echo "guides before any command: $before red pixels"; failed=1
    fi
    if ! choose_until 1 equator_drawn equator; then
        echo "5030: no equator drawn ($(count_reds) red pixels)"; failed=1
    else
        width=$((SW - 24))
        height=$((SH - 24))
        # One curve across the window, in its upper half: the equator stands 15 degrees above
        # the view's centre in the south. It fades in: the whole curve is there once the fade ends.
        equator_across() {
            shoot now || return 1
            set -- $(equator_curve)
            columns=$1 middle=$2
            [ "$columns" -ge $((width * 9 / 10)) ] && [ "$middle" -ge 0 ] && [ "$middle" -lt $((height / 2)) ]
        }
        if ! wait_for 100 equator_across; then
            echo "5030: the equator is no curve across the upper sky ($columns of $width columns, middle row $middle of $height)"
            failed=1
        elif [ "$(lower_reds)" -ge 30 ]; then
            echo "5030: red in the lower sky before the grid ($(lower_reds) pixels)"; failed=1
        fi
        if ! choose_until 3 grid_drawn grid; then
            echo "5032: no RA/Dec grid drawn ($(lower_reds) red pixels in the lower sky)"; failed=1
        else
            set -- $(equator_kept)
            if [ "$1" -lt "$2" ]; then
                echo "5032: the equator left its place ($1 of $2 points kept)"; failed=1
            fi
        fi
    fi
    # View > Alt/Az Guides > Options... (its fifth item) opens panel 1118 in the options dialog.
    # Its Grid check box (sub-view 20130 at 10,40 of the panel, the box 10,74 in it) draws the
    # alt-az grid in its grey at once; Cancel (Escape) takes it away again.
    POPUP="Alt/Az Guides"
    opened=0
    for attempt in 1 2 3; do
        if choose_celestial 5 && wait_for 100 options_dialog; then opened=1; break; fi
        xdotool key Escape
        sleep 0.3
        xdotool key Escape
        sleep 0.3
    done
    if [ "$opened" = 0 ]; then
        echo "View > Alt/Az Guides > Options... opened no Local Guides Options dialog"; failed=1
    else
        sleep 1
        shoot dialog || exit 1
        before=$(count_greys)
        xdotool mousemove --window "$DLG" 26 124 click 1
        if ! wait_for 100 greys_above altaz $((before + 500)); then
            echo "1118: ticking Grid drew no alt-az grid ($before grey pixels before, $(count_greys) after)"; failed=1
        fi
        xdotool key Escape
        if ! wait_for 100 no_options_dialog; then
            echo "1118: Cancel left the dialog open"; failed=1
        elif ! wait_for 100 greys_below cancelled $((before + 100)); then
            echo "1118: Cancel left the alt-az grid ($before grey pixels before, $(count_greys) after)"; failed=1
        fi
    fi
    close_document
    exit $failed
fi

for tool in Xvfb xdotool import xwininfo convert openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder guides "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh ${NOCTURO_TRACE:+-x} "$0" --inside "$folder" || failed=1
exit $failed
