// The playlist's entries and going on to the next one.

#include "player/Playlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PlaylistTest, EntriesSplitAtTheFirstBar)
{
    // Only the first bar separates, so a title may hold bars itself: "d.kvz|a|b" gives the title
    // "a|b". Text without a bar is all URL, and either half may be empty.
    const struct {
        const char* value;
        const char* url;
        const char* title;
    } cases[] = {
        { "http://a/b.kvz|봄 여행", "http://a/b.kvz", "봄 여행" },
        { "|only a title", "", "only a title" },
        { "c.kvz", "c.kvz", "" },
        { "c.kvz|", "c.kvz", "" },
        { "d.kvz|a|b", "d.kvz", "a|b" },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const PlaylistEntry entry = Playlist::split(c.value);
        EXPECT_EQ(entry.url, c.url);
        EXPECT_EQ(entry.title, c.title);
    }
}

TEST(PlaylistTest, TheNextEntryWrapsAndAnEmptyListHasNone)
{
    Playlist list({ "a.kvz|A", "b.kvz|B", "c.kvz|C" });
    ASSERT_EQ(list.entries().size(), 3u);
    EXPECT_EQ(list.selected(), 0);
    // next() only names the entry after the selected one; select() moves there. From 0 in a list
    // of three that gives 1, 2, 0, 1.
    const int expected[] = { 1, 2, 0, 1 };
    for (int next : expected) {
        SCOPED_TRACE(next);
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_EQ(list.next(), next);
        EXPECT_TRUE(list.select(*list.next()));
        EXPECT_EQ(list.selected(), next);
    }
    EXPECT_FALSE(list.select(3));
    EXPECT_FALSE(list.select(-1));
    EXPECT_EQ(list.selected(), 1) << "a bad index keeps the selection";

    const Playlist one({ "only.kvz" });
    // A single entry follows itself, so it plays again; only an empty list has no next.
    EXPECT_EQ(one.next(), 0);
    const Playlist none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.next(), std::nullopt);
}

} // namespace
