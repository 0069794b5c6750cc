# Runs a program and keeps its standard output in a file, gzipped the way
# Debian wants documentation (-9, no name or time stamp, so builds repeat):
#   cmake -DPROGRAM=... -DARGS="a;b" -DOUTPUT=file.gz -P run_to_file.cmake
string(REGEX REPLACE "\\.gz$" "" plain "${OUTPUT}")
execute_process(COMMAND ${PROGRAM} ${ARGS} OUTPUT_FILE ${plain} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${plain})
  message(FATAL_ERROR "${PROGRAM} ${ARGS} failed: ${rc}")
endif()
if(NOT plain STREQUAL OUTPUT)
  execute_process(COMMAND gzip -9nf ${plain} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${plain} failed: ${rc}")
  endif()
endif()
