#pragma once

// The player's playback over its document: the playback control, the scene
// player, the music and the movie player that the document made. Owned by
// the player control beside the document it borrows; window thread only.

#include "player/PlayerPlayback.h"

class PlayerDocument;

class DocumentPlayback : public PlayerPlayback {
public:
    // document is borrowed for the object's life.
    explicit DocumentPlayback(PlayerDocument& document);

    bool movieAlbum() override;
    int state() override;
    PlaySample sample() override;
    bool play() override;
    bool pause() override;
    bool stop() override;
    void previousScene() override;
    void nextScene() override;
    void lastScene() override;
    void firstScene() override;
    int movieState() override;
    bool playMovie() override;
    bool pauseMovie() override;
    bool stopMovie() override;
    void seekMovie(float fraction) override;
    void setVolume(float fraction) override;
    void setMute(bool mute) override;

private:
    PlayerDocument& m_document;
};
