# Makes the program folder's database (OUT) from the empty template (TEMPLATE) where there is
# none. One that exists holds the user's work: it is left as it is, whatever the schema became.
if(EXISTS "${OUT}" OR IS_SYMLINK "${OUT}")
  return()
endif()
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
# Under a temporary name until whole, and never over a database made in the meantime.
set(tmp "${OUT}.tmp")
file(COPY_FILE "${TEMPLATE}" "${tmp}")
file(RENAME "${tmp}" "${OUT}" NO_REPLACE RESULT moved)
# Some CMake versions make the new name a second link and keep the old one.
file(REMOVE "${tmp}")
if(NOT moved EQUAL 0)
  if(NOT EXISTS "${OUT}")
    message(FATAL_ERROR "Could not make ${OUT}: ${moved}")
  endif()
  return()
endif()
message(STATUS "Made ${OUT} from the empty template")
