#pragma once

// A spin control for decimal values: it subclasses an up-down control,
// which counts positions 0..n, while the value lives as text in the buddy
// edit field and is stepped, clamped or wrapped and formatted as a double.
// Numbers are read and written without the locale. Owned by whoever made
// the up-down control (the slide strip's entries); window thread.

#include "platform/ui/Window.h"

#include <optional>
#include <string>

class QV_ExtSpinCtl {
public:
    explicit QV_ExtSpinCtl(bool customArrows);
    ~QV_ExtSpinCtl();
    QV_ExtSpinCtl(const QV_ExtSpinCtl&) = delete;
    QV_ExtSpinCtl& operator=(const QV_ExtSpinCtl&) = delete;

    // Takes over the up-down control's messages, then applies the range again.
    bool subclass(HWND upDown);
    HWND window() const { return m_window; }

    // A step of 0 changes nothing.
    void setRange(double min, double max, double step);
    // Writes the formatted value into the buddy, when there is one.
    void setValue(double value);
    // The buddy's number; 0 without a buddy or a number, and for a text the
    // number reader refuses ("nan").
    double value() const;
    // A printf-like format with one f, e or g conversion ("%.1f 초"); null
    // restores the built-in formatting.
    void setFormat(const char* format);
    void setPrecision(int precision) { m_precision = precision; }
    void setTrimZeros(bool trim) { m_trimZeros = trim; }
    int positions() const { return m_positions; }

    // The value's text as setValue writes it.
    std::string format(double value) const;

    // The rules, for the control and its tests.
    static int positionsFor(double min, double max, double step);
    // Nothing when max equals min.
    static std::optional<int> positionFor(double value, double min, double max, int positions);
    static double stepped(double value, int delta, double step, double min, double max, bool wrap);
    // value through format's one conversion; the text around it stays.
    static std::string formatWith(const std::string& format, double value);

private:
    static LRESULT subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onDeltaPos(const NMHDR& header);
    void paintArrows();
    HWND buddy() const;
    std::optional<double> buddyNumber() const;
    void positionFromValue();

    HWND m_window = nullptr;
    WNDPROC m_upDownProc = nullptr; // the up-down class's procedure
    bool m_customArrows;
    double m_min = 0.0;
    double m_max = 100.0;
    double m_step = 1.0;
    int m_positions = 100;
    int m_precision = -1;
    std::string m_format;
    bool m_trimZeros = false;
    // The point the formatting trims at: always '.', the text being locale-free.
    char m_decimalPoint = '.';
};
