#include "engine/animation/PackageEffect.h"

#include "platform/base/ByteReader.h"

#include <algorithm>

namespace {

// The text of a field of length bytes at offset, up to its NUL; none when
// the field has none.
std::optional<std::string> fieldText(const ByteReader& record, std::size_t offset, std::size_t length)
{
    auto field = record.slice(offset, length);
    if (!field)
        return std::nullopt;
    const std::span<const std::uint8_t> bytes = field->rest();
    const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t { 0 });
    if (nul == bytes.end())
        return std::nullopt;
    return std::string(bytes.begin(), nul);
}

} // namespace

std::optional<PackageEffect> readPackageEffect(std::span<const std::uint8_t> record, std::string key)
{
    const ByteReader reader(record);
    if (reader.size() < kMinPackageEffectBytes)
        return std::nullopt;
    auto name = fieldText(reader, kPackageEffectName, kPackageEffectFieldBytes);
    auto desc = fieldText(reader, kPackageEffectDesc, kPackageEffectFieldBytes);
    auto base = fieldText(reader, kPackageEffectBase, kPackageEffectFieldBytes);
    auto param = fieldText(reader, kPackageEffectParam, reader.size() - kPackageEffectParam);
    if (!name || name->empty() || !desc || !base || !param)
        return std::nullopt;
    return PackageEffect { std::move(key), std::move(*name), std::move(*desc), std::move(*base), std::move(*param) };
}
