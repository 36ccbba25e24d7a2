#!/usr/bin/env bash
# Starts the real program on a real X server (Xvfb with openbox) and drives it with real input:
# an empty caption leaves the title bar empty (at start, after the full-screen window, when the
# pointer leaves a thumbnail); the window appears maximized and draws the folder given on its
# command line; a thumbnail's path shows in the caption under the pointer, a click on it shows the
# picture on the whole screen and a click takes it away; F12 opens the viewer on a folder chosen
# in Qt's folder chooser (in Japanese), the arrow keys step with wrap-around, the numeric-pad +
# enlarges the picture and a click on it closes the viewer; the viewer keeps the keys while it
# builds a strip of 3,000 thumbnails and Esc stops the build; the protect manager opened in the
# middle of a page ends it, and Right then draws the next page; the menu bar opens its
# drop-down, F2 writes "Saidai=1" into the settings file, the settings dialog opens modally from
# "設定(&A)" and a larger cell size accepted there redraws the grid with fewer thumbnails a row,
# and Alt alone ends the process with status 0 without writing anything.
#
# usage: main_window_smoke.sh PATH_TO_LUMORA
# Exits 77 (skipped) when Xvfb is not installed.
set -u

readonly SKIP=77
readonly lumora=$1

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit "$SKIP"
fi
for tool in openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"
work=$(mktemp -d)
lumora_pid=""
trap 'end_x_work "$lumora_pid"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# wait_for WHAT SECONDS COMMAND...: runs COMMAND until it succeeds, failing after SECONDS.
wait_for() {
    local what=$1 limit=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no $what after $limit s"
        sleep 0.1
    done
}

lumora_running() { kill -0 "$lumora_pid" 2>/dev/null; }
file_contains() { grep -q "$2" "$1" 2>/dev/null; }
lumora_windows() { xdotool search --onlyvisible --pid "$lumora_pid" 2>/dev/null; }
window_count_is() { [ "$(lumora_windows | wc -l)" -eq "$1" ]; }
title_is() { [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]; }
title_starts() { [[ $(xdotool getwindowname "$1" 2>/dev/null) == "$2"* ]]; }
# title_bar_empty WINDOW: the window manager is handed an empty title in both title properties.
title_bar_empty() {
    [ "$(xprop -id "$1" -notype _NET_WM_NAME WM_NAME 2>/dev/null)" = $'_NET_WM_NAME = \nWM_NAME = ' ]
}
# caption_number WINDOW: the number a progress caption starts with ("17/3000  Max(2000)",
# "17 / 3000  path"), or 0.
caption_number() {
    local caption
    caption=$(xdotool getwindowname "$1" 2>/dev/null)
    [[ $caption =~ ^([0-9]+)\ ?/ ]] && echo "${BASH_REMATCH[1]}" || echo 0
}
caption_past() { [ "$(caption_number "$1")" -ge "$2" ]; }
active_window_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
is_visible() { lumora_windows | grep -qx "$1"; }

# find_window_titled TITLE: sets found_window to the visible window with that caption.
find_window_titled() {
    local window
    for window in $(lumora_windows); do
        if title_is "$window" "$1"; then
            found_window=$window
            return 0
        fi
    done
    return 1
}

# steady_title WINDOW TITLE: the caption is TITLE and stays so for a second (the viewer's strip
# shows each thumbnail's caption while it builds, then the current picture's again).
steady_title() {
    title_is "$1" "$2" || return 1
    sleep 1
    title_is "$1" "$2"
}

# client_origin WINDOW: sets client_left, client_top and client_height of the window's inside.
client_origin() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "client_left=" $4}
        /Absolute upper-left Y/ {print "client_top=" $4} /Height:/ {print "client_height=" $2}')"
}

# make_bmp WIDTH HEIGHT FILE: a black 24-bit BMP with the 40-byte information header.
make_bmp() {
    local width=$1 height=$2 file=$3
    local row=$((width * 3))
    local data=$(((row + (4 - row % 4) % 4) * height))
    le32() {
        local value=$1 i
        for i in 0 8 16 24; do printf '\\x%02x' $(((value >> i) & 255)); done
    }
    {
        printf 'BM'
        printf "$(le32 $((54 + data)))$(le32 0)$(le32 54)$(le32 40)$(le32 "$width")$(le32 "$height")"
        printf '\x01\x00\x18\x00'
        printf "$(le32 0)$(le32 "$data")$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
        head -c "$data" /dev/zero
    } >"$file"
}

# find_window_titled_prefix TEXT: sets found_window to the visible window whose caption holds TEXT.
find_window_titled_prefix() {
    local window
    for window in $(lumora_windows); do
        if [[ $(xdotool getwindowname "$window" 2>/dev/null) == *"$1"* ]]; then
            found_window=$window
            return 0
        fi
    done
    return 1
}

find_main_window() {
    lumora_running || fail "lumora ended before its window appeared"
    main_window=$(lumora_windows | head -n 1)
    [ -n "$main_window" ]
}

# window_origin WINDOW: prints "origin_left=X origin_top=Y" of the window's inside, in screen pixels.
window_origin() {
    xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {print "origin_left=" $4} /Absolute upper-left Y/ {print "origin_top=" $4}'
}

find_settings_dialog() {
    local window
    settings_dialog=""
    for window in $(lumora_windows); do
        xprop -id "$window" _NET_WM_NAME 2>/dev/null | grep -q '"Lumora_Proの設定"' && settings_dialog=$window
    done
    [ -n "$settings_dialog" ]
}

settings_dialog_closed() { ! find_settings_dialog; }

is_maximized() {
    local state
    state=$(xprop -id "$main_window" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# --- An X server of 1024 x 768 on a free display, and a window manager that binds only Alt+F4.
start_x_session "$work" 1024x768 || { fail "no X server with a window manager"; exit 1; }
mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"

# --- Twelve pictures of 400 x 300 pixels: more than one row of the grid at any cell size.
pictures="$work/pictures"
mkdir -p "$pictures"
for n in 01 02 03 04 05 06 07 08 09 10 11 12; do make_bmp 400 300 "$pictures/p$n.bmp"; done

# --- 3,000 tiny pictures: a long strip for the viewer and a long page for the grid.
many="$work/many"
mkdir -p "$many"
make_bmp 8 6 "$work/tiny.bmp"
seq -f "$many/p%04g.bmp" 1 3000 | xargs sh -c 'tee "$@" <"$0" >/dev/null' "$work/tiny.bmp"

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
settings="$XDG_CONFIG_HOME/Lumora_Rodarez/Lumora_Rodarez.ini"

# --- Started without a folder, the main window's title bar is empty.
"$lumora" >"$work/lumora-empty.log" 2>&1 &
lumora_pid=$!
wait_for "main window without a folder" 60 find_main_window
wait_for "empty title bar at start" 20 title_bar_empty "$main_window"
echo "the title bar is empty at start"
kill "$lumora_pid"
wait "$lumora_pid" 2>/dev/null
lumora_pid=""

# --- The program, with its own settings folder (pages of 2,000 pictures), on the picture folder.
mkdir -p "$(dirname "$settings")"
printf '[Lumora_Rodarez]\r\nMaisu_Limit=2\r\nMaisu_Max=2000\r\n' >"$settings"
"$lumora" "$pictures" >"$work/lumora.log" 2>&1 &
lumora_pid=$!

wait_for "main window" 60 find_main_window
wait_for "maximized main window" 20 is_maximized
echo "main window $main_window is maximized"
client_origin "$main_window"
main_top=$client_top

# The grid: once drawn, the first thumbnail's path shows in the caption under the pointer.
first_thumbnail_x=$((client_left + 5 + 48))
first_thumbnail_y=$((main_top + 30 + 48))
hover_first() {
    xdotool mousemove "$first_thumbnail_x" "$((first_thumbnail_y + 1))"
    xdotool mousemove "$first_thumbnail_x" "$first_thumbnail_y"
    sleep 0.2
    xdotool getwindowname "$main_window" | grep -qF "$pictures/p01.bmp"
}
wait_for "path of the first thumbnail in the caption" 60 hover_first
echo "hover caption: $(xdotool getwindowname "$main_window")"

# hover_cell CELL_SIZE COLUMN: rests the pointer on the middle of that cell of the first row and
# prints the caption.
hover_cell() {
    local x=$((client_left + 5 + ($2 - 1) * $1 + $1 / 2)) y=$((main_top + 30 + 5 + $1 / 2))
    xdotool mousemove "$x" "$((y + 1))"
    xdotool mousemove "$x" "$y"
    sleep 0.2
    xdotool getwindowname "$main_window"
}
caption_starts() { [[ $(hover_cell "$1" "$2") == "$3"* ]]; }
# With 96-pixel cells the first row holds ten thumbnails.
wait_for "tenth thumbnail of the first row" 20 caption_starts 96 10 "10/12 "

# A click on it shows the picture on the whole screen; a click takes it away.
xdotool click 1
covers_screen() {
    local window
    for window in $(lumora_windows); do
        [ "$window" = "$main_window" ] && continue
        xwininfo -id "$window" | grep -q 'geometry 1024x768+0+0' && full_window=$window && return 0
    done
    return 1
}
wait_for "full-screen window" 20 covers_screen
echo "full-screen window $full_window covers the screen"
xdotool mousemove 20 740 click 1
wait_for "full-screen window gone" 20 eval '! is_visible "$full_window"'
echo "a click took the full-screen window away"
wait_for "empty title bar after the full-screen window" 20 title_bar_empty "$main_window"
hover_first
wait_for "path of the first thumbnail in the caption again" 20 hover_first
xdotool mousemove "$((client_left + 700))" "$((main_top + 600))"
wait_for "empty title bar once the pointer left the thumbnail" 20 title_bar_empty "$main_window"
echo "the title bar is empty after the full-screen window and off the thumbnails"

# F12 opens the viewer on the folder typed into the folder browser.
xdotool key F12
wait_for "folder browser" 20 window_count_is 2
xdotool type --delay 20 "$pictures/"
xdotool key Return
wait_for "viewer on the first picture" 60 find_window_titled "1 / 12  $pictures/p01.bmp"
viewer=$found_window
wait_for "viewer with its strip built" 60 steady_title "$viewer" "1 / 12  $pictures/p01.bmp"
echo "viewer $viewer shows: $(xdotool getwindowname "$viewer")"

# The arrow keys step with wrap-around.
xdotool key Right
wait_for "second picture" 20 title_is "$viewer" "2 / 12  $pictures/p02.bmp"
xdotool key Left Left
wait_for "last picture after wrapping" 20 title_is "$viewer" "12 / 12  $pictures/p12.bmp"
xdotool key Right
wait_for "first picture after wrapping" 20 title_is "$viewer" "1 / 12  $pictures/p01.bmp"
echo "the arrow keys stepped 1, 2, 1, 12, 1"

# The picture (400 x 300, actual size) is centred in the area left of the strip, whose width
# depends on the style's scroll bar: its right edge stands between x 632 and 637, one step of
# the numeric-pad + later between 652 and 657. A click at 645 falls beside it, then on it.
client_origin "$viewer"
band_x=$((client_left + 645))
band_y=$((client_top + client_height / 2))
xdotool mousemove "$band_x" "$band_y" click 1
sleep 1
is_visible "$viewer" || fail "a click beside the picture closed the viewer"
xdotool key KP_Add
sleep 0.5
xdotool click 1
wait_for "viewer closed by a click on the enlarged picture" 20 eval '! is_visible "$viewer"'
echo "the numeric-pad + enlarged the picture and a click on it closed the viewer"

# --- The viewer keeps its keys while it builds a strip of 3,000 thumbnails; the folder chooser
# speaks Japanese (Qt's Japanese texts are loaded into the process).
chooser_title="フォルダーをクリックして選択状態にしてから ＯＫ を押してください"
xdotool key F12
wait_for "folder browser" 20 find_window_titled "$chooser_title"
grep -q '/qtbase_ja\.qm$' "/proc/$lumora_pid/maps" || fail "Qt's Japanese texts are not loaded"
echo "the folder chooser runs with Qt's Japanese texts"
xdotool type --delay 20 "$many/"
xdotool key Return
wait_for "viewer over 3,000 pictures" 60 find_window_titled_prefix " / 3000  $many/p"
viewer=$found_window
wait_for "strip build past its overflow" 60 caption_past "$viewer" 40
active_window_is "$viewer" || fail "the viewer lost the keys to $(xdotool getactivewindow) during the build"
xdotool key Escape
wait_for "build stopped on the current picture" 30 steady_title "$viewer" "1 / 3000  $many/p0001.bmp"
echo "Esc stopped the strip build; the viewer shows $(xdotool getwindowname "$viewer")"
xdotool key Right
wait_for "second of 3,000" 20 title_is "$viewer" "2 / 3000  $many/p0002.bmp"
# "戻る(&B)", the first command of the viewer's menu bar, closes it.
client_origin "$viewer"
xdotool mousemove "$((client_left + 20))" "$((client_top + 9))" click 1
wait_for "viewer closed" 20 eval '! is_visible "$viewer"'
echo "the viewer kept its keys during the build"

# --- The protect manager opened while a page of 2,000 pictures is drawn ends the page; Right
# then draws the next page.
eval "$(window_origin "$main_window")"
left=$origin_left
top=$origin_top
xdotool mousemove $((left + 20)) $((top + 9)) click 1
wait_for "drop-down of the menu bar" 20 window_count_is 2
xdotool key b
wait_for "folder browser" 20 find_window_titled "$chooser_title"
xdotool type --delay 20 "$many/"
xdotool key Return
wait_for "page being drawn" 60 caption_past "$main_window" 100
xdotool mousemove $((left + 20)) $((top + 9)) click 1
interrupted_at=$(caption_number "$main_window")
xdotool key p
wait_for "protect manager" 20 find_window_titled "画像ﾌｧｲﾙのﾌﾟﾛﾃｸﾄ"
manager=$found_window
xdotool key Escape
wait_for "protect manager closed" 20 eval '! is_visible "$manager"'
[ "$interrupted_at" -gt 0 ] && [ "$interrupted_at" -lt 2000 ] || fail "the page was drawn to its end before the manager opened"
wait_for "caption at rest after the interrupted page" 20 title_bar_empty "$main_window"
sleep 1
title_bar_empty "$main_window" || fail "the interrupted page went on: $(xdotool getwindowname "$main_window")"
xdotool key Right
wait_for "next page drawn to its end" 120 title_starts "$main_window" "3000/3000  Max(2000)"
echo "Right drew the next page after the protect manager interrupted the first at $interrupted_at"

# The menu bar: a click on its first entry opens the drop-down, Escape closes it again.
xdotool mousemove $((left + 20)) $((top + 9)) click 1
wait_for "drop-down of the menu bar" 20 window_count_is 2
xdotool key Escape
wait_for "closed drop-down" 20 window_count_is 1
echo "the menu bar opens its drop-down"

# F2 chooses the screen size and writes it at once.
xdotool key F2
wait_for "Saidai=1 in the settings file" 20 file_contains "$settings" '^Saidai=1'
echo "F2 wrote: $(grep Saidai "$settings")"

# The settings dialog: "設定(&A)" is the menu bar's second entry, right of "ﾌｧｲﾙ(&F)" (about 52
# pixels wide in the UI font). It is modal over the main window.
xdotool mousemove $((left + 88)) $((top + 9)) click 1
wait_for "settings dialog" 20 find_settings_dialog
xprop -id "$settings_dialog" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main_window")" ||
    fail "the settings dialog does not stand over the main window"
xprop -id "$settings_dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
    fail "the settings dialog is not modal"
eval "$(window_origin "$settings_dialog")"
# The first size bar spans x 18..218, y 70..87 of the dialog; a click in its trough right of the
# thumb moves the cell size by its large step, 96 -> 112 (8 thumbnails a row instead of 10).
xdotool mousemove $((origin_left + 198)) $((origin_top + 78)) click 1
# "設定" spans x 348..436, y 436..462 of the dialog.
xdotool mousemove $((origin_left + 392)) $((origin_top + 449)) click 1
wait_for "settings dialog closed" 20 settings_dialog_closed
wait_for "Scale=112 in the settings file" 20 file_contains "$settings" '^Scale=112'
# Keys already in the file keep their places; new ones follow in the dialog's order.
expected_keys="Maisu_Limit Maisu_Max Saidai Scale Scale1 Back_Color Moji_Color Pre_Size PrePos Interval"
expected_keys+=" D_Pre Hozon_P Drag Disp File_Kind0 File_Kind1 File_Kind2 Sel_Opt"
keys=$(sed -n 's/^\([A-Za-z_0-9]*\)=.*/\1/p' "$settings" | tr -d '\r' | tr '\n' ' ')
[ "$keys" = "$expected_keys " ] || fail "settings keys in the wrong order: $keys"
echo "the settings dialog wrote: $(tr -d '\r' <"$settings" | grep '^Scale=')"

# The grid is drawn again with 112-pixel cells: eight thumbnails a row, the ninth starts row two.
wait_for "eighth thumbnail ending the first row" 60 caption_starts 112 8 "8/3000 "
[[ $(hover_cell 112 9) == "9/3000 "* ]] && fail "the first row still holds a ninth thumbnail"
echo "the grid was drawn again with eight thumbnails a row"

# Alt alone ends the program at once with status 0, writing nothing.
before=$(cksum <"$settings")
xdotool key Alt_L
wait_for "end of lumora after Alt" 30 eval '! lumora_running'
wait "$lumora_pid"
status=$?
lumora_pid=""
[ "$status" -eq 0 ] || { cat "$work/lumora.log"; fail "lumora ended with status $status"; }
[ "$(cksum <"$settings")" = "$before" ] || fail "the settings file changed at the end"
echo "Alt ended lumora with status 0"
echo "PASS"
