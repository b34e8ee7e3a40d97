#pragma once

// Message boxes. Where a box is shown is replaceable: the window layer
// installs a dialog, tests install a RecordingMessageBox, and by default the
// message goes to standard error as a UTF-8 line. Any thread.

#include "platform/base/WinTypes.h"

#include <functional>
#include <string>

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_YESNOCANCEL = 0x03;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_TYPEMASK = 0x0F;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text (CP949) under caption (CP949) with the buttons and icon of style;
// returns the button chosen.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style);

// A handler receives CP949 texts. It may be called from any thread.
using MessageBoxHandler = std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT style)>;

// Installs handler (an empty one restores the default); returns the previous one.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// While it lives, the message boxes of the thread that made it go to its
// handler instead of the process's: a worker thread hands what its readers
// would show to the window thread. Scopes nest; the thread that made one
// ends it.
class ThreadMessageBoxScope {
public:
    explicit ThreadMessageBoxScope(MessageBoxHandler handler);
    ~ThreadMessageBoxScope();
    ThreadMessageBoxScope(const ThreadMessageBoxScope&) = delete;
    ThreadMessageBoxScope& operator=(const ThreadMessageBoxScope&) = delete;

    // What MessageBoxA does on the scope's thread (an empty handler writes
    // the default line).
    int show(HWND owner, const std::string& text, const std::string& caption, UINT style) const;

private:
    MessageBoxHandler m_handler;
    ThreadMessageBoxScope* m_outer;
};

// The default handler: "caption: text" as a UTF-8 line on standard error,
// answered with defaultAnswerFor(style).
int writeMessageBoxLine(HWND owner, const std::string& text, const std::string& caption, UINT style);

// The answer a non-interactive handler gives for style: the first button.
int defaultAnswerFor(UINT style);
