# Turns bitmap resource files into the C++ table of platform/gdi/BitmapResource.h:
#   cmake -DBITMAP_FILES="a.bmp|b.bmp" -DOUTPUT=BitmapResourceTable.cpp -P BitmapTable.cmake
# A resource is named by its file's stem, which must be a C identifier or a
# number (B_OK_BTN.bmp, 209.bmp); its bytes are the file's, read as they are
# (the library checks them when it loads them). A bad name stops the build.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ResourceBytes.cmake)

set(arrays "")
set(rows "")
set(index 0)
if(NOT "${BITMAP_FILES}" STREQUAL "")
  string(REPLACE "|" ";" files "${BITMAP_FILES}")
endif()
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME_WE)
  if(NOT name MATCHES "^([A-Za-z_][A-Za-z0-9_]*|[1-9][0-9]*)$")
    message(FATAL_ERROR "${file}: '${name}' is no resource name")
  endif()
  resource_bytes("${file}" bytes)
  string(APPEND arrays "const std::uint8_t kBitmap${index}[] = { ${bytes} };\n")
  string(APPEND rows "    { \"${name}\", kBitmap${index} },\n")
  math(EXPR index "${index} + 1")
endforeach()

set(source "// Generated from the bitmap resources by BitmapTable.cmake; do not edit.\n")
string(APPEND source "#include \"platform/gdi/BitmapResource.h\"\n\n#include <array>\n\nnamespace {\n\n")
string(APPEND source "${arrays}")
string(APPEND source "\nconst std::array<BitmapResource, ${index}> kBitmaps { {\n${rows}} };\n\n} // namespace\n\n")
string(APPEND source "std::span<const BitmapResource> bitmapResources() { return kBitmaps; }\n")
file(WRITE "${OUTPUT}" "${source}")
