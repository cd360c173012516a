# KORVEL_SANITIZE and KORVEL_FUZZ instrument every target of the build with AddressSanitizer
# and UndefinedBehaviorSanitizer. Any undefined behaviour stops the program (no recovery), so
# a test that meets one fails instead of printing a report nobody reads. The fuzzing build
# also gives every library libFuzzer's coverage counters; only the fuzz targets link
# libFuzzer's main (fuzz/CMakeLists.txt).
if(KORVEL_SANITIZE OR KORVEL_FUZZ)
  set(korvel_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  if(KORVEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "KORVEL_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
    endif()
    list(APPEND korvel_sanitizers -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${korvel_sanitizers})
  add_link_options(-fsanitize=address,undefined)
endif()
