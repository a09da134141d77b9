# pl_embed_resources(<target> <TYPE> <NAME> <file> [<NAME> <file>...])
# Embeds files into <target> as resources of one type, found at run time by pl::FindResource and
# pl::TResourceStream. A C++ source holding the bytes is generated at build time (again whenever a
# file changes) and added to the target itself, so its static registration is always linked in.
# The target must be an executable or a shared library and link pl_core.
#
# The same file runs in script mode (cmake -P) to write that source.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: PL_EMBED_SPEC names a file setting TYPE and ENTRIES (name;file;...); PL_EMBED_OUT
  # is the source to write.
  include(${PL_EMBED_SPEC})
  function(pl_embed_literal text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
  endfunction()
  pl_embed_literal("${TYPE}" type_literal)
  set(code "// Generated from ${PL_EMBED_SPEC}; do not edit.\n#include \"platform/core/Streams.h\"\n\nnamespace {\n\n")
  set(calls "")
  set(index 0)
  list(LENGTH ENTRIES count)
  while(index LESS count)
    math(EXPR next "${index} + 1")
    list(GET ENTRIES ${index} name)
    list(GET ENTRIES ${next} file)
    file(SIZE "${file}" size)
    file(READ "${file}" hex HEX)
    # 32 bytes a line.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REPEAT "0x..," 32 line)
    string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
    # A trailing 0 keeps an empty file's array legal; it is not part of the size.
    string(APPEND code "const unsigned char kData${index}[] = {\n${bytes}0};\n\n")
    pl_embed_literal("${name}" name_literal)
    string(APPEND calls "    pl::impl::RegisterResource(${type_literal}, ${name_literal}, kData${index}, ${size});\n")
    math(EXPR index "${index} + 2")
  endwhile()
  string(APPEND code "struct Registration {\n  Registration() {\n${calls}  }\n} registration;\n\n}  // namespace\n")
  file(WRITE "${PL_EMBED_OUT}.tmp" "${code}")
  file(RENAME "${PL_EMBED_OUT}.tmp" "${PL_EMBED_OUT}")
  return()
endif()

set(PL_EMBED_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(pl_embed_resources target type)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "pl_embed_resources(${target} ${type}): expected NAME file pairs")
  endif()
  get_target_property(kind ${target} TYPE)
  if(NOT kind STREQUAL "EXECUTABLE" AND NOT kind STREQUAL "SHARED_LIBRARY")
    message(FATAL_ERROR "pl_embed_resources(${target}): a ${kind} could drop the registration; "
                        "embed into the executable or shared library instead")
  endif()

  set(entries)
  set(files)
  set(index 0)
  while(index LESS count)
    math(EXPR next "${index} + 1")
    list(GET pairs ${index} name)
    list(GET pairs ${next} file)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
      message(FATAL_ERROR "pl_embed_resources(${target}): no file ${file}")
    endif()
    list(APPEND entries "${name}" "${file}")
    list(APPEND files "${file}")
    math(EXPR index "${index} + 2")
  endwhile()

  # One generated source per call.
  get_property(calls TARGET ${target} PROPERTY PL_EMBED_CALLS)
  if(NOT calls)
    set(calls 0)
  endif()
  math(EXPR calls "${calls} + 1")
  set_property(TARGET ${target} PROPERTY PL_EMBED_CALLS ${calls})

  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources${calls})
  # Rewritten only when it changes, so an unchanged call regenerates nothing.
  file(WRITE ${base}.cmake.new "set(TYPE [==[${type}]==])\nset(ENTRIES [==[${entries}]==])\n")
  configure_file(${base}.cmake.new ${base}.cmake COPYONLY)
  add_custom_command(
    OUTPUT ${base}.cpp
    COMMAND ${CMAKE_COMMAND} -DPL_EMBED_SPEC=${base}.cmake -DPL_EMBED_OUT=${base}.cpp
            -P ${PL_EMBED_RESOURCES_SCRIPT}
    DEPENDS ${files} ${base}.cmake ${PL_EMBED_RESOURCES_SCRIPT}
    COMMENT "Embedding ${type} resources into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${base}.cpp)
  set_source_files_properties(${base}.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
