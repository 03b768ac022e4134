# Cross-compiling for the handheld with its own SDK: a cross compiler plus a
# sysroot holding SDL 1.2, SDL_image, SDL_mixer, SDL_gfx, libpng and libsndfile
# built for the device. The compiler has to speak C++20 (GCC 10 or later).
#
#   cmake -S . -B build-handheld -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-handheld-sdk.cmake \
#         -DBUZZ_SDK_ROOT=/opt/handheld-sdk -DBUZZ_SDK_PREFIX=arm-linux-gnueabi- \
#         -DBUZZ_CONTENT_TOOL=$PWD/build-armhf-host/buzz_content -DBUZZ_TESTS=OFF -DBUZZ_BENCH=OFF
#   cmake --build build-handheld -j2
#   DESTDIR=$PWD/sd-card cmake --install build-handheld --prefix /   # sd-card/buzz/: buzz, buzz.gpe, bmp/, wav/
#
# Every path can be set on its own when the SDK is laid out differently:
#   BUZZ_SDK_ROOT            the SDK's top directory
#   BUZZ_SDK_PREFIX          the cross tools' prefix, e.g. arm-linux-gnueabi-
#   BUZZ_SDK_BIN             where those tools live        (default BUZZ_SDK_ROOT/bin)
#   BUZZ_SDK_SYSROOT         the device's root filesystem  (default BUZZ_SDK_ROOT/sysroot)
#   BUZZ_SDK_PKG_CONFIG_DIR  its pkg-config directories    (default under BUZZ_SDK_SYSROOT/usr)
#   BUZZ_SDK_EMULATOR        a runner for its programs     (default qemu-arm -L BUZZ_SDK_SYSROOT, when found)
#
# Debian's armhf cross compiler and the sysroot from scripts/armhf-sysroot make
# a stand-in SDK, which is how this file itself is checked:
#   -DBUZZ_SDK_ROOT=/usr -DBUZZ_SDK_PREFIX=arm-linux-gnueabihf- -DBUZZ_SDK_SYSROOT=$PWD/build-armhf-sysroot

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(BUZZ_SDK_ROOT "" CACHE PATH "Top directory of the handheld SDK")
# The compiler checks run in projects of their own: hand them the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
     BUZZ_SDK_ROOT BUZZ_SDK_PREFIX BUZZ_SDK_BIN BUZZ_SDK_SYSROOT BUZZ_SDK_PKG_CONFIG_DIR BUZZ_SDK_EMULATOR)
if(NOT BUZZ_SDK_ROOT)
  message(FATAL_ERROR "Set BUZZ_SDK_ROOT to the handheld SDK's directory")
endif()
set(BUZZ_SDK_PREFIX "arm-linux-gnueabi-" CACHE STRING "Prefix of the SDK's cross tools")
set(BUZZ_SDK_BIN "${BUZZ_SDK_ROOT}/bin" CACHE PATH "Directory of the SDK's cross tools")
set(BUZZ_SDK_SYSROOT "${BUZZ_SDK_ROOT}/sysroot" CACHE PATH "The device's root filesystem in the SDK")

# A Debian-style sysroot keeps its libraries under a multiarch directory.
string(REGEX REPLACE "-$" "" _buzz_triplet "${BUZZ_SDK_PREFIX}")
set(_buzz_pc_dirs "${BUZZ_SDK_SYSROOT}/usr/lib/pkgconfig:${BUZZ_SDK_SYSROOT}/usr/share/pkgconfig")
if(IS_DIRECTORY "${BUZZ_SDK_SYSROOT}/usr/lib/${_buzz_triplet}")
  set(CMAKE_LIBRARY_ARCHITECTURE ${_buzz_triplet})
  set(_buzz_pc_dirs "${BUZZ_SDK_SYSROOT}/usr/lib/${_buzz_triplet}/pkgconfig:${_buzz_pc_dirs}")
endif()
set(BUZZ_SDK_PKG_CONFIG_DIR "${_buzz_pc_dirs}" CACHE STRING "pkg-config directories of the SDK, colon separated")

set(CMAKE_C_COMPILER "${BUZZ_SDK_BIN}/${BUZZ_SDK_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${BUZZ_SDK_BIN}/${BUZZ_SDK_PREFIX}g++")
set(CMAKE_SYSROOT "${BUZZ_SDK_SYSROOT}")

# 64-bit file offsets on a 32-bit system: without them readdir gives up
# (EOVERFLOW) on a directory whose entry offsets need 64 bits, as ext4's
# hashed offsets do under qemu-user on a 64-bit host.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")

set(CMAKE_FIND_ROOT_PATH "${BUZZ_SDK_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_LIBDIR} "${BUZZ_SDK_PKG_CONFIG_DIR}")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${BUZZ_SDK_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

if(NOT DEFINED BUZZ_SDK_EMULATOR)
  find_program(_buzz_qemu_arm qemu-arm)
  set(BUZZ_SDK_EMULATOR "")
  if(_buzz_qemu_arm)
    set(BUZZ_SDK_EMULATOR "${_buzz_qemu_arm};-L;${BUZZ_SDK_SYSROOT}")
  endif()
  set(BUZZ_SDK_EMULATOR "${BUZZ_SDK_EMULATOR}" CACHE STRING "Runs the SDK's programs on this machine (tests, generator)")
endif()
if(BUZZ_SDK_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${BUZZ_SDK_EMULATOR}")
endif()

# A build for the device: its joystick buttons pass straight through and the
# game hands over to the menu launcher when it leaves.
set(BUZZ_HANDHELD ON CACHE BOOL "Build for the handheld: joystick buttons pass through, leave to its launcher")
