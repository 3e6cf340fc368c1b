# The browser build: the page (app/web/shell.html), its script, the wasm and the assets packed
# into one .data file the page downloads with a loading bar. Everything lands in the build folder
# (build/web, or build/web-check for scripts/test-web).
set(SIREN_WEB_OUT ${CMAKE_BINARY_DIR})
set(SIREN_ASSETS ${CMAKE_BINARY_DIR}/assets)
set(SIREN_LATIN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "Latin font packed into the page")
set(SIREN_CJK_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "Chinese and Japanese font, fetched by the page only when needed")
foreach(font ${SIREN_LATIN_FONT} ${SIREN_CJK_FONT})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run scripts/install-deps")
  endif()
endforeach()

add_executable(siren-dash-web main.cpp replay_session.cpp asset_loading.cpp web/page_hooks.cpp)
target_compile_definitions(siren-dash-web PRIVATE SIREN_WEB)
target_link_libraries(siren-dash-web PRIVATE game app_options)
add_dependencies(siren-dash-web assets)
set_target_properties(siren-dash-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SIREN_WEB_OUT})
# What the game reads at run time; the contact sheet and the SVG sources stay behind.
set(SIREN_PRELOAD
    ${SIREN_ASSETS}/atlas.png@/assets/atlas.png
    ${SIREN_ASSETS}/atlas.json@/assets/atlas.json
    ${SIREN_ASSETS}/audio@/assets/audio
    ${SIREN_ASSETS}/config@/assets/config
    ${SIREN_ASSETS}/terms.csv@/assets/terms.csv
    ${SIREN_LATIN_FONT}@/fonts/DejaVuSans.ttf)
set(preload_flags)
foreach(entry ${SIREN_PRELOAD})
  list(APPEND preload_flags "SHELL:--preload-file ${entry}")
endforeach()
target_link_options(siren-dash-web PRIVATE
    ${preload_flags}
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    $<$<CONFIG:Release>:-O3>)
set_property(TARGET siren-dash-web APPEND PROPERTY LINK_DEPENDS ${SIREN_ASSETS}/atlas.png ${SIREN_ASSETS}/atlas.json
                                                           ${SIREN_ASSETS}/terms.csv)

set(SIREN_WEB_SCRIPT siren-dash-web.js)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html ${SIREN_WEB_OUT}/index.html @ONLY)
configure_file(${SIREN_CJK_FONT} ${SIREN_WEB_OUT}/fonts/wqy-microhei.ttc COPYONLY)

# Installable and offline: icons, the manifest and the service worker; every file the page fetches
# also precompressed (.gz, .br) for servers that send them as they are (app/web/serve.py does).
# SIREN_WEB_LEADERBOARD is the world leaderboard the page plays against (scripts/web --leaderboard);
# empty, it plays offline. A file holds it so that a new value packs the page again.
set(SIREN_WEB_LEADERBOARD "" CACHE STRING "The leaderboard server's address written into the page; empty: offline")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web-leaderboard.txt CONTENT "${SIREN_WEB_LEADERBOARD}\n")
set(SIREN_WEB_PACKAGE ${CMAKE_CURRENT_SOURCE_DIR}/web/package_web.py)
set(SIREN_WEB_WORKER ${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.js)
set(SIREN_WEB_ICON ${CMAKE_CURRENT_SOURCE_DIR}/siren-dash.svg)
add_custom_command(
    OUTPUT ${SIREN_WEB_OUT}/sw.js ${SIREN_WEB_OUT}/manifest.webmanifest
    COMMAND python3 ${SIREN_WEB_PACKAGE} ${SIREN_WEB_OUT} --icon ${SIREN_WEB_ICON} --worker ${SIREN_WEB_WORKER}
            --leaderboard=${SIREN_WEB_LEADERBOARD}
    DEPENDS siren-dash-web $<TARGET_FILE:siren-dash-web> ${SIREN_WEB_OUT}/index.html ${SIREN_WEB_PACKAGE}
            ${SIREN_WEB_WORKER} ${SIREN_WEB_ICON} ${CMAKE_BINARY_DIR}/web-leaderboard.txt
    COMMENT "Packaging the page: icons, manifest, service worker, precompressed files"
    VERBATIM)
add_custom_target(siren-dash-web-package ALL DEPENDS ${SIREN_WEB_OUT}/sw.js)
