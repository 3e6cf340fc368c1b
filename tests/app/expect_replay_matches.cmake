# A seeded bot session recorded with --record, then played with --replay: the same report line,
# state hash included. The replay plays in a fresh folder of its own, headless.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --headless --bot --seed ${SEED} --frames ${FRAMES} --data-dir ${WORK}/data
                        --record ${WORK}/session.replay
                RESULT_VARIABLE rc OUTPUT_VARIABLE recorded ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording: exit code ${rc}: ${err}")
endif()
execute_process(COMMAND ${PROGRAM} --replay ${WORK}/session.replay
                RESULT_VARIABLE rc OUTPUT_VARIABLE played ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay: exit code ${rc}: ${err}")
endif()
if(NOT played STREQUAL recorded)
  message(FATAL_ERROR "the replay played differently:\n  recorded: ${recorded}\n  replayed: ${played}")
endif()
if(NOT recorded MATCHES "\"state_hash\":\"[0-9a-f]+\"")
  message(FATAL_ERROR "no state hash in: ${recorded}")
endif()
file(SIZE ${WORK}/session.replay size)
message(STATUS "${FRAMES} frames: ${size} bytes; ${played}")
