# Testing the Windows build here: test programs built with the cross compiler run under
# Wine, each in this build's own Wine prefix, made by the first start.
set(WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.in ${CMAKE_BINARY_DIR}/wine
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine)
add_custom_command(OUTPUT ${WINEPREFIX}/system.reg
                   COMMAND ${CMAKE_BINARY_DIR}/wine wineboot --init
                   COMMENT "Making the Wine prefix")
add_custom_target(wineprefix ALL DEPENDS ${WINEPREFIX}/system.reg)

# GoogleTest (GTest::gtest_main), compiled from the sources of Debian's libgtest-dev.
set(GOOGLETEST_SOURCES /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/objects/googletest EXCLUDE_FROM_ALL)
