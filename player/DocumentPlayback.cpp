/*
 * Answers playback questions and commands by passing them to the document's current players. The
 * players are fetched anew at each call and may be absent, in which case queries give a stopped or
 * zero answer and commands do nothing or return false. Albums and movie clips take separate paths,
 * and movieAlbum chooses between them for the sample and the volume.
 */
#include "player/DocumentPlayback.h"

#include "engine/animation/BackgroundMusic.h"
#include "engine/animation/QV_MoviePlayer.h"
#include "engine/animation/SchedulerControl.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "platform/media/MediaPlayer.h"
#include "player/PlayerDocument.h"

namespace {

// The scene kind of a movie clip (ContentDoc::getMediaKind).
constexpr int kMovieScene = 2;

} // namespace

DocumentPlayback::DocumentPlayback(PlayerDocument& document)
    : m_document(document)
{
}

bool DocumentPlayback::movieAlbum()
{
    ContentDoc& album = m_document.albumDocument();
    // The first scene decides for the whole album; the count is tested first so that an empty
    // album never asks for scene 0.
    return album.sceneCount() > 0 && album.getMediaKind(0) == kMovieScene;
}

int DocumentPlayback::state()
{
    PlaybackControl* control = m_document.playbackControl();
    return control ? control->state() : SchedulerControl::kStopped;
}

PlaySample DocumentPlayback::sample()
{
    if (!movieAlbum()) {
        QV_ScenePlayer* player = m_document.scenePlayer();
        // The album time is divided by 1000 and keeps its fraction, so 2500 gives 2.5; the total
        // is passed on undivided.
        return { state(), player ? player->albumTime() / 1000.0 : 0.0,
            static_cast<double>(m_document.timeline().totalTime()) };
    }
    // Both stay 0 when there is no movie player to fill them.
    LONG position = 0;
    LONG duration = 0;
    if (QV_MoviePlayer* movie = m_document.moviePlayer())
        movie->position(&position, &duration);
    // Stopped is the starting value, and play states not listed in the switch keep it.
    int now = SchedulerControl::kStopped;
    switch (movieState()) {
    case MediaPlayState::Playing:
        now = SchedulerControl::kPlaying;
        break;
    case MediaPlayState::Paused:
        now = SchedulerControl::kPaused;
        break;
    case MediaPlayState::Waiting:
        // Waiting gets the plain code 0 instead of the stopped value set above.
        now = 0;
        break;
    default:
        break;
    }
    return { now, static_cast<double>(position), static_cast<double>(duration) };
}

bool DocumentPlayback::play()
{
    PlaybackControl* control = m_document.playbackControl();
    // The result matters to ControlBar::play, which changes its buttons only on true.
    return control && control->start(false, true);
}

bool DocumentPlayback::pause()
{
    QV_ScenePlayer* player = m_document.scenePlayer();
    // The scene player goes first: if it is missing or refuses, the music plays on and the caller
    // gets false. An album without music still pauses successfully.
    if (!player || !player->pause())
        return false;
    if (BackgroundMusic* music = m_document.backgroundMusic())
        music->pause();
    return true;
}

bool DocumentPlayback::stop()
{
    PlaybackControl* control = m_document.playbackControl();
    // On false ControlBar::stop leaves its timer and buttons alone.
    return control && control->stop(false);
}

void DocumentPlayback::previousScene()
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->previousScene();
}

void DocumentPlayback::nextScene()
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->nextScene(1);
}

// Mode 2 ends where the last scene's transition in has ended.
void DocumentPlayback::lastScene()
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->seekForward(2, -1, false);
}

void DocumentPlayback::firstScene()
{
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->seekBack(-1);
}

int DocumentPlayback::movieState()
{
    QV_MoviePlayer* movie = m_document.moviePlayer();
    // Without a movie player the answer is 0, which ControlBar reads as stopped.
    return movie ? movie->playState() : 0;
}

bool DocumentPlayback::playMovie()
{
    QV_MoviePlayer* movie = m_document.moviePlayer();
    return movie && movie->play();
}

bool DocumentPlayback::pauseMovie()
{
    QV_MoviePlayer* movie = m_document.moviePlayer();
    return movie && movie->pause();
}

bool DocumentPlayback::stopMovie()
{
    QV_MoviePlayer* movie = m_document.moviePlayer();
    return movie && movie->stop();
}

void DocumentPlayback::seekMovie(float fraction)
{
    if (QV_MoviePlayer* movie = m_document.moviePlayer())
        movie->seek(fraction);
}

void DocumentPlayback::setVolume(float fraction)
{
    // The volume goes to one target, the movie or the music. If that one does not exist the value
    // is dropped and not kept here, so it has to be set again later.
    if (movieAlbum()) {
        if (QV_MoviePlayer* movie = m_document.moviePlayer())
            movie->setVolume(fraction);
    } else if (BackgroundMusic* music = m_document.backgroundMusic()) {
        music->setVolume(fraction);
    }
}

void DocumentPlayback::setMute(bool mute)
{
    // Unlike the volume, muting reaches both the music and the movie, whichever of them exist,
    // without asking what kind of album it is.
    if (BackgroundMusic* music = m_document.backgroundMusic())
        music->setMute(mute);
    if (QV_MoviePlayer* movie = m_document.moviePlayer())
        movie->setMute(mute);
}
