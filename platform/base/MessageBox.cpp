#include "platform/base/MessageBox.h"

#include "platform/base/Cp949.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex g_handlerMutex;
MessageBoxHandler g_handler;
thread_local ThreadMessageBoxScope* t_scope = nullptr;

} // namespace

int writeMessageBoxLine(HWND, const std::string& text, const std::string& caption, UINT style)
{
    std::string line = cp949ToUtf8(caption) + ": " + cp949ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
    return defaultAnswerFor(style);
}

int defaultAnswerFor(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    std::scoped_lock lock(g_handlerMutex);
    return std::exchange(g_handler, std::move(handler));
}

ThreadMessageBoxScope::ThreadMessageBoxScope(MessageBoxHandler handler)
    : m_handler(std::move(handler))
    , m_outer(t_scope)
{
    t_scope = this;
}

ThreadMessageBoxScope::~ThreadMessageBoxScope()
{
    t_scope = m_outer;
}

int ThreadMessageBoxScope::show(HWND owner, const std::string& text, const std::string& caption, UINT style) const
{
    return m_handler ? m_handler(owner, text, caption, style) : writeMessageBoxLine(owner, text, caption, style);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style)
{
    std::string t = text ? text : "";
    std::string c = caption ? caption : "Error";
    if (t_scope)
        return t_scope->show(owner, t, c, style);
    MessageBoxHandler handler;
    {
        std::scoped_lock lock(g_handlerMutex);
        handler = g_handler;
    }
    // The handler runs outside the lock: a dialog may take its time.
    if (!handler)
        return writeMessageBoxLine(owner, t, c, style);
    return handler(owner, t, c, style);
}
