#pragma once

// The editor's view of one text box: typing runs in insert and overwrite
// mode, Korean composed in place, the caret keys, caret and selection by
// mouse, the box's menu and its commands, and the style operations of the
// text panel. Made for every text box through the installed maker and owned
// by its box; window thread only.

#include "engine/scene/QV_TextBoxView.h"
#include "platform/base/Module.h"

#include <functional>
#include <string>
#include <string_view>

class QV_TextBox;

// Records the steps of text editing as commands.
class TextEditCommands {
public:
    virtual ~TextEditCommands() = default;
    // A finished typing run: its characters (a tab as 0xFFFE) and where the
    // caret stood when it began.
    virtual void typeText(QV_TextBox& box, const std::u16string& text, int paragraph, int glyph) = 0;
    virtual void inputParagraph(QV_TextBox& box) = 0;
    virtual void deleteText(QV_TextBox& box) = 0;
};

// The tool panel host as the view reaches it.
class TextEditHost {
public:
    virtual ~TextEditHost() = default;
    virtual void refresh() = 0;
    virtual void onCommand(int id, int code) = 0;
};

// Runs the text-box property dialog modally over parent.
class TextBoxProperties {
public:
    virtual ~TextBoxProperties() = default;
    virtual void show(QV_TextBox& box, HWND parent) = 0;
};

// The host of the control whose slide holds box; null for none.
using TextEditHostFinder = std::function<TextEditHost*(QV_TextBox& box)>;

// What every edit view borrows; a missing part turns its calls into nothing.
// The host is found per box, so that each control's boxes reach its own.
struct TBEditViewParts {
    TextEditHostFinder host;
    TextEditCommands* commands = nullptr;
    TextBoxProperties* properties = nullptr;
    HINSTANCE module = nullptr; // whose menu resource the view loads
};

class QV_TBEditView : public QV_TextBoxView {
public:
    static constexpr UINT kCut = 57635;
    static constexpr UINT kCopy = 57634;
    static constexpr UINT kPaste = 57637;
    static constexpr UINT kDelete = 32859;
    static constexpr UINT kFreeRotation = 32807;
    static constexpr UINT kBringToFront = 32849;
    static constexpr UINT kSendToBack = 32850;
    static constexpr UINT kBringForward = 32851;
    static constexpr UINT kSendBackward = 32852;
    static constexpr UINT kDefaultStyle = 32861;
    static constexpr UINT kAnimation = 32790;
    static constexpr UINT kCharBackground = 32821;
    static constexpr UINT kProperties = 32856;
    static constexpr int kCaretWidth = 2;

    explicit QV_TBEditView(QV_TextBox& box);

    // The parts every view uses (process-wide, set by the editor control).
    static void setParts(const TBEditViewParts& parts);
    static const TBEditViewParts& parts();
    // The maker that setTextBoxViewMaker takes.
    static std::unique_ptr<QV_TextBoxView> make(QV_TextBox& box);

    // --- QV_TextBoxView ---
    void draw(RenderInterface* target) override;
    void contextMenu(bool show, int x, int y, UINT command) override;
    void onSelected(bool selected) override;
    void beginEdit() override;
    void endEdit() override;

    // --- Input ---
    void onKeyDown(const QV_KeyEvent& event) override;
    void onChar(const QV_KeyEvent& event) override;
    void onImeChar(const QV_KeyEvent& event) override;
    void onLButtonDblClk(const QV_MouseEvent& event) override;
    void onLButtonDown(const QV_MouseEvent& event) override;
    void onLButtonUp(const QV_MouseEvent& event) override;
    void onRButtonUp(const QV_MouseEvent& event) override;
    void onMouseMove(const QV_MouseEvent& event) override;

    // --- Styles of the selection, or of the whole box when it is not in edit ---
    bool setFaceName(std::string_view face);
    bool setCharSize(int points);
    bool setBold(bool on);
    bool setItalic(bool on);
    bool alignLeft();
    bool alignCenter();
    bool alignRight();
    // Red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
    bool setCharColor(std::uint32_t colour);

    void runCommand(UINT command);
    void showProperties();
    // Closes the typing run into a command.
    void flushTyping();
    // A composition in progress becomes final where it stands.
    void commitComposition();

    const std::u16string& typingRun() const { return m_typingRun; }
    int runParagraph() const { return m_runParagraph; }
    int runChar() const { return m_runChar; }
    bool insertMode() const { return m_insertMode; }
    bool compositionIdle() const { return m_compositionIdle; }
    bool active() const { return m_active; }
    bool wordLock() const { return m_wordLock; }

private:
    void moveKey(UINT key, bool ctrl, bool shift);
    void enterKey();
    void backspaceKey();
    void deleteKey();
    void typeCharacter(std::uint32_t code);
    void appendToRun(std::uint32_t code);
    // The caret's paragraph and glyph indexes become the run's start.
    void startRun();
    // Places the caret at the hit of the canvas point; false on no hit.
    bool hitAt(int x, int y, bool extend);
    void trackMenu(int x, int y);
    void orderItem(UINT command);
    void deleteBox();
    void makeDefaultStyle();
    // Runs change over the selection, or over the whole box when it is not in edit.
    template<typename Change>
    bool styled(Change change, bool focusAlways);
    bool editedHere() const;
    void invalidate(bool erase) const;
    void refreshPanels() const;
    TextEditHost* host() const;
    void focusCanvas() const;

    std::u16string m_typingRun;
    int m_runParagraph = 0;
    int m_runChar = 0;
    bool m_insertMode = true;
    bool m_compositionIdle = true;
    bool m_active = false;
    bool m_wordLock = false;
};
