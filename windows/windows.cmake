# The Windows build (the programs link statically: see toolchain.cmake): their
# end-to-end tests run under Wine, and a ZIP of the programs with the README.

if(BUILD_TESTING)
  # Wine keeps its state in a prefix of this build's own, made by the first start.
  set(WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.in ${CMAKE_BINARY_DIR}/wine
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE @ONLY)
  add_custom_command(OUTPUT ${WINEPREFIX}/system.reg
                     COMMAND ${CMAKE_BINARY_DIR}/wine wineboot --init
                     COMMENT "Making the Wine prefix")
  add_custom_target(wineprefix ALL DEPENDS ${WINEPREFIX}/system.reg)

  # The tests themselves are programs of this machine, built with its own compiler.
  include(ExternalProject)
  set(BMPSUITE "${CMAKE_SOURCE_DIR}/../shared/bmpsuite" CACHE PATH "Folder of test bitmaps")
  ExternalProject_Add(endtoend
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/endtoend
    BINARY_DIR ${CMAKE_BINARY_DIR}/endtoend
    CMAKE_ARGS -D CMAKE_BUILD_TYPE=Release
               -D CMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
               -D PROGRAMS=${CMAKE_BINARY_DIR}
               -D LAUNCHER=${CMAKE_BINARY_DIR}/wine
               -D BMPSUITE=${BMPSUITE}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  foreach(tool hexwiden nibdump)
    add_test(NAME ${tool}.windows COMMAND ${CMAKE_BINARY_DIR}/endtoend/${tool}windowstest)
  endforeach()
endif()

install(TARGETS hexwiden nibdump RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME picturetext-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
