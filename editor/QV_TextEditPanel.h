#pragma once

// The tool panel of the text tool: adds text boxes, shows the style at the
// caret of the selected text box (face, size, bold, italic, alignment) and
// changes it through the box's edit view, and picks text colours from the
// palette, the recent colours, the eyedropper on the canvas or the colour
// dialog. Its controls are children of the editor control's window. Owned by
// the tool panel host, which outlives nothing it lends; window thread only.

#include "editor/BitmapButton.h"
#include "editor/ColourSelector.h"
#include "editor/FontFaceList.h"
#include "editor/RecentColours.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiFont.h"

#include <map>
#include <string>
#include <vector>

class CVimsyWnd;
class Document;
class QV_TextBox;
class TextEditHost;

class QV_TextEditPanel {
public:
    static constexpr int kAddText = 123;
    static constexpr int kBold = 124;
    static constexpr int kItalic = 125;
    static constexpr int kEyedropper = 126;
    static constexpr int kOtherColour = 127;
    static constexpr int kFaceList = 128;
    static constexpr int kSizeList = 129;
    static constexpr int kAlignLeft = 141;
    static constexpr int kAlignCenter = 142;
    static constexpr int kAlignRight = 143;

    // What the panel borrows from the control; each lives longer than the panel.
    struct Links {
        Document* document = nullptr;
        CVimsyWnd* canvas = nullptr;
        TextEditHost* host = nullptr; // refreshed when the panel shows; may be null
        HFONT font = nullptr; // the host's 9-point font for the lists
        FontFamilySource families = systemFontFamilies;
    };

    QV_TextEditPanel() = default;
    ~QV_TextEditPanel();
    QV_TextEditPanel(const QV_TextEditPanel&) = delete;
    QV_TextEditPanel& operator=(const QV_TextEditPanel&) = delete;

    // The buttons and lists as hidden children of the control's window;
    // false when one of them cannot be made.
    bool create(HWND control, const Links& links);

    // --- The tool panel's slots ---
    void show();
    void hide();
    // dc is a DC of the control's window.
    void paint(HDC dc);
    void refresh();
    void enable(bool enable);
    // True for the panel's own ids.
    bool onCommand(int id, int code);
    // point in the control window's pixels, inside the panel's area.
    LRESULT onLButtonDown(WPARAM flags, const POINT& point);

    HWND button(int id) const;
    HWND faceList() const { return m_faceList; }
    HWND sizeList() const { return m_sizeList; }
    // A button shows its chosen look.
    bool chosen(int id) const;
    const ColourSelector& colourSelector() const { return m_colours; }
    RecentColours& recentColours() { return m_recent; }

private:
    bool createButtons();
    HWND createList(int id, const RECT& rect);
    void fillFaces();
    void setLook(int id, bool chosen);
    void setAlignmentLook(int chosenId);
    QV_TextBox* target() const;
    void showCaretStyle(QV_TextBox& box);
    void addTextBox();
    void toggle(int id);
    void align(int id);
    void chooseOtherColour();
    void applyListChoice(int id);
    void repaintColours(bool withPalette, bool withRecent);
    std::vector<HWND> controls() const;

    HWND m_control = nullptr;
    Links m_links;
    std::map<int, BitmapButton> m_buttons;
    std::map<int, bool> m_chosen;
    // The bold and italic toggles' states, off at creation; the button
    // windows' user data holds their BitmapButton.
    std::map<int, bool> m_on;
    HWND m_faceList = nullptr; // a child of m_control, destroyed with the buttons
    HWND m_sizeList = nullptr;
    ColourSelector m_colours;
    RecentColours m_recent;
};
