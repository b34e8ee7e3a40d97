#pragma once

// Shared set-up of the fuzz targets: message boxes answer silently.

#include "platform/base/MessageBox.h"

inline void silenceMessageBoxes()
{
    setMessageBoxHandler([](HWND, const std::string&, const std::string&, UINT style) { return defaultAnswerFor(style); });
}
