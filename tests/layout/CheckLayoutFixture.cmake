cmake_minimum_required(VERSION 3.25)
# The layout check sees each sort of crossing: run on a small tree holding one of each,
# among includes it must let through, it fails and names these and nothing else.
# Run by CTest with -DCHECK=<the check script> -DFIXTURE_DIR=<the small tree>.
set(EXPECTED
    "core/Nucleo.h: #include \"lots/Lote.h\" (core stands before lots)"
    "lots/Lote.cpp: #include \"rounds/Rodada.h\" (lots stands before rounds)"
    "inventory/Inventario.cpp: #include \"lots/Lote.h\" (inventory stands before lots)"
    "inventory/Inventario.cpp: #include \"iatf/rounds/RodadaIatf.h\" (inventory stands before iatf)"
    "iatf/rounds/RodadaIatf.cpp: #include \"tetf/Tetf.h\" (iatf and tetf never include each other)"
    "lots/Padrao and lots/Protocolo include each other"
    "core/Nucleo and lots/Lote include each other"
    "lots/Lote and rounds/Rodada include each other"
    "iatf/rounds/RodadaIatf and inventory/Inventario include each other")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE_DIR} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "The check let the crossings through:\n${out}")
endif()
set(missing "")
foreach(line ${EXPECTED})
  string(FIND "${out}" "  ${line}\n" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${line}")
  endif()
endforeach()
string(REGEX MATCHALL "\n    [^\n]+" reported "${out}")
list(LENGTH reported nReported)
list(LENGTH EXPECTED nExpected)
if(missing OR NOT nReported EQUAL nExpected)
  message(FATAL_ERROR "Expected, not reported:${missing}\n${nReported} lines reported, ${nExpected} expected:\n${out}")
endif()
