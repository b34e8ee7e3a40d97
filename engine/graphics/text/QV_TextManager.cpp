/*
 * Keeps a document's fonts and glyph cache together and saves or loads both as one font file.
 * getGlyph looks in the cache first, then outlines a GDI glyph or asks the cache for an emoticon
 * picture, and turns to the fallback glyph last. Loading parses the bytes, makes the data of the
 * glyphs and only then adds to the table, so a damaged file is turned down before it changes
 * anything. Glyph keys hold plain pointers to fonts, so a font must stay in the table as long as
 * any glyph refers to it.
 */
#include "engine/graphics/text/QV_TextManager.h"

#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"

#include <algorithm>
#include <new>
#include <string>
#include <unordered_map>

namespace {

constexpr const char* kErrorCaption = "Error";
constexpr const char* kFallbackFace = "돋움";
constexpr std::uint32_t kFallbackCode = 128;

void reportFontFile(const char* text, const std::string& reason)
{
    MessageBoxA(nullptr, (std::string(text) + "(" + reason + ")").c_str(), kErrorCaption, MB_OK);
}

void reportDamage(const std::string& reason) { reportFontFile("손상된 Vuzo 글꼴 파일 입니다", reason); }

bool needsSurfaces(const FontFileContents& contents)
{
    // Only surface payloads need the render interface; outlines and animated pictures load without
    // one.
    return std::any_of(contents.glyphs.begin(), contents.glyphs.end(),
        [](const FontFileGlyph& g) { return g.hasPayload && g.type == kGlyphPayloadSurface; });
}

} // namespace

// A render interface that has been set must still be alive here, since surfaces are freed through
// it.
QV_TextManager::~QV_TextManager() { clear(); }

TextFont* QV_TextManager::append(std::unique_ptr<TextFont> font)
{
    if (font->gdi) {
        font->createGdiFont();
    } else {
        // An emoticon face has no GDI font to measure, so height and ascent are its size, 20 for
        // size 20, even over metrics read from a file.
        font->metrics.tmHeight = font->size;
        font->metrics.tmAscent = font->size;
    }
    m_fonts.push_back(std::move(font));
    // The pointer stays valid while the table grows, because the vector moves the owning pointers
    // and not the fonts.
    return m_fonts.back().get();
}

TextFont* QV_TextManager::findOrCreateFont(std::string_view face, int size, std::uint32_t style)
{
    // The first match wins. addFontFromFile can add equal entries, and the later ones are not
    // returned from here.
    for (const auto& f : m_fonts)
        if (f->face == face && f->size == size && f->style == style)
            return f.get();
    auto font = std::make_unique<TextFont>(this, face, size, style);
    if (!font->gdi)
        for (const auto& f : m_fonts)
            if (f->face == face)
                font->itemId = f->itemId;
    return append(std::move(font));
}

TextFont* QV_TextManager::addFontFromFile(std::string_view face, int size, std::uint32_t style,
    const TEXTMETRICA& metrics, std::string_view itemId)
{
    auto font = std::make_unique<TextFont>(this, face, size, style, metrics);
    font->itemId = itemId;
    return append(std::move(font));
}

TextFont* QV_TextManager::fontAt(int index) const
{
    // This test has to come before the clamp, whose upper bound would be -1 for an empty table.
    // With 3 fonts, index 7 gives the last entry and -1 the first.
    if (m_fonts.empty())
        return nullptr;
    return m_fonts[static_cast<std::size_t>(std::clamp(index, 0, fontCount() - 1))].get();
}

const GlyphHandle* QV_TextManager::getGlyph(TextFont* font, std::uint32_t code, int horzScale, std::uint32_t colour)
{
    const GlyphKey key { font, code, horzScale };
    // The stored key does not depend on colour, so a known glyph in a new colour needs only a
    // handle, not another outline.
    if (const GlyphKey* stored = m_glyphs.storedKey(key))
        return m_glyphs.handle(stored, colour);
    if (font->gdi) {
        std::unique_ptr<QV_CharData> data;
        auto outline = std::make_unique<QV_CharOutlineData>();
        std::unique_ptr<std::uint8_t[]> records;
        int length = 0;
        font->getGlyphOutline(code, horzScale, &records, &length, &outline->metrics);
        // A space has a buffer and length 0, which counts as an outline. On failure the data is
        // stored without one, so the next request for the key finds it and does not ask GDI again.
        if (records && length >= 0) {
            outline->hasOutline = true;
            outline->outline.assign(records.get(), records.get() + length);
        }
        data = std::move(outline);
        return m_glyphs.handle(m_glyphs.insert(key, data), colour);
    }
    if (const GlyphHandle* handle = m_glyphs.emoticonHandle(key, colour))
        return handle;
    return getFallbackGlyph(font, horzScale, colour);
}

const GlyphHandle* QV_TextManager::getFallbackGlyph(TextFont* font, int horzScale, std::uint32_t colour)
{
    // The fallback face does not contain "emoticon", so it is a GDI face and this call back into
    // getGlyph ends in its outline branch, without a second fallback.
    return getGlyph(findOrCreateFont(kFallbackFace, font->size, font->style), kFallbackCode, horzScale, colour);
}

bool QV_TextManager::addCharData(TextFont* font, std::uint32_t code, int horzScale, std::unique_ptr<QV_CharData> data)
{
    // insert takes the pointer by reference and leaves the data with the caller when the key is
    // taken, so its surface can still be released before the data is deleted.
    if (m_glyphs.insert({ font, code, horzScale }, data))
        return true;
    data->release(m_renderInterface);
    return false;
}

void QV_TextManager::clearUsedMarks()
{
    for (const auto& f : m_fonts)
        f->used = false;
    m_glyphs.clearUsedMarks();
}

void QV_TextManager::markUsed(TextFont* font, std::uint32_t code, int horzScale)
{
    font->used = true;
    m_glyphs.markUsed({ font, code, horzScale });
}

std::vector<std::uint8_t> QV_TextManager::fontFileBytes(bool usedOnly) const
{
    std::vector<const TextFont*> written;
    for (const auto& f : m_fonts)
        if (!usedOnly || f->used)
            written.push_back(f.get());
    std::vector<std::uint8_t> out;
    appendFontFileHeader(out, static_cast<std::uint32_t>(written.size()));
    std::unordered_map<const TextFont*, std::uint32_t> index;
    for (const TextFont* f : written) {
        appendFontRecord(out, f->face, f->size, f->style, f->metrics, f->itemId);
        // The number is the map's size before the insertion, so fonts get 0, 1, 2 in the order
        // their records are written.
        index.emplace(f, static_cast<std::uint32_t>(index.size()));
    }
    const auto& entries = m_glyphs.entries();
    // The count goes out ahead of the glyphs, so this condition must stay the same as the one that
    // skips entries in the loop below.
    const auto count = std::count_if(
        entries.begin(), entries.end(), [&](const auto& entry) { return !usedOnly || entry.second->used; });
    appendU32(out, static_cast<std::uint32_t>(count));
    for (const auto& [key, data] : entries) {
        if (usedOnly && !data->used)
            continue;
        // A font that was not written points past the file's fonts.
        auto at = index.find(key.font);
        appendGlyphHead(out, at == index.end() ? static_cast<std::uint32_t>(written.size()) : at->second, key.code,
            key.horzScale);
        data->writeRecord(out);
    }
    return out;
}

bool QV_TextManager::writeFontFile(const char* path, bool usedOnly) const
{
    if (!path)
        return false;
    const std::vector<std::uint8_t> bytes = fontFileBytes(usedOnly);
    return writeFileAtomicallyUtf8(
        systemPath(path), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool QV_TextManager::readFontFile(const char* path)
{
    if (!path)
        return false;
    const FileBytes file = readWholeFile(path, kMaxFontFileBytes);
    // This case gives no message, unlike the two errors that follow.
    if (file.error == FileError::CannotOpen)
        return false;
    if (file.error == FileError::TooLarge) {
        reportDamage("larger than 64 MiB");
        return false;
    }
    if (!file.ok()) {
        reportDamage("cannot be read");
        return false;
    }
    return readFontBytes(file.bytes);
}

bool QV_TextManager::makeGlyphData(const FontFileContents& contents, std::vector<MadeGlyph>* made, std::string* failure)
{
    const AnimationLimits limits = readAnimationLimits();
    // One budget for the whole file: each surface or picture leaves less for the glyphs after it.
    std::uint64_t pixelsLeft = kMaxFontFilePixels;
    for (const FontFileGlyph& glyph : contents.glyphs) {
        if (!glyph.hasPayload)
            continue;
        std::unique_ptr<QV_CharData> data
            = QV_CharData::fromRecord(glyph, m_renderInterface, limits, &pixelsLeft, failure);
        if (data) {
            // The entry points into contents, which must therefore outlive the list.
            made->emplace_back(&glyph, std::move(data));
            continue;
        }
        // This relies on failure being empty when the method is called.
        if (failure->empty())
            continue; // a payload type that this system does not know
        *failure = "glyph at byte " + std::to_string(glyph.offset) + ": " + *failure;
        for (auto& [record, d] : *made)
            d->release(m_renderInterface);
        made->clear();
        return false;
    }
    return true;
}

void QV_TextManager::addFontFile(const FontFileContents& contents, std::vector<MadeGlyph>& made)
{
    std::vector<TextFont*> fonts;
    // Each record gets a new entry even if an equal font exists, so position i in this list is the
    // file's font i.
    for (const FontFileFont& f : contents.fonts)
        fonts.push_back(addFontFromFile(f.face, f.size, f.style, f.metrics, f.itemId));
    // A glyph's font is one of this file's, its index held to them.
    const int last = static_cast<int>(fonts.size()) - 1;
    // With 3 fonts, an index of 5 takes the last one. If the table already has a glyph under the
    // key, that one stays and the new data is released.
    for (auto& [record, data] : made)
        addCharData(fonts[static_cast<std::size_t>(std::clamp(record->fontIndex, 0, last))], record->code,
            record->horzScale, std::move(data));
}

bool QV_TextManager::readFontBytes(std::span<const std::uint8_t> bytes)
{
    // Declared outside the try block so that the handler can still reach it. By then the parsed
    // contents are gone and the record pointers dangle, so the handler may touch only the data.
    std::vector<MadeGlyph> made;
    try {
        const FontFileRead read = parseFontFile(bytes);
        if (!read.ok) {
            reportDamage(read.what + " at byte " + std::to_string(read.offset));
            return false;
        }
        if (!m_renderInterface && needsSurfaces(read.contents)) {
            reportFontFile("Vuzo 글꼴 파일을 읽을 수 없습니다", "no render interface for the glyph pictures");
            return false;
        }
        std::string failure;
        if (!makeGlyphData(read.contents, &made, &failure)) {
            reportDamage(failure);
            return false;
        }
        addFontFile(read.contents, made);
        return true;
    } catch (const std::bad_alloc&) {
        // Entries already handed to addCharData are null here and are skipped.
        for (auto& [record, data] : made)
            if (data)
                data->release(m_renderInterface);
        return false;
    }
}

void QV_TextManager::clear()
{
    // Glyph keys point at fonts: the glyphs go first.
    m_glyphs.clear(m_renderInterface);
    m_fonts.clear();
}
