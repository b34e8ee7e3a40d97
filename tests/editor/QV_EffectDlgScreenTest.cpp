// The effect dialog of transitions on the Qt back end under an X server
// (xvfb-run starts one): while the registry's fade plays between two
// pictures made here, a screenshot of the screen, saved beside the test,
// shows the tree drawn and the preview's frame changing. Skipped without
// an X server.

#include "editor/QV_EffectDlg.h"

#include "editor/QV_PreviewWnd.h"
#include "engine/animation/EffectRegistry.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/qt/QtTestApp.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// The dialog's tree and preview, in its client area.
constexpr RECT kTree { 24, 87, 177, 255 };
constexpr RECT kPreview { 192, 94, 418, 216 };

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The colours of rect (client coordinates) on the screen.
std::set<QRgb> coloursIn(const QImage& shot, QPoint client, const RECT& rect)
{
    std::set<QRgb> colours;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            colours.insert(shot.pixel(client.x() + x, client.y() + y) & 0xFFFFFF);
    return colours;
}

int differingPixels(const QImage& a, const QImage& b, QPoint client, const RECT& rect)
{
    int differing = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            differing += a.pixel(client.x() + x, client.y() + y) != b.pixel(client.x() + x, client.y() + y);
    return differing;
}

} // namespace

TEST(EffectDialogScreen, ATransitionPlaysBesideTheTree)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X server";
    qtBackEnd();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(registerStandardControls());
    const std::string effects = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
    ASSERT_TRUE(EffectRegistry::instance()->load(effects.c_str()));
    ImageSurface first;
    ImageSurface second;
    ASSERT_EQ(first.createSolid(0xFFC03020u, 160, 120), 0);
    ASSERT_EQ(second.createSolid(0xFF2050D0u, 160, 120), 0);

    QV_EffectDlg dialog(3, nullptr, "fade", nullptr, &first, &second);
    QImage shots[2];
    QPoint client;
    int taken = 0;
    int frameAtFirst = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* shown = dialog.window() ? windowWidget(dialog.window()) : nullptr;
        QV_PreviewWnd* preview = dialog.preview();
        if (!shown || !shown->isVisible() || !preview)
            return;
        const int frame = preview->frame();
        // Two grabs a few frames apart while the transition runs.
        if (taken == 0 && frame >= 3 && frame <= 12) {
            RECT frameRect {};
            GetWindowRect(dialog.window(), &frameRect);
            POINT origin { 0, 0 };
            ClientToScreen(dialog.window(), &origin);
            client = shown->mapToGlobal(QPoint(0, 0)) + QPoint(origin.x - frameRect.left, origin.y - frameRect.top);
            // A loaded machine may show the window before its first paint
            // reaches the server: the first grab counts once the tree is there.
            shots[0] = grabScreen();
            if (coloursIn(shots[0], client, kTree).size() < 3)
                return;
            ++taken;
            frameAtFirst = frame;
        } else if (taken == 1 && frame >= frameAtFirst + 8) {
            shots[taken++] = grabScreen();
            EndDialog(dialog.window(), IDCANCEL);
        }
    });
    driver.start(5);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (dialog.window())
            EndDialog(dialog.window(), IDCANCEL);
    });
    watchdog.start(20000);
    EXPECT_EQ(dialog.doModal(nullptr, 0), IDCANCEL);
    driver.stop();
    ASSERT_EQ(taken, 2) << "the transition was not seen playing beside the drawn tree";
    EXPECT_TRUE(shots[1].save("effect-dialog-transition.png"));

    // The tree shows its items: more than its background and one colour.
    EXPECT_GE(coloursIn(shots[0], client, kTree).size(), 3u);
    // The preview shows the fade between the two pictures, and it moved on.
    EXPECT_GE(coloursIn(shots[0], client, kPreview).size(), 1u);
    EXPECT_GT(differingPixels(shots[0], shots[1], client, kPreview), (kPreview.right - kPreview.left) * 10);
    // Outside the preview, beside the tree, the dialog stood still.
    EXPECT_EQ(differingPixels(shots[0], shots[1], client, kTree), 0);
    EffectRegistry::destroyInstance();
}
