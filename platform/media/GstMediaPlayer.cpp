/*
 * Plays media through a GStreamer playbin driven from one loop thread. A call on the control marks
 * what must show at once, posts a command and returns; the loop thread runs it, and the pipeline's
 * answers come back there as bus messages. Opening goes to PAUSED, and the first ASYNC_DONE
 * completes it and starts, pauses or stops the media as asked. Each change is first published
 * under m_mutex and then posted as an event, so a listener that calls a getter finds the new state
 * or a later one. Errors lead to fail(), which closes the media.
 */
#include "platform/media/GstMediaPlayer.h"

#include "platform/base/Cp949.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/GstHandles.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/MediaLoop.h"
#include "platform/media/MediaSource.h"
#include "platform/media/VideoOutput.h"
#include "platform/net/NetSettings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

namespace {

// playbin's flags: video, audio and its own volume; no subtitles, no visualisation.
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x10;

bool startGstreamer()
{
    // A local static is set up once even with several threads calling, and a failed start is
    // remembered, not tried again.
    static const bool started = gst_init_check(nullptr, nullptr, nullptr) != FALSE;
    return started;
}

// Hundredths of a decibel to a linear gain; the floor is silence itself.
double gainOf(LONG volume)
{
    // The exponent is volume / 2000: 0 gives 1.0, -600 about 0.5 and -2000 gives 0.1.
    return volume <= kMediaVolumeSilent ? 0.0 : std::pow(10.0, volume / 2000.0);
}

// fromSource: the error came from the element that reads the media.
HRESULT errorCodeOf(const GError* error, bool fromSource)
{
    if (error->domain == GST_RESOURCE_ERROR) {
        switch (error->code) {
        case GST_RESOURCE_ERROR_NOT_FOUND:
            return MEDIA_E_NOT_FOUND;
        case GST_RESOURCE_ERROR_OPEN_READ:
        case GST_RESOURCE_ERROR_READ:
        case GST_RESOURCE_ERROR_SEEK:
            return MEDIA_E_READ_FAULT;
        default:
            // Other resource errors get the general code even when the source raised them; the
            // stream tests below are for other domains.
            return E_FAIL;
        }
    }
    // A source whose reading broke off says no more than that its stream failed.
    if (fromSource && error->domain == GST_STREAM_ERROR && error->code == GST_STREAM_ERROR_FAILED)
        return MEDIA_E_READ_FAULT;
    // Has to come after the source test, which takes one code out of the same stream domain.
    if (error->domain == GST_STREAM_ERROR
        || (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN))
        return MEDIA_E_BAD_FORMAT;
    return E_FAIL;
}

// The control: calls on the owner's thread post commands to the loop thread,
// which alone drives the pipeline and changes the states; the getters read
// what the loop thread published.
class GstMediaPlayer final : public IMediaPlayer {
public:
    GstMediaPlayer(const MediaPlayerSetup& setup, GstRef<GstElement> playbin, std::unique_ptr<VideoOutput> video);
    ~GstMediaPlayer() override;
    GstMediaPlayer(const GstMediaPlayer&) = delete;
    GstMediaPlayer& operator=(const GstMediaPlayer&) = delete;

    HRESULT put_AutoStart(bool autoStart) override;
    HRESULT put_PlayCount(LONG count) override;
    HRESULT get_OpenState(LONG* state) override;
    HRESULT get_PlayState(LONG* state) override;
    HRESULT get_ErrorDescription(std::string* text) override;
    HRESULT get_ErrorCode(LONG* code) override;
    HRESULT put_Volume(LONG volume) override;
    HRESULT get_Volume(LONG* volume) override;
    HRESULT put_Mute(bool mute) override;
    HRESULT get_CurrentPosition(double* seconds) override;
    HRESULT put_CurrentPosition(double seconds) override;
    HRESULT get_Duration(double* seconds) override;
    HRESULT get_ImageSourceWidth(LONG* width) override;
    HRESULT get_ImageSourceHeight(LONG* height) override;
    HRESULT Play() override;
    HRESULT Pause() override;
    HRESULT Stop() override;
    HRESULT Open(const std::string& name) override;

private:
    enum class Wanted { Stopped, Paused, Playing };

    // What the getters read; written by the loop thread (and a seek's
    // target by the calls), guarded by m_mutex.
    struct Published {
        LONG openState = MediaOpenState::Closed;
        LONG playState = MediaPlayState::Closed;
        LONG readyState = MediaReadyState::Uninitialized;
        double duration = 0;
        LONG width = 0;
        LONG height = 0;
        HRESULT errorCode = S_OK;
        std::string errorText;
        // The position a seek goes to, answered until the seek has settled.
        std::optional<double> seekTarget;
        // Number of the latest seek marked by markSeek.
        unsigned seekSerial = 0;
        // Number of the latest seek the loop thread has dealt with. It differs from seekSerial
        // while a newer seek is still queued, and then the target must stay.
        unsigned seekIssued = 0;
    };

    // Copies one published field under the lock. Copying the error text can run out of memory, and
    // that must come back as a result, not as an exception.
    template<typename T>
    HRESULT answer(T* out, T Published::*field) const
    {
        if (!out)
            return E_POINTER;
        try {
            std::scoped_lock lock(m_mutex);
            *out = m_published.*field;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    HRESULT command(void (GstMediaPlayer::*run)());
    unsigned markSeek(double seconds);

    // Loop thread only.
    void onMessage(GstMessage* message);
    void openMedia(const MediaSource& source);
    void closePipeline();
    void onPrerolled();
    void readMediaFacts();
    void onAsyncDone();
    void onEndOfStream();
    void onBuffering(GstMessage* message);
    void onError(GstMessage* message);
    void fail(HRESULT code, std::string description);
    void runPlay();
    void runPause();
    void runStop(unsigned serial);
    void runSeek(double seconds, unsigned serial);
    void setPipelineState(GstState state);
    void rewind(GstState state);
    void setOpenState(LONG state);
    void setReadyState(LONG state);
    void updatePlayState();
    LONG derivedPlayState(LONG current) const;

    static void onSourceSetup(GstElement* playbin, GstElement* source, gpointer self);

    MediaEvents m_events;
    const std::vector<std::string> m_allowedFolders;
    // Whole seconds, rounded up: 1500 ms becomes 2, and 1 ms becomes 1 where plain division would
    // give 0.
    const guint m_timeoutSeconds;
    GstRef<GstElement> m_playbin;
    std::unique_ptr<VideoOutput> m_video; // null without a window

    std::atomic<bool> m_autoStart { true };
    // 0 repeats without end.
    std::atomic<LONG> m_playCount { 1 };
    std::atomic<LONG> m_volume { kMediaVolumeFull };
    std::mutex m_volumeMutex; // keeps the stored and the applied volume in step

    mutable std::mutex m_mutex; // guards m_published
    Published m_published;

    // The loop thread's own.
    Wanted m_wanted = Wanted::Stopped;
    std::optional<Wanted> m_requested; // asked for while the media was opening
    // The state playbin last reported on the bus, which lags behind the one asked for.
    GstState m_reached = GST_STATE_NULL;
    bool m_network = false;
    // Set from the start of an open until its preroll or failure. It and m_prerolled are not both
    // set; with both clear there is no media, and play, pause and error handling do nothing.
    bool m_opening = false;
    bool m_prerolled = false;
    bool m_buffering = false;
    // Ends reached since the media last started from Stopped.
    LONG m_playsDone = 0;

    std::unique_ptr<MediaLoop> m_loop; // last: its thread uses all of the above
};

GstMediaPlayer::GstMediaPlayer(const MediaPlayerSetup& setup, GstRef<GstElement> playbin,
    std::unique_ptr<VideoOutput> video)
    : m_events(*setup.poster, setup.sink)
    , m_allowedFolders(setup.allowedFolders)
    , m_timeoutSeconds(static_cast<guint>((readNetSettings().timeoutMs + 999) / 1000))
    , m_playbin(std::move(playbin))
    , m_video(std::move(video))
{
    g_object_set(m_playbin.get(), "flags", kPlayFlags, "volume", 1.0, "mute", FALSE, nullptr);
    g_signal_connect(m_playbin.get(), "source-setup", G_CALLBACK(&onSourceSetup), this);
    GstRef<GstBus> bus(gst_element_get_bus(m_playbin.get()));
    m_loop = std::make_unique<MediaLoop>(bus.get(), [this](GstMessage* message) { onMessage(message); });
}

GstMediaPlayer::~GstMediaPlayer()
{
    // Events are cut off first, so that work still going on during the shutdown reaches no sink.
    // The loop goes next, while the fields its handlers use still exist.
    m_events.cutOff();
    m_loop.reset();
    // Unblocks a source stuck on its server and stops every streaming thread,
    // so that nothing calls the video output or the sample observer after.
    gst_element_set_state(m_playbin.get(), GST_STATE_NULL);
}

void GstMediaPlayer::onSourceSetup(GstElement*, GstElement* source, gpointer self)
{
    // Sources differ in their properties, a file source having no time-out for instance, and
    // setting one that is missing makes GLib warn. So the class is asked first.
    GObjectClass* type = G_OBJECT_GET_CLASS(source);
    if (g_object_class_find_property(type, "timeout"))
        g_object_set(source, "timeout", static_cast<GstMediaPlayer*>(self)->m_timeoutSeconds, nullptr);
    // A retry would wait out the time-out again.
    if (g_object_class_find_property(type, "retries"))
        g_object_set(source, "retries", 0, nullptr);
}

// The calls.

HRESULT GstMediaPlayer::put_AutoStart(bool autoStart)
{
    m_autoStart = autoStart;
    return S_OK;
}

HRESULT GstMediaPlayer::put_PlayCount(LONG count)
{
    if (count < 0)
        return E_INVALIDARG;
    m_playCount = count;
    return S_OK;
}

HRESULT GstMediaPlayer::get_OpenState(LONG* state)
{
    return answer(state, &Published::openState);
}

HRESULT GstMediaPlayer::get_PlayState(LONG* state)
{
    return answer(state, &Published::playState);
}

HRESULT GstMediaPlayer::get_ErrorDescription(std::string* text)
{
    return answer(text, &Published::errorText);
}

HRESULT GstMediaPlayer::get_ErrorCode(LONG* code)
{
    return answer(code, &Published::errorCode);
}

HRESULT GstMediaPlayer::put_Volume(LONG volume)
{
    // A volume out of range is held to the nearer end, not refused, and get_Volume answers the
    // held value.
    volume = std::clamp(volume, kMediaVolumeSilent, kMediaVolumeFull);
    std::scoped_lock lock(m_volumeMutex);
    m_volume = volume;
    g_object_set(m_playbin.get(), "volume", gainOf(volume), nullptr);
    return S_OK;
}

HRESULT GstMediaPlayer::get_Volume(LONG* volume)
{
    if (!volume)
        return E_POINTER;
    *volume = m_volume;
    return S_OK;
}

HRESULT GstMediaPlayer::put_Mute(bool mute)
{
    // Mute is a switch apart from the volume, so the gain is still there when the sound comes
    // back.
    g_object_set(m_playbin.get(), "mute", mute ? TRUE : FALSE, nullptr);
    return S_OK;
}

HRESULT GstMediaPlayer::get_CurrentPosition(double* seconds)
{
    if (!seconds)
        return E_POINTER;
    *seconds = 0;
    {
        std::scoped_lock lock(m_mutex);
        if (m_published.openState != MediaOpenState::Open)
            return S_OK;
        if (m_published.seekTarget) {
            *seconds = *m_published.seekTarget;
            return S_OK;
        }
    }
    // Asked with the lock released, so that a slow answer from the pipeline does not hold up the
    // loop thread's publishing. A failed query leaves the 0 set above.
    gint64 position = -1;
    if (gst_element_query_position(m_playbin.get(), GST_FORMAT_TIME, &position) && position > 0)
        *seconds = static_cast<double>(position) / GST_SECOND;
    return S_OK;
}

HRESULT GstMediaPlayer::put_CurrentPosition(double seconds)
{
    // Infinity and NaN would pass through the limits below into a conversion to whole nanoseconds
    // that has no result for them.
    if (!std::isfinite(seconds))
        return E_INVALIDARG;
    try {
        unsigned serial = 0;
        {
            std::scoped_lock lock(m_mutex);
            if (m_published.openState != MediaOpenState::Open)
                return S_OK;
            // With a duration of 10, 15 becomes 10 and -3 becomes 0. A duration of 0 means
            // unknown, so there is no upper limit then.
            seconds = std::max(seconds, 0.0);
            if (m_published.duration > 0)
                seconds = std::min(seconds, m_published.duration);
        }
        // Marked on the caller's thread, so that a read straight after this call answers the new
        // position though the seek has not run. markSeek locks m_mutex itself, hence the block
        // above has ended.
        serial = markSeek(seconds);
        m_loop->post([this, seconds, serial] { runSeek(seconds, serial); });
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT GstMediaPlayer::get_Duration(double* seconds)
{
    return answer(seconds, &Published::duration);
}

HRESULT GstMediaPlayer::get_ImageSourceWidth(LONG* width)
{
    return answer(width, &Published::width);
}

HRESULT GstMediaPlayer::get_ImageSourceHeight(LONG* height)
{
    return answer(height, &Published::height);
}

// S_OK says only that the command was queued. What becomes of it shows in the states and events.
HRESULT GstMediaPlayer::command(void (GstMediaPlayer::*run)())
{
    try {
        m_loop->post([this, run] { (this->*run)(); });
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT GstMediaPlayer::Play()
{
    return command(&GstMediaPlayer::runPlay);
}

HRESULT GstMediaPlayer::Pause()
{
    return command(&GstMediaPlayer::runPause);
}

HRESULT GstMediaPlayer::Stop()
{
    try {
        bool open = false;
        {
            // Without open media no target is marked and serial 0 goes along, as the count starts
            // at 1.
            std::scoped_lock lock(m_mutex);
            open = m_published.openState == MediaOpenState::Open;
        }
        // The position reads 0 from here on, as the rewind will leave it.
        const unsigned serial = open ? markSeek(0) : 0;
        m_loop->post([this, serial] { runStop(serial); });
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT GstMediaPlayer::Open(const std::string& name)
{
    try {
        // The name is resolved on the caller's thread, but a name that fails is not reported by
        // this result: the error travels in the source, and openMedia turns it into the Error
        // event.
        MediaSource source = resolveMediaSource(name, m_allowedFolders);
        m_loop->post([this, source = std::move(source)] { openMedia(source); });
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

unsigned GstMediaPlayer::markSeek(double seconds)
{
    std::scoped_lock lock(m_mutex);
    m_published.seekTarget = seconds;
    // The newest seek replaces the target of the older ones, and its number tells later whether it
    // is the one that settled.
    return ++m_published.seekSerial;
}

// The loop thread.

void GstMediaPlayer::onMessage(GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_STATE_CHANGED:
        // The elements inside playbin post their state changes on the same bus; only playbin's own
        // tells whether the whole is playing.
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(m_playbin.get())) {
            gst_message_parse_state_changed(message, nullptr, &m_reached, nullptr);
            updatePlayState();
        }
        break;
    case GST_MESSAGE_ASYNC_DONE:
        onAsyncDone();
        break;
    case GST_MESSAGE_EOS:
        onEndOfStream();
        break;
    case GST_MESSAGE_BUFFERING:
        onBuffering(message);
        break;
    case GST_MESSAGE_ERROR:
        onError(message);
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        // A length may be found or corrected during play. Before the preroll there is no need, as
        // onPrerolled reads the facts itself.
        if (m_prerolled)
            readMediaFacts();
        break;
    default:
        break;
    }
}

void GstMediaPlayer::openMedia(const MediaSource& source)
{
    // playbin takes up a new address on its way up from READY, so the old media has to be brought
    // down first.
    closePipeline();
    {
        std::scoped_lock lock(m_mutex);
        m_published.errorCode = S_OK;
        m_published.errorText.clear();
    }
    if (!source.ok()) {
        fail(source.error, source.description);
        return;
    }
    m_network = source.network;
    g_object_set(m_playbin.get(), "uri", source.uri.c_str(), nullptr);
    // Must be set before the pipeline starts: onAsyncDone knows the opening by it, and onError
    // drops an error that comes with neither this nor m_prerolled set.
    m_opening = true;
    setOpenState(MediaOpenState::Opening);
    setReadyState(MediaReadyState::Loading);
    // PAUSED loads the media up to its first data without playing it. Success here mostly means
    // under way; the rest follows in onPrerolled.
    if (gst_element_set_state(m_playbin.get(), GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE)
        return;
    // A source that fails at once (a missing file) has left its error on the bus.
    GstRef<GstBus> bus(gst_element_get_bus(m_playbin.get()));
    GstMessageRef error(gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR));
    if (error)
        onError(error.get());
    else
        fail(E_FAIL, "The media cannot be opened.");
}

void GstMediaPlayer::closePipeline()
{
    // Going to NULL stops the streaming threads, and a pipeline by default drops what is left on
    // its bus, so old messages are not taken for the next media's.
    gst_element_set_state(m_playbin.get(), GST_STATE_NULL);
    // Set by hand, as the dropped messages include the state changes that would have told it.
    m_reached = GST_STATE_NULL;
    m_opening = false;
    m_prerolled = false;
    m_buffering = false;
    m_wanted = Wanted::Stopped;
    m_requested.reset();
    m_playsDone = 0;
    {
        std::scoped_lock lock(m_mutex);
        m_published.duration = 0;
        m_published.width = 0;
        m_published.height = 0;
        m_published.seekTarget.reset();
    }
    // With both flags clear this publishes Closed. The open state is left to the callers:
    // openMedia goes on to Opening, fail to Closed.
    updatePlayState();
}

void GstMediaPlayer::onPrerolled()
{
    m_opening = false;
    m_prerolled = true;
    // Read before the open state changes, so that a listener told of Open finds the duration and
    // size in place.
    readMediaFacts();
    setOpenState(MediaOpenState::Open);
    setReadyState(m_network ? MediaReadyState::Interactive : MediaReadyState::Complete);
    // A call made during the opening wins over the auto start: with it on, a Pause during loading
    // ends in Paused.
    m_wanted = m_requested.value_or(m_autoStart ? Wanted::Playing : Wanted::Stopped);
    m_requested.reset();
    // While data is still filling, the start is left to onBuffering, which makes it when the fill
    // completes.
    if (m_wanted == Wanted::Playing && !m_buffering)
        setPipelineState(GST_STATE_PLAYING);
    updatePlayState();
}

void GstMediaPlayer::readMediaFacts()
{
    gint64 length = -1;
    // Nanoseconds to seconds: 2500000000 gives 2.5. A live stream or a failed query gives 0, which
    // the seek limit reads as unknown.
    const double duration = gst_element_query_duration(m_playbin.get(), GST_FORMAT_TIME, &length) && length > 0
        ? static_cast<double>(length) / GST_SECOND
        : 0.0;
    gint width = 0;
    gint height = 0;
    GstPad* pad = nullptr;
    // Gives the first video stream's pad with a reference that must be dropped, or null for media
    // without video, whose size stays 0 x 0.
    g_signal_emit_by_name(m_playbin.get(), "get-video-pad", 0, &pad);
    if (pad) {
        if (GstCapsRef caps { gst_pad_get_current_caps(pad) }) {
            const GstStructure* format = gst_caps_get_structure(caps.get(), 0);
            gst_structure_get_int(format, "width", &width);
            gst_structure_get_int(format, "height", &height);
        }
        gst_object_unref(pad);
    }
    std::scoped_lock lock(m_mutex);
    m_published.duration = duration;
    m_published.width = std::max(width, 0);
    m_published.height = std::max(height, 0);
}

void GstMediaPlayer::onAsyncDone()
{
    // The same message ends the opening's preroll and each later flushing seek; the flag tells
    // them apart.
    if (m_opening) {
        onPrerolled();
        return;
    }
    std::scoped_lock lock(m_mutex);
    // Say seeks 1 and 2 were marked and only 1 was issued: its completion finds 1 against 2 and
    // keeps the target, so the position does not jump back. Once 2 is issued the numbers agree and
    // the live position is answered again.
    if (m_published.seekIssued == m_published.seekSerial)
        m_published.seekTarget.reset();
}

void GstMediaPlayer::onEndOfStream()
{
    if (!m_prerolled)
        return;
    // Posted at the end of each pass, repeats included.
    m_events.post([](MediaEventSink& sink) { sink.EndOfStream(S_OK); });
    ++m_playsDone;
    // Read once, as the owner may change it meanwhile. With a count of 3, the first two ends give
    // 1 and 2 and rewind; the third gives 3 and stops.
    const LONG count = m_playCount;
    if (m_wanted == Wanted::Playing && (count == 0 || m_playsDone < count)) {
        rewind(GST_STATE_PLAYING);
        return;
    }
    // Set before the seek, because runSeek chooses between PLAYING and PAUSED by it.
    m_wanted = Wanted::Stopped;
    m_playsDone = 0;
    runSeek(0, markSeek(0));
    updatePlayState();
}

void GstMediaPlayer::onBuffering(GstMessage* message)
{
    if (!m_opening && !m_prerolled)
        return;
    gint percent = 100;
    gst_message_parse_buffering(message, &percent);
    // Only crossing 100 counts: reports of 10, 40 and 100 post one start and one stop, since the
    // test below drops repeats.
    const bool filling = percent < 100;
    if (filling == m_buffering)
        return;
    m_buffering = filling;
    m_events.post([filling](MediaEventSink& sink) { sink.Buffering(filling); });
    // Held still while the data catches up, as a network player does.
    if (m_prerolled && m_wanted == Wanted::Playing)
        setPipelineState(filling ? GST_STATE_PAUSED : GST_STATE_PLAYING);
    updatePlayState();
}

void GstMediaPlayer::onError(GstMessage* message)
{
    // One error per media: the first closes it.
    if (!m_opening && !m_prerolled)
        return;
    GError* raw = nullptr;
    gst_message_parse_error(message, &raw, nullptr);
    GErrorRef error(raw);
    if (!error) {
        fail(E_FAIL, "The media cannot be played.");
        return;
    }
    GstObject* from = GST_MESSAGE_SRC(message);
    // The source flag marks elements that bring data in, which lets errorCodeOf tell a broken read
    // from a bad format.
    const bool fromSource = from && GST_IS_ELEMENT(from) && GST_OBJECT_FLAG_IS_SET(from, GST_ELEMENT_FLAG_SOURCE);
    fail(errorCodeOf(error.get(), fromSource), utf8ToCp949(error->message ? error->message : ""));
}

void GstMediaPlayer::fail(HRESULT code, std::string description)
{
    // Everything is published before the Error event goes out, so its handler finds the code, the
    // text and the closed state. Clearing both flags here also makes onError ignore the further
    // errors one failure tends to bring.
    closePipeline();
    {
        std::scoped_lock lock(m_mutex);
        m_published.errorCode = code;
        m_published.errorText = std::move(description);
    }
    setOpenState(MediaOpenState::Closed);
    setReadyState(MediaReadyState::Uninitialized);
    m_events.post([](MediaEventSink& sink) { sink.Error(); });
}

void GstMediaPlayer::runPlay()
{
    // While opening, the wish is only noted, a later one replacing it, and onPrerolled carries it
    // out. Without media the call does nothing.
    if (!m_prerolled) {
        if (m_opening)
            m_requested = Wanted::Playing;
        return;
    }
    // Play from Stopped counts its passes from the start; Play after a pause goes on with the
    // count it had.
    if (m_wanted == Wanted::Stopped)
        m_playsDone = 0;
    m_wanted = Wanted::Playing;
    if (!m_buffering)
        setPipelineState(GST_STATE_PLAYING);
    updatePlayState();
}

void GstMediaPlayer::runPause()
{
    if (!m_prerolled) {
        if (m_opening)
            m_requested = Wanted::Paused;
        return;
    }
    // Noted even if buffering already holds the pipeline in PAUSED: onBuffering resumes only when
    // Playing is wanted, so a full buffer does not undo the pause.
    m_wanted = Wanted::Paused;
    setPipelineState(GST_STATE_PAUSED);
    updatePlayState();
}

void GstMediaPlayer::runStop(unsigned serial)
{
    if (!m_prerolled) {
        if (m_opening)
            m_requested = Wanted::Stopped;
        return;
    }
    m_wanted = Wanted::Stopped;
    m_playsDone = 0;
    // Stop leaves the media open and prerolled at its start, in PAUSED, so that Play can follow
    // without another Open.
    runSeek(0, serial);
    updatePlayState();
}

void GstMediaPlayer::runSeek(double seconds, unsigned serial)
{
    bool issued = false;
    // Going to the start takes rewind's path, which also works for a network source by loading
    // anew. Other positions need a true seek, which may be refused.
    if (m_prerolled && seconds <= 0) {
        rewind(m_wanted == Wanted::Playing && !m_buffering ? GST_STATE_PLAYING : GST_STATE_PAUSED);
        issued = true;
    } else if (m_prerolled) {
        issued = gst_element_seek_simple(m_playbin.get(), GST_FORMAT_TIME,
            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
            static_cast<gint64>(std::llround(seconds * GST_SECOND)));
    }
    std::scoped_lock lock(m_mutex);
    // Written before the seek's completion can be handled, because this same thread handles the
    // bus messages.
    m_published.seekIssued = serial;
    // A seek that cannot be made leaves the position where it was.
    if (!issued && serial == m_published.seekSerial)
        m_published.seekTarget.reset();
}

void GstMediaPlayer::setPipelineState(GstState state)
{
    gst_element_set_state(m_playbin.get(), state);
}

// Back to the start, then on in state. A network source starts again with a
// new request: a seek there needs ranges, which a server need not serve.
void GstMediaPlayer::rewind(GstState state)
{
    if (m_network)
        setPipelineState(GST_STATE_READY);
    // The state is set before the seek. The seek's flush also clears the end-of-stream condition,
    // without which a finished pipeline would not play again.
    setPipelineState(state);
    if (!m_network)
        gst_element_seek_simple(m_playbin.get(), GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
}

void GstMediaPlayer::setOpenState(LONG state)
{
    LONG old = 0;
    {
        std::scoped_lock lock(m_mutex);
        old = m_published.openState;
        if (old == state)
            return;
        m_published.openState = state;
    }
    // Posted after the lock is released, so that no other lock is taken under m_mutex.
    m_events.post([old, state](MediaEventSink& sink) { sink.OpenStateChange(old, state); });
}

void GstMediaPlayer::setReadyState(LONG state)
{
    {
        std::scoped_lock lock(m_mutex);
        if (m_published.readyState == state)
            return;
        m_published.readyState = state;
    }
    m_events.post([state](MediaEventSink& sink) { sink.ReadyStateChange(state); });
}

void GstMediaPlayer::updatePlayState()
{
    LONG old = 0;
    LONG now = 0;
    {
        std::scoped_lock lock(m_mutex);
        old = m_published.playState;
        // Worked out under the lock that guards the old value, so that the pair in the event
        // belongs together.
        now = derivedPlayState(old);
        if (now == old)
            return;
        m_published.playState = now;
    }
    m_events.post([old, now](MediaEventSink& sink) { sink.PlayStateChange(old, now); });
}

// The state a listener sees: what was asked for, once the pipeline is there;
// until then the state it had.
LONG GstMediaPlayer::derivedPlayState(LONG current) const
{
    // Media that is still opening counts as Closed too.
    if (!m_prerolled)
        return MediaPlayState::Closed;
    switch (m_wanted) {
    case Wanted::Stopped:
        return MediaPlayState::Stopped;
    case Wanted::Paused:
        return MediaPlayState::Paused;
    case Wanted::Playing:
        break;
    }
    if (m_buffering)
        return MediaPlayState::Waiting;
    // After Play from Stopped this stays Stopped until the bus reports PLAYING, which calls
    // updatePlayState again. A repeat's rewind likewise keeps Playing, though the pipeline may
    // leave that state for a moment.
    return m_reached == GST_STATE_PLAYING ? MediaPlayState::Playing : current;
}

GstRef<GstElement> plainVideoSink()
{
    auto sink = ownElement(gst_element_factory_make("fakesink", nullptr));
    // Keeps the frames to the clock; otherwise video without sound would rush through as fast as
    // it decodes.
    if (sink)
        g_object_set(sink.get(), "sync", TRUE, nullptr);
    return sink;
}

} // namespace

// Builds the player, or gives null when the poster, GStreamer, playbin or a needed sink is not
// there. The poster is tested first, as the constructor dereferences it.
std::unique_ptr<IMediaPlayer> createMediaPlayer(const MediaPlayerSetup& setup)
{
    if (!setup.poster || !startGstreamer())
        return nullptr;
    try {
        auto playbin = ownElement(gst_element_factory_make("playbin", nullptr));
        auto audio = makeAudioOutput(setup.fakeAudio, setup.audioObserver);
        std::unique_ptr<VideoOutput> video = setup.videoWindow ? VideoOutput::create(setup.videoWindow) : nullptr;
        // Without a window the video still plays, unseen, so that its size is known.
        auto unseen = video ? GstRef<GstElement>() : plainVideoSink();
        if (!playbin || !audio || (!video && !unseen))
            return nullptr;
        // playbin takes its own references to the sinks, so the local holders may go at the end of
        // this function; the video output moves into the player.
        g_object_set(playbin.get(), "audio-sink", audio.get(), "video-sink", video ? video->element() : unseen.get(),
            nullptr);
        return std::make_unique<GstMediaPlayer>(setup, std::move(playbin), std::move(video));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
