/*
 * Converts decoded video to BGRx and copies each frame into a window. create builds a GStreamer
 * bin ending in an app sink, whose callbacks run on a streaming thread and pass each sample
 * through drawGuarded to draw. draw copies the rows into a bitmap kept selected in a memory DC,
 * which fitBitmap makes again when the frame size changes, then blits that bitmap to the window.
 * The callbacks hold a plain pointer to the object, so the pipeline must be stopped before the
 * object is destroyed.
 */
#include "platform/media/VideoOutput.h"

#include "platform/gdi/FramebufferWindow.h"

#include <gst/video/video.h>

#include <cstddef>
#include <cstring>

std::unique_ptr<VideoOutput> VideoOutput::create(HWND window)
{
    std::unique_ptr<VideoOutput> output(new VideoOutput(window));
    // TRUE gives the bin a ghost pad for videoconvert's unlinked input, so the bin can serve as a
    // video sink. sync=true releases frames at their clock time, and a full queue of two holds the
    // upstream back.
    output->m_bin = ownElement(gst_parse_bin_from_description(
        "videoconvert ! appsink name=frames sync=true max-buffers=2 caps=video/x-raw,format=BGRx", TRUE, nullptr));
    output->m_memoryDc = CreateCompatibleDC(nullptr);
    if (!output->m_bin || !output->m_memoryDc)
        return nullptr;
    GstRef<GstElement> frames(gst_bin_get_by_name(GST_BIN(output->m_bin.get()), "frames"));
    GstAppSinkCallbacks callbacks {};
    callbacks.new_preroll = &onPreroll;
    callbacks.new_sample = &onSample;
    // The callbacks struct is copied, so a local one will do. The VideoOutput's address stays the
    // same when the unique_ptr is returned.
    gst_app_sink_set_callbacks(GST_APP_SINK(frames.get()), &callbacks, output.get(), nullptr);
    return output;
}

VideoOutput::VideoOutput(HWND window)
    : m_window(window)
{
}

VideoOutput::~VideoOutput()
{
    // The bitmap goes first: freeBitmap still needs the memory DC to deselect it.
    freeBitmap();
    if (m_memoryDc)
        DeleteDC(m_memoryDc);
}

GstFlowReturn VideoOutput::onPreroll(GstAppSink* sink, gpointer self)
{
    // Preroll delivers the first frame while the pipeline is still pausing, so a paused video
    // shows a picture. The pull gives null at end of stream or once the sink is stopped.
    if (GstSample* sample = gst_app_sink_pull_preroll(sink)) {
        static_cast<VideoOutput*>(self)->drawGuarded(sample);
        gst_sample_unref(sample);
    }
    return GST_FLOW_OK;
}

GstFlowReturn VideoOutput::onSample(GstAppSink* sink, gpointer self)
{
    if (GstSample* sample = gst_app_sink_pull_sample(sink)) {
        static_cast<VideoOutput*>(self)->drawGuarded(sample);
        gst_sample_unref(sample);
    }
    return GST_FLOW_OK;
}

void VideoOutput::drawGuarded(GstSample* sample)
{
    // Nothing may leave a streaming thread's callback: a frame that cannot
    // be drawn is dropped.
    try {
        draw(sample);
    } catch (...) {
    }
}

void VideoOutput::draw(GstSample* sample)
{
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!buffer || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ))
        return;
    const int width = GST_VIDEO_FRAME_WIDTH(&frame);
    const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
    if (fitBitmap(width, height)) {
        const auto* source = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
        const std::ptrdiff_t stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
        const std::size_t columns = static_cast<std::size_t>(width);
        for (int y = 0; y < height; ++y) {
            // Source rows may be padded, bitmap rows are not. With width 100 and stride 448, row 2
            // is read from byte 896 and written from pixel 200.
            const std::uint8_t* from = source + y * stride;
            std::uint32_t* to = m_bits + static_cast<std::size_t>(y) * columns;
            std::memcpy(to, from, columns * 4);
            // BGRx is 0xXXRRGGBB in memory order; the framebuffer wants the top byte 0.
            for (std::size_t x = 0; x < columns; ++x)
                to[x] &= 0x00FFFFFFu;
        }
    }
    gst_video_frame_unmap(&frame);
    // Null here means fitBitmap had to replace the bitmap and could not.
    if (!m_bits)
        return;
    if (HDC dc = GetDC(m_window)) {
        BitBlt(dc, 0, 0, width, height, m_memoryDc, 0, 0, SRCCOPY);
        ReleaseDC(m_window, dc);
        const RECT drawn { 0, 0, width, height };
        InvalidateRect(m_window, &drawn, FALSE);
    }
}

bool VideoOutput::fitBitmap(int width, int height)
{
    if (m_bits && width == m_width && height == m_height)
        return true;
    freeBitmap();
    BITMAPINFO bitmapInfo {};
    bitmapInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bitmapInfo.bmiHeader.biWidth = width;
    bitmapInfo.bmiHeader.biHeight = -height; // top-down rows, as the frames come
    bitmapInfo.bmiHeader.biPlanes = 1;
    bitmapInfo.bmiHeader.biBitCount = 32;
    bitmapInfo.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_memoryDc, &bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap)
        return false;
    // The DC's former bitmap is kept because a bitmap cannot be deleted while it is selected;
    // freeBitmap puts the former one back first.
    m_previousBitmap = SelectObject(m_memoryDc, m_bitmap);
    m_bits = static_cast<std::uint32_t*>(bits);
    m_width = width;
    m_height = height;
    return true;
}

void VideoOutput::freeBitmap()
{
    if (!m_bitmap)
        return;
    SelectObject(m_memoryDc, m_previousBitmap);
    DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = 0;
    m_height = 0;
}
