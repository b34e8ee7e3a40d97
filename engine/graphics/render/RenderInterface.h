#pragma once

// The one object per drawing window through which everything is drawn: a
// renderer (the window's back buffer), a rasterizer bound to this object's
// context and current matrix, and the critical section that serialises the
// drawing and presenting of the window thread and the playback threads.
// Any thread; drawing happens between lock and unlock.

#include "engine/graphics/raster/Matrix4.h"
#include "engine/graphics/raster/RenderContext.h"
#include "platform/base/Sync.h"
#include "platform/gdi/Gdi.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <thread>
#include <vector>

class GlyphCoverage;
class Rasterizer;
class Renderer;
class Surface;
class TextureManager;
struct RendererDesc;

class RenderInterface {
public:
    RenderInterface();
    // Frees the context and the stacks; the owner calls release first.
    virtual ~RenderInterface();
    RenderInterface(const RenderInterface&) = delete;
    RenderInterface& operator=(const RenderInterface&) = delete;

    // rasterizerKind -1 is the renderer kind's default (0). False when called
    // a second time, or when the back buffer cannot be made.
    bool init(HWND window, int rendererKind, int rasterizerKind, int width, int height, int options);
    void release();
    bool resize(int width, int height);
    void getSize(int* width, int* height);
    // On true the section is held until unlock; on false it has been left.
    // Locks nest on the thread that holds the section.
    bool lock();
    // Finishes what the matching lock locked, whatever is selected now, and
    // draws on where an enclosing lock drew. False, doing nothing, on a
    // thread that holds no successful lock.
    bool unlock();
    // Null dc: the window's own DC. False without a back buffer (before init, after release).
    bool present(HDC dc);
    void createSurface(Surface** surface, int width, int height, int mode);
    bool createMaskSurface(Surface** surface, int width, int height, const std::uint8_t* runs, std::size_t length);
    void destroySurface(Surface** surface);
    // Saves a copy of the current matrix; popMatrix puts the last one saved
    // back. Callers keep them paired; popping an empty stack changes nothing.
    void pushMatrix();
    void popMatrix();
    // The target of the next lock; null is the back buffer.
    void setTarget(Surface* surface);
    // Nothing for a null surface; else the rasterizer's operation of the same name.
    void drawSurface(Surface* surface, int x, int y);
    void copySurface(Surface* surface, int x, int y);
    // An XOR rectangle shown at once, inside or outside a lock.
    void drawNow(int x, int y, int width, int height, int mode);
    // The rasterizer's fillGlyphOutline; -1 without a rasterizer.
    int fillGlyphOutline(int x, int y, int baselineOffset, const std::uint8_t* data, std::size_t size);
    // The rasterizer's fillGlyphOutlineCached; -1 without a rasterizer.
    int fillGlyphOutlineCached(int x, int y, int baselineOffset, const std::uint8_t* data, std::size_t size,
        GlyphCoverage* coverage);

    std::int32_t rendererKind = 0;
    std::int32_t rasterizerKind = 0;
    RendererDesc* desc = nullptr; // the renderer's
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Rasterizer> rasterizer;
    Surface* target = nullptr; // not owned
    CRITICAL_SECTION section;
    std::list<RenderContext> contextStack;
    std::list<Matrix4> matrixStack;
    // Kept for the owner, which alone sets them. What ownerFlag, the values
    // and the marks hold is not fixed yet, only their values at construction.
    bool ownerFlag = false;
    // Cleared by the slide whenever its content changes: it holds that the
    // content has not changed since whoever set it did so.
    bool contentUnchanged = false;
    // Cleared by resize: it holds that the size has not changed since it was set.
    bool sizeUnchanged = false;
    std::int32_t ownerValueA = 0;
    std::int32_t ownerValueB = 0;
    std::int32_t ownerMarkA = -1;
    std::int32_t ownerMarkB = -1;
    RenderContext context;
    Matrix4 matrix = identityMatrix;

private:
    // Points the rasterizer and the viewport at d.
    void drawOn(RendererDesc* d);
    // Takes up again the drawing of an enclosing lock on surface (null: the back buffer).
    void resumeDrawing(Surface* surface);

    // Per nesting level of lock: the surface it locked, null for the back buffer.
    std::vector<Surface*> m_locked;
    // The thread whose successful locks m_locked records; written under the
    // section, read by any thread's unlock before it touches anything.
    std::atomic<std::thread::id> m_holder;
};

// The form every owner creates: the render interface with the process-wide
// texture cache, which it holds a share of so that the cache lives as long
// as the interface, whenever the process lets it go.
class RenderInterfaceEx : public RenderInterface {
public:
    RenderInterfaceEx();

    // Null for a null name; otherwise the cache's texture for this renderer.
    Surface* acquireTexture(const char* name, const std::uint8_t* data, std::size_t size, int variant);
    void releaseTexture(const char* name, int variant);
    Surface* findTexture(const char* name, int variant);

    std::shared_ptr<TextureManager> textures; // the process-wide cache, shared
};
