#include "engine/scene/AcceleratorTable.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// Keys as the editor's documentation writes them ("Ctrl+Shift+R", "Esc"),
// with their command.
struct Row {
    const char* keys;
    WORD command;
};

// The resource "A_ZESTRA", row by row.
const Row kResourceRows[] = {
    { "Ctrl+M", 108 },
    { "Ctrl+O", 114 },
    { "Ctrl+Shift+S", 132 },
    { "Ctrl+T", 123 },
    { "Ctrl+B", 124 },
    { "Ctrl+E", 142 },
    { "Ctrl+Shift+O", 127 },
    { "Ctrl+C", 233 },
    { "Ctrl+Shift+C", 236 },
    { "Ctrl+X", 235 },
    { "Esc", 232 },
    { "Ctrl+Shift+I", 109 },
    { "Ctrl+I", 125 },
    { "Ctrl+L", 141 },
    { "Ctrl+V", 234 },
    { "Ctrl+Shift+V", 237 },
    { "Ctrl+P", 144 },
    { "Ctrl+R", 143 },
    { "Ctrl+Shift+R", 32807 },
    { "Ctrl+Shift+A", 136 },
    { "Ctrl+K", 148 },
    { "Ctrl+Shift+T", 110 },
    // A second entry for keys already taken: translation takes the first
    // row for the keys, so this one never fires.
    { "Ctrl+Shift+A", 131 },
};

struct Keys {
    WORD key = 0;
    BYTE modifiers = 0;
};

// The Windows accelerator values: FSHIFT 0x04, FCONTROL 0x08, VK_ESCAPE 0x1B,
// a letter's virtual key is its upper-case code.
Keys parseKeys(std::string_view text)
{
    Keys keys;
    for (;;) {
        const std::size_t plus = text.find('+');
        if (plus == std::string_view::npos)
            break;
        const std::string_view modifier = text.substr(0, plus);
        keys.modifiers |= modifier == "Ctrl" ? 0x08 : modifier == "Shift" ? 0x04 : 0xFF;
        text.remove_prefix(plus + 1);
    }
    keys.key = text == "Esc" ? WORD { 0x1B } : text.size() == 1 ? WORD { static_cast<BYTE>(text[0]) } : WORD { 0 };
    return keys;
}

TEST(AcceleratorTable, TheEditorTableHoldsItsRowsInOrder)
{
    HACCEL table = loadAcceleratorTable("A_ZESTRA");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows.size(), std::size(kResourceRows));
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const Row& row = kResourceRows[i];
        SCOPED_TRACE(std::to_string(i) + ": " + row.keys);
        const Keys keys = parseKeys(row.keys);
        EXPECT_EQ(table->rows[i].key, keys.key);
        EXPECT_EQ(table->rows[i].modifiers, keys.modifiers);
        EXPECT_EQ(table->rows[i].command, row.command);
    }
}

TEST(AcceleratorTable, OnlyTheEditorTableIsThere)
{
    const char* others[] = { nullptr, "", "A_ZESTR", "A_ZESTRA2", "B_ZESTRA" };
    for (const char* name : others) {
        SCOPED_TRACE(name ? name : "(null)");
        EXPECT_EQ(loadAcceleratorTable(name), nullptr);
    }
    EXPECT_EQ(loadAcceleratorTable("A_ZESTRA"), loadAcceleratorTable("A_ZESTRA"));
}

} // namespace
