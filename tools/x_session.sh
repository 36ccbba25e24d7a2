# Sourced by the scripts that run the real program on an X server of their own (the smoke test,
# the start-up benchmark, the screenshots): Xvfb on a free display and openbox binding only
# Alt+F4, their files kept in the caller's work folder.
#
#   start_x_session WORK WIDTHxHEIGHT   exports DISPLAY; sets xvfb_pid and openbox_pid;
#                                       fails when either does not come up within 20 s
#   stop_x_session [PID...]             ends the programs given (empty ones skipped), then openbox
#                                       and Xvfb (also when they never started)
#   end_x_work [PID...]                 stop_x_session, then removes the caller's work folder $work:
#                                       the callers' exit trap, e.g. trap 'end_x_work "$pid"' EXIT

start_x_session() {
    local work=$1 size=$2 i
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for ((i = 0; i < 200; i++)); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb gave no display" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    mkdir -p "$work/wm"
    cat >"$work/wm/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <mouse/>
</openbox_config>
XML
    HOME="$work/wm" XDG_CONFIG_HOME="$work/wm" XDG_CACHE_HOME="$work/wm" \
        openbox --config-file "$work/wm/rc.xml" 2>"$work/openbox.log" &
    openbox_pid=$!
    for ((i = 0; i < 200; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start" >&2
    return 1
}

stop_x_session() {
    local pid
    for pid in "$@" "${openbox_pid:-}" "${xvfb_pid:-}"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
        fi
    done
    return 0
}

end_x_work() {
    stop_x_session "$@"
    rm -rf "${work:?}"
}
