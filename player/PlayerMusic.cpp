/*
 * Passes the player's music commands on to the document's background music. The music is asked of
 * the document anew at each command and never kept, so a command given while the document has none
 * does nothing.
 */
#include "player/PlayerMusic.h"

#include "engine/animation/BackgroundMusic.h"
#include "player/PlayerDocument.h"

namespace {

class DocumentMusic final : public PlayerMusic {
public:
    explicit DocumentMusic(PlayerDocument& document)
        : m_document(document)
    {
    }

    void load(std::string_view file) override
    {
        if (BackgroundMusic* music = m_document.backgroundMusic()) {
            // The old file is let go before the new one is named. Nothing plays yet: sound starts
            // with a separate play().
            music->unload();
            music->setFile(file);
        }
    }
    void play() override
    {
        if (BackgroundMusic* music = m_document.backgroundMusic())
            music->play();
    }
    void stop() override
    {
        if (BackgroundMusic* music = m_document.backgroundMusic())
            music->stop();
    }
    void pause() override
    {
        if (BackgroundMusic* music = m_document.backgroundMusic())
            music->pause();
    }
    void rewind() override
    {
        if (BackgroundMusic* music = m_document.backgroundMusic())
            music->rewind();
    }
    void restoreVolume() override
    {
        if (BackgroundMusic* music = m_document.backgroundMusic())
            music->applyMusicVolume();
    }

private:
    // Borrowed, so the document must outlive this object.
    PlayerDocument& m_document;
};

} // namespace

std::unique_ptr<PlayerMusic> makeDocumentMusic(PlayerDocument& document)
{
    return std::make_unique<DocumentMusic>(document);
}
