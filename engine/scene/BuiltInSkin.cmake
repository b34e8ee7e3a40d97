# Turns the built-in skin file into the source that defines builtInSkin()
# (engine/scene/BuiltInSkin.h):
#   cmake -DINPUT=std.skn -DOUTPUT=BuiltInSkinData.cpp -P BuiltInSkin.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Generated from the built-in skin by BuiltInSkin.cmake; do not edit.

#include \"engine/scene/BuiltInSkin.h\"

namespace {

const std::uint8_t kSkin[] = {
    ${bytes}
};

} // namespace

std::span<const std::uint8_t> builtInSkin()
{
    return kSkin;
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
