# Real sound through a private PulseAudio server with a null sink, recorded back with parec.
add_executable(taalpit_echt_geluid ${CMAKE_CURRENT_SOURCE_DIR}/echt_geluid.cpp)
target_link_libraries(taalpit_echt_geluid PRIVATE taalpit_core)
add_test(NAME echt_geluid
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/echt_geluid.sh $<TARGET_FILE:taalpit_echt_geluid>
                 ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(echt_geluid PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The music goes on without a gap while the thread that drives the player is blocked for a second,
# and a pause is silent within 300 ms; a tune recorded in its first pass plays on from the recording
# without a gap or click, and a later start plays it from there at once; paused, its stream is
# corked so the device can sleep. A verdict sound, and the music alone, are heard again after the sound server was stopped and
# started again while music played, and plays without a server return at once.
foreach(wat blokkade pauze kurk opname herstart_muziek herstart_alleen_muziek)
    add_test(NAME echt_geluid_${wat}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/echt_geluid.sh $<TARGET_FILE:taalpit_echt_geluid>
                     ${CMAKE_SOURCE_DIR}/data ${wat})
    set_tests_properties(echt_geluid_${wat} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

# The real program ends with status 0 after the farewell while music streams to a private
# PulseAudio server, also when it was held up just before its end (ten rounds here; give a round
# count as the script's second argument for more).
add_test(NAME afscheid_geluid
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/afscheid_geluid.sh $<TARGET_FILE:taalpit> 10)
set_tests_properties(afscheid_geluid PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)

# Stress of the sound layers through a private PulseAudio server while the machine is loaded: many
# verdict sounds over music in one process, then many short starts; no process may crash. The CI
# size (150 sounds, 8 starts) takes about a minute; set TAALPIT_STRESS_GELUIDEN,
# TAALPIT_STRESS_STARTS and TAALPIT_STRESS_LAST for a longer run by hand.
add_executable(taalpit_geluid_stress ${CMAKE_CURRENT_SOURCE_DIR}/geluid_stress.cpp)
target_link_libraries(taalpit_geluid_stress PRIVATE taalpit_core)
add_test(NAME geluid_stress
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/geluid_stress.sh $<TARGET_FILE:taalpit_geluid_stress>
                 ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(geluid_stress PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The real program started again and again under openbox with music and verdict sounds through a
# private PulseAudio server, the machine loaded: every start lives until it is killed after its
# answers (one round of three answers here; give rounds and answers as the script's arguments, and
# TAALPIT_STRESS_LAST, for more).
add_test(NAME starts_geluid COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/starts_geluid.sh $<TARGET_FILE:taalpit> 1 3)
set_tests_properties(starts_geluid PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE
                     ENVIRONMENT "TAALPIT_STRESS_LAST=1")
