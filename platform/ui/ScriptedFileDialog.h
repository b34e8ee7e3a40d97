#pragma once

// Test double for the file dialogs: while alive it answers every dialog as
// a user who chooses the next path of its script would (with its filter),
// and records each request. An empty script cancels. Before it answers, an
// act given with whileShown may play the user's part in a dialog with a
// hook (selecting files, pressing the panel's buttons); a dialog that the
// hook ended then takes no answer. Used on the window thread that runs the
// dialogs.

#include "platform/ui/FileDialog.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class ScriptedFileDialog {
public:
    explicit ScriptedFileDialog(std::vector<FileDialogAnswer> script = {})
        : m_script(script.begin(), script.end())
    {
        m_previous = setFileDialogRunner([this](const FileDialogRequest& request) { return answer(request); });
    }
    ~ScriptedFileDialog() { setFileDialogRunner(std::move(m_previous)); }
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    // The answer to a later dialog, after those scripted already.
    void choose(FileDialogAnswer answer) { m_script.push_back(std::move(answer)); }
    const std::vector<FileDialogRequest>& requests() const { return m_requests; }
    void whileShown(std::function<void(const FileDialogRequest&)> act) { m_act = std::move(act); }

private:
    std::optional<FileDialogAnswer> answer(const FileDialogRequest& request)
    {
        m_requests.push_back(request);
        if (m_act)
            m_act(request);
        if ((request.events && request.events->ended()) || m_script.empty())
            return std::nullopt;
        FileDialogAnswer next = std::move(m_script.front());
        m_script.pop_front();
        return next;
    }

    std::deque<FileDialogAnswer> m_script;
    std::vector<FileDialogRequest> m_requests;
    std::function<void(const FileDialogRequest&)> m_act;
    FileDialogRunner m_previous;
};
