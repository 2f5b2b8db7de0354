# Runs one fuzz target for SECONDS from the seed folders in SEEDS (those that exist).
# The inputs it finds new are kept in FOLDER/corpus, a failing input in FOLDER. Prints
# the target's figures; fails, with the end of its report, if it found anything.
file(MAKE_DIRECTORY ${FOLDER}/corpus)
set(folders ${FOLDER}/corpus)
foreach(seeds IN LISTS SEEDS)
  if(IS_DIRECTORY ${seeds})
    list(APPEND folders ${seeds})
  endif()
endforeach()

# -timeout: an input that takes 10 s is a hang. -rss_limit_mb: no input may take
# 512 MB, so memory stays within what an input of a few kilobytes justifies.
# -malloc_limit_mb: a compressed picture of 2^28 pixels, one to a row, is a pixel
# buffer of 1 GiB of zeros, which takes memory only where it is written.
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=512
                                  -malloc_limit_mb=1280
                                  -print_final_stats=1 -artifact_prefix=${FOLDER}/ ${folders}
                RESULT_VARIABLE failed
                OUTPUT_VARIABLE report
                ERROR_VARIABLE report)
get_filename_component(target ${FUZZER} NAME)
string(REGEX MATCHALL "stat::[a-z_]+: *[0-9]+" figures "${report}")
list(JOIN figures "\n  " figures)
message("${target}, ${SECONDS} s:\n  ${figures}")
if(failed)
  string(LENGTH "${report}" length)
  set(start 0)
  if(length GREATER 6000)
    math(EXPR start "${length} - 6000")
  endif()
  string(SUBSTRING "${report}" ${start} -1 ending)
  message(FATAL_ERROR "${target} found a failing input (kept in ${FOLDER}):\n${ending}")
endif()
