#pragma once

// The "WxH" option of the tools. Any thread.

// "WxH" with both sides from 1 to the image cap.
bool parseSize(const char* text, int* width, int* height);
