/*
 * Holds a window's back buffer and rasterizer together and decides, under one critical section,
 * what the rasterizer draws into. A successful lock aims the rasterizer and the viewport at the
 * selected surface or at the back buffer, records that choice and keeps the section; unlock pops
 * the record and turns back to whatever the enclosing lock drew on. Init must succeed before
 * anything can be locked or presented. The desc pointer leads into the renderer, so the two are
 * set and cleared together. Drawing calls pass straight to the rasterizer and take no section
 * themselves, except drawNow, which also presents.
 */
#include "engine/graphics/render/RenderInterface.h"

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/render/GDIRenderer.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "engine/graphics/surface/TextureManager.h"

#include <mutex>

RenderInterface::RenderInterface()
{
    InitializeCriticalSection(&section);
    context.setViewport(0, 0, 0, 0);
}

RenderInterface::~RenderInterface()
{
    DeleteCriticalSection(&section);
}

bool RenderInterface::init(HWND window, int newRendererKind, int newRasterizerKind, int width, int height,
    int options)
{
    // The section is recursive for its thread, as a CRITICAL_SECTION is, so methods that take it
    // may also be called between lock and unlock.
    std::scoped_lock hold(section);
    if (renderer)
        return false;
    if (newRendererKind != 0)
        return false;
    rendererKind = newRendererKind;
    rasterizerKind = newRasterizerKind == -1 ? 0 : newRasterizerKind;
    if (rasterizerKind != 0)
        return false;
    // The renderer stays local until its back buffer exists, so a failed create leaves the member
    // null and init can be tried again.
    auto made = std::make_unique<GDIRenderer>();
    if (!made->create(window, width, height, options))
        return false;
    RendererDesc* madeDesc = made->getDesc();
    if (!madeDesc)
        return false;
    renderer = std::move(made);
    desc = madeDesc;
    context.setViewport(0, 0, desc->width, desc->height);
    if (rasterizer)
        return false;
    rasterizer = std::make_unique<GDIRasterizer>();
    // The rasterizer is given the addresses of context and matrix, so later changes must be
    // written into these members in place.
    rasterizer->bind(desc, &context, &matrix, options);
    matrix = identityMatrix;
    return true;
}

void RenderInterface::release()
{
    std::scoped_lock hold(section);
    if (renderer) {
        renderer->destroy();
        renderer.reset();
    }
    if (rasterizer) {
        rasterizer->releaseBuffers();
        rasterizer.reset();
    }
    // It pointed into the renderer just deleted; getSize reads null as "no back buffer" and
    // reports 0 by 0.
    desc = nullptr;
}

bool RenderInterface::resize(int width, int height)
{
    std::scoped_lock hold(section);
    if (!renderer)
        return false;
    // Inside a lock the pixels move; the drawing that follows uses the new ones.
    const bool drawing = desc->bits != nullptr;
    if (!renderer->resize(width, height))
        return false;
    if (drawing)
        renderer->beginDraw();
    context.setViewport(0, 0, width, height);
    rasterizer->allocateScanlines(width, height);
    rasterizer->targetChanged();
    sizeUnchanged = false;
    return true;
}

void RenderInterface::getSize(int* width, int* height)
{
    std::scoped_lock hold(section);
    // A selected surface takes precedence over the back buffer, even before it is locked.
    const RendererDesc* d = target ? target->getDesc() : desc;
    *width = d ? d->width : 0;
    *height = d ? d->height : 0;
}

void RenderInterface::setTarget(Surface* surface)
{
    std::scoped_lock hold(section);
    target = surface;
}

// Needs a rasterizer and a non-null d. The new target is stored before targetChanged, so that call
// finds it in place.
void RenderInterface::drawOn(RendererDesc* d)
{
    rasterizer->target = d;
    context.setViewport(0, 0, d->width, d->height);
    rasterizer->targetChanged();
}

void RenderInterface::resumeDrawing(Surface* surface)
{
    if (surface) {
        surface->lock();
        drawOn(surface->getDesc());
        return;
    }
    if (rasterizer->target != desc)
        drawOn(desc);
    // Needed even if the rasterizer never left the back buffer: the inner unlock's endDraw set the
    // description's bits to null.
    renderer->beginDraw();
}

bool RenderInterface::lock()
{
    // Entered by hand and not through a scoped lock, because on success the section stays held
    // after the return. Both failure paths therefore leave it explicitly.
    EnterCriticalSection(&section);
    if (!renderer) {
        LeaveCriticalSection(&section);
        return false;
    }
    Surface* locking = target;
    if (locking) {
        // A surface without pixels would give the rasterizer no rows to draw into.
        if (!locking->lock()) {
            LeaveCriticalSection(&section);
            return false;
        }
        drawOn(locking->getDesc());
    } else {
        // The box starts inverted, with its start beyond its end, so it covers no pixel until
        // something is drawn.
        if (rasterizer->dirtyTracking)
            rasterizer->dirty = { 9999, 9999, -1, -1 };
        // Only inside a lock of a surface is the rasterizer elsewhere.
        if (rasterizer->target != desc)
            drawOn(desc);
        renderer->beginDraw();
        // Null bits after beginDraw mean there are no pixels to draw on. An enclosing lock may
        // have been drawing on a surface, so its target is taken up again before this attempt
        // reports failure.
        if (!desc->bits) {
            if (!m_locked.empty())
                resumeDrawing(m_locked.back());
            LeaveCriticalSection(&section);
            return false;
        }
    }
    // The record holds the surface and not a reference to target, so a setTarget before the unlock
    // cannot change which surface is unlocked.
    m_locked.push_back(locking);
    m_holder = std::this_thread::get_id();
    return true;
}

bool RenderInterface::unlock()
{
    // Only the holder can have records; another thread's unlock, or one with
    // no lock left, must neither pop them nor leave a section it does not hold.
    if (m_holder.load() != std::this_thread::get_id())
        return false;
    Surface* locked = m_locked.back();
    m_locked.pop_back();
    // The holder is cleared while the section is still held, so it cannot wipe out the id of a
    // thread that locks next.
    if (m_locked.empty())
        m_holder = std::thread::id();
    if (locked)
        locked->unlock();
    else if (renderer)
        renderer->endDraw();
    // Both are null if this thread called release inside the lock; the record is still popped and
    // the section left. Otherwise, with the back buffer locked and then surface S, unlocking S
    // finds null as the last record and resumes the back buffer.
    if (rasterizer && desc) {
        if (!m_locked.empty())
            resumeDrawing(m_locked.back());
        else if (locked)
            drawOn(desc);
    }
    LeaveCriticalSection(&section);
    return true;
}

bool RenderInterface::present(HDC dc)
{
    std::scoped_lock hold(section);
    if (!renderer)
        return false;
    // While a surface is selected nothing is shown, and that counts as success.
    if (target)
        return true;
    const bool option = context.presentOption != 0;
    if (rasterizer->dirtyTracking && BoundsRect::hasArea(&rasterizer->dirty)) {
        // A copy is clipped, so the tracked box survives until the next lock of the back buffer
        // resets it. Its corners are inclusive: left 10 and right 19 make a width of 10.
        BoundsRect r = rasterizer->dirty;
        BoundsRect::intersect(&r, &context.viewport);
        return renderer->presentRect(dc, option, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
    }
    return renderer->present(dc, option);
}

void RenderInterface::createSurface(Surface** surface, int width, int height, int mode)
{
    if (rendererKind != 0)
        return;
    auto* s = new RGBASurface;
    s->create(nullptr, width, height, 0, mode, reinterpret_cast<std::uintptr_t>(renderer.get()));
    *surface = s;
}

bool RenderInterface::createMaskSurface(Surface** surface, int width, int height, const std::uint8_t* runs,
    std::size_t length)
{
    createSurface(surface, width, height, kSurfaceMask);
    // If the decoding fails, the new surface stays in *surface and is still the caller's to
    // destroy.
    return *surface && (*surface)->decodeAlphaRuns(runs, length);
}

// Neither target nor the lock records are changed here, so the surface must be deselected and
// unlocked first. Null in *surface is harmless.
void RenderInterface::destroySurface(Surface** surface)
{
    delete *surface;
    *surface = nullptr;
}

void RenderInterface::pushMatrix()
{
    matrixStack.push_back(matrix);
}

void RenderInterface::popMatrix()
{
    if (matrixStack.empty())
        return;
    matrix = matrixStack.back();
    matrixStack.pop_back();
}

void RenderInterface::drawSurface(Surface* surface, int x, int y)
{
    if (surface && rasterizer)
        rasterizer->drawSurface(surface, x, y);
}

void RenderInterface::copySurface(Surface* surface, int x, int y)
{
    if (surface && rasterizer)
        rasterizer->copySurface(surface, x, y);
}

int RenderInterface::fillGlyphOutline(int x, int y, int baselineOffset, const std::uint8_t* data, std::size_t size)
{
    return rasterizer ? rasterizer->fillGlyphOutline(x, y, baselineOffset, data, size) : -1;
}

int RenderInterface::fillGlyphOutlineCached(int x, int y, int baselineOffset, const std::uint8_t* data,
    std::size_t size, GlyphCoverage* coverage)
{
    return rasterizer ? rasterizer->fillGlyphOutlineCached(x, y, baselineOffset, data, size, coverage) : -1;
}

void RenderInterface::drawNow(int x, int y, int width, int height, int mode)
{
    // The caret is drawn inside and outside a lock, while a playback thread
    // may be drawing: the section is taken here too.
    std::scoped_lock hold(section);
    // Nothing while a surface is selected or locked: the caret is the back buffer's.
    if (target || !renderer || (!m_locked.empty() && m_locked.back()))
        return;
    const bool drawing = desc->bits != nullptr;
    if (!drawing)
        renderer->beginDraw();
    rasterizer->drawXorRect(x, y, width, height, mode);
    // The bits are withdrawn before presenting and given back afterwards only if a lock was
    // drawing, so the caller finds the drawing state it had.
    renderer->endDraw();
    renderer->present(nullptr, context.presentOption != 0);
    if (drawing)
        renderer->beginDraw();
}

RenderInterfaceEx::RenderInterfaceEx()
    : textures(TextureManager::getInstance())
{
}

Surface* RenderInterfaceEx::acquireTexture(const char* name, const std::uint8_t* data, std::size_t size, int variant)
{
    if (!name)
        return nullptr;
    return textures->acquire(name, data, size, rendererKind, reinterpret_cast<std::uintptr_t>(renderer.get()),
        variant);
}

// Name, renderer kind and variant are passed on as in acquireTexture, so a release has to repeat
// the name and variant of its acquire.
void RenderInterfaceEx::releaseTexture(const char* name, int variant)
{
    if (name)
        textures->release(name, rendererKind, variant);
}

Surface* RenderInterfaceEx::findTexture(const char* name, int variant)
{
    return name ? textures->find(name, rendererKind, variant) : nullptr;
}
