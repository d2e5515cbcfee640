# Real sound through a private PulseAudio server with a null sink, recorded back with parec.
add_executable(taalpit_echt_geluid ${CMAKE_CURRENT_SOURCE_DIR}/echt_geluid.cpp)
target_link_libraries(taalpit_echt_geluid PRIVATE taalpit_core)
add_test(NAME echt_geluid
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/echt_geluid.sh $<TARGET_FILE:taalpit_echt_geluid>
                 ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(echt_geluid PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
