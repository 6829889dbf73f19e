# Runs PROGRAM RUNS times in a row with the arguments ARGS (separated by "|")
# and fails at the first run that does not end with status 0.
#   cmake -DPROGRAM=<path> -DRUNS=<n> -DARGS=<a|b|...> -P repeat.cmake
string(REPLACE "|" ";" args "${ARGS}")
foreach(run RANGE 1 ${RUNS})
  execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "run ${run} of ${RUNS} ended with ${rc}:\n${out}")
  endif()
endforeach()
message(STATUS "${RUNS} runs passed")
