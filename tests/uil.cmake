# The committed owl data/Beeld/uil.gif must be exactly what its generator writes.
# Included by tests/CMakeLists.txt it adds the test; run with cmake -P it does the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
    execute_process(COMMAND ${MAKER} ${UIT} RESULT_VARIABLE uitkomst)
    if(NOT uitkomst EQUAL 0)
        message(FATAL_ERROR "taalpit_uilmaker failed: ${uitkomst}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${UIT} ${VERWACHT} RESULT_VARIABLE verschil)
    file(REMOVE ${UIT})
    if(NOT verschil EQUAL 0)
        message(FATAL_ERROR "${VERWACHT} differs from the generator's output; run the target taalpit_uil_maken")
    endif()
    return()
endif()

if(NOT DEFINED TAALPIT_ART OR TAALPIT_ART)
    add_test(NAME uil_gif_matches_its_generator
        COMMAND ${CMAKE_COMMAND}
            -DMAKER=$<TARGET_FILE:taalpit_uilmaker>
            -DUIT=${CMAKE_CURRENT_BINARY_DIR}/uil_proef.gif
            -DVERWACHT=${CMAKE_SOURCE_DIR}/data/Beeld/uil.gif
            -P ${CMAKE_CURRENT_LIST_FILE})
endif()
