# Aqueous, hydrate and pure-solid models and the phase properties.
tavrel_add_test(engine_condensed_tests LABEL engine
  SOURCES aqueous_model_tests.cpp hydrate_model_tests.cpp langmuir_constants_tests.cpp pure_solid_model_tests.cpp
          phase_properties_tests.cpp
  LIBS tavrel_engine_core)
