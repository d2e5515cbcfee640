# The class folder as the README sets it up, with two real pupils of umask 022.
add_test(NAME klas_twee_gebruikers
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/klas/tweegebruikers.sh $<TARGET_FILE:taalpit_klasdriver>)
set_tests_properties(klas_twee_gebruikers PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The real program ended by SIGTERM and SIGHUP while the verdict box is open: the answer was
# stored before the box, the program ends with status 0 as at a normal close, every file whole.
add_test(NAME eind_tot_eind_afbreken
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/afbreken.sh $<TARGET_FILE:taalpit>
                 $<TARGET_FILE:taalpit-resultaten>)
set_tests_properties(eind_tot_eind_afbreken PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
