#pragma once

// The answers a script gives to the questions the control asks: message
// boxes, file and colour dialogs and popup menus, each kind taking its answers in the
// order given. While alive it stands in for those of the process (on top of
// the Qt back end's, when that runs) and writes each question with its
// answer as a line. A question without an answer is cancelled when headless
// and passed to the one it stands over otherwise. Message boxes: any thread,
// locked inside; dialogs and menus: the window thread.

#include "platform/base/MessageBox.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PopupMenuTracker.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Writes one line (UTF-8, without its end) of the host's output.
using LineWriter = std::function<void(const std::string& line)>;

class ScriptedAnswers {
public:
    ScriptedAnswers(LineWriter out, bool headless);
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    void answerButton(int button);
    // The first path alone answers a dialog of a single selection.
    void answerFile(std::vector<std::string> cp949Paths);
    void answerMenu(UINT command);
    void answerColour(COLORREF colour);

private:
    int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT style);
    std::optional<FileDialogAnswer> fileDialog(const FileDialogRequest& request);
    UINT popupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);
    std::optional<ColorDialogAnswer> colourDialog(const ColorDialogRequest& request);

    LineWriter m_out;
    bool m_headless;
    std::mutex m_mutex; // guards m_buttons and the writes of message boxes
    std::deque<int> m_buttons;
    std::deque<std::vector<std::string>> m_files; // CP949, never empty
    std::deque<UINT> m_menus;
    std::deque<COLORREF> m_colours;
    MessageBoxHandler m_previousBox;
    FileDialogRunner m_previousFiles;
    PopupMenuTracker m_previousMenus;
    ColorDialogRunner m_previousColours;
};
