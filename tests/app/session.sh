# A private desktop session on this machine, and the real program driven in it through the
# accessibility bus, as a screen reader would (sourced by the real-window tests and the
# benchmark script).
#
#   session_start x11|wayland [WIDTHxHEIGHT]
#       x11: Xvfb with the openbox window manager.
#       wayland: weston with its headless backend, the pixman renderer and Xwayland; the program
#       is started as a Wayland desktop starts it (QT_QPA_PLATFORM unset, XDG_SESSION_TYPE,
#       WAYLAND_DISPLAY and DISPLAY set).
#   session_start_program PROGRAM [ARGUMENT...]
#   session_press NAME          presses a visible button by its accessible name: under X11 with
#                               a real click at the place the accessibility bus gives, under
#                               Wayland with the button's press action
#   session_screenshot FILE
#   session_wait_for_exit       sets SESSION_STATUS to the exit code, or to "timeout"
#   session_platform            the platform plugin that the program has loaded
#   session_cpu_seconds PID     CPU seconds a process has used so far
#
# SESSION_APP is the program's process, SESSION_SERVER the display server's (Xvfb or weston).
# Needs Xvfb, openbox, xdotool and ImageMagick, or weston and Xwayland, and dbus-daemon,
# at-spi2-core and python3-pyatspi.

SESSION_WORK=$(mktemp -d)
SESSION_KIND=
SESSION_SERVER=
SESSION_APP=
SESSION_PIDS=()
SESSION_ATSPI_DRIVER="$(dirname "${BASH_SOURCE[0]}")/atspi_driver.py"
SESSION_TIMEOUT=30

session_cleanup() {
    local pid
    for pid in $SESSION_APP "${SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$SESSION_WORK"
}
trap session_cleanup EXIT

session_fail() {
    local log
    echo "$*" >&2
    for log in "$SESSION_WORK"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

# Runs a command until it succeeds, every tenth of a second, for at most SESSION_TIMEOUT seconds.
session_poll() {
    local deadline=$((SECONDS + SESSION_TIMEOUT))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

session_start_x11() {
    exec 3>"$SESSION_WORK/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >"$SESSION_WORK/xvfb.log" 2>&1 &
    SESSION_SERVER=$!
    SESSION_PIDS+=("$SESSION_SERVER")
    session_poll test -s "$SESSION_WORK/display" || session_fail "Xvfb did not start"
    exec 3>&-
    export DISPLAY=":$(cat "$SESSION_WORK/display")" XDG_SESSION_TYPE=x11
    unset WAYLAND_DISPLAY
    openbox --startup "touch $SESSION_WORK/wm-ready" >"$SESSION_WORK/openbox.log" 2>&1 &
    SESSION_PIDS+=("$!")
    session_poll test -e "$SESSION_WORK/wm-ready" || session_fail "openbox did not start"
}

session_start_wayland() {
    local width=${1%x*} height=${1#*x}
    # Xwayland puts its socket there; a desktop has made it long before.
    [ -d /tmp/.X11-unix ] || { mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; }
    export XDG_RUNTIME_DIR="$SESSION_WORK/runtime" XDG_SESSION_TYPE=wayland
    export WAYLAND_DISPLAY="resonella-$$"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    weston --backend=headless-backend.so --use-pixman --xwayland --debug --idle-time=0 \
        --width="$width" --height="$height" --socket="$WAYLAND_DISPLAY" \
        >"$SESSION_WORK/weston.log" 2>&1 &
    SESSION_SERVER=$!
    SESSION_PIDS+=("$SESSION_SERVER")
    session_poll grep -q 'xserver listening on display' "$SESSION_WORK/weston.log" ||
        session_fail "weston did not start with Xwayland"
    export DISPLAY
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$SESSION_WORK/weston.log")
    # The desktop shell maps its panel and background before windows are placed.
    session_poll grep -q 'launching.*weston-desktop-shell' "$SESSION_WORK/weston.log"
}

session_start_bus() {
    local lines
    mapfile -t lines < <(dbus-daemon --session --fork --nosyslog --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=${lines[0]}
    SESSION_PIDS+=("${lines[1]}")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$SESSION_WORK/atspi.log" 2>&1 &
    SESSION_PIDS+=("$!")
    coproc SESSION_ATSPI { exec /usr/bin/python3 "$SESSION_ATSPI_DRIVER" 2>>"$SESSION_WORK/driver.log"; }
    SESSION_PIDS+=("$SESSION_ATSPI_PID")
}

session_start() {
    SESSION_KIND=$1
    local size=${2:-1920x1200}
    unset QT_QPA_PLATFORM
    case "$SESSION_KIND" in
        x11) session_start_x11 "$size" ;;
        wayland) session_start_wayland "$size" ;;
        *) session_fail "no session kind $SESSION_KIND" ;;
    esac
    session_start_bus
}

# Sends one command to the accessibility driver and prints its answer.
session_atspi() {
    local answer
    echo "$*" >&"${SESSION_ATSPI[1]}"
    read -r -t 60 answer <&"${SESSION_ATSPI[0]}" || answer="error $1: no answer"
    echo "$answer"
    [[ "$answer" != error* ]]
}

session_start_program() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" >"$SESSION_WORK/program.log" 2>&1 &
    SESSION_APP=$!
    session_atspi wait "$SESSION_TIMEOUT" >/dev/null || session_fail "the program did not start"
}

session_press() {
    local answer x y
    if [ "$SESSION_KIND" = x11 ]; then
        answer=$(session_atspi centre "$1") || session_fail "$answer"
        read -r x y <<<"$answer"
        xdotool mousemove "$x" "$y" click 1
    else
        answer=$(session_atspi press "$1") || session_fail "$answer"
    fi
}

session_screenshot() {
    if [ "$SESSION_KIND" = x11 ]; then
        import -window root "$1"
    else
        local shots="$SESSION_WORK/shots"
        mkdir -p "$shots"
        (cd "$shots" && weston-screenshooter) || session_fail "weston-screenshooter failed"
        mv "$shots"/*.png "$1"
    fi
}

session_wait_for_exit() {
    SESSION_STATUS=timeout
    timeout "$SESSION_TIMEOUT" tail --pid="$SESSION_APP" -f /dev/null || return 0
    SESSION_STATUS=0
    wait "$SESSION_APP" || SESSION_STATUS=$?
    SESSION_APP=
}

session_platform() {
    grep -o 'platforms/libq[a-z-]*' "/proc/$SESSION_APP/maps" | sort -u | sed 's|platforms/libq||'
}

session_cpu_seconds() {
    awk -v ticks="$(getconf CLK_TCK)" '{ printf "%.3f\n", ($14 + $15) / ticks }' "/proc/$1/stat"
}

session_resident_mib() { awk '/VmRSS/ { printf "%.1f\n", $2 / 1024 }' "/proc/$SESSION_APP/status"; }
