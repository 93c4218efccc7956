# Lists the test binary's suites for ctest: one ctest test per gtest suite,
# run as `ironring_tests --gtest_filter=Suite.*`. A suite's cases then share
# one process, so the sanitizers' start-up and exit-time leak scan are paid
# once a suite rather than once a case — on a two-core machine that is
# minutes of the run.
#
# Run after each link of the binary:
#   cmake -D BINARY=... -D OUT=... -D GL_SUITES=a,b -D COSTS=... -P list-suites.cmake
# GL_SUITES: comma-separated suites that draw on Mesa's software GL, run with leak checks off.
# COSTS: tests/costs.txt; a suite listed there starts early on a fresh build.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${BINARY} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${BINARY} (${rc}): ${err}")
endif()

# Suite lines start in the first column and end with a dot ("Battle.",
# "RoundEnd/RoundsToWin.  # TypeParam = ..."); the cases below are indented.
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
string(REPLACE "," ";" GL_SUITES "${GL_SUITES}")

set(costs "")
if(EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" costs REGEX "^[0-9]")
endif()

set(out "# Written after each build of the test binary by tests/list-suites.cmake\n")
foreach(suite IN LISTS suites)
  # Quoted with [==[ ]==]: a parameterised suite's name holds a slash.
  string(APPEND out "add_test([==[${suite}]==] [==[${BINARY}]==] [==[--gtest_filter=${suite}.*]==])\n")
  set(props "TIMEOUT 1200")
  if(suite IN_LIST GL_SUITES)
    string(APPEND props " ENVIRONMENT ASAN_OPTIONS=detect_leaks=0")
  endif()
  foreach(line IN LISTS costs)
    if(line MATCHES "^([0-9]+) (.+)$")
      if(CMAKE_MATCH_2 STREQUAL suite)
        string(APPEND props " COST ${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
  string(APPEND out "set_tests_properties([==[${suite}]==] PROPERTIES ${props})\n")
endforeach()
file(WRITE "${OUT}.new" "${out}")
file(RENAME "${OUT}.new" "${OUT}")
