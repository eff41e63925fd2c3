# Embeds files in targets as byte arrays.
#
#   tarnivelle_embed_resource(<target> SYMBOL <name> FILE <path>)
#
# adds to <target> a source generated at build time from <path> that defines
#
#   extern const char <name>[];           // the file's bytes, then a '\0'
#   extern const std::size_t <name>_size; // the number of the file's bytes
#
# at global scope. The source is regenerated whenever the file changes.
#
# The same file, run with cmake -P and INPUT, OUTPUT and SYMBOL set, writes
# the generated source.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  # 32 bytes to a line of string literal, each byte as a "\xNN" escape. Every
  # escape is followed by a backslash or a quote, so none runs into the next.
  string(REPEAT "[0-9a-f]" 64 line_pattern)
  string(REGEX REPLACE "(${line_pattern})" "\\1\"\n    \"" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT}; do not edit.\n"
    "#include <cstddef>\n\n"
    "extern const char ${SYMBOL}[];\n"
    "extern const std::size_t ${SYMBOL}_size;\n\n"
    "const char ${SYMBOL}[] =\n    \"${escaped}\";\n"
    "const std::size_t ${SYMBOL}_size = ${size};\n")
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()

set(TARNIVELLE_EMBED_RESOURCE_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(tarnivelle_embed_resource target)
  cmake_parse_arguments(ARG "" "SYMBOL;FILE" "" ${ARGN})
  if(NOT ARG_SYMBOL MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "tarnivelle_embed_resource: SYMBOL \"${ARG_SYMBOL}\" is not an identifier")
  endif()
  if(NOT ARG_FILE)
    message(FATAL_ERROR "tarnivelle_embed_resource: FILE is required")
  endif()
  cmake_path(ABSOLUTE_PATH ARG_FILE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
             OUTPUT_VARIABLE input)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${ARG_SYMBOL}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${ARG_SYMBOL}
            -P "${TARNIVELLE_EMBED_RESOURCE_SCRIPT}"
    DEPENDS "${input}" "${TARNIVELLE_EMBED_RESOURCE_SCRIPT}"
    COMMENT "Embedding ${ARG_FILE} as ${ARG_SYMBOL}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
