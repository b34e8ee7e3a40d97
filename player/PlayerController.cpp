/*
 * Steers the playback parts of a document through the PlayerController interface. Slide commands
 * go to the playback control or the scene player, movie commands to the movie player. Each call
 * asks the document for the part again and checks it for null, so the controller can exist before
 * the parts do and holds no playback state of its own.
 */
#include "player/PlayerController.h"

#include "engine/animation/BackgroundMusic.h"
#include "engine/animation/QV_MoviePlayer.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "player/PlayerDocument.h"

namespace {

class DocumentController final : public PlayerController {
public:
    explicit DocumentController(PlayerDocument& document)
        : m_document(document)
    {
    }

    int state() override
    {
        PlaybackControl* control = m_document.playbackControl();
        // A document without a control reads as stopped, not as 0, which would mean that the state
        // is not yet known.
        return control ? control->state() : SchedulerControl::kStopped;
    }
    bool play(bool fromLoader) override
    {
        PlaybackControl* control = m_document.playbackControl();
        if (!control)
            return false;
        // The loader plays the album while it is still reading it.
        return fromLoader ? control->startWhileLoading(false, true) : control->start(false, true);
    }
    bool pause() override
    {
        QV_ScenePlayer* player = m_document.scenePlayer();
        // The scene player goes first: if it is missing or refuses, the music is not touched and
        // the caller gets false. Missing music does not make the pause fail.
        if (!player || !player->pause())
            return false;
        if (BackgroundMusic* music = m_document.backgroundMusic())
            music->pause();
        return true;
    }
    bool stop() override
    {
        PlaybackControl* control = m_document.playbackControl();
        return control && control->stop(false);
    }
    bool movieAlbum() override
    {
        QV_ScenePlayer* player = m_document.scenePlayer();
        // The answer follows the current scene, so it can change as the album moves from one scene
        // to the next.
        return player && m_document.albumDocument().getMediaKind(player->currentScene()) == 2;
    }
    int movieState() override
    {
        QV_MoviePlayer* movie = m_document.moviePlayer();
        // Without a movie player this gives 0, the same number as a stopped movie.
        return movie ? static_cast<int>(movie->playState()) : 0;
    }
    void pauseMovie() override
    {
        if (QV_MoviePlayer* movie = m_document.moviePlayer())
            movie->pause();
    }
    void stopMovie() override
    {
        if (QV_MoviePlayer* movie = m_document.moviePlayer())
            movie->stop();
    }

private:
    PlayerDocument& m_document;
};

} // namespace

std::unique_ptr<PlayerController> makeDocumentController(PlayerDocument& document)
{
    return std::make_unique<DocumentController>(document);
}
