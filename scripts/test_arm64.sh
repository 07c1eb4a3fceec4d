#!/usr/bin/env bash
# Cross-builds Resonella for arm64 and runs the whole test suite under qemu-user, the real-window
# tests in X11 and Wayland sessions of this machine included. Installs the arm64 tool chain and
# libraries first (Debian multiarch).
# Every emulated test is killed outright when it overruns, so a stalled test cannot hang the run.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

test_seconds=300
suite_seconds=1800

ensure_architecture arm64
ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${ARM64_PACKAGES[@]}"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64
# Qt Test's stack dump would attach a native gdb to the emulator: leave it out.
cd build/arm64
QTEST_DISABLE_STACK_DUMP=1 timeout -s KILL "$suite_seconds" \
    ctest --output-on-failure -j 2 --timeout "$test_seconds"
