#pragma once

// Test doubles of what the player's windows ask for: a playback that
// answers the state the test gives it and writes each command as a line
// ("play", "volume 0.7", "mute true"), and a host that writes what the
// windows ask of the control ("openAlbum b.kvz", "PlayState 100").

#include "player/PlayerPlayback.h"
#include "player/PlayerWindowHost.h"

#include <cstdio>
#include <string>
#include <vector>

class RecordingPlayback : public PlayerPlayback {
public:
    bool movie = false;
    int playState = 2;
    int clipState = 0;
    PlaySample now { 2, 0, 0 };
    bool accept = true; // what play, pause and stop answer
    std::vector<std::string> calls;

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    bool movieAlbum() override { return movie; }
    int state() override { return playState; }
    PlaySample sample() override { return now; }
    bool play() override { return note("play"); }
    bool pause() override { return note("pause"); }
    bool stop() override { return note("stop"); }
    void previousScene() override { note("previousScene"); }
    void nextScene() override { note("nextScene"); }
    void lastScene() override { note("lastScene"); }
    void firstScene() override { note("firstScene"); }
    int movieState() override { return clipState; }
    bool playMovie() override { return note("playMovie"); }
    bool pauseMovie() override { return note("pauseMovie"); }
    bool stopMovie() override { return note("stopMovie"); }
    void seekMovie(float fraction) override { note("seekMovie " + number(fraction)); }
    void setVolume(float fraction) override { note("volume " + number(fraction)); }
    void setMute(bool mute) override { note(std::string("mute ") + (mute ? "true" : "false")); }

    static std::string number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        return text;
    }

private:
    bool note(std::string call)
    {
        calls.push_back(std::move(call));
        return accept;
    }
};

class RecordingHost : public PlayerWindowHost {
public:
    std::vector<std::string> calls;

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    void openUrl() override { calls.push_back("openUrl"); }
    void openAlbum(const std::string& url) override { calls.push_back("openAlbum " + url); }
    void raisePlayState(int code) override { calls.push_back("PlayState " + std::to_string(code)); }
    void pauseOtherPlayers() override { calls.push_back("pauseOthers"); }
};
