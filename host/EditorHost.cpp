/*
 * Carries out script commands on an editor control that sits in a page window, and acts as the
 * client site that the control calls back for navigation, downloads and keys. Each command becomes
 * a dispatch call, synthetic key or mouse input, or an answer handed to m_answers; after it the
 * message queue is drained, so the next command meets its effects. createWindow comes before mouse
 * commands, which are delivered through m_window. Results go out as lines through m_out, while a
 * failed method returns false with its reason in error.
 */
#include "host/EditorHost.h"

#include "editor/CZestraOrvelCtl.h"
#include "engine/document/Document.h"
#include "engine/scene/QV_RootComponent.h"
#include "host/FormFile.h"
#include "host/PageWindow.h"
#include "host/TextBoxReport.h"
#include "platform/net/HttpPost.h"
#include "platform/base/Cp949.h"
#include "platform/net/UrlMon.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImeComposition.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <utility>

namespace {

// Messages handled in one drain at most: a window that never stops
// repainting would hold the script for ever.
constexpr int kMessagesPerDrain = 100000;
constexpr const char* kPageClass = "VuzoEditorPage";

// Codes without words of their own are shown in hex: E_FAIL gives "failed (0x80004005)", which
// fits the buffer with room to spare.
std::string describe(HRESULT hr)
{
    switch (hr) {
    case DISP_E_BADPARAMCOUNT:
        return "wrong number of arguments";
    case DISP_E_TYPEMISMATCH:
        return "an argument of the wrong type";
    case DISP_E_PARAMNOTOPTIONAL:
        return "a required argument is missing";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "failed (0x%08X)", static_cast<unsigned>(hr));
        return text;
    }
    }
}

// The text starts with its own space, so callers append it straight to the method name: an integer
// result of 3 gives "Name 3". A result that is neither a string nor a VT_I4 adds nothing, and the
// line is the name alone.
std::string resultText(const VARIANT& result)
{
    if (result.vt == VT_BSTR)
        return " " + cp949ToUtf8(bstrToCp949(result.bstrVal));
    if (result.vt == VT_I4)
        return " " + std::to_string(result.lVal);
    return {};
}

// What a key types when no Ctrl or Alt is held, as Qt gives it.
std::u16string chordText(const ScriptCommand& c)
{
    if (c.ctrl || c.alt)
        return {};
    // Setting bit 0x20 makes the small letter: 'A' is 0x41 and becomes 0x61, 'a'.
    if (c.key >= 'A' && c.key <= 'Z')
        return std::u16string(1, static_cast<char16_t>(c.shift ? c.key : c.key | 0x20));
    // A digit with Shift falls through to the switch and gives no text, since its symbol depends
    // on the keyboard layout.
    if (c.key >= '0' && c.key <= '9' && !c.shift)
        return std::u16string(1, static_cast<char16_t>(c.key));
    switch (c.key) {
    case VK_SPACE:
        return u" ";
    case VK_RETURN:
        return u"\r";
    case VK_TAB:
        return c.shift ? u"" : u"\t";
    case VK_BACK:
        return u"\b";
    case VK_ESCAPE:
        return u"\x1b";
    default:
        return {};
    }
}

// The ancestor counts as inside itself; a null window is inside nothing.
bool inside(HWND window, HWND ancestor)
{
    for (; window; window = GetParent(window))
        if (window == ancestor)
            return true;
    return false;
}

} // namespace

// The writer is copied into m_out and then moved into m_answers. Members are initialised in the
// order the class declares them, so m_out has to stay declared before m_answers, or it would copy
// a writer already moved from.
EditorHost::EditorHost(ComPtr<CZestraOrvelCtl> control, LineWriter out, bool headless)
    : m_control(std::move(control))
    , m_out(out)
    , m_answers(std::move(out), headless)
{
    m_control->SetClientSite(this);
}

EditorHost::~EditorHost()
{
    // The control's window goes with the page's; the control lets go of its site.
    if (m_window)
        DestroyWindow(m_window);
    m_control->SetClientSite(nullptr);
    // The reference is dropped here rather than with the members, so that the host's other members
    // still exist if this is the control's last one.
    m_control.reset();
}

// Three names are matched first, without regard to case, and never reach the control's dispatch;
// other names are looked up there and called with their arguments as strings. A false return comes
// with error filled in, and a call that succeeds writes at least one line.
bool EditorHost::callMethod(const std::string& name, const std::vector<std::string>& arguments, std::string& error)
{
    // The control's own two operations, which the page does not see, and
    // the host's query of the slide.
    const bool open = strcasecmp(name.c_str(), "Open") == 0;
    const bool textBoxes = strcasecmp(name.c_str(), "TextBoxes") == 0;
    if (open || textBoxes || strcasecmp(name.c_str(), "ConfirmSave") == 0) {
        if (!arguments.empty()) {
            error = name + ": takes no arguments";
            return false;
        }
        if (textBoxes) {
            reportTextBoxes();
            return true;
        }
        const HRESULT hr = open ? m_control->openAlbumFile() : m_control->confirmSave();
        // ConfirmSave gives 1 for S_OK alone; any other result, S_FALSE included, gives 0.
        m_out(open ? std::string("Open") : std::string("ConfirmSave ") + (hr == S_OK ? "1" : "0"));
        return true;
    }
    std::u16string wide = utf8ToUtf16(name);
    LPOLESTR names = wide.data();
    DISPID id = 0;
    if (m_control->GetIDsOfNames(IID_NULL, &names, 1, 0, &id) != S_OK) {
        error = "no method " + name;
        return false;
    }
    // UploadEx takes a form object, which the string arguments built below cannot carry.
    if (id == zestra::kUploadEx)
        return upload(arguments, error);
    std::vector<VARIANT> reversed;
    // Dispatch parameters are stored last first: the arguments "a", "b" go in as "b", "a".
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
        VARIANT v {};
        v.vt = VT_BSTR;
        v.bstrVal = cp949ToBstr(utf8ToCp949(*it));
        reversed.push_back(v);
    }
    DISPPARAMS params { reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0 };
    ScopedVariant result;
    const HRESULT hr = m_control->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result.receive(), nullptr, nullptr);
    // The caller owns the argument strings, so they are freed before the result is tested, whether
    // the call succeeded or not.
    for (VARIANT& v : reversed)
        VariantClear(&v);
    if (FAILED(hr)) {
        error = name + ": " + describe(hr);
        return false;
    }
    m_out(name + resultText(result.get()));
    return true;
}

// "TextBoxes N", then a line for each of the current slide's N text boxes.
void EditorHost::reportTextBoxes()
{
    Document* document = m_control->document();
    QV_RootComponent* slide = document ? document->slide() : nullptr;
    // With no document or no slide the list is empty, and the report is the single line "TextBoxes
    // 0".
    const std::vector<std::string> lines = slide ? describeTextBoxes(*slide) : std::vector<std::string> {};
    m_out("TextBoxes " + std::to_string(lines.size()));
    for (const std::string& line : lines)
        m_out(line);
}

// UploadEx FORMFILE: the form read from the file, handed over by dispatch.
bool EditorHost::upload(const std::vector<std::string>& arguments, std::string& error)
{
    if (arguments.size() != 1) {
        error = "UploadEx: takes the form file";
        return false;
    }
    ComPtr<IHTMLFormElement> form = loadFormFile(utf8ToCp949(arguments[0]), error);
    if (!form)
        return false;
    // The variant only borrows the form's pointer, and the ComPtr keeps the object alive through
    // the call. It must not be cleared as the string arguments are: that would release a reference
    // it does not own.
    VARIANT argument {};
    argument.vt = VT_DISPATCH;
    argument.pdispVal = form.get();
    DISPPARAMS params { &argument, nullptr, 1, 0 };
    ScopedVariant result;
    const HRESULT hr
        = m_control->Invoke(zestra::kUploadEx, IID_NULL, 0, DISPATCH_METHOD, &params, result.receive(), nullptr, nullptr);
    if (FAILED(hr)) {
        error = "UploadEx: " + describe(hr);
        return false;
    }
    m_out("UploadEx" + resultText(result.get()));
    return true;
}

HRESULT EditorHost::browserVersion(BrowserVersion* version)
{
    *version = m_version;
    return S_OK;
}

HRESULT EditorHost::navigate(const std::string& url, const std::string& target, std::span<const BYTE> body,
    const std::string& headers)
{
    HttpPostRequest request { url, "Vuzo", body, {} };
    // Splits the headers at their line ends and leaves out empty lines. For "A: 1\r\nB: 2" the
    // first end is 4 and the search goes on at 6; there no further line end is found, so min turns
    // npos into the size, 10, and the last header is kept.
    for (std::size_t at = 0; at < headers.size();) {
        const std::size_t end = std::min(headers.find("\r\n", at), headers.size());
        if (end > at)
            request.headers.push_back(headers.substr(at, end - at));
        at = end + 2;
    }
    // The browser's frames are not there: the answer's status stands for the page shown.
    (void)target;
    const HttpPostAnswer answer = httpPost(request);
    m_out("Navigate " + std::to_string(answer.status) + " " + cp949ToUtf8(url));
    // The control is told S_OK whatever the server answered; the status shows only in the line
    // written above.
    return S_OK;
}

bool EditorHost::createWindow(std::string& error)
{
    m_window = createPageWindow(kPageClass, "vuzo-editor", kWidth, kHeight);
    if (!m_window) {
        error = "cannot make the window";
        return false;
    }
    // If this fails the page window stays in m_window, and the destructor destroys it.
    if (m_control->CreateControlWindow(m_window, RECT { 0, 0, kWidth, kHeight }, nullptr) != S_OK) {
        error = "the control cannot make its window";
        return false;
    }
    ShowWindow(m_window, SW_SHOW);
    // Messages from creating and showing the windows are handled before the first command.
    drain();
    return true;
}

// True means the control used the key as an accelerator, and drain then does not dispatch the
// message.
bool EditorHost::offerKey(const MSG& message)
{
    // This range holds the key down, key up and character messages, the system ones included.
    if (message.message < WM_KEYDOWN || message.message > WM_SYSCHAR)
        return false;
    HWND control = m_control->window();
    return control && inside(message.hwnd, control) && m_control->TranslateAccelerator(&message) == S_OK;
}

// Returns false only on WM_QUIT. True means that the queue is empty or that the limit was reached,
// in which case the remaining messages wait for the next drain.
bool EditorHost::drain()
{
    MSG msg {};
    // The count is tested before PeekMessageA, so that reaching the limit does not remove a
    // message and then drop it.
    for (int handled = 0; handled < kMessagesPerDrain && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++handled) {
        if (msg.message == WM_QUIT)
            return false;
        if (!offerKey(msg))
            dispatchLoopMessage(msg);
    }
    return true;
}

HRESULT EditorHost::downloadToFile(const std::string& url, const std::string& path)
{
    return URLDownloadToFileA(nullptr, url.c_str(), path.c_str(), 0, nullptr);
}

HRESULT EditorHost::translateAccelerator(const MSG&)
{
    // The page has no keys of its own.
    return S_FALSE;
}

// Only a method call can fail here. Script text is UTF-8, and file paths are turned into CP949
// before they are handed on.
bool EditorHost::run(const ScriptCommand& command, std::string& error)
{
    switch (command.kind) {
    case ScriptCommand::Method:
        if (!callMethod(command.name, command.arguments, error))
            return false;
        break;
    case ScriptCommand::Key:
        chord(command);
        break;
    case ScriptCommand::Type:
        type(command.text);
        break;
    case ScriptCommand::Click:
        click(command.point);
        break;
    case ScriptCommand::Drag:
        drag(command);
        break;
    case ScriptCommand::AnswerButton:
        m_answers.answerButton(command.value);
        break;
    case ScriptCommand::AnswerFile: {
        std::vector<std::string> paths;
        for (const std::string& path : command.arguments)
            paths.push_back(utf8ToCp949(path));
        m_answers.answerFile(std::move(paths));
        break;
    }
    case ScriptCommand::AnswerMenu:
        m_answers.answerMenu(static_cast<UINT>(command.value));
        break;
    case ScriptCommand::AnswerColour:
        m_answers.answerColour(static_cast<COLORREF>(command.value));
        break;
    }
    drain();
    return true;
}

// Each key's messages are handled before the next key changes the state
// that an accelerator reads.
void EditorHost::key(WPARAM virtualKey, bool press, bool alt, std::u16string text)
{
    // Only a press in this file passes text; releases and modifier keys leave it empty.
    deliverKeyInput(KeyInput { press, virtualKey, alt, false, std::move(text) });
    drain();
}

void EditorHost::chord(const ScriptCommand& c)
{
    // Alt alone makes a system key, while Ctrl with Alt counts as an ordinary one, as in Windows.
    // Alt+F is sent with the flag set, Ctrl+Alt+F without it.
    const bool system = c.alt && !c.ctrl;
    if (c.ctrl)
        key(VK_CONTROL, true, false);
    if (c.shift)
        key(VK_SHIFT, true, false);
    if (c.alt)
        key(VK_MENU, true, system);
    key(c.key, true, system, chordText(c));
    // The key comes up while its modifiers are still down, and these are then released in the
    // reverse order of their presses.
    key(c.key, false, system);
    if (c.alt)
        key(VK_MENU, false, system);
    if (c.shift)
        key(VK_SHIFT, false, false);
    if (c.ctrl)
        key(VK_CONTROL, false, false);
}

// Letters, digits and spaces as their keys; other characters as text that
// an input method commits, which is WM_CHAR.
void EditorHost::type(const std::string& utf8Text)
{
    const std::u16string text = utf8ToUtf16(utf8Text);
    ImeComposition input;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool letter = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
        if (letter || (unit >= u'0' && unit <= u'9') || unit == u' ') {
            // Clearing bit 0x20 gives the virtual key, which is the capital letter's code: 'a'
            // (0x61) and 'A' (0x41) both send 0x41. No Shift is pressed for a capital; the case
            // travels in the text passed with the key.
            const WPARAM vk = letter ? static_cast<WPARAM>(unit & ~0x20) : static_cast<WPARAM>(unit);
            key(vk, true, false, std::u16string(1, unit));
            key(vk, false, false);
            continue;
        }
        // A character beyond the 16-bit range takes two units, as U+1F600 is D83D DE00. Both are
        // committed together, and i then steps over the second, so that neither half arrives as a
        // character alone.
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size();
        input.deliver(ImeInput { text.substr(i, pair ? 2 : 1), u"" });
        i += pair ? 1 : 0;
        drain();
    }
}

// The pointer comes to the point before it presses, and the move is handled
// first: a window that holds the capture while the pointer is over it lets
// it go there, so the press reaches the window under the point.
void EditorHost::click(POINT point)
{
    deliverMouseInput(m_window, MouseInput { MouseInput::Move, MouseInput::NoButton, point, 0, 0 });
    drain();
    deliverMouseInput(m_window, MouseInput { MouseInput::Press, MouseInput::Left, point, MK_LBUTTON, 0 });
    drain();
    // The button flags tell the state after the event, so the release no longer carries
    // MK_LBUTTON.
    deliverMouseInput(m_window, MouseInput { MouseInput::Release, MouseInput::Left, point, 0, 0 });
    drain();
}

// As a hand drags: to the start, pressed, then in steps to the end, each
// move handled before the next, and released there; the keys held go down
// first and up last.
void EditorHost::drag(const ScriptCommand& c)
{
    // The mouse messages carry the modifiers in their own flags, besides the key presses sent
    // below, so that a window can read them either way.
    const WPARAM held = (c.ctrl ? MK_CONTROL : 0) | (c.shift ? MK_SHIFT : 0);
    if (c.ctrl)
        key(VK_CONTROL, true, false);
    if (c.shift)
        key(VK_SHIFT, true, false);
    const POINT from = c.point;
    deliverMouseInput(m_window, MouseInput { MouseInput::Move, MouseInput::NoButton, from, held, 0 });
    drain();
    deliverMouseInput(m_window, MouseInput { MouseInput::Press, MouseInput::Left, from, held | MK_LBUTTON, 0 });
    drain();
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing keeps short drags moving and makes the last step land
        // exactly on the end. From x 10 to 15, step 1 gives 10, step 4 gives 12 and step 8 gives
        // 15.
        const POINT at { from.x + (c.to.x - from.x) * step / kSteps, from.y + (c.to.y - from.y) * step / kSteps };
        deliverMouseInput(m_window, MouseInput { MouseInput::Move, MouseInput::NoButton, at, held | MK_LBUTTON, 0 });
        drain();
    }
    deliverMouseInput(m_window, MouseInput { MouseInput::Release, MouseInput::Left, c.to, held, 0 });
    drain();
    // The modifiers go up only after the release is handled, so that a drop still sees them held.
    if (c.shift)
        key(VK_SHIFT, false, false);
    if (c.ctrl)
        key(VK_CONTROL, false, false);
}
