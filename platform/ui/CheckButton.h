#pragma once

// The faces of the buttons that are no push buttons: check boxes and radio
// buttons (a mark and the text beside it) and group boxes (a frame with the
// text in its top edge), in the colours of the parent's answer to
// WM_CTLCOLORSTATIC. Internal to the layer; window thread.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiFont.h"
#include "platform/ui/Window.h"

struct CheckFace {
    bool radio;
    bool checked;
    bool pushed;
};

// Over all of client: the background, the mark at the left, centred
// vertically, and the text after it.
void drawCheckButton(HWND window, HDC dc, const RECT& client, HFONT font, const CheckFace& face);

// A frame round client, its top edge through the middle of the text's first
// line, which stands on the background from eight pixels in.
void drawGroupBox(HWND window, HDC dc, const RECT& client, HFONT font);
