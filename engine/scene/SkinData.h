#pragma once

// A skin: the decorative frame drawn around the picture area. A skin file
// (".skn", all numbers 32-bit little-endian) holds the length of its layout
// XML (at most kMaxSkinXmlBytes), the XML, then until its end part records:
// a name length, the name ("top.gif", "screen_mask.zrl", ...), a data
// length and the data (a GIF file, or for the masks the ".zrl" mask record
// of ImageSurface::loadMaskRuns). SkinData reads one from a local path, an
// "http://" URL or the built-in skin, and keeps the layout rectangles,
// colours and GDI bitmaps that the windows read as plain fields. Skins are
// outside input: a name longer than kMaxSkinPartName ends the reading, and
// a known part longer than kMaxSkinPartBytes is passed over undecoded.
// Owned by the editor's document object or the player window; the window
// thread that owns it loads and reads it.

#include "platform/gdi/Gdi.h"
#include "platform/net/WinInet.h"
#include "platform/xml/XmlDom.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class ImageSurface;

constexpr std::uint32_t kMaxSkinXmlBytes = 307200;
constexpr std::uint32_t kMaxSkinPartName = 260;
constexpr std::uint32_t kMaxSkinPartBytes = std::uint32_t { 16 } << 20;

// Which sources a load accepts: any local file or "http://" URL (a skin the
// user names), or only what a package or an album may name: "http://", a
// bare name of the work folder or a file inside the work folder or the
// installation.
enum class SkinSourceRule { anySource, packaged };

class SkinData {
public:
    // Mode 0, every bitmap null, no screen frame, no mask applied.
    SkinData();
    ~SkinData();
    SkinData(const SkinData&) = delete;
    SkinData& operator=(const SkinData&) = delete;

    // Deletes every bitmap and sets it null.
    void releaseBitmaps();
    // The skin at path; the built-in skin when path is null or empty, or
    // when opening or reading it fails (after the failing step's message:
    // "fail : openSkinData()\n", "fail : readSkinInfo()\n" or
    // "fail : readSkinFile()\n", caption "Error"). False when the built-in
    // skin fails too. Each load starts without a screen frame or an applied
    // mask; after one, mode is 0 unless the skin has an expanded design.
    bool load(const char* path, SkinSourceRule rule = SkinSourceRule::anySource);
    // The skin at path alone, as load reads it but without falling back:
    // false after the failing step's message.
    bool loadWithoutFallback(const char* path, SkinSourceRule rule = SkinSourceRule::anySource);
    // The built-in skin alone, read from the program's own bytes.
    bool loadBuiltIn();
    // A whole skin file held in memory, read as load reads a file, without
    // falling back; false after the failing step's message.
    bool loadFromMemory(std::span<const std::uint8_t> bytes);

    // "http://" sources are remote, any other path is opened as "file://"
    // followed by the path; false when it cannot be opened or the rule
    // refuses it.
    bool openSkinData(const char* path, SkinSourceRule rule = SkinSourceRule::anySource);
    // The layout XML. False for a length past kMaxSkinXmlBytes, a read that
    // fails, or a value of the layout that raises (after its message); a
    // document without a root element shows "손상된 Skin 입니다. :
    // readSkinInfo()" and reads no layout.
    bool readSkinInfo();
    // The part records until the data ends or a record cannot be read whole;
    // what was read before stays. True.
    bool readSkinFile();

    // Whether a package or an album may name source.
    static bool isPackagedSource(std::string_view source);

    // --- What the windows read ---
    int mode = 0; // 0 normal, 1 expanded; the owner sets it before loading
    bool local = false; // the last source opened was a file
    RECT screen {};
    POINT externalOffset {};
    RECT progressSlideRect {};
    RECT volumeSlideRect {};
    RECT subjectRect {};
    RECT subjectTagRect { 10, 10, 35, 24 };
    RECT cbButton {};
    RECT statusTextRect { 195, 7, 288, 18 };
    COLORREF transParentColor = 0;
    COLORREF progressColor = 0;
    COLORREF subjectBgColor = 0;
    COLORREF subjectTextColor = 0;
    COLORREF subjectBorderColor = 0;
    COLORREF subjectTagColor = 0;
    COLORREF statusTextColor = 0;
    bool hasExpandedSkin = false;
    bool hasTwoDesign = false;
    RECT prev {};
    RECT play {}; // pause shares it
    RECT stop {};
    RECT next {};
    // Four states of each button, three of the speaker; owned, deleted by releaseBitmaps.
    std::array<HBITMAP, 4> prevBitmaps {};
    std::array<HBITMAP, 4> playBitmaps {};
    std::array<HBITMAP, 4> pauseBitmaps {};
    std::array<HBITMAP, 4> stopBitmaps {};
    std::array<HBITMAP, 4> nextBitmaps {};
    std::array<HBITMAP, 3> speakerOnBitmaps {};
    std::array<HBITMAP, 3> speakerOffBitmaps {};
    RECT top {};
    RECT left {};
    RECT right {};
    RECT bottom {};
    // Top, left, right, bottom.
    std::array<HBITMAP, 4> frameBitmaps {};
    std::array<HBITMAP, 4> altFrameBitmaps {};
    RECT extTop {};
    RECT extLeft {};
    RECT extRight {};
    RECT extBottom {};
    std::array<HBITMAP, 4> extFrameBitmaps {};
    HBITMAP dragbarBitmap = nullptr;
    int progressLeft = 0;
    int progressRight = 0;
    RECT dragbar {};
    RECT speaker {};
    HBITMAP cbButtonBitmap = nullptr; // read by the player
    std::unique_ptr<ImageSurface> screenFrame; // null without one
    bool maskApplied = false;

private:
    struct Stream;

    bool loadOpened();
    void close();
    void fail(const char* text) const;
    void readLayout(const XmlNode& root);
    // The bitmap slot that a part of that name fills; null for any other name.
    HBITMAP* bitmapSlot(std::string_view name);
    // One screen part of size bytes; false when reading must end.
    bool readScreenPart(std::string_view name, std::uint32_t size);
    bool readBitmapPart(HBITMAP* slot, std::uint32_t size);

    std::unique_ptr<Stream> m_stream; // while a skin is open
};
