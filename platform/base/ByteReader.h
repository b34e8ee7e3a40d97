#pragma once

// Bounded reader over outside bytes: every read fails instead of passing the
// end, and sub-readers cover records and blocks. Borrows the caller's bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    ByteReader(const std::uint8_t* data, std::size_t size)
        : m_bytes(data, data ? size : 0)
    {
    }

    std::size_t position() const { return m_pos; }
    std::size_t size() const { return m_bytes.size(); }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos == m_bytes.size(); }

    std::optional<std::uint8_t> u8();
    // The little-endian reads are inline: glyph outlines read them per point.
    std::optional<std::uint16_t> u16le()
    {
        if (remaining() < 2)
            return std::nullopt;
        auto v = static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
        m_pos += 2;
        return v;
    }
    std::optional<std::uint16_t> u16be();
    std::optional<std::uint32_t> u32le()
    {
        if (remaining() < 4)
            return std::nullopt;
        std::uint32_t v = static_cast<std::uint32_t>(m_bytes[m_pos])
            | static_cast<std::uint32_t>(m_bytes[m_pos + 1]) << 8
            | static_cast<std::uint32_t>(m_bytes[m_pos + 2]) << 16
            | static_cast<std::uint32_t>(m_bytes[m_pos + 3]) << 24;
        m_pos += 4;
        return v;
    }
    std::optional<std::int16_t> i16le();
    std::optional<std::int32_t> i32le()
    {
        auto v = u32le();
        if (!v)
            return std::nullopt;
        return static_cast<std::int32_t>(*v);
    }
    // An IEEE single in little-endian order.
    std::optional<float> f32le();

    // Fills out with consecutive little-endian values; when fewer remain,
    // false and nothing is consumed.
    bool i16leArray(std::span<std::int16_t> out);
    bool i32leArray(std::span<std::int32_t> out);
    bool u32leArray(std::span<std::uint32_t> out);

    // The next n bytes, consumed; nothing when fewer remain.
    std::optional<std::span<const std::uint8_t>> bytes(std::size_t n);
    // A reader over the next n bytes, consumed from this one.
    std::optional<ByteReader> sub(std::size_t n);
    // A reader over n bytes from offset, counted from the start of this
    // reader; nothing is consumed. Nothing when they do not all lie inside.
    std::optional<ByteReader> slice(std::size_t offset, std::size_t n) const;

    bool skip(std::size_t n);
    bool seek(std::size_t offset);

    // The unread rest, not consumed.
    std::span<const std::uint8_t> rest() const { return m_bytes.subspan(m_pos); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};
