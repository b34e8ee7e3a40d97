#include "editor/StripPropertiesOpener.h"

#include "editor/CSlideWnd.h"

void StripPropertiesOpener::showProperties()
{
    m_strip.selectCurrentOnly();
    m_strip.showProperties();
}
