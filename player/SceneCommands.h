#pragma once

// What the player's context menu asks of the scene player beyond the
// controller's play, pause and stop: its jumps with their own arguments,
// its frame rate and its effect switches. DocumentSceneCommands answers it
// over the player's document; tests give a recording one. Window thread only.

class SceneCommands {
public:
    virtual ~SceneCommands() = default;

    // QV_ScenePlayer's jumps, which act only while it plays.
    virtual void nextScene(int mode) = 0;
    virtual void seekBack(int n) = 0;
    virtual void seekForward(int mode, int n, bool noPause) = 0;

    // Frames a second; the scheduler's period follows.
    virtual int frameRate() = 0;
    virtual void setFrameRate(int fps) = 0;

    // Off: every scene is drawn through the "null" image effect, or
    // blends through the "null" transition.
    virtual bool imageEffects() = 0;
    virtual void setImageEffects(bool on) = 0;
    virtual bool transitionEffects() = 0;
    virtual void setTransitionEffects(bool on) = 0;
};
