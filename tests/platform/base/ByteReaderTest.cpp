#include "platform/base/ByteReader.h"

#include <gtest/gtest.h>

TEST(ByteReader, ReadsLittleAndBigEndianAndStopsAtTheEnd)
{
    const std::uint8_t data[] = { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 };
    ByteReader r(data, sizeof data);
    EXPECT_EQ(r.u16le(), 0x0201);
    EXPECT_EQ(r.u16be(), 0x0304);
    EXPECT_EQ(r.position(), 4u);
    EXPECT_FALSE(r.u32le()); // three bytes left
    EXPECT_EQ(r.position(), 4u); // a failed read consumes nothing
    EXPECT_EQ(r.u8(), 0x05);
    EXPECT_FALSE(r.bytes(3));
    EXPECT_TRUE(r.skip(2));
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.u8());
    EXPECT_FALSE(r.skip(1));
}

TEST(ByteReader, SubReaderIsBoundedByItsRecord)
{
    const std::uint8_t data[] = { 0xAA, 0xBB, 0xCC, 0xDD, 0xEE };
    ByteReader r(data, sizeof data);
    auto sub = r.sub(2);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->u16le(), 0xBBAA);
    EXPECT_FALSE(sub->u8());
    EXPECT_EQ(r.u8(), 0xCC);
    EXPECT_FALSE(r.sub(3));
    EXPECT_TRUE(r.seek(0));
    EXPECT_FALSE(r.seek(6));
    EXPECT_EQ(r.i32le(), static_cast<std::int32_t>(0xDDCCBBAA));
}

TEST(ByteReader, NullDataIsEmpty)
{
    ByteReader r(nullptr, 100);
    EXPECT_EQ(r.size(), 0u);
    EXPECT_FALSE(r.u8());
}

TEST(ByteReader, SignedAndFloatValuesAreLittleEndian)
{
    // -2 as int16, then 1.5f (0x3FC00000) and -0.25f (0xBE800000).
    const std::uint8_t data[] = { 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x80, 0xBE, 0x01 };
    ByteReader r(data, sizeof data);
    EXPECT_EQ(r.i16le(), -2);
    EXPECT_EQ(r.f32le(), 1.5f);
    EXPECT_EQ(r.f32le(), -0.25f);
    EXPECT_FALSE(r.i16le());
    EXPECT_FALSE(r.f32le());
    EXPECT_EQ(r.u8(), 0x01);
}

TEST(ByteReader, ArraysAreReadWholeOrNotAtAll)
{
    // 0xFFFE 0x0003 0x8000 0x7FFF, then one byte.
    const std::uint8_t data[] = { 0xFE, 0xFF, 0x03, 0x00, 0x00, 0x80, 0xFF, 0x7F, 0x11 };
    {
        ByteReader r(data, sizeof data);
        std::int16_t v[4] {};
        ASSERT_TRUE(r.i16leArray(v));
        EXPECT_EQ(v[0], -2);
        EXPECT_EQ(v[1], 3);
        EXPECT_EQ(v[2], -32768);
        EXPECT_EQ(v[3], 32767);
        EXPECT_EQ(r.position(), 8u);
    }
    {
        ByteReader r(data, sizeof data);
        std::int32_t v[2] {};
        ASSERT_TRUE(r.i32leArray(v));
        EXPECT_EQ(v[0], 0x0003FFFE);
        EXPECT_EQ(v[1], 0x7FFF8000);
        std::uint32_t u[1] { 7 };
        EXPECT_FALSE(r.u32leArray(u)); // one byte left
        EXPECT_EQ(u[0], 7u);
        EXPECT_EQ(r.position(), 8u);
        EXPECT_TRUE(r.u32leArray({})); // nothing asked, nothing read
    }
    struct Case {
        const char* name;
        std::size_t skip;
        std::size_t count;
        bool fits;
    } cases[] = {
        { "exactly the rest", 1, 2, true },
        { "one byte short", 2, 2, false },
        { "one value", 5, 1, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader r(data, sizeof data);
        ASSERT_TRUE(r.skip(c.skip));
        std::uint32_t v[2] {};
        EXPECT_EQ(r.u32leArray(std::span<std::uint32_t>(v, c.count)), c.fits);
        EXPECT_EQ(r.position(), c.fits ? c.skip + 4 * c.count : c.skip);
    }
}

TEST(ByteReader, SliceIsBoundedAndConsumesNothing)
{
    const std::uint8_t data[] = { 0x10, 0x20, 0x30, 0x40, 0x50 };
    ByteReader r(data, sizeof data);
    ASSERT_TRUE(r.skip(4));
    struct Case {
        const char* name;
        std::size_t offset;
        std::size_t n;
        bool inside;
    } cases[] = {
        { "before the read position", 1, 2, true },
        { "up to the end", 3, 2, true },
        { "empty at the end", 5, 0, true },
        { "one past the end", 4, 2, false },
        { "offset past the end", 6, 0, false },
        { "length that wraps around", 2, SIZE_MAX, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = r.slice(c.offset, c.n);
        ASSERT_EQ(s.has_value(), c.inside);
        if (s) {
            EXPECT_EQ(s->size(), c.n);
            if (c.n > 0) {
                EXPECT_EQ(s->u8(), data[c.offset]);
            }
        }
        EXPECT_EQ(r.position(), 4u);
    }
}
