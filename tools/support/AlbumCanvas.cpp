#include "tools/support/AlbumCanvas.h"

#include "engine/document/Document.h"
#include "engine/graphics/codec/DecoderOutput.h"

namespace {

// The size of an album that names none.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

} // namespace

bool albumCanvasSize(const std::string& package, int* width, int* height)
{
    Document probe;
    // A probe plays nothing: its document makes no media-player control.
    probe.init(nullptr, MediaPlayerMaker());
    if (!probe.open(package))
        return false;
    if (!probe.albumDocument().getSize(*width, *height) || *width < 1 || *height < 1 || *width > kMaxImageSide
        || *height > kMaxImageSide) {
        *width = kDefaultWidth;
        *height = kDefaultHeight;
    }
    return true;
}
