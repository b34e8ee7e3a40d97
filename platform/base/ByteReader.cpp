#include "platform/base/ByteReader.h"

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
    auto v = static_cast<std::uint16_t>((m_bytes[m_pos] << 8) | m_bytes[m_pos + 1]);
    m_pos += 2;
    return v;
}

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

bool ByteReader::skip(std::size_t n)
{
    if (remaining() < n)
        return false;
    m_pos += n;
    return true;
}

bool ByteReader::seek(std::size_t offset)
{
    if (offset > m_bytes.size())
        return false;
    m_pos = offset;
    return true;
}
