# libjpeg-turbo for the Windows programs, which link statically: built here, with its
# own CMake build and the cross compiler, from Debian's source package, which
# windows/fetchsources unpacks into build-windows-sources/. Its SIMD code needs NASM:
# the portable C code is built instead. No source of it is kept in this repository.
include(ExternalProject)
set(JPEG_SOURCE "${CMAKE_SOURCE_DIR}/build-windows-sources/libjpeg-turbo" CACHE PATH
    "libjpeg-turbo's unpacked source package, for the Windows build")
if(NOT EXISTS "${JPEG_SOURCE}/jdapimin.c")
  message(FATAL_ERROR "No libjpeg-turbo source at ${JPEG_SOURCE}: run windows/fetchsources first")
endif()
set(JPEG_BUILD ${CMAKE_BINARY_DIR}/objects/libjpeg-turbo)
ExternalProject_Add(jpegbuild
  SOURCE_DIR ${JPEG_SOURCE}
  BINARY_DIR ${JPEG_BUILD}
  CMAKE_ARGS -D CMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/windows/toolchain.cmake
             -D CMAKE_BUILD_TYPE=Release
             -D ENABLE_SHARED=OFF -D WITH_SIMD=OFF -D WITH_TURBOJPEG=OFF
             -D CMAKE_COMPILE_WARNING_AS_ERROR=OFF
             -D CMAKE_INSTALL_PREFIX=${JPEG_BUILD}/unused
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${JPEG_BUILD} --target jpeg-static
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${JPEG_BUILD}/libjpeg.a)
add_library(jpeg STATIC IMPORTED GLOBAL)
set_target_properties(jpeg PROPERTIES IMPORTED_LOCATION ${JPEG_BUILD}/libjpeg.a)
# jconfig.h is made by its build; the API's other headers are in its source.
file(MAKE_DIRECTORY ${JPEG_BUILD})
target_include_directories(jpeg SYSTEM INTERFACE ${JPEG_SOURCE} ${JPEG_BUILD})
add_dependencies(jpeg jpegbuild)
