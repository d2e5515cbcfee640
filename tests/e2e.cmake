# The real program under Xvfb, played with xdotool from another folder: name, a choice,
# "Juist ?", the verdict, closing with the top-10 and the farewell.
add_test(NAME eind_tot_eind
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/speel.sh $<TARGET_FILE:taalpit>
                 $<TARGET_FILE_DIR:taalpit>/Data/scores1.dat)
set_tests_properties(eind_tot_eind PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)

# The same program under a window manager (openbox on its own Xvfb), with the keyboard alone:
# titles as the window system shows them, Escape on the help screens, window-manager closes.
add_test(NAME eind_tot_eind_vensterbeheer
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/vensterbeheer.sh $<TARGET_FILE:taalpit>
                 $<TARGET_FILE:taalpit-resultaten>)
set_tests_properties(eind_tot_eind_vensterbeheer PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)

# The keyboard alone, without a single pointer event, at the layout factor the program chooses:
# name, three answers with a number key and Return, the explanation screen read with Tab, the
# rolling help left with Escape, the way out with the top-10 left with Escape.
add_test(NAME eind_tot_eind_toetsenbord
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/toetsenbord.sh $<TARGET_FILE:taalpit>
                 $<TARGET_FILE_DIR:taalpit>/Data/scores1.dat)
set_tests_properties(eind_tot_eind_toetsenbord PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
