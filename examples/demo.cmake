# The demo: each tool run on a bundled example as a user would run it, answers typed in;
# then nibdump from its command line.
# Called by the demo target with HEXWIDEN, NIBDUMP, EXAMPLES and WORKDIR set.

# Shows a file as it stands, under its name.
function(showfile name)
  message("---- ${name} ----")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${WORKDIR}/${name})
endfunction()

# Runs program in WORKDIR with answers on its standard input, then shows what it wrote.
# The input is shown first if it is text.
function(rundemo program answers input written)
  file(COPY ${EXAMPLES}/${input} DESTINATION ${WORKDIR})
  file(REMOVE ${WORKDIR}/${written})
  file(WRITE ${WORKDIR}/answers.txt "${answers}\n")
  if(input MATCHES "\\.txt$")
    showfile(${input})
  endif()
  message("---- ${program}, typed: ${answers} ----")
  execute_process(COMMAND ${program} INPUT_FILE ${WORKDIR}/answers.txt WORKING_DIRECTORY ${WORKDIR})
  showfile(${written})
  message("")
endfunction()

file(MAKE_DIRECTORY ${WORKDIR})
rundemo(${HEXWIDEN} "logo.txt logo-wide.txt" logo.txt logo-wide.txt)
rundemo(${NIBDUMP} "heart.bmp heart.txt" heart.bmp heart.txt)

# The command line: the same conversion, the output named, nothing printed on success.
file(REMOVE ${WORKDIR}/heart.h)
message("---- ${NIBDUMP} heart.bmp -o heart.h ----")
execute_process(COMMAND ${NIBDUMP} heart.bmp -o heart.h WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE status)
message("exit status ${status}")
showfile(heart.h)

# The form a display takes: each pixel a byte, its palette index, every row in turn.
message("---- ${NIBDUMP} --bits=8 --no-invert --name=heart heart.bmp ----")
execute_process(COMMAND ${NIBDUMP} --bits=8 --no-invert --name=heart heart.bmp
                WORKING_DIRECTORY ${WORKDIR})
