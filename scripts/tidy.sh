#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over the project's own sources; any finding fails.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" clang-tidy
cmake --preset release >/dev/null
# The generated sources (moc, resources) must exist before they are included.
cmake --build --preset release >/dev/null
git ls-files '*.cpp' | xargs -P 2 -n 4 clang-tidy -p build/release --quiet 2>/dev/null
echo "clang-tidy: no findings"
