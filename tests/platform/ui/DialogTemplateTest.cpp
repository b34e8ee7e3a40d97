/*
 * Looks up dialog templates by resource id and compares them with values written out here. The
 * first test checks the header fields of five templates and the single control of two of them; the
 * second checks which names find nothing, then walks the whole table. All of it reads compiled-in
 * data, so no window is made and the tests need no order.
 */
#include "platform/ui/DialogTemplate.h"

#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <string>

TEST(DialogTemplate, TheTemplatesAreCompiledIn)
{
    // One row holds what the template's header must say; the last field is the number of its
    // controls.
    struct Case {
        WORD id;
        short width;
        short height;
        const char* caption;
        int pointSize;
        const char* face;
        DWORD style;
        std::size_t controls;
    } cases[] = {
        { 131, 291, 91, "", 9, "굴림", WS_CHILD | DS_CONTROL | DS_SETFONT, 5 },
        { 201, 201, 108, "Vuzo", 8, "MS Shell Dlg",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS, 0 },
        { 203, 205, 27, "", 8, "MS Shell Dlg", WS_POPUP | DS_MODALFRAME | DS_SETFONT, 1 },
        { 208, 258, 131, "Vuzo Player", 8, "MS Shell Dlg",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 7 },
        { 229, 103, 39, "Background Music", 8, "MS Shell Dlg",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const DialogTemplate* t = findDialogTemplate(MAKEINTRESOURCEA(c.id));
        // Ends the test at a missing template, since the lines below read through the pointer.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->id, c.id);
        EXPECT_EQ(t->width, c.width);
        EXPECT_EQ(t->height, c.height);
        EXPECT_STREQ(t->caption, c.caption);
        EXPECT_EQ(t->pointSize, c.pointSize);
        EXPECT_STREQ(t->face, c.face);
        // Compares the whole style word, so an extra bit fails as well as a missing one.
        EXPECT_EQ(t->style, c.style);
        EXPECT_EQ(t->exStyle, 0u);
        EXPECT_EQ(t->controls.size(), c.controls);
    }
    const DialogTemplate* upload = findDialogTemplate(MAKEINTRESOURCEA(203));
    // Checks the count along with the pointer, because the next line takes the first control.
    ASSERT_TRUE(upload && upload->controls.size() == 1);
    const DialogControlTemplate& text = upload->controls[0];
    // The id stays a signed -1 here and is not turned into 65535.
    EXPECT_EQ(text.id, -1);
    EXPECT_STREQ(text.className, "STATIC");
    EXPECT_STREQ(text.text, "사진의 크기를 최적화하고 있습니다");
    EXPECT_EQ(text.x, 39);
    EXPECT_EQ(text.y, 10);
    EXPECT_EQ(text.width, 127);
    EXPECT_EQ(text.height, 12);
    EXPECT_EQ(text.style, WS_CHILD | WS_VISIBLE);
    // The music's dialog names the media-player control by its class id.
    const DialogTemplate* music = findDialogTemplate(MAKEINTRESOURCEA(229));
    ASSERT_TRUE(music && music->controls.size() == 1);
    EXPECT_EQ(music->controls[0].id, 206);
    EXPECT_STREQ(music->controls[0].className, "{22D6F312-B0F6-11D0-94AB-0080C74C7E95}");
    EXPECT_EQ(music->controls[0].x, 7);
    EXPECT_EQ(music->controls[0].width, 89);
    EXPECT_EQ(music->controls[0].height, 25);
}

TEST(DialogTemplate, OnlyNumbersOfTemplatesAreFound)
{
    // An id that lies between existing ones, here between 201 and 203, gives null and not a
    // neighbour.
    EXPECT_EQ(findDialogTemplate(MAKEINTRESOURCEA(202)), nullptr);
    // MAKEINTRESOURCEA(0) is a null pointer, so this also covers a null name.
    EXPECT_EQ(findDialogTemplate(MAKEINTRESOURCEA(0)), nullptr);
    EXPECT_EQ(findDialogTemplate(MAKEINTRESOURCEA(65535)), nullptr);
    // A real string is not read as a number, even though a template 201 exists.
    EXPECT_EQ(findDialogTemplate("201"), nullptr);
    // Starting from 0 and demanding a strict rise proves three things at once: the ids are sorted,
    // none appears twice and none is 0.
    WORD previous = 0;
    for (const DialogTemplate& t : dialogTemplates()) {
        EXPECT_GT(t.id, previous);
        previous = t.id;
        // Compares addresses: the lookup returns the table's own entry, not a copy.
        EXPECT_EQ(findDialogTemplate(MAKEINTRESOURCEA(t.id)), &t);
    }
}
