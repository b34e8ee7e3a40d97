// The embedded font file read into a text manager: a file is refused whole
// or read, and what was read is written and read again to the same bytes.

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    // The bytes in a buffer of their own size, so that a read past them is caught.
    const std::vector<std::uint8_t> file(data, data + size);
    if (!m.readFontBytes(file)) {
        if (m.fontCount() != 0 || !m.glyphs().entries().empty())
            std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> written = m.fontFileBytes(false);
    QV_TextManager again;
    again.setRenderInterface(&ri);
    if (!again.readFontBytes(written) || again.fontFileBytes(false) != written)
        std::abort();
    return 0;
}
