cmake_minimum_required(VERSION 3.25)
# The configure-time check of a folder of real catalogue tables (cmake -P).
# Without CHECK_DIR: builds folders and runs itself on them; with it: runs the check.
include(${SOURCE_DIR}/src/resources/CatalogueTables.cmake)
include(${SOURCE_DIR}/cmake/PardexCatalogueCheck.cmake)

if(DEFINED CHECK_DIR)
  pardex_check_catalogue_dir("${CHECK_DIR}")
  return()
endif()

function(run_check dir out_result out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DCHECK_DIR=${dir}
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(complete ${WORK_DIR}/complete)
set(partial ${WORK_DIR}/partial)
foreach(table IN LISTS PARDEX_CATALOGUE_TABLES)
  string(TOLOWER ${table} lower) # names count without case
  file(WRITE ${complete}/${lower} "x\n")
  if(NOT table STREQUAL "ProductStrings" AND NOT table STREQUAL "X_PARTNO")
    file(WRITE ${partial}/${table} "x\n")
  endif()
endforeach()

run_check(${complete} result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a complete folder was refused: ${output}")
endif()
run_check(${partial} result output)
if(result EQUAL 0 OR NOT output MATCHES "ProductStrings, X_PARTNO")
  message(FATAL_ERROR "a folder without two tables was not refused by name: ${output}")
endif()
run_check(${WORK_DIR}/none result output)
if(result EQUAL 0)
  message(FATAL_ERROR "a missing folder was not refused")
endif()
message(STATUS "catalogue folder check: ok")
