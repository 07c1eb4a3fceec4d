# Shared set-up of run.sh and test.sh (sourced, not run): installs the Debian packages that are
# missing, then leaves the caller in the project's root folder.

RUN_PACKAGES=(build-essential cmake qt6-base-dev qt6-svg-dev fonts-liberation fonts-dejavu-core)
# The real-window tests run the program in an X11 session (Xvfb with openbox) and in a Wayland
# session (weston with Xwayland), and drive it through the accessibility bus.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb openbox xdotool imagemagick weston xwayland
    qt6-wayland dbus at-spi2-core python3-pyatspi desktop-file-utils appstream)
# The arm64 cross-build, tested under user-mode emulation; the host's moc and rcc serve it.
ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user qt6-base-dev:arm64 qt6-svg-dev:arm64 qt6-wayland:arm64
    libgtest-dev:arm64)

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

say() { printf 'resonella: %s\n' "$*" >&2; }

missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$package"
        fi
    done
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo "$@"
    else
        say "run this as root, then run this script again:"
        printf '  sudo %s\n' "$*" >&2
        exit 1
    fi
}

# Lets dpkg install packages of a foreign architecture (such as arm64) beside the native ones.
ensure_architecture() {
    [ "$1" = "$(dpkg --print-architecture)" ] && return 0
    dpkg --print-foreign-architectures | grep -qx "$1" && return 0
    say "adding the $1 architecture to dpkg"
    as_root dpkg --add-architecture "$1"
}

# Installs the named packages that are missing, as root or through sudo; otherwise stops with
# the exact command to run.
ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0

    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            apt=(sudo apt-get)
        else
            say "these packages are missing: ${missing[*]}"
            say "install them as root, then run this again:"
            printf '  sudo apt-get update && sudo apt-get install -y --no-install-recommends %s\n' \
                "${missing[*]}" >&2
            exit 1
        fi
    fi
    say "installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -q >/dev/null || { say "apt-get update failed"; exit 1; }
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" \
        >/dev/null || { say "apt-get install failed"; exit 1; }
}
