# Runs PROGRAM with a bad flag and expects exit code 2 with a usage line on stderr.
execute_process(COMMAND ${PROGRAM} ${BAD_FLAG} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${rc}")
endif()
if(NOT err MATCHES "usage: ")
  message(FATAL_ERROR "expected a usage line, got: ${err}")
endif()
