#pragma once

// The player's about and information dialog (template 208): tabs for the
// product with its logo, the shortcut keys and the change history, and,
// when the text typed on the player is the access code, the content page
// that lists the album and saves its package ("Save  KVZ"). Made and run
// by the player control for one showing; window thread only.

#include "player/ContentInfo.h"

#include "platform/ui/Window.h"

#include <string>

class AboutDialog {
public:
    // Control ids of the template.
    static constexpr int kTabs = 207;
    static constexpr int kText = 208;
    static constexpr int kLogo = 209;
    static constexpr int kSaveKvz = 210;

    // Tabs, in their order.
    enum Tab { kProductTab = 0, kShortcutTab, kHistoryTab, kContentTab };

    // typed: the screen's typed text; accessCode: the setting (empty:
    // locked); content: what the content page lists, its url the package
    // that "Save  KVZ" copies.
    AboutDialog(std::string typed, std::string accessCode, ContentInfo content);

    // Runs the dialog modally over owner; 1 when OK ended it, -1 when it
    // could not be made.
    INT_PTR run(HWND owner);
    // The dialog while it runs; null otherwise.
    HWND window() const { return m_window; }
    // The content page is offered.
    bool unlocked() const { return m_unlocked; }

private:
    static INT_PTR procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void init();
    void showTab(int tab);
    void saveKvz();

    HWND m_window = nullptr;
    std::string m_typed;
    std::string m_accessCode;
    ContentInfo m_content;
    bool m_unlocked = false;
};

// The texts of the shortcut and history pages, CR LF line ends, CP949.
const std::string& aboutShortcutText();
const std::string& aboutHistoryText();
