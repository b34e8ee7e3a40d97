#pragma once

// The picture that the player's screen shows before an album plays: the
// package's first scene picture sized to the screen as a scene's picture is
// sized for the plain image effect, with the skin's screen frame laid over
// it as over every played frame. Window thread.

#include "platform/gdi/Gdi.h"

class RenderInterface;
class SkinData;
struct PreviewImage;

// A width x height bitmap (the caller deletes it); null when the picture
// cannot be decoded or sized. The frame is drawn through renderInterface
// (null: the picture goes without it), which must not be drawing meanwhile.
HBITMAP makePreviewBitmap(const PreviewImage& preview, int width, int height, SkinData& skin,
    RenderInterface* renderInterface);
