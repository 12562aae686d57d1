# The folder to publish: the pages' files (FILES, comma-separated) copied from SOURCE into a fresh
# DEST, the service worker (WORKER) that caches them, named after their contents, and ZIP, the
# folder zipped, its files dated at the release (DATE) and listed in one order, so that any build
# of one tree gives the same zip: with Info-ZIP's zip (ZIP_PROGRAM) and none of its extra fields,
# as CMake's own zip stores each file's access and change times, which no build can set.
# cmake -DSOURCE=... -DDEST=... -DZIP=... -DFILES=... -DWORKER=... -DDATE=... [-DZIP_PROGRAM=...]
#       -P dist.cmake
string(REPLACE "," ";" files "${FILES}")
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST})
file(READ ${WORKER} worker)
set(sums "${worker}")
set(urls "'./'")
foreach(name ${files})
  if(NOT EXISTS ${SOURCE}/${name})
    message(FATAL_ERROR "dist: ${SOURCE}/${name} is missing; run make web")
  endif()
  file(COPY ${SOURCE}/${name} DESTINATION ${DEST})
  file(SHA256 ${SOURCE}/${name} sum)
  string(APPEND sums "\n${name} ${sum}")
  string(APPEND urls ", '${name}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 version)
configure_file(${WORKER} ${DEST}/sw.js @ONLY)
file(REMOVE ${ZIP})
set(zipped_files ${files} sw.js)
list(SORT zipped_files)
if(ZIP_PROGRAM)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC touch -d "${DATE} 00:00:00" ${zipped_files}
                  COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${DEST})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -D ${ZIP} ${zipped_files}
                  WORKING_DIRECTORY ${DEST} RESULT_VARIABLE zipped)
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip
                          "--mtime=${DATE} 00:00:00 UTC" -- ${zipped_files}
                  WORKING_DIRECTORY ${DEST} RESULT_VARIABLE zipped)
endif()
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "dist: could not write ${ZIP}")
endif()
message(STATUS "dist: ${DEST} and ${ZIP}, cache pages-${version}")
