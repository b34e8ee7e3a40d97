// The motion text's lines, words and numbers, its effect descriptions,
// preferred settings and stagger maps, and the description writer.

#include "engine/animation/MotionStreamKit.h"

#include "engine/animation/MotionDescription.h"
#include "engine/animation/PreferredData.h"
#include "engine/animation/TimeMap.h"

#include <cmath>
#include <algorithm>
#include <locale>
#include <utility>
#include <vector>

namespace {

// Only spaces make a line blank. A line holding just a tab or a carriage return becomes the
// current line, and its first word reads as empty.
bool isBlankLine(std::string_view line)
{
    return line.find_first_not_of(' ') == std::string_view::npos;
}

int kindByWord(std::string_view word, int fallback)
{
    if (word == "animater")
        return MotionDescription::kAnimater;
    if (word == "shader")
        return MotionDescription::kShader;
    return fallback;
}

} // namespace

MotionStreamKit::MotionStreamKit(std::string_view text)
    : m_text(text)
{
    // Keeps '.' as the decimal point whatever the global locale is.
    m_line.imbue(std::locale::classic());
}

// The exception unwinds to guarded, so this may be called only from inside a guarded read. Such
// reads build into locals and hand the result over last, which is what keeps the caller's object
// unchanged.
void MotionStreamKit::refuse(const std::string& message)
{
    m_error = { m_lineNumber, message };
    throw Refused {};
}

bool MotionStreamKit::nextLine()
{
    while (m_pos < m_text.size()) {
        // A last line without a newline gives npos, which min turns into the text's size. For the
        // text "ab", end is 2 and the position becomes 3, which ends the loop on the next call.
        const std::size_t end = std::min(m_text.find('\n', m_pos), m_text.size());
        const std::string_view line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        // Counted before comments and blank lines are skipped, so that an error names the line as
        // it stands in the text. The length check comes before the skipping too, so an overlong
        // comment also refuses the text.
        ++m_lineNumber;
        if (line.size() > kMaxMotionLineBytes)
            refuse("the line is longer than " + std::to_string(kMaxMotionLineBytes) + " characters");
        if ((!line.empty() && line[0] == '#') || isBlankLine(line))
            continue;
        m_lineText.assign(line);
        // The line before usually leaves the stream at its end or failed, and str does not reset
        // that state; without this call every later read would fail.
        m_line.clear();
        m_line.str(m_lineText);
        return true;
    }
    m_pos = m_text.size();
    dropLine();
    return false;
}

void MotionStreamKit::requireLine(const std::string& what)
{
    if (!nextLine())
        refuse("the text ends before " + what);
}

std::string MotionStreamKit::readFirstWord()
{
    return nextLine() ? readWord() : std::string();
}

// Lines passed over are gone for later searches. On a match the stream stands just behind the
// keyword, so the next readWord gives the word after it.
bool MotionStreamKit::findSection(std::string_view keyword)
{
    while (nextLine()) {
        if (readWord() == keyword)
            return true;
    }
    return false;
}

std::string MotionStreamKit::readWord()
{
    std::string word;
    if (!(m_line >> word))
        word.clear();
    return word;
}

// Reads into a local, because a failed extraction stores a value of its own; the caller's element
// keeps its default instead. The failure stays on the stream, so later words and numbers of the
// line do not read either.
std::size_t MotionStreamKit::readInts(std::span<std::int32_t> values)
{
    std::size_t n = 0;
    for (; n < values.size(); ++n) {
        std::int32_t v = 0;
        if (!(m_line >> v))
            break;
        values[n] = v;
    }
    return n;
}

std::size_t MotionStreamKit::readFloats(std::span<float> values)
{
    std::size_t n = 0;
    for (; n < values.size(); ++n) {
        // A number past the float range does not read (the stream fails on it).
        float v = 0.0f;
        if (!(m_line >> v))
            break;
        values[n] = v;
    }
    return n;
}

float MotionStreamKit::readFloat(float fallback)
{
    // The fallback is itself the target, so it survives when nothing is read.
    readFloats(std::span<float>(&fallback, 1));
    return fallback;
}

// With a cap of 256, "300" refuses the text and "-2" gives 0. "99999999999" does not fit the
// integer, so it fails to read, gives 0 and ends the line.
int MotionStreamKit::readCount(int cap, const char* what)
{
    std::int32_t n = 0;
    readInts(std::span<std::int32_t>(&n, 1));
    if (n > cap)
        refuse(std::string(what) + " count " + std::to_string(n) + " is past its cap of " + std::to_string(cap));
    return n < 0 ? 0 : n;
}

void MotionStreamKit::dropLine()
{
    m_lineText.clear();
    m_line.str(std::string());
    // Every read then fails, words as empty and numbers keeping their values, until nextLine
    // clears the state.
    m_line.setstate(std::ios::failbit);
}

// For the lines "mapper a b" and "3" this gives label a, name b and count 3. Without the section,
// label and name are left untouched.
int MotionStreamKit::readSectionHead(std::string_view keyword, std::string* label, std::string* name, int cap,
    const char* what)
{
    if (!findSection(keyword))
        return 0;
    *label = readWord();
    *name = readWord();
    requireLine(std::string(what) + " count");
    return readCount(cap, what);
}

bool MotionStreamKit::readDescription(MotionDescription& description)
{
    return guarded([&] {
        MotionDescription d;
        // An unknown first word matches no branch, so the read succeeds and gives an empty
        // description.
        const std::string first = readFirstWord();
        if (first == "animater" || first == "shader") {
            d.kind = kindByWord(first, MotionDescription::kAnimater);
            d.label = readWord();
            d.name = readWord();
            VectorGroup group;
            group.name = d.name;
            // The short form becomes a group of one item, both named after the effect: "animater x
            // fade" gives group fade with item fade, in order mode with the default length and
            // hold.
            group.items.push_back({ d.name, 0.0f, 0.0f, {} });
            d.groups.push_back(std::move(group));
        } else if (first == "vector") {
            d.label = readWord();
            // A type that is neither keeps the default kind.
            d.kind = kindByWord(readWord(), d.kind);
            d.name = readWord();
            // The group count's line may be missing: no groups.
            if (nextLine()) {
                const int n = readCount(kMaxMotionGroups, "the group");
                for (int i = 0; i < n; ++i) {
                    requireLine("group " + std::to_string(i + 1) + " of " + std::to_string(n));
                    readGroup(d.groups.emplace_back());
                }
            }
        }
        // Reached only when nothing refused the text, so a description is never half replaced.
        description = std::move(d);
    });
}

void MotionStreamKit::readGroup(VectorGroup& group)
{
    group.name = readWord();
    const int mode = VectorGroup::combineModeByName(readWord());
    // The group stays in the description with its name and no items, so the groups after it keep
    // their places.
    if (mode < 0) {
        dropLine();
        return;
    }
    group.setCombineMode(mode);
    group.lengthFactor = readFloat(group.lengthFactor);
    group.holdFactor = readFloat(group.holdFactor);
    const int n = readCount(kMaxMotionGroupItems, "the item");
    // The count alone decides how many items there are. When the line ends early, the remaining
    // ones are still added, with empty names and default numbers.
    for (int i = 0; i < n; ++i) {
        VectorItem& item = group.items.emplace_back();
        // The values precede the name: in "g blend 1 0 1 0.5 fade 2 3" the single item has value
        // 0.5, name fade, a 2 and b 3. Sizing the list first keeps its length right for the mode
        // even when a value does not read, which writeGroup insists on.
        item.values.assign(static_cast<std::size_t>(VectorGroup::itemValueCount(mode)), 0.0f);
        readFloats(item.values);
        item.name = readWord();
        item.a = readFloat(item.a);
        item.b = readFloat(item.b);
    }
}

bool MotionStreamKit::readPreferred(PreferredData& preferred)
{
    return guarded([&] {
        PreferredData p;
        if (findSection("preferred")) {
            // This count stands on the keyword's own line, whereas readSectionHead takes its count
            // from the line after.
            const int n = readCount(kMaxMotionPreferred, "the preferred setting");
            for (int i = 0; i < n; ++i) {
                requireLine("preferred setting " + std::to_string(i + 1) + " of " + std::to_string(n));
                // Keys and values are parallel lists. A missing word is added as an empty one, so
                // that an index still names the same pair in both.
                p.keys.push_back(readWord());
                p.values.push_back(readWord());
            }
        }
        preferred = std::move(p);
    });
}

bool MotionStreamKit::readMapper(TimeMap& map)
{
    return guarded([&] {
        std::string label;
        std::string name;
        std::vector<TimeSegment> segments;
        const int n = readSectionHead("mapper", &label, &name, kMaxTimeSegments, "the segment");
        for (int i = 0; i < n; ++i) {
            requireLine("segment " + std::to_string(i + 1) + " of " + std::to_string(n));
            TimeSegment& segment = segments.emplace_back();
            // An unknown kind keeps the segment's defaults and reads no numbers.
            if (segment.setKindByName(readWord()))
                readFloats(segment.points);
        }
        // The map is changed only after all segments are read. Without a "mapper" section it is
        // given an empty name and label and no segments.
        map.setName(std::move(name), true);
        map.setLabel(std::move(label));
        map.segments = std::move(segments);
    });
}

namespace {

// One word that reads back as itself.
bool isWord(std::string_view s)
{
    // A word longer than a whole line could not be read back.
    if (s.empty() || s.size() > kMaxMotionLineBytes)
        return false;
    // White space as the reader's stream sees it.
    const std::locale& classic = std::locale::classic();
    for (char c : s) {
        if (std::isspace(c, classic))
            return false;
    }
    return true;
}

// Collects one line at a time in a stream that endLine empties, so one writer serves a whole
// description.
class LineWriter {
public:
    LineWriter() { m_line.imbue(std::locale::classic()); }

    template<typename T>
    LineWriter& operator<<(const T& value)
    {
        m_line << value;
        return *this;
    }
    // Ends the line; false when it is too long to read back.
    bool endLine(std::string* text)
    {
        std::string line = m_line.str();
        // Emptied before the length check, so that a rejected line does not run into the next one.
        m_line.str(std::string());
        if (line.size() > kMaxMotionLineBytes)
            return false;
        *text += line;
        *text += '\n';
        return true;
    }

private:
    std::ostringstream m_line;
};

bool finite(float v)
{
    // Infinity and NaN would be written as letters, which the reader's number extraction does not
    // accept.
    return std::isfinite(v);
}

// Writes the fields in the order readGroup takes them, the values before each item's name. A group
// name starting with '#' is turned down because it opens the line, which nextLine would skip as a
// comment; an item's name may start so.
bool writeGroup(const VectorGroup& g, LineWriter& out, std::string* text)
{
    if (!isWord(g.name) || g.name[0] == '#' || (g.combineMode != VectorGroup::kOrder && g.combineMode != VectorGroup::kBlend)
        || !finite(g.lengthFactor) || !finite(g.holdFactor) || g.items.size() > kMaxMotionGroupItems)
        return false;
    out << g.name << ' ' << (g.combineMode == VectorGroup::kOrder ? "order" : "blend") << ' ' << g.lengthFactor << ' '
        << g.holdFactor << ' ' << g.items.size() << ' ';
    const std::size_t values = static_cast<std::size_t>(VectorGroup::itemValueCount(g.combineMode));
    for (const VectorItem& item : g.items) {
        if (!isWord(item.name) || item.values.size() != values || !finite(item.a) || !finite(item.b))
            return false;
        for (float v : item.values) {
            if (!finite(v))
                return false;
            out << v << ' ';
        }
        // The trailing space counts towards the line's length limit.
        out << item.name << ' ' << item.a << ' ' << item.b << ' ';
    }
    return out.endLine(text);
}

} // namespace

bool MotionStreamKit::writeDescription(const MotionDescription& d, std::string* text)
{
    if ((d.kind != MotionDescription::kAnimater && d.kind != MotionDescription::kShader) || !isWord(d.label)
        || !isWord(d.name) || d.groups.size() > kMaxMotionGroups)
        return false;
    // The text is built in a local and moved out at the end, so a group that cannot be written, or
    // running out of memory, leaves the caller's string as it was.
    try {
        std::string out;
        LineWriter line;
        line << "vector " << d.label << ' ' << (d.kind == MotionDescription::kAnimater ? "animater" : "shader") << ' '
             << d.name;
        if (!line.endLine(&out))
            return false;
        line << d.groups.size();
        // The result needs no check: the group count is at most 256, so this line has at most
        // three characters.
        line.endLine(&out);
        for (const VectorGroup& g : d.groups) {
            if (!writeGroup(g, line, &out))
                return false;
        }
        *text = std::move(out);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
