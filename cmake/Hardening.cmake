# Debian's hardening flags (what dpkg-buildflags gives with hardening=+all on amd64) for the
# optimised desktop builds the package is made from: fortified libc calls, stack protector,
# format checks, PIE, and a read-only relocation table bound at start-up. The sanitizer and
# fuzzing builds keep their own flags.
option(KELVARA_HARDENING "Build with Debian's hardening flags (optimised desktop builds)" ON)
if(NOT KELVARA_HARDENING OR WIN32 OR KELVARA_SANITIZE OR KELVARA_TSAN OR KELVARA_FUZZ)
  return()
endif()
set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
  "$<${optimised}:-D_FORTIFY_SOURCE=2>")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_link_options(-Wl,-z,relro -Wl,-z,now)
