#pragma once

// The XML form of a text box: its "property", its "content" (paragraphs of
// styled runs) and its blocks' elements, written into a document and read
// back; and the plain text of a content element for the clipboard. A
// member of every text box; used on the thread that edits or loads it.
// Reading checks the whole element before it changes anything.

#include "engine/scene/Visitor.h"
#include "platform/xml/XmlDom.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QV_TextBox;
class TextBoxBlock;
struct GlyphHandle;

class QV_TBPersistencyManager {
public:
    // Bounds of what one element may hold; past them it does not read.
    static constexpr int kMaxParagraphs = 4096;
    static constexpr int kMaxRuns = 8192;
    static constexpr int kMaxSize = 16384; // font sizes, scales, margins, spacing

    // A text box element, read but not yet applied.
    struct StyleRun {
        bool styled = false; // a "style" element: the style below replaces the current one
        std::string face; // CP949
        int size = 0;
        std::uint32_t style = 0;
        int horzScale = 100;
        std::uint32_t colour = 0;
        std::u16string text;
    };
    struct Paragraph {
        std::optional<int> alignment; // none: an unknown word, left as it is
        int leftMargin = 0;
        int rightMargin = 0;
        int firstLineIndent = 0;
        int lineSpacing = 0;
        std::vector<StyleRun> runs;
    };
    struct Parsed {
        std::optional<int> alpha;
        bool hasContent = false;
        std::vector<Paragraph> paragraphs;
        // The first "animationBlock" and "shaderBlock" read into blocks of
        // their own; null when there is none, no motion kit, or the block
        // refuses its element.
        std::unique_ptr<TextBoxBlock> motion;
        std::unique_ptr<TextBoxBlock> charEffect;

        Parsed();
        Parsed(Parsed&&) noexcept;
        ~Parsed();
    };

    explicit QV_TBPersistencyManager(QV_TextBox* box)
        : m_box(box)
    {
    }

    // Appends "property", "content" (not with propertiesOnly), "animationBlocks"
    // and "shaderBlocks" (each with its block's element when the box has the
    // block) to element; the caret stays where it is.
    XmlNode writeXml(const XmlDocument& document, XmlNode element, bool propertiesOnly);
    // parse, then apply. Raises ComError for an element that does not read,
    // with the box as it was.
    bool readXml(const XmlNode& element, bool propertiesOnly);
    // Everything of element that the box would take, checked: a missing
    // required value, one that is no number of its type, or a count or size
    // past the bounds raises ComError, as does a block element without its
    // parts. The content is required unless propertiesOnly. The blocks are
    // made for owner, which parsing leaves as it is.
    static Parsed parse(const XmlNode& element, bool propertiesOnly, QV_TextBox* owner);
    // The parsed alpha, blocks and (when read) content into the box; the
    // content goes into the box's one empty paragraph, which init left, and
    // is laid out once. A block read replaces the box's own.
    void apply(Parsed& parsed);
    // A "content" element of the selection.
    XmlNode makeContent(const XmlDocument& document);
    // The text of each "p"'s "style" runs in the system code page, the
    // paragraphs joined by CR LF.
    static std::string contentText(const XmlNode& content);

    // Builds a "content" element from the paragraphs and glyphs it visits in
    // text order; a paragraph visited opens a "p", a glyph in another style
    // than the one before it opens a "style" run.
    class QV_TBMakeXML : public Visitor {
    public:
        explicit QV_TBMakeXML(const XmlDocument& document);
        void visitGlyph(QV_Glyph* glyph) override;
        void visitParagraph(QV_Paragraph* paragraph) override;
        // The pending text into the current run.
        void flushText();
        XmlNode getContent();

    private:
        XmlDocument m_document;
        XmlNode m_content;
        XmlNode m_paragraph;
        XmlNode m_run; // the "style" element, or the "p" before the first glyph
        std::u16string m_pending;
        const GlyphHandle* m_lastStyle = nullptr; // the text manager's
    };

private:
    void applyContent(const Parsed& parsed);

    QV_TextBox* m_box; // owner
};
