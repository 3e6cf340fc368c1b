# Runs PROGRAM with no display and expects a non-zero exit with one line that says so and points
# at --headless.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${PROGRAM} --frames 1 --data-dir ${DATA_DIR}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "expected a failure without a display, got exit code 0")
endif()
if(NOT err MATCHES "no display[^\n]*--headless")
  message(FATAL_ERROR "expected one line naming the missing display and --headless, got: ${err}")
endif()
