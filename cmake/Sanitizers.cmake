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
