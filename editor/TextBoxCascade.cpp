#include "editor/TextBoxCascade.h"

TextBoxCascade& TextBoxCascade::instance()
{
    static TextBoxCascade cascade;
    return cascade;
}

POINT TextBoxCascade::take()
{
    const POINT here { m_x, m_y };
    m_x += 10;
    m_y += 10;
    if (m_x > 240 || m_y > 150) {
        m_x = 40;
        m_y = 20;
    }
    return here;
}
