# Each program's facts, from programs.json at the top of the tree: the one table that the build,
# the tests and the scripts read, so that a title or a key is renamed in one place. The shell's
# scripts read them from programs.sh, which this writes into the build tree.
set(ek_programs_file ${CMAKE_SOURCE_DIR}/programs.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ek_programs_file})
file(READ ${ek_programs_file} ek_programs_json)
string(JSON ek_programs_last LENGTH "${ek_programs_json}" programs)
math(EXPR ek_programs_last "${ek_programs_last} - 1")
set(EK_PROGRAMS)
foreach(index RANGE ${ek_programs_last})
  string(JSON name GET "${ek_programs_json}" programs ${index} name)
  list(APPEND EK_PROGRAMS ${name})
  set(ek_program_index_${name} ${index})
endforeach()

# ek_program_fact(VARIABLE PROGRAM MEMBER...): the program's fact at that path of members; true
# and false come as ON and OFF.
function(ek_program_fact variable program)
  if(NOT DEFINED ek_program_index_${program})
    message(FATAL_ERROR "programs.json: no program ${program}")
  endif()
  string(JSON value GET "${ek_programs_json}" programs ${ek_program_index_${program}} ${ARGN})
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# ek_program_touch_keys(VARIABLE PROGRAM): its on-screen keys as CODE:LABEL, in their order.
function(ek_program_touch_keys variable program)
  set(index ${ek_program_index_${program}})
  string(JSON count LENGTH "${ek_programs_json}" programs ${index} touch_keys)
  set(keys)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(key RANGE ${last})
      string(JSON code GET "${ek_programs_json}" programs ${index} touch_keys ${key} code)
      string(JSON label GET "${ek_programs_json}" programs ${index} touch_keys ${key} label)
      list(APPEND keys ${code}:${label})
    endforeach()
  endif()
  set(${variable} ${keys} PARENT_SCOPE)
endfunction()

# ek_program_entry(PROGRAM FOLDER NAME_VARIABLE COMMENT_VARIABLE): what the program's desktop
# entry says of it, its name in the menus and its comment, for the other platforms' menus and
# apps (Windows' Start menu and version information, the web apps' manifests).
function(ek_program_entry program folder name_variable comment_variable)
  set(entry ${CMAKE_SOURCE_DIR}/${folder}/${ek_id_prefix}${program}.desktop)
  file(STRINGS ${entry} name REGEX "^Name=" LIMIT_COUNT 1)
  file(STRINGS ${entry} comment REGEX "^Comment=" LIMIT_COUNT 1)
  string(REPLACE "Name=" "" name "${name}")
  string(REPLACE "Comment=" "" comment "${comment}")
  # file(STRINGS) gives a list, in which a semicolon of the text is escaped.
  string(REPLACE "\\;" ";" comment "${comment}")
  set(${name_variable} "${name}" PARENT_SCOPE)
  set(${comment_variable} "${comment}" PARENT_SCOPE)
endfunction()

# ek_program_literal(VARIABLE PROGRAM NULL MEMBER...): the program's fact as the shell and C++
# both write it: a string quoted, true or false, and NULL for a null.
function(ek_program_literal variable program null)
  string(JSON type TYPE "${ek_programs_json}" programs ${ek_program_index_${program}} ${ARGN})
  ek_program_fact(value ${program} ${ARGN})
  if(type STREQUAL "BOOLEAN")
    if(value)
      set(value true)
    else()
      set(value false)
    endif()
  elseif(type STREQUAL "NULL")
    set(value ${null})
  else()
    set(value "\"${value}\"")
  endif()
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# The facts the tests and scripts read, each as NAME:MEMBER[:MEMBER] in programs.json, in the
# order of program_facts.h's fields.
set(ek_program_facts folder title runs_the_frame escape_ends ends_by_itself console_on_windows
    sdl_init_failure:failures:sdl_init window_failure:failures:window
    renderer_failure:failures:renderer)

# ek_program_fact_path(NAME_VARIABLE MEMBERS_VARIABLE FACT): a fact's name and its path of
# members, from one entry of ek_program_facts.
function(ek_program_fact_path name_variable members_variable fact)
  string(REPLACE ":" ";" members ${fact})
  list(POP_FRONT members name)
  if(NOT members)
    set(members ${name})
  endif()
  set(${name_variable} ${name} PARENT_SCOPE)
  set(${members_variable} ${members} PARENT_SCOPE)
endfunction()

# programs.sh: one associative array of bash per fact, indexed by the program's name; true and
# false as the shell's commands of those names, a null as the empty string.
set(ek_programs_shell "# Made by the build from programs.json; do not edit.\n")
foreach(fact ${ek_program_facts})
  ek_program_fact_path(name members ${fact})
  string(APPEND ek_programs_shell "declare -A ${name}=(")
  foreach(program ${EK_PROGRAMS})
    ek_program_literal(value ${program} "\"\"" ${members})
    string(APPEND ek_programs_shell "[${program}]=${value} ")
  endforeach()
  string(APPEND ek_programs_shell ")\n")
endforeach()
list(JOIN EK_PROGRAMS " " ek_programs_words)
string(APPEND ek_programs_shell "programs=(${ek_programs_words})\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/programs.sh CONTENT "${ek_programs_shell}" @ONLY)

# program_facts.h: the same facts for the C++ tests, one constant for each program.
set(ek_programs_cpp "// Made by the build from programs.json; do not edit.\n#pragma once\n\n")
string(APPEND ek_programs_cpp "namespace program_facts {\n\nstruct program {\n"
  "  const char* name;\n  const char* folder;\n  const char* title;\n  bool runs_the_frame;\n"
  "  bool escape_ends;\n  bool ends_by_itself;\n  bool console_on_windows;\n"
  "  // What it logs, before \": \" and SDL's error; null where it logs nothing of its own.\n"
  "  const char* sdl_init_failure;\n  const char* window_failure;\n"
  "  const char* renderer_failure;\n};\n")
foreach(program ${EK_PROGRAMS})
  string(APPEND ek_programs_cpp "\ninline constexpr program ${program}{\n    .name = \"${program}\",\n")
  foreach(fact ${ek_program_facts})
    ek_program_fact_path(name members ${fact})
    ek_program_literal(value ${program} nullptr ${members})
    string(APPEND ek_programs_cpp "    .${name} = ${value},\n")
  endforeach()
  string(APPEND ek_programs_cpp "};\n")
endforeach()
string(APPEND ek_programs_cpp "\n}  // namespace program_facts\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/program_facts.h CONTENT "${ek_programs_cpp}" @ONLY)
