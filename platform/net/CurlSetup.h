#pragma once

// What the layer's libcurl transfers share: libcurl's process-wide set-up,
// and its result codes as the layer's error codes (InternetError.h). Any
// thread.

#include "platform/base/WinTypes.h"

#include <curl/curl.h>

// Whether libcurl is set up (done once, on the first call).
bool curlReady();
DWORD internetErrorOf(CURLcode code);
