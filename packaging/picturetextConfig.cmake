# The picturetext programs for another project's build, found with
# find_package(picturetext): the imported programs picturetext::hexwiden and
# picturetext::nibdump, and two functions that add a conversion to the build:
#   picturetext_nibdump(OUTPUT <text file> BITMAP <bitmap>... [NAME <name>] [TYPE <type>]
#                       [FOR <target>] [BITS <1|2|4|8>] [NO_INVERT] [GREY] [DITHER]
#                       [LSB_FIRST] [ROW_ALIGNED] [PAGES] [TILES <W>x<H>]
#                       [PALETTE <format>] [PALETTE_TYPE <type>] [PALETTE_FIRST]
#                       [COLOUR <format>] [SWAP_BYTES] [BYTES] [ALPHA <1|2|4|8>]
#                       [ALPHA_AFTER] [ALPHA_EACH] [BACKGROUND #rrggbb]
#                       [DESCRIPTOR <lvgl8|lvgl9>] [FRAMES <W>x<H>] [FRAME_GAP <n>]
#                       [FRAME_MARGIN <n>] [ROTATE <90|180|270>]
#                       [FLIP <horizontal|vertical>] [THRESHOLD <0-255>] [SIZE_FIRST])
#   picturetext_hexwiden(OUTPUT <array file> INPUT <array file> [C_SOURCE [ARRAYS <name>...]])
# A BITMAP is a PNG, JPEG, GIF or BMP file. Several give one text, each picture named
# after its file; NAME names the picture of one, TYPE declares every array (nibdump's --name and --type).
# FOR names the display library or console whose form the pixels take, BITS,
# NO_INVERT, GREY, DITHER, LSB_FIRST, ROW_ALIGNED, PAGES and TILES choose the form or
# add to the target's, PALETTE writes the palette too, PALETTE_TYPE declares a palette of
# 16-bit numbers, PALETTE_FIRST puts a palette of bytes in the picture's array
# (nibdump's --for, --bits, --no-invert, --grey, --dither, --lsb-first, --row-aligned,
# --pages, --tiles, --palette, --palette-type and --palette-first). COLOUR writes each
# pixel as its own colour, SWAP_BYTES and BYTES lay out 16-bit colours, ALPHA writes
# the alpha levels, ALPHA_AFTER and ALPHA_EACH place them, BACKGROUND is what pixels
# are blended over, DESCRIPTOR writes an LVGL image descriptor (--colour,
# --swap-bytes, --bytes, --alpha, --alpha-after, --alpha-each, --background and
# --descriptor). FRAMES cuts a sheet into frames, FRAME_GAP and FRAME_MARGIN space
# them, ROTATE and FLIP turn each frame, THRESHOLD lights 1-bit grey pixels, SIZE_FIRST
# puts the width and height first (--frames, --frame-gap, --frame-margin, --rotate,
# --flip, --threshold and --size-first).
# C_SOURCE reads the input as a C or C++ source file, ARRAYS names the arrays to widen
# in it (hexwiden's --c-source and --array).
# A relative input is taken from the current source folder, a relative output from
# the current build folder, whose folders are made first. The output is made again when an input or the program
# changes, by the program's command line; if the program fails, so does the build,
# showing the program's line, and an output made before stays as it was.
if(CMAKE_VERSION VERSION_LESS 3.21)
  set(picturetext_FOUND FALSE)
  set(picturetext_NOT_FOUND_MESSAGE "picturetext needs CMake 3.21 or later")
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/picturetextTargets.cmake")

function(picturetext_nibdump)
  set(flags NO_INVERT GREY DITHER LSB_FIRST ROW_ALIGNED PAGES PALETTE_FIRST SWAP_BYTES BYTES
            ALPHA_AFTER ALPHA_EACH SIZE_FIRST)
  set(values NAME TYPE FOR BITS TILES PALETTE PALETTE_TYPE COLOUR ALPHA BACKGROUND DESCRIPTOR
             FRAMES FRAME_GAP FRAME_MARGIN ROTATE FLIP THRESHOLD)
  cmake_parse_arguments(PARSE_ARGV 0 arg "${flags}" "OUTPUT;${values}" "BITMAP")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_OUTPUT OR NOT arg_BITMAP)
    message(FATAL_ERROR "usage: picturetext_nibdump(OUTPUT <text file> BITMAP <bitmap>..."
                        " [NAME <name>] [TYPE <type>] [FOR <target>] [BITS <1|2|4|8>]"
                        " [NO_INVERT] [GREY] [DITHER] [LSB_FIRST] [ROW_ALIGNED] [PAGES]"
                        " [TILES <W>x<H>] [PALETTE <format>] [PALETTE_TYPE <type>]"
                        " [PALETTE_FIRST] [COLOUR <format>] [SWAP_BYTES] [BYTES]"
                        " [ALPHA <1|2|4|8>] [ALPHA_AFTER] [ALPHA_EACH] [BACKGROUND #rrggbb]"
                        " [DESCRIPTOR <lvgl8|lvgl9>] [FRAMES <W>x<H>] [FRAME_GAP <n>]"
                        " [FRAME_MARGIN <n>] [ROTATE <90|180|270>]"
                        " [FLIP <horizontal|vertical>] [THRESHOLD <0-255>] [SIZE_FIRST])")
  endif()
  set(options "")
  # Each argument is the option of its name: PALETTE_TYPE is --palette-type.
  foreach(value IN LISTS values)
    if(DEFINED arg_${value})
      string(TOLOWER "--${value}" option)
      string(REPLACE "_" "-" option "${option}")
      list(APPEND options "${option}" "${arg_${value}}")
    endif()
  endforeach()
  foreach(flag IN LISTS flags)
    if(arg_${flag})
      string(TOLOWER "--${flag}" option)
      string(REPLACE "_" "-" option "${option}")
      list(APPEND options "${option}")
    endif()
  endforeach()
  _picturetext_convert(nibdump "${arg_OUTPUT}" "${arg_BITMAP}" "${options}")
endfunction()

function(picturetext_hexwiden)
  cmake_parse_arguments(PARSE_ARGV 0 arg "C_SOURCE" "OUTPUT;INPUT" "ARRAYS")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_OUTPUT OR NOT arg_INPUT
     OR (DEFINED arg_ARRAYS AND NOT arg_C_SOURCE))
    message(FATAL_ERROR "usage: picturetext_hexwiden(OUTPUT <array file> INPUT <array file>"
                        " [C_SOURCE [ARRAYS <name>...]])")
  endif()
  set(options "")
  if(arg_C_SOURCE)
    list(APPEND options --c-source)
  endif()
  foreach(array IN LISTS arg_ARRAYS)
    list(APPEND options --array "${array}")
  endforeach()
  _picturetext_convert(hexwiden "${arg_OUTPUT}" "${arg_INPUT}" "${options}")
endfunction()

# The custom command that makes output from the inputs with program and its options.
function(_picturetext_convert program output inputs options)
  set(absolute "")
  foreach(input IN LISTS inputs)
    get_filename_component(input "${input}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND absolute "${input}")
  endforeach()
  get_filename_component(output "${output}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(folder "${output}" DIRECTORY)
  list(JOIN absolute ", " shown)
  # Ninja makes an output's folder itself; Make does not.
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND picturetext::${program} ${options} -o "${output}" -- ${absolute}
    DEPENDS ${absolute} "$<TARGET_FILE:picturetext::${program}>"
    COMMENT "${program}: ${shown}"
    VERBATIM)
endfunction()
