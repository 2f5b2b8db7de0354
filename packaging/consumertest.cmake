# Tests of the installed CMake package: picturetext installed into WORK, then the
# consumer project in examples/consumer/ configured and built against it, its bitmap
# in a folder whose name holds blanks and a letter beyond ASCII. CASE says what is checked:
#   builds   the build succeeds and the consumer's checks of the converted files pass
#   refused  with a bitmap that nibdump refuses, the build fails with nibdump's line
#   touched  after the bitmap is touched, the build makes only its text again
#   cmake -D BUILD=<picturetext's build> -D SOURCE=<its source> -D WORK=<folder>
#         -D GENERATOR=<generator> -D CASE=<case> -P consumertest.cmake
cmake_minimum_required(VERSION 3.25)

# Runs a command; its output in out and its exit status in status.
function(runcommand)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
  set(out "${output}" PARENT_SCOPE)
  set(status "${result}" PARENT_SCOPE)
endfunction()

# Fails the test, showing what the last command printed.
function(fail what)
  message(FATAL_ERROR "${what}\n---- it printed:\n${out}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
set(pictures "${WORK}/my café pictures")
file(MAKE_DIRECTORY "${pictures}")
if(CASE STREQUAL "refused")
  set(bitmap "${pictures}/deepcolour.bmp")
  file(COPY_FILE "${SOURCE}/packaging/deepcolour.bmp" "${bitmap}")
else()
  set(bitmap "${pictures}/heart.bmp")
  file(COPY_FILE "${SOURCE}/examples/heart.bmp" "${bitmap}")
endif()

runcommand("${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/install")
if(NOT status EQUAL 0)
  fail("cmake --install failed")
endif()
runcommand("${CMAKE_COMMAND}" -S "${SOURCE}/examples/consumer" -B "${WORK}/build" -G "${GENERATOR}"
           "-DCMAKE_PREFIX_PATH=${WORK}/install" "-DBITMAP=${bitmap}")
if(NOT status EQUAL 0)
  fail("the consumer can't be configured")
endif()
runcommand("${CMAKE_COMMAND}" --build "${WORK}/build")

if(CASE STREQUAL "refused")
  if(status EQUAL 0)
    fail("the consumer was built from a bitmap that nibdump refuses")
  endif()
  string(FIND "${out}" "nibdump: ${bitmap}: Unsupported bitmap format: 64 bits per pixel" at)
  if(at EQUAL -1)
    fail("the failed build does not show nibdump's line and the bitmap's name")
  endif()
  if(EXISTS "${WORK}/build/heart picture.h")
    fail("a refused bitmap left a text file")
  endif()
  return()
endif()

if(NOT status EQUAL 0)
  fail("the consumer can't be built")
endif()
if(CASE STREQUAL "builds")
  runcommand("${WORK}/build/consumer")
  string(CONCAT expected "heart 11 x 9, 50 bytes; hero 3 x 2, coin 2 x 2; sprites 8 bytes; "
                         "tiles; coin in pages and rows, for LVGL, in tiles and grey; gem; "
                         "photo and logo; walk and spin\n")
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
    fail("the consumer's checks of the converted files failed")
  endif()
  return()
endif()

# touched: only nibdump runs again, and the program is built again with its text;
# then, with one of two bitmaps of one text touched, that text is made again.
file(TOUCH "${bitmap}")
runcommand("${CMAKE_COMMAND}" --build "${WORK}/build")
if(NOT status EQUAL 0)
  fail("the consumer can't be built again")
endif()
string(FIND "${out}" "nibdump: ${bitmap}" remade)
string(FIND "${out}" "hexwiden:" widened)
string(FIND "${out}" "coin.bmp" characters)
if(remade EQUAL -1 OR NOT widened EQUAL -1 OR NOT characters EQUAL -1)
  fail("touching the bitmap should make its text again, and nothing else")
endif()
file(TOUCH "${SOURCE}/examples/consumer/coin.bmp")
runcommand("${CMAKE_COMMAND}" --build "${WORK}/build")
string(FIND "${out}" "hero.bmp, ${SOURCE}/examples/consumer/coin.bmp" characters)
string(FIND "${out}" "nibdump: ${bitmap}" remade)
if(NOT status EQUAL 0 OR characters EQUAL -1 OR NOT remade EQUAL -1)
  fail("touching the second of two bitmaps should make their text again, and nothing else")
endif()
runcommand("${CMAKE_COMMAND}" --build "${WORK}/build")
string(FIND "${out}" "nibdump:" remade)
if(NOT remade EQUAL -1)
  fail("a build with nothing changed made the text again")
endif()
