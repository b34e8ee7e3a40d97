/*
 * Turns the name handed to the player into a URI, or into an error code with a description. The
 * name is checked first, then sorted by prefix: http addresses are escaped and parsed, other
 * schemes are refused, and the rest is taken as a local path. A local path is resolved on disk
 * before its type and folder are checked. The functions share no state.
 */
#include "platform/media/MediaSource.h"

#include "platform/media/GstHandles.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/media/MediaPlayer.h"
#include "platform/net/CaseInsensitive.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

// URI characters that stay as they are besides the unreserved ones; '%'
// keeps escapes already there (a stray one makes the URL invalid).
constexpr const char* kUriKeep = "!$&'()*+,;=:@/?#[]%";

MediaSource refused(HRESULT error, const char* why)
{
    MediaSource source;
    source.error = error;
    source.description = why;
    return source;
}

MediaSource httpSource(const std::string& name)
{
    const std::string utf8 = cp949ToUtf8(name);
    GCharRef escaped(g_uri_escape_string(utf8.c_str() + 7, kUriKeep, FALSE));
    const std::string uri = std::string("http://") + escaped.get();
    GUri* parsed = g_uri_parse(uri.c_str(), G_URI_FLAGS_ENCODED, nullptr);
    // The host string belongs to parsed, so it is read before the unref.
    const bool hasHost = parsed && g_uri_get_host(parsed) && *g_uri_get_host(parsed);
    if (parsed)
        g_uri_unref(parsed);
    if (!hasHost)
        return refused(MEDIA_E_REFUSED, "The address is no valid http:// URL.");
    MediaSource source;
    source.uri = uri;
    source.network = true;
    return source;
}

// The path with its links resolved (UTF-8), empty when it names nothing.
std::string resolvedPath(const std::string& utf8Path)
{
    std::unique_ptr<char, decltype(&std::free)> real(realpath(utf8Path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

bool insideAny(const std::string& path, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        std::string root = resolvedPath(systemPath(folder));
        // A folder that does not resolve must be skipped: an empty root would become "/" below and
        // match every absolute path.
        if (root.empty())
            continue;
        // The closing slash keeps "/media" from admitting "/media2/a.mp3".
        if (root.back() != '/')
            root += '/';
        if (path.compare(0, root.size(), root) == 0)
            return true;
    }
    return false;
}

MediaSource fileSource(const std::string& name, const std::vector<std::string>& allowedFolders)
{
    // Links and ".." are resolved first, so the folder check judges where the file really lies.
    const std::string path = resolvedPath(systemPath(name));
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return refused(MEDIA_E_NOT_FOUND, "The file cannot be found.");
    if (!S_ISREG(st.st_mode))
        return refused(MEDIA_E_REFUSED, "The source is no regular file.");
    if (!allowedFolders.empty() && !insideAny(path, allowedFolders))
        return refused(MEDIA_E_REFUSED, "The file lies outside the folders media may come from.");
    GCharRef uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (!uri)
        return refused(MEDIA_E_REFUSED, "The file name cannot be made a URI.");
    MediaSource source;
    source.uri = uri.get();
    return source;
}

} // namespace

MediaSource resolveMediaSource(const std::string& name, const std::vector<std::string>& allowedFolders)
{
    // An embedded NUL would cut the name short at the c_str() calls.
    if (name.empty() || name.find('\0') != std::string::npos)
        return refused(MEDIA_E_REFUSED, "No source was given.");
    if (startsWithNoCase(name, "http://"))
        return httpSource(name);
    // The second test catches forms without a double slash, such as "file:/a.mp3".
    if (name.find("://") != std::string::npos || startsWithNoCase(name, "file:"))
        return refused(MEDIA_E_REFUSED, "Only http:// addresses and local files are played.");
    return fileSource(name, allowedFolders);
}
