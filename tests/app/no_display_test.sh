#!/usr/bin/env bash
# Without a usable display the program says so in one line and ends with exit code 1.
# Usage: no_display_test.sh [EMULATOR...] RESONELLA
set -uo pipefail
program=("$@")

expect_one_line() {
    local output status
    output=$("$@" 2>&1)
    status=$?
    if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] ||
        [[ "$output" != resonella:*display* ]]; then
        echo "for '$*': exit code $status, output:"
        printf '%s\n' "$output"
        exit 1
    fi
    echo "$output"
}

expect_one_line env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${program[@]}"
expect_one_line env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711 "${program[@]}"
