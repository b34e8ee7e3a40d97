#include "platform/com/Guid.h"

#include <cstddef>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The offset of each of the 16 bytes' two digits in the registry form.
constexpr std::size_t kByteAt[16] = { 1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35 };
constexpr std::size_t kFormLength = 38;

// The identifier's bytes in reading order: the first three fields most significant byte first.
void toBytes(REFGUID guid, std::uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(guid.Data1 >> (24 - 8 * i));
    bytes[4] = static_cast<std::uint8_t>(guid.Data2 >> 8);
    bytes[5] = static_cast<std::uint8_t>(guid.Data2);
    bytes[6] = static_cast<std::uint8_t>(guid.Data3 >> 8);
    bytes[7] = static_cast<std::uint8_t>(guid.Data3);
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = guid.Data4[i];
}

} // namespace

std::string guidToString(REFGUID guid)
{
    std::uint8_t bytes[16];
    toBytes(guid, bytes);
    std::string text(kFormLength, '-');
    text.front() = '{';
    text.back() = '}';
    for (std::size_t i = 0; i < 16; ++i) {
        text[kByteAt[i]] = kHexDigits[bytes[i] >> 4];
        text[kByteAt[i] + 1] = kHexDigits[bytes[i] & 0xF];
    }
    return text;
}
