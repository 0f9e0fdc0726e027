# Warnings and common compile settings, linked by every target of the project.
add_library(pardex_warnings INTERFACE)
target_compile_options(pardex_warnings INTERFACE -Wall -Wextra)

# Unity builds: the files of a target are compiled in batches, each batch one translation
# unit, so that the headers they share are parsed and their inline code is generated once per
# batch instead of once per file. A file that cannot share a batch (it defines a helper of
# the same name as another file's, or needs a setting of its own) sets the source property
# SKIP_UNITY_BUILD_INCLUSION.
option(PARDEX_UNITY_BUILD "Compile the files of each target in batches" ON)
function(pardex_unity target batch_size)
  if(PARDEX_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${batch_size})
    # In a batch every file is an included one, and gcc takes a test fixture of a file's
    # anonymous namespace for one of a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Collects the sources and headers directly inside each given folder of src/. Headers are
# listed so that moc notices a new QObject header at once.
function(pardex_collect_sources out_var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp"
                                      "${PROJECT_SOURCE_DIR}/src/${dir}/*.h")
    list(APPEND result ${files})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Moc runs again when the globbed headers change. A header new to an existing build folder is
# not in the depfile that decides whether moc runs, so at the reconfigure that the glob
# triggers, a changed header list removes the moc stamp and the next build runs moc.
function(pardex_autogen_on_new_headers target)
  set(headers ${ARGN})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  string(JOIN "\n" content ${headers})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_headers.txt)
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${content}")
  endif()
endfunction()

# One test executable for a folder of tests/: every .cpp directly inside it,
# the shared gtest main, and the given libraries. With SHARDS n the program is registered as
# n tests name_0..name_{n-1}, each running its share of the test cases (gtest sharding), so
# that a slow program's cases run in parallel.
function(pardex_add_test_folder name folder)
  cmake_parse_arguments(ARG "" "MAIN;SHARDS" "LIBS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT files)
    return()
  endif()
  add_executable(${name} ${files} ${ARG_MAIN})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pardex_test_support
                        GTest::gtest GTest::gmock pardex_warnings)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  pardex_unity(${name} 8)
  set(environment "QT_QPA_PLATFORM=offscreen;PARDEX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "${environment}")
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}_${index} COMMAND ${name})
    set_tests_properties(${name}_${index} PROPERTIES TIMEOUT 900 ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
