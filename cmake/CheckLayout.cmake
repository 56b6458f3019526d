cmake_minimum_required(VERSION 3.25)
# The layout of the program folders. Run by CTest with -DSOURCE_DIR=<source folder>.
# The folders stand in one order, and a folder includes only itself and the folders
# before it: what the lot kinds share sits below them, what opens rounds and diagnoses
# sits above the rounds and diagnoses, and nothing includes app/. Folders on one step
# (the two lot kinds) never include each other. And no two units (X.h with X.cpp)
# include each other, in any folder.
set(ORDER platform core sync reports breeding_stock inventory lots rounds diagnosis merged prelots control
          dg_only "iatf|tetf" app)

# Pairs of units the kinds' start-up registries and the generic IATF hook still make;
# they go with the registries, and then leave this list. Each pair in name order.
set(KNOWN_MUTUAL
    "iatf/merged/ControleIatfGenerico|iatf/merged/IatfGenerico"
    "iatf/merged/IatfGenerico|iatf/merged/ImportadorAnimaisToIatfGenerico"
    "tetf/merged/ControleTetfGenerico|tetf/merged/TetfGenerico"
    "tetf/merged/ImportadorAnimaisToTetfGenerico|tetf/merged/TetfGenerico"
    "tetf/rounds/AnimaisTetfRodadaCadastro|tetf/rounds/ChamadasRodadaTetf")

set(FOLDERS "")
set(step 0)
foreach(level ${ORDER})
  string(REPLACE "|" ";" beside "${level}")
  foreach(folder ${beside})
    set(step_${folder} ${step})
    list(APPEND FOLDERS ${folder})
  endforeach()
  math(EXPR step "${step} + 1")
endforeach()
list(JOIN FOLDERS "|" folders)

set(found "")
set(pairs "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    string(REGEX REPLACE "\\.(cpp|h)$" "" unit "${shown}")
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${folders})/")
    foreach(line ${lines})
      string(REGEX MATCH "\"((${folders})/[^\"]*)\"" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      set(other "${CMAKE_MATCH_2}")
      if(NOT other STREQUAL folder)
        if(step_${other} EQUAL step_${folder})
          string(APPEND found "\n  ${shown}: ${line} (${folder} and ${other} never include each other)")
        elseif(step_${other} GREATER step_${folder})
          string(APPEND found "\n  ${shown}: ${line} (${folder} stands before ${other})")
        endif()
      endif()
      string(REGEX REPLACE "\\.(cpp|h)$" "" included "${target}")
      if(NOT included STREQUAL unit)
        set("includes:${unit}>${included}" 1)
        list(APPEND pairs "${unit}>${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES pairs)
set(mutual "")
foreach(pair ${pairs})
  string(REPLACE ">" ";" ends "${pair}")
  list(GET ends 0 a)
  list(GET ends 1 b)
  if(a STRLESS b AND DEFINED "includes:${b}>${a}")
    list(APPEND mutual "${a}|${b}")
  endif()
endforeach()
foreach(pair ${mutual})
  if(NOT pair IN_LIST KNOWN_MUTUAL)
    string(REPLACE "|" " and " shown "${pair}")
    string(APPEND found "\n  ${shown} include each other")
  endif()
endforeach()
foreach(pair ${KNOWN_MUTUAL})
  if(NOT pair IN_LIST mutual)
    message(NOTICE "No longer include each other, to leave KNOWN_MUTUAL: ${pair}")
  endif()
endforeach()

if(found)
  message(FATAL_ERROR "Includes against the order of the folders, between the lot kinds, or both ways between two units:${found}")
endif()
