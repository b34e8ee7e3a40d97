#pragma once

// What the canvas tests share: a set-up session over a copy of the
// installation with the effect module loaded, the control's window (shown:
// hidden windows paint nothing) with the canvas at its place, a document over
// the canvas (media doubles, and the system's clock, so that the worker runs
// on by itself), an album made from XML text, and recording doubles of the
// seams.

#include "editor/CVimsyWnd.h"
#include "engine/animation/EffectRegistry.h"
#include "engine/document/Document.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/base/Cp949.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/base/Clock.h"
#include "tests/editor/RecordingCanvasSeams.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Two picture scenes on colours and a movie scene.
inline const std::string kCanvasAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="335" height="181">
  <scene playTime="3"><image path="color://335 181 200 40 10"/><components/></scene>
  <scene playTime="3"><image path="color://335 181 10 40 200"/><components/></scene>
  <scene playTime="3"><movie path="clip.wmv" iid="m1"/><components/></scene>
</scenes></vimsy>
)";

class CanvasTest : public testing::Test {
protected:
    // The control's window and the canvas at (201, 136)-(536, 317).
    static constexpr RECT kCanvasRect { 201, 136, 536, 317 };

    void SetUp() override
    {
        work = startWorkSession(loader);
        ASSERT_FALSE(work.empty());
        const std::string effects = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
        ASSERT_TRUE(EffectRegistry::instance()->load(effects.c_str()));
        control = makeControl();
        ASSERT_TRUE(control);
        // Hidden windows paint nothing.
        ShowWindow(control, SW_SHOW);
        seams = CanvasSeams { &host, &addPicture, &input };
        canvas = std::make_unique<CVimsyWnd>();
        ASSERT_TRUE(canvas->create(control, kCanvasRect, doc, seams));
        doc.init(canvas->window(), players.maker(), systemPerformanceCounter());
        ASSERT_NE(doc.slide(), nullptr);
    }
    void TearDown() override
    {
        canvas.reset();
        DestroyWindow(control);
        EffectRegistry::destroyInstance();
        endWorkSession();
    }

    // The control's window, hidden; a fixture that has a back end show it
    // makes one of a window class.
    virtual HWND makeControl() { return createWindow(562, 400, {}); }

    // The album from XML text, scene index shown.
    void loadAlbum(const std::string& xml, int scene)
    {
        writeBytes(dir.file("album.xml"), xml);
        ASSERT_TRUE(doc.albumDocument().load(dir.file("album.xml")));
        doc.albumDocument().buildComponents(doc.slide());
        showScene(scene);
    }
    void showScene(int scene)
    {
        doc.albumDocument().selectScene(scene);
        doc.slide()->loadScene();
    }
    std::string albumXml() { return utf16ToCp949(doc.albumDocument().document().documentElement().xml()); }
    QV_RootComponent& slide() { return *doc.slide(); }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& call : boxes.calls())
            texts.push_back(call.text);
        return texts;
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    std::string work;
    TempDir dir;
    RecordingMessageBox boxes;
    MessagePump pump;
    FakePlayers players;
    HWND control = nullptr;
    RecordingToolHost host;
    RecordingAddPicture addPicture;
    RecordingInput input;
    CanvasSeams seams;
    // The canvas goes first: its window's end clears the document.
    Document doc;
    std::unique_ptr<CVimsyWnd> canvas;
};
