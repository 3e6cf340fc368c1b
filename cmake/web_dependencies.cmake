# Dependencies of the WebAssembly build. Box2D is compiled from Debian's source package (fetched by
# scripts/fetch-box2d-source); the header-only libraries come from the Debian packages' headers,
# linked into a folder of their own so the rest of /usr/include stays out of the wasm sysroot.
set(SIREN_BOX2D_SOURCE "${PROJECT_SOURCE_DIR}/build/web-deps/box2d-2.4.1" CACHE PATH "Box2D 2.4.1 source folder")
if(NOT EXISTS "${SIREN_BOX2D_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No Box2D source at ${SIREN_BOX2D_SOURCE}: run scripts/fetch-box2d-source first")
endif()
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory("${SIREN_BOX2D_SOURCE}" "${CMAKE_BINARY_DIR}/box2d" EXCLUDE_FROM_ALL)
target_compile_options(box2d PRIVATE -w)  # Debian's source as shipped: its warnings are not ours to mend
add_library(box2d::box2d ALIAS box2d)

set(SIREN_WEB_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${SIREN_WEB_HEADERS}")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${SIREN_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()
add_library(siren_web_headers INTERFACE)
target_include_directories(siren_web_headers SYSTEM INTERFACE "${SIREN_WEB_HEADERS}")
target_compile_definitions(siren_web_headers INTERFACE GLM_FORCE_PURE)
add_library(nlohmann_json::nlohmann_json ALIAS siren_web_headers)
add_library(glm::glm ALIAS siren_web_headers)
