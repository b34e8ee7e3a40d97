#include "engine/scene/MusicSource.h"

#include "engine/scene/InternetStream.h"
#include "platform/base/Cp949.h"
#include "platform/xml/XmlDom.h"

#include <new>
#include <string>
#include <vector>

bool playlistRepeats(std::span<const BYTE> bytes)
{
    if (bytes.size() > kMaxPlaylistBytes)
        return false;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The text ends at the first zero byte, as a C string would.
    text = text.substr(0, text.find('\0'));
    try {
        XmlDocument doc;
        if (!doc.loadXML(cp949ToUtf16(text)))
            return false;
        const XmlNode ref = doc.documentElement().selectSingleNode(u"//REPEAT/ENTRY/REF");
        return ref && ref.getAttribute(u"HREF").has_value();
    } catch (const ComError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

namespace {

// Records source and reads it, opened by open, for the playlist test.
template<typename Open>
void recordAndTest(MusicSource& music, std::string_view source, Open open)
{
    music.musicRepeats = false;
    try {
        music.source = source;
        InternetStream stream;
        if (!open(stream))
            return;
        // One byte more than a playlist may hold tells a longer source apart.
        std::vector<BYTE> buffer(kMaxPlaylistBytes + 1);
        std::size_t read = 0;
        const bool ok = readUpTo(stream.url.get(), buffer, &read);
        closeUrl(stream);
        if (ok)
            music.musicRepeats = playlistRepeats(std::span<const BYTE>(buffer).first(read));
    } catch (const std::bad_alloc&) {
        music.musicRepeats = false;
    }
}

} // namespace

void parsePlaylist(MusicSource& music, std::string_view source)
{
    recordAndTest(music, source, [source](InternetStream& stream) { return openUrl(source, stream); });
}

void parseLocalPlaylist(MusicSource& music, std::string_view path)
{
    recordAndTest(music, path, [path](InternetStream& stream) { return openUrlStream(stream, path); });
}
