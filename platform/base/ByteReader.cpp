/*
 * Decodes integers, floats and byte runs from a borrowed span, moving m_pos forward as it goes.
 * The reads test the room left before they move m_pos, so a failed one leaves the position as it
 * was. Signed and float reads reuse the unsigned read of the same width. Readers made by sub and
 * slice look at the same bytes but keep a position of their own, starting at 0.
 */
#include "platform/base/ByteReader.h"

#include <bit>

namespace {

// Checks the room for all of out before the first read, so a short array consumes nothing.
template <typename T>
bool readAll(ByteReader& r, std::span<T> out, std::optional<T> (ByteReader::*read)())
{
    // Dividing the room, not multiplying the count, rules out overflow: with 7 bytes left and
    // 2-byte values, 7 / 2 = 3, so a span of 4 is refused.
    if (out.size() > r.remaining() / sizeof(T))
        return false;
    for (T& v : out)
        v = *(r.*read)();
    return true;
}

} // namespace

std::optional<std::uint8_t> ByteReader::u8()
{
    if (remaining() < 1)
        return std::nullopt;
    return m_bytes[m_pos++];
}

std::optional<std::uint16_t> ByteReader::u16be()
{
    if (remaining() < 2)
        return std::nullopt;
    // The first byte is the high one: 0x12 0x34 gives 0x1234.
    auto v = static_cast<std::uint16_t>((m_bytes[m_pos] << 8) | m_bytes[m_pos + 1]);
    m_pos += 2;
    return v;
}

std::optional<std::int16_t> ByteReader::i16le()
{
    auto v = u16le();
    if (!v)
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

std::optional<float> ByteReader::f32le()
{
    auto v = u32le();
    if (!v)
        return std::nullopt;
    return std::bit_cast<float>(*v);
}

bool ByteReader::i16leArray(std::span<std::int16_t> out) { return readAll(*this, out, &ByteReader::i16le); }

bool ByteReader::i32leArray(std::span<std::int32_t> out) { return readAll(*this, out, &ByteReader::i32le); }

bool ByteReader::u32leArray(std::span<std::uint32_t> out) { return readAll(*this, out, &ByteReader::u32le); }

std::optional<std::span<const std::uint8_t>> ByteReader::bytes(std::size_t n)
{
    if (remaining() < n)
        return std::nullopt;
    auto s = m_bytes.subspan(m_pos, n);
    m_pos += n;
    return s;
}

std::optional<ByteReader> ByteReader::sub(std::size_t n)
{
    auto s = bytes(n);
    if (!s)
        return std::nullopt;
    return ByteReader(*s);
}

std::optional<ByteReader> ByteReader::slice(std::size_t offset, std::size_t n) const
{
    // The offset is tested first, because the unsigned subtraction would wrap for an offset past
    // the end.
    if (offset > m_bytes.size() || n > m_bytes.size() - offset)
        return std::nullopt;
    return ByteReader(m_bytes.subspan(offset, n));
}

bool ByteReader::skip(std::size_t n)
{
    if (remaining() < n)
        return false;
    m_pos += n;
    return true;
}

bool ByteReader::seek(std::size_t offset)
{
    // An offset equal to the size is accepted and puts the reader at its end.
    if (offset > m_bytes.size())
        return false;
    m_pos = offset;
    return true;
}
