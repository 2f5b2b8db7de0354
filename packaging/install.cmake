# Installing the programs, their manual pages, README, NEWS and LICENSE, and the CMake package
# that other projects' builds find; the packages made of an install (CPack).
include(CMakePackageConfigHelpers)
if(WIN32)
  # The ZIP: programs, README, NEWS and LICENSE at its top, the CMake package in cmake/.
  set(bindir .)
  set(docdir .)
  set(cmakedir cmake)
else()
  include(GNUInstallDirs)
  set(bindir ${CMAKE_INSTALL_BINDIR})
  set(docdir ${CMAKE_INSTALL_DOCDIR})
  set(cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/picturetext)
  install(FILES man/hexwiden.1 man/nibdump.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(TARGETS hexwiden nibdump EXPORT picturetext RUNTIME DESTINATION ${bindir})
install(FILES README.md NEWS.md LICENSE DESTINATION ${docdir})

# The programs do not depend on the using project's pointer size.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/picturetextConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(EXPORT picturetext NAMESPACE picturetext:: FILE picturetextTargets.cmake
        DESTINATION ${cmakedir})
install(FILES packaging/picturetextConfig.cmake ${CMAKE_BINARY_DIR}/picturetextConfigVersion.cmake
        DESTINATION ${cmakedir})

set(CPACK_PACKAGE_VENDOR "the picturetext authors")
set(CPACK_PACKAGE_CONTACT "the picturetext authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture data as C source text: hexwiden and nibdump")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME picturetext-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # picturetext_1.6.0_amd64.deb
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
endif()
include(CPack)
