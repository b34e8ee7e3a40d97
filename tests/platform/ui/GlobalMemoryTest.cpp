/*
 * Checks the life of movable global memory blocks: allocation, counted locks, freeing, and
 * adoption by a second owner. Handles are checked on use, so a freed or invented one gets a
 * failure result from each call instead of reaching memory. Adoption moves the right to free a
 * block from GlobalFree to freeAdoptedGlobalBlock. The last test runs the same cycle on four
 * threads at once.
 */
#include "platform/ui/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

TEST(GlobalMemory, ABlockIsZeroedBytesOfItsSize)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 64u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_TRUE(bytes);
    for (std::size_t i = 0; i < 64; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    std::memset(bytes, 0x5A, 64);
    // FALSE here means that no lock remains, not that the call failed.
    EXPECT_FALSE(GlobalUnlock(block));
    // Locking again gives the same bytes back.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_EQ(bytes[63], 0x5A);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

// Locks are counted: two locks give 2, the first unlock leaves 1 and returns TRUE, the second
// leaves 0 and returns FALSE. A further unlock returns FALSE too and must not take the count below
// zero.
TEST(GlobalMemory, UnlockReportsWhetherLocksRemain)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
    ASSERT_TRUE(GlobalLock(block));
    ASSERT_TRUE(GlobalLock(block));
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)); // not locked at all
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, RefusedAllocations)
{
    struct Case {
        const char* name;
        UINT flags;
        std::size_t bytes;
    } cases[] = {
        { "no bytes", GMEM_MOVEABLE, 0 },
        { "one byte above the cap", GMEM_MOVEABLE, kMaxGlobalBytes + 1 },
        { "all of memory", GMEM_MOVEABLE, SIZE_MAX },
        { "a fixed block (handle and pointer in one)", 0, 16 },
        { "a flag the clipboard's blocks do not take", GMEM_MOVEABLE | 0x0040, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlobalAlloc(c.flags, c.bytes), nullptr);
    }
}

TEST(GlobalMemory, FreedAndMadeUpHandlesAreRefused)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_EQ(GlobalFree(block), nullptr);
    HGLOBAL madeUp = reinterpret_cast<HGLOBAL>(std::uintptr_t { 0x7FFF0000 });
    for (HGLOBAL bad : { block, madeUp, static_cast<HGLOBAL>(nullptr) }) {
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_FALSE(adoptGlobalBlock(bad));
    }
    // GlobalFree returns null on success and the handle itself on refusal, so getting block back
    // means nothing was freed.
    EXPECT_EQ(GlobalFree(block), block);
    // Handles are not reused: a new block never answers to the freed one.
    HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(next, block);
    EXPECT_EQ(GlobalFree(next), nullptr);
}

// While adopted, a block can still be locked, but a second adoption and GlobalFree are both
// refused. Its size reads 0 once the adopter has freed it.
TEST(GlobalMemory, AnAdoptedBlockIsFreedOnlyByItsAdopter)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_TRUE(adoptGlobalBlock(block));
    EXPECT_FALSE(adoptGlobalBlock(block));
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_TRUE(GlobalLock(block));
    GlobalUnlock(block);
    freeAdoptedGlobalBlock(block);
    EXPECT_EQ(GlobalSize(block), 0u);
    // A block nobody adopted is not freed that way.
    HGLOBAL own = GlobalAlloc(GMEM_MOVEABLE, 4);
    freeAdoptedGlobalBlock(own);
    EXPECT_EQ(GlobalSize(own), 4u);
    EXPECT_EQ(GlobalFree(own), nullptr);
}

TEST(GlobalMemory, BlocksAreMadeAndFreedFromManyThreads)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &failures] {
            // Sizes run from 1 to 7 and repeat, so bytes[0] below exists in each block. Each
            // thread counts in its own element of failures, which needs no lock; the totals are
            // read after the joins.
            for (int i = 0; i < 500; ++i) {
                HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(1 + i % 7));
                auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
                if (!bytes || GlobalSize(block) != static_cast<std::size_t>(1 + i % 7)) {
                    ++failures[static_cast<std::size_t>(t)];
                    continue;
                }
                bytes[0] = static_cast<unsigned char>(t);
                GlobalUnlock(block);
                if (GlobalFree(block) != nullptr)
                    ++failures[static_cast<std::size_t>(t)];
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}
