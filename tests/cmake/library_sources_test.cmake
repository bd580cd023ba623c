# Which sources a library takes, for a repository cloned into a folder whose path holds "web/",
# "linux/", "test" and a space: each build takes its own platform folders (native/ and linux/, or
# web/) and leaves out the other platform's by the path inside the library, the EXCLUDEd files by
# name and the programs' entry points, and nothing else.
#   cmake -DQLN_MODULE=<cmake/QlnLibrary.cmake> -DSCRATCH=<a folder of the build tree> -P <this file>
set(clone "${SCRATCH}/src/web/linux/test x/kelvara")
file(REMOVE_RECURSE "${SCRATCH}")
foreach(file src/lib/a.cpp src/lib/webcam.cpp src/lib/web_view.c src/lib/sub/web.cpp src/lib/sub/b.cpp
             src/lib/web/browser.cpp src/lib/sub/web/page.cpp src/lib/skipped.cpp src/lib/notes.txt
             src/lib/native/desktop.cpp src/lib/linux/egl.cpp src/lib/main.cpp src/lib/web/web_main.cpp)
  file(WRITE "${clone}/${file}" "")
endforeach()
file(WRITE "${clone}/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(clone NONE)
include(\"${QLN_MODULE}\")
qln_library_sources(native src/lib EXCLUDE skipped.cpp)
set(EMSCRIPTEN ON)
qln_library_sources(browser src/lib EXCLUDE skipped.cpp)
foreach(build native browser)
  list(TRANSFORM \${build} REPLACE \".*/src/lib/\" \"\")
  list(SORT \${build})
  list(JOIN \${build} \" \" \${build})
  message(\"\${build}: \${\${build}}\")
endforeach()
")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${clone}" -B "${clone}/build" RESULT_VARIABLE failed
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE "${SCRATCH}")
if(failed)
  message(FATAL_ERROR "configure failed:\n${out}")
endif()
foreach(expected
    "native: a.cpp linux/egl.cpp native/desktop.cpp sub/b.cpp sub/web.cpp web_view.c webcam.cpp"
    "browser: a.cpp sub/b.cpp sub/web.cpp sub/web/page.cpp web/browser.cpp web_view.c webcam.cpp")
  string(FIND "${out}" "${expected}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${expected}\" in:\n${out}")
  endif()
endforeach()
