# Turns cursor files into the C++ table of platform/ui/CursorResource.h:
#   cmake -DCURSOR_FILES="150.cur|151.cur" -DOUTPUT=CursorResourceTable.cpp -P CursorTable.cmake
# A cursor resource is named by its file's stem, a number from 1 to 65535;
# its bytes are the file's (the library checks them when it reads them).
# A bad name stops the build.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../gdi/ResourceBytes.cmake)

set(arrays "")
set(rows "")
set(index 0)
if(NOT "${CURSOR_FILES}" STREQUAL "")
  string(REPLACE "|" ";" files "${CURSOR_FILES}")
endif()
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME_WE)
  if(NOT name MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?$" OR name GREATER 65535)
    message(FATAL_ERROR "${file}: '${name}' is no cursor number")
  endif()
  resource_bytes("${file}" bytes)
  string(APPEND arrays "const std::uint8_t kCursor${index}[] = { ${bytes} };\n")
  string(APPEND rows "    { ${name}, kCursor${index} },\n")
  math(EXPR index "${index} + 1")
endforeach()

set(source "// Generated from the cursor files by CursorTable.cmake; do not edit.\n")
string(APPEND source "#include \"platform/ui/CursorResource.h\"\n\n#include <array>\n\nnamespace {\n\n")
string(APPEND source "${arrays}")
string(APPEND source "\nconst std::array<CursorResourceData, ${index}> kCursors { {\n${rows}} };\n\n} // namespace\n\n")
string(APPEND source "std::span<const CursorResourceData> cursorResources() { return kCursors; }\n")
file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
