cmake_minimum_required(VERSION 3.25)
# The build never replaces the program's database: the build's database step, run in a small
# project of its own on a schema of one table, keeps a row entered in the program's database
# through a schema change (a new file, an edited one) and a rebuild, while the empty template
# follows the schema; a deleted program database is made again, from the template as it is then.
# Run by CTest with -DSOURCE_DIR, -DWORK_DIR (made anew), -DGENERATOR, -DMAKE_PROGRAM, -DSQLITE3.
set(schema "${WORK_DIR}/database")
set(build "${WORK_DIR}/build")
set(program "${build}/database/morvanta.db3")
set(template "${build}/vazio/morvanta.db3")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}")
  endif()
endfunction()

function(build_step)
  run(${CMAKE_COMMAND} --build "${build}")
endfunction()

# The answer of one query, its lines joined by "|".
function(query db sql var)
  execute_process(COMMAND "${SQLITE3}" -bail "${db}" "${sql}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${db}: ${sql}: ${err}")
  endif()
  string(REPLACE "\n" "|" out "${out}")
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

set(failures "")
function(expect what db sql expected)
  query("${db}" "${sql}" got)
  if(NOT got STREQUAL expected)
    set(failures "${failures}\n  ${what}: \"${got}\", expected \"${expected}\"" PARENT_SCOPE)
  endif()
endfunction()

set(tables "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")
set(farms "SELECT nome FROM tb_fazendas ORDER BY nome")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${schema}")
file(WRITE "${schema}/01_fazendas.sql" "CREATE TABLE tb_fazendas (nome TEXT);\n")
run(${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/database/fixture" -B "${build}" -G "${GENERATOR}"
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DSQLITE3_CLI=${SQLITE3}
    -DMORVANTA_SOURCE_DIR=${SOURCE_DIR} -DSCHEMA_DIR=${schema})

# A first build makes both.
build_step()
expect("first build, program database" "${program}" "${tables}" "tb_fazendas")
expect("first build, template" "${template}" "${tables}" "tb_fazendas")

# The user enters a farm; the schema changes (a new file and a newer one), as a pull brings.
query("${program}" "INSERT INTO tb_fazendas (nome) VALUES ('FAZENDA BOA VISTA')" ignored)
expect("the template, once a farm is entered in the program's database" "${template}" "${farms}" "")
file(WRITE "${schema}/02_estacoes.sql" "CREATE TABLE tb_estacoes (nome TEXT);\n")
file(TOUCH "${schema}/01_fazendas.sql")
build_step()
expect("after a schema change, the farm entered" "${program}" "${farms}" "FAZENDA BOA VISTA")
expect("after a schema change, the program's tables" "${program}" "${tables}" "tb_fazendas")
expect("after a schema change, the template's tables" "${template}" "${tables}" "tb_estacoes|tb_fazendas")
expect("after a schema change, the template's farms" "${template}" "${farms}" "")

# A build with nothing changed leaves it too.
build_step()
expect("after a second build, the farm entered" "${program}" "${farms}" "FAZENDA BOA VISTA")

# An existing schema file edited, as a pull brings, with no file added or removed: the list of
# files the build was configured with stays the same, and the template follows the edit.
set(seasons "SELECT nome FROM tb_estacoes ORDER BY nome")
file(APPEND "${schema}/02_estacoes.sql"
     "CREATE TABLE tb_racas (nome TEXT);\nINSERT INTO tb_estacoes (nome) VALUES ('ESTACAO 2026');\n")
build_step()
expect("after an edited schema file, the template's tables" "${template}" "${tables}"
       "tb_estacoes|tb_fazendas|tb_racas")
expect("after an edited schema file, the template's seasons" "${template}" "${seasons}" "ESTACAO 2026")
expect("after an edited schema file, the farm entered" "${program}" "${farms}" "FAZENDA BOA VISTA")
expect("after an edited schema file, the program's tables" "${program}" "${tables}" "tb_fazendas")

# Deleted, it is made again, from the template of the schema as it is now.
file(REMOVE "${program}")
build_step()
expect("made again, its tables" "${program}" "${tables}" "tb_estacoes|tb_fazendas|tb_racas")
expect("made again, its farms" "${program}" "${farms}" "")
expect("made again, its seasons" "${program}" "${seasons}" "ESTACAO 2026")
if(EXISTS "${program}.tmp")
  string(APPEND failures "\n  a temporary file is left beside the program's database")
endif()

if(failures)
  message(FATAL_ERROR "The build's database step:${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
