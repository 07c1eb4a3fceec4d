#!/usr/bin/env bash
# Builds Resonella (Release) and starts it. Installs missing Debian packages first.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    say "no display found (DISPLAY is not set): start this from a graphical desktop session"
    exit 1
fi

ensure_packages "${RUN_PACKAGES[@]}"
cmake --preset run >/dev/null
cmake --build --preset run
exec build/run/app/resonella
