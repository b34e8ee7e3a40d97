// The music mall's page in Qt WebEngine under an X server (Xvfb), served by
// loopback servers: a mall page's AddItem reaches the open music dialog, the
// calls the bridge refuses never reach it, a page of another origin has no
// bridge, and a page that fails leaves the dialog working. One process for
// every case, since WebEngine starts slowly; Chromium's sandbox is off for
// this test program only (it runs as root in CI).

#include "editor/QV_BkMusicDlg.h"
#include "editor/WebMallPage.h"

#include "editor/MusicDialogRegistry.h"
#include "platform/base/Cp949.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/qt/webengine/QtMallView.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/editor/DialogClicks.h"
#include "tests/platform/qt/QtTestApp.h"
#include "tests/support/HttpTestServer.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWaitMs = 30000;
// A load that failed before the test began to listen is not reported again, so this wait may run
// out in full and is kept shorter than kWaitMs.
constexpr int kFailureWaitMs = 3000;
// The mall page's background, looked for in the dialog's browser area.
constexpr QRgb kMallColour = 0xFF8800;

// One AddItem as it reached the handler. The comparison lets a test check the whole list at once,
// so an extra item fails as well as a wrong one.
struct Music {
    std::string key;
    std::string url;
    std::string desc;
    bool operator==(const Music&) const = default;
};

// Used by GoogleTest in failure messages. desc arrives in code page 949 and is turned into UTF-8
// to be readable there.
std::ostream& operator<<(std::ostream& out, const Music& m)
{
    return out << "{" << m.key << ", " << m.url << ", " << cp949ToUtf8(m.desc) << "}";
}

// The page has no margin and one background colour, so a bare pixel of it shows kMallColour.
HttpReply page(const std::string& body)
{
    HttpReply reply;
    reply.headers = { "Content-Type: text/html; charset=utf-8" };
    reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0;background:#ff8800\">"
        + body + "</body></html>";
    return reply;
}

// Null while there is no top-level widget or no view in it yet, so it can be asked repeatedly
// while waiting.
QWebEngineView* viewOver(HWND host)
{
    QWidget* top = topLevelWidgetOf(host);
    return top ? top->findChild<QWebEngineView*>() : nullptr;
}

// One top-level window with a child where the pages show, the servers of
// the mall and of another origin, and what reaches the view's handler.
class WebMallPageTest : public ::testing::Test {
protected:
    // MallDialogTest inherits this, so it runs for both suites and sets the shared server pointers
    // anew. Without a display it leaves them null, and SetUp skips the tests.
    static void SetUpTestSuite()
    {
        if (!std::getenv("DISPLAY"))
            return;
        // Chromium refuses to run as root inside its sandbox; only this program turns it off.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        // Comes after setenv, because WebEngine reads the variable when it starts.
        qtBackEnd();
        mall = new HttpTestServer;
        other = new HttpTestServer;
        const std::string song = mall->url("/sea.mp3");
        // Four calls that must be refused, for the kind SK, a file address, an https address and a
        // lower-case kind, and then one that must pass. The last one carries in its description
        // what the page could see of UploadEx and window.qt.
        mall->route("/refused.html", page(R"(<script>
            var x = window.external;
            x.AddItem("k-sk", "SK", ")" + song + R"(", "skin");
            x.AddItem("k-file", "BM", "file:///etc/hostname", "file");
            x.AddItem("k-https", "BM", "https://127.0.0.1/a.mp3", "secure");
            x.AddItem("k-lower", "bm", ")" + song + R"(", "lower");
            var reach = typeof x.UploadEx + " " + typeof window.qt;
            try { x.UploadEx("form", 0); } catch (e) {}
            x.AddItem("k-bm", "BM", ")" + song + R"(", "바다 " + reach);
            </script>)"));
        // Starts on the mall's origin and moves the same view to the other server's page.
        mall->route("/hop.html", page("<script>location.href = \"" + other->url("/other.html") + "\";</script>"));
        // Notes which bridge objects it can see, then tries to hand over music by an event of its
        // own making and by a direct call. The try block lets the script go on to the mall's page,
        // with the findings in the address after the #.
        other->route("/other.html", page(R"(<script>
            var reach = typeof window.external.AddItem + "-" + typeof window.qt;
            document.dispatchEvent(new CustomEvent("vuzo-mall-additem",
                { detail: JSON.stringify(["k-forged", "BM", ")" + song + R"(", "forged"]) }));
            try { window.external.AddItem("k-other", "BM", ")" + song + R"(", "other"); } catch (e) {}
            location.href = ")" + mall->url("/back.html") + R"(#" + reach;
            </script>)"));
        // Back on the mall's origin the bridge must work again, and it reports the findings
        // through the description.
        mall->route("/back.html", page(R"(<script>
            window.external.AddItem("k-back", "BM", ")" + song + R"(", location.hash);
            </script>)"));
        mall->route("/mall.html", page(R"(<script>
            window.external.AddItem("k-sea", "BM", ")" + song + R"(", "바다");
            </script>)"));
    }
    static void TearDownTestSuite()
    {
        // Without a display both pointers are still null, and deleting null does nothing.
        delete mall;
        delete other;
    }

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X server (Xvfb) to show Qt WebEngine on";
        ASSERT_TRUE(registerStandardControls());
        // A window class can be registered under one name just once in a process, and SetUp runs
        // for each test, so the result is kept in a static.
        static const bool registered = [] {
            WNDCLASSA c {};
            c.lpfnWndProc = DefWindowProcA;
            c.lpszClassName = "mall-page-test";
            return RegisterClassA(&c) != 0;
        }();
        ASSERT_TRUE(registered);
        top = CreateWindowExA(0, "mall-page-test", "mall", WS_VISIBLE, 40, 30, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(top, nullptr);
        host = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 30, 300, 200, top, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The view goes first: it lies over a child of top, and its handler writes to received,
        // which as the later member would be destroyed before view.
        view.reset();
        if (top)
            DestroyWindow(top);
    }

    void open(const std::string& url)
    {
        view = QtMallView::make(host, url, [this](const std::string& key, const std::string& music, const std::string& desc) {
            received.push_back({ key, music, desc });
        });
        ASSERT_NE(view, nullptr);
    }
    bool waitForItems(std::size_t count)
    {
        // Stops at count or more. The tests then compare the whole list, so anything that arrived
        // beyond the expected shows up.
        return qtBackEnd().runUntil([&] { return received.size() >= count; }, kWaitMs);
    }

    static HttpTestServer* mall;
    static HttpTestServer* other;
    HWND top = nullptr;
    HWND host = nullptr;
    std::unique_ptr<QtMallView> view;
    std::vector<Music> received;
};

HttpTestServer* WebMallPageTest::mall = nullptr;
HttpTestServer* WebMallPageTest::other = nullptr;

TEST_F(WebMallPageTest, OnlyMusicWithAnHttpAddressCrossesAndNothingElseOfTheControlIsThere)
{
    open(mall->url("/refused.html"));
    ASSERT_TRUE(waitForItems(1));
    // The calls went in order: once the last arrived, the refused ones had been seen.
    const std::vector<Music> expected { { "k-bm", mall->url("/sea.mp3"), utf8ToCp949("바다 undefined undefined") } };
    EXPECT_EQ(received, expected);
}

// Just the item from back.html may arrive. Its description is the hash that the other page wrote,
// and both undefined parts show that neither AddItem nor window.qt existed there.
TEST_F(WebMallPageTest, APageOfAnotherOriginHasNoBridgeAndTheMallsOtherPagesHaveIt)
{
    open(mall->url("/hop.html"));
    ASSERT_TRUE(waitForItems(1));
    const std::vector<Music> expected { { "k-back", mall->url("/sea.mp3"), "#undefined-undefined" } };
    EXPECT_EQ(received, expected);
}

TEST_F(WebMallPageTest, TheViewLiesOverItsWindowAndGoesWithIt)
{
    open(mall->url("/mall.html"));
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return viewOver(host) && viewOver(host)->isVisible(); }, kWaitMs));
    QWebEngineView* shown = viewOver(host);
    // The view's place is given within the top-level window, the same numbers with which host was
    // created.
    EXPECT_EQ(shown->geometry(), QRect(20, 30, 300, 200));
    ShowWindow(host, SW_HIDE);
    // Hiding the window must reach the view too, which may take a few turns of the event loop.
    EXPECT_TRUE(qtBackEnd().runUntil([&] { return !shown->isVisible(); }, kWaitMs));
    view.reset();
    EXPECT_EQ(viewOver(host), nullptr);
}

// The dialog as the editor makes it, run modal; act runs once it shows.
class MallDialogTest : public WebMallPageTest {
protected:
    INT_PTR run(const std::string& mallUrl, std::function<void(HWND dialog)> act)
    {
        // doModal blocks, so act is queued beforehand and runs from inside the dialog's loop. act
        // has to close the dialog for run to return.
        QTimer::singleShot(0, [act] {
            HWND dialog = nullptr;
            EXPECT_TRUE(qtBackEnd().runUntil([&] { return (dialog = GetActiveWindow()) != nullptr; }, kWaitMs));
            if (dialog)
                act(dialog);
        });
        QV_BkMusicDlg dialog(top, mallUrl, "00 : 03", choice, webMallPageMaker());
        return dialog.doModal(top, 0);
    }
    // The browser area as the screen shows it, saved beside the test's files.
    static QImage area(HWND dialog)
    {
        HWND host = GetDlgItem(dialog, QV_BkMusicDlg::kBrowserHost);
        RECT rect {};
        GetWindowRect(host, &rect);
        QScreen* screen = QGuiApplication::primaryScreen();
        // Window id 0 stands for the whole screen, so the screen coordinates from GetWindowRect
        // fit as they are.
        return screen->grabWindow(0, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top).toImage();
    }
    static void saveScreen(HWND dialog, const char* name)
    {
        RECT rect {};
        GetWindowRect(dialog, &rect);
        // The picture goes to the directory named by the variable, or to the current one if it is
        // not set.
        const char* dir = std::getenv("VUZO_TEST_TMP");
        QGuiApplication::primaryScreen()
            ->grabWindow(0, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)
            .save(QString::fromStdString(std::string(dir ? dir : ".") + "/" + name));
    }

    // Handed to the dialog in run and read by the tests after OK for the chosen kind, path and
    // name.
    BkMusicChoice choice { 0, "", "", 1 };
};

TEST_F(MallDialogTest, TheMallPageShowsInTheBrowserAreaAndItsChoiceFillsTheDialog)
{
    bool pageShown = false;
    std::string shownName;
    const INT_PTR result = run(mall->url("/mall.html"), [&](HWND dialog) {
        const std::string name = utf8ToCp949("바다");
        // The field holds code page 949 text, so the expected name is converted before it is
        // compared.
        EXPECT_TRUE(qtBackEnd().runUntil([&] { return fieldText(dialog, QV_BkMusicDlg::kNameField) == name; }, kWaitMs));
        shownName = fieldText(dialog, QV_BkMusicDlg::kNameField);
        pageShown = qtBackEnd().runUntil(
            [&] {
                // The item may arrive before the page is drawn, so the colour gets a wait of its
                // own. The mask drops the alpha byte, which kMallColour does not have.
                const QImage shot = area(dialog);
                return !shot.isNull() && (shot.pixel(shot.width() / 2, shot.height() / 2) & 0xFFFFFF) == kMallColour;
            },
            kWaitMs);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, QV_BkMusicDlg::kEndWithSlides)));
        saveScreen(dialog, "mall-dialog.png");
        click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(cp949ToUtf8(shownName), "바다");
    EXPECT_EQ(choice.kind, 2);
    EXPECT_EQ(choice.path, mall->url("/sea.mp3"));
    EXPECT_EQ(cp949ToUtf8(choice.name), "바다");
}

TEST_F(MallDialogTest, APageThatFailsLeavesTheDialogWorking)
{
    // The server lives just long enough to give out an address. Once it is destroyed nothing
    // answers on its port, so the load fails.
    std::string closedPort;
    {
        HttpTestServer gone;
        closedPort = gone.url("/mall.html");
    }
    const std::string song = mall->url("/sea.mp3");
    const INT_PTR result = run(closedPort, [&](HWND dialog) {
        HWND host = GetDlgItem(dialog, QV_BkMusicDlg::kBrowserHost);
        bool failed = false;
        ASSERT_TRUE(qtBackEnd().runUntil([&] { return viewOver(host) != nullptr; }, kWaitMs));
        QObject::connect(viewOver(host)->page(), &QWebEnginePage::loadFinished, [&](bool ok) { failed = !ok; });
        // The load may have ended before the view was there to ask.
        qtBackEnd().runUntil([&] { return failed; }, kFailureWaitMs);
        // Music handed over through the registry must still reach the open dialog and fill its
        // name field, although the page never loaded.
        EXPECT_TRUE(MusicDialogRegistry::instance().pass("k-host", song, utf8ToCp949("호스트")));
        EXPECT_EQ(cp949ToUtf8(fieldText(dialog, QV_BkMusicDlg::kNameField)), "호스트");
        click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(choice.kind, 2);
    EXPECT_EQ(choice.path, song);
}

} // namespace
