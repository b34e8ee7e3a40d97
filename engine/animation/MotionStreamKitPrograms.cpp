// The motion text's animater and shader programs and their configurations.

#include "engine/animation/MotionStreamKit.h"

#include "engine/animation/Animater.h"
#include "engine/animation/ParamControl.h"
#include "engine/animation/Shader.h"
#include "engine/animation/ShaderWords.h"

#include <climits>
#include <utility>

namespace {

constexpr int kEndUnitWord = 0;
constexpr int kSourceWord = 1;
constexpr int kFirstTexCoordWord = 2;

std::string ordinal(std::size_t i, int n)
{
    return std::to_string(i + 1) + " of " + std::to_string(n);
}

std::string pastCap(const char* what)
{
    return std::string(what) + " count is past its cap of " + std::to_string(kMaxMotionEntries);
}

// A keyword's index, or the value it replaces when the word is unknown.
int knownOr(int index, int fallback)
{
    return index < 0 ? fallback : index;
}

} // namespace

bool MotionStreamKit::readAnimater(Animater& animater, ParamConfiguration& configuration)
{
    return guarded([&] {
        std::string label;
        std::string name;
        std::vector<MatrixOpEntry> entries;
        const int n = readSectionHead("animater", &label, &name, kMaxMotionEntries, "the entry");
        for (int i = 0; i < n; ++i) {
            requireLine("entry " + ordinal(static_cast<std::size_t>(i), n));
            MatrixOpEntry& entry = entries.emplace_back();
            // An unknown operation is an entry without one, on its line alone.
            if (entry.setOpByName(readWord(), false))
                readEntryNumbers(entry);
        }
        ParamConfiguration controls;
        readConfiguration(controls);
        animater.setName(std::move(name), true);
        animater.setLabel(std::move(label));
        animater.entries = std::move(entries);
        configuration.controls = std::move(controls.controls);
        configuration.owner = &animater;
    });
}

// The parameters on the operation's line, then a line per function slot.
void MotionStreamKit::readEntryNumbers(OpEntry& entry)
{
    readFloats(entry.params());
    entry.setDuration(entry.params()[1] - entry.params()[0]);
    const int n = static_cast<int>(entry.functions().size());
    for (std::size_t i = 0; i < entry.functions().size(); ++i) {
        requireLine("function " + ordinal(i, n));
        readFunction(entry.functions()[i]);
    }
}

void MotionStreamKit::readFunction(ParamFunction& function)
{
    // An unknown function takes no values.
    function.setFunction(readWord());
    readFloats(function.values());
}

bool MotionStreamKit::readShader(Shader& shader, ParamConfiguration& configuration)
{
    return guarded([&] {
        std::string label;
        std::string name;
        std::vector<ShaderUnit> units;
        const int n = readSectionHead("shader", &label, &name, kMaxShaderUnits, "the unit");
        for (int i = 0; i < n; ++i) {
            // The end of the text ends the last unit.
            if (!readUnit(units.emplace_back()) && i + 1 < n)
                refuse("the text ends before unit " + ordinal(static_cast<std::size_t>(i + 1), n));
        }
        ParamConfiguration controls;
        readConfiguration(controls);
        shader.setName(std::move(name), true);
        shader.setLabel(std::move(label));
        shader.units = std::move(units);
        configuration.controls = std::move(controls.controls);
        configuration.owner = &shader;
    });
}

bool MotionStreamKit::readUnit(ShaderUnit& unit)
{
    const int texCoordWords = static_cast<int>(TexCoordOp::table().size());
    while (nextLine()) {
        const int word = shaderWordIndex(readWord());
        if (word == kEndUnitWord)
            return true;
        if (word == kSourceWord) {
            readUnitSource(unit);
        } else if (word >= kFirstTexCoordWord && word < kFirstTexCoordWord + texCoordWords) {
            if (unit.texCoordOps.size() >= kMaxMotionEntries)
                refuse(pastCap("a unit's texture-coordinate operation"));
            TexCoordOp& op = unit.texCoordOps.emplace_back();
            op.setOp(word - kFirstTexCoordWord, false);
            readEntryNumbers(op);
        } else if (word >= kFirstTexCoordWord + texCoordWords) {
            if (unit.layerOps.size() >= kMaxMotionEntries)
                refuse(pastCap("a unit's layer operation"));
            LayerOp& op = unit.layerOps.emplace_back();
            op.setOp(word - kFirstTexCoordWord - texCoordWords, false);
            readEntryNumbers(op);
        }
        // Any other line is no part of a unit.
    }
    return false;
}

void MotionStreamKit::readUnitSource(ShaderUnit& unit)
{
    // Setting the kind clears the unit; an unknown kind leaves it without an image.
    unit.setSourceKindByName(readWord());
    if (unit.sourceKind() == ShaderUnit::kImage) {
        unit.cycleCount = 0;
        readSourceFields(unit.sources.emplace_back());
    } else if (unit.sourceKind() == ShaderUnit::kCycleImage) {
        const int n = readCount(kMaxCycleImages, "the image");
        std::int32_t cycles = unit.cycleCount;
        readInts(std::span<std::int32_t>(&cycles, 1));
        unit.cycleCount = cycles;
        // The first image on this line, the others on one line each.
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                requireLine("image " + ordinal(static_cast<std::size_t>(i), n));
            readSourceFields(unit.sources.emplace_back());
        }
    }
}

void MotionStreamKit::readSourceFields(ShaderSource& source)
{
    std::string name = readWord();
    // Unknown wrap and channel words leave "repeat" and "one".
    const int u = knownOr(wrapModeByName(readWord()), source.wrapU);
    const int v = knownOr(wrapModeByName(readWord()), source.wrapV);
    const int channel = knownOr(channelByName(readWord()), source.channel);
    source.set(std::move(name), u, v, channel);
}

void MotionStreamKit::readConfiguration(ParamConfiguration& configuration)
{
    if (!findSection("configuration"))
        return;
    const int n = readCount(kMaxParamControls, "the control");
    for (int i = 0; i < n; ++i) {
        requireLine("control " + ordinal(static_cast<std::size_t>(i), n));
        readControl(configuration.controls.emplace_back());
    }
}

void MotionStreamKit::readControl(ParamControl& control)
{
    control.name = readWord();
    // One-based in the text; an index that does not read stays -1, which addresses nothing.
    const int k = readCount(kMaxControlAddress, "the address index");
    control.target.assign(static_cast<std::size_t>(k), -1);
    for (std::int32_t& index : control.target) {
        std::int32_t oneBased = 0;
        if (readInts(std::span<std::int32_t>(&oneBased, 1)) == 0)
            break;
        index = oneBased == INT_MIN ? INT_MIN : oneBased - 1;
    }
    control.rangeKind = rangeKindByName(readWord());
    control.rangeValues.assign(static_cast<std::size_t>(rangeValueCount(control.rangeKind)), 0.0f);
    readFloats(control.rangeValues);
    control.controlKind = controlKindByName(readWord());
    control.controlValues.assign(static_cast<std::size_t>(controlValueCount(control.controlKind)), 0.0f);
    readFloats(control.controlValues);
    const int m = readCount(kMaxControlLabels, "the label");
    for (int i = 0; i < m; ++i) {
        // A label is its whole line.
        requireLine("label " + ordinal(static_cast<std::size_t>(i), m));
        control.labels.push_back(m_lineText);
    }
}
