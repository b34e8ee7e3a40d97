#include "engine/scene/QV_TextBalloon.h"

#include "engine/scene/CreateClipArt.h"
#include "engine/scene/QV_RCView.h"
#include "engine/scene/QV_TextBoxView.h"
#include "engine/scene/TextCaret.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/ScriptedMenuTracker.h"
#include "platform/xml/ComError.h"
#include "tests/engine/scene/ClipArtFixture.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The colour of the picture registered as "red"; finding it in the framebuffer means that the
// picture was drawn there.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr UINT kCut = QV_TextBalloon::kCut;
constexpr UINT kCopy = QV_TextBalloon::kCopy;
constexpr UINT kPaste = QV_TextBalloon::kPaste;
constexpr UINT kDelete = QV_TextBalloon::kDelete;
constexpr UINT kFreeRotation = QV_TextBalloon::kFreeRotation;
constexpr UINT kBringToFront = QV_TextBalloon::kBringToFront;
constexpr UINT kSendToBack = QV_TextBalloon::kSendToBack;
constexpr UINT kDefaultShape = QV_TextBalloon::kDefaultShape;
constexpr UINT kProperties = QV_TextBalloon::kProperties;

// A red picture of 20 by 12 at (4, 6) with a text box over its middle,
// the children apart by white space and a comment.
const std::string kBalloon = R"(<textBalloon x="4" y="6" width="20" height="12">
  <!-- the outline -->
  <rasterClipart x="4" y="6" width="20" height="12" type="remote" iid="red"/>
  <textbox x="8" y="8" width="10" height="6"><content/></textbox>
</textBalloon>)";

// The whole item as text. Comparing this before and after a call shows that the call changed
// nothing that is saved.
std::string xmlOf(QV_Component& item)
{
    XmlDocument document;
    return utf16ToUtf8(item.toXml(document).xml());
}

// A slide view that counts the turns to free rotation.
class RotationView : public QV_RCView {
public:
    using QV_RCView::QV_RCView;
    void beginFreeRotation() override { ++rotations; }
    // Counted because beginFreeRotation returns nothing, so this is how a test sees that the
    // command arrived.
    int rotations = 0;
};

class TextBalloonTest : public ClipArtTest {
protected:
    void SetUp() override
    {
        ClipArtTest::SetUp();
        // The picture, the font and the default style must be in place before a test reads a
        // balloon: the XML asks for "red" by id, and a new text box takes the default style.
        addMemory("red", solidGif(4, 4, kRed));
        ASSERT_TRUE(slide.text.readFontBytes(testFontFile()));
        QV_TextBox::setDefaultStyle(kTestFace, kFontSize, 0, 0xFFFFFFFF);
        emptyClipboard();
    }
    void TearDown() override
    {
        emptyClipboard();
        // The default style is static, so the test font would otherwise carry over into text boxes
        // made by later tests.
        QV_TextBox::setDefaultStyle("돋움", 12, 0, 0xFFFFFFFF);
        ClipArtTest::TearDown();
    }
    static void emptyClipboard()
    {
        // EmptyClipboard works only while the clipboard is open, so the guard must be alive around
        // the call.
        ClipboardGuard clipboard(nullptr);
        ASSERT_TRUE(clipboard.isOpen());
        EmptyClipboard();
    }
    // The balloon of kBalloon placed on the slide.
    QV_TextBalloon* placeBalloon()
    {
        std::unique_ptr<QV_TextBalloon> made = readAs<QV_TextBalloon>(kBalloon);
        // The pointer is taken before the move, since the slide owns the balloon afterwards.
        // Callers get null if the XML did not read or the slide refused the item, and must not
        // delete what they get.
        QV_TextBalloon* balloon = made.get();
        if (!balloon || !slide.addItem(std::move(made)))
            return nullptr;
        return balloon;
    }
};

// The two parts come from the first two child elements; the balloon, its
// picture and its text box move, resize and turn together; the element
// written reads back into the same element.
TEST_F(TextBalloonTest, ABalloonReadsItsPartsAndMovesThemTogether)
{
    auto balloon = readAs<QV_TextBalloon>(kBalloon);
    ASSERT_TRUE(balloon);
    QV_ClipArt* picture = balloon->picture();
    QV_TextBox* text = balloon->textBox();
    ASSERT_TRUE(dynamic_cast<QV_RasterClipArt*>(picture));
    ASSERT_TRUE(text);
    EXPECT_EQ(picture->root(), &slide);
    EXPECT_EQ(text->root(), &slide);
    EXPECT_EQ(balloon->getWidth(), 20);
    EXPECT_EQ(text->getWidth(), 10);
    // The balloon has no view of its own to offer: it hands out its text box's, so keys and mouse
    // go to the text.
    EXPECT_EQ(balloon->listener(), text->view());
    EXPECT_EQ(balloon->mouseListener(), text->view());
    EXPECT_TRUE(balloon->supportsMotion());
    EXPECT_TRUE(balloon->supportsCharEffect());

    const std::string written = xmlOf(*balloon);
    XmlDocument document;
    ASSERT_TRUE(document.loadXML(utf8ToUtf16(written)));
    const XmlNode root = document.documentElement();
    EXPECT_EQ(root.nodeName(), u"textBalloon");
    EXPECT_EQ(root.selectNodes(u"*").length(), 2);
    EXPECT_EQ(root.selectSingleNode(u"*[1]").nodeName(), u"rasterClipart");
    EXPECT_EQ(root.selectSingleNode(u"*[1]").getAttribute(u"iid"), u"red");
    EXPECT_EQ(root.selectSingleNode(u"*[2]").nodeName(), u"textbox");
    // Writing, reading and writing again must give the same text, so nothing is lost or changed on
    // the way.
    auto again = readAs<QV_TextBalloon>(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(xmlOf(*again), written);

    balloon->moveBy(3, 2, 1);
    // The change in size is added to each part and not scaled: 20 by 12 becomes 24 by 10, and the
    // text box goes from 10 by 6 to 14 by 4.
    balloon->resizeBy(4, -2);
    balloon->rotateBy(90);
    EXPECT_EQ(std::tuple(balloon->getWidth(), balloon->getHeight()), std::tuple(24, 10));
    EXPECT_EQ(std::tuple(picture->getWidth(), picture->getHeight()), std::tuple(24, 10));
    EXPECT_EQ(std::tuple(text->getWidth(), text->getHeight()), std::tuple(14, 4));
    // The picture shares the balloon's shape, so it shares its transform.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(picture->transform().m[i], balloon->transform().m[i]);
        // Elements 12 to 15 hold the translation. The text box starts at another point than the
        // balloon, so only the turned axes before them have to agree.
        if (i < 12) {
            EXPECT_NEAR(text->transform().m[i], balloon->transform().m[i], 1e-6);
        }
    }
    EXPECT_TRUE(balloon->modified());
    EXPECT_TRUE(picture->modified());
    EXPECT_TRUE(text->modified());

    // The picture scaled to its new size, drawn under the balloon's transform.
    balloon->rotateBy(-90);
    draw({ balloon.get() });
    EXPECT_EQ(extentOf(kRed), (std::vector<int> { 7, 8, 30, 17 }));
}

// The text of a balloon lies over its picture.
TEST_F(TextBalloonTest, TheTextIsDrawnOverThePicture)
{
    auto balloon = readAs<QV_TextBalloon>(R"(<textBalloon x="0" y="0" width="20" height="12">)"
                                          R"(<rasterClipart x="0" y="0" width="20" height="12" type="remote" iid="red"/>)"
                                          R"(<textbox x="0" y="0" width="20" height="12"><content/></textbox></textBalloon>)");
    ASSERT_TRUE(balloon);
    balloon->textBox()->caret()->insertText("A", nullptr);
    draw({ balloon.get() });
    // The text box covers the whole balloon, yet its last pixel is still red: the text box paints
    // its glyphs and no background. The glyph fills columns 0 to 7, so (9, 9) is red too.
    EXPECT_EQ(rgb(19, 11), kRed);
    // The glyph is a white block of 8 by 10 at the text's start.
    EXPECT_EQ(rgb(1, 1), 0xFFFFFFu);
    EXPECT_EQ(rgb(7, 9), 0xFFFFFFu);
    EXPECT_EQ(rgb(9, 9), kRed);
}

// A balloon needs a clip-art picture and a text box, in that order, as its
// first two child elements; anything else raises, leaving the balloon as
// it was.
TEST_F(TextBalloonTest, ABalloonWithoutItsTwoPartsIsRefused)
{
    // One balloon goes through all the rows, so each refused read must leave it whole for the
    // next. The text written before the first row is what it is compared with.
    auto balloon = readAs<QV_TextBalloon>(kBalloon);
    ASSERT_TRUE(balloon);
    const std::string before = xmlOf(*balloon);
    const std::string picture = R"(<vectorClipart x="0" y="0" width="2" height="2" type="remote" iid="red"/>)";
    const std::string text = R"(<textbox x="0" y="0" width="2" height="2"><content/></textbox>)";
    const struct {
        const char* name;
        std::string children;
    } cases[] = {
        { "no children", "" },
        { "only a picture", picture },
        { "only text", text },
        { "text first", text + picture },
        { "two pictures", picture + picture },
        { "an unknown part", "<image/>" + text },
        { "a balloon in a balloon", R"(<textBalloon x="0" y="0" width="2" height="2">)" + picture + text
                + "</textBalloon>" + text },
        { "a malformed picture", R"(<rasterClipart x="a" y="0" width="2" height="2"/>)" + text },
        { "a malformed text box", picture + R"(<textbox x="0" y="0" width="b" height="2"/>)" },
        { "malformed geometry", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This row is picked out by its name and its children are ignored, as the fault lies in
        // the balloon's own width while both parts are good. Renaming the row in the table alone
        // would turn it into a second "no children" case.
        const std::string geometry = std::string(c.name) == "malformed geometry"
            ? R"(x="1" y="1" width="w" height="2">)" + picture + text
            : R"(x="1" y="1" width="2" height="2">)" + c.children;
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(utf8ToUtf16("<textBalloon " + geometry + "</textBalloon>")));
        // Both ways in must refuse the element: reading into a balloon that already has parts, and
        // making a new one through the factory.
        EXPECT_THROW(balloon->readXml(document.documentElement()), ComError);
        EXPECT_EQ(xmlOf(*balloon), before);
        EXPECT_THROW(ComponentFactory::instance()->create(document.documentElement(), &slide), ComError);
    }
    // Parts beyond the first two are left alone.
    XmlDocument document;
    ASSERT_TRUE(document.loadXML(utf8ToUtf16(R"(<textBalloon x="1" y="1" width="2" height="2">)" + picture + text
        + "<image/></textBalloon>")));
    EXPECT_TRUE(balloon->readXml(document.documentElement()));
    // The balloon held a raster picture until now, so a vector one shows that the new parts really
    // replaced the old.
    EXPECT_TRUE(dynamic_cast<QV_VectorClipArt*>(balloon->picture()));
}

// The editor's balloon: the picture's shape for the balloon and a centred
// text box, one transform for all three.
TEST_F(TextBalloonTest, TheEditorMakesABalloonOfAPicture)
{
    TempDir sources;
    writeBytes(sources.file("red.gif"), solidGif(4, 4, kRed));
    std::unique_ptr<QV_ClipArt> picture
        = createClipArt(slide.cache, false, "", sources.file("red.gif"), "", &slide, 5, 7, 30);
    ASSERT_TRUE(picture);
    // The balloon takes ownership of the picture, so its address is kept to check that it holds
    // this very object and not another made from it.
    QV_ClipArt* held = picture.get();
    QV_TextBalloon balloon(std::move(picture), &slide, 5, 7, 30);
    ASSERT_EQ(balloon.picture(), held);
    ASSERT_TRUE(balloon.textBox());
    EXPECT_EQ(std::tuple(balloon.getWidth(), balloon.getHeight()), std::tuple(4, 4));
    EXPECT_EQ(std::tuple(balloon.textBox()->getWidth(), balloon.textBox()->getHeight()), std::tuple(4, 4));
    // All 16 elements are compared, translation included: here the text box has the picture's size
    // and lies exactly over it, unlike one read from XML with its own position.
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(balloon.textBox()->transform().m[i], balloon.transform().m[i]) << i;
        EXPECT_FLOAT_EQ(held->transform().m[i], balloon.transform().m[i]) << i;
    }
    // This element is 0 in a matrix without rotation, so it shows that the 30 degrees were
    // applied. Three equal but unturned transforms would pass the loop above.
    EXPECT_NE(balloon.transform().m[1], 0.0f) << "turned by the angle";
    XmlDocument document;
    EXPECT_EQ(balloon.textBox()->toXml(document).selectSingleNode(u"content/p").getAttribute(u"align"), u"center");
    EXPECT_EQ(balloon.listener(), balloon.textBox()->view());
    // Motions and character effects are the text box's.
    EXPECT_EQ(balloon.setMotion("wave"), balloon.textBox()->setMotion("wave"));
    EXPECT_EQ(balloon.getMotion(), balloon.textBox()->getMotion());
    EXPECT_EQ(balloon.getCharEffect(), balloon.textBox()->getCharEffect());
}

// Which commands the menu greys: while the balloon is being edited the text
// box's clipboard (cut and copy need a selection, paste text to paste),
// otherwise the slide's.
TEST_F(TextBalloonTest, TheMenuGreysWhatCannotBeDone)
{
    QV_TextBalloon* balloon = placeBalloon();
    ASSERT_TRUE(balloon);
    balloon->textBox()->caret()->insertText("ab", nullptr);
    // A row counts as greyed if either flag is set, and the ids come in menu order, which the
    // expected lists follow.
    auto greyed = [](const ScriptedMenuTracker::Call& call) {
        std::vector<UINT> ids;
        for (const MenuRow& row : call.rows)
            if (row.flags & (MF_GRAYED | MF_DISABLED))
                ids.push_back(row.id);
        return ids;
    };
    enum Edited { no, balloonActive, textActive };
    // The last row has text selected and text on the clipboard, but the balloon is not being
    // edited. Cut and copy then mean the balloon itself and stay enabled, while plain text is
    // nothing that the slide can paste.
    const struct {
        const char* name;
        Edited edited;
        bool selection;
        bool text;
        std::vector<UINT> greyed;
    } cases[] = {
        { "edited, nothing selected, nothing to paste", balloonActive, false, false, { kCut, kCopy, kPaste } },
        { "edited, nothing selected, text to paste", balloonActive, false, true, { kCut, kCopy } },
        { "edited, text selected, nothing to paste", balloonActive, true, false, { kPaste } },
        { "edited, text selected, text to paste", balloonActive, true, true, {} },
        { "its text box edited", textActive, false, true, { kCut, kCopy } },
        { "selected only: the slide has nothing to paste", no, true, true, { kPaste } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emptyClipboard();
        if (c.text) {
            ClipboardGuard clipboard(nullptr);
            ASSERT_TRUE(clipboard.setText(CF_TEXT, "pasted"));
        }
        // Ends whatever editing the row before left behind, so each row starts with nothing
        // selected.
        slide.setSelected(static_cast<QV_Component*>(nullptr));
        if (c.edited == balloonActive)
            slide.setActive(balloon);
        else if (c.edited == textActive)
            slide.setActive(balloon->textBox());
        else
            slide.setSelected(balloon);
        // The first move puts the caret behind "ab" and drops any selection; the step left with
        // true then selects the "b".
        balloon->textBox()->caret()->moveEnd(false);
        if (c.selection)
            balloon->textBox()->caret()->moveLeft(0, true);
        ScriptedMenuTracker menus;
        balloon->showContextMenu(true, 11, 13, 0);
        ASSERT_EQ(menus.calls().size(), 1u);
        const ScriptedMenuTracker::Call& call = menus.calls()[0];
        // With TPM_RETURNCMD the chosen command is the call's return value, and TPM_NONOTIFY keeps
        // the owner window from being sent messages about it.
        EXPECT_EQ(call.flags, TPM_NONOTIFY | TPM_RETURNCMD);
        EXPECT_EQ(std::tuple(call.x, call.y), std::tuple(11, 13));
        EXPECT_EQ(call.owner, slide.window);
        EXPECT_EQ(greyed(call), c.greyed);
        // Commands that cannot be done are greyed and not left out, so the number of rows is the
        // same in every case.
        EXPECT_EQ(call.rows.size(), 14u);
    }
}

// Commands chosen from the menu, or given without it: the text box's go to
// the text box, the order commands move the balloon among the items, a
// delete answered no keeps the balloon and yes removes it.
TEST_F(TextBalloonTest, TheMenusCommandsReachTheTextTheSlideOrTheBalloon)
{
    // The maker must be set before the balloon is read, so that its text box gets a recording
    // view. It is taken away again as soon as the balloon is placed.
    setTextBoxViewMaker([](QV_TextBox& box) -> std::unique_ptr<QV_TextBoxView> {
        return std::make_unique<RecordingTextView>(box);
    });
    RecordingTextView::log().clear();
    // The menu commands that reached the text box's view.
    auto menuCommands = [] {
        std::vector<std::string> commands;
        for (const std::string& entry : RecordingTextView::log())
            if (entry.rfind("menu ", 0) == 0)
                commands.push_back(entry);
        return commands;
    };
    // Added first, so it lies below the balloon and gives the order commands something to pass.
    auto other = read(R"(<rasterClipart x="0" y="0" width="2" height="2" type="remote" iid="red"/>)");
    QV_Component* below = other.get();
    ASSERT_TRUE(slide.addItem(std::move(other)));
    QV_TextBalloon* balloon = placeBalloon();
    setTextBoxViewMaker(nullptr);
    ASSERT_TRUE(balloon);
    auto view = std::make_unique<RotationView>(slide);
    RotationView* rotation = view.get();
    slide.setView(std::move(view));

    // Being active makes the menu go by the text box's clipboard. It is still empty here, so Paste
    // is greyed and the scripted choice does not take effect.
    slide.setActive(balloon);
    {
        ScriptedMenuTracker menus({ kPaste });
        balloon->showContextMenu(true, 1, 2, 0);
    }
    EXPECT_TRUE(menuCommands().empty()) << "a greyed command is not chosen";
    {
        ClipboardGuard clipboard(nullptr);
        ASSERT_TRUE(clipboard.setText(CF_TEXT, "x"));
    }
    {
        // The script answers one menu after the other: Paste for the first, which text on the
        // clipboard now allows, and the default shape for the second.
        ScriptedMenuTracker menus({ kPaste, kDefaultShape });
        balloon->showContextMenu(true, 1, 2, 0);
        balloon->showContextMenu(true, 1, 2, 0);
    }
    // Given without the menu, the command's low 16 bits count.
    balloon->showContextMenu(false, -1, -1, 0x10000 | kCopy);
    // The text box's view gets the command as one given without a menu, at (-1, -1), even where
    // the balloon's menu was opened at (1, 2). The view therefore does not open a second menu.
    EXPECT_EQ(menuCommands(), (std::vector<std::string> { "menu 0 -1 -1 " + std::to_string(kPaste),
                                       "menu 0 -1 -1 " + std::to_string(kDefaultShape),
                                       "menu 0 -1 -1 " + std::to_string(kCopy) }));

    // The front of the list is the bottom of the slide: sending to back puts the balloon first in
    // the list, and bringing to front puts it last.
    balloon->showContextMenu(false, 0, 0, kSendToBack);
    EXPECT_EQ(slide.items().front().get(), balloon);
    balloon->showContextMenu(false, 0, 0, kBringToFront);
    EXPECT_EQ(slide.items().back().get(), balloon);
    EXPECT_EQ(slide.items().front().get(), below);

    balloon->showContextMenu(false, 0, 0, kFreeRotation);
    EXPECT_EQ(rotation->rotations, 1);

    // The flag is set on the text box alone but is then seen on the balloon. Nothing is selected
    // beforehand, so the command itself must have selected the balloon, without making it active
    // for editing.
    balloon->textBox()->setFixToImage(true);
    slide.setSelected(static_cast<QV_Component*>(nullptr));
    balloon->showContextMenu(false, 0, 0, kProperties);
    EXPECT_TRUE(balloon->fixToImage());
    EXPECT_EQ(slide.selectedItem(), balloon);
    EXPECT_FALSE(slide.selectionActive());

    {
        RecordingMessageBox no(IDNO);
        balloon->showContextMenu(false, 0, 0, kDelete);
        ASSERT_EQ(no.count(), 1u);
        EXPECT_EQ(no.calls()[0].text, "말풍선을 삭제하시겠습니까?");
        EXPECT_EQ(no.calls()[0].caption, "확인");
        EXPECT_EQ(no.calls()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    }
    // After No, the balloon is not only still there but also keeps its place on top and its
    // selection.
    ASSERT_EQ(slide.items().size(), 2u);
    EXPECT_EQ(slide.items().back().get(), balloon);
    EXPECT_EQ(slide.selectedItem(), balloon);
    {
        RecordingMessageBox yes(IDYES);
        // Yes destroys the balloon, so its pointer must not be used after this call; the checks
        // below look only at the slide and the other item.
        balloon->showContextMenu(false, 0, 0, kDelete);
        EXPECT_EQ(yes.count(), 1u);
    }
    ASSERT_EQ(slide.items().size(), 1u);
    EXPECT_EQ(slide.items().front().get(), below);
    EXPECT_EQ(slide.selectedItem(), nullptr);
}

// Over the text box's body the I-beam; over the picture outside the text
// box the picture's arrow; on the text box's frame margin nothing changes.
TEST_F(TextBalloonTest, TheCursorIsTheTextsOverTheTextAndThePicturesElsewhere)
{
    auto balloon = readAs<QV_TextBalloon>(R"(<textBalloon x="2" y="2" width="44" height="28">)"
                                          R"(<rasterClipart x="2" y="2" width="44" height="28" type="remote" iid="red"/>)"
                                          R"(<textbox x="8" y="8" width="30" height="6"><content/></textbox></textBalloon>)");
    ASSERT_TRUE(balloon);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR ibeam = LoadCursorA(nullptr, IDC_IBEAM);
    const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    // The text box covers x 8 to 37 and y 8 to 13. The point (22, 17) is a few rows below that, on
    // the frame margin, while (4, 28) is clear of the text box but still on the picture.
    const struct {
        const char* name;
        int x, y;
        HCURSOR expected;
    } cases[] = {
        { "the text", 22, 10, ibeam },
        { "the picture below the text", 4, 28, arrow },
        { "the text box's frame margin", 22, 17, wait },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A cursor that neither part sets is put in first, so that "nothing changes" can be told
        // from a cursor set to the arrow. updateCursor returns true even then.
        SetCursor(wait);
        SetCursorPos(c.x, c.y);
        EXPECT_TRUE(balloon->updateCursor());
        EXPECT_EQ(GetCursor(), c.expected);
    }
    // The cursor's place and shape outlast the test, so they are put back for the ones that
    // follow.
    SetCursorPos(0, 0);
    SetCursor(nullptr);
}

// Playback starts and stops the picture with the text box.
TEST_F(TextBalloonTest, PlaybackReachesThePictureAndTheText)
{
    RecordingMotionKit kit;
    auto balloon = readAs<QV_TextBalloon>(kBalloon);
    ASSERT_TRUE(balloon);
    // The caret is made visible first, so finding it hidden afterwards shows that start reached
    // the text box as well as the picture.
    balloon->textBox()->caret()->show();
    balloon->start();
    EXPECT_EQ(kit.binds, 1);
    EXPECT_EQ(kit.bound, (std::vector<std::pair<int, int>> { { 20, 12 } }));
    EXPECT_FALSE(balloon->textBox()->caret()->visible());
    // Drawing at 500 ms asks the motion for 0.5 seconds, and only once, as the picture is the only
    // part bound to it.
    draw({ balloon.get() }, 500);
    ASSERT_EQ(kit.evaluations.size(), 1u);
    EXPECT_FLOAT_EQ(kit.evaluations[0].seconds, 0.5f);
    balloon->stop();
    EXPECT_EQ(kit.unbinds, 1);
}

} // namespace
