/*
 * Reads a regular file through stdio and lets another thread cancel it by a flag that read and
 * skip test on entry. A read that reaches the end succeeds with a short count, possibly 0.
 */
#include "platform/net/FileStream.h"

#include "platform/net/InternetError.h"

#include <cstdio>
#include <sys/stat.h>

std::unique_ptr<FileStream> FileStream::open(std::string_view cp949Path)
{
    FilePtr file = openRegularFile(cp949Path);
    if (!file)
        return nullptr;
    return std::unique_ptr<FileStream>(new FileStream(std::move(file)));
}

DWORD FileStream::read(BYTE* buffer, std::size_t count, std::size_t* got)
{
    *got = 0;
    if (m_aborted)
        return ERROR_INTERNET_OPERATION_CANCELLED;
    if (count == 0)
        return 0;
    *got = std::fread(buffer, 1, count, m_file.get());
    if (std::ferror(m_file.get())) {
        *got = 0;
        return ERROR_READ_FAULT;
    }
    return 0;
}

DWORD FileStream::skip(std::uint64_t count)
{
    if (m_aborted)
        return ERROR_INTERNET_OPERATION_CANCELLED;
    struct stat st {};
    const off_t position = ftello(m_file.get());
    if (position < 0 || fstat(fileno(m_file.get()), &st) != 0)
        return ERROR_READ_FAULT;
    // fseeko would move past the end without complaint, so the distance is checked first. At
    // position 40 of 100 bytes, a skip of 60 succeeds and one of 61 fails.
    const auto remaining = static_cast<std::uint64_t>(st.st_size > position ? st.st_size - position : 0);
    if (count > remaining)
        return ERROR_HANDLE_EOF;
    if (fseeko(m_file.get(), static_cast<off_t>(count), SEEK_CUR) != 0)
        return ERROR_READ_FAULT;
    return 0;
}
