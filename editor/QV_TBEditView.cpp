#include "editor/QV_TBEditView.h"

#include "engine/graphics/raster/ColorRGBA.h"
#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_RCView.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/QV_TBLine.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/ImeComposition.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PopupMenuTracker.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"

namespace {

constexpr WORD kTextBoxMenu = 219;
constexpr UINT kMenuFromMouse = 65535;
constexpr int kAnimationCommand = 131;
constexpr int kCharBackgroundCommand = 132;
constexpr std::uint32_t kBold = TextFont::kBold;
constexpr std::uint32_t kItalic = TextFont::kItalic;

TBEditViewParts g_parts;

QV_RootComponent* slideOf(QV_Component& component)
{
    return dynamic_cast<QV_RootComponent*>(component.root());
}

// A character worth a glyph. The locale's iswprint knows only ASCII in the
// C locale the program runs in, so the classes are written out: no C0 or C1
// control, no DEL, no lone surrogate, no noncharacter.
bool printable(std::uint32_t code)
{
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
        return false;
    if (code >= 0xD800 && code < 0xE000)
        return false;
    return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

// Where the caret stands as paragraph and glyph indexes.
std::pair<int, int> caretIndexes(const QV_TextBox& box)
{
    const TextCaret& caret = *box.caret();
    int p = 0;
    for (const Component* paragraph : box) {
        if (paragraph == caret.caretParagraph()) {
            int g = 0;
            for (const Component* glyph : *paragraph) {
                if (glyph == caret.caretGlyph())
                    return { p, g };
                ++g;
            }
        }
        ++p;
    }
    return { 0, 0 };
}

bool atVeryStart(const TextCaret& caret)
{
    return caret.inFirstParagraph() && caret.atParagraphStart();
}

bool atVeryEnd(const TextCaret& caret)
{
    return caret.inLastParagraph() && caret.atParagraphEnd();
}

} // namespace

QV_TBEditView::QV_TBEditView(QV_TextBox& box)
    : QV_TextBoxView(box)
{
}

void QV_TBEditView::setParts(const TBEditViewParts& parts)
{
    g_parts = parts;
}

const TBEditViewParts& QV_TBEditView::parts()
{
    return g_parts;
}

std::unique_ptr<QV_TextBoxView> QV_TBEditView::make(QV_TextBox& box)
{
    return std::make_unique<QV_TBEditView>(box);
}

// --- The text box's calls ----------------------------------------------------

void QV_TBEditView::draw(RenderInterface* target)
{
    if (!target)
        return;
    if (m_active && target->rasterizer) {
        // A translucent backdrop behind the text being edited.
        ColorRGBA::set(&target->context.color, 0, 208, 224, 224, 196);
        target->rasterizer->drawRect(0, 0, box().getWidth(), box().getHeight(), 0);
    }
    drawText(target);
    if (box().caret()->hasSelection())
        drawSelection(target);
    else
        box().caret()->draw(target);
}

void QV_TBEditView::onSelected(bool selected)
{
    if (selected)
        refreshPanels();
}

void QV_TBEditView::beginEdit()
{
    m_active = true;
}

void QV_TBEditView::endEdit()
{
    commitComposition();
    flushTyping();
    m_active = false;
}

// --- Runs and compositions ---------------------------------------------------

void QV_TBEditView::flushTyping()
{
    if (m_typingRun.empty())
        return;
    if (TextEditCommands* commands = g_parts.commands)
        commands->typeText(box(), m_typingRun, m_runParagraph, m_runChar);
    m_typingRun.clear();
}

void QV_TBEditView::startRun()
{
    if (!m_typingRun.empty())
        return;
    const auto [paragraph, glyph] = caretIndexes(box());
    m_runParagraph = paragraph;
    m_runChar = glyph;
}

void QV_TBEditView::appendToRun(std::uint32_t code)
{
    m_typingRun.push_back(static_cast<char16_t>(code & 0xFFFF));
}

void QV_TBEditView::commitComposition()
{
    if (m_compositionIdle)
        return;
    // The input method makes its syllable final now, which arrives as the
    // committed composition character; one that cannot is made final here.
    ImmCompleteComposition(box().getWindow());
    if (m_compositionIdle)
        return;
    TextCaret& caret = *box().caret();
    if (QV_Glyph* glyph = caret.caretGlyph(); glyph && !glyph->isParagraphEnd())
        appendToRun(glyph->code());
    caret.overwriteGlyph(nullptr, true);
    caret.setSize(kCaretWidth, -1);
    m_compositionIdle = true;
}

// --- Keys ---------------------------------------------------------------------

void QV_TBEditView::onKeyDown(const QV_KeyEvent& event)
{
    const bool ctrl = (event.modifiers & kInputCtrl) != 0;
    const bool shift = (event.modifiers & kInputShift) != 0;
    switch (event.keyCode) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        moveKey(event.keyCode, ctrl, shift);
        return;
    case VK_RETURN:
        enterKey();
        return;
    case VK_BACK:
        backspaceKey();
        return;
    case VK_DELETE:
        deleteKey();
        return;
    case VK_INSERT:
        commitComposition();
        flushTyping();
        m_insertMode = !m_insertMode;
        m_compositionIdle = true;
        return;
    case 'A':
        if (ctrl) {
            commitComposition();
            box().caret()->selectAll();
            invalidate(false);
        }
        return;
    default:
        return;
    }
}

void QV_TBEditView::moveKey(UINT key, bool ctrl, bool shift)
{
    commitComposition();
    invalidate(false);
    TextCaret& caret = *box().caret();
    const int unit = ctrl ? 1 : 0;
    switch (key) {
    case VK_LEFT: caret.moveLeft(unit, shift); break;
    case VK_RIGHT: caret.moveRight(unit, shift); break;
    case VK_UP: caret.moveUp(shift); break;
    case VK_DOWN: caret.moveDown(shift); break;
    case VK_HOME: caret.moveHome(shift); break;
    default: caret.moveEnd(shift); break;
    }
    invalidate(false);
    flushTyping();
    refreshPanels();
}

void QV_TBEditView::enterKey()
{
    commitComposition();
    flushTyping();
    if (TextEditCommands* commands = g_parts.commands)
        commands->inputParagraph(box());
    TextCaret& caret = *box().caret();
    QV_Paragraph* current = caret.caretParagraph();
    if (!current)
        return;
    auto paragraph = std::make_unique<QV_Paragraph>(&box(), current->alignment);
    auto end = std::make_unique<QV_Glyph>(QV_Glyph::kParagraphEnd, caret.style());
    caret.insertParagraph(std::move(paragraph), std::move(end));
    m_compositionIdle = true;
    refreshPanels();
    invalidate(false);
}

void QV_TBEditView::backspaceKey()
{
    TextCaret& caret = *box().caret();
    if (!caret.hasSelection() && atVeryStart(caret))
        return;
    if (!caret.hasSelection())
        caret.moveLeft(0, false);
    if (!m_typingRun.empty())
        m_typingRun.pop_back();
    else if (!atVeryStart(caret))
        if (TextEditCommands* commands = g_parts.commands)
            commands->deleteText(box());
    caret.deleteForward();
    refreshPanels();
    invalidate(false);
}

void QV_TBEditView::deleteKey()
{
    TextCaret& caret = *box().caret();
    if (!atVeryEnd(caret)) {
        flushTyping();
        if (TextEditCommands* commands = g_parts.commands)
            commands->deleteText(box());
    }
    caret.deleteForward();
    refreshPanels();
    invalidate(false);
}

void QV_TBEditView::onChar(const QV_KeyEvent& event)
{
    std::uint32_t code = event.character;
    if (code == 9)
        code = QV_Glyph::kTab;
    else if (!printable(code))
        return;
    typeCharacter(code);
    invalidate(false);
}

void QV_TBEditView::typeCharacter(std::uint32_t code)
{
    TextCaret& caret = *box().caret();
    if (!m_insertMode) {
        caret.overwriteGlyph(std::make_unique<QV_Glyph>(code, caret.style()), true);
        return;
    }
    startRun();
    caret.insertGlyph(std::make_unique<QV_Glyph>(code, caret.style()), true);
    appendToRun(code);
}

void QV_TBEditView::onImeChar(const QV_KeyEvent& event)
{
    TextCaret& caret = *box().caret();
    const std::uint32_t code = event.character;
    if (m_compositionIdle) {
        if (code == 0)
            return;
        startRun();
        auto glyph = std::make_unique<QV_Glyph>(code, caret.style());
        const int width = glyph->getWidth();
        caret.insertGlyph(std::move(glyph), false);
        caret.setSize(width, -1);
        m_compositionIdle = false;
        if (event.committed)
            onImeChar(event);
    } else if (code == 0) {
        caret.deleteForward();
        m_compositionIdle = true;
        caret.setSize(kCaretWidth, -1);
    } else if (event.committed) {
        QV_Glyph* at = caret.caretGlyph();
        caret.overwriteGlyph(at && at->code() == code ? nullptr : std::make_unique<QV_Glyph>(code, caret.style()),
            true);
        m_compositionIdle = true;
        appendToRun(code);
        caret.setSize(kCaretWidth, -1);
    } else {
        auto glyph = std::make_unique<QV_Glyph>(code, caret.style());
        const int width = glyph->getWidth();
        caret.overwriteGlyph(std::move(glyph), false);
        caret.setSize(width, -1);
    }
    invalidate(false);
}

// --- Mouse --------------------------------------------------------------------

bool QV_TBEditView::hitAt(int x, int y, bool extend)
{
    QV_TextBox& text = box();
    if (!text.toLocal(x, y))
        return false;
    text.layoutIfNeeded();
    int lineIndex = 0;
    int glyphIndex = 0;
    QV_TBLine* line = nullptr;
    QV_Glyph* glyph = nullptr;
    if (!text.hitTestPoint(x, y, 0, &lineIndex, &line, &glyph, &glyphIndex))
        return false;
    TextCaret& caret = *text.caret();
    const int caretX = line->startX + line->widthUpTo(glyphIndex);
    if (extend) {
        caret.extendTo(line->paragraph, glyph, lineIndex, glyphIndex, caretX, line->y);
        return true;
    }
    if (caret.hasSelection())
        invalidate(true);
    caret.setCaret(lineIndex, glyphIndex, caretX, line->y);
    caret.placeAt(line->paragraph, glyph);
    caret.syncDrawn(true, true);
    return true;
}

void QV_TBEditView::onLButtonDown(const QV_MouseEvent& event)
{
    commitComposition();
    hitAt(event.x, event.y, false);
}

void QV_TBEditView::onMouseMove(const QV_MouseEvent& event)
{
    if (!(event.state & kInputLeftButton) || m_wordLock)
        return;
    const TextCaret& caret = *box().caret();
    const int oldX = caret.caretX();
    const int oldY = caret.caretY();
    if (hitAt(event.x, event.y, true) && (caret.caretX() != oldX || caret.caretY() != oldY))
        invalidate(false);
}

void QV_TBEditView::onLButtonDblClk(const QV_MouseEvent&)
{
    m_wordLock = true;
    TextCaret& caret = *box().caret();
    QV_Paragraph* paragraph = nullptr;
    QV_Glyph* before = nullptr;
    // Inside or after a word its start is one word move away.
    if (!caret.atParagraphStart() && caret.getCaretGlyph(&paragraph, &before) && before && !before->isSpace())
        caret.moveLeft(1, false);
    caret.collapse();
    caret.moveRight(1, true);
    QV_TextBox& text = box();
    {
        auto drawing = lockDrawing(text);
        if (RenderInterfaceEx* target = text.pushTransform()) {
            if (target->lock()) {
                drawSelection(target);
                target->unlock();
                target->present(nullptr);
            }
            target->popMatrix();
        }
    }
    caret.syncDrawn(false, true);
}

void QV_TBEditView::onLButtonUp(const QV_MouseEvent&)
{
    m_wordLock = false;
    flushTyping();
    refreshPanels();
}

void QV_TBEditView::onRButtonUp(const QV_MouseEvent& event)
{
    POINT screen { event.x, event.y };
    ClientToScreen(box().getWindow(), &screen);
    contextMenu(true, static_cast<int>(screen.x), static_cast<int>(screen.y), kMenuFromMouse);
}

// --- The menu -----------------------------------------------------------------

void QV_TBEditView::contextMenu(bool show, int x, int y, UINT command)
{
    if (show) {
        trackMenu(x, y);
        return;
    }
    if (command != 0)
        runCommand(command);
}

void QV_TBEditView::trackMenu(int x, int y)
{
    QV_RootComponent* slide = slideOf(box());
    HMENU menu = LoadMenuA(g_parts.module, MAKEINTRESOURCEA(kTextBoxMenu));
    if (!menu || !slide)
        return;
    UINT chosen = 0;
    if (HMENU popup = GetSubMenu(menu, 0)) {
        if (editedHere()) {
            if (!box().canPaste())
                EnableMenuItem(popup, kPaste, MF_BYCOMMAND | MF_GRAYED);
            if (!box().caret()->hasSelection()) {
                EnableMenuItem(popup, kCut, MF_BYCOMMAND | MF_GRAYED);
                EnableMenuItem(popup, kCopy, MF_BYCOMMAND | MF_GRAYED);
            }
        } else if (!slide->canPaste()) {
            EnableMenuItem(popup, kPaste, MF_BYCOMMAND | MF_GRAYED);
        }
        chosen = static_cast<UINT>(TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_NONOTIFY, x, y, GetActiveWindow(), nullptr));
    }
    DestroyMenu(menu);
    if (chosen != 0)
        runCommand(chosen);
}

void QV_TBEditView::runCommand(UINT command)
{
    QV_RootComponent* slide = slideOf(box());
    if (!slide)
        return;
    // The item of the slide's list: a box inside a balloon is cut, copied and ordered as its balloon.
    QV_Component& item = box().parent() && box().parent() != slide ? *box().parent() : box();
    switch (command) {
    case kCut:
        editedHere() ? box().cut() : slide->cut();
        return;
    case kCopy:
        editedHere() ? box().copy(false) : slide->copy(false);
        invalidate(false);
        return;
    case kPaste:
        editedHere() ? box().paste(false) : slide->paste(false);
        return;
    case kDelete:
        deleteBox();
        return;
    case kFreeRotation:
        if (slide->view())
            slide->view()->beginFreeRotation();
        invalidate(false);
        return;
    case kBringToFront:
    case kSendToBack:
    case kBringForward:
    case kSendBackward:
        orderItem(command);
        return;
    case kDefaultStyle:
        makeDefaultStyle();
        return;
    case kAnimation:
    case kCharBackground:
        if (TextEditHost* panels = host())
            panels->onCommand(command == kAnimation ? kAnimationCommand : kCharBackgroundCommand, 0);
        return;
    case kProperties:
        showProperties();
        refreshPanels();
        focusCanvas();
        slide->setSelected(&item);
        return;
    default:
        return;
    }
}

void QV_TBEditView::orderItem(UINT command)
{
    QV_RootComponent* slide = slideOf(box());
    QV_Component* item = box().parent() && box().parent() != slide ? box().parent() : &box();
    if (command == kBringToFront)
        slide->bringToFront(item);
    else if (command == kSendToBack)
        slide->sendToBack(item);
    else if (command == kBringForward)
        slide->bringForward(item);
    else
        slide->sendBackward(item);
    invalidate(false);
}

void QV_TBEditView::deleteBox()
{
    QV_RootComponent* slide = slideOf(box());
    const HWND window = box().getWindow();
    if (MessageBoxA(window, "글상자를 삭제하시겠습니까?", "확인", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    SetFocus(window);
    slide->setSelected(static_cast<QV_Component*>(nullptr));
    // The box and this view are gone when this returns.
    slide->removeItem(&box());
}

void QV_TBEditView::makeDefaultStyle()
{
    QV_Paragraph* paragraph = nullptr;
    QV_Glyph* glyph = nullptr;
    if (!box().caret()->getCaretGlyph(&paragraph, &glyph) || !glyph || !glyph->font())
        return;
    const TextFont& font = *glyph->font();
    QV_TextBox::setDefaultStyle(font.face, font.size, font.style, glyph->colour());
}

void QV_TBEditView::showProperties()
{
    if (g_parts.properties)
        g_parts.properties->show(box(), GetActiveWindow());
    invalidate(false);
}

// --- Styles -------------------------------------------------------------------

template<typename Change>
bool QV_TBEditView::styled(Change change, bool focusAlways)
{
    TextCaret& caret = *box().caret();
    const bool edited = editedHere();
    if (!edited)
        caret.selectAll();
    change();
    if (!edited)
        caret.collapse();
    if (focusAlways || (edited && !caret.hasSelection()))
        focusCanvas();
    invalidate(false);
    return true;
}

bool QV_TBEditView::setFaceName(std::string_view face)
{
    return styled([&] { box().setFaceName(face); }, false);
}

bool QV_TBEditView::setCharSize(int points)
{
    return styled([&] { box().setCharSize(points); }, false);
}

bool QV_TBEditView::setBold(bool on)
{
    return styled([&] { box().modifyFaceStyle(on ? kBold : 0, on ? 0 : kBold); }, true);
}

bool QV_TBEditView::setItalic(bool on)
{
    return styled([&] { box().modifyFaceStyle(on ? kItalic : 0, on ? 0 : kItalic); }, true);
}

bool QV_TBEditView::alignLeft()
{
    return styled([&] { box().setAlignment(kAlignLeft); }, true);
}

bool QV_TBEditView::alignCenter()
{
    return styled([&] { box().setAlignment(kAlignCenter); }, true);
}

bool QV_TBEditView::alignRight()
{
    return styled([&] { box().setAlignment(kAlignRight); }, true);
}

bool QV_TBEditView::setCharColor(std::uint32_t colour)
{
    return styled([&] { box().setCharColor(colour); }, true);
}

// --- Helpers ------------------------------------------------------------------

bool QV_TBEditView::editedHere() const
{
    QV_RootComponent* slide = slideOf(box());
    if (!slide || !slide->getSelected())
        return false;
    const QV_Component* edited = slide->getSelected();
    return edited == &box() || (edited == box().parent() && edited != slide);
}

void QV_TBEditView::invalidate(bool erase) const
{
    if (HWND window = box().getWindow())
        InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
}

void QV_TBEditView::refreshPanels() const
{
    if (TextEditHost* panels = host())
        panels->refresh();
}

TextEditHost* QV_TBEditView::host() const
{
    return g_parts.host ? g_parts.host(box()) : nullptr;
}

void QV_TBEditView::focusCanvas() const
{
    if (HWND window = box().getWindow())
        SetFocus(window);
}
