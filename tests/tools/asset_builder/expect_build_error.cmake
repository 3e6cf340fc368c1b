# Runs the atlas builder over a one-line manifest (LINE) with the game's generators (ART), or the synthesiser over RECIPE, and
# expects it to fail with exit code 1 and a message matching EXPECT, writing nothing.
set(dir ${WORK}/case)
file(REMOVE_RECURSE ${dir})
if(DEFINED RECIPE)
  execute_process(COMMAND ${PYTHON} -B ${BUILDER}/synth.py ${RECIPE} ${dir}/out.wav
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(output ${dir}/out.wav)
else()
  file(WRITE ${dir}/src/manifest "${LINE}\n")
  file(COPY ${ART} DESTINATION ${dir}/src)
  execute_process(COMMAND ${PYTHON} -B ${BUILDER}/build_atlas.py ${dir}/src ${dir}/out
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(output ${dir}/out/atlas.json)
endif()
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}: ${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "expected a message matching '${EXPECT}', got: ${err}")
endif()
if(EXISTS ${output})
  message(FATAL_ERROR "${output} was written although the build failed")
endif()
