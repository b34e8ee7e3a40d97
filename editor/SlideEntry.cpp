#include "editor/SlideEntry.h"

#include "platform/ui/EditControl.h"
#include "platform/ui/UpDownControl.h"

namespace {

constexpr int kEditId = 152;
constexpr int kUpDownId = 153;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_RIGHT;
constexpr DWORD kUpDownStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_HOTTRACK;
constexpr const char* kPlayTimeFormat = "%.1f 초";

HMENU childId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

} // namespace

std::string playTimeText(double seconds)
{
    return QV_ExtSpinCtl::formatWith(kPlayTimeFormat, seconds);
}

SlideEntry::SlideEntry(HBITMAP thumbnailBitmap, int thumbnailWidth, int thumbnailHeight)
    : thumbnail(thumbnailBitmap)
    , width(thumbnailWidth)
    , height(thumbnailHeight)
{
}

SlideEntry::~SlideEntry()
{
    spin.reset();
    if (upDown && IsWindow(upDown))
        DestroyWindow(upDown);
    if (edit && IsWindow(edit))
        DestroyWindow(edit);
    if (thumbnail)
        DeleteObject(thumbnail);
}

bool SlideEntry::createControls(HWND strip, HFONT font, float seconds)
{
    edit = CreateWindowExA(0, "EDIT", "", kEditStyle, 0, 0, 0, 0, strip, childId(kEditId), nullptr, nullptr);
    upDown = CreateWindowExA(0, UPDOWN_CLASSA, "", kUpDownStyle, 0, 0, 0, 0, strip, childId(kUpDownId), nullptr,
        nullptr);
    if (!edit || !upDown)
        return false;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    showPlayTime(seconds);
    spin = std::make_unique<QV_ExtSpinCtl>(true);
    spin->subclass(upDown);
    SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    spin->setFormat(kPlayTimeFormat);
    spin->setRange(0.0, 100.0, 0.5);
    return true;
}

void SlideEntry::showPlayTime(float seconds)
{
    if (edit)
        SetWindowTextA(edit, playTimeText(seconds).c_str());
}

void SlideEntry::setThumbnail(HBITMAP bitmap, int bitmapWidth, int bitmapHeight)
{
    if (thumbnail)
        DeleteObject(thumbnail);
    thumbnail = bitmap;
    width = bitmapWidth;
    height = bitmapHeight;
}
