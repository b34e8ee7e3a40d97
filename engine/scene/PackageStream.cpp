#include "engine/scene/PackageStream.h"

#include "platform/base/ByteReader.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/base/ProductSettings.h"
#include "platform/xml/XmlDom.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kHttpPrefix = "http://";
// The most that the setting may raise the cap to.
constexpr std::uint64_t kMaxPackagePartSetting = std::uint64_t { 1 } << 40;

bool refuse(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), kPackageCaption, MB_OK);
    return false;
}

} // namespace

std::uint64_t readMaxPackagePartBytes()
{
    const auto texts = readProductSettings({ "PackageMaxPartBytes" });
    const std::uint64_t value = parseSettingCount(texts[0], kMaxPackagePartSetting);
    return value ? value : kDefaultMaxPackagePartBytes;
}

bool PackageStream::open(std::string_view source)
{
    close();
    m_local = !source.starts_with(kHttpPrefix);
    m_cap = readMaxPackagePartBytes();
    {
        // The session is made under the lock, so that an abort meets either
        // no session or the one that the URL opens on.
        std::scoped_lock lock(m_abortLock);
        if (m_aborted || !openStreamSession(m_stream)) {
            closeUrl(m_stream);
            return false;
        }
    }
    if (!openStreamSource(m_stream, source)) {
        close();
        return false;
    }
    if (m_local) {
        // The file was opened as a regular file; its size bounds every part.
        const long long size = fileSize(source);
        m_remaining = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    }
    return true;
}

void PackageStream::close()
{
    std::scoped_lock lock(m_abortLock);
    closeUrl(m_stream);
    m_remaining = 0;
}

void PackageStream::abort()
{
    std::scoped_lock lock(m_abortLock);
    m_aborted = true;
    // The session aborts the URL handles opened on it, one being opened too.
    if (m_stream.internet)
        InternetAbortHandle(m_stream.internet.get());
}

bool PackageStream::fits(std::uint64_t size) const
{
    return m_local ? size <= m_remaining : size <= m_cap;
}

bool PackageStream::read(std::span<BYTE> buffer)
{
    // The map has a limit of its own: only what a file still holds bounds it here.
    if (!m_stream.isOpen() || (m_local && buffer.size() > m_remaining))
        return false;
    if (!readExact(m_stream.url.get(), buffer))
        return false;
    if (m_local)
        m_remaining -= buffer.size();
    return true;
}

PackageStream::Copy PackageStream::copyChunks(std::uint64_t size, const std::atomic<bool>* cancel,
    const ChunkDone& chunkDone, const std::function<bool(std::span<const BYTE>)>& take)
{
    if (!fits(size))
        return Copy::Failed;
    std::vector<BYTE> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(size, kPackageChunkBytes)));
    for (std::uint64_t done = 0; done < size;) {
        if (cancel && cancel->load())
            return Copy::Cancelled;
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, kPackageChunkBytes));
        const std::span<BYTE> piece = std::span<BYTE>(chunk).first(n);
        if (!read(piece) || !take(piece))
            return Copy::Failed;
        done += n;
        if (chunkDone)
            chunkDone(done);
    }
    return Copy::Done;
}

PackageStream::Copy PackageStream::copyTo(std::FILE* file, std::uint64_t size, const std::atomic<bool>* cancel,
    const ChunkDone& chunkDone)
{
    return copyChunks(size, cancel, chunkDone,
        [file](std::span<const BYTE> piece) { return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size(); });
}

PackageStream::Copy PackageStream::readPart(std::vector<BYTE>& buffer, std::uint64_t size,
    const std::atomic<bool>* cancel, const ChunkDone& chunkDone)
{
    buffer.clear();
    // Proven to fit before the buffer is sized.
    if (!fits(size))
        return Copy::Failed;
    buffer.reserve(static_cast<std::size_t>(size));
    return copyChunks(size, cancel, chunkDone, [&buffer](std::span<const BYTE> piece) {
        buffer.insert(buffer.end(), piece.begin(), piece.end());
        return true;
    });
}

bool PackageStream::skip(std::uint64_t size)
{
    // Each part is bounded by its own size; the sum only by what arrives.
    std::vector<BYTE> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(size, kPackageChunkBytes)));
    for (std::uint64_t done = 0; done < size;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, kPackageChunkBytes));
        if (!read(std::span<BYTE>(chunk).first(n)))
            return false;
        done += n;
    }
    return true;
}

bool PackageStream::readMap(XmlDocument& map, const std::string& scratchPath)
{
    BYTE head[4];
    if (!read(head))
        return refuse(kNotContentMessage);
    const std::uint32_t length = *ByteReader(head, sizeof head).u32le();
    if (length == 0 || length > kMaxResourceMapBytes)
        return refuse(kDamagedContentMessage);
    std::vector<BYTE> bytes(length);
    if (!read(bytes))
        return refuse(kDamagedContentMessage);
    if (!writeWholeFile(scratchPath, bytes))
        return false;
    const bool loaded = map.load(scratchPath);
    deleteFile(scratchPath);
    if (!loaded)
        return refuse(utf16ToCp949(map.parseError().reason));
    return true;
}
