# The two databases the build makes from the schema SQL (<schema folder>/*.sql, applied in
# file-name order):
# - <build>/vazio/morvanta.db3, the empty template: the tests, the demo command and a new
#   program folder start from it. Nothing opens it, so it is built again whenever the schema
#   changes;
# - <build>/database/morvanta.db3, the database of the program started from <build>: made from
#   the template where none exists, and never replaced, since it holds the user's work.
# Sets MORVANTA_EMPTY_DB to the template's path. Needs SQLITE3_CLI.
function(morvanta_databases schema_dir)
  file(GLOB sql CONFIGURE_DEPENDS ${schema_dir}/*.sql)
  list(SORT sql)
  set(template ${CMAKE_BINARY_DIR}/vazio/morvanta.db3)
  set(program ${CMAKE_BINARY_DIR}/database/morvanta.db3)
  add_custom_command(
    OUTPUT ${template}
    COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3_CLI} -DOUT=${template}
            "-DSQL_FILES=${sql}" -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/BuildDatabase.cmake
    DEPENDS ${sql} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/BuildDatabase.cmake
    COMMENT "Building vazio/morvanta.db3 from the schema SQL"
    VERBATIM)
  # Not an output of the build: the step runs on every build, so a deleted database is made again.
  add_custom_target(database ALL
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${template} -DOUT=${program}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ProgramDatabase.cmake
    DEPENDS ${template}
    COMMENT "Making database/morvanta.db3 where there is none"
    VERBATIM)
  set(MORVANTA_EMPTY_DB ${template} PARENT_SCOPE)
endfunction()
