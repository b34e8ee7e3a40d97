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
