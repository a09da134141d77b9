# Run by CTest before the tests (see tolvane_tests): lists the suites of a GoogleTest executable and
# writes one CTest test per suite, which runs the suite's cases in one process (or one per case).
# In: SUITES_EXE, SUITES_FILE (the CTest file written), SUITES_LABEL, SUITES_SECONDS_PER_CASE,
# SUITES_EACH_CASE (one CTest test per case instead), SUITES_RESULTS (the folder where each test
# writes its cases' results as GoogleTest XML, <program>/<test name>.xml, "/" in the name written
# as "_").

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
# the list. Disabled cases are left out (GoogleTest runs none of them); so is a suite with none
# other.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(cases_${suite})
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)" AND DEFINED suite)
    set(case ${CMAKE_MATCH_1})
    if(NOT suite MATCHES "(^|/)DISABLED_" AND NOT case MATCHES "^DISABLED_")
      list(APPEND cases_${suite} ${case})
    endif()
  endif()
endforeach()

# add_test(<name> <filter> <cases>): the bound covers each case's own generous waits; COST starts
# the big suites first.
set(script "")
function(add_suite_test name filter count)
  math(EXPR timeout "600 + ${SUITES_SECONDS_PER_CASE} * ${count}")
  # Suites of one name may live in two programs: each program has a folder of its own.
  get_filename_component(program "${SUITES_EXE}" NAME)
  string(REPLACE "/" "_" results "${name}")
  set(results "${program}/${results}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${SUITES_EXE}]==] [==[--gtest_filter=${filter}]==]"
    " [==[--gtest_output=xml:${SUITES_RESULTS}/${results}.xml]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${SUITES_LABEL}]==]"
    " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${timeout} COST ${count})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()
foreach(suite IN LISTS suites)
  list(LENGTH cases_${suite} count)
  if(count EQUAL 0)
    continue()
  endif()
  if(SUITES_EACH_CASE)
    foreach(case IN LISTS cases_${suite})
      add_suite_test(${suite}.${case} ${suite}.${case} 1)
    endforeach()
  else()
    add_suite_test(${suite} ${suite}.* ${count})
  endif()
endforeach()
file(WRITE "${SUITES_FILE}" "${script}")
