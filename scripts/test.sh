#!/usr/bin/env bash
# Builds Resonella with its tests (Release) and runs the whole suite with ctest.
# Installs missing Debian packages first. Tests that need a real X display start their own Xvfb.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
