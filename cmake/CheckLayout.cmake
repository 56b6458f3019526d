cmake_minimum_required(VERSION 3.25)
# Dependencies point downwards: platform <- core <- subsystems <- app.
# Fails when a folder includes one above it. Run by CTest with -DSOURCE_DIR=<source folder>.
# Among the subsystems, the lot kinds (KINDS) build on the code they share (SHARED):
# a kind's folder never includes another kind's folder, and a shared folder includes
# no kind's folder; the shared code reaches a kind only through the tables it is handed.
set(SUBSYSTEMS lots rounds diagnosis merged prelots control dg_only iatf breeding_stock sync reports tetf inventory)
list(JOIN SUBSYSTEMS "|" subsystems)
set(rules
    "platform|core|${subsystems}|app"
    "core|${subsystems}|app")
foreach(subsystem ${SUBSYSTEMS})
  list(APPEND rules "${subsystem}|app")
endforeach()

set(KINDS iatf tetf)
set(SHARED lots rounds diagnosis merged prelots control dg_only)
foreach(kind ${KINDS})
  set(others ${KINDS})
  list(REMOVE_ITEM others ${kind})
  list(JOIN others "|" others)
  list(APPEND rules "${kind}|${others}")
endforeach()
list(JOIN KINDS "|" kinds)
foreach(shared ${SHARED})
  list(APPEND rules "${shared}|${kinds}")
endforeach()

set(found "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(JOIN parts "|" above)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${above})/")
    foreach(line ${lines})
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
      string(APPEND found "\n  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes against the direction of the layers, or between the lot kinds:${found}")
endif()
