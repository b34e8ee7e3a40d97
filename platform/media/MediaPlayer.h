#pragma once

// The media-player control as the system's code drives it: a source opened
// asynchronously, played, paused and stopped, its volume in hundredths of a
// decibel, its position, its play, open and ready states, and its events.
// Every call returns a code and never throws. Events are never raised from
// inside a call or from a thread of the player: they reach the owner's
// thread through the control's EventPoster (platform/media/EventPoster.h).
// Calls are made on the owner's thread, except put_Volume, which any thread
// may call (a fade runs on a playback worker).

#include "platform/base/WinTypes.h"

#include <string>

// Play states.
namespace MediaPlayState {
constexpr LONG Stopped = 0; // at the start, or where a seek left it
constexpr LONG Paused = 1;
constexpr LONG Playing = 2;
constexpr LONG Waiting = 3; // asked to play, held until the network source has buffered
constexpr LONG Closed = 6; // nothing is open
}

// Open states.
namespace MediaOpenState {
constexpr LONG Closed = 0;
constexpr LONG Opening = 5;
constexpr LONG Open = 6;
}

// Ready states: from Interactive on, the duration is known.
namespace MediaReadyState {
constexpr LONG Uninitialized = 0;
constexpr LONG Loading = 1;
constexpr LONG Interactive = 3; // a network source: playing while its data arrives
constexpr LONG Complete = 4; // a local file
}

// Volume bounds, in hundredths of a decibel.
constexpr LONG kMediaVolumeSilent = -10000;
constexpr LONG kMediaVolumeFull = 0;

// Error codes of the error event (ErrorCode).
constexpr HRESULT MEDIA_E_NOT_FOUND = static_cast<HRESULT>(0x80070002); // no such file or address
constexpr HRESULT MEDIA_E_REFUSED = static_cast<HRESULT>(0x80070005); // a source of a kind or place not allowed
constexpr HRESULT MEDIA_E_BAD_FORMAT = static_cast<HRESULT>(0x8007000B); // unreadable or unsupported media
constexpr HRESULT MEDIA_E_READ_FAULT = static_cast<HRESULT>(0x8007001E); // reading broke off, a stall included

// The control's events. Each runs on the owner's thread, posted.
class MediaEventSink {
public:
    virtual ~MediaEventSink() = default;
    virtual void OpenStateChange(LONG oldState, LONG newState) = 0;
    virtual void PlayStateChange(LONG oldState, LONG newState) = 0;
    virtual void ReadyStateChange(LONG readyState) = 0;
    // A network source started (true) or ended (false) buffering.
    virtual void Buffering(bool start) = 0;
    // ErrorCode and ErrorDescription tell what failed; the media is closed.
    virtual void Error() = 0;
    // The media reached its natural end (also between loops); result S_OK.
    virtual void EndOfStream(LONG result) = 0;
};

class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;

    // Whether an opened source starts playing by itself (true at first).
    virtual HRESULT put_AutoStart(bool autoStart) = 0;
    // How many times the media plays through; 0 repeats it without end (1 at first).
    virtual HRESULT put_PlayCount(LONG count) = 0;

    virtual HRESULT get_OpenState(LONG* state) = 0;
    virtual HRESULT get_PlayState(LONG* state) = 0;

    // The last error's text (CP949) and code; empty and 0 until an error.
    virtual HRESULT get_ErrorDescription(std::string* text) = 0;
    virtual HRESULT get_ErrorCode(LONG* code) = 0;

    // -10000 (silent) to 0 (full); values outside are clamped.
    virtual HRESULT put_Volume(LONG volume) = 0;
    virtual HRESULT get_Volume(LONG* volume) = 0;
    // Mute silences the sound and keeps the volume.
    virtual HRESULT put_Mute(bool mute) = 0;

    // Seconds from the start; a seek is clamped to the media. Outside an
    // open media the position is 0 and a seek does nothing.
    virtual HRESULT get_CurrentPosition(double* seconds) = 0;
    virtual HRESULT put_CurrentPosition(double seconds) = 0;
    // Seconds; 0 until the media is open, or when its length is unknown.
    virtual HRESULT get_Duration(double* seconds) = 0;
    // The video's natural size in pixels; 0 without video.
    virtual HRESULT get_ImageSourceWidth(LONG* width) = 0;
    virtual HRESULT get_ImageSourceHeight(LONG* height) = 0;

    // Play, Pause and Stop act on the open media; Stop returns to the start.
    // While the media is still opening they say how it starts.
    virtual HRESULT Play() = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Stop() = 0;
    // Closes what is open and opens name (CP949): an "http://" URL or a
    // local file. The call returns at once; the open state and, on a
    // failure or a refused name, the error event follow.
    virtual HRESULT Open(const std::string& name) = 0;
};
