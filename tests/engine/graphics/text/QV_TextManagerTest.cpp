/*
 * Exercises the font table of the text manager: how entries are found, added and indexed, where
 * their metrics come from, and in what order everything is freed. Each test builds its own
 * manager, which owns the fonts whose pointers are compared. For the teardown test,
 * RecordingCharData writes into a DataLog that outlives the manager, noting at each release which
 * render interface it got and how many fonts were left. liveFont then asks GDI itself whether a
 * font handle still exists.
 */
#include "engine/graphics/text/QV_TextManager.h"

#include "engine/graphics/render/RenderInterface.h"
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// What glyph data was asked to do, kept by the test beyond the manager.
struct DataLog {
    std::vector<RenderInterface*> releasedWith;
    // The manager's font count at each release, parallel to releasedWith; a zero here would mean
    // that the fonts went before the glyph data.
    std::vector<int> fontsAlive;
    int deleted = 0;
};

class RecordingCharData : public QV_CharData {
public:
    RecordingCharData(DataLog& log, const QV_TextManager& manager)
        : m_log(log)
        , m_manager(manager)
    {
    }
    ~RecordingCharData() override { ++m_log.deleted; }
    void writeRecord(std::vector<std::uint8_t>&) const override { }
    void draw(RenderInterface*, int, int, const GlyphKey&, std::uint32_t, std::uint32_t) override { }
    void release(RenderInterface* renderInterface) override
    {
        m_log.releasedWith.push_back(renderInterface);
        m_log.fontsAlive.push_back(m_manager.fontCount());
    }

private:
    DataLog& m_log;
    const QV_TextManager& m_manager;
};

bool sameMetrics(const TEXTMETRICA& a, const TEXTMETRICA& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool liveFont(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // SelectObject returns null for a handle that no longer names a GDI object, which is the whole
    // test; a live font is deselected again before the DC is deleted.
    HGDIOBJ old = SelectObject(dc, font);
    if (old)
        SelectObject(dc, old);
    DeleteDC(dc);
    return old != nullptr;
}

} // namespace

TEST(QV_TextManager, OneEntryPerExactKey)
{
    QV_TextManager m;
    TextFont* bold = m.findOrCreateFont("돋움", 12, 1);
    EXPECT_EQ(m.findOrCreateFont("돋움", 12, 1), bold);
    EXPECT_NE(m.findOrCreateFont("돋움", 12, 0), bold);
    EXPECT_NE(m.findOrCreateFont("돋움", 13, 1), bold);
    EXPECT_NE(m.findOrCreateFont("Dotum", 12, 1), m.findOrCreateFont("dotum", 12, 1)) << "faces compare by case";
    EXPECT_NE(m.findOrCreateFont("돋움", 12, 1 | 8), bold) << "bits GDI ignores still count";
    // Six distinct keys: "돋움" at size 12 in styles 1, 0 and 9, at size 13, and the two spellings
    // of Dotum; the repeated request added nothing.
    EXPECT_EQ(m.fontCount(), 6);
    EXPECT_EQ(bold->owner, &m);
    EXPECT_TRUE(bold->gdi);
    EXPECT_NE(bold->fontHandle, nullptr);
    EXPECT_EQ(m.fontAt(0), bold);
}

// 12 points at the screen's 96 dots per inch are 16 pixels of em.
TEST(QV_TextManager, MetricsAreReadOncePerEntry)
{
    QV_TextManager m;
    const TextFont* f = m.findOrCreateFont("돋움", 12, 1);
    // Height less internal leading is the em height: 12 * 96 / 72 = 16 here, and 9 * 96 / 72 = 12
    // for the smaller font below.
    EXPECT_EQ(f->metrics.tmHeight - f->metrics.tmInternalLeading, 16);
    EXPECT_EQ(f->metrics.tmAscent + f->metrics.tmDescent, f->metrics.tmHeight);
    EXPECT_EQ(f->metrics.tmWeight, FW_BOLD);
    EXPECT_EQ(f->metrics.tmCharSet, HANGUL_CHARSET);
    const TextFont* nine = m.findOrCreateFont("돋움", 9, 2);
    EXPECT_EQ(nine->metrics.tmHeight - nine->metrics.tmInternalLeading, 12);
    EXPECT_NE(nine->metrics.tmItalic, 0);
    EXPECT_LT(nine->metrics.tmWeight, FW_BOLD);
}

TEST(QV_TextManager, UnknownFaceFallsBackToTheKoreanFont)
{
    QV_TextManager m;
    const TextFont* known = m.findOrCreateFont("돋움", 20, 0);
    const TextFont* unknown = m.findOrCreateFont("No Such Face Anywhere", 20, 0);
    ASSERT_NE(unknown->fontHandle, nullptr);
    EXPECT_TRUE(sameMetrics(unknown->metrics, known->metrics));
}

TEST(QV_TextManager, EmoticonFacesHaveNoGdiFont)
{
    QV_TextManager m;
    TEXTMETRICA stored {};
    stored.tmAveCharWidth = 7;
    TextFont* loaded = m.addFontFromFile("smile emoticon", 12, 0, stored, "item-1");
    EXPECT_FALSE(loaded->gdi);
    EXPECT_EQ(loaded->fontHandle, nullptr);
    EXPECT_EQ(loaded->metrics.tmHeight, 12);
    EXPECT_EQ(loaded->metrics.tmAscent, 12);
    EXPECT_EQ(loaded->metrics.tmAveCharWidth, 7) << "the file's other metrics stay";
    EXPECT_EQ(loaded->itemId, "item-1");
    m.addFontFromFile("smile emoticon", 16, 0, stored, "item-2");

    // Size 20 matches neither loaded entry, so a new one is made that borrows the item id of its
    // face and takes height and ascent from its own size.
    TextFont* asked = m.findOrCreateFont("smile emoticon", 20, 0);
    EXPECT_EQ(asked->itemId, "item-2") << "the last entry of the face wins";
    EXPECT_EQ(asked->metrics.tmHeight, 20);
    EXPECT_EQ(asked->metrics.tmAscent, 20);
    EXPECT_EQ(asked->metrics.tmDescent, 0);
    // The lower-case word anywhere in the face decides: "xemoticons" contains it and gets no GDI
    // font, while "Emoticon" does not and gets one.
    EXPECT_EQ(m.findOrCreateFont("Emoticon", 12, 0)->gdi, true) << "the word is lower case";
    EXPECT_EQ(m.findOrCreateFont("xemoticons", 12, 0)->gdi, false);
}

// A font file's record always adds an entry; a GDI face's metrics come from
// its GDI font, not from the file.
TEST(QV_TextManager, FontFileEntriesAreAlwaysNew)
{
    QV_TextManager m;
    TextFont* first = m.findOrCreateFont("돋움", 12, 0);
    TEXTMETRICA stale {};
    // Far from the height of a 12-point font, so metrics copied from the file would show up in the
    // comparison below.
    stale.tmHeight = 99;
    TextFont* again = m.addFontFromFile("돋움", 12, 0, stale, "");
    EXPECT_NE(again, first);
    EXPECT_EQ(m.fontCount(), 2);
    EXPECT_TRUE(sameMetrics(again->metrics, first->metrics));
    EXPECT_EQ(m.findOrCreateFont("돋움", 12, 0), first) << "the first of equal keys is found";
}

TEST(QV_TextManager, FontAtHoldsTheIndexToTheTable)
{
    QV_TextManager m;
    EXPECT_EQ(m.fontAt(0), nullptr);
    TextFont* a = m.findOrCreateFont("돋움", 10, 0);
    m.findOrCreateFont("돋움", 11, 0);
    TextFont* c = m.findOrCreateFont("돋움", 12, 0);
    // Indexes are clamped to the table: -5 gives entry 0, and 3 + 3 = 6 gives entry 2; the empty
    // table above gives null instead.
    EXPECT_EQ(m.fontAt(-5), a);
    EXPECT_EQ(m.fontAt(2), c);
    EXPECT_EQ(m.fontAt(m.fontCount() + 3), c);
}

// The glyph data go first, released through the render interface while the
// fonts their keys point at still live; then every font and its GDI font.
TEST(QV_TextManager, ClearFreesGlyphsThenFonts)
{
    // Declared outside the block because the manager's destructor still releases glyph data into
    // the log and through the render interface.
    DataLog log;
    RenderInterface ri;
    HFONT handle = nullptr;
    {
        QV_TextManager m;
        m.setRenderInterface(&ri);
        TextFont* font = m.findOrCreateFont("돋움", 12, 1);
        handle = font->fontHandle;
        m.findOrCreateFont("굴림", 12, 1);
        ASSERT_TRUE(m.addCharData(font, 'a', 100, std::make_unique<RecordingCharData>(log, m)));
        EXPECT_FALSE(m.addCharData(font, 'a', 100, std::make_unique<RecordingCharData>(log, m)))
            << "a second data of a key is released at once";
        EXPECT_EQ(log.deleted, 1);
        ASSERT_TRUE(liveFont(handle));
        m.clear();
        EXPECT_EQ(m.fontCount(), 0);
        EXPECT_FALSE(liveFont(handle));
        EXPECT_EQ(m.renderInterface(), &ri);
        EXPECT_EQ(log.deleted, 2);
        // The render interface survived clear, so the destructor releases this data through it
        // too, with the one font added here still in the table.
        m.addCharData(m.findOrCreateFont("돋움", 12, 1), 'b', 100, std::make_unique<RecordingCharData>(log, m));
    }
    EXPECT_EQ(log.releasedWith, (std::vector<RenderInterface*> { &ri, &ri, &ri })) << "refused, clear, destructor";
    EXPECT_EQ(log.fontsAlive, (std::vector<int> { 2, 2, 1 }));
    EXPECT_EQ(log.deleted, 3);
}
