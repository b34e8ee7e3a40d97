#pragma once

// The keywords of shader programs, compared exactly (case-sensitive); every
// lookup gives -1 for any other word. Pure functions, any thread.

#include <string_view>

// 0 "image", 1 "cycleimage", 2 "null".
int sourceKindByName(std::string_view word);
// 0 "repeat", 1 "clamp".
int wrapModeByName(std::string_view word);
// Where a texture's alpha comes from: 0 "one", 1 "gray", 2 "gray_invert",
// 3 "red", 4 "red_invert", 5 "green", 6 "green_invert", 7 "blue", 8 "blue_invert".
int channelByName(std::string_view word);

// The words a unit's lines start with: 0 "endunit", 1 "source", 2 to 10 the
// texture-coordinate operations, 11 to 20 the layer operations.
int shaderWordIndex(std::string_view word);
// The description of such a word; empty outside 0 to 20.
std::string_view shaderWordDescription(int index);
