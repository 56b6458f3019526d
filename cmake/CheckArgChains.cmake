# A value enters a text in one pass: `.arg(a).arg(b)` puts a "%1" inside a into the reach of b, so the
# program's sources use one `.arg(a, b)` (or bound values). Fails on a chained `.arg`, also across lines
# and with parentheses inside the arguments. Run by CTest with -DSOURCE_DIR=<source folder>.
set(FOLDERS platform core sync reports breeding_stock lots rounds diagnosis merged prelots control inventory dg_only iatf tetf app)

set(found "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(READ ${source} text)
    if(NOT text MATCHES "\\.arg[ \t\r\n]*\\(")
      continue()
    endif()
    # Literals and comments first, so a parenthesis or a quote inside them cannot unbalance the rest.
    string(REGEX REPLACE "'([^'\\\\\n]|\\\\[^\n][^'\n]?[^'\n]?[^'\n]?)'" "0" text "${text}")
    string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\[^\n])*\"" "\"\"" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    # Drop the innermost argument lists pass by pass, looking after each one: `.arg(f(x)).arg(y)` becomes
    # `.arg.arg` before the list around it goes too.
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    set(before "")
    while(NOT text STREQUAL before)
      set(before "${text}")
      string(REGEX REPLACE "\\([^()]*\\)" "" text "${text}")
      string(REGEX MATCHALL "[A-Za-z0-9_:.>= \t\r\n-]*\\.arg[ \t\r\n]*\\.arg([^A-Za-z0-9_]|$)" chains "${text}")
      foreach(chain ${chains})
        string(REGEX REPLACE "[ \t\r\n]+" " " chain "${chain}")
        string(REGEX REPLACE "[^A-Za-z0-9_]$" "" chain "${chain}")
        string(STRIP "${chain}" chain)
        string(APPEND found "\n  ${shown}: ${chain}")
      endforeach()
      # Each chain is told once.
      string(REGEX REPLACE "\\.arg[ \t\r\n]*\\.arg([^A-Za-z0-9_]|$)" ".arg_\\1" text "${text}")
    endwhile()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Chained .arg (give every value to one .arg(a, b, ...)):${found}")
endif()
