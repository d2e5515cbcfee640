# The committed farewell horse data/Beeld/paard.wmf is exactly what its generator writes from
# art/paard/paard.txt, so the drawing source and the shipped picture cannot drift apart.
# The art/ generators are added after this folder, so the target is named, not looked up.
if(NOT DEFINED TAALPIT_ART OR TAALPIT_ART)
    add_test(NAME paard_wmf_uit_bron
        COMMAND sh -c "\"$1\" \"$2\" && cmp \"$2\" \"$3\"" sh
                $<TARGET_FILE:taalpit_paardmaker>
                ${CMAKE_CURRENT_BINARY_DIR}/paard-opnieuw.wmf
                ${CMAKE_SOURCE_DIR}/data/Beeld/paard.wmf)
    set_tests_properties(paard_wmf_uit_bron PROPERTIES TIMEOUT 60)
endif()
