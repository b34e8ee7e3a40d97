/*
 * Builds a media-player control together with the window that carries its events, and hands the
 * pair out only when every step of the set-up has succeeded.
 */
#include "engine/animation/QV_WMP.h"

#include "engine/animation/WindowEventPoster.h"

#include <new>
#include <utility>

QV_WMP::~QV_WMP()
{
    m_control.reset();
}

std::unique_ptr<QV_WMP> QV_WMP::create(MediaEventSink& sink, const MediaPlayerMaker& make, HWND videoWindow,
    std::vector<std::string> allowedFolders)
{
    try {
        // Owned from here on, so each early return deletes whatever was made so far.
        std::unique_ptr<QV_WMP> wmp(new QV_WMP());
        wmp->m_poster = WindowEventPoster::create();
        if (!wmp->m_poster || !make)
            return nullptr;
        MediaPlayerSetup setup;
        setup.poster = wmp->m_poster.get();
        setup.sink = &sink;
        setup.videoWindow = videoWindow;
        setup.allowedFolders = std::move(allowedFolders);
        wmp->m_control = make(setup);
        if (!wmp->m_control || wmp->m_control->put_AutoStart(true) != S_OK || wmp->m_control->put_PlayCount(0) != S_OK)
            return nullptr;
        return wmp;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HRESULT QV_WMP::errorCode()
{
    LONG code = S_OK;
    // Failure codes are negative as a LONG, so zero or a positive value counts as no code told.
    if (m_control->get_ErrorCode(&code) != S_OK || code >= 0)
        return E_FAIL;
    return code;
}
