# Cross-compiling for 32-bit ARM Linux (armhf) with Debian's cross toolchain
# (crossbuild-essential-armhf) against a sysroot of Debian's armhf packages,
# as made by scripts/armhf-sysroot.
#
#   scripts/armhf-sysroot
#   cmake -S . -B build-armhf-host -DBUZZ_TESTS=OFF -DBUZZ_BENCH=OFF
#   cmake --build build-armhf-host --target buzz_content -j2
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake \
#         -DBUZZ_CONTENT_TOOL=$PWD/build-armhf-host/buzz_content
#   cmake --build build-armhf -j2
#   cd build-armhf && ctest -E e2e          # every test program runs under qemu-arm
#
# Without BUZZ_CONTENT_TOOL the ARM content generator is built too and run
# under qemu-arm at build time, which works but is slower.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(BUZZ_CROSS_PREFIX arm-linux-gnueabihf- CACHE STRING "Prefix of the cross compiler's tools")
get_filename_component(_buzz_repo "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(BUZZ_ARMHF_SYSROOT "${_buzz_repo}/build-armhf-sysroot" CACHE PATH
    "armhf sysroot unpacked from Debian packages (scripts/armhf-sysroot)")

# The compiler checks run in projects of their own: hand them the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BUZZ_CROSS_PREFIX BUZZ_ARMHF_SYSROOT)

if(NOT EXISTS "${BUZZ_ARMHF_SYSROOT}/usr/include")
  message(FATAL_ERROR "No armhf sysroot at ${BUZZ_ARMHF_SYSROOT}: run scripts/armhf-sysroot first")
endif()

set(CMAKE_C_COMPILER ${BUZZ_CROSS_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${BUZZ_CROSS_PREFIX}g++)
set(CMAKE_SYSROOT "${BUZZ_ARMHF_SYSROOT}")

# 64-bit file offsets on a 32-bit system: without them readdir gives up
# (EOVERFLOW) on a directory whose entry offsets need 64 bits, as ext4's
# hashed offsets do under qemu-user on a 64-bit host.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")

# Headers and libraries only from the sysroot; programs (pkg-config, the
# generator given in BUZZ_CONTENT_TOOL) from the host.
set(CMAKE_FIND_ROOT_PATH "${BUZZ_ARMHF_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the sysroot's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_LIBDIR}
    "${BUZZ_ARMHF_SYSROOT}/usr/lib/arm-linux-gnueabihf/pkgconfig:${BUZZ_ARMHF_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${BUZZ_ARMHF_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

# ctest, gtest discovery and the content step run ARM programs through qemu,
# which finds the ARM loader and libraries in the sysroot; the wrapper lets a
# test program start itself again without binfmt_misc.
set(CMAKE_CROSSCOMPILING_EMULATOR "${_buzz_repo}/scripts/qemu-arm-run;${BUZZ_ARMHF_SYSROOT}")
