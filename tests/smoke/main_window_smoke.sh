#!/usr/bin/env bash
# Starts the real program on a real X server (Xvfb with openbox) and drives it with real input:
# the window appears maximized with its menu bar, F2 writes "Saidai=1" into the settings file,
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

work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
lumora_pid=""

stop() {
    local pid
    for pid in "$lumora_pid" "$openbox_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap stop EXIT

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
has_content() { [ -s "$1" ]; }
file_contains() { grep -q "$2" "$1" 2>/dev/null; }
lumora_windows() { xdotool search --onlyvisible --pid "$lumora_pid" 2>/dev/null; }
window_count_is() { [ "$(lumora_windows | wc -l)" -eq "$1" ]; }

find_main_window() {
    lumora_running || fail "lumora ended before its window appeared"
    main_window=$(lumora_windows | head -n 1)
    [ -n "$main_window" ]
}

is_maximized() {
    local state
    state=$(xprop -id "$main_window" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# --- An X server of 1024 x 768 on a free display, and a window manager that binds only Alt+F4.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for "display from Xvfb" 20 has_content "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse/>
</openbox_config>
XML
HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_CACHE_HOME="$work/home" \
    openbox --config-file "$work/rc.xml" 2>"$work/openbox.log" &
openbox_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "window manager" 20 wm_running

# --- The program, with its own settings folder.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
settings="$XDG_CONFIG_HOME/Lumora_Rodarez/Lumora_Rodarez.ini"
"$lumora" >"$work/lumora.log" 2>&1 &
lumora_pid=$!

wait_for "main window" 60 find_main_window
wait_for "maximized main window" 20 is_maximized
echo "main window $main_window is maximized"

# The menu bar: a click on its first entry opens the drop-down, Escape closes it again.
eval "$(xwininfo -id "$main_window" |
    awk '/Absolute upper-left X/ {print "left=" $4} /Absolute upper-left Y/ {print "top=" $4}')"
xdotool mousemove $((left + 20)) $((top + 9)) click 1
wait_for "drop-down of the menu bar" 20 window_count_is 2
xdotool key Escape
wait_for "closed drop-down" 20 window_count_is 1
echo "the menu bar opens its drop-down"

# F2 chooses the screen size and writes it at once.
xdotool key F2
wait_for "Saidai=1 in the settings file" 20 file_contains "$settings" '^Saidai=1'
echo "F2 wrote: $(grep Saidai "$settings")"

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
