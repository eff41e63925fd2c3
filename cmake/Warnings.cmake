# Warnings for the project's own targets; third-party headers come in as
# system includes and stay quiet.
add_library(tarnivelle_warnings INTERFACE)
target_compile_options(tarnivelle_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)

# Adds a GoogleTest executable built from the given sources and registers its
# cases with CTest.
function(tarnivelle_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tarnivelle_warnings GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
