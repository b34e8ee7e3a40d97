#pragma once

// Test double for the colour dialog: while alive it answers every dialog as
// a user who picks the next colour of its script would (custom colours left
// as they were), and records each request. An empty script cancels. Used on
// the window thread that runs the dialogs.

#include "platform/ui/ColorDialog.h"

#include <deque>
#include <utility>
#include <vector>

class ScriptedColorDialog {
public:
    explicit ScriptedColorDialog(std::vector<COLORREF> script = {})
        : m_script(script.begin(), script.end())
    {
        m_previous = setColorDialogRunner([this](const ColorDialogRequest& request) { return answer(request); });
    }
    ~ScriptedColorDialog() { setColorDialogRunner(std::move(m_previous)); }
    ScriptedColorDialog(const ScriptedColorDialog&) = delete;
    ScriptedColorDialog& operator=(const ScriptedColorDialog&) = delete;

    const std::vector<ColorDialogRequest>& requests() const { return m_requests; }

private:
    std::optional<ColorDialogAnswer> answer(const ColorDialogRequest& request)
    {
        m_requests.push_back(request);
        if (m_script.empty())
            return std::nullopt;
        const COLORREF next = m_script.front();
        m_script.pop_front();
        return ColorDialogAnswer { next, request.custom };
    }

    std::deque<COLORREF> m_script;
    std::vector<ColorDialogRequest> m_requests;
    ColorDialogRunner m_previous;
};
