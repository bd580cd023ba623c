# The Windows build (cmake/mingw-w64-toolchain.cmake, libraries from tools/windows-deps.sh).
# SDL2 without its main() wrapper: each program chooses between a console and a GUI program.
find_package(SDL2 CONFIG REQUIRED)
add_library(qln_sdl2 INTERFACE)
target_link_libraries(qln_sdl2 INTERFACE SDL2::SDL2)
target_compile_definitions(qln_sdl2 INTERFACE SDL_MAIN_HANDLED)
# libpng is linked statically: its zlib (Debian's MinGW package, a DLL) is named here.
find_package(ZLIB REQUIRED)
set_property(TARGET PkgConfig::PNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
# What the layers' platform files (native/, windows/) link; the rest of Win32 comes by default.
set(QLN_PLATFORM_LIBS Threads::Threads qln_sdl2)
set(QLN_RENDER_LIBS PkgConfig::EPOXY JPEG::JPEG PkgConfig::PNG)
set(QLN_APP_LIBS)
# The programs carry their C++ runtime; the other libraries are DLLs beside them.
add_link_options(-static-libgcc -static-libstdc++)

# The setup dialog's template, linked into every program that runs the dialog: as objects, since
# nothing refers to a resource by symbol.
enable_language(RC)
add_library(qln_windows_resources OBJECT ${PROJECT_SOURCE_DIR}/resources/windows/kelvara.rc)
target_include_directories(qln_windows_resources PRIVATE ${PROJECT_SOURCE_DIR}/src)

# The DLLs the programs load, copied beside them: SDL2, libepoxy, the MP3 decoder (loaded at run
# time), zlib and the threads library of the posix compilers.
set(QLN_WINDOWS_DLLS)
foreach(dll SDL2.dll libepoxy-0.dll libmpg123-0.dll zlib1.dll libwinpthread-1.dll)
  string(MAKE_C_IDENTIFIER ${dll} variable)
  find_file(QLN_DLL_${variable} ${dll} PATHS ${KELVARA_WINDOWS_PREFIX}/bin /usr/${mingw_triple}/lib
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  list(APPEND QLN_WINDOWS_DLLS ${QLN_DLL_${variable}})
endforeach()
# Their licences, and the show's own, go into licenses/ beside them.
add_custom_target(qln_windows_dlls ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVARA_SHOW_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QLN_WINDOWS_DLLS} ${KELVARA_SHOW_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KELVARA_WINDOWS_PREFIX}/share/licenses ${KELVARA_SHOW_DIR}/licenses
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/debian/copyright
    ${KELVARA_SHOW_DIR}/licenses/kelvara.txt
  COMMENT "Copying the DLLs and their licences beside the programs" VERBATIM)

# run/PROGRAM: each program as this machine's shell starts it, under Wine (tools/wine-run.sh),
# for the tests and tools that take a program to run (tools/compare-frames.sh).
foreach(program kelvara kelvara-capture kelvara-lwinfo)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/run/${program} CONTENT
    "#!/bin/sh\nexec \"${PROJECT_SOURCE_DIR}/tools/wine-run.sh\" \"${KELVARA_SHOW_DIR}/${program}.exe\" \"$@\"\n")
  file(CHMOD ${CMAKE_BINARY_DIR}/run/${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

# package/: the zip of the show folder and its installer (tools/windows-package.sh).
set(QLN_WINDOWS_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(QLN_WINDOWS_INSTALLER ${QLN_WINDOWS_PACKAGE_DIR}/kelvara-${PROJECT_VERSION}-setup.exe)
add_custom_target(kelvara-windows-packages
  COMMAND ${PROJECT_SOURCE_DIR}/tools/windows-package.sh ${KELVARA_SHOW_DIR} ${QLN_WINDOWS_PACKAGE_DIR} ${PROJECT_VERSION}
  DEPENDS kelvara kelvara-capture kelvara-lwinfo qln_windows_dlls kelvara-data
  COMMENT "Packaging the Windows zip and installer" VERBATIM)
