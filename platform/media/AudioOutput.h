#pragma once

// The element a control's sound goes to: the audio device when one works,
// else a fake sink that keeps real time, so that a machine without sound
// still plays. The fake sink hands its samples to an observer, if one is
// given. Made on the control's owner thread.

#include "platform/media/GstHandles.h"

class AudioSampleObserver;

// forceFake takes the fake sink even where a device works. The observer is
// borrowed and must outlive the pipeline that plays into the sink.
GstRef<GstElement> makeAudioOutput(bool forceFake, AudioSampleObserver* observer);
