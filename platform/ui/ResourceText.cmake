# What the build steps that read resource text files (MenuTable.cmake,
# DialogTable.cmake) share: stopping on a line, numbers, C++ string literals
# and the walk over a file's statements.

# Stops the build, naming the file and the line.
function(resource_fail file line_no what)
  message(FATAL_ERROR "${file}:${line_no}: ${what}")
endfunction()

# A number from low to high in out, or the build stops.
function(resource_number file line_no text low high out)
  if(NOT text MATCHES "^-?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]$" OR text LESS low OR text GREATER high)
    resource_fail("${file}" ${line_no} "'${text}' is no number from ${low} to ${high}")
  endif()
  math(EXPR value "${text}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The text as a C++ string literal.
function(resource_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Calls handler(FILE LINE_NO STATEMENT) for each statement of the file: its
# lines stripped of white space, blank ones and those that start with '#'
# passed over; line_no ends at the last line. A macro, so that what the
# handler sets in its parent scope lands in the scope that walks. The file is
# walked with string(FIND) rather than as a list, so that ';' and brackets in
# texts stay as they are.
macro(resource_walk file handler)
  file(READ "${file}" resource_rest)
  set(line_no 0)
  while(NOT "${resource_rest}" STREQUAL "")
    string(FIND "${resource_rest}" "\n" resource_newline)
    if(resource_newline EQUAL -1)
      set(resource_line "${resource_rest}")
      set(resource_rest "")
    else()
      string(SUBSTRING "${resource_rest}" 0 ${resource_newline} resource_line)
      math(EXPR resource_next "${resource_newline} + 1")
      string(SUBSTRING "${resource_rest}" ${resource_next} -1 resource_rest)
    endif()
    math(EXPR line_no "${line_no} + 1")
    string(STRIP "${resource_line}" resource_line)
    if(NOT "${resource_line}" STREQUAL "" AND NOT "${resource_line}" MATCHES "^#")
      cmake_language(CALL ${handler} "${file}" ${line_no} "${resource_line}")
    endif()
  endwhile()
endmacro()
