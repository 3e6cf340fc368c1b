# Runs PROGRAM twice without --seed and once with one: each launch logs the seed it plays (the
# console shows it with --verbose), two unseeded launches play different games, and a given seed
# is the one played.
function(seed_of out)
  execute_process(COMMAND ${PROGRAM} --headless --verbose --frames 1 --data-dir ${DATA_DIR} ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc}: ${err}")
  endif()
  if(NOT err MATCHES "random seed ([0-9]+) \\(replay it with --seed ([0-9]+)\\)")
    message(FATAL_ERROR "no seed in the log: ${err}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
seed_of(first)
seed_of(second)
if(first STREQUAL second)
  message(FATAL_ERROR "two launches without --seed both played seed ${first}")
endif()
seed_of(given --seed 12345)
if(NOT given STREQUAL "12345")
  message(FATAL_ERROR "--seed 12345 played seed ${given}")
endif()
