# Parameter sets, SRK equation of state, ideal K-values: model tests on hand-built states.
tavrel_add_test(engine_model_tests LABEL engine
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/srk_model_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ideal_k_values_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/parameter_setup_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/petroleum_fraction_tests.cpp
  LIBS tavrel_engine_core)
