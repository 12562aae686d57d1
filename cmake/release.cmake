# The release's version and date are written once, in the newest entry of debian/changelog, which
# the package takes them from; the build reads them from there (included before project()) and
# writes them into the man pages and the AppStream data (ek_release_file).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog ek_changelog
     REGEX "^[a-z0-9.+-]+ \\(|^ -- ")
list(GET ek_changelog 0 ek_changelog_entry)
list(GET ek_changelog 1 ek_changelog_signature)
if(NOT ek_changelog_entry MATCHES "^[a-z0-9.+-]+ \\(([0-9]+(\\.[0-9]+)*)[^)]*\\)")
  message(FATAL_ERROR "debian/changelog: no version in \"${ek_changelog_entry}\"")
endif()
set(EK_RELEASE_VERSION ${CMAKE_MATCH_1})
# " -- Name <address>  Tue, 22 Dec 2026 08:00:00 +0000" is 2026-12-22.
if(NOT ek_changelog_signature MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "debian/changelog: no date in \"${ek_changelog_signature}\"")
endif()
set(ek_day ${CMAKE_MATCH_1})
set(ek_year ${CMAKE_MATCH_3})
set(ek_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND ek_months ${CMAKE_MATCH_2} ek_month)
math(EXPR ek_month "${ek_month} + 1")
if(ek_month EQUAL 0)
  message(FATAL_ERROR "debian/changelog: no month in \"${ek_changelog_signature}\"")
endif()
if(ek_day LESS 10)
  set(ek_day 0${ek_day})
endif()
if(ek_month LESS 10)
  set(ek_month 0${ek_month})
endif()
set(EK_RELEASE_DATE ${ek_year}-${ek_month}-${ek_day})

# ek_release_file(SOURCE VARIABLE): SOURCE.in with the version (@PROJECT_VERSION@) and the date
# (@EK_RELEASE_DATE@) filled in, written into the build tree; its path in VARIABLE.
function(ek_release_file source variable)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/release/${name})
  configure_file(${CMAKE_SOURCE_DIR}/${source}.in ${output} @ONLY)
  set(${variable} ${output} PARENT_SCOPE)
endfunction()
