# giflib for the Windows programs, which link statically: its decoder compiled here
# from Debian's source package (with Debian's patches), which windows/fetchsources
# unpacks into build-windows-sources/. No source of it is kept in this repository.
enable_language(C)
set(GIF_SOURCE "${CMAKE_SOURCE_DIR}/build-windows-sources/giflib" CACHE PATH
    "giflib's unpacked source package, for the Windows build")
if(NOT EXISTS "${GIF_SOURCE}/dgif_lib.c")
  message(FATAL_ERROR "No giflib source at ${GIF_SOURCE}: run windows/fetchsources first")
endif()
add_library(gif STATIC "${GIF_SOURCE}/dgif_lib.c" "${GIF_SOURCE}/gif_err.c"
                       "${GIF_SOURCE}/gifalloc.c" "${GIF_SOURCE}/openbsd-reallocarray.c")
target_include_directories(gif SYSTEM PUBLIC "${GIF_SOURCE}")
# Its own code, compiled as its makers do: our warnings are not its concern.
set_target_properties(gif PROPERTIES COMPILE_WARNING_AS_ERROR OFF C_STANDARD 99)
target_compile_options(gif PRIVATE -w)
