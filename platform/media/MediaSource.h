#pragma once

// What a source name given to Open comes to: the URI handed to the pipeline,
// or why the name is refused. A name is outside input: an "http://" URL (with
// a host), or a local path naming a regular file, inside one of the allowed
// folders when any are given. Other schemes ("file://" text included) and
// anything that is not a regular file are refused. Any thread.

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

struct MediaSource {
    std::string uri; // escaped, UTF-8; empty when refused
    bool network = false;
    HRESULT error = S_OK; // MEDIA_E_NOT_FOUND or MEDIA_E_REFUSED when refused
    std::string description; // why, CP949 (ASCII)

    bool ok() const { return error == S_OK; }
};

// name and allowedFolders are CP949. A local file is taken with its links
// resolved, so a link inside an allowed folder to a file outside is refused.
MediaSource resolveMediaSource(const std::string& name, const std::vector<std::string>& allowedFolders);
