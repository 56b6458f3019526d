# Applies the schema SQL files in order to a new database file.
# A failure leaves no database behind, so a broken schema never ships.
set(tmp "${OUT}.tmp")
get_filename_component(outdir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${outdir}")
file(REMOVE "${tmp}" "${OUT}")
set(all "")
foreach(f ${SQL_FILES})
  file(READ "${f}" content)
  string(APPEND all "${content}\n")
endforeach()
set(script "${OUT}.sql")
file(WRITE "${script}" "PRAGMA foreign_keys=OFF;\nPRAGMA user_version=1;\nBEGIN;\n${all}\nCOMMIT;\n")
execute_process(COMMAND "${SQLITE3}" -bail "${tmp}"
                INPUT_FILE "${script}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "Schema SQL failed: ${err}")
endif()
file(RENAME "${tmp}" "${OUT}")
