#pragma once

// A control's way to its listener: events posted through the owner's poster
// reach the sink on the owner's thread, unless the control has cut them off
// (as it does when it goes), so that events still queued then are dropped.
// Owned by the control; post from any thread.

#include "platform/media/EventPoster.h"
#include "platform/media/MediaPlayer.h"

#include <memory>
#include <mutex>
#include <utility>

class MediaEvents {
public:
    // Both borrowed: the poster for the control's life; a null sink drops the events.
    MediaEvents(EventPoster& poster, MediaEventSink* sink)
        : m_poster(poster)
        , m_target(std::make_shared<Target>(sink))
    {
    }
    ~MediaEvents() { cutOff(); }
    MediaEvents(const MediaEvents&) = delete;
    MediaEvents& operator=(const MediaEvents&) = delete;

    // call(MediaEventSink&) runs later on the owner's thread.
    template<typename Call>
    void post(Call call)
    {
        m_poster.post([target = m_target, call = std::move(call)] {
            if (MediaEventSink* sink = target->sink())
                call(*sink);
        });
    }

    void cutOff() { m_target->cutOff(); }

private:
    class Target {
    public:
        explicit Target(MediaEventSink* sink)
            : m_sink(sink)
        {
        }
        MediaEventSink* sink() const
        {
            std::scoped_lock lock(m_mutex);
            return m_sink;
        }
        void cutOff()
        {
            std::scoped_lock lock(m_mutex);
            m_sink = nullptr;
        }

    private:
        mutable std::mutex m_mutex; // guards m_sink
        MediaEventSink* m_sink;
    };

    EventPoster& m_poster;
    std::shared_ptr<Target> m_target;
};
