#pragma once

// The effect dialog's live preview: a child window that shows one effect in
// a loop, an image effect or a transition through the catalogue's tasks on
// its pictures, a text effect over its own length. Its scheduler worker,
// started at WM_CREATE and joined at WM_DESTROY, only counts frames and asks
// for a repaint; drawing happens in WM_PAINT on the window's thread. The
// frame lock keeps the tick, the painting and an effect change apart. Owned
// by the effect dialog; window thread, apart from tick.

#include "editor/EffectCatalogue.h"
#include "engine/animation/AnimVectorContext.h"
#include "engine/animation/AnimVectorInst.h"
#include "engine/animation/MatrixOpEntry.h"
#include "engine/animation/QV_Scheduler.h"
#include "engine/animation/SchedulerControl.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/Schedulable.h"
#include "platform/gdi/Gdi.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QV_TextManager;
struct GlyphHandle;

class QV_PreviewWnd final : public Schedulable {
public:
    // The built-in sample photograph's resource.
    static constexpr const char* kSamplePicture = "304";

    // textSource (the document's, may be null) and catalogue are borrowed
    // and outlive the window. Without a clock of its own the preview is
    // ticked by its caller (tests).
    QV_PreviewWnd(int kind, QV_TextManager* textSource, const EffectCatalogue& catalogue, bool ownClock = true);
    ~QV_PreviewWnd() override;
    QV_PreviewWnd(const QV_PreviewWnd&) = delete;
    QV_PreviewWnd& operator=(const QV_PreviewWnd&) = delete;

    // A visible child of parent over rect; null when it cannot be made.
    HWND create(HWND parent, const RECT& rect);
    HWND window() const { return m_window; }

    // Shows name from its first frame; given pictures (borrowed, copied)
    // replace those of the picture kinds.
    void setEffect(const std::string& name, const ImageSurface* picture1, const ImageSurface* picture2);

    void start() override { }
    void stop() override { }
    int tick(int ms) override;

    // What the frame lock guards, read under it.
    int frame() const;
    std::string effectName() const;
    int framesPerSecond() const { return m_framesPerSecond; }
    int loopMs() const;
    // The text kinds' time in the loop, in seconds.
    float textTime() const;
    const SchedulerControl& control() const { return m_control; }

private:
    static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void onCreate();
    void onDestroy();
    void paint();
    void layoutSampleText();
    void paintText();
    void paintPictures();
    // Under the frame lock.
    void startEffect();
    void stopEffect();
    float timeInLoop() const;
    bool loadSample(ImageSurface& picture) const;
    void fitPicture(ImageSurface& picture) const;

    const int m_kind;
    QV_TextManager* const m_textSource; // the document's
    const EffectCatalogue& m_catalogue;
    const bool m_ownClock;
    HWND m_window = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_framesPerSecond;
    // The sample text, fixed at WM_CREATE: its glyphs (the text source's),
    // their left x and top y, and the motions' environment.
    std::vector<const GlyphHandle*> m_sampleGlyphs;
    int m_textX = 0;
    int m_textY = 0;
    int m_textHeight = 0;
    AnimEnvironment m_environment {};

    mutable std::mutex m_frameLock; // guards what follows
    std::string m_effectName = "null";
    unsigned m_timeMs = 0;
    int m_loopMs = 5000;
    int m_frame = 0;
    EffectTasks m_tasks;
    bool m_prepared = false; // the pre task has run for m_tasks
    EffectState m_effectState = 0;
    AnimVectorContext m_context;
    AnimVectorInst m_effect;
    bool m_bound = false;
    RenderInterfaceEx m_renderer;
    ImageSurface m_pictureA;
    ImageSurface m_pictureB;

    // Declared in this order so that the scheduler goes before its control.
    SchedulerControl m_control;
    std::unique_ptr<QV_Scheduler> m_scheduler;
    SchedulerThreadArgs m_threadArgs {};
};
