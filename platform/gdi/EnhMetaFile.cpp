/*
 * Keeps enhanced metafiles in memory behind GDI handles. Loading from a file or from memory ends
 * in the same step, which checks the header record, trims the bytes to the size it gives and
 * registers the new object. Every later call first looks the handle up as a live metafile, and
 * fails without touching the object when it is not one. Playing hands the stored bytes and the
 * parsed header to the record player.
 */
#include "platform/gdi/EnhMetaFile.h"

#include "platform/base/ByteReader.h"
#include "platform/base/Files.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

// The header is kept parsed beside the raw bytes, so that queries and playing need not read it
// again.
struct HENHMETAFILE__ {
    std::vector<std::uint8_t> bytes;
    ENHMETAHEADER header {};
};

namespace {

// A clip-art metafile larger than this is refused before it is read.
constexpr std::size_t kMaxMetafileBytes = std::size_t { 64 } << 20;

constexpr DWORD kEmrHeader = 1;
constexpr DWORD kEmfSignature = 0x464D4520; // " EMF"
// Type and size 8, two rectangles 32, four values 16, two half-size values 4, three values 12 and
// two sizes 16 make 88.
constexpr std::size_t kHeaderBytes = 88;

bool readRect(ByteReader& r, RECTL* rect)
{
    auto l = r.i32le(), t = r.i32le(), rt = r.i32le(), b = r.i32le();
    if (!b)
        return false;
    *rect = { *l, *t, *rt, *b };
    return true;
}

bool readSize(ByteReader& r, SIZEL* size)
{
    auto cx = r.i32le(), cy = r.i32le();
    if (!cy)
        return false;
    *size = { *cx, *cy };
    return true;
}

bool parseHeader(std::span<const std::uint8_t> bytes, ENHMETAHEADER* h)
{
    ByteReader r(bytes);
    auto type = r.u32le(), size = r.u32le();
    // A header record may be longer than 88 bytes, such as 100, and the rest is not read here; 90
    // is refused as no multiple of 4. Data shorter than the record's own size is refused too.
    if (!size || *type != kEmrHeader || *size < kHeaderBytes || *size % 4 != 0 || *size > bytes.size())
        return false;
    h->iType = *type;
    h->nSize = *size;
    if (!readRect(r, &h->rclBounds) || !readRect(r, &h->rclFrame))
        return false;
    auto sig = r.u32le(), version = r.u32le(), total = r.u32le(), records = r.u32le();
    auto handles = r.u16le(), reserved = r.u16le();
    auto nDesc = r.u32le(), offDesc = r.u32le(), pal = r.u32le();
    if (!pal || *sig != kEmfSignature)
        return false;
    h->dSignature = *sig;
    h->nVersion = *version;
    h->nBytes = *total;
    h->nRecords = *records;
    h->nHandles = *handles;
    h->sReserved = *reserved;
    h->nDescription = *nDesc;
    h->offDescription = *offDesc;
    h->nPalEntries = *pal;
    return readSize(r, &h->szlDevice) && readSize(r, &h->szlMillimeters);
}

HENHMETAFILE adopt(std::vector<std::uint8_t> bytes)
{
    ENHMETAHEADER header {};
    if (!parseHeader(bytes, &header))
        return nullptr;
    // The header's byte count bounds the records where it is smaller than the file.
    if (header.nBytes >= header.nSize && header.nBytes < bytes.size())
        bytes.resize(header.nBytes);
    auto* m = new (std::nothrow) HENHMETAFILE__;
    if (!m)
        return nullptr;
    m->bytes = std::move(bytes);
    m->header = header;
    // The object is registered only once it is filled. If that fails, no handle has been given
    // out, so it is deleted here.
    if (!registerGdiHandle(m, GdiHandleKind::Metafile)) {
        delete m;
        return nullptr;
    }
    return m;
}

HENHMETAFILE__* liveMetafile(HENHMETAFILE m)
{
    return liveGdiHandle(m, GdiHandleKind::Metafile) ? m : nullptr;
}

} // namespace

HENHMETAFILE GetEnhMetaFileA(LPCSTR path)
{
    if (!path)
        return nullptr;
    FileBytes file = readWholeFile(path, kMaxMetafileBytes);
    if (!file.ok())
        return nullptr;
    // Running out of memory becomes a null handle, so that the exception does not reach the
    // caller.
    try {
        return adopt(std::move(file.bytes));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    if (!data || size > kMaxMetafileBytes)
        return nullptr;
    try {
        return adopt(std::vector<std::uint8_t>(data, data + size));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header)
{
    HENHMETAFILE__* m = liveMetafile(metafile);
    if (!m)
        return 0;
    if (!header)
        return sizeof(ENHMETAHEADER);
    // A smaller size gets only the leading bytes of the header, and the answer is the number
    // copied.
    UINT n = std::min<UINT>(size, sizeof(ENHMETAHEADER));
    std::memcpy(header, &m->header, n);
    return n;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    HENHMETAFILE__* m = liveMetafile(metafile);
    if (!m)
        return FALSE;
    // The handle leaves the table before the memory is freed, so a lookup can't find a deleted
    // object.
    unregisterGdiHandle(m);
    delete m;
    return TRUE;
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect)
{
    HDC__* d = liveDc(dc);
    HENHMETAFILE__* m = liveMetafile(metafile);
    if (!d || !m || !rect)
        return FALSE;
    try {
        bool played = false;
        {
            // The inner block ends the pixel access before the DC is noted as drawn.
            DcPixels pixels(d);
            played = playEmfRecords(pixels.target(), m->bytes, m->header, *rect);
        }
        // This also runs after a play that failed, since records before the broken one may have
        // drawn.
        noteDrawn(d);
        return played ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}
