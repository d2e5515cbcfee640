# Installs into a temporary prefix, validates it, moves it and plays a game with it.
add_test(NAME installeren COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/installeer.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installeren PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 RUN_SERIAL TRUE)
