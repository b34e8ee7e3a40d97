#include "host/vuzo-player/PlayerHost.h"

#include "host/PageWindow.h"
#include "player/PlayerInterfaces.h"
#include "platform/base/Cp949.h"
#include "platform/base/MessageBox.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPlacement.h"

#include <mutex>
#include <optional>
#include <ostream>
#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr int kPlayerWidth = 350;
// Tall enough for the built-in skin's control bar (its frame is 349 by 266).
constexpr int kPlayerHeight = 266;
// Without --once the page runs until it is closed; the loop is asked again
// after each of these.
constexpr int kLoopSliceMs = 1000;
// --once waits this long at most for the albums to end.
constexpr int kOnceLimitMs = 24 * 60 * 60 * 1000;
constexpr const char* kPageClass = "VuzoPlayerPage";

struct PlayerState {
    bool played = false;
    bool ended = false;
    bool openFailed = false;
    bool openAnswered = false;
};

// Prints each PlayState as a line and keeps what the page needs to know.
class EventPrinter final : public ComObject<ICPVuzoPlayerCtlEvents> {
public:
    EventPrinter(std::ostream& out, PlayerState& state)
        : m_out(out)
        , m_state(state)
    {
    }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (id != player_dispid::kPlayStateEvent || !params || params->cArgs != 2)
            return S_OK;
        // rgvarg holds the arguments last first.
        const LONG code = params->rgvarg[1].lVal;
        m_out << "PlayState " << code << ' ' << params->rgvarg[0].lVal << std::endl;
        if (code == play_state::kPlaying)
            m_state.played = true;
        else if (code == play_state::kStopped && m_state.played)
            m_state.ended = true;
        return S_OK;
    }

private:
    std::ostream& m_out;
    PlayerState& m_state;
};

// The page: the players in it, full screen, redraws and the outcome of the opens.
class HostPage final : public ComObject<IPlayerSite> {
public:
    std::vector<ComPtr<IUnknown>> players;
    std::vector<PlayerState> states;
    std::vector<std::string> urls; // UTF-8, for the messages
    std::ostream* err = nullptr;

    HRESULT GetObjects(std::vector<ComPtr<IUnknown>>* objects) override
    {
        *objects = players;
        return S_OK;
    }
    // FIXME: the page window's full screen, once the window layer has one.
    HRESULT GetFullScreen(BOOL* fullScreen) override
    {
        *fullScreen = m_fullScreen ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT PutFullScreen(BOOL fullScreen) override
    {
        m_fullScreen = fullScreen != FALSE;
        return S_OK;
    }
    HRESULT Redraw(HWND window) override
    {
        InvalidateRect(window, nullptr, TRUE);
        return S_OK;
    }
    HRESULT OpenEnded(IUnknown* control, BOOL opened) override
    {
        std::scoped_lock lock(m_messagesMutex);
        for (std::size_t i = 0; i < players.size(); ++i) {
            if (players[i].get() != control)
                continue;
            states[i].openAnswered = true;
            if (opened)
                continue;
            states[i].openFailed = true;
            // What the player's readers said of the package is the reason.
            *err << "vuzo-player: cannot open " << (urls[i].empty() ? "(no URL)" : urls[i])
                 << (m_waiting.empty() ? "" : ": " + m_waiting.front().text) << std::endl;
            m_waiting.clear();
        }
        writeWaiting();
        return S_OK;
    }

    // A message box without a display: while an open is unanswered it
    // waits, to become the reason of that open's failure (the readers say it
    // more than once); otherwise it is a "caption: text" line at once.
    int showMessage(const std::string& text, const std::string& caption, UINT style)
    {
        std::scoped_lock lock(m_messagesMutex);
        m_waiting.push_back({ cp949ToUtf8(text), cp949ToUtf8(caption) });
        if (!openPending())
            writeWaiting();
        return defaultAnswerFor(style);
    }
    // The messages still waiting, as lines.
    void writeWaitingMessages()
    {
        std::scoped_lock lock(m_messagesMutex);
        writeWaiting();
    }

private:
    struct Message {
        std::string text; // UTF-8
        std::string caption;
    };

    void writeWaiting()
    {
        for (const Message& message : m_waiting)
            *err << message.caption << ": " << message.text << std::endl;
        m_waiting.clear();
    }
    // A player with a URL has not heard how its open ended.
    bool openPending() const
    {
        for (std::size_t i = 0; i < players.size() && i < states.size() && i < urls.size(); ++i)
            if (!urls[i].empty() && !states[i].openAnswered)
                return true;
        return false;
    }

    bool m_fullScreen = false;
    std::mutex m_messagesMutex;
    std::vector<Message> m_waiting; // guarded by m_messagesMutex
};

// While it lives, message boxes are the page's (HostPage::showMessage).
class PageMessageBoxes {
public:
    explicit PageMessageBoxes(HostPage& page)
        : m_page(page)
        , m_previous(setMessageBoxHandler([&page](HWND, const std::string& text, const std::string& caption,
                                              UINT style) { return page.showMessage(text, caption, style); }))
    {
    }
    ~PageMessageBoxes()
    {
        setMessageBoxHandler(std::move(m_previous));
        m_page.writeWaitingMessages();
    }
    PageMessageBoxes(const PageMessageBoxes&) = delete;
    PageMessageBoxes& operator=(const PageMessageBoxes&) = delete;

private:
    HostPage& m_page;
    MessageBoxHandler m_previous;
};

bool isLocalFileMissing(const std::string& utf8)
{
    if (utf8.empty() || utf8.rfind("http://", 0) == 0)
        return false;
    struct stat info {};
    return stat(utf8.c_str(), &info) != 0 || !S_ISREG(info.st_mode);
}

HRESULT putParameter(IDispatch& control, const std::string& name, const std::string& value)
{
    std::u16string member = utf8ToUtf16(name);
    LPOLESTR names[] = { member.data() };
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = control.GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr))
        return hr;
    // The page's UTF-8 crosses as UTF-16; the control keeps it as CP949.
    Bstr text(utf8ToUtf16(value));
    VARIANT argument {};
    argument.vt = VT_BSTR;
    argument.bstrVal = text.get();
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params { &argument, &named, 1, 1 };
    return control.Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

std::string urlOf(const std::vector<std::pair<std::string, std::string>>& parameters)
{
    std::string url;
    for (const auto& [name, value] : parameters) {
        if (strcasecmp(name.c_str(), "URL") == 0)
            url = value;
    }
    return url;
}

// One player of the page, from its making to its release.
struct HostedPlayer {
    ComPtr<IUnknown> control;
    ComPtr<EventPrinter> printer;
    DWORD cookie = 0;
};

ComPtr<IConnectionPoint> eventPoint(IUnknown& control)
{
    ComPtr<IConnectionPoint> point;
    auto container = ComPtr<IUnknown>(&control).query<IConnectionPointContainer>();
    if (container)
        container->FindConnectionPoint(DIID_ICPVuzoPlayerCtlEvents, point.receive());
    return point;
}

// Makes the control, puts its parameters (--once asks for autoplay first,
// so that the page's own choice wins) and hears its events.
bool makePlayer(const HostOptions& options, std::size_t index, const ControlMaker& makeControl, HostPage& page,
    HostedPlayer& player, std::ostream& out, std::ostream& err)
{
    player.control = makeControl();
    auto dispatch = player.control ? player.control.query<IVuzoPlayerCtl>() : ComPtr<IVuzoPlayerCtl>();
    if (!dispatch) {
        err << "vuzo-player: cannot make the player control" << std::endl;
        return false;
    }
    std::vector<std::pair<std::string, std::string>> parameters = options.players[index];
    if (options.once)
        parameters.insert(parameters.begin(), { "AUTOPLAY", "on" });
    for (const auto& [name, value] : parameters) {
        if (FAILED(putParameter(*dispatch.get(), name, value))) {
            err << "vuzo-player: the player takes no parameter " << name << "=" << value << std::endl;
            return false;
        }
    }
    player.printer = makeComObject<EventPrinter>(out, page.states[index]);
    ComPtr<IConnectionPoint> point = eventPoint(*player.control.get());
    return point && SUCCEEDED(point->Advise(player.printer.get(), &player.cookie));
}

// The control's window in the page, at its place in the row of players.
bool embedPlayer(const HostOptions& options, std::size_t index, HostPage& page, HostedPlayer& player, HWND window,
    std::ostream& err)
{
    auto embedding = player.control.query<IPlayerEmbedding>();
    const int left = static_cast<int>(index) * kPlayerWidth;
    if (!embedding || FAILED(embedding->SetSite(&page))
        || FAILED(embedding->CreateControlWindow(window, RECT { left, 0, left + kPlayerWidth, kPlayerHeight }, nullptr))) {
        err << "vuzo-player: cannot create the player's window" << std::endl;
        return false;
    }
    // Stop at the album's end.
    if (options.once)
        embedding->SetFinishAction(0);
    return true;
}

void releasePlayer(HostedPlayer& player)
{
    if (!player.control)
        return;
    if (auto embedding = player.control.query<IPlayerEmbedding>()) {
        embedding->DestroyControlWindow();
        embedding->SetSite(nullptr);
    }
    if (player.cookie)
        if (ComPtr<IConnectionPoint> point = eventPoint(*player.control.get()))
            point->Unadvise(player.cookie);
    player = {};
}

} // namespace

bool parseHostArguments(const std::vector<std::string>& arguments, HostOptions& options, std::string& error)
{
    options = {};
    options.players.emplace_back();
    bool groupUsed = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--once") {
            options.once = true;
        } else if (argument == "--player") {
            if (groupUsed)
                options.players.emplace_back();
            groupUsed = true;
        } else if (argument == "--param") {
            const std::string parameter = i + 1 < arguments.size() ? arguments[++i] : std::string();
            const std::size_t equals = parameter.find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "vuzo-player: --param needs NAME=VALUE";
                return false;
            }
            options.players.back().emplace_back(parameter.substr(0, equals), parameter.substr(equals + 1));
            groupUsed = true;
        } else if (argument.rfind("--", 0) == 0) {
            error = "vuzo-player: unknown option " + argument;
            return false;
        } else {
            options.players.back().emplace_back("URL", argument);
            groupUsed = true;
        }
    }
    return true;
}

bool checkHostFiles(const HostOptions& options, std::ostream& err)
{
    for (const auto& parameters : options.players) {
        const std::string url = urlOf(parameters);
        if (isLocalFileMissing(url)) {
            err << "vuzo-player: cannot open " << url << ": no such file" << std::endl;
            return false;
        }
    }
    return true;
}

int runPlayerHost(const HostOptions& options, const ControlMaker& makeControl, const PageLoop& loop, std::ostream& out,
    std::ostream& err)
{
    if (!checkHostFiles(options, err))
        return 2;
    const std::size_t count = options.players.size();
    ComPtr<HostPage> page = makeComObject<HostPage>();
    page->err = &err;
    page->states.resize(count);
    // Without a display nobody could answer a box: it becomes a line.
    std::optional<PageMessageBoxes> boxes;
    if (options.headless)
        boxes.emplace(*page.get());
    // Closing the page ends the run.
    HWND window = createPageWindow(kPageClass, "vuzo-player", static_cast<int>(count) * kPlayerWidth, kPlayerHeight);
    std::vector<HostedPlayer> players(count);
    bool ready = window != nullptr;
    for (std::size_t i = 0; ready && i < count; ++i) {
        page->urls.push_back(urlOf(options.players[i]));
        ready = makePlayer(options, i, makeControl, *page.get(), players[i], out, err);
        if (ready)
            page->players.push_back(players[i].control);
    }
    for (std::size_t i = 0; ready && i < count; ++i)
        ready = embedPlayer(options, i, *page.get(), players[i], window, err);
    int code = ready ? 0 : 1;
    if (ready) {
        ShowWindow(window, SW_SHOW);
        const auto finished = [&] {
            if (!IsWindow(window))
                return true;
            if (!options.once)
                return false;
            for (const PlayerState& state : page->states)
                if (!state.ended && !state.openFailed)
                    return false;
            return true;
        };
        while (!loop(finished, options.once ? kOnceLimitMs : kLoopSliceMs))
            if (options.once)
                break;
        for (const PlayerState& state : page->states)
            if (state.openFailed || (options.once && !state.ended))
                code = 1;
    }
    for (HostedPlayer& player : players)
        releasePlayer(player);
    page->players.clear();
    if (window && IsWindow(window))
        DestroyWindow(window);
    return code;
}
