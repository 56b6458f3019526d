cmake_minimum_required(VERSION 3.25)
# The layout check sees each sort of crossing: run on a small tree holding one of each,
# among includes it must let through (and beside a test folder, a bench folder and a
# build folder that are not the program), it fails and names these and nothing else,
# each on a short line.
# Run by CTest with -DCHECK=<the check script> -DFIXTURE_DIR=<the small tree>.
set(EXPECTED
    "core/Nucleo.h: #include \"lots/Lote.h\" (core stands before lots)"
    "lots/Lote.cpp: #include \"rounds/Rodada.h\" (lots stands before rounds)"
    "inventory/Inventario.cpp: #include \"lots/Lote.h\" (inventory stands before lots)"
    "inventory/Inventario.cpp: #include \"iatf/rounds/RodadaIatf.h\" (inventory stands before iatf)"
    "iatf/rounds/RodadaIatf.cpp: #include \"tetf/Tetf.h\" (iatf and tetf never include each other)"
    "tetf/Tetf.h: #include \"dg_only/ApenasDg.h\" (tetf never includes dg_only)"
    "rounds/Etapa.cpp: #include \"./Rodada.h\" (a project header is named by its path from the top folder)"
    "rounds/Etapa.cpp: #include \"Rodada.h\" (a project header is named by its path from the top folder)"
    "rounds/Etapa.cpp: #include \"../diagnosis/Dg.h\" (a project header is named by its path from the top folder)"
    "rounds/Etapa.cpp: #include \"../diagnosis/Dg.h\" (rounds stands before diagnosis)"
    "app/Main.cpp: #include <core/Nucleo.h> (a project header is included in quotes)"
    "herd/ holds program code and has no place in the order of the folders"
    "lots/Padrao and lots/Protocolo include each other"
    "iatf/rounds/RodadaIatf and inventory/Inventario include each other"
    # One group of three units, closed by two crossings: the shortest loop through each.
    "core/Nucleo and lots/Lote include each other (a loop among 3 units)"
    "lots/Lote and rounds/Rodada include each other (a loop among 3 units)"
    # A loop within one folder crosses nothing: its shortest loop.
    "iatf/lots/PreLoteIatf, iatf/lots/ProtocoloIatf and iatf/rounds/AcoesIatf include each other (iatf/lots/PreLoteIatf > iatf/lots/ProtocoloIatf > iatf/rounds/AcoesIatf > iatf/lots/PreLoteIatf)"
    # A ".." inside a path from the top folder: the folder is the one the path reaches.
    "merged/Mescla.cpp: #include \"core/../control/Operacoes.h\" (a project header is named by its path from the top folder)"
    "merged/Mescla.cpp: #include \"core/../control/Operacoes.h\" (merged stands before control)"
    "merged/Mescla.cpp: #include \"merged/../merged/Generico.h\" (a project header is named by its path from the top folder)"
    # The program reaching into the tests and the benches, from the top or from its folder.
    "sync/Envio.cpp: #include \"tests/support/Servico.h\" (the program never includes tests)"
    "sync/Envio.cpp: #include \"../bench/Medida.h\" (a project header is named by its path from the top folder)"
    "sync/Envio.cpp: #include \"../bench/Medida.h\" (the program never includes bench)"
    # Headers of other kinds than .h.
    "reports/Planilha.hpp: #include \"inventory/Inventario.h\" (reports stands before inventory)"
    "breeding_stock/Doadora.inl: #include \"lots/Lote.h\" (breeding_stock stands before lots)"
    # One crossing folds seven units into a loop; the line shows the shortest loop through
    # it (three units), not the six-unit loop through prelots, merged, diagnosis and rounds.
    "platform/Registro.h: #include \"control/Painel.h\" (platform stands before control)"
    "platform/Registro, control/Painel and core/Servico include each other (platform/Registro > control/Painel > core/Servico > platform/Registro, a loop among 7 units)")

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
# A reader takes in a line at a glance: a loop named by every unit and include of its
# group (about 430 characters for the seven units above) is not one.
foreach(line ${reported})
  string(LENGTH "${line}" length)
  if(length GREATER 250)
    message(FATAL_ERROR "A line of ${length} characters:${line}")
  endif()
endforeach()
