/*
 * Turns a text box into XML and back. Reading runs in two stages: parse checks the element and
 * gathers it into a Parsed, raising ComError on bad input, and apply then moves that into the box,
 * so an element that fails to parse leaves the box alone. Writing sends QV_TBMakeXML over the
 * box's paragraphs and glyphs, and it gathers neighbouring characters of one style into a single
 * run. Paragraph end glyphs are not written; each p implies one, and applyContent supplies them
 * again.
 */
#include "engine/scene/QV_TBPersistencyManager.h"

#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/GlyphHandle.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/MotionKit.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextBoxBlock.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/Cp949.h"
#include "platform/xml/TypedText.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The index is the alignment value, in reading and writing alike: "both" is 3, the mode that
// justifies. Reordering the words would change what saved boxes mean.
constexpr std::array<std::u16string_view, 5> kAlignWords = { u"left", u"center", u"right", u"both", u"fit" };

std::u16string require(const XmlNode& element, std::u16string_view name)
{
    std::optional<std::u16string> value = element.getAttribute(name);
    if (!value)
        throw ComError(E_POINTER, "Invalid pointer: missing " + utf16ToCp949(name));
    return *value;
}

[[noreturn]] void tooLarge(const char* what)
{
    throw ComError(DISP_E_OVERFLOW, std::string("Overflow: ") + what);
}

// A value the document holds as a 16-bit number, within 1 .. kMaxSize.
int requireSize(const XmlNode& element, std::u16string_view name)
{
    const int value = toInt16(require(element, name));
    if (value < 1 || value > QV_TBPersistencyManager::kMaxSize)
        tooLarge("a text size past its bounds");
    return value;
}

// Margins, indents and spacing are read leniently and held to the bounds.
int requireOffset(const XmlNode& element, std::u16string_view name)
{
    const int limit = QV_TBPersistencyManager::kMaxSize;
    // Clamps where requireSize refuses: a margin of 20000 becomes 16384.
    return std::clamp(decimalToInt(require(element, name)), -limit, limit);
}

// The document holds these as 16-bit numbers.
int asInt16(int value)
{
    return std::clamp<int>(value, INT16_MIN, INT16_MAX);
}

// The code that a document unit becomes, and back: a tab glyph is a tab.
std::uint32_t glyphCode(char16_t unit)
{
    return unit == u'\t' ? QV_Glyph::kTab : unit;
}

char16_t documentUnit(std::uint32_t code)
{
    return code == QV_Glyph::kTab ? u'\t' : static_cast<char16_t>(code & 0xFFFF);
}

// Compares the fonts' values rather than the handles, so different handles of one look share a
// run.
bool sameStyle(const GlyphHandle& a, const GlyphHandle& b)
{
    const TextFont& fa = *a.key->font;
    const TextFont& fb = *b.key->font;
    return fa.face == fb.face && fa.size == fb.size && fa.style == fb.style && a.color == b.color
        && a.key->horzScale == b.key->horzScale;
}

QV_TBPersistencyManager::StyleRun readStyleRun(const XmlNode& style)
{
    QV_TBPersistencyManager::StyleRun run;
    run.styled = true;
    run.face = utf16ToCp949(require(style, u"name"));
    run.size = requireSize(style, u"size");
    // Goes through 16 unsigned bits, so a stored -1 becomes 0xFFFF and is not sign-extended to 32
    // bits.
    run.style = static_cast<std::uint16_t>(toInt16(require(style, u"style")));
    run.horzScale = requireSize(style, u"horzScale");
    // Read as signed, since an alpha of 128 or more makes the number negative: -16777216 is
    // 0xFF000000, opaque black.
    run.colour = static_cast<std::uint32_t>(toInt32(require(style, u"color")));
    // Only the first child is read, which is enough for runs whose text flushText wrote as one
    // node. An empty style element still counts as a run and sets the style of what follows it in
    // the paragraph.
    if (XmlNode first = style.firstChild())
        run.text = first.text();
    return run;
}

// runs and glyphs are totals over the whole content, carried from paragraph to paragraph, so the
// bounds hold for the element and not for each p.
QV_TBPersistencyManager::Paragraph readParagraph(const XmlNode& p, int& runs, long long& glyphs)
{
    QV_TBPersistencyManager::Paragraph paragraph;
    const std::u16string align = require(p, u"align");
    const auto word = std::find(kAlignWords.begin(), kAlignWords.end(), align);
    if (word != kAlignWords.end())
        paragraph.alignment = static_cast<int>(word - kAlignWords.begin());
    paragraph.firstLineIndent = requireOffset(p, u"firstLineIndent");
    paragraph.rightMargin = requireOffset(p, u"rightMargin");
    paragraph.leftMargin = requireOffset(p, u"leftMargin");
    paragraph.lineSpacing = requireOffset(p, u"lineSpacing");
    for (const XmlNode& child : p.childNodes()) {
        if (child.nodeType() == NODE_TEXT) {
            // Text directly in the p stays unstyled and takes the style in force when it is
            // applied; it counts towards the characters but not the runs.
            QV_TBPersistencyManager::StyleRun run;
            run.text = child.nodeValue();
            paragraph.runs.push_back(std::move(run));
        } else if (child.nodeType() == NODE_ELEMENT && child.nodeName() == u"style") {
            if (++runs > QV_TBPersistencyManager::kMaxRuns)
                tooLarge("too many style runs");
            paragraph.runs.push_back(readStyleRun(child));
        } else {
            continue;
        }
        glyphs += static_cast<long long>(paragraph.runs.back().text.size());
        if (glyphs > QV_TextBox::kMaxGlyphs)
            tooLarge("too many characters");
    }
    return paragraph;
}

// The first child named name of the holder named holderName, read into a
// new block of kind for owner; null when there is none, no kit, or the
// block refuses it.
std::unique_ptr<TextBoxBlock> readBlock(const XmlNode& element, std::u16string_view holderName,
    std::u16string_view name, TextBoxBlockKind kind, QV_TextBox* owner)
{
    XmlNode holder = element.selectSingleNode(holderName);
    XmlNode blockElement = holder ? holder.selectSingleNode(name) : XmlNode();
    MotionKit* kit = motionKit();
    if (!blockElement || !kit || !owner)
        return nullptr;
    // The block is made for the owner but not yet given to it; apply does that, and a refused
    // block is destroyed here.
    std::unique_ptr<TextBoxBlock> block = kit->createTextBoxBlock(*owner, kind);
    return block && block->readXml(blockElement) ? std::move(block) : nullptr;
}

} // namespace

// --- Reading ---------------------------------------------------------------------

QV_TBPersistencyManager::Parsed::Parsed() = default;
// Defined here, where TextBoxBlock is complete: the header only declares it, and the unique_ptr
// members need the full type to delete a block.
QV_TBPersistencyManager::Parsed::Parsed(Parsed&&) noexcept = default;
QV_TBPersistencyManager::Parsed::~Parsed() = default;

QV_TBPersistencyManager::Parsed QV_TBPersistencyManager::parse(const XmlNode& element, bool propertiesOnly,
    QV_TextBox* owner)
{
    Parsed parsed;
    if (XmlNode property = element.selectSingleNode(u"property")) {
        // Without a value the box is opaque.
        const std::optional<std::u16string> alpha = property.getAttribute(u"alpha");
        // An alpha of 300 becomes 255 and -5 becomes 0; with no property element the box keeps the
        // alpha it has.
        parsed.alpha = alpha ? std::clamp<int>(toInt16(*alpha), 0, 255) : 255;
    }
    if (!propertiesOnly) {
        XmlNode content = element.selectSingleNode(u"content");
        if (!content)
            throw ComError(E_POINTER, "Invalid pointer: missing content");
        parsed.hasContent = true;
        const XmlNodeList ps = content.selectNodes(u"p");
        if (ps.length() > kMaxParagraphs)
            tooLarge("too many paragraphs");
        int runs = 0;
        // Every paragraph ends with a glyph of its own.
        long long glyphs = ps.length();
        for (const XmlNode& p : ps)
            parsed.paragraphs.push_back(readParagraph(p, runs, glyphs));
    }
    parsed.motion = readBlock(element, u"animationBlocks", u"animationBlock", TextBoxBlockKind::animation, owner);
    parsed.charEffect = readBlock(element, u"shaderBlocks", u"shaderBlock", TextBoxBlockKind::charEffect, owner);
    return parsed;
}

// Failure comes as an exception, so the result is true whenever this returns.
bool QV_TBPersistencyManager::readXml(const XmlNode& element, bool propertiesOnly)
{
    Parsed parsed = parse(element, propertiesOnly, m_box);
    apply(parsed);
    return true;
}

// Moves the blocks out of parsed, so one Parsed serves one call. Content needs the caret as its
// insertion point and is skipped without one.
void QV_TBPersistencyManager::apply(Parsed& parsed)
{
    TextCaret* caret = m_box->caret();
    if (parsed.alpha) {
        m_box->m_alpha = *parsed.alpha;
        if (caret) {
            CharStyle& style = caret->style();
            // Replaces the top byte only: alpha 128 on 0xFF0000FF gives 0x800000FF.
            style.color = static_cast<std::uint32_t>(*parsed.alpha) << 24 | (style.color & 0x00FFFFFFu);
        }
    }
    if (parsed.motion)
        m_box->setMotionBlock(std::move(parsed.motion));
    if (parsed.charEffect)
        m_box->setCharEffectBlock(std::move(parsed.charEffect));
    if (parsed.hasContent && caret)
        applyContent(parsed);
}

// Fills the caret's paragraph first and adds one paragraph for each further p. The end glyph moves
// along: for A, B and C, A and B get closing glyphs of their own and end finishes in C. With no p
// the text stays as it was and is only laid out.
void QV_TBPersistencyManager::applyContent(const Parsed& parsed)
{
    auto drawing = lockDrawing(*m_box);
    TextCaret& caret = *m_box->caret();
    QV_Paragraph* paragraph = caret.caretParagraph();
    ChildIterator position = m_box->findChild(paragraph);
    QV_Glyph* end = caret.caretGlyph(); // goes on to the last paragraph
    for (std::size_t i = 0; i < parsed.paragraphs.size(); ++i) {
        const Paragraph& read = parsed.paragraphs[i];
        if (read.alignment)
            paragraph->alignment = *read.alignment;
        paragraph->setIndents(read.leftMargin, read.rightMargin, read.firstLineIndent);
        paragraph->lineSpacing = read.lineSpacing;
        // Made anew for each paragraph, so a style does not carry over from the one before.
        CharStyle style(m_box->textManager());
        // Each glyph goes in before the end glyph, which keeps the text in order; the iterator
        // must stay valid through these inserts.
        const ChildIterator at = paragraph->findChild(end);
        for (const StyleRun& run : read.runs) {
            if (run.styled) {
                style.setFont(run.face, run.size, run.style);
                style.horzScale = static_cast<std::int16_t>(run.horzScale);
                style.color = run.colour;
            }
            for (char16_t unit : run.text) {
                auto glyph = std::make_unique<QV_Glyph>(glyphCode(unit), style);
                paragraph->insertChild(at, glyph.get());
                // Released only after the insert, so the glyph is freed if insertChild throws;
                // from then on the paragraph owns it.
                glyph.release();
            }
        }
        if (i + 1 == parsed.paragraphs.size())
            break;
        // The paragraph closes in its last style; the next one takes the end glyph on.
        auto next = std::make_unique<QV_Paragraph>(m_box, kAlignLeft);
        auto close = std::make_unique<QV_Glyph>(QV_Glyph::kParagraphEnd, style);
        // Kept, not deleted: the next paragraph takes this same glyph.
        paragraph->eraseChild(at, Disposal::keep);
        paragraph->addChild(close.release());
        next->addChild(end);
        QV_Paragraph* placed = next.get();
        position = m_box->insertChild(std::next(position), placed);
        next.release();
        paragraph = placed;
    }
    caret.placeAt(paragraph, end);
    // Laid out once, when everything is in, and quietly.
    struct Reading {
        QV_TextBox& box;
        explicit Reading(QV_TextBox& b)
            : box(b)
        {
            box.setReading(true);
        }
        // In a destructor so that the flag is cleared even if layout throws.
        ~Reading() { box.setReading(false); }
    } reading(*m_box);
    m_box->setNeedsLayout(true);
    m_box->layout();
}

// --- Writing ------------------------------------------------------------------------

XmlNode QV_TBPersistencyManager::writeXml(const XmlDocument& document, XmlNode element, bool propertiesOnly)
{
    XmlNode property = document.createElement(u"property");
    property.setAttribute(u"alpha", m_box->boxAlpha());
    element.appendChild(property);
    if (!propertiesOnly) {
        QV_TBMakeXML maker(document);
        m_box->visitAll(maker);
        element.appendChild(maker.getContent());
    }
    const struct {
        const char16_t* name;
        const TextBoxBlock* block;
    } blocks[] = { { u"animationBlocks", m_box->motionBlock() }, { u"shaderBlocks", m_box->charEffectBlock() } };
    // The holder is written even without a block, and readBlock then finds no child in it.
    for (const auto& b : blocks) {
        XmlNode holder = document.createElement(b.name);
        if (b.block)
            holder.appendChild(b.block->writeXml(document));
        element.appendChild(holder);
    }
    return element;
}

XmlNode QV_TBPersistencyManager::makeContent(const XmlDocument& document)
{
    QV_TBMakeXML maker(document);
    if (TextCaret* caret = m_box->caret())
        caret->applyToSelectedGlyphs(maker);
    return maker.getContent();
}

std::string QV_TBPersistencyManager::contentText(const XmlNode& content)
{
    std::string text;
    for (const XmlNode& p : content.selectNodes(u"p")) {
        // Takes text inside style elements only; text directly in a p is left out.
        for (const XmlNode& run : p.selectNodes(u"style/text()"))
            text += utf16ToCp949(run.nodeValue());
        text += "\r\n";
    }
    // Drops the CR LF after the last paragraph: "ab" and "c" give ab, CR LF, c.
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

QV_TBPersistencyManager::QV_TBMakeXML::QV_TBMakeXML(const XmlDocument& document)
    : m_document(document)
    , m_content(document.createElement(u"content"))
{
}

void QV_TBPersistencyManager::QV_TBMakeXML::visitParagraph(QV_Paragraph* paragraph)
{
    // The pending text belongs to the previous paragraph's run, so it goes out before m_run
    // changes.
    flushText();
    m_paragraph = m_content.appendChild(m_document.createElement(u"p"));
    // Every other value is laid out as left, and read back as left.
    const int alignment = paragraph->alignment >= 0 && paragraph->alignment < static_cast<int>(kAlignWords.size())
        ? paragraph->alignment
        : kAlignLeft;
    m_paragraph.setAttribute(u"align", kAlignWords[static_cast<std::size_t>(alignment)]);
    m_paragraph.setAttribute(u"leftMargin", asInt16(paragraph->leftMargin));
    m_paragraph.setAttribute(u"rightMargin", asInt16(paragraph->rightMargin));
    m_paragraph.setAttribute(u"firstLineIndent", asInt16(paragraph->firstLineIndent));
    m_paragraph.setAttribute(u"lineSpacing", asInt16(paragraph->lineSpacing));
    m_run = m_paragraph;
    // Makes the first glyph open a style run even when it looks like the previous paragraph's last
    // one, because applyContent starts each paragraph with a fresh style.
    m_lastStyle = nullptr;
}

// Needs a paragraph visited before it, since new runs are appended to that p.
void QV_TBPersistencyManager::QV_TBMakeXML::visitGlyph(QV_Glyph* glyph)
{
    if (glyph->isParagraphEnd())
        return;
    const GlyphHandle* handle = glyph->handle();
    if (!m_lastStyle || !sameStyle(*handle, *m_lastStyle)) {
        flushText();
        m_run = m_paragraph.appendChild(handle->writeStyleXml(&m_document));
        m_lastStyle = handle;
    }
    m_pending += documentUnit(glyph->code());
}

void QV_TBPersistencyManager::QV_TBMakeXML::flushText()
{
    if (m_pending.empty())
        return;
    m_run.appendChild(m_document.createTextNode(m_pending));
    m_pending.clear();
}

XmlNode QV_TBPersistencyManager::QV_TBMakeXML::getContent()
{
    // Without this the last run would lack its text, as no later glyph or paragraph triggers a
    // flush.
    flushText();
    return m_content;
}
