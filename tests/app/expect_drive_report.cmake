# Runs the headless demo bot and expects exit code 0 and one JSON report line on stdout.
execute_process(COMMAND ${PROGRAM} --headless --bot --seed 3 --frames ${FRAMES} --data-dir ${DATA_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${rc}: ${err}")
endif()
if(NOT out MATCHES "^\\{\"car\":[12],\"seconds_survived\":[0-9.]+,\"ended\":\"[a-z_ ]+\"\\}\n$")
  message(FATAL_ERROR "expected one JSON report line, got: ${out}")
endif()
