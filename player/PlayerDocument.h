#pragma once

// The document object of one player control: the document's parts, plus
// the open state, the busy flag, the album's URL, the has-music flag, the
// loader's status text and the player's windows. Owned by the player
// window; the window thread, the scene player's worker and the loader
// thread share the flags, which are atomics, and the guarded strings.

#include "engine/animation/SchedulerOwner.h"
#include "engine/document/Document.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class PlayerDocument : public Document, public SchedulerOwner {
public:
    enum State : int { kClosed = 0, kOpening = 1, kOpen = 2 };

    int state() const { return m_state.load(); }
    void setState(int state) { m_state.store(state); }
    // Music or font bytes are being read.
    bool busy() const { return m_busy.load(); }
    void setBusy(bool busy) { m_busy.store(busy); }
    bool hasMusic() const { return m_hasMusic.load(); }
    void setHasMusic(bool hasMusic) { m_hasMusic.store(hasMusic); }
    std::string url() const;
    void setUrl(std::string url);
    // What the loader does now ("images: 2/5"), shown by the control bar.
    std::string statusText() const;
    void setStatusText(std::string text);

    // The album the document holds now; clearAlbum moves on to the next
    // number, so that messages posted for the album before it are told
    // apart (PlayerMessages.h).
    std::uint32_t albumNumber() const { return m_albumNumber.load(); }

    HWND playerWindow() const { return m_playerWindow.load(); }
    void setPlayerWindow(HWND window) { m_playerWindow.store(window); }
    // The video area of the player window, where a movie album plays.
    HWND movieContainer() const override { return m_movieContainer.load(); }
    void setMovieContainer(HWND window) { m_movieContainer.store(window); }
    // The player window goes on with the playlist.
    HWND nextEntryWindow() const override { return m_playerWindow.load(); }

    // The scheduler tells the player window of the album's end: its finish
    // messages go there stamped with the album's number, and the play
    // listener's code becomes a refresh of the control bar (posted: this
    // runs on the worker).
    SchedulerOwner* playbackOwner() override { return this; }
    bool playerCopy() const override { return true; }
    void notifyPlayEnded(int code) override;
    HWND finishWindow() const override { return m_playerWindow.load(); }
    void postFinish(UINT message, WPARAM value) override;

    // Stops playback and waits for it, empties both slide roots and the
    // timeline, forgets the item cache's items and unloads the music; the
    // progressive state ends with no picture arrived. Window thread, with
    // no loader running.
    void clearAlbum();

private:
    std::atomic<int> m_state { kClosed };
    std::atomic<bool> m_busy { false };
    std::atomic<bool> m_hasMusic { false };
    std::atomic<std::uint32_t> m_albumNumber { 0 };
    std::atomic<HWND> m_playerWindow { nullptr };
    std::atomic<HWND> m_movieContainer { nullptr };
    mutable std::mutex m_textMutex;
    std::string m_url;
    std::string m_statusText;
};
