/*
 * Builds player controls whose loader, window parts, controller and music are doubles writing to
 * one log, and drives them through COM as a page would. A test makes a player, which puts its
 * properties and connects the event sink, then embeds it in the page window and releases it at the
 * end. The doubles write to the log inside TestPlayer, so that object must outlive their last
 * call. The work session and effect module are set up before the first player and taken down after
 * the page has let go of its players.
 */
#include "tests/player/PlayerFixture.h"

#include "platform/base/Cp949.h"
#include "platform/ui/Window.h"

namespace {

bool registerTestScreen()
{
    // A window class name can be registered only once in a process, so the static keeps the first
    // result for all later screens.
    static const bool registered = [] {
        WNDCLASSA screen {};
        screen.lpfnWndProc = DefWindowProcA;
        screen.lpszClassName = "TestPlayerScreen";
        return RegisterClassA(&screen) != 0;
    }();
    return registered;
}

} // namespace

HWND RecordingParts::createScreen(HWND player, const RECT& rect)
{
    m_log.push_back("parts createScreen");
    if (!registerTestScreen())
        return nullptr;
    // The handle is kept for destroy. The rectangle gives edges while the call wants a size, so
    // the width is right minus left.
    m_screen = CreateWindowExA(0, "TestPlayerScreen", "", WS_CHILD, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, player, nullptr, nullptr, nullptr);
    return m_screen;
}

void RecordingParts::destroy()
{
    m_log.push_back("parts destroy");
    // Destroying a parent window also destroys its children, so the screen may be gone already.
    // Clearing the handle makes a second call do no more than log.
    if (m_screen && IsWindow(m_screen))
        DestroyWindow(m_screen);
    m_screen = nullptr;
}

HRESULT PlayStateSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    std::string line = id == player_dispid::kPlayStateEvent ? "PlayState" : "event " + std::to_string(id);
    // rgvarg holds the arguments last first.
    for (UINT i = params->cArgs; i > 0; --i)
        line += " " + std::to_string(params->rgvarg[i - 1].lVal);
    heard.push_back(line);
    return S_OK;
}

void PlayerTest::SetUp()
{
    work = startWorkSession(loader);
    ASSERT_FALSE(work.empty());
    const std::string effects = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
    ASSERT_TRUE(EffectRegistry::instance()->load(effects.c_str()));
    page = createWindow(700, 300, {});
    ASSERT_NE(page, nullptr);
}

void PlayerTest::TearDown()
{
    // The page holds references to the embedded controls, so they are dropped while the window,
    // the effects and the session still exist.
    site->players.clear();
    DestroyWindow(page);
    EffectRegistry::destroyInstance();
    endWorkSession();
}

std::unique_ptr<TestPlayer> PlayerTest::makePlayer(const std::vector<std::pair<std::u16string, std::string>>& puts)
{
    // Allocated on the heap so that the addresses of the log and of the player, captured below,
    // stay valid when the pointer is returned.
    auto player = std::make_unique<TestPlayer>();
    CallLog& log = player->log;
    TestPlayer* raw = player.get();
    PlayerFactories factories;
    factories.loader = [&log](PlayerDocument&, LoaderHost&, const PlayerSettings&, const std::string&) {
        return std::make_unique<RecordingLoader>(log);
    };
    factories.windowParts = [&log, raw](PlayerOwner&) {
        auto parts = std::make_unique<RecordingParts>(log);
        // The factory hands ownership away and keeps a plain pointer, through which a test can
        // reach the double.
        raw->parts = parts.get();
        return parts;
    };
    factories.controller = [&log, raw](PlayerDocument&) {
        auto controller = std::make_unique<RecordingController>(log);
        raw->controller = controller.get();
        return controller;
    };
    factories.music = [&log](PlayerDocument&) { return std::make_unique<RecordingMusic>(log); };
    factories.mediaPlayers = media.maker();
    if (realMenuParts) {
        PlayerFactories real = defaultPlayerFactories();
        factories.menu = real.menu;
        factories.about = real.about;
    }
    player->control = makeComObject<VuzoPlayerCtl>(std::move(factories));
    // The properties are put before the sink is advised, so an event raised by a put is not heard.
    for (const auto& [name, value] : puts)
        EXPECT_EQ(put(*player->control.get(), name, value), S_OK) << value;
    ComPtr<IConnectionPointContainer> container = player->control.query<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(DIID_ICPVuzoPlayerCtlEvents, point.receive()), S_OK);
    EXPECT_EQ(point->Advise(player->sink.get(), &player->cookie), S_OK);
    return player;
}

void PlayerTest::embed(TestPlayer& player)
{
    // Taken before the player joins the list: the first goes at 0 and the second at 350, which
    // fills the page's width of 700.
    const int left = static_cast<int>(site->players.size()) * 350;
    // Listed before the site is set, so a control that asks the page for its players during the
    // next calls finds itself among them.
    site->players.push_back(ComPtr<IUnknown>(static_cast<IVuzoPlayerCtl*>(player.control.get())));
    ASSERT_EQ(player.control->SetSite(site.get()), S_OK);
    HWND window = nullptr;
    ASSERT_EQ(player.control->CreateControlWindow(page, RECT { left, 0, left + 350, 240 }, &window), S_OK);
    ASSERT_NE(window, nullptr);
}

HRESULT PlayerTest::put(IDispatch& control, std::u16string_view name, const std::string& text)
{
    // A copy, because the call wants a writable, null-terminated name and a string view promises
    // neither.
    std::u16string member(name);
    LPOLESTR names[] = { member.data() };
    DISPID id = DISPID_UNKNOWN;
    const HRESULT found = control.GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(found))
        return found;
    VARIANT value {};
    value.vt = VT_BSTR;
    value.bstrVal = cp949ToBstr(text);
    // COM requires the new value of a property put to be passed as an argument named
    // DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params { &value, &named, 1, 1 };
    const HRESULT hr = control.Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
    // Frees the BSTR made above, whether or not the put succeeded.
    VariantClear(&value);
    return hr;
}

// Failures come back as words, so a failed comparison tells whether the name, the read or the type
// was wrong.
std::string PlayerTest::getText(IDispatch& control, std::u16string_view name)
{
    std::u16string member(name);
    LPOLESTR names[] = { member.data() };
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(control.GetIDsOfNames(IID_NULL, names, 1, 0, &id)))
        return "unknown";
    DISPPARAMS none {};
    ScopedVariant result;
    if (FAILED(control.Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.receive(), nullptr, nullptr)))
        return "failed";
    return result.get().vt == VT_BSTR ? bstrToCp949(result.get().bstrVal) : "no text";
}

void PlayerTest::release(std::unique_ptr<TestPlayer>& player)
{
    if (!player)
        return;
    // The window goes first, while site and sink are still connected, so what the control reports
    // on closing can still be recorded.
    player->control->DestroyControlWindow();
    player->control->SetSite(nullptr);
    ComPtr<IConnectionPointContainer> container = player->control.query<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    if (SUCCEEDED(container->FindConnectionPoint(DIID_ICPVuzoPlayerCtlEvents, point.receive())))
        point->Unadvise(player->cookie);
    player.reset();
}
