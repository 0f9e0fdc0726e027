# Sanitizer builds.
#
# PARDEX_SANITIZE: everything (program, tools, tests) with AddressSanitizer and
# UndefinedBehaviorSanitizer; any finding ends the process with an error.
#
# PARDEX_FUZZ: the libFuzzer targets of fuzz/ (clang only). The program's logic is built
# with coverage instrumentation and both sanitizers; the windows, tests and benchmarks are
# left out.
option(PARDEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PARDEX_FUZZ "Build the libFuzzer targets (clang) instead of the program" OFF)

set(PARDEX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                           -fno-omit-frame-pointer)

if(PARDEX_SANITIZE AND PARDEX_FUZZ)
  message(FATAL_ERROR "PARDEX_SANITIZE and PARDEX_FUZZ are separate builds")
endif()

# The sanitizers' reports name each frame's function, file and line, which line tables give;
# the full debug information of a Debug build (every type and variable) would take a large
# part of these builds' time and most of their disk.
if(PARDEX_SANITIZE)
  add_compile_options(${PARDEX_SANITIZER_FLAGS})
  add_link_options(${PARDEX_SANITIZER_FLAGS})
  string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
endif()

if(PARDEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PARDEX_FUZZ needs clang (CXX=clang++)")
  endif()
  set(PARDEX_BUILD_TESTS OFF CACHE BOOL "" FORCE)
  set(PARDEX_BUILD_BENCH OFF CACHE BOOL "" FORCE)
  # Line tables, as for the sanitizer build.
  string(REPLACE "-g" "-gline-tables-only" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
endif()

# Instruments a library of the program for the fuzz targets that link it; whatever links
# it gets the sanitizers' run-time.
function(pardex_fuzz_instrument target)
  if(PARDEX_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${PARDEX_SANITIZER_FLAGS}
                                             -O1)
    target_link_options(${target} INTERFACE ${PARDEX_SANITIZER_FLAGS})
  endif()
endfunction()
