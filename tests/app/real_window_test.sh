#!/usr/bin/env bash
# Drives the real program in a real X window on its own Xvfb: "Simulation", "START", a run of
# about a second, "Stopp"; the screenshot must show exactly the renderers' picture of some step
# of that run. Then "Ende " must end the program with exit code 0.
# Usage: real_window_test.sh RESONELLA SCREENSHOT_CHECK [RUN_SECONDS]
set -euo pipefail
program=$1
check=$2
run_seconds=${3:-1}
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$program" >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Resonella$' | head -n 1)
read -r x y < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
# Centres of the buttons, in window coordinates: panel origin plus the button's centre.
click $((8 + 824 + 60)) $((8 + 296 + 18))    # Simulation
click $((316 + 208 + 37)) $((416 + 40 + 16)) # START
sleep "$run_seconds"
click $((316 + 30 + 37)) $((416 + 40 + 16))  # Stopp
sleep 0.5
import -window root "$work/screen.png"
steps=$("$check" "$work/screen.png" "$x" "$y")
echo "the screenshot shows step $steps of the run"

click $((316 + 118 + 37)) $((416 + 96 + 16)) # Ende
status=0
timeout 10 tail --pid="$app" -f /dev/null || { echo "the program did not end"; exit 1; }
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || { echo "the program ended with exit code $status"; cat "$work/app.log"; exit 1; }
echo "the program ended with exit code 0"
