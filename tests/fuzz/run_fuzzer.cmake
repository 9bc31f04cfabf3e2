# Runs one libFuzzer binary for a while: cmake -DFUZZER=... -DSCRATCH=...
# -DCORPUS=... -DSECONDS=... -P run_fuzzer.cmake
# libFuzzer writes what it finds into its first corpus folder, so that is an
# emptied scratch folder and the committed corpus comes second.
foreach(variable FUZZER SCRATCH CORPUS SECONDS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_fuzzer.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT EXISTS "${FUZZER}")
  message(FATAL_ERROR "No fuzz target at ${FUZZER}: build the fuzz configuration first")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -artifact_prefix=${SCRATCH}/ "${SCRATCH}" "${CORPUS}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a failing input (exit ${result}); see ${SCRATCH}")
endif()
