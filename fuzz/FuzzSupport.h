#pragma once

// Shared pieces of the fuzz targets: message boxes answer silently, and
// inputs that are XML documents are read as UTF-8 text.

#include "platform/base/Cp949.h"
#include "platform/base/MessageBox.h"
#include "platform/xml/XmlDom.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline void silenceMessageBoxes()
{
    setMessageBoxHandler([](HWND, const std::string&, const std::string&, UINT style) { return defaultAnswerFor(style); });
}

// False when the input does not parse.
inline bool loadXmlInput(XmlDocument& document, const std::uint8_t* data, std::size_t size)
{
    return document.loadXML(utf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size)));
}
