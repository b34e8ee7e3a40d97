/*
 * Holds the album state that the window, worker and loader threads share, and empties it between
 * albums. Strings are copied in and out under one mutex. Finish messages are posted to the player
 * window with the album number, which clearAlbum raises.
 */
#include "player/PlayerDocument.h"

#include "engine/animation/BackgroundMusic.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/QV_RootComponent.h"
#include "player/PlayerMessages.h"
#include "platform/ui/MessageQueue.h"

#include <utility>

std::string PlayerDocument::url() const
{
    std::lock_guard lock(m_textMutex);
    return m_url;
}

void PlayerDocument::setUrl(std::string url)
{
    std::lock_guard lock(m_textMutex);
    m_url = std::move(url);
}

std::string PlayerDocument::statusText() const
{
    std::lock_guard lock(m_textMutex);
    return m_statusText;
}

void PlayerDocument::setStatusText(std::string text)
{
    std::lock_guard lock(m_textMutex);
    m_statusText = std::move(text);
}

void PlayerDocument::clearAlbum()
{
    // The worker reads the slides and the timeline.
    stopPlayback();
    if (slide())
        slide()->clearSlide();
    if (nextSlide())
        nextSlide()->clearSlide();
    timeline().clear();
    if (itemCache())
        itemCache()->clear();
    if (backgroundMusic())
        backgroundMusic()->unload();
    setProgressiveLoading(false);
    setArrivedPictures(0);
    // Raised last, so a message posted while playback was stopping still carries the old number:
    // after a step from 4 to 5, one stamped 4 is known to be late.
    ++m_albumNumber;
}

void PlayerDocument::notifyPlayEnded(int code)
{
    postFinish(kPlayerRefreshControlBar, static_cast<WPARAM>(code));
}

void PlayerDocument::postFinish(UINT message, WPARAM value)
{
    // The handle is loaded once, so the one tested is the one posted to; with no window the
    // message is dropped.
    if (HWND window = m_playerWindow.load())
        PostMessageA(window, message, playerWParam(albumNumber(), static_cast<std::uint32_t>(value)), 0);
}
