# What the build steps that compile resource files in as bytes share
# (BitmapTable.cmake, platform/ui/CursorTable.cmake).

# The file's bytes as the body of a C++ array initialiser ("0x42,0x4d,...")
# in out; an empty file stops the build.
function(resource_bytes file out)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  if(digits EQUAL 0)
    message(FATAL_ERROR "${file}: empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()
