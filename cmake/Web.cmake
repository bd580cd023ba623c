# The show as a static web site, built with emscripten into site/: index.html, the page's script
# and style, kelvara.js, kelvara.wasm and kelvara.data (the show directory packed, music included).
#   KELVARA_WEB_SHOW_DIR      a native build's show directory, whose data/, tsv_kel.mp3 and
#                             tsv_kel.nfo are packed (the data tool runs natively)
#   KELVARA_WEB_JPEG_SOURCE   an unpacked libjpeg-turbo source tree, compiled here for WebAssembly
set(KELVARA_WEB_SHOW_DIR "" CACHE PATH "Show directory of a native build")
set(KELVARA_WEB_JPEG_SOURCE "" CACHE PATH "libjpeg-turbo source tree")
option(KELVARA_WEB_ASYNCIFY "Let start-up's loops yield to the browser through Asyncify" ON)
foreach(var KELVARA_WEB_SHOW_DIR KELVARA_WEB_JPEG_SOURCE)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "${var} must name a directory (see tools/dev.sh web)")
  endif()
endforeach()

set(KELVARA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${KELVARA_SITE_DIR})

# libjpeg-turbo without SIMD; CMake's type-size checks misread under emscripten, so the two
# sizes are given.
include(ExternalProject)
set(web_jpeg_build ${CMAKE_BINARY_DIR}/libjpeg)
file(MAKE_DIRECTORY ${web_jpeg_build})
ExternalProject_Add(web_jpeg_build
  SOURCE_DIR ${KELVARA_WEB_JPEG_SOURCE}
  BINARY_DIR ${web_jpeg_build}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
             -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0 -DSIZE_T=4 -DUNSIGNED_LONG=4
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${web_jpeg_build}/libjpeg.a)
add_library(web_jpeg STATIC IMPORTED)
set_target_properties(web_jpeg PROPERTIES IMPORTED_LOCATION ${web_jpeg_build}/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES "${KELVARA_WEB_JPEG_SOURCE};${web_jpeg_build}")
add_dependencies(web_jpeg web_jpeg_build)

# The layers with the browser's platform files (src/*/web/) in place of the desktop's; of the
# libraries the desktop links, only libjpeg is compiled for the browser, the rest is emscripten's.
set(QLN_RENDER_LIBS web_jpeg)
add_subdirectory(src)

set(src ${PROJECT_SOURCE_DIR}/src)
qln_program(kelvara ${src}/app/web/web_main.cpp)
set_target_properties(kelvara PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KELVARA_SITE_DIR} SUFFIX ".js")
set(show ${KELVARA_WEB_SHOW_DIR})
target_link_options(kelvara PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--preload-file ${show}/data@/data" "SHELL:--preload-file ${show}/tsv_kel.mp3@/tsv_kel.mp3"
  "SHELL:--preload-file ${show}/tsv_kel.nfo@/tsv_kel.nfo")
if(KELVARA_WEB_ASYNCIFY)
  # The program yields to the browser at two awaits only, the page's start screen and its next
  # frame (the EM_ASYNC_JS imports of app/web/web_page.cpp; emscripten's default imports name no
  # other import of this program). In the optimised build the stack there is always main,
  # RunProgram (start-up and the show loop inlined into it) and, through a virtual call, one of
  # WebHost's ChooseSettings and FramePresented (the awaiting helpers inlined into them): those
  # four functions, and no other, are instrumented, so no drawing code pays for the unwinding.
  # A build that inlines otherwise traps at its first await; the web tests start, play and stop it.
  target_link_options(kelvara PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576 -sASYNCIFY_IGNORE_INDIRECT=1
    "SHELL:-sASYNCIFY_ONLY=['main','RunProgram(*)','WebHost::ChooseSettings(*)','WebHost::FramePresented(*)']")
endif()
file(GLOB_RECURSE web_data CONFIGURE_DEPENDS ${show}/data/*)
set_property(TARGET kelvara APPEND PROPERTY LINK_DEPENDS ${web_data} ${show}/tsv_kel.mp3 ${show}/tsv_kel.nfo)

# The page itself, copied beside the program.
file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/web/*)
set(page_outputs)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${KELVARA_SITE_DIR}/${name} DEPENDS ${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${KELVARA_SITE_DIR}/${name})
  list(APPEND page_outputs ${KELVARA_SITE_DIR}/${name})
endforeach()
add_custom_target(kelvara_page ALL DEPENDS ${page_outputs})
