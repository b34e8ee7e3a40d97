#pragma once

// The undoable edits of a slide background: each command remembers what it
// needs to apply its change to one background and to take it back. Made by
// the background's entry operations, owned by its history once applied;
// window thread only.

#include "platform/gdi/Gdi.h"

class SlideBackground;

class QV_ImgCommand {
public:
    virtual ~QV_ImgCommand() = default;
    QV_ImgCommand(const QV_ImgCommand&) = delete;
    QV_ImgCommand& operator=(const QV_ImgCommand&) = delete;

    // Applies the change; false when the background refused it.
    virtual bool execute() = 0;
    // Takes the change back.
    virtual bool undo() = 0;

protected:
    explicit QV_ImgCommand(SlideBackground* background)
        : m_background(background)
    {
    }

    SlideBackground* m_background; // the background whose history holds the command
};

// A quarter turn forward or backward.
class QV_RotateImgCmd final : public QV_ImgCommand {
public:
    QV_RotateImgCmd(SlideBackground* background, bool forward);
    bool execute() override;
    bool undo() override;

private:
    bool m_forward;
    int m_rotation; // before the command
    RECT m_destRect; // before the command
};

// A crop to a selection in slide pixels.
class QV_CutImgCmd final : public QV_ImgCommand {
public:
    QV_CutImgCmd(SlideBackground* background, const RECT& selection);
    bool execute() override;
    bool undo() override;

private:
    RECT m_selection;
    RECT m_srcRect; // before the command
    RECT m_destRect; // before the command
};

// Growing or shrinking by a step in pixels at the top and the bottom.
class QV_ZoomImgCmd final : public QV_ImgCommand {
public:
    QV_ZoomImgCmd(SlideBackground* background, int step);
    bool execute() override;
    bool undo() override;

private:
    int m_step;
    RECT m_destRect; // before the command
};

// A new destination rectangle (a move, a resize, a fit).
class QV_SetRectImgCmd final : public QV_ImgCommand {
public:
    QV_SetRectImgCmd(SlideBackground* background, const RECT& rect);
    bool execute() override;
    bool undo() override;

private:
    RECT m_rect;
    RECT m_destRect; // before the command
};
