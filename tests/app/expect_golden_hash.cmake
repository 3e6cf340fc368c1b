# Plays a seeded bot session and holds its report line, state hash included, to the one kept here.
# Play is deterministic for a seed, so any change to what happens shows as a new hash: when the
# change is meant, run the command below and put the new line here, saying why in the commit.
# Then bump game::kSimulationVersion (game/core/simulation_version.h): replays of the old play
# are refused instead of played wrongly.
#   siren-dash --headless --bot --seed 4 --frames 20000 --data-dir EMPTY_DIR
set(expected [=[{"runs":6,"deaths":1,"revives":1,"restarts":0,"levels_passed":5,"max_level":6,"coins_taken":28,"coins_rewarded":100,"coins_spent":0,"balance":128,"game_seconds":332.3,"survival_mean_s":71.7,"survival_max_s":71.7,"state_hash":"2c57047172d0f289"}]=])
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${PROGRAM} --headless --bot --seed 4 --frames 20000 --data-dir ${DATA_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE line ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}: ${err}")
endif()
if(NOT line STREQUAL expected)
  message(FATAL_ERROR "seeded play changed:\n  kept: ${expected}\n  now:  ${line}")
endif()
