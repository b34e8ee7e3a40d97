// The page of vuzo-player over controls whose loader is scripted: the
// parameters in the order given, the events printed as lines, --once, and
// the one-line errors.

#include "host/vuzo-player/PlayerHost.h"

#include "player/PlayerDocument.h"
#include "player/PlayerMessages.h"
#include "platform/base/Cp949.h"
#include "platform/ui/MessageQueue.h"
#include "tests/player/PlayerFixture.h"

#include <sstream>

namespace {

// Opens by playing at once and ending (or by failing), as the page hears it.
class ScriptedLoader final : public PlayerLoader {
public:
    ScriptedLoader(PlayerDocument& document, HWND window, bool opens)
        : m_document(document)
        , m_window(window)
        , m_opens(opens)
    {
    }
    // Nothing is loaded. The outcome is posted to the window, so it is handled only when messages
    // are next pumped, after this call has returned. The result is true even when opens is false:
    // that failure arrives as a wParam of 0 in kPlayerOpenDone, not as a return value.
    bool openUrl(const std::string&, const std::string&) override
    {
        PostMessageA(m_window, kPlayerOpenDone, m_opens ? 1 : 0, 1);
        if (m_opens) {
            // Set during the call, so the document already has music when the posted messages are
            // handled. The end notice is posted last because messages come out in the order they
            // went in.
            m_document.setHasMusic(true);
            PostMessageA(m_window, kPlayerRaisePlayState, 100, 1);
            PostMessageA(m_window, kPlayerPlaybackNotice, kNoticeAlbumEnded, 0);
        }
        return true;
    }
    bool openAlbum(const std::string& url) override { return openUrl(url, {}); }
    bool readSkinInfoOnly(const std::string&, std::string&) override { return false; }
    bool fetchPreviewImage(const std::string&, PreviewImage&) override { return false; }
    void cancel() override { }
    bool busy() const override { return false; }
    ResourceMap resourceMap() const override { return {}; }

private:
    PlayerDocument& m_document;
    HWND m_window;
    bool m_opens;
};

class PlayerHostTest : public PlayerTest {
protected:
    // Returns a function that builds a new control on each call, with the scripted loader and
    // recording window parts among its factories. It captures this, so it must not outlive the
    // fixture.
    ControlMaker maker(bool opens)
    {
        return [this, opens] {
            PlayerFactories factories;
            factories.loader = [opens](PlayerDocument& document, LoaderHost&, const PlayerSettings&,
                                   const std::string&) {
                return std::make_unique<ScriptedLoader>(document, document.playerWindow(), opens);
            };
            factories.windowParts = [this](PlayerOwner&) { return std::make_unique<RecordingParts>(partsLog); };
            factories.controller = makeDocumentController;
            factories.music = makeDocumentMusic;
            factories.mediaPlayers = media.maker();
            auto control = makeComObject<VuzoPlayerCtl>(std::move(factories));
            // This extra reference keeps the control alive after the host lets go of its own, so a
            // test can still read settings and window once run has returned.
            made.push_back(control);
            return ComPtr<IUnknown>(static_cast<IVuzoPlayerCtl*>(control.get()));
        };
    }
    // Takes the arguments through the real parser and then the host. A parse failure ends here
    // with -1 and its message in err; otherwise the result is runPlayerHost's exit code.
    int run(const std::vector<std::string>& arguments, bool opens)
    {
        HostOptions options;
        std::string error;
        if (!parseHostArguments(arguments, options, error)) {
            err << error;
            return -1;
        }
        const PageLoop loop = [this](const std::function<bool()>& done, int ms) {
            return pump.until(done, static_cast<unsigned>(ms));
        };
        return runPlayerHost(options, maker(opens), loop, out, err);
    }

    CallLog partsLog;
    std::vector<ComPtr<VuzoPlayerCtl>> made;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PlayerHostTest, OncePutsTheParametersInOrderPrintsTheEventsAndEnds)
{
    // The file has to exist, since a path to no file ends the run with code 2 and no events. Its
    // content does not matter.
    writeBytes(work + "album.kvz", std::string("not read by the scripted loader"));
    const std::string album = work + "album.kvz";
    ASSERT_EQ(run({ "--headless", "--once", "--param", cp949ToUtf8("PLAYLIST5=e.kvz|다섯"), "--param", "PLAYLIST2=b.kvz",
                  "--param", "STYLE=x,expand_skin", album },
                  true),
        0)
        << err.str();
    // The first line is the play state the loader posted, 100 with 1. The loader posts no 110
    // itself; that line follows from its album-ended notice.
    EXPECT_EQ(out.str(), "PlayState 100 1\nPlayState 110 1\n");
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(made.size(), 1u);
    const PlayerSettings& settings = made[0]->settings();
    // PLAYLIST5 stays ahead of PLAYLIST2 because the order given counts, not the number. The title
    // went in as UTF-8 and is compared with the unconverted literal, so it must have been turned
    // back into CP949 on the way.
    EXPECT_EQ(settings.playlist, (std::vector<std::string> { "e.kvz|다섯", "b.kvz" }));
    EXPECT_TRUE(settings.expanded);
    EXPECT_TRUE(settings.autoplay);
    EXPECT_EQ(settings.url, album);
    // The page's window and the players' are gone.
    EXPECT_EQ(made[0]->window(), nullptr);
}

TEST_F(PlayerHostTest, EveryPlayerGroupIsAPlayerOfThePage)
{
    // Each --player opens a new group and a --param belongs to the group it follows, so
    // SHOWPLAYLIST reaches only the second player.
    ASSERT_EQ(run({ "--once", "--player", "--param", "URL=http://host/a.kvz", "--player", "--param",
                  "URL=http://host/b.kvz", "--param", "SHOWPLAYLIST=true" },
                  true),
        0)
        << err.str();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->settings().url, "http://host/a.kvz");
    EXPECT_EQ(made[1]->settings().url, "http://host/b.kvz");
    EXPECT_FALSE(made[0]->settings().showPlaylist);
    EXPECT_TRUE(made[1]->settings().showPlaylist);
    // Both albums played once, each telling the page.
    EXPECT_EQ(out.str(), "PlayState 100 1\nPlayState 110 1\nPlayState 100 1\nPlayState 110 1\n");
}

TEST_F(PlayerHostTest, FailuresAreOneLineAndANonZeroExit)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool opens;
        int code;
        std::string error;
    };
    // Rows with -1 stop in run's parsing, and their text has no newline; codes 1 and 2 come from
    // runPlayerHost. The missing file has opens set to true, so that failure cannot be the
    // scripted loader's.
    const Case cases[] = {
        { "a missing file", { "--headless", "--once", "/no/such/album.kvz" }, true, 2,
            "vuzo-player: cannot open /no/such/album.kvz: no such file\n" },
        { "an open that fails", { "--once", "http://host/a.kvz" }, false, 1,
            "vuzo-player: cannot open http://host/a.kvz\n" },
        { "a parameter the player lacks", { "--param", "COLOUR=red" }, true, 1,
            "vuzo-player: the player takes no parameter COLOUR=red\n" },
        { "a parameter without a value", { "--param", "URL" }, true, -1, "vuzo-player: --param needs NAME=VALUE" },
        { "an unknown option", { "--loud" }, true, -1, "vuzo-player: unknown option --loud" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves every row, so the text of the row before has to be cleared.
        out.str("");
        err.str("");
        EXPECT_EQ(run(c.arguments, c.opens), c.code);
        EXPECT_EQ(err.str(), c.error);
        EXPECT_EQ(out.str(), "");
    }
}

} // namespace
