# Expansions, critical point and curves: engine calls through the static core on set-up files
# written by the Workbench's writer.
tavrel_add_test(engine_curve_tests LABEL engine
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/expansion_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/critical_point_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/curve_driver_tests.cpp
  LIBS tavrel_engine_core setup_files tavrel_test_support)
