#!/usr/bin/env bash
# Builds Resonella with its tests and runs the whole suite with ctest.
# Usage: scripts/test.sh [PRESET]   (release by default; asan for the sanitizer build)
# Installs missing Debian packages first. Tests that need a real X display start their own Xvfb.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

preset=${1:-release}
ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
