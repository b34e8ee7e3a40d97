# Turns dialog template files into the C++ table of platform/ui/DialogTemplate.h:
#   cmake -DDIALOG_FILES="a.dialog|b.dialog" -DOUTPUT=DialogTemplateTable.cpp -P DialogTable.cmake
# The texts stay UTF-8 in the generated source; the compiler's execution
# charset makes them CP949, as it does every literal of the system.
#
# A dialog file is UTF-8, one statement a line, read as the menu files are:
# blank lines and lines that start with '#' are skipped, white space around a
# statement is free, and a text runs from the first to the last double quote
# of its line.
#   dialog ID                  the resource number (1 to 65535), first and once
#   size WIDTH HEIGHT          the client area in dialog units (1 to 32767), once
#   font POINTS "FACE"         the dialog font (1 to 72 points), once
#   caption "TEXT"             at most once; none: an empty caption
#   style NAME...              window, dialog and extended styles, added up
#   control ID CLASS X Y WIDTH HEIGHT "TEXT" [NAME...]
#                              a control in template order: ID -1 to 65535,
#                              CLASS a window class name, the place in dialog
#                              units (0 to 32767), then its styles
# Style names are those of the table below; a WS_EX_ name goes to the
# extended style. A control gets exactly the styles listed (WS_VISIBLE too):
# the dialog makes every control a child.
# Every malformed line stops the build with its file and line number.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ResourceText.cmake)

# The style names the templates use and their values.
set(dialog_style_names
  WS_POPUP=0x80000000 WS_CHILD=0x40000000 WS_VISIBLE=0x10000000 WS_CAPTION=0x00C00000
  WS_BORDER=0x00800000 WS_VSCROLL=0x00200000 WS_SYSMENU=0x00080000 WS_TABSTOP=0x00010000
  DS_FIXEDSYS=0x0008 DS_SETFONT=0x0040 DS_MODALFRAME=0x0080 DS_CONTROL=0x0400
  BS_PUSHBUTTON=0x0000 BS_DEFPUSHBUTTON=0x0001 BS_GROUPBOX=0x0007
  SS_LEFT=0x0000 SS_BITMAP=0x000E SS_CENTERIMAGE=0x0200 ES_MULTILINE=0x0004 ES_READONLY=0x0800
  WS_EX_CONTROLPARENT=0x00010000)

# The style names in text (separated by blanks) added up: the window and
# dialog styles in style_out, the extended ones in ex_out, both hexadecimal.
function(dialog_styles file line_no text style_out ex_out)
  set(style 0)
  set(ex 0)
  string(REGEX REPLACE " +" ";" names "${text}")
  foreach(name IN LISTS names)
    set(value "")
    if(name MATCHES "^[A-Z0-9_]+$")
      foreach(pair IN LISTS dialog_style_names)
        if(pair MATCHES "^${name}=(.*)$")
          set(value ${CMAKE_MATCH_1})
        endif()
      endforeach()
    endif()
    if(value STREQUAL "")
      resource_fail("${file}" ${line_no} "no style is named '${name}'")
    endif()
    if(name MATCHES "^WS_EX_")
      math(EXPR ex "${ex} | ${value}" OUTPUT_FORMAT HEXADECIMAL)
    else()
      math(EXPR style "${style} | ${value}" OUTPUT_FORMAT HEXADECIMAL)
    endif()
  endforeach()
  math(EXPR style "${style}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR ex "${ex}" OUTPUT_FORMAT HEXADECIMAL)
  set(${style_out} ${style} PARENT_SCOPE)
  set(${ex_out} ${ex} PARENT_SCOPE)
endfunction()

# A control statement's row of the table, in row_out.
function(dialog_control file line_no line row_out)
  set(number "(-?[0-9]+)")
  if(NOT "${line}" MATCHES "^control +${number} +([^ \"]+) +${number} +${number} +${number} +${number} +\"(.*)\"(.*)$")
    resource_fail("${file}" ${line_no} "not a control: ${line}")
  endif()
  set(class "${CMAKE_MATCH_2}")
  set(text "${CMAKE_MATCH_7}")
  string(STRIP "${CMAKE_MATCH_8}" names)
  set(id_text "${CMAKE_MATCH_1}")
  set(place "${CMAKE_MATCH_3};${CMAKE_MATCH_4};${CMAKE_MATCH_5};${CMAKE_MATCH_6}")
  resource_number("${file}" ${line_no} "${id_text}" -1 65535 id)
  set(numbers "")
  foreach(value IN LISTS place)
    resource_number("${file}" ${line_no} "${value}" 0 32767 n)
    string(APPEND numbers "${n}, ")
  endforeach()
  set(style 0x0)
  set(ex 0x0)
  if(NOT names STREQUAL "")
    dialog_styles("${file}" ${line_no} "${names}" style ex)
  endif()
  resource_literal("${class}" class_literal)
  resource_literal("${text}" text_literal)
  set(${row_out} "    { ${id}, ${class_literal}, ${text_literal}, ${numbers}${style}, ${ex} },\n" PARENT_SCOPE)
endfunction()

# Marks a statement that may come once as seen, or stops the build.
macro(dialog_once what)
  if(seen_${what})
    resource_fail("${file}" ${line_no} "a second ${what} statement")
  endif()
  set(seen_${what} TRUE)
endmacro()

# What a dialog file's statements set, in the reader's scope.
set(dialog_fields id width height points face caption style ex rows seen_dialog seen_size seen_font seen_caption)

# One statement of a dialog file: updates the reader's fields.
function(dialog_statement file line_no line)
  if("${line}" MATCHES "^dialog +([^ ]+)$")
    dialog_once(dialog)
    resource_number("${file}" ${line_no} "${CMAKE_MATCH_1}" 1 65535 id)
  elseif(id STREQUAL "")
    resource_fail("${file}" ${line_no} "statements before the dialog statement")
  elseif("${line}" MATCHES "^size +([^ ]+) +([^ ]+)$")
    dialog_once(size)
    set(h "${CMAKE_MATCH_2}")
    resource_number("${file}" ${line_no} "${CMAKE_MATCH_1}" 1 32767 width)
    resource_number("${file}" ${line_no} "${h}" 1 32767 height)
  elseif("${line}" MATCHES "^font +([^ \"]+) +\"(.+)\"$")
    dialog_once(font)
    resource_literal("${CMAKE_MATCH_2}" face)
    resource_number("${file}" ${line_no} "${CMAKE_MATCH_1}" 1 72 points)
  elseif("${line}" MATCHES "^caption +\"(.*)\"$")
    dialog_once(caption)
    set(caption "${CMAKE_MATCH_1}")
  elseif("${line}" MATCHES "^style +(.+)$")
    dialog_styles("${file}" ${line_no} "${CMAKE_MATCH_1}" s e)
    math(EXPR style "${style} | ${s}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR ex "${ex} | ${e}" OUTPUT_FORMAT HEXADECIMAL)
  elseif("${line}" MATCHES "^control ")
    dialog_control("${file}" ${line_no} "${line}" row)
    string(APPEND rows "${row}")
  else()
    resource_fail("${file}" ${line_no} "not a statement: ${line}")
  endif()
  foreach(field IN LISTS dialog_fields)
    set(${field} "${${field}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Reads one dialog file into the variables of its table entry (prefix d_).
function(dialog_read file)
  foreach(field IN LISTS dialog_fields)
    set(${field} "")
  endforeach()
  set(style 0x0)
  set(ex 0x0)
  resource_walk("${file}" dialog_statement)
  if(id STREQUAL "")
    resource_fail("${file}" ${line_no} "no dialog statement")
  endif()
  foreach(what size font)
    if(NOT seen_${what})
      resource_fail("${file}" ${line_no} "no ${what} statement")
    endif()
  endforeach()
  resource_literal("${caption}" caption_literal)
  foreach(name id width height points face style ex rows)
    set(d_${name} "${${name}}" PARENT_SCOPE)
  endforeach()
  set(d_caption "${caption_literal}" PARENT_SCOPE)
endfunction()

if(NOT DEFINED DIALOG_FILES OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "DialogTable.cmake needs DIALOG_FILES and OUTPUT")
endif()

string(REPLACE "|" ";" files "${DIALOG_FILES}")
set(ids "")
foreach(file IN LISTS files)
  dialog_read("${file}")
  if(d_id IN_LIST ids)
    resource_fail("${file}" 1 "dialog ${d_id} is defined twice")
  endif()
  list(APPEND ids ${d_id})
  get_filename_component(name "${file}" NAME)
  set(controls "{}")
  set(array_${d_id} "")
  if(NOT d_rows STREQUAL "")
    set(controls "kControls${d_id}")
    set(array_${d_id} "// ${name}\nconstexpr Control kControls${d_id}[] = {\n${d_rows}};\n\n")
  endif()
  set(entry_${d_id} "    { ${d_id}, ${d_style}, ${d_ex}, ${d_width}, ${d_height}, ${d_caption}, ${d_points}, ${d_face}, ${controls} },\n")
endforeach()
list(SORT ids COMPARE NATURAL)

set(out "// Generated by platform/ui/DialogTable.cmake from the dialog template files; do not edit.\n\n")
string(APPEND out "#include \"platform/ui/DialogTemplate.h\"\n\nnamespace {\n\nusing Control = DialogControlTemplate;\n\n")
set(entries "")
foreach(id IN LISTS ids)
  string(APPEND out "${array_${id}}")
  string(APPEND entries "${entry_${id}}")
endforeach()
string(APPEND out "constexpr DialogTemplate kDialogs[] = {\n${entries}};\n\n} // namespace\n\n")
string(APPEND out "std::span<const DialogTemplate> dialogTemplates()\n{\n    return kDialogs;\n}\n")
file(WRITE "${OUTPUT}" "${out}")
