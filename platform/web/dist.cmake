# The folder to publish: the pages' files (FILES, comma-separated) copied from SOURCE into a fresh
# DEST, the service worker (WORKER) that caches them, with each file's SHA-256 and a build named
# after them, and ZIP, the folder zipped by ZIP_TOOL (Info-ZIP's zip), the same bytes from any two
# builds of one tree: every file dated DATE (the release's, UTC), readable by all and executable by
# none, in one order, with no owner or extra times.
# cmake -DSOURCE=... -DDEST=... -DZIP=... -DZIP_TOOL=... -DDATE=... -DFILES=... -DWORKER=... -P dist.cmake
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST})
file(READ ${WORKER} worker)
set(all "${worker}")
set(sums "")
foreach(name ${files})
  if(NOT EXISTS ${SOURCE}/${name})
    message(FATAL_ERROR "dist: ${SOURCE}/${name} is missing; run make web")
  endif()
  file(COPY ${SOURCE}/${name} DESTINATION ${DEST})
  file(SHA256 ${SOURCE}/${name} sum)
  string(APPEND all "\n${name} ${sum}")
  string(APPEND sums "\n  '${name}': '${sum}',")
  # The folder's own address is its index.
  if(name STREQUAL "index.html")
    string(APPEND sums "\n  './': '${sum}',")
  endif()
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
configure_file(${WORKER} ${DEST}/sw.js @ONLY)
set(shipped ${files} sw.js)
list(SORT shipped)
list(TRANSFORM files PREPEND ${DEST}/ OUTPUT_VARIABLE paths)
file(CHMOD ${paths} ${DEST}/sw.js PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC touch -d "${DATE} 00:00:00" ${shipped}
                COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${DEST})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_TOOL} -q -X -D ${ZIP} ${shipped}
                WORKING_DIRECTORY ${DEST} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "dist: could not write ${ZIP}")
endif()
message(STATUS "dist: ${DEST} and ${ZIP}, build ${version}")
