#pragma once

// A local regular file read as a URL stream (a "file://" source). Owned by
// its URL handle; read and skip from one thread at a time, abort from any.

#include "platform/net/UrlStream.h"

#include "platform/base/Files.h"

#include <atomic>
#include <memory>
#include <string_view>

class FileStream final : public UrlStream {
public:
    // The regular file at the CP949 path; null for a missing file, a FIFO, a
    // device or a folder.
    static std::unique_ptr<FileStream> open(std::string_view cp949Path);

    DWORD read(BYTE* buffer, std::size_t count, std::size_t* got) override;
    // Seeks; a skip past the end of the file fails and leaves the position.
    DWORD skip(std::uint64_t count) override;
    void abort() override { m_aborted = true; }

private:
    explicit FileStream(FilePtr file)
        : m_file(std::move(file))
    {
    }

    FilePtr m_file;
    std::atomic<bool> m_aborted { false };
};
