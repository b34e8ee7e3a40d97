#pragma once

// The scene item that shows styled text: a component whose children are its
// paragraphs (each holding its glyphs), with the lines of its layout, its
// caret model, its view, its whole-box alpha and its XML form. Owned by the
// item list that holds it. The window thread edits it, holding the render
// interface's section while content and lines change; while a scene plays
// the scheduler's worker draws it (and lays it out when it must) under the
// same section.

#include "engine/scene/MotionKit.h"
#include "engine/scene/QV_Component.h"
#include "engine/scene/QV_TBPersistencyManager.h"
#include "engine/scene/TextBoxBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class QV_Glyph;
class QV_Paragraph;
class QV_TBLine;
class QV_TextBoxView;
class QV_TextManager;
class TextCaret;

// A stretch of the laid-out text: from the glyph at (beginLine,
// beginGlyph) to the one before (endLine, endGlyph), glyph indexes counted
// within their lines.
struct UnitRange {
    int beginLine = 0;
    int beginGlyph = 0;
    int endLine = 0;
    int endGlyph = 0;

    friend bool operator==(const UnitRange&, const UnitRange&) = default;
};

// Where layout put a glyph.
struct GlyphPosition {
    int x = 0;
    int y = 0;
    int height = 0;
    int line = 0;
    int column = 0;
};

class QV_TextBox : public QV_Component {
public:
    // The most glyphs that reading, pasting and typing put into one box.
    static constexpr int kMaxGlyphs = 32768;

    // As the component factory makes it: empty until readXml.
    explicit QV_TextBox(QV_Component* parent);
    // A new box of that size at (x, y), initialised.
    QV_TextBox(QV_Component* parent, int x, int y, int width, int height);
    ~QV_TextBox() override;

    // The factory's creator of "textbox".
    static std::unique_ptr<QV_Component> create(QV_Component* parent);

    // One empty paragraph in the default style, the caret on it, the view,
    // a first layout; not modified. False, with no content, when the box's
    // root is no slide with a text manager.
    bool init();
    // Deletes the paragraphs, their glyphs, the lines and the blocks.
    void clearContent();

    // --- The component ---
    std::u16string_view getTypeName() const override;
    XmlNode toXml(const XmlDocument& document) override;
    XmlNode propertiesToXml(const XmlDocument& document) override;
    // The geometry and the content; an element that does not read (a
    // missing or malformed required value, a count or size past its limit)
    // raises its ComError and leaves the box as it was.
    bool readXml(const XmlNode& element) override;
    // The alpha and the motions, not the content or the geometry.
    bool readProperties(const XmlNode& element) override;
    // The selected text as CF_TEXT; nothing with the flag or no selection.
    void copy(bool properties) override;
    // copy, then the selection is deleted; nothing when the copy did not happen.
    void cut() override;
    // CF_TEXT at the caret, CR LF breaking paragraphs; nothing with the flag.
    void paste(bool properties) override;
    // The block of that kind (made by the motion kit when the box has none)
    // takes the effect; its answer, false without a kit.
    bool setMotion(std::string_view name) override;
    bool setCharEffect(std::string_view name) override;
    // The block's effect; "null" without the block.
    std::string getMotion() override;
    std::string getCharEffect() override;
    bool supportsMotion() const override;
    bool supportsCharEffect() const override;
    // Through the view.
    void render(RenderInterface* renderInterface) override;
    // The animation block draws the box, prepared first when anything
    // changed; without one nothing.
    void renderAt(RenderInterface* renderInterface, std::uint32_t ms) override;
    // Every glyph at its playback place (drawGlyphs).
    void renderOverlayAt(RenderInterface* renderInterface, std::uint32_t ms) override;
    void setSelected(bool selected) override;
    // The caret shows where it stands, then the view begins editing.
    void activate() override;
    // The selection collapses and the caret hides, then the view ends editing.
    void deactivate() override;
    void showContextMenu(bool show, int x, int y, UINT command) override;
    // The I-beam.
    bool updateCursor() override;
    // The caret hides, the blocks are prepared again before the next
    // drawing, then the items start.
    void start() override;
    // The blocks are unbound, then the items stop.
    void stop() override;

    // --- Layout ---
    // Breaks every paragraph into lines for the box's width and places the
    // caret. False when a glyph found no room beside a wrapped word: it then
    // stands on a line of its own and "Text Box width is too small!" is
    // shown, on the thread that made the box and never while it is read.
    bool layout();
    // layout when content, style or size changed since the last one.
    bool layoutIfNeeded();
    bool findGlyphPosition(const QV_Glyph* glyph, GlyphPosition* position) const;
    void clearLines();
    const std::vector<std::unique_ptr<QV_TBLine>>& lines() const { return m_lines; }
    // From line firstLine on, the line that holds y answers its hit test at
    // x; false when no line holds y.
    bool hitTestPoint(int x, int y, int firstLine, int* lineIndex, QV_TBLine** line, QV_Glyph** glyph,
        int* glyphIndex) const;
    // Every glyph of every line at (line x, line y + ascent - its font's
    // tmHeight), the baseline of edit and playback drawing alike; nothing
    // when the animation block draws the text.
    void drawGlyphs(RenderInterface* renderInterface, std::uint32_t ms);
    // One glyph at (x, y) at ms, its texture stages set by the
    // character-effect block when there is one.
    void drawGlyph(RenderInterface* renderInterface, const QV_Glyph& glyph, int x, int y, std::uint32_t ms);
    // The whole laid-out text: the first line's first glyph to the end of
    // the last line; all zero without lines.
    void fillUnitRange(UnitRange* range) const;

    // --- Styles of the selection and of the next typed text ---
    bool setFaceName(std::string_view face);
    bool modifyFaceStyle(std::uint32_t set, std::uint32_t clear);
    // The size is held to 1 .. 16384.
    bool setCharSize(int size);
    bool setCharColor(std::uint32_t colour);
    bool setCharAlpha(int alpha);
    // Every paragraph of the selection.
    bool setAlignment(int alignment);
    // Every glyph and the typing style take the alpha (held to 0 .. 255);
    // the caret and the selection stay.
    void setBoxAlpha(int alpha);
    int boxAlpha() const { return m_alpha; }

    // Whether the clipboard holds text.
    bool canPaste();

    // The style that new text boxes start with (process-wide).
    static void setDefaultStyle(std::string_view face, int size, std::uint32_t style, std::uint32_t colour);

    // Null before a successful init.
    TextCaret* caret() const { return m_caret.get(); }
    QV_TextBoxView* view() const { return m_view.get(); }
    QV_TextManager* textManager() const { return m_textManager; }
    QV_Paragraph* firstParagraph() const;
    QV_Paragraph* lastParagraph() const;
    int paragraphCount() const { return childCount(); }
    int glyphCount() const;
    // Every paragraph, each followed by its glyphs, in text order.
    void visitAll(Visitor& visitor);

    // The blocks; null when the box has none.
    TextBoxBlock* motionBlock() const { return m_motionBlock.get(); }
    TextBoxBlock* charEffectBlock() const { return m_charEffectBlock.get(); }
    // Each replaces the block before it, which is deleted.
    void setMotionBlock(std::unique_ptr<TextBoxBlock> block);
    void setCharEffectBlock(std::unique_ptr<TextBoxBlock> block);
    // The blocks are prepared again before the next drawing: an effect,
    // the text or the layout changed.
    void setEffectsChanged() { m_effectsChanged = true; }
    bool effectsChanged() const { return m_effectsChanged; }

    // Set while an element is read: layout shows no message then.
    void setReading(bool reading) { m_reading = reading; }

private:
    friend class QV_TBPersistencyManager; // reads and writes the alpha

    struct LayoutMarks;
    void layoutParagraph(QV_Paragraph& paragraph, int boxWidth, long long& y, LayoutMarks& marks);
    // Layout's message, where it may be shown.
    void reportTooSmall() const;
    // The visitor over the selection, and the same change of the typing style.
    template<typename StyleChange>
    bool applyStyle(Visitor& visitor, StyleChange change);
    bool copySelection();
    // The block of kind, made by the kit when the box has none; null without a kit.
    TextBoxBlock* block(TextBoxBlockKind kind);
    bool setBlockEffect(TextBoxBlockKind kind, std::string_view name);
    // Prepares the blocks when anything changed since they last were.
    void prepareBlocks();

    std::vector<std::unique_ptr<QV_TBLine>> m_lines;
    std::unique_ptr<TextCaret> m_caret;
    std::unique_ptr<QV_TextBoxView> m_view;
    QV_TBPersistencyManager m_persistency { this };
    QV_TextManager* m_textManager = nullptr; // the slide's document's
    std::unique_ptr<TextBoxBlock> m_motionBlock;
    std::unique_ptr<TextBoxBlock> m_charEffectBlock;
    bool m_effectsChanged = true;
    std::int32_t m_alpha = 255;
    bool m_reading = false;
    std::thread::id m_thread = std::this_thread::get_id(); // the one that made it
};
