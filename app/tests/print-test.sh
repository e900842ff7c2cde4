#!/bin/sh
# Printing as a new user meets it, on a virtual X screen under openbox, read back with xwd,
# ImageMagick and poppler: a saved view opened with the print switch ("nocturo file /p", command
# 117) shows the print options dialog; a click chooses the three-panel finder chart, Return
# confirms it and Return confirms the print dialog, which offers a PDF file in the export folder
# when no printer is set up. The PDF file appears with one page: white paper with the title line
# and three framed star fields. Then Ctrl+P in the open window, the one-panel layout chosen: one
# page whose upper part is the white paper with dark stars, and the window looks as before.
# Every wait is a poll with a bound; a missing tool fails.
# Usage: print-test.sh <program> <resource file> <data folder>
set -u
. "$(dirname "$0")/program-folder.sh"
. "$(dirname "$0")/sky-window.sh"
failed=0
pid=""
wm=""

# A visible window of the program titled $1: its id in DIALOG.
dialog_shown() {
    DIALOG=$(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1)
    [ -n "$DIALOG" ]
}
dialog_gone() { ! xdotool search --onlyvisible --pid "$pid" --name "$1" >/dev/null 2>&1; }
# The dialog DIALOG is painted in a new screen read (not the black of a window not drawn yet).
dialog_painted() {
    eval "$(xdotool getwindowgeometry --shell "$DIALOG" 2>/dev/null)" || return 1
    xwd -root -silent >"$folder/screen.xwd" || return 1
    lit=$(convert "$folder/screen.xwd" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace gray \
        -format '%[fx:mean]' info: 2>/dev/null)
    awk "BEGIN { exit !(${lit:-0} > 0.3) }"
}
pdf_count() { find "$HOME" -name '*.pdf' -size +1k 2>/dev/null | wc -l; }
# A new PDF file (more than $1 of them): the newest in PDF.
pdf_written() {
    [ "$(pdf_count)" -gt "$1" ] || return 1
    PDF=$(find "$HOME" -name '*.pdf' -size +1k -printf '%T@ %p\n' 2>/dev/null | sort -n | tail -n 1 | cut -d' ' -f2-)
    pdfinfo "$PDF" >/dev/null 2>&1
}
shoot() {
    xwd -root -silent >"$folder/screen.xwd" || return 1
    if [ -n "${NOCTURO_SHOTS:-}" ]; then convert "$folder/screen.xwd" "$NOCTURO_SHOTS/$1.png"; fi
}
# The document window's picture as a checksum in SUM.
window_picture() {
    shoot "$1" || return 1
    SUM=$(convert "$folder/screen.xwd" -crop "${DW}x${DH}+${DX}+${DY}" +repage rgb:- | md5sum)
}

# The dark pixels (below half grey) of a part of the page picture: $1 the crop geometry.
dark_pixels() {
    convert "$folder/page.png" -crop "$1" +repage -colorspace gray -negate -threshold 50% \
        -format '%[fx:int(mean * w * h + 0.5)]' info:
}
# The one-panel page at 50 dpi: its upper part white paper with at least three dark stars.
one_panel_page() {
    light=$(convert "$folder/page.png" -crop 100%x25%+0+0 +repage -colorspace gray -format '%[fx:mean]' info:)
    # Inside the sky's frame, which runs along the page's edges.
    stars=$(dark_pixels 390x130+12+10)
    awk "BEGIN { exit !($light > 0.7) }" || { echo "$1: the page's upper part is not white paper: mean grey $light"; return 1; }
    [ "${stars:-0}" -ge 3 ] || { echo "$1: no stars on the page: ${stars:-0} dark pixels"; return 1; }
}
# The finder chart at 50 dpi (the 300-dpi page divided by 6): the title line at (18, 18), the
# naked-eye panel (17, 30)-(207, 299), the eyepiece panel below it and the finder panel beside
# them, each holding dark stars inside its frame; white paper around them.
chart_page() {
    title=$(dark_pixels 70x8+18+18)
    [ "${title:-0}" -ge 5 ] || { echo "$1: no title line: ${title:-0} dark pixels"; return 1; }
    for panel in "naked-eye 180x259+22+35" "eyepiece 180x259+22+304" "finder 180x528+212+35"; do
        set -- "$1" $panel
        n=$(dark_pixels "$3")
        [ "${n:-0}" -ge 3 ] || { echo "$1: no stars in the $2 panel: ${n:-0} dark pixels"; return 1; }
    done
    margin=$(convert "$folder/page.png" -crop 10x500+2+40 +repage -colorspace gray -format '%[fx:mean]' info:)
    awk "BEGIN { exit !($margin > 0.95) }" || { echo "$1: the page's margin is not white: mean grey $margin"; return 1; }
}

# In the print options dialog a click on the layout ($2: '1Pan' at 100 or '3Pan' at 230 pixels
# from the dialog's left, 24 from its top), Return, then Return in the print dialog; the new PDF
# file in PDF, one page, checked by the page check $3. $1 names the step.
print_with_return() {
    before=$(pdf_count)
    if ! wait_for 900 dialog_shown '^Print Options$' || ! wait_for 300 dialog_painted; then
        echo "$1: no print options dialog; standard error: $(cat "$folder/err")"
        shoot "$1-no-dialog"
        return 1
    fi
    xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1
    eval "$(xdotool getwindowgeometry --shell "$DIALOG" 2>/dev/null)"
    xdotool mousemove --sync $((X + $2)) $((Y + 24)) click 1
    shoot "$1-options"
    xdotool key --window "$DIALOG" Return
    # Qt's print dialog, over a PDF file when there is no printer.
    if ! wait_for 300 dialog_shown '^Print$' || ! wait_for 300 dialog_painted; then
        echo "$1: no print dialog; standard error: $(cat "$folder/err")"
        shoot "$1-no-print-dialog"
        return 1
    fi
    shoot "$1-print-dialog"
    xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1
    xdotool key --window "$DIALOG" Return
    if ! wait_for 600 pdf_written "$before"; then
        echo "$1: no PDF file written; standard error: $(cat "$folder/err")"
        shoot "$1-no-pdf"
        return 1
    fi
    pages=$(pdfinfo "$PDF" | sed -n 's/^Pages: *//p')
    [ "$pages" = 1 ] || { echo "$1: the PDF has $pages pages"; return 1; }
    pdftoppm -r 50 -png -singlefile "$PDF" "$folder/page" || { echo "$1: pdftoppm failed"; return 1; }
    if [ -n "${NOCTURO_SHOTS:-}" ]; then cp "$folder/page.png" "$NOCTURO_SHOTS/$1-page.png"; fi
    $3 "$1" || return 1
    wait_for 100 dialog_gone '^Print$' || true
}

run() {
    start_openbox || { echo "openbox did not start"; return 1; }
    # A still sky at a fixed date: the window's picture can be compared before and after.
    write_document Orion "JulianDate=2451545.5" "FlowMode=2" "Location Kind=Planet" "Location Body=Earth" \
        "Location Latitude=45" "Location Longitude=0" "Location Elevation=0" "Location Time Zone=0"

    # The print switch: the document opens and asks for the print at once.
    rm -f "$folder/report"
    "$folder/program/nocturo" "$folder/Orion.NCF" /p >"$folder/out" 2>"$folder/err" &
    pid=$!
    # The print is asked for as the document opens, before the program reports that it runs.
    print_with_return switch 230 chart_page || failed=1
    wait_for 900 running || { echo "the program did not run on; report: $(cat "$folder/report" 2>/dev/null)"; failed=1; }
    close_document

    # Ctrl+P in the open window: afterwards the window looks exactly as before.
    open_document Orion || return 1
    activate_document
    wait_for 100 window_still
    window_picture before
    shown=$SUM
    xdotool key --window "$WID" ctrl+p
    print_with_return command 100 one_panel_page || failed=1
    activate_document
    wait_for 100 window_still
    window_picture after
    if [ "$SUM" != "$shown" ]; then
        echo "the window changed with the print"
        failed=1
    fi
    sky_painted 3 || { echo "the window shows no stars after the print"; failed=1; }
    close_document
    return $failed
}

make_program_folder print "$1" "$2" "$3"
on_virtual_screen 1280x1024x24 run
status=$?
[ -n "$wm" ] && kill "$wm" 2>/dev/null
exit $status
