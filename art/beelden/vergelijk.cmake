# Runs taalpit_beeldmaker into a fresh folder and compares every file it writes with the
# committed file of the same name. Used by ctest:
#   cmake -DMAKER=<generator> -DBRON=<source root> -DUIT=<scratch folder> -P vergelijk.cmake
foreach(nodig MAKER BRON UIT)
    if(NOT DEFINED ${nodig})
        message(FATAL_ERROR "vergelijk.cmake needs -D${nodig}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${UIT}")
execute_process(COMMAND "${MAKER}" "${BRON}" --uit "${UIT}"
    RESULT_VARIABLE uitkomst OUTPUT_VARIABLE geschreven ERROR_VARIABLE meldingen)
if(NOT uitkomst EQUAL 0)
    message(FATAL_ERROR "taalpit_beeldmaker failed (${uitkomst}):\n${meldingen}")
endif()

# The generator names every file it writes on its own line; the contact sheet is not among them.
string(REGEX REPLACE "\n$" "" geschreven "${geschreven}")
string(REPLACE "\n" ";" geschreven "${geschreven}")
list(LENGTH geschreven aantal)
if(aantal EQUAL 0)
    message(FATAL_ERROR "taalpit_beeldmaker wrote no files")
endif()

set(afwijkend "")
foreach(bestand IN LISTS geschreven)
    if(NOT EXISTS "${UIT}/${bestand}")
        message(FATAL_ERROR "taalpit_beeldmaker names ${bestand} but did not write it")
    endif()
    if(NOT EXISTS "${BRON}/${bestand}")
        list(APPEND afwijkend "${bestand} (not committed)")
        continue()
    endif()
    file(SHA256 "${UIT}/${bestand}" nieuw)
    file(SHA256 "${BRON}/${bestand}" vastgelegd)
    if(NOT nieuw STREQUAL vastgelegd)
        list(APPEND afwijkend "${bestand}")
    endif()
endforeach()

if(afwijkend)
    list(JOIN afwijkend "\n  " lijst)
    message(FATAL_ERROR "These generated pictures differ from the committed files "
        "(run the target taalpit_beelden_maken and commit the result):\n  ${lijst}")
endif()
message(STATUS "${aantal} generated pictures match the committed files")
file(REMOVE_RECURSE "${UIT}")
