# The shipped sentence banks must pass the bank checker, warnings included.
add_test(NAME zinnenbanken_kort
         COMMAND taalpit-bankcontrole --kort --streng ${CMAKE_SOURCE_DIR}/data/Data/zinnen1.txt)
add_test(NAME zinnenbanken_lang
         COMMAND taalpit-bankcontrole --lang --streng ${CMAKE_SOURCE_DIR}/data/Data/zinnen2.txt)

# A broken bank makes the checker exit with 1 and name the bad line.
add_test(NAME bankcontrole_weigert_kapotte_bank
         COMMAND sh -c "uit=$($<TARGET_FILE:taalpit-bankcontrole> --kort \"$1\" 2>&1); rc=$?; echo \"$uit\"; \
test $rc -eq 1 && echo \"$uit\" | grep -q 'kapot.txt:2: de code \"03\"' \
&& echo \"$uit\" | grep -q 'kapot.txt:3: de regel bevat UTF-8'"
                 sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/bankcontrole/kapot.txt)
