#pragma once

// How the playback objects make their media-player controls: the media
// layer's createMediaPlayer, or a test's double. Called on the window thread.

#include "platform/media/GstMediaPlayer.h"
#include "platform/media/MediaPlayer.h"

#include <functional>
#include <memory>

using MediaPlayerMaker = std::function<std::unique_ptr<IMediaPlayer>(const MediaPlayerSetup& setup)>;
