# Cross-compiles for 32-bit Windows with Debian's mingw-w64. The posix thread model, since the
# win32 one has no std::mutex; the programs run under Wine for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(triple i686-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)
# VISTREL_WIN32_PREFIX: where scripts/build-windows installs the libraries it builds.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${VISTREL_WIN32_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static: with only -static-libgcc -static-libstdc++ the programs still need
# libwinpthread-1.dll. Large-address-aware gives a 32-bit process 4 GiB on 64-bit Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--large-address-aware")

# Tests run through Wine; scripts/build-windows gives each run its own WINEPREFIX.
find_program(VISTREL_WINE wine)
if(VISTREL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VISTREL_WINE})
endif()
