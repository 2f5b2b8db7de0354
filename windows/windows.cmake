# The Windows build (the programs link statically: see toolchain.cmake): the end-to-end
# tests of its programs, built for this machine. Its ZIP is made in packaging/install.cmake.
if(BUILD_TESTING)
  # These tests run each .exe under Wine (testing.cmake), as a user at a console would.
  include(ExternalProject)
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
  foreach(tool hexwiden nibdump console)
    add_test(NAME ${tool}windowstest COMMAND ${CMAKE_BINARY_DIR}/endtoend/${tool}windowstest)
  endforeach()
endif()
