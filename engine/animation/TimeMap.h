#pragma once

// A piecewise curve over the normalised axis 0 to 1: the stagger map that
// gives each unit of an element (a character, a word) its delay or advance
// from the unit's place among the others. Owned by the context that loaded
// it; used on the thread that evaluates that context.

#include <string>
#include <string_view>
#include <vector>

struct TimeSegment {
    static constexpr int kValue = 0; // "value": a constant
    static constexpr int kLine = 1; // "line": from one value to another
    static constexpr int kCurve = 2; // "curve": control values, kept only

    int kind = -1; // -1 for an unknown keyword
    // Start and end on the input axis, then 1 ("value"), 2 ("line") or 4
    // ("curve") values; empty until a kind is set.
    std::vector<float> points;

    // Sets the kind of that keyword (exact) with its defaults; false, with
    // the segment unchanged, for any other word.
    bool setKindByName(std::string_view keyword);
    // The points a kind carries, start and end included; 0 for -1 and any other.
    static int pointCount(int kind);
};

class TimeMap {
public:
    // With clear, the segments go first.
    void setName(std::string name, bool clear);
    void setLabel(std::string label) { m_label = std::move(label); }
    const std::string& name() const { return m_name; }
    const std::string& label() const { return m_label; }

    // The curve at t wrapped by mode (NormalisedTime.h): the first segment,
    // in order, that ends at or after t; 0 where none does.
    float evaluate(int mode, float t) const;
    // The time of unit i of n: t less (delay) or plus (advance) the curve at
    // the unit's place i / (n - 1) (0 for a single unit), wrapped by mode.
    float unitDelay(int n, int i, float t, int mode) const;
    float unitAdvance(int n, int i, float t, int mode) const;

    std::vector<TimeSegment> segments;

private:
    std::string m_name;
    std::string m_label;
};
