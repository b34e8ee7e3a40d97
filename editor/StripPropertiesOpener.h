#pragma once

// The slide edit view's property command: the current slide alone becomes
// the strip's selection, and the strip runs the property dialog over it and
// writes back what changed. Made by the editor control beside the strip,
// which it borrows; window thread only.

#include "editor/RCEditViewParts.h"

class CSlideWnd;

class StripPropertiesOpener final : public SlidePropertiesOpener {
public:
    explicit StripPropertiesOpener(CSlideWnd& strip)
        : m_strip(strip)
    {
    }
    void showProperties() override;

private:
    CSlideWnd& m_strip;
};
