/*
 * Plays a sample in a child window through a chosen effect, over and over: a short text for the
 * text kinds, pictures for image effects and transitions. A tick advances the frame number and the
 * time and invalidates the window; the drawing happens in WM_PAINT. Ticks come from the window's
 * own scheduler thread or, without its own clock, from outside, so m_frameLock guards the effect,
 * the pictures and the counters. Text effects are bound as soon as they are set, while picture
 * effects are prepared by the next paint.
 */
#include "editor/QV_PreviewWnd.h"

#include "editor/EditorModule.h"
#include "engine/animation/MotionRequest.h"
#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/text/GlyphHandle.h"
#include "engine/graphics/text/QV_CharData.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/MotionKit.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowPaint.h"

#include <string_view>

namespace {

constexpr const char* kClassName = "VuzoEffectPreview";
constexpr char16_t kSampleText[] = u"가나다라";
// The characters of kSampleText without its terminator; the layout loop and the motion and shader
// requests rely on it.
constexpr int kSampleLength = 4;
constexpr const char* kSampleFace = "굴림체";
constexpr int kSampleSize = 20;
constexpr std::uint32_t kSampleColour = 0xFFFFFFFFu;

bool registerPreviewClass(WNDPROC proc)
{
    // A static local registers the class once, at the first call; a failure is remembered too and
    // not tried again.
    static const bool registered = [proc] {
        WNDCLASSA c {};
        c.lpfnWndProc = proc;
        c.lpszClassName = kClassName;
        return RegisterClassA(&c) != 0;
    }();
    return registered;
}

// Splits the kinds in two: the text kinds work with m_effect, m_context and m_bound, the others
// with m_tasks, m_effectState and m_prepared.
bool isTextKind(int kind) { return kind == EffectCatalogue::kAnimater || kind == EffectCatalogue::kShader; }

} // namespace

QV_PreviewWnd::QV_PreviewWnd(int kind, QV_TextManager* textSource, const EffectCatalogue& catalogue, bool ownClock)
    : m_kind(kind)
    , m_textSource(textSource)
    , m_catalogue(catalogue)
    , m_ownClock(ownClock)
    , m_framesPerSecond(isTextKind(kind) ? 60 : 30)
    , m_control(this, nullptr)
{
}

QV_PreviewWnd::~QV_PreviewWnd()
{
    // DestroyWindow sends WM_DESTROY before it returns, so onDestroy then runs twice. The reset
    // scheduler and the cleared flags keep the second run from stopping the worker or the effect
    // again.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    // A window that was never made still may not leave a worker behind.
    onDestroy();
}

HWND QV_PreviewWnd::create(HWND parent, const RECT& rect)
{
    if (m_window || !registerPreviewClass(&QV_PreviewWnd::windowProc))
        return nullptr;
    CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, editorModule(), this);
    // Set by windowProc during WM_CREATE, so it is null when creation failed before that message.
    return m_window;
}

LRESULT QV_PreviewWnd::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* self = static_cast<QV_PreviewWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<QV_PreviewWnd*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that come before WM_CREATE, such as WM_NCCREATE, find no object yet and get the
    // default handling.
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    // Unlinked only after handle has run, since handle works with m_window. Later messages such as
    // WM_NCDESTROY take the default path, and create may be called again.
    if (message == WM_DESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->m_window = nullptr;
    }
    return result;
}

LRESULT QV_PreviewWnd::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_DISPLAYCHANGE: {
        // Waits for a tick or a paint under way.
        std::scoped_lock lock(m_frameLock);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased; erasing it between frames would make the preview
        // flicker.
        return 1;
    default:
        return DefWindowProcA(m_window, message, wParam, lParam);
    }
}

bool QV_PreviewWnd::loadSample(ImageSurface& picture) const
{
    for (const BitmapResource& resource : bitmapResources())
        if (std::string_view(resource.name) == kSamplePicture)
            return picture.loadFromMemory(resource.bytes.data(), resource.bytes.size(), nullptr) == kImageLoaded;
    return false;
}

void QV_PreviewWnd::fitPicture(ImageSurface& picture) const
{
    if (m_width > 0 && m_height > 0)
        picture.fitSize(m_width, m_height);
}

void QV_PreviewWnd::onCreate()
{
    RECT client {};
    GetClientRect(m_window, &client);
    // The size is taken once: handle has no WM_SIZE case, so the renderer, the pictures and the
    // text layout keep it.
    m_width = client.right;
    m_height = client.bottom;
    m_renderer.init(m_window, 0, -1, m_width, m_height, 1);
    if (!isTextKind(m_kind)) {
        std::scoped_lock lock(m_frameLock);
        // Both pictures start as the sample, so a transition has two even if setEffect is given
        // none. The copy comes before the fitting, so each is fitted from the full picture.
        if (loadSample(m_pictureA) && m_pictureB.copyFrom(&m_pictureA)) {
            fitPicture(m_pictureA);
            fitPicture(m_pictureB);
        }
    }
    if (isTextKind(m_kind))
        layoutSampleText();
    if (!m_ownClock)
        return;
    m_control.setFrameRate(m_framesPerSecond);
    m_control.setClockMode(0);
    m_scheduler = std::make_unique<QV_Scheduler>();
    // Kept in a member because stopThread is given the same arguments later.
    m_threadArgs = { m_scheduler.get(), &m_control };
    if (m_scheduler->startThread(&m_threadArgs))
        m_control.postStart();
}

void QV_PreviewWnd::layoutSampleText()
{
    // Without a text source the text kinds show the black frame alone.
    if (!m_textSource)
        return;
    TextFont* font = m_textSource->findOrCreateFont(kSampleFace, kSampleSize, 0);
    m_sampleGlyphs.clear();
    long long total = 0;
    for (int i = 0; i < kSampleLength; ++i) {
        const GlyphHandle* glyph = m_textSource->getGlyph(font, kSampleText[i], 100, kSampleColour);
        m_sampleGlyphs.push_back(glyph);
        // A glyph without data takes no width, here and in paintText alike, so the centring
        // matches the drawing.
        total += glyph->data ? glyph->data->getAdvance() : 0;
    }
    m_textHeight = static_cast<int>(font->metrics.tmHeight);
    // A text 80 wide in a window 200 wide starts at 60; one wider than the window gets a negative
    // start and runs over both sides.
    m_textX = static_cast<int>((m_width - total) / 2);
    m_textY = (m_height - m_textHeight) / 2;
    m_environment = motionParametersOf(m_textX, m_textY, total, m_textHeight, m_width, m_height);
}

void QV_PreviewWnd::onDestroy()
{
    // The worker is joined before the frame lock is taken: a tick under way
    // holds the lock until it is done.
    if (m_scheduler) {
        m_control.postStop();
        m_scheduler->stopThread(&m_threadArgs);
        m_scheduler.reset();
    }
    std::scoped_lock lock(m_frameLock);
    // Comes before the renderer's release, since a shader effect was bound with that renderer.
    stopEffect();
    m_renderer.release();
}

void QV_PreviewWnd::setEffect(const std::string& name, const ImageSurface* picture1, const ImageSurface* picture2)
{
    std::scoped_lock lock(m_frameLock);
    // The old effect is ended while m_effect or m_tasks still describe it.
    stopEffect();
    m_effectName = name;
    if (isTextKind(m_kind)) {
        m_effect.load(m_kind == EffectCatalogue::kShader ? "shader" : "animater", name.c_str());
        m_context.setDefaults();
        // The effect's own settings go over the defaults, so the defaults must be set first.
        m_context.readConfiguration(m_effect.preferred);
        startEffect();
        // Seconds to milliseconds: 1.5 becomes 1500.
        m_loopMs = static_cast<int>(m_context.getDuration() * 1000.0f);
    } else {
        // copyFrom only reads its source.
        if (picture1 && m_pictureA.copyFrom(const_cast<ImageSurface*>(picture1)))
            fitPicture(m_pictureA);
        if (picture2 && m_pictureB.copyFrom(const_cast<ImageSurface*>(picture2)))
            fitPicture(m_pictureB);
    }
    // Picture kinds are not started here: stopEffect cleared m_prepared, so the next paint does
    // it, with the renderer locked.
    m_frame = 0;
}

int QV_PreviewWnd::tick(int ms)
{
    std::scoped_lock lock(m_frameLock);
    ++m_frame;
    m_timeMs = static_cast<unsigned>(ms);
    if (m_kind == EffectCatalogue::kImageEffect) {
        // At 30 frames a second a round is 60 frames: 59 is the last one shown, then the effect is
        // ended and the next paint prepares it anew.
        if (m_frame >= 2 * m_framesPerSecond) {
            stopEffect();
            m_frame = 0;
        }
    } else if (m_kind == EffectCatalogue::kTransition) {
        // The transition's second, then 20 frames of the second picture and 20 of the first.
        if (m_frame >= m_framesPerSecond) {
            stopEffect();
            // From -40 to -21 the second picture stands, from -20 to -1 the first; at 0 the
            // transition runs again.
            m_frame = -40;
        }
    } else if (m_frame >= m_framesPerSecond) {
        // Only the counter wraps; the text effects take their time from m_timeMs.
        m_frame = 0;
    }
    // This only requests a paint: ticks that outrun the painting merge into one WM_PAINT.
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
    return 0;
}

// Needs m_frameLock held, as setEffect and paint hold it; it does not take that lock itself.
void QV_PreviewWnd::startEffect()
{
    if (isTextKind(m_kind)) {
        if (!m_effect.getName())
            return;
        if (m_kind == EffectCatalogue::kShader)
            m_effect.bindWithSources(m_context, &m_renderer);
        else
            m_effect.bind(m_context, { kSampleSize });
        m_bound = true;
        return;
    }
    m_tasks = m_catalogue.tasks(m_kind, m_effectName);
    // Set even when the catalogue has no tasks for the name, so the lookup is not repeated at each
    // paint.
    m_prepared = true;
    m_effectState = 0;
    if (!m_tasks.main || !m_tasks.pre)
        return;
    // An image effect is prepared on the picture, a transition on the renderer's surface. The
    // state returned by pre goes to main at each frame and to post at the end.
    if (m_kind == EffectCatalogue::kImageEffect) {
        m_pictureA.lock();
        m_effectState = m_tasks.pre(m_pictureA.getDesc(), m_tasks.param.c_str());
        m_pictureA.unlock();
    } else if (m_renderer.desc) {
        m_pictureA.lock();
        m_pictureB.lock();
        m_effectState = m_tasks.pre(m_renderer.desc, m_tasks.param.c_str());
        m_pictureB.unlock();
        m_pictureA.unlock();
    }
}

// Needs m_frameLock held. m_bound and m_prepared make it repeatable: a second call finds nothing
// to unbind or end.
void QV_PreviewWnd::stopEffect()
{
    if (isTextKind(m_kind)) {
        if (!m_bound)
            return;
        // Unbinding releases the shader's source textures too.
        m_effect.unbind(m_context);
        m_bound = false;
        return;
    }
    if (m_prepared && m_tasks.main && m_tasks.post)
        m_tasks.post(m_effectState);
    // With this cleared, the next paintPictures starts the effect again.
    m_prepared = false;
    m_tasks = EffectTasks();
}

void QV_PreviewWnd::paint()
{
    PAINTSTRUCT ps {};
    // BeginPaint validates the window even when the renderer can't be locked, so WM_PAINT does not
    // come back without end.
    HDC dc = BeginPaint(m_window, &ps);
    if (dc) {
        std::scoped_lock lock(m_frameLock);
        if (m_renderer.lock()) {
            if (isTextKind(m_kind))
                paintText();
            else
                paintPictures();
            m_renderer.unlock();
        }
        m_renderer.present(dc);
    }
    EndPaint(m_window, &ps);
}

void QV_PreviewWnd::paintText()
{
    if (m_renderer.rasterizer)
        m_renderer.rasterizer->clear(0, 0, 0, 255);
    const float t = timeInLoop();
    // Null while no effect is bound; the requests below then carry no context.
    AnimVectorContext* context = m_bound ? &m_context : nullptr;
    MotionRequest motion { t, &m_environment, kSampleSize, context, kSampleLength };
    const ShaderRequest shading { t, context, kSampleLength };
    int x = m_textX;
    for (int i = 0; i < static_cast<int>(m_sampleGlyphs.size()); ++i) {
        const GlyphHandle* glyph = m_sampleGlyphs[static_cast<std::size_t>(i)];
        const int advance = glyph->data ? glyph->data->getAdvance() : 0;
        if (m_kind == EffectCatalogue::kAnimater) {
            m_renderer.pushMatrix();
            // The motion is given the glyph's place, so the glyph itself is drawn at 0, 0. When
            // applyMotion returns false the glyph is left out but still takes its width. The
            // pushed matrix keeps one glyph's motion off the next.
            if (applyMotion(motion, &m_renderer, x, m_textY, advance, m_textHeight, i))
                glyph->draw(&m_renderer, 0, 0, m_timeMs);
            m_renderer.popMatrix();
        } else {
            applyShader(shading, &m_renderer, i);
            glyph->draw(&m_renderer, x, m_textY, m_timeMs);
        }
        x += advance;
    }
    // The last glyph's stages are no other drawing's.
    m_renderer.context.setStageCount(0);
}

void QV_PreviewWnd::paintPictures()
{
    // True at the first paint after setEffect and after each finished round.
    if (!m_prepared)
        startEffect();
    if (!m_tasks.main) {
        // A name the catalogue does not know: the sample as it is.
        m_renderer.copySurface(&m_pictureA, 0, 0);
        return;
    }
    if (m_kind == EffectCatalogue::kImageEffect) {
        m_pictureA.lock();
        // Progress over the two-second round: frame 30 of 60 gives 0.5, and the last frame 59/60.
        m_tasks.main.image(m_effectState, static_cast<float>(m_frame) / static_cast<float>(2 * m_framesPerSecond),
            m_timeMs, m_renderer.desc, m_pictureA.getDesc());
        m_pictureA.unlock();
    } else if (m_frame >= 0) {
        m_pictureA.lock();
        m_pictureB.lock();
        // Progress over one second: frame 15 of 30 gives 0.5, and 29/30 is the last before the
        // pause.
        m_tasks.main.transition(m_effectState, static_cast<float>(m_frame) / static_cast<float>(m_framesPerSecond),
            m_renderer.desc, m_pictureA.getDesc(), m_pictureB.getDesc());
        m_pictureB.unlock();
        m_pictureA.unlock();
    } else {
        // The pause that tick counts up from -40: frame -25 shows the second picture, -5 the
        // first.
        m_renderer.copySurface(m_frame >= -20 ? &m_pictureA : &m_pictureB, 0, 0);
    }
}

// Negative during the pause after a transition.
int QV_PreviewWnd::frame() const
{
    std::scoped_lock lock(m_frameLock);
    return m_frame;
}

std::string QV_PreviewWnd::effectName() const
{
    // The copy is made under the lock, so a setEffect on another thread can't change the name
    // midway.
    std::scoped_lock lock(m_frameLock);
    return m_effectName;
}

int QV_PreviewWnd::loopMs() const
{
    std::scoped_lock lock(m_frameLock);
    return m_loopMs;
}

// Takes the lock around timeInLoop; paintText calls timeInLoop directly because paint already
// holds it.
float QV_PreviewWnd::textTime() const
{
    std::scoped_lock lock(m_frameLock);
    return timeInLoop();
}

float QV_PreviewWnd::timeInLoop() const
{
    // An effect of no length stands at its first frame.
    if (m_loopMs <= 0)
        return 0.0f;
    // 3700 ms in a loop of 1500 ms is 700 ms into it, returned as 0.7 seconds.
    return static_cast<float>(m_timeMs % static_cast<unsigned>(m_loopMs)) * 0.001f;
}
