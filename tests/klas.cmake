# A whole class in one folder: eight processes answering and merging at the same moment.
add_executable(taalpit_klasdriver ${CMAKE_CURRENT_SOURCE_DIR}/klas/klasdriver.cpp)
target_link_libraries(taalpit_klasdriver PRIVATE taalpit_core)
add_test(NAME klas_gelijktijdig
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/klas/gelijktijdig.sh $<TARGET_FILE:taalpit_klasdriver>)
set_tests_properties(klas_gelijktijdig PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
