# Builds for finding faults rather than for use.
#
# QUILLERY_SANITIZE: everything (the editor, the library, the tests) with
# AddressSanitizer and UndefinedBehaviorSanitizer; any undefined behaviour
# stops the program.
# QUILLERY_FUZZ: the libFuzzer targets under fuzz/ (clang only); the library
# is built with the coverage the fuzzer steers by.
# QUILLERY_CHECKED: the invariant checks run, whatever the build type: the
# asserts stay in every layer (no NDEBUG; Qt's own Q_ASSERTs too), and the
# text model checks all its invariants at the end of every call that changes
# it (TextDocument::check()), stopping the program when one does not hold.
option(QUILLERY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUILLERY_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(QUILLERY_CHECKED "Keep the asserts and check the text model after every edit" OFF)

if(QUILLERY_CHECKED)
  # After the build type's flags on the command line, so they win over its
  # -DNDEBUG.
  add_compile_options(-UNDEBUG)
  add_compile_definitions(QUILLERY_CHECKED=1 QT_FORCE_ASSERTS)
endif()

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
