#pragma once

// The reader and writer of the motion text: the line-oriented language of
// effect descriptions, preferred settings, animater and shader programs with
// their configurations, and stagger maps. A short-lived object over one
// text, which it borrows; the thread that builds an effect uses it.
//
// The text is outside input (albums carry descriptions). Every line holds
// at most kMaxMotionLineBytes characters and every count lies within its cap;
// a text that breaks either, or ends inside a counted section, is refused
// whole: the object being read stays as it was and error() says where. Any
// other fault reads as the language has it: an unknown word leaves its
// object's defaults, a number that does not read leaves its value and the
// rest of its line unread, and a word missing at the end of a line reads as
// empty. Sections are found front to back, so a kit reads its text's
// sections only in the order it is asked for them.

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

class Animater;
class OpEntry;
class ParamFunction;
class PreferredData;
class Shader;
class ShaderUnit;
class TimeMap;
struct MotionDescription;
struct ParamConfiguration;
struct ParamControl;
struct ShaderSource;
struct VectorGroup;

constexpr std::size_t kMaxMotionLineBytes = 255; // without the end of line
// Caps of the counts a text may give.
constexpr int kMaxMotionGroups = 256;
constexpr int kMaxMotionGroupItems = 64;
constexpr int kMaxMotionPreferred = 256;
constexpr int kMaxMotionEntries = 256; // an animater's, and each list of a shader unit
constexpr int kMaxShaderUnits = 64;
constexpr int kMaxCycleImages = 256;
constexpr int kMaxTimeSegments = 256;
constexpr int kMaxParamControls = 256;
constexpr int kMaxControlAddress = 16;
constexpr int kMaxControlLabels = 64;

// Why a text was refused: the 1-based line where reading stopped and what
// was wrong there.
struct MotionTextError {
    int line = 0;
    std::string message; // empty while nothing was refused
};

class MotionStreamKit {
public:
    explicit MotionStreamKit(std::string_view text);
    MotionStreamKit(const MotionStreamKit&) = delete;
    MotionStreamKit& operator=(const MotionStreamKit&) = delete;

    // Each read is all or nothing: false, with its object as it was, when the
    // text is refused; a refused kit reads nothing more.

    // The first line's description: a one-item animater or shader effect, or
    // a composite "vector" one. An empty text gives an empty description.
    bool readDescription(MotionDescription& description);
    // The pairs of the "preferred" section; none without the section.
    bool readPreferred(PreferredData& preferred);
    // The "animater" (or "shader") section's program, then the
    // "configuration" section into configuration, whose owner it becomes.
    bool readAnimater(Animater& animater, ParamConfiguration& configuration);
    bool readShader(Shader& shader, ParamConfiguration& configuration);
    // The "mapper" section's segments.
    bool readMapper(TimeMap& map);

    const MotionTextError& error() const { return m_error; }

    // The description in the composite form, every float as "%g" writes it.
    // False, with text untouched, for one that would not read back the same:
    // a kind, mode or value count outside the language, a name or label that
    // is not one word (or a group name that starts a comment), a float that
    // is not finite, a count past its cap or a line past its length.
    static bool writeDescription(const MotionDescription& description, std::string* text);

private:
    struct Refused { };

    template<typename Read>
    bool guarded(Read read);
    [[noreturn]] void refuse(const std::string& message);

    // The next line that is no comment and not blank, as the current line;
    // false at the end of the text (the current line is then empty).
    bool nextLine();
    // The next line, which the grammar needs: the end of the text refuses it.
    void requireLine(const std::string& what);
    // The next line's first word; empty at the end of the text.
    std::string readFirstWord();
    // Reads on to the first line whose first word is keyword; false, with
    // the rest of the text read, when there is none.
    bool findSection(std::string_view keyword);
    // The current line's next word; empty when there is none.
    std::string readWord();
    // Numbers of the current line into values in order, up to the first that
    // does not read, which ends the line; the count read.
    std::size_t readInts(std::span<std::int32_t> values);
    std::size_t readFloats(std::span<float> values);
    float readFloat(float fallback);
    // A count from the current line: 0 when it does not read or is below 0;
    // past cap refuses the text.
    int readCount(int cap, const char* what);
    void dropLine();
    // The section of keyword: its label and name, then the count on the next
    // line (what it counts, up to cap); 0 without the section.
    int readSectionHead(std::string_view keyword, std::string* label, std::string* name, int cap, const char* what);

    void readGroup(VectorGroup& group);
    void readEntryNumbers(OpEntry& entry);
    void readFunction(ParamFunction& function);
    // Reads a unit's lines; false when the text ended inside it.
    bool readUnit(ShaderUnit& unit);
    void readUnitSource(ShaderUnit& unit);
    void readSourceFields(ShaderSource& source);
    void readConfiguration(ParamConfiguration& configuration);
    void readControl(ParamControl& control);

    std::string_view m_text; // borrowed from the caller
    std::size_t m_pos = 0;
    int m_lineNumber = 0;
    std::string m_lineText;
    std::istringstream m_line;
    bool m_refused = false;
    MotionTextError m_error;
};

// Runs one read; a refusal or running out of memory fails it and every read after it.
template<typename Read>
bool MotionStreamKit::guarded(Read read)
{
    if (m_refused)
        return false;
    try {
        read();
        return true;
    } catch (const Refused&) {
    } catch (const std::bad_alloc&) {
        m_error = { m_lineNumber, "out of memory" };
    }
    m_refused = true;
    return false;
}
