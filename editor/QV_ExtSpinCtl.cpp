/*
 * Turns an up-down control into a stepper for decimal values by subclassing its window procedure.
 * A UDN_DELTAPOS that the parent reflects back makes it read the number from the buddy field, step
 * it and write the result back as formatted text. That text is the one store of the value; the
 * control's integer position is derived from it when the range is set. From subclass until the
 * destructor the window's user data points to this object.
 */
#include "editor/QV_ExtSpinCtl.h"

#include "platform/base/NumberText.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/NotifyReflection.h"
#include "platform/ui/UpDownControl.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper bound of the position count: UDM_SETPOS carries a signed 16-bit position.
constexpr int kMaxPositions = 32767;

// Trailing zeros, then a trailing point, of a number that has the point.
void trimNumber(std::string& text, char point)
{
    // Without this test a whole number would lose digits: "100" would become "1". With a point,
    // "2.500" becomes "2.5" and "3.00" becomes "3".
    if (text.find(point) == std::string::npos)
        return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == point)
        text.pop_back();
}

} // namespace

QV_ExtSpinCtl::QV_ExtSpinCtl(bool customArrows)
    : m_customArrows(customArrows)
{
}

QV_ExtSpinCtl::~QV_ExtSpinCtl()
{
    // The window may outlive this object, so its own procedure goes back before the pointer to the
    // object is cleared; a window already destroyed is left alone.
    if (m_window && IsWindow(m_window) && m_upDownProc) {
        SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_upDownProc));
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    }
}

bool QV_ExtSpinCtl::subclass(HWND upDown)
{
    if (m_window || !IsWindow(upDown))
        return false;
    m_window = upDown;
    // Must be in place before the procedure is swapped, since subclassProc finds the object
    // through it.
    SetWindowLongPtrA(upDown, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_upDownProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(upDown, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QV_ExtSpinCtl::subclassProc)));
    // A range set before there was a window was only stored; this sends it to the control.
    setRange(m_min, m_max, m_step);
    return true;
}

// Whole steps in the range, truncated: 0 to 10 by 0.25 gives 40, by 3 gives 3.
int QV_ExtSpinCtl::positionsFor(double min, double max, double step)
{
    const double steps = std::fabs((max - min) / step);
    // steps == steps is false only for NaN, which 0/0 yields. That and the infinite quotient of a
    // zero step take the cap, so the cast gets only values an int can hold.
    return steps > kMaxPositions || !(steps == steps) ? kMaxPositions : static_cast<int>(steps);
}

std::optional<int> QV_ExtSpinCtl::positionFor(double value, double min, double max, int positions)
{
    if (max == min)
        return std::nullopt;
    if (value < min)
        return 0;
    if (value > max)
        return positions;
    // Adding 0.5 rounds to the nearest position: 2.6 in 0 to 10 with 40 positions is 10.4, so 10.
    return static_cast<int>((value - min) / (max - min) * positions + 0.5);
}

// Only the limit in the direction of travel is tested. Passing it yields that limit, or with wrap
// the opposite one without the remainder: 9.5 plus 1 in 0 to 10 gives 10, or 0 with wrap.
double QV_ExtSpinCtl::stepped(double value, int delta, double step, double min, double max, bool wrap)
{
    const double next = value + delta * step;
    if (delta < 0) {
        // Slack for the rounding errors of decimal steps, relative to the size of the numbers but
        // at least 1e-9. An overshoot within it counts as inside, and the result is returned as
        // computed.
        const double eps = std::max(std::fabs(std::max(next, min)) * 1e-9, 1e-9);
        return min - next <= eps ? next : wrap ? max : min;
    }
    const double eps = std::max(std::fabs(std::max(next, max)) * 1e-9, 1e-9);
    return next - max <= eps ? next : wrap ? min : max;
}

void QV_ExtSpinCtl::setRange(double min, double max, double step)
{
    m_min = min;
    m_max = max;
    m_step = step;
    // A zero step has no position count, so m_positions and the control's range stay as they were.
    if (step == 0.0)
        return;
    m_positions = positionsFor(min, max, step);
    if (m_window)
        SendMessageA(m_window, UDM_SETRANGE32, 0, m_positions);
    positionFromValue();
}

void QV_ExtSpinCtl::positionFromValue()
{
    if (!m_window)
        return;
    // With equal limits there is no position to send, and the control keeps its own.
    if (const auto position = positionFor(value(), m_min, m_max, m_positions))
        SendMessageA(m_window, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(*position & 0xFFFF), 0));
}

HWND QV_ExtSpinCtl::buddy() const
{
    return m_window ? reinterpret_cast<HWND>(SendMessageA(m_window, UDM_GETBUDDY, 0, 0)) : nullptr;
}

std::optional<double> QV_ExtSpinCtl::buddyNumber() const
{
    HWND field = buddy();
    if (!field)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(field), 0)) + 1, '\0');
    // The buffer has room for the terminator; the resize cuts it off with anything not filled.
    text.resize(static_cast<std::size_t>(GetWindowTextA(field, text.data(), static_cast<int>(text.size()))));
    return readNumber(text);
}

double QV_ExtSpinCtl::value() const
{
    return buddyNumber().value_or(0.0);
}

void QV_ExtSpinCtl::setValue(double value)
{
    if (HWND field = buddy())
        SetWindowTextA(field, format(value).c_str());
}

void QV_ExtSpinCtl::setFormat(const char* format)
{
    m_format = format ? format : "";
}

std::string QV_ExtSpinCtl::formatWith(const std::string& format, double value)
{
    // Finds the first conversion, jumping over each "%%": "%.1f 초" with 2.54 gives "2.5 초". Flags
    // and widths are not understood, so "%5.1f" stops at the '5' and the format comes back
    // unchanged, as it does for a lone '%' at the end.
    for (std::size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at + 2)) {
        if (at + 1 < format.size() && format[at + 1] == '%')
            continue;
        std::size_t end = at + 1;
        int precision = 6;
        if (end < format.size() && format[end] == '.') {
            precision = 0;
            // No digit is taken once the precision reaches 100, which keeps it from overflowing.
            // "%.1000f" thus stops on its last '0', which is no conversion.
            for (++end; end < format.size() && format[end] >= '0' && format[end] <= '9' && precision < 100; ++end)
                precision = precision * 10 + (format[end] - '0');
        }
        if (end >= format.size())
            break;
        const char conversion = format[end];
        std::string number;
        if (conversion == 'f' || conversion == 'F')
            number = writeFixed(value, precision);
        else if (conversion == 'e' || conversion == 'E')
            number = writeExponent(value, precision);
        else if (conversion == 'g' || conversion == 'G')
            number = writeGeneral(value, precision == 0 ? 1 : precision);
        else
            break;
        std::string out = format.substr(0, at) + number + format.substr(end + 1);
        // "%%" around the conversion prints as '%'.
        for (std::size_t p = out.find("%%"); p != std::string::npos; p = out.find("%%", p + 1))
            out.erase(p, 1);
        return out;
    }
    return format;
}

std::string QV_ExtSpinCtl::format(double value) const
{
    if (!m_format.empty())
        return formatWith(m_format, value);
    const std::string general = writeGeneral(value, 6);
    if (m_precision < 0)
        return general;
    // The six-digit general form decides between fixed and exponent notation; m_precision then
    // sets the digits after the point.
    const bool exponential = general.find('e') != std::string::npos;
    std::string text = exponential ? writeExponent(value, m_precision) : writeFixed(value, m_precision);
    if (!m_trimZeros)
        return text;
    if (!exponential) {
        trimNumber(text, m_decimalPoint);
        return text;
    }
    // Only the mantissa is trimmed: "1.50e+10" becomes "1.5e+10", while trimming the whole text
    // would eat the exponent's zero.
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    trimNumber(mantissa, m_decimalPoint);
    return mantissa + text.substr(e);
}

LRESULT QV_ExtSpinCtl::onDeltaPos(const NMHDR& header)
{
    const auto& notice = reinterpret_cast<const NMUPDOWN&>(header);
    const std::optional<double> now = buddyNumber();
    // A field without a readable number is left alone, not stepped from the 0 that value() would
    // report.
    if (!now)
        return 0;
    const bool wrap = (GetWindowLongPtrA(m_window, GWL_STYLE) & UDS_WRAP) != 0;
    setValue(stepped(*now, notice.iDelta, m_step, m_min, m_max, wrap));
    // Zero lets the up-down control go on to change its own position.
    return 0;
}

void QV_ExtSpinCtl::paintArrows()
{
    PAINTSTRUCT paint {};
    HDC dc = BeginPaint(m_window, &paint);
    RECT client {};
    GetClientRect(m_window, &client);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(115, 115, 115));
    HGDIOBJ old = SelectObject(dc, pen);
    const int c = client.right / 2 + 1;
    // LineTo leaves out its end point, so the rows are 0, 2, 4 and 6 pixels wide going down; the
    // lower arrow mirrors them.
    for (int y = 1; y <= 4; ++y) {
        MoveToEx(dc, c - y + 1, y, nullptr);
        LineTo(dc, c + y - 1, y);
    }
    const int h = client.bottom / 2;
    for (int i = 0; i <= 3; ++i) {
        MoveToEx(dc, c - 3 + i, h + 2 + i, nullptr);
        LineTo(dc, c + 3 - i, h + 2 + i);
    }
    // A pen can't be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(pen);
    EndPaint(m_window, &paint);
}

LRESULT QV_ExtSpinCtl::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<QV_ExtSpinCtl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self || self->m_window != window)
        return DefWindowProcA(window, message, wParam, lParam);
    // An up-down control notifies its parent, so the notice gets here only when the parent sends
    // it back as an OCM_ message.
    if (message == OCM_NOTIFY && lParam) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.code == UDN_DELTAPOS && header.hwndFrom == window)
            return self->onDeltaPos(header);
    }
    // Other reflected messages get their original number back and the default handling, bypassing
    // the up-down's procedure.
    if (isReflectedMessage(message))
        return DefWindowProcA(window, message - OCM__BASE, wParam, lParam);
    if (message == WM_PAINT && self->m_customArrows) {
        self->paintArrows();
        return 0;
    }
    return CallWindowProcA(self->m_upDownProc, window, message, wParam, lParam);
}
