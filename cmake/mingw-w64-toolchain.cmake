# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which has
# std::thread and std::mutex), and runs what it builds under Wine.
#   KELVARA_WINDOWS_PREFIX   the prefix the Windows libraries were installed into
#                            (tools/windows-deps.sh); taken from the environment when not given
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triple x86_64-w64-mingw32)

# The unsuffixed compilers follow whichever thread model was installed last: name posix's.
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

if(NOT KELVARA_WINDOWS_PREFIX AND DEFINED ENV{KELVARA_WINDOWS_PREFIX})
  set(KELVARA_WINDOWS_PREFIX $ENV{KELVARA_WINDOWS_PREFIX})
endif()
# try_compile projects read this file again: hand them the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVARA_WINDOWS_PREFIX)

# Headers, libraries and packages come from the MinGW tree and the Windows prefix only; programs
# (nasm, windres, pkg-config) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${KELVARA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the .pc files of the Windows prefix and of the MinGW tree (zlib), no others.
if(KELVARA_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${KELVARA_WINDOWS_PREFIX}/lib/pkgconfig:/usr/${mingw_triple}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
