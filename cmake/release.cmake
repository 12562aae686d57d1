# The release's version and date are written once, in the newest entry of debian/changelog, which
# the package takes them from; the build reads them from there (included before project()) and
# writes them into the man pages (ek_release_file). What each version brought, for players, stands
# in NEWS.md, which gives the AppStream data its releases (EK_RELEASES); scripts/release refuses
# a release whose newest AppStream release is not the changelog's.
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

# NEWS.md's versions as AppStream releases: each "## VERSION (YYYY-MM-DD)" a release, each "- "
# item of it, with the indented lines that go on from it, an item of its description.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../NEWS.md)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../NEWS.md ek_news)
# Escaped for XML; a semicolon kept aside until the end, as it would split CMake's list of lines.
string(REPLACE "&" "&amp;" ek_news "${ek_news}")
string(REPLACE "<" "&lt;" ek_news "${ek_news}")
string(REPLACE ">" "&gt;" ek_news "${ek_news}")
string(REPLACE ";" "<semicolon>" ek_news "${ek_news}")
string(REPLACE "\n" ";" ek_news "${ek_news}")
set(EK_RELEASES "")
set(ek_item "")
set(ek_in_release OFF)
foreach(line IN LISTS ek_news ITEMS "")
  if(line MATCHES "^- (.*)" OR line MATCHES "^## " OR line STREQUAL "")
    if(NOT ek_item STREQUAL "")
      string(APPEND EK_RELEASES "          <li>${ek_item}</li>\n")
      set(ek_item "")
    endif()
  endif()
  if(line MATCHES "^## ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    if(ek_in_release)
      string(APPEND EK_RELEASES "        </ul>\n      </description>\n    </release>\n")
    endif()
    string(APPEND EK_RELEASES "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_3}\">\n"
                              "      <description>\n        <ul>\n")
    set(ek_in_release ON)
  elseif(line MATCHES "^- (.*)" AND ek_in_release)
    set(ek_item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  +(.*)" AND NOT ek_item STREQUAL "")
    string(APPEND ek_item " ${CMAKE_MATCH_1}")
  elseif(NOT line STREQUAL "" AND ek_in_release)
    message(FATAL_ERROR "NEWS.md: \"${line}\" is neither a version's heading nor an item")
  endif()
endforeach()
if(NOT ek_in_release)
  message(FATAL_ERROR "NEWS.md: no version (## VERSION (YYYY-MM-DD))")
endif()
string(APPEND EK_RELEASES "        </ul>\n      </description>\n    </release>\n")
string(REPLACE "<semicolon>" ";" EK_RELEASES "${EK_RELEASES}")

# ek_release_file(SOURCE VARIABLE): SOURCE.in with the version (@PROJECT_VERSION@) and the date
# (@EK_RELEASE_DATE@), and NEWS.md's releases (@EK_RELEASES@), filled in, written into the build
# tree; its path in VARIABLE.
function(ek_release_file source variable)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/release/${name})
  configure_file(${CMAKE_SOURCE_DIR}/${source}.in ${output} @ONLY)
  set(${variable} ${output} PARENT_SCOPE)
endfunction()
