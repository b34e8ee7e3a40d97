#include "engine/scene/PackageStream.h"

#include "platform/base/Files.h"
#include "platform/base/ProductSettings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kHttpPrefix = "http://";
// The most that the setting may raise the cap to.
constexpr std::uint64_t kMaxPackagePartSetting = std::uint64_t { 1 } << 40;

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
    if (!openUrlStream(m_stream, source))
        return false;
    if (m_local) {
        // The file was opened as a regular file; its size bounds every part.
        const long long size = fileSize(source);
        m_remaining = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    }
    return true;
}

void PackageStream::close()
{
    closeUrl(m_stream);
    m_remaining = 0;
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

PackageStream::Copy PackageStream::copyTo(std::FILE* file, std::uint64_t size, const std::atomic<bool>* cancel)
{
    if (!fits(size))
        return Copy::Failed;
    std::vector<BYTE> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(size, kPackageChunkBytes)));
    for (std::uint64_t done = 0; done < size;) {
        if (cancel && cancel->load())
            return Copy::Cancelled;
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, kPackageChunkBytes));
        const std::span<BYTE> piece = std::span<BYTE>(chunk).first(n);
        if (!read(piece) || std::fwrite(piece.data(), 1, n, file) != n)
            return Copy::Failed;
        done += n;
    }
    return Copy::Done;
}
