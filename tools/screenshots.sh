#!/usr/bin/env bash
# Takes screenshots of the real program under Xvfb and openbox, on the sample tree:
#
#   tools/screenshots.sh BUILD OUT [SCALE]
#
# BUILD holds lumora (LUMORA names another, such as an installed one) and tools/lumora_sample;
# OUT receives grid.png, viewer.png,
# protect_manager.png and settings_dialog.png. SCALE 2 runs Qt with QT_SCALE_FACTOR=2 on a screen
# of twice 1024 x 768, as on a 4K screen at 200 %. Needs xvfb, openbox, xdotool, x11-utils and
# imagemagick (import).
set -euo pipefail

readonly build=$(realpath "$1") out=$(realpath -m "$2") scale=${3:-1}
readonly lumora=${LUMORA:-$build/lumora}
mkdir -p "$out"
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
work=$(mktemp -d)
pids=()
trap 'end_x_work "${pids[@]}"' EXIT

wait_for() { # WHAT SECONDS COMMAND...
    local what=$1 deadline=$((SECONDS + $2))
    shift 2
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "no $what after $2 s" >&2; exit 1; }
        sleep 0.2
    done
}

start_x_session "$work" "$((1024 * scale))x$((768 * scale))"

# The sample tree's folder shows in captions: SAMPLE names it (it must not exist yet).
sample=${SAMPLE:-$work/sample}
"$build/tools/lumora_sample" "$sample"
[ -n "${SAMPLE:-}" ] && trap 'end_x_work "${pids[@]}"; rm -rf "$sample"' EXIT
export XDG_CONFIG_HOME="$work/config" QT_SCALE_FACTOR=$scale

windows() { xdotool search --onlyvisible --pid "$lumora_pid" 2>/dev/null || true; }
titled() { # TITLE: sets found to the visible window whose caption starts with TITLE
    local window
    for window in $(windows); do
        [[ $(xdotool getwindowname "$window") == "$1"* ]] && found=$window && return 0
    done
    return 1
}
steady() { # WINDOW: its caption stays the same for two seconds
    local before
    before=$(xdotool getwindowname "$1")
    sleep 2
    [ "$(xdotool getwindowname "$1")" = "$before" ]
}
origin() { # WINDOW: sets left and top of the window's inside
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "left=" $4}
        /Absolute upper-left Y/ {print "top=" $4}')"
}
click_at() { # WINDOW X Y: a click at layout pixels X, Y of the window's inside
    origin "$1"
    xdotool mousemove "$((left + $2 * scale))" "$((top + $3 * scale))" click 1
}
start() { # ARGS...: the program, until its main window is up
    "$lumora" "$@" >"$work/lumora.log" 2>&1 &
    lumora_pid=$!
    pids+=("$lumora_pid")
    wait_for "main window" 60 eval '[ -n "$(windows)" ]'
    main=$(windows | head -n 1)
    sleep 1
}
finish() { # NAME: the whole screen into OUT/NAME.png, then the program is ended
    xdotool mousemove 0 0
    sleep 0.5
    import -window root "$out/$1.png"
    kill "$lumora_pid"
    wait "$lumora_pid" || true
    echo "$out/$1.png"
}

start "$sample"
wait_for "grid drawn" 60 steady "$main"
finish grid

start
xdotool key F12
wait_for "folder browser" 20 eval '[ "$(windows | wc -l)" -eq 2 ]'
xdotool type --delay 20 "$sample/"
xdotool key Return
wait_for "viewer" 60 titled "1 / "
wait_for "strip built" 60 steady "$found"
finish viewer

start
click_at "$main" 20 9
sleep 0.5
xdotool key p
wait_for "protect manager" 20 titled "画像ﾌｧｲﾙのﾌﾟﾛﾃｸﾄ"
manager=$found
click_at "$manager" 72 32
wait_for "folder browser" 20 eval '[ "$(windows | wc -l)" -eq 3 ]'
xdotool type --delay 20 "$sample/"
xdotool key Return
wait_for "lists" 60 eval 'titled "画像ﾌｧｲﾙのﾌﾟﾛﾃｸﾄ" && steady "$manager"'
finish protect_manager

start
click_at "$main" 88 9
wait_for "settings dialog" 20 titled "Lumora_Proの設定"
finish settings_dialog
