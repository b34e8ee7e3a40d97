// A clip's picture: frames drawn into the framebuffer window at the video's
// natural size, which the control knows once it plays.

#include "platform/gdi/FramebufferWindow.h"
#include "platform/media/GstMediaPlayer.h"
#include "tests/platform/media/MediaFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GstMediaPlayerVideoTest = MediaTest;

// Lets a unique_ptr own the window, so that it is destroyed on every way out of the scope.
// unique_ptr does not call this for a null window.
struct WindowCloser {
    void operator()(HWND__* window) const { destroyFramebufferWindow(window); }
};
using WindowPtr = std::unique_ptr<HWND__, WindowCloser>;

// Reads one pixel and gives the device context back before returning, as each GetDC needs its
// ReleaseDC; the polling below calls this many times.
COLORREF pixelAt(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

TEST_F(GstMediaPlayerVideoTest, FramesArriveInTheWindowAtTheirNaturalSize)
{
    struct Case {
        const char* name;
        const char* file;
        const char* encoder;
    } cases[] = {
        { "MPEG-4", "clip.avi", "avenc_mpeg4 ! avimux" },
        { "H.264 in MP4", "clip.mp4", "x264enc ! mp4mux" },
        { "WMV", "clip.mkv", "avenc_wmv2 ! matroskamux" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = media.file(c.file);
        // An orange 160 x 120 clip in a larger window.
        writeClip(path, 30, 160, 120, 0xE08020, c.encoder);
        // Twice the clip's width and height, so that a stretched or centred picture would show up
        // in the pixels checked below.
        WindowPtr window(createFramebufferWindow(320, 240));
        ASSERT_TRUE(window);
        makePlayer({}, window.get());
        sink.events.clear();
        LONG widthWhenPlaying = 0;
        LONG heightWhenPlaying = 0;
        // Asks for the size from inside the event, so it has to be known by the time playing is
        // announced and not just soon after. The handler refers to variables of this round and
        // must be taken out before they go.
        sink.onEvent = [&](const std::string& event) {
            if (event == "PlayStateChange 6 2") {
                player->get_ImageSourceWidth(&widthWhenPlaying);
                player->get_ImageSourceHeight(&heightWhenPlaying);
            }
        };
        ASSERT_EQ(player->Open(path), S_OK);
        ASSERT_TRUE(waitFor("PlayStateChange 6 2"));
        EXPECT_EQ(widthWhenPlaying, 160);
        EXPECT_EQ(heightWhenPlaying, 120);
        EXPECT_NEAR(duration(), 3.0, 0.2);
        // The first frame may be drawn after the playing event, hence the polling. The colours are
        // compared loosely because the encoders are lossy.
        ASSERT_TRUE(pumpUntil([&] { return nearClipColour(pixelAt(window.get(), 80, 60), 0xE0, 0x80, 0x20); }));
        EXPECT_TRUE(nearClipColour(pixelAt(window.get(), 0, 0), 0xE0, 0x80, 0x20));
        // The last pixel of a 160 x 120 picture that starts at 0, 0; the black pixels checked next
        // lie one column and one row further on.
        EXPECT_TRUE(nearClipColour(pixelAt(window.get(), 159, 119), 0xE0, 0x80, 0x20));
        // Not scaled: the rest of the window stays black.
        EXPECT_EQ(pixelAt(window.get(), 160, 60), RGB(0, 0, 0));
        EXPECT_EQ(pixelAt(window.get(), 80, 120), RGB(0, 0, 0));
        EXPECT_EQ(pixelAt(window.get(), 319, 239), RGB(0, 0, 0));
        RECT update {};
        EXPECT_TRUE(GetUpdateRect(window.get(), &update, FALSE));
        // The right and bottom of a RECT are exclusive, so 160 and 120 mean that just the
        // picture's area was marked for repainting.
        EXPECT_EQ(update.right, 160);
        EXPECT_EQ(update.bottom, 120);
        ASSERT_TRUE(waitFor("EndOfStream 0"));
        sink.onEvent = nullptr;
        // Ends the control while the window it draws into still exists; the window goes at the end
        // of this round.
        player.reset();
    }
}

TEST_F(GstMediaPlayerVideoTest, AMusicControlStillKnowsAClipsSize)
{
    const std::string path = media.file("clip.avi");
    writeClip(path, 10, 64, 48, 0x2080E0, "avenc_mpeg4 ! avimux");
    // Made without a window, so the size has to come from the media and not from drawing it.
    makePlayer();
    ASSERT_EQ(player->Open(path), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    LONG width = 0;
    LONG height = 0;
    ASSERT_EQ(player->get_ImageSourceWidth(&width), S_OK);
    ASSERT_EQ(player->get_ImageSourceHeight(&height), S_OK);
    // Known without a window, and still after the end.
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
}

} // namespace
