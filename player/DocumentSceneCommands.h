#pragma once

// The context menu's scene commands over the player document's scene
// player; without one they do nothing and read as 30 frames a second with
// both effect switches on. Owned by the player control beside the document
// it borrows; window thread only.

#include "player/SceneCommands.h"

class PlayerDocument;

class DocumentSceneCommands : public SceneCommands {
public:
    // document is borrowed for the object's life.
    explicit DocumentSceneCommands(PlayerDocument& document);

    void nextScene(int mode) override;
    void seekBack(int n) override;
    void seekForward(int mode, int n, bool noPause) override;
    int frameRate() override;
    void setFrameRate(int fps) override;
    bool imageEffects() override;
    void setImageEffects(bool on) override;
    bool transitionEffects() override;
    void setTransitionEffects(bool on) override;

private:
    PlayerDocument& m_document;
};
