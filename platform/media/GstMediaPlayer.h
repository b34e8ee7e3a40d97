#pragma once

// The media-player control over GStreamer's playbin. Sources go through
// resolveMediaSource (platform/media/MediaSource.h); an "http://" source
// gives up when its server stalls for longer than the network time-out of
// the settings (NetTimeoutSeconds, platform/net/NetSettings.h). The sound goes
// to the audio device, or to a fake sink that keeps real time where none
// works; the picture goes into a framebuffer window at the video's natural
// size. Each control drives its pipeline on a thread of its own and posts its
// events through the poster it was given.

#include "platform/gdi/Gdi.h"
#include "platform/media/MediaPlayer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class EventPoster;

// Receives the samples that reach the fake audio sink: interleaved 32-bit
// floats, count of them in all. Called on a streaming thread of the pipeline.
class AudioSampleObserver {
public:
    virtual ~AudioSampleObserver() = default;
    virtual void samples(const float* data, std::size_t count, int channels) = 0;
};

struct MediaPlayerSetup {
    // Where the events go, and whose handler runs them; both borrowed, the
    // poster for the control's life. A null sink drops the events.
    EventPoster* poster = nullptr;
    MediaEventSink* sink = nullptr;
    // A framebuffer window for the picture (borrowed); null shows none.
    HWND videoWindow = nullptr;
    // Folders (CP949) that local files must lie in; empty allows any regular file.
    std::vector<std::string> allowedFolders;
    // The fake sink even where an audio device works, and who watches its
    // samples (borrowed; for the control's life).
    bool fakeAudio = false;
    AudioSampleObserver* audioObserver = nullptr;
};

// Null when GStreamer cannot start or lacks its player or sink elements, or
// the setup has no poster.
std::unique_ptr<IMediaPlayer> createMediaPlayer(const MediaPlayerSetup& setup);
