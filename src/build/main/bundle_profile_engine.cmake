# Bundles the profiler's emulator (web/src/profile_node.js and the 6502.ts
# package) into OUTPUT with esbuild, when scripts/deps.sh has installed the
# packages into NODE_MODULES. Run at build time, not at configure time, so
# packages installed after the tree was configured are taken up by the next
# `cmake --build`; without them there is no bundle and `--profile` says so.
#   cmake -DNODE_MODULES=DIR -DSOURCES=DIR -DOUTPUT=FILE -P bundle_profile_engine.cmake
if(NOT EXISTS "${NODE_MODULES}/.bin/esbuild" OR NOT EXISTS "${NODE_MODULES}/6502.ts")
  return()
endif()
file(GLOB sources "${SOURCES}/*.js")
set(stale FALSE)
if(NOT EXISTS "${OUTPUT}")
  set(stale TRUE)
else()
  foreach(source IN LISTS sources ITEMS "${NODE_MODULES}/6502.ts/package.json")
    if("${source}" IS_NEWER_THAN "${OUTPUT}")
      set(stale TRUE)
    endif()
  endforeach()
endif()
if(NOT stale)
  return()
endif()
message(STATUS "Bundling the profiler's emulator")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "NODE_PATH=${NODE_MODULES}" "${NODE_MODULES}/.bin/esbuild"
          "${SOURCES}/profile_node.js" --bundle --platform=node --format=cjs "--outfile=${OUTPUT}"
          --log-level=warning
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "esbuild could not bundle the profiler's emulator (status ${status})")
endif()
