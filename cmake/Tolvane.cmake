# Helpers shared by every module.

# tolvane_module(<target> [DEPS <libs>...] [PRIVATE_DEPS <libs>...])
# A static library from the folder's impl/*.cpp; public headers sit at the folder's top and are
# included as "<path from the repository root>/<Header>.h".
function(tolvane_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/impl/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    # Headers only, so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  tolvane_header_check(${target})
endfunction()

# Every public header of the module must compile alone, with no Qt include path.
function(tolvane_header_check target)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(units)
  foreach(h ${headers})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${h})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/header_check/${id}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${rel}\"\n#include \"${rel}\"\n")
    list(APPEND units ${unit})
  endforeach()
  if(units)
    add_library(${target}_header_check OBJECT ${units})
    target_include_directories(${target}_header_check PRIVATE ${PROJECT_SOURCE_DIR})
    # One unit per header, compiled only to be parsed: no optimisation, debug data or sanitizers.
    set_target_properties(${target}_header_check PROPERTIES
      UNITY_BUILD OFF
      COMPILE_OPTIONS "-Wall;-Wextra;-O0;-g0")
  endif()
endfunction()

# tolvane_driver_code(<target>)
# Code that drives the libraries rather than being them (tests, benchmark and replay programs)
# compiles without optimisation in Debug builds, the sanitized test build among them: it builds in
# half the time, and the libraries under test keep the build's optimisation. The sanitizers stay.
function(tolvane_driver_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
endfunction()

# tolvane_tests(<target> LABEL <label> LIBS <libs>... [EACH_CASE])
# One GoogleTest executable from the folder's tests/*.cpp, linked with the test kit; each test suite
# becomes a CTest test (named like the suite) that runs the suite's cases headless in one process:
# the sanitizers' and the window layer's start-up is paid once per suite, not once per case.
# EACH_CASE: one CTest test per case ("Suite.Case"), for cases that each take long enough that
# running them side by side matters more than the start-up.
function(tolvane_tests target)
  if(NOT TOLVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "EACH_CASE" "LABEL" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  list(LENGTH sources count)
  if(count LESS 2)
    return()  # no test beside main.cpp yet
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} pl_testkit GTest::gtest GTest::gmock)
  tolvane_driver_code(${target})
  tolvane_test_suites(${target} ${ARG_LABEL} ${ARG_EACH_CASE})
endfunction()

# The suites are listed when CTest starts, from the built executable (as gtest_discover_tests
# does in PRE_TEST mode), and listed again whenever the executable or these rules are newer than
# the list.
function(tolvane_test_suites target label each_case)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(script ${PROJECT_SOURCE_DIR}/cmake/TolvaneListSuites.cmake)
  string(CONCAT content
    "set(exe [==[$<TARGET_FILE:${target}>]==])\n"
    "set(list [==[${base}_suites.cmake]==])\n"
    "if(EXISTS \"\${exe}\")\n"
    "  if(NOT EXISTS \"\${list}\" OR NOT \"\${list}\" IS_NEWER_THAN \"\${exe}\"\n"
    "     OR NOT \"\${list}\" IS_NEWER_THAN [==[${script}]==]\n"
    "     OR NOT \"\${list}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    set(SUITES_EXE \"\${exe}\")\n"
    "    set(SUITES_FILE \"\${list}\")\n"
    "    set(SUITES_LABEL [==[${label}]==])\n"
    "    set(SUITES_SECONDS_PER_CASE 120)\n"
    "    set(SUITES_EACH_CASE ${each_case})\n"
    "    set(SUITES_RESULTS [==[${CMAKE_BINARY_DIR}/test-results]==])\n"
    "    include([==[${script}]==])\n"
    "  endif()\n"
    "  include(\"\${list}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
