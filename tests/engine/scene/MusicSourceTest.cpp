/*
 * Checks how a music source is judged to repeat. playlistRepeats decides from the bytes alone,
 * parsePlaylist reads them from a URL and parseLocalPlaylist from a local path; the same texts go
 * through all three and must give the same answer. The two parse functions overwrite both the
 * source and the musicRepeats of the MusicSource they are given. A source that cannot be read is
 * still stored, but as one that does not repeat.
 */
#include "engine/scene/MusicSource.h"

#include "tests/platform/net/NetTestFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kRepeating = R"(<ASX version="3.0"><REPEAT><ENTRY><REF HREF="song.wma"/></ENTRY></REPEAT></ASX>)";

// text followed by blanks up to size bytes.
std::string paddedTo(const std::string& text, std::size_t size)
{
    // The text must not be longer than size: the subtraction is unsigned and would wrap to a huge
    // count.
    return text + std::string(size - text.size(), ' ');
}

// The span borrows the string's bytes, so the string has to outlive it.
std::span<const BYTE> bytesOf(const std::string& text)
{
    return { reinterpret_cast<const BYTE*>(text.data()), text.size() };
}

class MusicSourceTest : public NetTest {
protected:
    TempDir folder;
};

TEST_F(MusicSourceTest, OnlyARepeatedReferenceWithHrefRepeats)
{
    struct Case {
        const char* name;
        // A std::string, because some rows contain zero bytes. They give an explicit length or
        // append std::string(1, '\0'), as a plain literal would end at the first zero.
        std::string text;
        bool repeats;
    };
    // A text repeats when the first REF in an ENTRY inside a REPEAT has an HREF, even an empty
    // one, and the names are in capitals. A zero byte ends the text: after the closing tag it
    // hides the garbage, before the ENTRY it leaves the XML unclosed. One byte over
    // kMaxPlaylistBytes is refused even if it is a blank.
    const Case cases[] = {
        { "repeat, entry, ref with href", kRepeating, true },
        { "an empty href", "<ASX><REPEAT><ENTRY><REF HREF=\"\"/></ENTRY></REPEAT></ASX>", true },
        { "a ref without href", "<ASX><REPEAT><ENTRY><REF/></ENTRY></REPEAT></ASX>", false },
        { "an entry outside a repeat", "<ASX><ENTRY><REF HREF=\"a.wma\"/></ENTRY></ASX>", false },
        { "a ref outside an entry", "<ASX><REPEAT><REF HREF=\"a.wma\"/></REPEAT></ASX>", false },
        { "a repeat deeper down",
            "<ASX><BODY><REPEAT COUNT=\"2\"><ENTRY><TITLE>t</TITLE><REF HREF=\"a\"/></ENTRY></REPEAT></BODY></ASX>", true },
        { "the first ref decides", "<ASX><REPEAT><ENTRY><REF/><REF HREF=\"b\"/></ENTRY></REPEAT></ASX>", false },
        { "names in lower case", "<asx><repeat><entry><ref href=\"a\"/></entry></repeat></asx>", false },
        { "a declaration and Korean text",
            "<?xml version=\"1.0\"?>\n<ASX><REPEAT><ENTRY><TITLE>노래</TITLE><REF HREF=\"노래.wma\"/></ENTRY></REPEAT></ASX>\n",
            true },
        { "not XML: sound bytes", std::string("ID3\x03\x00\x00\x00\x00\x0F\x76\xFF\xFB\x90\x64", 14), false },
        { "empty", "", false },
        { "unclosed", "<ASX><REPEAT><ENTRY><REF HREF=\"a\"/>", false },
        { "the text ends at a zero byte", kRepeating + std::string(1, '\0') + "<garbage", true },
        { "a zero byte inside", "<ASX><REPEAT>" + std::string(1, '\0') + "<ENTRY><REF HREF=\"a\"/></ENTRY></REPEAT></ASX>",
            false },
        { "exactly the most bytes", paddedTo(kRepeating, kMaxPlaylistBytes), true },
        { "one byte longer", paddedTo(kRepeating, kMaxPlaylistBytes + 1), false },
        { "the reference past the most bytes",
            "<ASX><REPEAT><ENTRY><TITLE>" + std::string(kMaxPlaylistBytes, 'x') + "</TITLE><REF HREF=\"a\"/></ENTRY></REPEAT></ASX>",
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playlistRepeats(bytesOf(c.text)), c.repeats);
        HttpReply reply;
        reply.body = c.text;
        reply.pieceBytes = 4096;
        server.route("/list.asx", reply);
        writeBytes(folder.file("list.asx"), c.text);
        // The same text is read once over http and once as a file URL.
        const std::string sources[] = { server.url("/list.asx"), "file://" + folder.file("list.asx") };
        for (const std::string& source : sources) {
            SCOPED_TRACE(source);
            // The flag starts as the opposite of the expected answer, so the check fails if
            // parsePlaylist leaves it alone.
            MusicSource music { "old.mp3", !c.repeats };
            parsePlaylist(music, source);
            EXPECT_EQ(music.source, source);
            EXPECT_EQ(music.musicRepeats, c.repeats);
        }
        // Music that a package wrote is tested as the local file it is.
        MusicSource music { "old.mp3", !c.repeats };
        parseLocalPlaylist(music, folder.file("list.asx"));
        EXPECT_EQ(music.source, folder.file("list.asx"));
        EXPECT_EQ(music.musicRepeats, c.repeats);
    }
}

TEST_F(MusicSourceTest, ASourceThatCannotBeReadIsASoundFile)
{
    // A playlist that repeats lies at this path, so the plain path row fails for its missing
    // scheme and not for its content.
    writeBytes(folder.file("list.asx"), kRepeating);
    HttpReply dropped;
    dropped.body = kRepeating;
    // The whole playlist arrives, but 100 more bytes were announced. The incomplete transfer
    // counts as unreadable, although its text alone would repeat.
    dropped.declaredLength = kRepeating.size() + 100;
    server.route("/dropped.asx", dropped);
    struct Case {
        const char* name;
        std::string source;
    };
    const Case cases[] = {
        // The source is opened as the URL it is: a path is no URL.
        { "a plain path", folder.file("list.asx") },
        { "a missing file", "file://" + folder.file("missing.asx") },
        { "not found", server.url("/missing.asx") },
        { "a connection dropped after the playlist", server.url("/dropped.asx") },
        { "empty", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as repeating, so the false below must have been written by the failed read.
        MusicSource music { "old.mp3", true };
        parsePlaylist(music, c.source);
        EXPECT_EQ(music.source, c.source);
        EXPECT_FALSE(music.musicRepeats);
    }
}

} // namespace
