/*
 * Copies family, pixel size, bold and italic into a QFont, which stays Qt's default when
 * describeFont fails.
 */
#include "platform/qt/QtFont.h"

QFont qtFontOf(HFONT font)
{
    FontDescription d;
    QFont qt;
    if (!describeFont(font, &d))
        return qt;
    qt.setFamily(QString::fromStdString(d.family));
    if (d.pixelSize > 0)
        qt.setPixelSize(d.pixelSize);
    qt.setBold(d.bold);
    qt.setItalic(d.italic);
    return qt;
}
