# The app flows measure the farewell's 3500 ms to within 200 ms: run them alone, so a busy
# neighbour test cannot delay the timer.
set_tests_properties(tst_app PROPERTIES RUN_SERIAL TRUE)
