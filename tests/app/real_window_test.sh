#!/usr/bin/env bash
# Drives the real program in a real X window on its own Xvfb: "Simulation", "START", a run of
# about a second, "Stopp"; the screenshot must show exactly the renderers' picture of some step
# of that run. Then "Ende " must end the program with exit code 0.
# Usage: real_window_test.sh RESONELLA SCREENSHOT_CHECK
set -euo pipefail
source "$(dirname "$0")/x_driver.sh"
program=$1
check=$2

xd_start_display
xd_start_program "$program"
xd_click Simulation; sleep 0.3
xd_click START; sleep 1
xd_click Stopp; sleep 0.5
xd_screenshot "$XD_WORK/screen.png"
steps=$("$check" "$XD_WORK/screen.png" "$XD_X" "$XD_Y") || { cat "$XD_WORK/app.log"; exit 1; }
echo "the screenshot shows step $steps of the run"

xd_click Ende
xd_wait_for_exit
if [ "$XD_STATUS" != 0 ]; then
    echo "the program ended with exit code $XD_STATUS"
    cat "$XD_WORK/app.log"
    exit 1
fi
echo "the program ended with exit code 0"
