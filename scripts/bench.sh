#!/usr/bin/env bash
# Runs the benchmarks and measures the real program in a real X window on its own Xvfb:
# steps per second of a run, CPU use while stopped and on the information screen, time to the
# first window, resident memory. Prints a short table.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" bc
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
source tests/app/x_driver.sh

run_seconds=${RUN_SECONDS:-10}
idle_seconds=5

build/release/bench/resonella_bench --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"?(StepPendulumsOnce|LoopPass)/ { gsub(/"/, "", $1); printf "%s\t%.1f ns\n", $1, $4 }' \
    >"$XD_WORK/bench.tsv"

xd_start_display
started=$(date +%s.%N)
xd_start_program build/release/app/resonella
shown=$(date +%s.%N)
xd_click Simulation; sleep 0.3
before=$(date +%s.%N)
xd_click START
sleep "$run_seconds"
memory_early=$(xd_resident_mib)
sleep "$run_seconds"
xd_click Stopp
after=$(date +%s.%N)
memory_late=$(xd_resident_mib)
sleep 0.5
xd_screenshot "$XD_WORK/screen.png"
steps=$(build/release/tests/app/screenshot_check "$XD_WORK/screen.png" "$XD_X" "$XD_Y")

cpu=$(xd_cpu_seconds); sleep "$idle_seconds"; stopped_cpu=$(echo "$(xd_cpu_seconds) - $cpu" | bc)
xd_click Info; sleep 0.3
cpu=$(xd_cpu_seconds); sleep "$idle_seconds"; info_cpu=$(echo "$(xd_cpu_seconds) - $cpu" | bc)
xd_click Simulation; sleep 0.3
xd_click Ende
xd_wait_for_exit

{
    cat "$XD_WORK/bench.tsv"
    printf 'steps per second in a real window\t%.0f (%s steps in %.1f s)\n' \
        "$(echo "$steps / ($after - $before)" | bc -l)" "$steps" "$(echo "$after - $before" | bc -l)"
    printf 'CPU while stopped\t%.1f %% over %s s\n' "$(echo "100 * $stopped_cpu / $idle_seconds" | bc -l)" "$idle_seconds"
    printf 'CPU on the information screen\t%.1f %% over %s s\n' "$(echo "100 * $info_cpu / $idle_seconds" | bc -l)" "$idle_seconds"
    printf 'window visible after start\t%.2f s\n' "$(echo "$shown - $started" | bc -l)"
    printf 'resident memory during the run\t%s MiB, %s s later %s MiB\n' "$memory_early" "$run_seconds" "$memory_late"
} | column -t -s $'\t'
