# Warnings and options for our own targets, and the sanitizer builds selected by option.
set(QLN_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(KELVARA_WERROR)
  list(APPEND QLN_WARNINGS -Werror)
endif()
# Test code is compiled without optimisation: a GoogleTest file builds twice as fast at -O0 (under
# the sanitizers three to four times), and a test spends its time in the code it tests, which
# keeps the build's optimisation.
set(QLN_TEST_OPTIONS ${QLN_WARNINGS} -O0)

if(KELVARA_SANITIZE AND KELVARA_TSAN)
  message(FATAL_ERROR "KELVARA_SANITIZE and KELVARA_TSAN cannot be combined")
endif()
if(KELVARA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KELVARA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# qln_keep_libraries_loaded(TARGET): the process keeps every shared library it loads until it ends
# (tests/resident_libraries.cpp: a dlclose that unloads nothing, which the linker exports so that
# every library of the process calls it), and the leak checker's settings for this system. Every
# test binary has it, and under the sanitizers so do the programs the tests start, whose leak
# checks see the same drivers and the same C library.
function(qln_keep_libraries_loaded target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/resident_libraries.cpp)
  target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
endfunction()
