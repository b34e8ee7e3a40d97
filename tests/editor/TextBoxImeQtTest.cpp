// Korean typed into a text box on the canvas as Qt's input methods type it:
// input-method events on the control's window on the Qt back end
// (offscreen), through the window layer's IME messages to the box's edit view.

#include "editor/QV_TBEditView.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowFocus.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/platform/qt/QtTestApp.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kWaitMs = 10000;

// The canvas fixture's pump takes the queue's wake hook for itself; the
// back end's loop needs its own back to see what is posted.
void wakeTheBackEnd()
{
    static const MessageWakeHook backEnd = [] {
        qtBackEnd();
        MessageWakeHook hook = setMessageWakeHook({});
        setMessageWakeHook(hook);
        return hook;
    }();
    setMessageWakeHook(backEnd);
}

// The box's characters, paragraph ends left out.
std::u16string glyphText(const QV_TextBox& box)
{
    std::u16string text;
    for (const Component* paragraph : box)
        for (const Component* g : *paragraph)
            if (!static_cast<const QV_Glyph*>(g)->isParagraphEnd())
                text.push_back(static_cast<char16_t>(static_cast<const QV_Glyph*>(g)->code()));
    return text;
}

class TextBoxImeQtTest : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        wakeTheBackEnd();
        input.handOn = true;
        setTextBoxViewMaker(&QV_TBEditView::make);
        QV_TBEditView::setParts(TBEditViewParts {});
        PostMessageA(control, WM_NULL, 0, 0);
        ASSERT_TRUE(qtBackEnd().runUntil(
            [&] { return (widget = windowWidget(control)) && widget->isVisible(); }, kWaitMs));
    }
    // The back end shows top-level windows of a class only.
    HWND makeControl() override
    {
        static const bool registered = [] {
            WNDCLASSA c {};
            c.lpfnWndProc = DefWindowProcA;
            c.lpszClassName = "ime-test-control";
            return RegisterClassA(&c) != 0;
        }();
        if (!registered)
            return nullptr;
        return CreateWindowExA(0, "ime-test-control", "", 0, 0, 0, 562, 400, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        QV_TBEditView::setParts({});
        setTextBoxViewMaker(nullptr);
        CanvasTest::TearDown();
    }

    QWidget* widget = nullptr;
};

TEST_F(TextBoxImeQtTest, KoreanComposedInTheBoxEndsAsItsGlyphs)
{
    loadAlbum(kCanvasAlbum, 0);
    ASSERT_TRUE(canvas->addTextBox());
    auto* box = dynamic_cast<QV_TextBox*>(slide().selectedItem());
    ASSERT_NE(box, nullptr);
    box->caret()->selectAll();
    box->caret()->insertText("ab", nullptr);
    SetFocus(canvas->window());
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return GetFocus() == canvas->window(); }, kWaitMs));

    struct Step {
        const char16_t* preedit;
        const char16_t* commit;
        const char16_t* text; // after the step
        bool composing; // the caret covers the syllable at the caret
    };
    const Step steps[] = {
        { u"ㅎ", u"", u"abㅎ", true },
        { u"하", u"", u"ab하", true },
        { u"한", u"", u"ab한", true },
        { u"ㄱ", u"한", u"ab한ㄱ", true },
        { u"그", u"", u"ab한그", true },
        { u"글", u"", u"ab한글", true },
        { u"", u"글", u"ab한글", false },
    };
    auto* view = static_cast<QV_TBEditView*>(box->view());
    for (const Step& step : steps) {
        SCOPED_TRACE(QString::fromStdU16String(step.preedit).toStdString() + " / "
            + QString::fromStdU16String(step.commit).toStdString());
        QInputMethodEvent event(QString::fromStdU16String(step.preedit), {});
        event.setCommitString(QString::fromStdU16String(step.commit));
        QCoreApplication::sendEvent(widget, &event);
        EXPECT_TRUE(qtBackEnd().runUntil(
            [&] { return glyphText(*box) == step.text && view->compositionIdle() != step.composing; }, kWaitMs));
        EXPECT_EQ(glyphText(*box), step.text);
        const QV_Glyph* atCaret = box->caret()->caretGlyph();
        ASSERT_NE(atCaret, nullptr);
        if (step.composing) {
            EXPECT_EQ(static_cast<char16_t>(atCaret->code()), glyphText(*box).back())
                << "the caret stays before the syllable";
            EXPECT_EQ(box->caret()->width(), atCaret->getWidth());
            EXPECT_GT(box->caret()->width(), QV_TBEditView::kCaretWidth);
        } else {
            EXPECT_TRUE(atCaret->isParagraphEnd()) << "the caret follows the text";
            EXPECT_EQ(box->caret()->width(), QV_TBEditView::kCaretWidth);
        }
    }
    EXPECT_EQ(view->typingRun(), u"한글");
    EXPECT_EQ(slide().selectedItem(), box) << "the box stays in edit";
}

} // namespace
