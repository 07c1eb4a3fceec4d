#!/usr/bin/env bash
# Drives the real program in a real desktop session: "Simulation", "START", a run until the plot
# has moved on by a few columns, "Stopp". The screenshot must show exactly the renderers' picture
# of a step well after START. Then "Ende " must end the program with exit code 0.
# Usage: real_window_test.sh [--emulator COMMAND] x11|wayland RESONELLA SCREENSHOT_CHECK [PLATFORM]
# With PLATFORM the program is started with "-platform PLATFORM" and must run on it. COMMAND
# (words split at blanks) runs the program and the check when they are built for another machine.
set -euo pipefail
source "$(dirname "$0")/session.sh"
emulator=()
if [ "$1" = --emulator ]; then
    read -ra emulator <<<"$2"
    shift 2
fi
kind=$1
program=("${emulator[@]}" "$2")
check=("${emulator[@]}" "$3")
platform=${4:-}

# The traces start at plot column 10; at the initial speed a new column follows every 400 steps.
first_column=10
run_columns=3
min_step=400

shot() { session_screenshot "$SESSION_WORK/$1.png"; }
view_shown() { shot view && "${check[@]}" column "$SESSION_WORK/view.png" >/dev/null 2>&1; }
trace_reaches() {
    shot run
    local column
    column=$("${check[@]}" column "$SESSION_WORK/run.png" 2>/dev/null) && [ "$column" -ge "$1" ]
}
picture_stable() {
    shot stopped
    "${check[@]}" same "$SESSION_WORK/stopped.png" "$SESSION_WORK/before.png" && return 0
    mv "$SESSION_WORK/stopped.png" "$SESSION_WORK/before.png"
    return 1
}

session_start "$kind"
session_start_program "${program[@]}" ${platform:+-platform "$platform"}
echo "the program runs on $(session_platform) in the $kind session"
if [ -n "$platform" ] && [[ "$(session_platform)" != "$platform"* ]]; then
    session_fail "the program did not take the platform $platform that it was started with"
fi

session_press Simulation
session_poll view_shown || session_fail "the oscillator view is not shown after \"Simulation\""
session_press START
session_poll trace_reaches $((first_column + run_columns)) ||
    session_fail "the run did not carry the plot $run_columns columns on after \"START\""
session_press Stopp
shot before
session_poll picture_stable || session_fail "the picture did not settle after \"Stopp\""
steps=$("${check[@]}" step "$SESSION_WORK/before.png" "$min_step") ||
    session_fail "the screenshot shows no step from $min_step on of the run"
echo "the screenshot shows step $steps of the run"

session_press Ende
session_wait_for_exit
[ "$SESSION_STATUS" = 0 ] || session_fail "the program ended with exit code $SESSION_STATUS"
echo "the program ended with exit code 0"
