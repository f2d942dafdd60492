cmake_minimum_required(VERSION 3.25)
# Turns content files into C++ source, run as
#   cmake -DROOT=<content dir> -DOUTPUT=<file.cpp> -DMODE=table|world -P EmbedContent.cmake
# MODE table: every file under ROOT, as app::EmbeddedFiles().
# MODE world: ROOT/world.json, as platform::DefaultWorldText().
# Each text becomes a raw string literal whose delimiter does not occur in the text (or, for a
# file with carriage returns or NUL bytes, a literal of escaped bytes), so the program holds the
# files byte for byte.

function(raw_literal path out_var)
  file(READ "${path}" text)
  file(SIZE "${path}" size)
  string(LENGTH "${text}" length)
  if(NOT length EQUAL size)
    # file(READ) drops carriage returns (and cannot hold NUL bytes): spell every byte instead.
    file(READ "${path}" hex HEX)
    string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
    set(${out_var} "\"${escaped}\"" PARENT_SCOPE)
    return()
  endif()
  set(delim "ons")
  set(n 0)
  while(TRUE)
    string(FIND "${text}" ")${delim}\"" found)
    if(found EQUAL -1)
      break()
    endif()
    math(EXPR n "${n} + 1")
    set(delim "ons${n}")
  endwhile()
  set(${out_var} "R\"${delim}(${text})${delim}\"" PARENT_SCOPE)
endfunction()

set(body "// Generated from ${ROOT} by cmake/EmbedContent.cmake. Do not edit.\n")
if(MODE STREQUAL "world")
  raw_literal("${ROOT}/world.json" literal)
  string(APPEND body "#include \"platform/world/default_world.h\"\n\n"
                     "namespace platform {\n\nnamespace {\n"
                     "constexpr char kText[] = ${literal};\n"
                     "}  // namespace\n\n"
                     "std::string_view DefaultWorldText() {\n"
                     "  return {kText, sizeof(kText) - 1};\n}\n\n}  // namespace platform\n")
else()
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*")
  list(SORT files)
  string(APPEND body "#include \"app/launch/embedded_files.h\"\n\nnamespace app {\n\nnamespace {\n")
  set(table "")
  set(i 0)
  foreach(f IN LISTS files)
    raw_literal("${ROOT}/${f}" literal)
    string(APPEND body "constexpr char kFile${i}[] = ${literal};\n")
    string(APPEND table "    {\"${f}\", {kFile${i}, sizeof(kFile${i}) - 1}},\n")
    math(EXPR i "${i} + 1")
  endforeach()
  if(i EQUAL 0)
    string(APPEND body "}  // namespace\n\nstd::span<const EmbeddedFile> EmbeddedFiles() {\n"
                       "  return {};\n}\n\n}  // namespace app\n")
  else()
    string(APPEND body "constexpr EmbeddedFile kFiles[] = {\n${table}};\n}  // namespace\n\n"
                       "std::span<const EmbeddedFile> EmbeddedFiles() {\n"
                       "  return kFiles;\n}\n\n}  // namespace app\n")
  endif()
endif()

# Rewrite only on change, so an unchanged content tree compiles nothing.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL body)
  file(WRITE "${OUTPUT}" "${body}")
endif()
