# Builds for finding faults rather than for use.
#
# QUILLERY_SANITIZE: everything (the editor, the library, the tests) with
# AddressSanitizer and UndefinedBehaviorSanitizer; any undefined behaviour
# stops the program.
# QUILLERY_FUZZ: the libFuzzer targets under fuzz/ (clang only); the library
# is built with the coverage the fuzzer steers by.
option(QUILLERY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUILLERY_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(QUILLERY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QUILLERY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUILLERY_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
