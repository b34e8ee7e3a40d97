#include "engine/scene/QV_ImgCommand.h"

#include "engine/scene/SlideBackground.h"

QV_RotateImgCmd::QV_RotateImgCmd(SlideBackground* background, bool forward)
    : QV_ImgCommand(background)
    , m_forward(forward)
    , m_rotation(background->rotation())
    , m_destRect(background->destRect())
{
}

bool QV_RotateImgCmd::execute()
{
    return m_background->applyRotate(m_forward);
}

// A square rectangle turns into itself: the picture is rebuilt for the
// restored turn all the same.
bool QV_RotateImgCmd::undo()
{
    m_background->setRotation(m_rotation);
    const bool moved = m_background->setDestRect(m_destRect, true);
    if (!moved)
        m_background->rebuild();
    return moved;
}

QV_CutImgCmd::QV_CutImgCmd(SlideBackground* background, const RECT& selection)
    : QV_ImgCommand(background)
    , m_selection(selection)
    , m_srcRect(background->srcRect())
    , m_destRect(background->destRect())
{
}

bool QV_CutImgCmd::execute()
{
    return m_background->applyCut(m_selection);
}

// A crop may leave one of the two rectangles as it was, so the picture is
// rebuilt whichever of them changes back.
bool QV_CutImgCmd::undo()
{
    m_background->setDestRect(m_destRect, false);
    m_background->setSrcRect(m_srcRect, false);
    m_background->rebuild();
    return true;
}

QV_ZoomImgCmd::QV_ZoomImgCmd(SlideBackground* background, int step)
    : QV_ImgCommand(background)
    , m_step(step)
    , m_destRect(background->destRect())
{
}

bool QV_ZoomImgCmd::execute()
{
    return m_background->applyZoom(m_step);
}

bool QV_ZoomImgCmd::undo()
{
    return m_background->setDestRect(m_destRect, true);
}

QV_SetRectImgCmd::QV_SetRectImgCmd(SlideBackground* background, const RECT& rect)
    : QV_ImgCommand(background)
    , m_rect(rect)
    , m_destRect(background->destRect())
{
}

bool QV_SetRectImgCmd::execute()
{
    return m_background->setDestRect(m_rect, true);
}

bool QV_SetRectImgCmd::undo()
{
    return m_background->setDestRect(m_destRect, true);
}
