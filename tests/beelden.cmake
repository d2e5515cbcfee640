# The pictures under data/Beeld, src/platform/beelden and install/icons are generated from the
# SVG sources in art/beelden. Generating them again into a fresh folder must give the committed
# files byte for byte, so a changed source is never left without its rendered files.
if(TAALPIT_ART)
    add_test(NAME pictures_regenerate_byte_for_byte
        COMMAND ${CMAKE_COMMAND}
            -DMAKER=$<TARGET_FILE:taalpit_beeldmaker>
            -DBRON=${CMAKE_SOURCE_DIR}
            -DUIT=${CMAKE_CURRENT_BINARY_DIR}/beelden_opnieuw
            -P ${CMAKE_SOURCE_DIR}/art/beelden/vergelijk.cmake)
    set_tests_properties(pictures_regenerate_byte_for_byte PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 300)
endif()
