# Drives the real program on a private Xvfb (sourced by the real-window test and the benchmark
# script). Needs Xvfb, xdotool and ImageMagick's import.

XD_WORK=$(mktemp -d)
XD_XVFB=
XD_APP=
XD_WINDOW=
XD_X=0
XD_Y=0

xd_cleanup() {
    if [ -n "$XD_APP" ]; then kill "$XD_APP" 2>/dev/null || true; fi
    if [ -n "$XD_XVFB" ]; then kill "$XD_XVFB" 2>/dev/null || true; fi
    rm -rf "$XD_WORK"
}
trap xd_cleanup EXIT

xd_start_display() {
    exec 3>"$XD_WORK/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$XD_WORK/xvfb.log" 2>&1 &
    XD_XVFB=$!
    for _ in $(seq 100); do [ -s "$XD_WORK/display" ] && break; sleep 0.1; done
    if [ ! -s "$XD_WORK/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$XD_WORK/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$XD_WORK/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# Starts the program and waits until its window is visible; sets XD_WINDOW, XD_X and XD_Y.
xd_start_program() {
    "$1" >"$XD_WORK/app.log" 2>&1 &
    XD_APP=$!
    XD_WINDOW=
    for _ in $(seq 1000); do
        XD_WINDOW=$(xdotool search --onlyvisible --name '^Resonella$' 2>/dev/null | head -n 1) || true
        [ -n "$XD_WINDOW" ] && break
        sleep 0.02
    done
    [ -n "$XD_WINDOW" ] || { echo "the program's window did not appear" >&2; return 1; }
    read -r XD_X XD_Y < <(xdotool getwindowgeometry "$XD_WINDOW" |
        awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
}

# Clicks the centre of a button, named by its caption, at its place in the window.
xd_click() {
    local x y
    case "$1" in
        Simulation) x=$((8 + 824 + 60)); y=$((8 + 296 + 18)) ;;
        START) x=$((316 + 208 + 37)); y=$((416 + 40 + 16)) ;;
        Stopp | Weiter) x=$((316 + 30 + 37)); y=$((416 + 40 + 16)) ;;
        Info) x=$((316 + 32 + 37)); y=$((416 + 96 + 16)) ;;
        Ende) x=$((316 + 118 + 37)); y=$((416 + 96 + 16)) ;;
        *) echo "no button $1" >&2; return 1 ;;
    esac
    xdotool mousemove --window "$XD_WINDOW" "$x" "$y" click 1
}

xd_screenshot() { import -window root "$1"; }

# Waits for the program to end; sets XD_STATUS to its exit code, or to "timeout".
xd_wait_for_exit() {
    XD_STATUS=timeout
    timeout 10 tail --pid="$XD_APP" -f /dev/null || return 0
    XD_STATUS=0
    wait "$XD_APP" || XD_STATUS=$?
    XD_APP=
}

# CPU seconds the program has used so far.
xd_cpu_seconds() {
    awk -v ticks="$(getconf CLK_TCK)" '{ printf "%.3f\n", ($14 + $15) / ticks }' "/proc/$XD_APP/stat"
}

xd_resident_mib() { awk '/VmRSS/ { printf "%.1f\n", $2 / 1024 }' "/proc/$XD_APP/status"; }
