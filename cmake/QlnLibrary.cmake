# The folders of platform code each build takes, beside every library's portable files (a header
# stays in the library's folder: what it declares is the same on every platform):
#   native/  the desktop programs' (Linux and Windows): windows, sound devices, capture, dialogs
#   linux/   Linux's own: EGL, ALSA, GTK, libmpg123 loaded at run time, POSIX processes, signals
#   windows/ Windows's own, standing in for linux/: WGL, LoadLibrary, Win32 processes and dialogs
#   web/     the browser's (emscripten), standing in for native/ and linux/
set(QLN_LINUX_FOLDERS native linux)
set(QLN_WINDOWS_FOLDERS native windows)
set(QLN_WEB_FOLDERS web)

# qln_library_sources(OUT DIR [EXCLUDE file...]): the .cpp and .c files under DIR (relative to the
# calling folder) that its library takes in this build: all but the EXCLUDEd ones, those in another
# platform's folders and programs' entry points (main.cpp, *_main.cpp, built into their programs by
# qln_program). Decided on the path inside the library, since the folder the repository was
# cloned into may be named anything.
function(qln_library_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  if(EMSCRIPTEN)
    set(taken ${QLN_WEB_FOLDERS})
  elseif(WIN32)
    set(taken ${QLN_WINDOWS_FOLDERS})
  else()
    set(taken ${QLN_LINUX_FOLDERS})
  endif()
  set(others ${QLN_LINUX_FOLDERS} ${QLN_WINDOWS_FOLDERS} ${QLN_WEB_FOLDERS})
  list(REMOVE_ITEM others ${taken})
  get_filename_component(folder "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.c")
  set(sources)
  foreach(source IN LISTS found)
    file(RELATIVE_PATH in_library "${folder}" "${source}")
    string(REPLACE "/" ";" folders "${in_library}")
    list(POP_BACK folders name)
    set(other_platform FALSE)
    foreach(other IN LISTS others)
      if(other IN_LIST folders)
        set(other_platform TRUE)
      endif()
    endforeach()
    if(NOT (other_platform OR in_library IN_LIST ARG_EXCLUDE OR name MATCHES "^(main|.*_main)\\.cpp$"))
      list(APPEND sources "${source}")
    endif()
  endforeach()
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

# qln_library(NAME DIR [EXCLUDE file...] DEPS dep...)
# One static library per subsystem folder, its sources globbed so that a new class file
# needs no edit here. A folder with no sources yet gives an interface library. Configure says how
# many sources each library takes; with --log-level=VERBOSE it lists them.
function(qln_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  qln_library_sources(sources "${dir}" EXCLUDE ${ARG_EXCLUDE})
  list(LENGTH sources count)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  message(STATUS "${name}: ${count} sources from ${folder}/")
  set(taken)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH source "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${source}")
    string(APPEND taken " ${source}")
  endforeach()
  message(VERBOSE "${name}:${taken}")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${QLN_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qln_program(NAME ENTRY): a program of the show, its entry point over the app library.
function(qln_program name entry)
  add_executable(${name} ${entry})
  target_compile_options(${name} PRIVATE ${QLN_WARNINGS})
  target_link_libraries(${name} PRIVATE qln_app)
  if(KELVARA_SANITIZE AND NOT WIN32)
    qln_keep_libraries_loaded(${name})
  endif()
endfunction()

# qln_test_suite(NAME DIR DEPS dep...): one GoogleTest binary for the .cpp files of a folder, with
# what every test process gets (qln_test_process, tests/CMakeLists.txt) and only the DEPS it tests.
function(qln_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  qln_library_sources(sources ${dir})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${name} PRIVATE ${QLN_TEST_OPTIONS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE qln_test_process ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT WIN32)
    qln_keep_libraries_loaded(${name})
  endif()
  # GoogleTest's header is most of a test file's compile time: parse it once per suite.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  # A cross build lists its tests when ctest runs, under the emulator (Wine) and its display.
  set(discovery POST_BUILD)
  if(CMAKE_CROSSCOMPILING)
    set(discovery PRE_TEST)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE ${discovery})
endfunction()
