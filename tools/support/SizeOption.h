#pragma once

// The "WxH" option of the tools. Any thread.

#include <string>

// "WxH" with both sides from 1 to the image cap.
bool parseSize(const char* text, int* width, int* height);
// The value of the "--size" option at argv[*i], which moves past it; false
// with the tools' message in error when it is missing or no size.
bool parseSizeOption(int argc, char** argv, int* i, int* width, int* height, std::string* error);
