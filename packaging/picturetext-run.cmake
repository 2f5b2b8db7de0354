# One conversion for a build: runs a picturetext program with the two names on its
# standard input, and fails unless the program's last line is its success line.
#   cmake -D PROGRAM=<program> -D INPUT=<file> -D OUTPUT=<file> -D SUCCESS=<line>
#         -P picturetext-run.cmake
# The program runs in a folder of its own beside OUTPUT, on a copy of INPUT, and is
# given the plain names "input" and "output": so no name it reads holds a blank or a
# letter that a console's code page would change. Its output then takes OUTPUT's
# place; on a failure OUTPUT is removed, so that the next build tries again.
cmake_minimum_required(VERSION 3.21)

foreach(setting PROGRAM INPUT OUTPUT SUCCESS)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "picturetext-run.cmake needs -D ${setting}=...")
  endif()
endforeach()
get_filename_component(tool "${PROGRAM}" NAME_WE)

set(work "${OUTPUT}.picturetext")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(COPY_FILE "${INPUT}" "${work}/input" RESULT copied)
if(copied)
  set(printed "it can't be read (${copied})")
  set(status 0)
else()
  file(WRITE "${work}/answers" "input output\n")
  execute_process(COMMAND "${PROGRAM}"
                  INPUT_FILE "${work}/answers"
                  OUTPUT_VARIABLE printed
                  RESULT_VARIABLE status
                  WORKING_DIRECTORY "${work}")
endif()

# The last line printed, without its line end or trailing blanks.
string(REGEX REPLACE "[ \r\n]+$" "" printed "${printed}")
string(REGEX MATCH "[^\r\n]*$" lastline "${printed}")
if(status STREQUAL "0" AND lastline STREQUAL SUCCESS)
  file(RENAME "${work}/output" "${OUTPUT}")
  file(REMOVE_RECURSE "${work}")
  return()
endif()
file(REMOVE_RECURSE "${work}")
file(REMOVE "${OUTPUT}")
if(NOT status STREQUAL "0")
  set(lastline "${lastline} (exit status ${status})")
endif()
# As printed, on one line; the error message after it is short, as CMake wraps it.
message(NOTICE "${tool} can't convert ${INPUT}: ${lastline}")
message(FATAL_ERROR "${tool} failed")
