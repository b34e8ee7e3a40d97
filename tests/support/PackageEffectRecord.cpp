/*
 * Builds a record in one buffer: 196 zeroed bytes whose three text fields are filled in place,
 * then the parameter text and one NUL, so an empty parameter gives 197 bytes.
 */
#include "tests/support/PackageEffectRecord.h"

#include <algorithm>

namespace {

void putField(std::vector<std::uint8_t>& out, std::size_t offset, const std::string& text)
{
    // A 70-byte text is cut to 64 and cannot spill into the next field.
    const std::size_t n = std::min<std::size_t>(text.size(), 64);
    std::copy_n(text.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

std::vector<std::uint8_t> packageEffectRecord(const PackageEffectFields& fields)
{
    std::vector<std::uint8_t> out(196, 0);
    out[0] = 0xA5; // the unread word holds anything
    putField(out, 4, fields.name);
    putField(out, 68, fields.desc);
    putField(out, 132, fields.base);
    out.insert(out.end(), fields.param.begin(), fields.param.end());
    out.push_back(0);
    return out;
}
