# Cross-build for arm64 Linux with Debian's multiarch packages; tests run under qemu-user.
# The host's moc and rcc serve, so programs are looked up on the host only. The emulator loads
# the arm64 C library that the multiarch Qt was built against (/lib/aarch64-linux-gnu), not the
# cross compiler's copy in /usr/aarch64-linux-gnu: mixing the two stalls Qt Test at start-up.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)
