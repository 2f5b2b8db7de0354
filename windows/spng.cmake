# libspng for the Windows programs, which link statically: compiled here from Debian's
# source package, which windows/fetchsources unpacks into build-windows-sources/, with
# the zlib of Debian's libz-mingw-w64-dev. No source of it is kept in this repository.
enable_language(C)
set(SPNG_SOURCE "${CMAKE_SOURCE_DIR}/build-windows-sources/libspng" CACHE PATH
    "libspng's unpacked source package, for the Windows build")
if(NOT EXISTS "${SPNG_SOURCE}/spng/spng.c")
  message(FATAL_ERROR "No libspng source at ${SPNG_SOURCE}: run windows/fetchsources first")
endif()
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

add_library(spng STATIC "${SPNG_SOURCE}/spng/spng.c")
target_compile_definitions(spng PUBLIC SPNG_STATIC)
target_include_directories(spng SYSTEM PUBLIC "${SPNG_SOURCE}/spng")
target_link_libraries(spng PUBLIC ZLIB::ZLIB)
# Its own code, compiled as its makers do: our warnings are not its concern.
set_target_properties(spng PROPERTIES COMPILE_WARNING_AS_ERROR OFF C_STANDARD 99)
target_compile_options(spng PRIVATE -w)
