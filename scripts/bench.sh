#!/usr/bin/env bash
# Runs the benchmarks, then measures the real program in real desktop sessions: steps per second
# of a run in an X11 session (Xvfb with openbox) and a Wayland session (weston, headless, with
# Xwayland), each at two screen sizes, with the program's own choice of platform and with native
# Wayland named on the command line; the display server's CPU per step; CPU use while stopped and
# on the information screen; the time until the window shows; resident memory. Prints tables.
# RUN_SECONDS sets the length of each measured run (10 s by default); SIZES the screen sizes.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" bc
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

run_seconds=${RUN_SECONDS:-10}
sizes=${SIZES:-1920x1200 3840x2160}
idle_seconds=5
program=build/release/app/resonella
check=build/release/tests/app/screenshot_check
results=$(mktemp)
trap 'rm -f "$results"' EXIT

build/release/bench/resonella_bench --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"?(StepPendulumsOnce|LoopPass)/ { gsub(/"/, "", $1); printf "%s\t%.1f ns\n", $1, $4 }' |
    column -t -s $'\t'
echo

# One measured run in a fresh session: prints a table row. With "idle", also the CPU use while
# stopped and on the information screen, the start-up time and resident memory.
measure() (
    local kind=$1 size=$2 platform=$3 extras=${4:-}
    source tests/app/session.sh
    session_start "$kind" "$size"
    local started shown before after steps server_cpu xwayland xwayland_cpu=0
    started=$(date +%s.%N)
    session_start_program "$program" ${platform:+-platform "$platform"}
    shown=$(date +%s.%N)
    session_press Simulation
    sleep 0.5
    local server_before app_before
    server_before=$(session_cpu_seconds "$SESSION_SERVER")
    xwayland=$(pgrep -x Xwayland -P "$SESSION_SERVER" || true)
    [ -n "$xwayland" ] && xwayland_cpu=$(session_cpu_seconds "$xwayland")
    app_before=$(session_cpu_seconds "$SESSION_APP")
    before=$(date +%s.%N)
    session_press START
    sleep "$run_seconds"
    session_press Stopp
    after=$(date +%s.%N)
    server_cpu=$(echo "$(session_cpu_seconds "$SESSION_SERVER") - $server_before" | bc)
    [ -n "$xwayland" ] && xwayland_cpu=$(echo "$(session_cpu_seconds "$xwayland") - $xwayland_cpu" | bc)
    local app_cpu memory
    app_cpu=$(echo "$(session_cpu_seconds "$SESSION_APP") - $app_before" | bc)
    memory=$(session_resident_mib)
    sleep 0.5
    session_screenshot "$SESSION_WORK/screen.png"
    steps=$("$check" step "$SESSION_WORK/screen.png" 1) || steps=0
    local seconds
    seconds=$(echo "$after - $before" | bc -l)
    printf '%s\t%s\t%s\t%.0f\t%.2f\t%.2f\t%.2f\n' "$kind" "$size" "$(session_platform)" \
        "$(echo "$steps / $seconds" | bc -l)" \
        "$(echo "1000000 * $server_cpu / ($steps + 1)" | bc -l)" \
        "$(echo "1000000 * $xwayland_cpu / ($steps + 1)" | bc -l)" \
        "$(echo "1000000 * $app_cpu / ($steps + 1)" | bc -l)" >>"$results"
    if [ "$extras" = idle ]; then
        local cpu stopped_cpu info_cpu
        cpu=$(session_cpu_seconds "$SESSION_APP"); sleep "$idle_seconds"
        stopped_cpu=$(echo "$(session_cpu_seconds "$SESSION_APP") - $cpu" | bc)
        session_press Info; sleep 0.3
        cpu=$(session_cpu_seconds "$SESSION_APP"); sleep "$idle_seconds"
        info_cpu=$(echo "$(session_cpu_seconds "$SESSION_APP") - $cpu" | bc)
        session_press Simulation
        {
            printf 'CPU while stopped\t%.1f %% over %s s\n' "$(echo "100 * $stopped_cpu / $idle_seconds" | bc -l)" "$idle_seconds"
            printf 'CPU on the information screen\t%.1f %% over %s s\n' "$(echo "100 * $info_cpu / $idle_seconds" | bc -l)" "$idle_seconds"
            printf 'window on the accessibility bus after start\t%.2f s\n' "$(echo "$shown - $started" | bc -l)"
            printf 'resident memory after the run\t%s MiB\n' "$memory"
        } >"$results.idle"
    fi
    session_press Ende
    session_wait_for_exit
)

extras=idle
for size in $sizes; do
    measure x11 "$size" "" "$extras"
    extras=
    measure wayland "$size" ""
    measure wayland "$size" wayland
done

{
    printf 'session\tscreen\tplatform\tsteps/s\tserver µs/step\tXwayland µs/step\tprogram µs/step\n'
    cat "$results"
} | column -t -s $'\t'
echo
column -t -s $'\t' "$results.idle"
rm -f "$results.idle"
