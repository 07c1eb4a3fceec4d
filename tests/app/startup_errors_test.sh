#!/usr/bin/env bash
# What the program says, with exit code 1, when its window cannot be opened: one line when there
# is no display or the display cannot be opened; the toolkit's own account of any other failure.
# Usage: startup_errors_test.sh [EMULATOR...] RESONELLA
set -uo pipefail
program=("$@")
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

# expect LINES PATTERN COMMAND...: exit code 1, and LINES lines of output (any number if 0)
# that match the extended regular expression PATTERN as a whole.
expect() {
    local lines=$1 pattern=$2 output status
    shift 2
    output=$("$@" 2>&1)
    status=$?
    if [ "$status" -ne 1 ] || { [ "$lines" -ne 0 ] && [ "$(printf '%s\n' "$output" | wc -l)" -ne "$lines" ]; } ||
        ! printf '%s' "$output" | tr '\n' ' ' | grep -Eq "^$pattern"; then
        echo "for '$*': exit code $status, output:"
        printf '%s\n' "$output"
        exit 1
    fi
    printf '%s\n' "$output"
}

plain=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime")

expect 1 'resonella: no display found \(DISPLAY is not set\); start it from a graphical desktop session\.' \
    "${plain[@]}" "${program[@]}"
expect 1 'resonella: cannot open the display ":4711"' "${plain[@]}" DISPLAY=:4711 "${program[@]}"
expect 1 'resonella: cannot open the Wayland display "absent"' \
    "${plain[@]}" WAYLAND_DISPLAY=absent QT_QPA_PLATFORM=wayland "${program[@]}"
expect 1 'resonella: cannot open the display ":4711" nor the Wayland display "absent"' \
    "${plain[@]}" DISPLAY=:4711 WAYLAND_DISPLAY=absent XDG_SESSION_TYPE=wayland "${program[@]}"
expect 0 'qt\.qpa\.plugin: Could not find the Qt platform plugin "absent".*resonella: the window system could not be started: .*' \
    "${plain[@]}" QT_QPA_PLATFORM=absent "${program[@]}"
