find_package(GTest REQUIRED)
include(GoogleTest)

# tavrel_add_test(name LABEL label SOURCES a.cpp b.cpp LIBS x y)
# The test knows the installation folder so that it can dlopen the real libraries.
function(tavrel_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest_main ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE TAVREL_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                             TAVREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300 LABELS "${ARG_LABEL}")
endfunction()
