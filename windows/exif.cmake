# libexif for the Windows programs, which link statically: compiled here from Debian's
# source package (with Debian's patches), which windows/fetchsources unpacks into
# build-windows-sources/, without translations. Its configure step's two headers are
# written here: config.h, empty of everything it would find, and _stdint.h, which the
# compiler's stdint.h stands for. No source of it is kept in this repository.
enable_language(C)
set(EXIF_SOURCE "${CMAKE_SOURCE_DIR}/build-windows-sources/libexif" CACHE PATH
    "libexif's unpacked source package, for the Windows build")
if(NOT EXISTS "${EXIF_SOURCE}/libexif/exif-data.c")
  message(FATAL_ERROR "No libexif source at ${EXIF_SOURCE}: run windows/fetchsources first")
endif()
set(EXIF_CONFIGURED ${CMAKE_BINARY_DIR}/objects/libexif)
file(WRITE ${EXIF_CONFIGURED}/config.h "#define GETTEXT_PACKAGE \"libexif-12\"\n")
file(WRITE ${EXIF_CONFIGURED}/libexif/_stdint.h "#include <stdint.h>\n")
file(GLOB EXIF_FILES "${EXIF_SOURCE}/libexif/*.c" "${EXIF_SOURCE}/libexif/*/*.c")
add_library(exif STATIC ${EXIF_FILES})
target_include_directories(exif SYSTEM PUBLIC "${EXIF_SOURCE}" ${EXIF_CONFIGURED})
target_include_directories(exif PRIVATE "${EXIF_SOURCE}/libexif")
target_compile_definitions(exif PRIVATE HAVE_LOCALTIME_S)
# Its own code, compiled as its makers do: our warnings are not its concern.
set_target_properties(exif PROPERTIES COMPILE_WARNING_AS_ERROR OFF C_STANDARD 99)
target_compile_options(exif PRIVATE -w)
