/*
 * Wraps POSIX and stdio file calls for CP949 paths, which systemPath turns into UTF-8 just before
 * the call; the functions with Utf8 in their names take the path as it is. Whole-file reads and
 * copies start at openRegular, which refuses anything but a regular file. Safe replacement runs in
 * a fixed order: createBeside makes a temporary file, keepModeOf copies the mode, the data is
 * written and closed, and a rename puts it in place. Failures come back as null, false, -1 or an
 * error value, and CopyFileA also sets the last error.
 */
#include "platform/base/Files.h"

#include "platform/base/Cp949.h"
#include "platform/base/LastError.h"
#include "platform/base/Registry.h"

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Opened without blocking, so that a FIFO without a writer cannot hold the
// call; only a regular file is kept, and then in blocking mode.
FilePtr openRegular(const std::string& osPath, struct stat* st)
{
    const int fd = ::open(osPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // The type is read from the open descriptor, not from the path, so it belongs to the file that
    // was really opened. The -1 stands for a failed fstat, a wrong type and a failed fcntl alike.
    const int fileFlags = fstat(fd, st) == 0 && S_ISREG(st->st_mode) ? fcntl(fd, F_GETFL) : -1;
    FilePtr f;
    if (fileFlags >= 0 && fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) == 0)
        f.reset(fdopen(fd, "rb"));
    // fdopen takes over the descriptor only when it succeeds; in the other cases it still has to
    // be closed here.
    if (!f)
        ::close(fd);
    return f;
}

FileBytes readAll(const std::string& osPath, std::size_t maxBytes)
{
    FileBytes result;
    struct stat st {};
    FilePtr f = openRegular(osPath, &st);
    if (!f) {
        result.error = FileError::CannotOpen;
        return result;
    }
    // A file of exactly maxBytes is accepted. The size is the one seen at opening: a file that
    // grows later is read up to that size, and one that shrinks ends in ReadFailed.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result.error = FileError::TooLarge;
        return result;
    }
    try {
        result.bytes.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        result.error = FileError::NoMemory;
        return result;
    }
    std::size_t got = result.bytes.empty() ? 0 : std::fread(result.bytes.data(), 1, result.bytes.size(), f.get());
    if (got != result.bytes.size()) {
        result.bytes.clear();
        result.error = FileError::ReadFailed;
    }
    return result;
}

bool makeParents(const std::string& osPath)
{
    // Starts at 1 to pass over a leading '/'. For "a/b/c" it makes "a" and then "a/b"; the last
    // part is left for the caller to create.
    for (std::size_t i = 1; i < osPath.size(); ++i) {
        if (osPath[i] != '/')
            continue;
        std::string dir = osPath.substr(0, i);
        // A folder that already exists is no error. New ones are open to their owner only.
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// A new file "path.tmpPID_N" opened for writing. Made with mode 0666, so that
// the umask (and a default ACL) decides the permissions of a new target.
int createBeside(const std::string& path, std::string& tmp)
{
    static std::atomic<unsigned> counter { 0 };
    for (int tries = 0; tries < 1000; ++tries) {
        // The process id keeps processes apart and the atomic counter keeps threads apart: process
        // 1234 starts with "path.tmp1234_0".
        tmp = path + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name that is taken is worth another try; other errors, such as a missing folder,
        // go back at once as -1.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A replacement keeps the permissions of the file it replaces.
bool keepModeOf(const std::string& osPath, int fd)
{
    struct stat existing {};
    // A failed stat is taken as no file to replace and leaves the mode alone. fchmod is used
    // because the umask does not reduce it, and the mask drops the file type bits.
    return ::stat(osPath.c_str(), &existing) != 0 || fchmod(fd, existing.st_mode & 07777) == 0;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped. A
        // return of 0 counts as a failure, which keeps the loop from running forever.
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool copyBytes(std::FILE* from, int to)
{
    char block[65536];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, from);
        if (got > 0 && !writeAll(to, block, got))
            return false;
        // A short block means the end or an error, and ferror tells which. A file of exactly 65536
        // bytes takes a second round that reads 0.
        if (got < sizeof block)
            return !std::ferror(from);
    }
}

// The target opened for writing and emptied; -1 with the last error set.
// Without failIfExists an existing target is opened without truncation
// first, so that a target that is the source, or no regular file, is refused
// before anything is emptied (O_NONBLOCK: a FIFO without a reader cannot
// hold the call).
int openCopyTarget(const std::string& osPath, const struct stat& source, bool failIfExists)
{
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    const int fd = ::open(osPath.c_str(), flags, 0666);
    if (fd < 0) {
        // EEXIST can come up here when O_EXCL was asked for.
        SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
        return -1;
    }
    struct stat target {};
    // Equal device and inode numbers mean the same file, even when it is reached through a link.
    // ftruncate stands last, so it runs only once the other tests have passed.
    if (fstat(fd, &target) != 0 || !S_ISREG(target.st_mode)
        || (target.st_dev == source.st_dev && target.st_ino == source.st_ino) || ftruncate(fd, 0) != 0) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    return fd;
}

} // namespace

std::string systemPath(std::string_view cp949Path)
{
    return cp949ToUtf8(cp949Path);
}

FilePtr openFile(std::string_view cp949Path, const char* mode)
{
    return FilePtr(std::fopen(systemPath(cp949Path).c_str(), mode));
}

FilePtr openRegularFile(std::string_view cp949Path)
{
    struct stat st {};
    return openRegular(systemPath(cp949Path), &st);
}

FileBytes readWholeFile(std::string_view cp949Path, std::size_t maxBytes)
{
    return readAll(systemPath(cp949Path), maxBytes);
}

bool writeWholeFile(std::string_view cp949Path, std::span<const std::uint8_t> bytes)
{
    FilePtr file = openFile(cp949Path, "wb");
    if (!file)
        return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // fclose writes out what is still buffered, so its result counts as well. It stands on the
    // left so that it runs after a failed write too, and release keeps FilePtr from closing the
    // file again.
    return std::fclose(file.release()) == 0 && ok;
}

FileBytes readWholeFileUtf8(const std::string& utf8Path, std::size_t maxBytes)
{
    return readAll(utf8Path, maxBytes);
}

bool writeFileAtomicallyUtf8(const std::string& utf8Path, std::string_view text)
{
    if (!makeParents(utf8Path))
        return false;
    std::string tmp;
    // The temporary file lies in the target's own folder, because rename works only within one
    // file system.
    int fd = createBeside(utf8Path, tmp);
    if (fd < 0)
        return false;
    bool ok = keepModeOf(utf8Path, fd);
    ok = ok && writeAll(fd, text.data(), text.size());
    // fsync and close stand on the left so that they run even after a failure. The data is flushed
    // before the rename, so that the target's name does not come to point at contents that have
    // not reached the disk.
    ok = fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(tmp.c_str(), utf8Path.c_str()) == 0;
    if (!ok)
        ::unlink(tmp.c_str());
    return ok;
}

FilePtr createFileBeside(std::string_view cp949Target, std::string* cp949Temp)
{
    // cp949Temp must not be null. It is set only on success; on failure the temporary file is
    // removed again.
    const std::string target = systemPath(cp949Target);
    std::string tmp;
    const int fd = createBeside(target, tmp);
    if (fd < 0)
        return nullptr;
    FilePtr f;
    if (keepModeOf(target, fd))
        f.reset(fdopen(fd, "wb"));
    if (!f) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return nullptr;
    }
    // The suffix is ASCII, the same in both code pages.
    *cp949Temp = std::string(cp949Target) + tmp.substr(target.size());
    return f;
}

bool renameFile(std::string_view cp949From, std::string_view cp949To)
{
    return std::rename(systemPath(cp949From).c_str(), systemPath(cp949To).c_str()) == 0;
}

FilePtr createTempFile(std::string_view cp949Folder, std::string_view stem, long startNumber, std::string* cp949Path)
{
    // Tries at most 1000 names: with stem "x" and startNumber 5 it goes through x_5, x_6 and so
    // on.
    for (long n = startNumber, tries = 0; tries < 1000; ++n, ++tries) {
        std::string name = std::string(stem) + "_" + std::to_string(n);
        std::string path = joinPath(cp949Folder, name);
        int fd = ::open(systemPath(path).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Only a taken name moves on to the next number; another error would come back for
            // each of them.
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        FilePtr f(fdopen(fd, "w+b"));
        if (!f) {
            ::close(fd);
            ::unlink(systemPath(path).c_str());
            return nullptr;
        }
        if (cp949Path)
            *cp949Path = path;
        return f;
    }
    return nullptr;
}

TempFolder::~TempFolder()
{
    remove();
}

bool TempFolder::create(std::string_view cp949Folder, std::string_view stem)
{
    remove();
    // mkdtemp writes its choice over the six X in place, so pattern is a modifiable string and
    // holds the real system path afterwards.
    std::string pattern = systemPath(joinPath(cp949Folder, std::string(stem) + "_XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return false;
    // The six characters that mkdtemp chose are ASCII, the same in both code pages.
    m_path = joinPath(cp949Folder, std::string(stem) + "_" + pattern.substr(pattern.size() - 6));
    m_systemPath = pattern;
    return true;
}

void TempFolder::remove()
{
    // An empty m_path marks that there is no folder, so a repeated call does nothing.
    if (m_path.empty())
        return;
    std::error_code ignored;
    // This overload reports errors through its argument instead of throwing a filesystem error,
    // which matters because the destructor comes through here. The paths are cleared even when the
    // removal fails.
    std::filesystem::remove_all(m_systemPath, ignored);
    m_path.clear();
    m_systemPath.clear();
}

std::vector<std::string> listPlainFiles(std::string_view cp949Folder)
{
    std::vector<std::string> names;
    std::string dirPath = systemPath(cp949Folder);
    // An empty folder means the current one. The names come in the order readdir gives them,
    // unsorted.
    DIR* dir = opendir(dirPath.empty() ? "." : dirPath.c_str());
    if (!dir)
        return names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        std::string full = dirPath.empty() ? name : (dirPath.back() == '/' ? dirPath + name : dirPath + "/" + name);
        // lstat does not follow links, so a symbolic link to a file is left out, whereas
        // fileExists follows it and says true.
        if (lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(utf8ToCp949(name));
    }
    closedir(dir);
    return names;
}

BOOL CopyFileA(const char* existingFile, const char* newFile, BOOL failIfExists)
{
    if (!existingFile || !newFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat source {};
    FilePtr from = openRegular(systemPath(existingFile), &source);
    if (!from) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const std::string target = systemPath(newFile);
    const int to = openCopyTarget(target, source, failIfExists != FALSE);
    if (to < 0)
        return FALSE;
    bool ok = copyBytes(from.get(), to);
    // close can report a write error that came late, so its result decides as well.
    ok = ::close(to) == 0 && ok;
    if (!ok) {
        ::unlink(target.c_str());
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}

bool deleteFile(std::string_view cp949Path)
{
    return ::unlink(systemPath(cp949Path).c_str()) == 0;
}

bool fileExists(std::string_view cp949Path)
{
    struct stat st {};
    return stat(systemPath(cp949Path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(std::string_view cp949Path)
{
    struct stat st {};
    return stat(systemPath(cp949Path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long fileSize(std::string_view cp949Path)
{
    struct stat st {};
    if (stat(systemPath(cp949Path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    // Cuts "/a//" down to "/a", while the size test keeps the root "/" whole.
    while (!out.empty() && out.back() == '/' && out.size() > 1)
        out.pop_back();
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    // An empty folder adds no '/', or a relative name would turn into one under the root.
    if (out.empty())
        return std::string(name);
    if (out != "/")
        out += '/';
    out += name;
    return out;
}

std::string_view fileNameOf(std::string_view path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string folderOf(std::string_view path)
{
    const std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string_view::npos)
        return {};
    // A separator at index 0 is kept as the folder itself: "/x" gives "/", while "a/b" gives "a".
    return std::string(path.substr(0, cut == 0 ? 1 : cut));
}

bool isSafeFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // A zero byte is refused too, because it would end the name early once it is passed on as a C
    // string.
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}
