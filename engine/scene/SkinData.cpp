#include "engine/scene/SkinData.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/BuiltInSkin.h"
#include "engine/scene/InternetStream.h"
#include "engine/scene/Session.h"
#include "platform/base/ByteReader.h"
#include "platform/base/CheckedMath.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/xml/TypedText.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kAgent = "Vuzo Item Downloader v1.0";
constexpr const char* kCaption = "Error";
constexpr const char* kOpenFailed = "fail : openSkinData()\n";
constexpr const char* kInfoFailed = "fail : readSkinInfo()\n";
constexpr const char* kFileFailed = "fail : readSkinFile()\n";
constexpr const char* kNoRoot = "손상된 Skin 입니다. : readSkinInfo()";
// Skipped local data is read in pieces of this size.
constexpr std::size_t kSkipChunk = 30720;

int saturated(long long value)
{
    return saturatingToInt(static_cast<double>(value));
}

// x, y, width and height into left, top, right, bottom; unchanged when any is missing.
void readRect(const XmlNode& root, std::u16string_view name, RECT& rect)
{
    XmlNode e = root.selectSingleNode(name);
    if (!e)
        return;
    auto x = e.getAttribute(u"x");
    auto y = e.getAttribute(u"y");
    auto width = e.getAttribute(u"width");
    auto height = e.getAttribute(u"height");
    if (!x || !y || !width || !height)
        return;
    const long long left = toInt32(*x);
    const long long top = toInt32(*y);
    const RECT read { saturated(left), saturated(top), saturated(left + toInt32(*width)),
        saturated(top + toInt32(*height)) };
    rect = read;
}

void readPoint(const XmlNode& root, std::u16string_view name, POINT& point)
{
    XmlNode e = root.selectSingleNode(name);
    if (!e)
        return;
    auto x = e.getAttribute(u"x");
    auto y = e.getAttribute(u"y");
    const POINT read { x ? toInt32(*x) : point.x, y ? toInt32(*y) : point.y };
    point = read;
}

// r, g and b as 16-bit values, each kept in its low byte as RGB keeps it;
// a missing channel keeps its value.
void readColor(const XmlNode& root, std::u16string_view name, COLORREF& colour)
{
    XmlNode e = root.selectSingleNode(name);
    if (!e)
        return;
    auto channel = [&](std::u16string_view attribute, int shift) {
        auto text = e.getAttribute(attribute);
        return static_cast<BYTE>(text ? toUInt16(*text) : colour >> shift & 0xFF);
    };
    const BYTE r = channel(u"r", 0);
    const BYTE g = channel(u"g", 8);
    const BYTE b = channel(u"b", 16);
    colour = RGB(r, g, b);
}

void offsetRect(RECT& rect, POINT by)
{
    rect = { saturated(static_cast<long long>(rect.left) + by.x), saturated(static_cast<long long>(rect.top) + by.y),
        saturated(static_cast<long long>(rect.right) + by.x), saturated(static_cast<long long>(rect.bottom) + by.y) };
}

void deleteBitmap(HBITMAP& bitmap)
{
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = nullptr;
}

std::string folderOf(void (*get)(char*))
{
    char buffer[kPathBufferSize] = {};
    get(buffer);
    return buffer;
}

// Whether path names a file inside folder once both are resolved.
bool liesInside(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    std::error_code error;
    const auto file = std::filesystem::weakly_canonical(systemPath(path), error);
    if (error)
        return false;
    const auto root = std::filesystem::weakly_canonical(systemPath(folder), error);
    if (error)
        return false;
    const auto relative = file.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

} // namespace

// The skin being read: a file or a URL through WinINet, or bytes in memory.
struct SkinData::Stream {
    InternetStream url;
    ByteReader memory;
    bool inMemory = false;

    bool read(std::span<BYTE> out)
    {
        if (!inMemory)
            return readExact(url.url.get(), out);
        auto bytes = memory.bytes(out.size());
        if (!bytes)
            return false;
        std::copy(bytes->begin(), bytes->end(), out.begin());
        return true;
    }
    std::optional<std::uint32_t> u32()
    {
        BYTE bytes[4];
        if (!read(bytes))
            return std::nullopt;
        return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16)
            | static_cast<std::uint32_t>(bytes[3]) << 24;
    }
    // A file is read on and the bytes dropped; a URL moves its pointer on.
    bool skip(std::uint32_t size, bool fromFile)
    {
        if (inMemory)
            return memory.skip(size);
        if (!fromFile) {
            if (size > static_cast<std::uint32_t>(INT32_MAX))
                return false;
            return InternetSetFilePointer(url.url.get(), static_cast<LONG>(size), nullptr, FILE_CURRENT, 0)
                != INVALID_SET_FILE_POINTER;
        }
        std::vector<BYTE> chunk(std::min<std::size_t>(size, kSkipChunk));
        for (std::size_t remaining = size; remaining > 0;) {
            const std::size_t piece = std::min(remaining, chunk.size());
            if (!read(std::span<BYTE>(chunk.data(), piece)))
                return false;
            remaining -= piece;
        }
        return true;
    }
};

SkinData::SkinData() = default;

SkinData::~SkinData()
{
    releaseBitmaps();
    screenFrame.reset();
}

void SkinData::releaseBitmaps()
{
    for (auto* set : { &prevBitmaps, &playBitmaps, &pauseBitmaps, &stopBitmaps, &nextBitmaps, &frameBitmaps,
             &altFrameBitmaps, &extFrameBitmaps })
        for (HBITMAP& bitmap : *set)
            deleteBitmap(bitmap);
    for (auto* set : { &speakerOnBitmaps, &speakerOffBitmaps })
        for (HBITMAP& bitmap : *set)
            deleteBitmap(bitmap);
    deleteBitmap(dragbarBitmap);
    deleteBitmap(cbButtonBitmap);
}

bool SkinData::load(const char* path, SkinSourceRule rule)
{
    bool loaded = path && *path && loadWithoutFallback(path, rule);
    if (!loaded) {
        loaded = loadBuiltIn();
        if (loaded && !hasExpandedSkin)
            mode = 0;
    }
    return loaded;
}

bool SkinData::loadWithoutFallback(const char* path, SkinSourceRule rule)
{
    // Nothing of an earlier skin's screen stands in for this one's.
    screenFrame.reset();
    maskApplied = false;
    if (!openSkinData(path, rule)) {
        fail(kOpenFailed);
        return false;
    }
    const bool loaded = loadOpened();
    if (loaded && !hasExpandedSkin)
        mode = 0;
    return loaded;
}

bool SkinData::loadBuiltIn()
{
    return loadFromMemory(builtInSkin());
}

bool SkinData::loadFromMemory(std::span<const std::uint8_t> bytes)
{
    close();
    screenFrame.reset();
    maskApplied = false;
    try {
        m_stream = std::make_unique<Stream>();
    } catch (const std::bad_alloc&) {
        fail(kOpenFailed);
        return false;
    }
    m_stream->memory = ByteReader(bytes);
    m_stream->inMemory = true;
    local = true;
    const bool loaded = loadOpened();
    if (loaded && !hasExpandedSkin)
        mode = 0;
    return loaded;
}

bool SkinData::loadOpened()
{
    bool ok = false;
    if (!readSkinInfo())
        fail(kInfoFailed);
    else if (!readSkinFile())
        fail(kFileFailed);
    else
        ok = true;
    close();
    return ok;
}

bool SkinData::openSkinData(const char* path, SkinSourceRule rule)
{
    close();
    if (!path || (rule == SkinSourceRule::packaged && !isPackagedSource(path)))
        return false;
    std::string source = path;
    if (rule == SkinSourceRule::packaged)
        resolveWorkPath(&source);
    try {
        m_stream = std::make_unique<Stream>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    local = !std::string_view(source).starts_with("http://");
    if (!openUrlStream(m_stream->url, source, kAgent)) {
        close();
        return false;
    }
    return true;
}

void SkinData::close()
{
    if (m_stream)
        closeUrl(m_stream->url);
    m_stream.reset();
}

void SkinData::fail(const char* text) const
{
    MessageBoxA(nullptr, text, kCaption, MB_OK | MB_ICONINFORMATION);
}

bool SkinData::readSkinInfo()
{
    if (!m_stream)
        return false;
    const std::optional<std::uint32_t> length = m_stream->u32();
    if (!length || *length > kMaxSkinXmlBytes)
        return false;
    std::vector<BYTE> text(*length);
    if (!m_stream->read(text))
        return false;
    try {
        XmlDocument document;
        document.loadBytes(text.data(), text.size());
        const XmlNode root = document.documentElement();
        if (!root) {
            MessageBoxA(nullptr, kNoRoot, kCaption, MB_OK | MB_ICONINFORMATION);
            return true;
        }
        readLayout(root);
    } catch (const ComError& error) {
        MessageBoxA(nullptr, error.what(), kCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void SkinData::readLayout(const XmlNode& root)
{
    if (XmlNode type = root.selectSingleNode(u"skinType")) {
        hasExpandedSkin = type.getAttribute(u"hasExpandedSkin") == u"true";
        hasTwoDesign = type.getAttribute(u"hasTwoDesign") == u"true";
    }
    readRect(root, u"screen", screen);
    readPoint(root, u"externalOffset", externalOffset);
    if (root.selectSingleNode(u"progressSlideRect")) {
        readRect(root, u"progressSlideRect", progressSlideRect);
        progressLeft = progressSlideRect.left;
        progressRight = progressSlideRect.right;
    }
    readColor(root, u"progressColor", progressColor);
    readRect(root, u"volumeSlideRect", volumeSlideRect);
    readRect(root, u"subjectRect", subjectRect);
    if (root.selectSingleNode(u"subjectTagRect"))
        readRect(root, u"subjectTagRect", subjectTagRect);
    else
        subjectTagRect = { 10, 10, 35, 24 };
    readRect(root, u"cbButton", cbButton);
    const std::pair<std::u16string_view, COLORREF*> colours[] = {
        { u"transParentColor", &transParentColor },
        { u"subjectBgColor", &subjectBgColor },
        { u"subjectTextColor", &subjectTextColor },
        { u"subjectBorderColor", &subjectBorderColor },
        { u"subjectTagColor", &subjectTagColor },
        { u"statusTextColor", &statusTextColor },
    };
    for (const auto& [name, colour] : colours)
        readColor(root, name, *colour);
    if (root.selectSingleNode(u"statusTextRect"))
        readRect(root, u"statusTextRect", statusTextRect);
    else
        statusTextRect = { 195, 7, 288, 18 };
    const std::pair<std::u16string_view, RECT*> rects[] = {
        { u"top", &top },
        { u"left", &left },
        { u"right", &right },
        { u"bottom", &bottom },
        { u"ext_top", &extTop },
        { u"ext_left", &extLeft },
        { u"ext_right", &extRight },
        { u"ext_bottom", &extBottom },
        { u"prev", &prev },
        { u"play", &play },
        { u"stop", &stop },
        { u"next", &next },
        { u"dragbar", &dragbar },
        { u"speaker", &speaker },
    };
    for (const auto& [name, rect] : rects)
        readRect(root, name, *rect);
    if (mode == 1)
        for (RECT* moved : { &screen, &top, &left, &right, &bottom })
            offsetRect(*moved, externalOffset);
}

bool SkinData::readSkinFile()
{
    if (!m_stream)
        return true;
    for (;;) {
        const std::optional<std::uint32_t> nameLength = m_stream->u32();
        if (!nameLength || *nameLength > kMaxSkinPartName)
            break;
        std::string name(*nameLength, '\0');
        if (!m_stream->read(std::span<BYTE>(reinterpret_cast<BYTE*>(name.data()), name.size())))
            break;
        const std::optional<std::uint32_t> size = m_stream->u32();
        if (!size)
            break;
        bool goOn = false;
        if (name == "screen_frame.gif" || name == "ext_screen_frame.gif" || name == "screen_mask.zrl"
            || name == "ext_screen_mask.zrl")
            goOn = readScreenPart(name, *size);
        else if (HBITMAP* slot = bitmapSlot(name))
            goOn = readBitmapPart(slot, *size);
        else
            goOn = m_stream->skip(*size, local);
        if (!goOn)
            break;
    }
    return true;
}

HBITMAP* SkinData::bitmapSlot(std::string_view name)
{
    static constexpr std::string_view kFrames[] = { "top", "left", "right", "bottom" };
    for (std::size_t i = 0; i < std::size(kFrames); ++i) {
        const std::string piece = std::string(kFrames[i]) + ".gif";
        if (name == piece)
            return &frameBitmaps[i];
        if (name == "alt_" + piece)
            return &altFrameBitmaps[i];
        if (name == "ext_" + piece)
            return &extFrameBitmaps[i];
    }
    const std::pair<std::string_view, std::span<HBITMAP>> states[] = {
        { "prev_", prevBitmaps },
        { "play_", playBitmaps },
        { "pause_", pauseBitmaps },
        { "stop_", stopBitmaps },
        { "next_", nextBitmaps },
        { "speaker_on_", speakerOnBitmaps },
        { "speaker_off_", speakerOffBitmaps },
    };
    for (const auto& [prefix, slots] : states)
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (name == std::string(prefix) + std::to_string(i + 1) + ".gif")
                return &slots[i];
    if (name == "dragbar_1.gif")
        return &dragbarBitmap;
    if (name == "cbButton.gif")
        return &cbButtonBitmap;
    return nullptr;
}

bool SkinData::readBitmapPart(HBITMAP* slot, std::uint32_t size)
{
    // Larger than any part a skin needs: passed over, and the slot stays as it is.
    if (size > kMaxSkinPartBytes)
        return m_stream->skip(size, local);
    std::vector<BYTE> data(size);
    if (!m_stream->read(data))
        return false;
    ImageSurface picture;
    // A damaged picture leaves its slot empty; the windows draw nothing there.
    HBITMAP bitmap = picture.loadFromMemory(data.data(), data.size(), nullptr) == kImageLoaded
        ? picture.createBitmap()
        : nullptr;
    deleteBitmap(*slot);
    *slot = bitmap;
    return true;
}

bool SkinData::readScreenPart(std::string_view name, std::uint32_t size)
{
    const bool expanded = name.starts_with("ext_");
    const bool mask = name.ends_with(".zrl");
    // Mode 0 reads the normal screen alone; mode 1 both, until a mask was applied.
    const bool wanted = mode == 1 ? !maskApplied : !expanded;
    if (!wanted || size > kMaxSkinPartBytes)
        return m_stream->skip(size, local);
    std::vector<BYTE> data(size);
    if (!m_stream->read(data))
        return false;
    if (!mask) {
        auto frame = std::make_unique<ImageSurface>();
        if (frame->loadFromMemory(data.data(), data.size(), nullptr) == kImageLoaded)
            screenFrame = std::move(frame);
        else
            screenFrame.reset();
        return true;
    }
    // A mask without a frame to shape is ignored; runs that end early leave
    // the rest of the mask at 0.
    ImageSurface levels;
    if (!screenFrame)
        return true;
    levels.loadMaskRuns(data.data(), data.size(), false);
    if (!levels.pixels())
        return true;
    screenFrame->copyAlphaFrom(&levels, 0, 0);
    maskApplied = true;
    return true;
}

bool SkinData::isPackagedSource(std::string_view source)
{
    if (source.starts_with("http://"))
        return true;
    if (source.empty() || source.find('\0') != std::string_view::npos)
        return false;
    if (isSafeFileName(source))
        return !folderOf(getWorkDir).empty();
    // A path: it must lie in one of the two folders once resolved.
    if (!source.starts_with("/"))
        return false;
    const std::string path(source);
    return liesInside(path, folderOf(getWorkDir)) || liesInside(path, folderOf(getInstallDir));
}
