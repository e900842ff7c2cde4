#!/bin/sh
# The interface theme on a virtual X screen, read back with ImageMagick's import: the program runs
# twice, first with the default theme preference (2, the dark Twilight theme), then with a
# preferences file naming theme 0 (Sand). Each time the first sky window shows the scene tool
# bar at the top, drawn over the theme's tool bar picture: the bar's middle row matches the middle
# row of that theme's ToolbarBackground.png, and the two runs differ there. The program is ended
# with SIGTERM and must exit with 0. Every wait is a poll with a bound; a missing tool fails.
# Usage: theme-toolbar-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""

# The menu bar's rows above the tool bar (the menu's colour, counted at the window's right end).
menu_rows() {
    convert "$folder/screen.png" -crop "1x60+$((DX + DW - 30))+$DY" +repage txt:- |
        awk '/^#/ { next } toupper($0) ~ /#D4D0C8/ { n++; next } { exit } END { print n + 0 }'
}
# The colour (r,g,b) of a pixel of an image.
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:; }
# Whether two colours lie within 24 of each other in every channel.
close_to() {
    echo "$1 $2" | awk '{ split($1, a, ","); split($2, b, ",");
        for (i = 1; i <= 3; i++) { d = a[i] - b[i]; if (d < 0) d = -d; if (d > 24) exit 1 } }'
}
# The tool bar's middle row in the gap between the mouse-tool popup and the zoom slider (270
# pixels along: the bar's controls keep their places whatever the window's width), in BAR.
bar_colour() {
    import -window root "$folder/screen.png" 2>/dev/null || return 1
    menu=$(menu_rows)
    [ "$menu" -gt 0 ] || return 1
    BAR=$(pixel "$folder/screen.png" $((DX + 270)) $((DY + menu + TOOLBAR / 2)))
}
# The theme's picture at its middle row.
theme_colour() {
    picture="$data/Textures/Themes/$1/ToolbarBackground.png"
    w=$(convert "$picture" -format '%w' info:)
    h=$(convert "$picture" -format '%h' info:)
    pixel "$picture" $((w / 3)) $((h / 2))
}

run() {
    rm -f "$folder/report"
    "$folder/program/nocturo" >"$folder/out" 2>"$folder/err" &
    pid=$!
    if ! wait_for 300 running || ! wait_for 100 document_shown; then
        echo "$1: no document window; report: $(cat "$folder/report" 2>/dev/null); standard error: $(cat "$folder/err")"
        failed=1
        close_document
        return 1
    fi
    expected=$(theme_colour "$1")
    if ! wait_for 100 bar_shows; then
        echo "$1: the tool bar shows $BAR, not the theme's $expected"; failed=1
    fi
    if [ -n "${NOCTURO_SCREENSHOTS:-}" ]; then cp "$folder/screen.png" "$NOCTURO_SCREENSHOTS/theme-$1.png"; fi
    kill -TERM "$pid" 2>/dev/null
    if wait_for 100 exited; then
        wait "$pid" 2>/dev/null
        code=$?
        if [ "$code" -ne 0 ]; then echo "$1: the program ended with $code after SIGTERM"; failed=1; fi
    else
        echo "$1: the program did not end within 10 s of SIGTERM"; failed=1
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    pid=""
    eval "BAR_$1=\$BAR"
}
bar_shows() { bar_colour && close_to "$BAR" "$expected"; }
# The program has ended (a zombie still answers kill -0, so ask ps for its state).
exited() { state=$(ps -o stat= -p "$pid" 2>/dev/null); [ -z "$state" ] || [ "${state#Z}" != "$state" ]; }

# ---- Inside xvfb-run ----
if [ "${1:-}" = --inside ]; then
    folder=$2
    data=$3
    trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null; fi' EXIT
    BAR=""
    run Twilight
    preferences=$(find "$XDG_DATA_HOME/Nocturo" -name Preferences.txt | head -1)
    if [ -z "$preferences" ]; then
        echo "the first run left no preferences file"; exit 1
    fi
    sed -i '/key="Theme Index"/d; s|</NocturoValues>|<Value key="Theme Index" value="0">\n</NocturoValues>|' "$preferences"
    run Sand
    if [ "${BAR_Twilight:-x}" = "${BAR_Sand:-x}" ]; then
        echo "the tool bar looks the same in both themes (${BAR_Sand:-})"; failed=1
    fi
    exit $failed
fi

for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then echo "$tool is missing (scripts/setup-deps)"; exit 1; fi
done
make_program_folder theme "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 sh "$0" --inside "$folder" "$3" || failed=1
exit $failed
