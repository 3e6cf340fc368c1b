# --replay refuses what it cannot play the same, saying why, and changes nothing: a file that is no
# replay, and a --data-dir that holds saves the replay's own would overwrite.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/saves)
file(WRITE ${WORK}/not-a-replay "{\"CoinCount\":12}\n")
file(WRITE ${WORK}/saves/Coin.json "{\"CoinCount\":777}\n")
execute_process(COMMAND ${PROGRAM} --headless --bot --seed 2 --frames 60 --data-dir ${WORK}/rec --record ${WORK}/good.replay
                RESULT_VARIABLE rc ERROR_QUIET OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording: exit code ${rc}")
endif()
# name|arguments, split at "~"|what stderr says
set(cases "not-a-replay|--replay~${WORK}/not-a-replay|not a siren-dash replay"
          "missing|--replay~${WORK}/none|No such file"
          "saves in the folder|--replay~${WORK}/good.replay~--data-dir~${WORK}/saves|holds saves"
          "with a seed|--replay~${WORK}/good.replay~--seed~3|does not go with")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 reason)
  string(REPLACE "~" ";" args "${args}")
  execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "${reason}")
    message(FATAL_ERROR "${name}: exit code ${rc}, stderr: ${err}")
  endif()
endforeach()
file(READ ${WORK}/saves/Coin.json coins)
if(NOT coins STREQUAL "{\"CoinCount\":777}\n")
  message(FATAL_ERROR "a refused replay changed the saves: ${coins}")
endif()
