/*
 * Turns each text box of a slide into one line of plain text. describeTextBoxes picks the boxes
 * out of the slide's items and hands each to describe, which sends a fresh TextCollector through
 * the box's glyphs, then joins the placement, the escaped text and the runs. The collector gathers
 * over a whole visit and is not reset, so one collector serves one box.
 */
#include "host/TextBoxReport.h"

#include "engine/graphics/text/TextFont.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/Visitor.h"
#include "platform/base/Cp949.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

struct Run {
    std::uint32_t style = 0;
    std::uint32_t colour = 0; // 0x00BBGGRR
    int count = 0;
};

// The text and the runs of a box, glyph by glyph.
class TextCollector final : public Visitor {
public:
    void visitParagraph(QV_Paragraph*) override
    {
        // The mark goes before each paragraph but the first, so paragraphs a and b give a\nb with
        // nothing trailing. It is a backslash and an n, not a line break, which keeps the report
        // on one line.
        if (m_paragraphs++ > 0)
            m_text += u"\\n";
    }
    void visitGlyph(QV_Glyph* glyph) override
    {
        const std::uint32_t code = glyph->code();
        // Leaves before the counting below, so a paragraph end adds to no run.
        if (code == QV_Glyph::kParagraphEnd)
            return;
        if (code == QV_Glyph::kTab || code == u'\t')
            m_text += u"\\t";
        else if (code == u'"' || code == u'\\')
            m_text += { u'\\', static_cast<char16_t>(code) };
        else if (code <= 0xFFFF)
            m_text += static_cast<char16_t>(code);
        const std::uint32_t style
            = glyph->font() ? glyph->font()->style & (TextFont::kBold | TextFont::kItalic | TextFont::kUnderline) : 0;
        const std::uint32_t colour = glyph->colour() & 0xFFFFFFu;
        // Only the last run can grow: two bold glyphs, a regular one and a bold one give bold 2,
        // regular 1, bold 1.
        if (m_runs.empty() || m_runs.back().style != style || m_runs.back().colour != colour)
            m_runs.push_back(Run { style, colour, 0 });
        ++m_runs.back().count;
    }

    const std::u16string& text() const { return m_text; }
    const std::vector<Run>& runs() const { return m_runs; }

private:
    std::u16string m_text;
    std::vector<Run> m_runs;
    int m_paragraphs = 0;
};

std::string styleName(std::uint32_t style)
{
    std::string name;
    for (auto [bit, word] : { std::pair { TextFont::kBold, "bold" }, std::pair { TextFont::kItalic, "italic" },
             std::pair { TextFont::kUnderline, "underline" } })
        if (style & bit)
            name += (name.empty() ? "" : "-") + std::string(word);
    return name.empty() ? "regular" : name;
}

std::string describe(QV_TextBox& box)
{
    TextCollector collector;
    box.visitAll(collector);
    const float* m = box.transform().m;
    // x' = x m0 + y m4 + m12 and y' = x m1 + y m5 + m13: the local origin
    // lies at (m12, m13), and a turn by a has m0 = cos a, m1 = sin a.
    const double angle = std::atan2(m[1], m[0]) * 180.0 / std::numbers::pi;
    char head[96];
    // A quarter turn has m0 = 0 and m1 = 1, which gives 90; three quarters come out as -90.
    std::snprintf(head, sizeof head, "TextBox %ld %ld %d %d %ld \"", std::lround(m[12]), std::lround(m[13]),
        box.getWidth(), box.getHeight(), std::lround(angle));
    std::string line = head + utf16ToUtf8(collector.text()) + "\"";
    for (const Run& run : collector.runs()) {
        char colour[16];
        // Red is the low byte, so 0x00112233 prints as #332211.
        std::snprintf(colour, sizeof colour, ":#%02X%02X%02X:", run.colour & 0xFF, run.colour >> 8 & 0xFF,
            run.colour >> 16 & 0xFF);
        line += " " + styleName(run.style) + colour + std::to_string(run.count);
    }
    return line;
}

} // namespace

std::vector<std::string> describeTextBoxes(const QV_Component& slide)
{
    std::vector<std::string> lines;
    for (const std::unique_ptr<QV_Component>& item : slide.items())
        if (auto* box = dynamic_cast<QV_TextBox*>(item.get()))
            lines.push_back(describe(*box));
    return lines;
}
