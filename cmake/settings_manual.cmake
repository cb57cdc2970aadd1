# Writes qdn.conf(5) from the settings table of the README, the one list of the settings and
# what they mean: cmake -DREADME=... -DTEMPLATE=... -DOUTPUT=... -P settings_manual.cmake.
# The template holds @SETTINGS@ where the table's rows go, and the other @VARIABLES@ of the
# build (passed as -D too).

# Markdown of a table cell as roff: `code` in bold, backslashes and leading dots escaped.
function(roff_of text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fP" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${README}" lines ENCODING UTF-8)
set(in_table FALSE)
set(rows "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\| name \\| value \\| default \\|$")
    set(in_table TRUE)
  elseif(in_table AND line MATCHES "^\\|---")
    # the rule under the heading row
  elseif(in_table AND line MATCHES "^\\| (.*) \\| (.*) \\| (.*) \\|$")
    roff_of("${CMAKE_MATCH_1}" name)
    roff_of("${CMAKE_MATCH_2}" value)
    roff_of("${CMAKE_MATCH_3}" default)
    string(APPEND rows ".TP\n${name}\n${value}.\nDefault: ${default}.\n")
  elseif(in_table)
    break()
  endif()
endforeach()
if(rows STREQUAL "")
  message(FATAL_ERROR "no settings table in ${README}")
endif()
set(SETTINGS "${rows}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
