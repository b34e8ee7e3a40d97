#pragma once

// The picture of a control's video: an app sink whose frames, BGRx at the
// video's natural size, are drawn into a framebuffer window from its top-left
// corner (clipped to the window). Owned by the control, which stops its
// pipeline before it goes; frames arrive on a streaming thread, the only one
// that uses the memory DC and bitmap.

#include "platform/gdi/Gdi.h"
#include "platform/media/GstHandles.h"

#include <gst/app/gstappsink.h>

#include <cstdint>
#include <memory>

class VideoOutput {
public:
    // window is borrowed: once it is destroyed, frames are no longer drawn.
    static std::unique_ptr<VideoOutput> create(HWND window);
    ~VideoOutput();
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;

    // The sink for the player's video.
    GstElement* element() const { return m_bin.get(); }

private:
    explicit VideoOutput(HWND window);
    static GstFlowReturn onPreroll(GstAppSink* sink, gpointer self);
    static GstFlowReturn onSample(GstAppSink* sink, gpointer self);
    void drawGuarded(GstSample* sample);
    void draw(GstSample* sample);
    // The memory DC's bitmap at the frame's size, made again only when it changes.
    bool fitBitmap(int width, int height);
    void freeBitmap();

    HWND m_window;
    GstRef<GstElement> m_bin;
    HDC m_memoryDc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    std::uint32_t* m_bits = nullptr; // m_bitmap's top-down rows
    int m_width = 0;
    int m_height = 0;
};
