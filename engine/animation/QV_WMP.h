#pragma once

// One media-player control with its events posted to a hidden window of the
// thread that makes it, which hands them to the control's sink when it
// dispatches them. Owned by the background music or the movie player, which
// is the sink; window thread only, but for the control's put_Volume, which
// any thread may call.

#include "engine/animation/MediaPlayerMaker.h"
#include "platform/media/MediaPlayer.h"

#include <memory>
#include <string>
#include <vector>

class WindowEventPoster;

class QV_WMP {
public:
    // A control made by make, its picture in videoWindow (null: none shown),
    // local files only inside allowedFolders (empty: any), set to start by
    // itself and to repeat without end; sink is borrowed for the control's
    // life. Null when the window or the control cannot be made or set.
    static std::unique_ptr<QV_WMP> create(MediaEventSink& sink, const MediaPlayerMaker& make, HWND videoWindow,
        std::vector<std::string> allowedFolders);
    // The control goes first: no event reaches the sink afterwards.
    ~QV_WMP();
    QV_WMP(const QV_WMP&) = delete;
    QV_WMP& operator=(const QV_WMP&) = delete;

    IMediaPlayer& control() { return *m_control; }
    // What failed, for the error event: the control's code, E_FAIL when it tells none.
    HRESULT errorCode();

private:
    QV_WMP() = default;

    std::unique_ptr<WindowEventPoster> m_poster;
    std::unique_ptr<IMediaPlayer> m_control; // after the poster, so deleted before it
};
