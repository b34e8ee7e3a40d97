/*
 * Picks the sink that sound plays into. The device sink is tried first by really opening it, and a
 * fake sink takes its place when that fails or when the caller forces it. Only the fake sink
 * serves the observer: a handoff signal on the streaming thread copies each buffer out as floats
 * and passes them on.
 */
#include "platform/media/AudioOutput.h"

#include "platform/media/GstMediaPlayer.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// autoaudiosink puts a fakesink inside when no device opens.
bool playsIntoFake(GstElement* autoSink)
{
    bool fake = false;
    GstIterator* it = gst_bin_iterate_elements(GST_BIN(autoSink));
    // The value holds a reference to the element it was given, so it is reset before each next
    // step and unset at the end.
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElementFactory* factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
        if (factory && std::string_view(GST_OBJECT_NAME(factory)).find("fake") != std::string_view::npos)
            fake = true;
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return fake;
}

GstRef<GstElement> deviceSink()
{
    auto sink = ownElement(gst_element_factory_make("autoaudiosink", nullptr));
    if (!sink)
        return nullptr;
    // Going to READY opens the device and makes the automatic sink choose its child, so the check
    // for a fake one has to follow it. NULL then releases the device until the pipeline wants it.
    const bool opened = gst_element_set_state(sink.get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
    const bool works = opened && !playsIntoFake(sink.get());
    gst_element_set_state(sink.get(), GST_STATE_NULL);
    return works ? std::move(sink) : nullptr;
}

void onHandoff(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer observer)
{
    int channels = 1;
    if (GstCapsRef caps { gst_pad_get_current_caps(pad) })
        gst_structure_get_int(gst_caps_get_structure(caps.get(), 0), "channels", &channels);
    // Nothing may leave a streaming thread's callback: samples that cannot be
    // handed on go unseen.
    try {
        // Kept for each streaming thread, so that its storage is reused from buffer to buffer.
        thread_local std::vector<float> samples;
        samples.resize(gst_buffer_get_size(buffer) / sizeof(float));
        gst_buffer_extract(buffer, 0, samples.data(), samples.size() * sizeof(float));
        static_cast<AudioSampleObserver*>(observer)->samples(samples.data(), samples.size(), std::max(channels, 1));
    } catch (...) {
    }
}

GstRef<GstElement> fakeSink(AudioSampleObserver* observer)
{
    if (!observer)
        return ownElement(gst_parse_bin_from_description("fakesink sync=true", TRUE, nullptr));
    auto bin = ownElement(gst_parse_bin_from_description(
        "audioconvert ! audio/x-raw,format=F32LE,layout=interleaved ! fakesink name=out sync=true signal-handoffs=true",
        TRUE, nullptr));
    if (!bin)
        return nullptr;
    // The lookup returns a reference of its own, dropped on return; the bin keeps the element
    // alive.
    GstRef<GstElement> out(gst_bin_get_by_name(GST_BIN(bin.get()), "out"));
    g_signal_connect(out.get(), "handoff", G_CALLBACK(&onHandoff), observer);
    return bin;
}

} // namespace

GstRef<GstElement> makeAudioOutput(bool forceFake, AudioSampleObserver* observer)
{
    if (!forceFake) {
        if (auto sink = deviceSink())
            return sink;
    }
    return fakeSink(observer);
}
