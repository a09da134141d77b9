# Run by CTest before the tests (see tolvane_tests): lists the suites of a GoogleTest executable and
# writes one CTest test per suite, which runs the suite's cases in one process.
# In: SUITES_EXE, SUITES_FILE (the CTest file written), SUITES_LABEL, SUITES_SECONDS_PER_CASE.

# Listing runs no test: a leak report of the libraries' start-up must not fail it. CTest's own
# environment, which the tests inherit, is restored after.
set(asan_options "$ENV{ASAN_OPTIONS}")
if(asan_options STREQUAL "")
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} "${asan_options}:detect_leaks=0")
endif()
execute_process(
  COMMAND "${SUITES_EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 300)
if(asan_options STREQUAL "")
  unset(ENV{ASAN_OPTIONS})
else()
  set(ENV{ASAN_OPTIONS} "${asan_options}")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${SUITES_EXE} failed (${result}):\n${listing}${errors}")
endif()

# A suite's line is its name and a dot ("Suite.", "Prefix/Suite.", "Suite/0.  # TypeParam = ...");
# its cases follow, indented. Printed parameter values may hold any character: keep them out of
# the list.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(cases_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
    math(EXPR cases_${suite} "${cases_${suite}} + 1")
  endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
  if(cases_${suite} EQUAL 0)
    continue()
  endif()
  # The bound covers each case's own generous waits; COST starts the big suites first.
  math(EXPR timeout "600 + ${SUITES_SECONDS_PER_CASE} * ${cases_${suite}}")
  string(APPEND script
    "add_test([==[${suite}]==] [==[${SUITES_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES LABELS [==[${SUITES_LABEL}]==]"
    " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${timeout} COST ${cases_${suite}})\n")
endforeach()
file(WRITE "${SUITES_FILE}" "${script}")
