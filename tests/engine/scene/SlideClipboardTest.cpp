/*
 * Exercises copy, cut and paste of slide items through the real Windows clipboard. An album with
 * four items is shown, an item is selected, and the tests then look at the clipboard text, the
 * slide's item list, the message boxes and the event log. Copying puts an item's XML as CP949 text
 * under a registered format, and pasting parses that text back into an item or into the selected
 * item's properties. The clipboard is shared by the whole desktop session, so it is emptied around
 * each test, and a second thread is used to see whether it was released.
 */
#include "engine/scene/QV_RootComponent.h"

#include "platform/ui/ClipboardGuard.h"
#include "platform/xml/ComError.h"
#include "tests/engine/scene/SlideFixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A, a quarter-turned T, a local and a remote clip-art picture.
const std::string kClipAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="48" height="32">
  <scene playTime="3"><components>
    <textbox name="A" x="10" y="6" width="12" height="10" colour="65280"/>
    <textbox name="T" transform="0 1 0 0 -1 0 0 0 0 0 1 0 30 10 0 1" width="6" height="4" colour="255"/>
    <rasterClipart name="L" type="local" x="2" y="20" width="6" height="6"/>
    <rasterClipart name="R" type="remote" x="20" y="20" width="6" height="6"/>
  </components></scene>
  <scene playTime="3"/>
</scenes></vimsy>
)";

// Korean for "desktop images cannot be copied". The message box text is compared with it exactly.
const char kLocalRefused[] = "바탕화면 이미지는 복사할 수 없습니다";

// Holds the clipboard format and the helpers that inspect the slide and the clipboard. The album
// is shown at its first scene, so a test starts with the items A, T, L and R in that order and
// nothing on the clipboard.
class SlideClipboard : public SlideTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because showing the album needs its slide. The last takeLog
        // throws away what showing the album logged, so a test sees its own events.
        SlideTest::SetUp();
        format = clipboardFormat(kComponentFormatId);
        ASSERT_NE(format, 0u);
        emptyClipboard();
        showAlbum(kClipAlbum, 0);
        takeLog();
    }
    void TearDown() override
    {
        // Emptied before the base fixture is torn down, so that no payload is left for the next
        // test or for other programs.
        emptyClipboard();
        SlideTest::TearDown();
    }
    void emptyClipboard() const
    {
        ClipboardGuard clipboard(nullptr);
        ASSERT_TRUE(clipboard.isOpen());
        EmptyClipboard();
    }
    // Places text directly under the component format, which lets a test offer paste a payload
    // that copy would not produce.
    void putText(const std::string& text) const
    {
        ClipboardGuard clipboard(nullptr);
        ASSERT_TRUE(clipboard.isOpen());
        EmptyClipboard();
        ASSERT_TRUE(clipboard.setText(format, text));
    }
    // An empty optional means no text under the format, which differs from an empty string that
    // was really placed there.
    std::optional<std::string> clipboardText() const
    {
        ClipboardGuard clipboard(nullptr);
        return clipboard.text(format);
    }
    PaintItem* named(const std::string& label) const
    {
        // Returns the first match in list order. After pasting a copy of A, that is still the
        // original; the copy is found at the back of the list.
        for (const auto& p : slide->items())
            if (auto* painted = dynamic_cast<PaintItem*>(p.get()); painted && painted->label == label)
                return painted;
        return nullptr;
    }
    std::vector<std::pair<int, int>> origins() const
    {
        // An item's origin is its local point (0, 0) sent through its transform. The order is that
        // of the item list, so back() is the item added last.
        std::vector<std::pair<int, int>> out;
        for (const auto& p : slide->items()) {
            int x = 0;
            int y = 0;
            Matrix4::transformPoint(&p->transform(), &x, &y);
            out.emplace_back(x, y);
        }
        return out;
    }
    // Whether another thread can take the clipboard now.
    bool clipboardFree() const
    {
        bool opened = false;
        // The result is written by the other thread and read after join, so it needs no lock. A
        // successful probe closes the clipboard again and leaves it free.
        std::thread other([&] {
            opened = OpenClipboard(slide->window);
            if (opened)
                CloseClipboard();
        });
        other.join();
        return opened;
    }

    // Zero until SetUp registers the format; zero is also what a failed registration gives.
    UINT format = 0;
};

TEST_F(SlideClipboard, CopyPutsTheItemsXmlUnderTheComponentFormat)
{
    slide->setSelected(named("A"));
    slide->copy(false);
    std::optional<std::string> text = clipboardText();
    ASSERT_TRUE(text);
    XmlDocument payload;
    ASSERT_TRUE(payload.loadXML(cp949ToUtf16(*text))) << *text;
    XmlNode element = payload.documentElement();
    EXPECT_EQ(element.nodeName(), u"textbox");
    EXPECT_EQ(element.getAttribute(u"name"), u"A");
    EXPECT_EQ(element.getAttribute(u"width"), u"12");
    EXPECT_TRUE(slide->canPaste());
    EXPECT_TRUE(clipboardFree());

    // The properties alone, with the flag.
    slide->copy(true);
    // With the flag, colour is written but width is not, so pasting properties cannot resize the
    // target.
    ASSERT_TRUE(payload.loadXML(cp949ToUtf16(clipboardText().value_or(""))));
    EXPECT_EQ(payload.documentElement().nodeName(), u"textbox");
    EXPECT_EQ(payload.documentElement().getAttribute(u"colour"), u"65280");
    EXPECT_FALSE(payload.documentElement().getAttribute(u"width"));
}

TEST_F(SlideClipboard, PastesCascadeByFivePixelsFromTheCopiedItem)
{
    slide->setSelected(named("A"));
    slide->copy(false);
    for (int paste = 1; paste <= 3; ++paste) {
        SCOPED_TRACE(paste);
        slide->paste(false);
        ASSERT_EQ(slide->items().size(), 4u + paste);
        auto* pasted = dynamic_cast<PaintItem*>(slide->items().back().get());
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->label, "A");
        // A was copied at (10, 6), so the pastes land at (15, 11), (20, 16) and (25, 21). The
        // clipboard text is not copied anew in between, so the slide itself has to keep track of
        // the step.
        EXPECT_EQ(origins().back(), std::make_pair(10 + 5 * paste, 6 + 5 * paste));
        EXPECT_EQ(slide->selectedItem(), pasted);
        EXPECT_EQ(pasted->root(), slide.get());
    }
    EXPECT_TRUE(clipboardFree());
    EXPECT_TRUE(slide->isModified());
}

TEST_F(SlideClipboard, ATurnedItemCascadesAlongTheSlidesAxes)
{
    slide->setSelected(named("T"));
    slide->copy(false);
    slide->paste(false);
    slide->paste(false);
    const auto placed = origins();
    ASSERT_EQ(placed.size(), 6u);
    // T has its origin at (30, 10), from the transform's last row. An offset of (5, 5) along the
    // turned item's own axes would become (-5, 5) and give (25, 15); along the slide's axes it
    // gives (35, 15), then (40, 20).
    EXPECT_EQ(placed[4], std::make_pair(35, 15));
    EXPECT_EQ(placed[5], std::make_pair(40, 20));
}

TEST_F(SlideClipboard, PastingPropertiesChangesTheSelectedItemOnly)
{
    slide->setSelected(named("A"));
    slide->copy(true);
    slide->setSelected(named("T"));
    slide->paste(true);
    EXPECT_EQ(slide->items().size(), 4u);
    // T began with colour 255 and now has A's 65280, which is 0x00FF00. The unchanged item count
    // shows that no new item was made.
    EXPECT_EQ(named("T")->colour, 0x00FF00u);
}

TEST_F(SlideClipboard, ALocalPictureIsRefusedAndStaysOnTheSlide)
{
    slide->setSelected(named("A"));
    slide->copy(false);
    // A's payload is put on the clipboard first, so a refusal that emptied or overwrote it would
    // be noticed.
    const std::optional<std::string> before = clipboardText();
    ASSERT_TRUE(before);

    for (bool cutting : { false, true }) {
        SCOPED_TRACE(cutting ? "cut" : "copy");
        boxes.clear();
        slide->setSelected(named("L"));
        // Selecting may log events of its own; they are dropped here so that the empty log below
        // speaks for the copy or cut alone.
        takeLog();
        if (cutting)
            slide->cut();
        else
            slide->copy(false);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, kLocalRefused);
        EXPECT_EQ(boxes.calls()[0].caption, "Vuzo");
        EXPECT_EQ(boxes.calls()[0].style, MB_OK | MB_ICONINFORMATION);
        // The item the user was told cannot be copied is still there, and selected.
        EXPECT_EQ(takeLog(), (Log {}));
        ASSERT_NE(named("L"), nullptr);
        EXPECT_EQ(slide->selectedItem(), named("L"));
        EXPECT_EQ(clipboardText(), before);
    }

    // A remote picture copies.
    slide->setSelected(named("R"));
    slide->copy(false);
    XmlDocument payload;
    ASSERT_TRUE(payload.loadXML(cp949ToUtf16(clipboardText().value_or(""))));
    EXPECT_EQ(payload.documentElement().nodeName(), u"rasterClipart");
    EXPECT_EQ(payload.documentElement().getAttribute(u"type"), u"remote");
}

TEST_F(SlideClipboard, CutDeletesTheItemAndPasteBringsItBackInPlace)
{
    auto view = std::make_unique<RecordingView>(*slide);
    slide->setView(std::move(view));
    slide->setSelected(named("A"));
    takeLog();
    slide->cut();
    // The item is unselected before it is deleted, so the selection does not point at a destroyed
    // item.
    EXPECT_EQ(takeLog(), (Log { "unselect A", "view 1", "pointer 0", "deleted A", "pointer 0" }));
    EXPECT_EQ(named("A"), nullptr);
    EXPECT_EQ(slide->selectedItem(), nullptr);

    slide->paste(false);
    ASSERT_NE(named("A"), nullptr);
    // After a cut the first paste has no offset, since the original no longer occupies (10, 6).
    EXPECT_EQ(origins().back(), std::make_pair(10, 6));

    // Nothing selected: nothing is cut, and the clipboard stays as it was.
    slide->setSelected(nullptr);
    emptyClipboard();
    takeLog();
    slide->cut();
    EXPECT_EQ(takeLog(), (Log {}));
    EXPECT_EQ(slide->items().size(), 4u);
    EXPECT_FALSE(slide->canPaste());
}

TEST_F(SlideClipboard, WhileAnotherThreadHoldsTheClipboardNothingIsCutOrPasted)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool done = false;
    // The holder opens the clipboard, reports it through holding, and waits for done. It also
    // closes it itself, because Windows ties an open clipboard to the thread that opened it.
    // Waiting releases the mutex, so the test thread can go on.
    std::thread holder([&] {
        ASSERT_TRUE(OpenClipboard(slide->window));
        std::unique_lock hold(mutex);
        holding = true;
        changed.notify_all();
        changed.wait(hold, [&] { return done; });
        CloseClipboard();
    });
    {
        std::unique_lock hold(mutex);
        // The predicate covers a notification sent before this wait began.
        changed.wait(hold, [&] { return holding; });
    }
    slide->setSelected(named("A"));
    // Cut must not delete the item when its XML could not be stored, or the user would lose it.
    slide->cut();
    EXPECT_NE(named("A"), nullptr);
    EXPECT_EQ(slide->selectedItem(), named("A"));
    {
        std::scoped_lock hold(mutex);
        done = true;
        changed.notify_all();
    }
    holder.join();
    // Asked after the holder has let go, so the answer reflects what is on the clipboard, not that
    // it was busy.
    EXPECT_FALSE(slide->canPaste());
}

TEST_F(SlideClipboard, APayloadThatIsNoItemAddsNothingAndFreesTheClipboard)
{
    // Text that is no usable item is ignored quietly, while a textbox with missing or malformed
    // values raises. The DTD case has no size either, so its not raising shows that it is turned
    // away before the item is read.
    const struct {
        const char* name;
        std::string text;
        bool raises;
    } cases[] = {
        { "not XML", "<textbox x=", false },
        { "no element", "", false },
        { "an element of no kind", R"(<image path="a.jpg"/>)", false },
        { "a DTD", R"(<!DOCTYPE t [<!ENTITY e "x">]><textbox/>)", false },
        { "an item without a size", R"(<textbox x="1" y="2"/>)", true },
        { "an item with a width that is no number", R"(<textbox x="1" y="2" width="wide" height="3"/>)", true },
        { "an item with a short transform", R"(<textbox transform="1 0 0" width="3" height="3"/>)", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putText(c.text);
        if (c.raises) {
            EXPECT_THROW(slide->paste(false), ComError);
        } else {
            EXPECT_NO_THROW(slide->paste(false));
        }
        EXPECT_EQ(slide->items().size(), 4u);
        // This also holds after an exception has left paste: the clipboard must be released on
        // that path too, with its payload untouched.
        EXPECT_TRUE(clipboardFree());
        EXPECT_EQ(clipboardText(), c.text);
    }
}

TEST_F(SlideClipboard, NothingIsPastedWhereNoSceneIsShown)
{
    slide->setSelected(named("A"));
    slide->copy(false);
    slide->clearSlide();
    // The clipboard still holds a valid item, but with no scene shown there is no list to add it
    // to, so paste does nothing.
    slide->paste(false);
    EXPECT_TRUE(slide->items().empty());
    EXPECT_EQ(slide->shownList(), nullptr);
}

} // namespace
