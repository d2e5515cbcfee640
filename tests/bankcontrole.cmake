# The shipped sentence banks must pass the bank checker at its strictest: a reason on every line,
# no warning but the note on lines that are never asked.
add_test(NAME bankcontrole_zinnen1_streng
         COMMAND taalpit-bankcontrole --streng --kort ${CMAKE_SOURCE_DIR}/data/Data/zinnen1.txt)
add_test(NAME bankcontrole_zinnen2_streng
         COMMAND taalpit-bankcontrole --streng --lang ${CMAKE_SOURCE_DIR}/data/Data/zinnen2.txt)

# A broken bank makes the checker exit with 1 and name the bad line.
add_test(NAME bankcontrole_weigert_kapotte_bank
         COMMAND sh -c "uit=$($<TARGET_FILE:taalpit-bankcontrole> --kort \"$1\" 2>&1); rc=$?; echo \"$uit\"; \
test $rc -eq 1 && echo \"$uit\" | grep -q 'code_12.txt:6: de code \"12\"'"
                 sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/banken/code_12.txt)

# The test suite also runs the tool itself, for its exit status and summary lines.
foreach(suite tst_bankcontrole tst_zinnenbank)
    if(TARGET ${suite})
        add_dependencies(${suite} taalpit-bankcontrole)
        target_compile_definitions(${suite} PRIVATE TAALPIT_BANKCONTROLE="$<TARGET_FILE:taalpit-bankcontrole>")
    endif()
endforeach()
