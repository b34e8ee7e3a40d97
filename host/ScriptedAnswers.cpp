/*
 * Answers the message boxes, file dialogs, popup menus and colour dialogs raised while a script
 * runs. The constructor installs a handler for each kind and keeps the previous one; the
 * destructor puts them back. Each handler takes the oldest queued answer of its kind, else asks
 * the previous handler, else cancels, and headless runs skip the previous handler. The outcome is
 * written as a line either way, and answers have to be queued before the question comes.
 */
#include "host/ScriptedAnswers.h"

#include "host/EditorScript.h"
#include "platform/base/Cp949.h"
#include "platform/ui/ScriptedMenuTracker.h"

#include <cstdio>
#include <iterator>
#include <utility>

namespace {

// What closing the box gives: Cancel where there is one, else No, else OK.
int cancelAnswerFor(UINT style)
{
    // The mask strips icon and default-button bits, so a style such as MB_YESNO | MB_ICONQUESTION
    // still matches its case.
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

// "FileDialog open A B": the paths chosen, or "cancelled".
std::string fileLine(const FileDialogRequest& request, const std::optional<FileDialogAnswer>& answer)
{
    std::string line = std::string("FileDialog ") + (request.save ? "save" : "open");
    if (!answer || answer->path.empty())
        return line + " cancelled";
    line += " " + cp949ToUtf8(answer->path);
    for (const std::string& path : answer->morePaths)
        line += " " + cp949ToUtf8(path);
    return line;
}

} // namespace

ScriptedAnswers::ScriptedAnswers(LineWriter out, bool headless)
    : m_out(std::move(out))
    , m_headless(headless)
{
    // The installed handlers capture this, so the object has to stay at the same address until its
    // destructor has replaced them.
    m_previousBox = setMessageBoxHandler([this](HWND owner, const std::string& text, const std::string& caption,
                                             UINT style) { return messageBox(owner, text, caption, style); });
    m_previousFiles = setFileDialogRunner([this](const FileDialogRequest& request) { return fileDialog(request); });
    m_previousMenus = setPopupMenuTracker(
        [this](HMENU menu, UINT flags, int x, int y, HWND owner) { return popupMenu(menu, flags, x, y, owner); });
    m_previousColours
        = setColorDialogRunner([this](const ColorDialogRequest& request) { return colourDialog(request); });
}

ScriptedAnswers::~ScriptedAnswers()
{
    setColorDialogRunner(std::move(m_previousColours));
    setPopupMenuTracker(std::move(m_previousMenus));
    setFileDialogRunner(std::move(m_previousFiles));
    setMessageBoxHandler(std::move(m_previousBox));
}

void ScriptedAnswers::answerButton(int button)
{
    // The button queue is guarded by the mutex, which messageBox also takes; the other three
    // queues are used without it.
    std::scoped_lock lock(m_mutex);
    m_buttons.push_back(button);
}

void ScriptedAnswers::answerFile(std::vector<std::string> cp949Paths)
{
    // An empty list is not queued, because fileDialog takes the first path of an entry without
    // checking.
    if (!cp949Paths.empty())
        m_files.push_back(std::move(cp949Paths));
}

void ScriptedAnswers::answerMenu(UINT command)
{
    m_menus.push_back(command);
}

void ScriptedAnswers::answerColour(COLORREF colour)
{
    m_colours.push_back(colour);
}

int ScriptedAnswers::messageBox(HWND owner, const std::string& text, const std::string& caption, UINT style)
{
    std::unique_lock lock(m_mutex);
    int answer = 0;
    if (!m_buttons.empty()) {
        answer = m_buttons.front();
        m_buttons.pop_front();
    } else if (m_headless || !m_previousBox) {
        answer = cancelAnswerFor(style);
    } else {
        // The user answers: the lock is not held while the box is up.
        lock.unlock();
        answer = m_previousBox(owner, text, caption, style);
        // Taken again so that the line below is written under the lock on each path, keeping lines
        // from concurrent boxes apart.
        lock.lock();
    }
    m_out(std::string("MessageBox ") + buttonName(answer) + " " + cp949ToUtf8(caption) + ": " + cp949ToUtf8(text));
    return answer;
}

std::optional<FileDialogAnswer> ScriptedAnswers::fileDialog(const FileDialogRequest& request)
{
    std::optional<FileDialogAnswer> answer;
    if (!m_files.empty()) {
        std::vector<std::string>& paths = m_files.front();
        // The request's filter index is handed back unchanged, as a script has no way to choose a
        // filter.
        answer = FileDialogAnswer { std::move(paths.front()), request.filterIndex };
        // Further paths are passed on only if the dialog allows several; otherwise they are
        // dropped with the queue entry.
        if (request.multiSelect)
            answer->morePaths.assign(std::make_move_iterator(paths.begin() + 1), std::make_move_iterator(paths.end()));
        m_files.pop_front();
    } else if (!m_headless && m_previousFiles) {
        answer = m_previousFiles(request);
    }
    m_out(fileLine(request, answer));
    return answer;
}

UINT ScriptedAnswers::popupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    UINT chosen = 0;
    if (!m_menus.empty()) {
        // A command the menu does not offer counts as cancelled, and its answer is still used up,
        // so it cannot slip into the next menu.
        chosen = ScriptedMenuTracker::offers(menu, m_menus.front()) ? m_menus.front() : 0;
        m_menus.pop_front();
    } else if (!m_headless && m_previousMenus) {
        chosen = m_previousMenus(menu, flags, x, y, owner);
    }
    m_out(chosen ? "Menu " + std::to_string(chosen) : std::string("Menu cancelled"));
    return chosen;
}

std::optional<ColorDialogAnswer> ScriptedAnswers::colourDialog(const ColorDialogRequest& request)
{
    std::optional<ColorDialogAnswer> answer;
    if (!m_colours.empty()) {
        // The custom colours go back as they came, since the script picks just the one colour.
        answer = ColorDialogAnswer { m_colours.front(), request.custom };
        m_colours.pop_front();
    } else if (!m_headless && m_previousColours) {
        answer = m_previousColours(request);
    }
    if (!answer) {
        m_out("ColorDialog cancelled");
        return answer;
    }
    char line[48];
    // Unpacks red from the lowest byte upwards, so 0x8000FF is written as 255 0 128, the order the
    // script's Colour command takes.
    std::snprintf(line, sizeof line, "ColorDialog %u %u %u", static_cast<unsigned>(answer->colour & 0xFF),
        static_cast<unsigned>((answer->colour >> 8) & 0xFF), static_cast<unsigned>((answer->colour >> 16) & 0xFF));
    m_out(line);
    return answer;
}
