#pragma once

// Files by CP949 path (converted to UTF-8 only at the system call). Any thread.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct FileCloser {
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The path handed to the operating system for a CP949 path.
std::string systemPath(std::string_view cp949Path);

// fopen on a CP949 path.
FilePtr openFile(std::string_view cp949Path, const char* mode);
// A regular file opened for reading; null for anything else (a FIFO, a
// device, a folder), without blocking on it.
FilePtr openRegularFile(std::string_view cp949Path);

enum class FileError { None, CannotOpen, TooLarge, ReadFailed, NoMemory };

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    FileError error = FileError::None;
    bool ok() const { return error == FileError::None; }
};

// The whole file, refused when it is larger than maxBytes.
FileBytes readWholeFile(std::string_view cp949Path, std::size_t maxBytes);
FileBytes readWholeFileUtf8(const std::string& utf8Path, std::size_t maxBytes);
// The bytes as the whole file ("wb"); false when it cannot be written whole
// (what was written stays).
bool writeWholeFile(std::string_view cp949Path, std::span<const std::uint8_t> bytes);

// Writes text to a temporary file beside the target and renames it over the
// target, creating missing parent folders; the old file survives a failure.
// A replaced file keeps its mode; a new one gets 0666 less the umask.
bool writeFileAtomicallyUtf8(const std::string& utf8Path, std::string_view text);

// A new file beside the target under a name of its own (made exclusively),
// for a writer that renames it over the target once it is complete: it has
// the mode of an existing target, else 0666 less the umask. Returns the file
// (mode "wb") and its CP949 path, or null.
FilePtr createFileBeside(std::string_view cp949Target, std::string* cp949Temp);
// rename(2): replaces an existing target at once.
bool renameFile(std::string_view cp949From, std::string_view cp949To);

// Creates a new file "folder/stem_N" with O_CREAT | O_EXCL, N starting at
// startNumber and counting up past names that exist. folder may end in '/'.
// Returns the open file (mode "w+b") and its CP949 path, or null.
FilePtr createTempFile(std::string_view cp949Folder, std::string_view stem, long startNumber, std::string* cp949Path);

// folder joined with name by exactly one '/'.
std::string joinPath(std::string_view folder, std::string_view name);

// A folder "folder/stem_XXXXXX" of its own (mkdtemp) for the temporary files
// of one operation, removed with everything in it when the object goes.
// Whoever made it uses it.
class TempFolder {
public:
    TempFolder() = default;
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // False, with no folder, when it cannot be made; an earlier one is removed first.
    bool create(std::string_view cp949Folder, std::string_view stem);
    void remove();
    // CP949, without a trailing '/'; empty while there is none.
    const std::string& path() const { return m_path; }
    std::string file(std::string_view name) const { return joinPath(m_path, name); }

private:
    std::string m_path;
    // Kept from create: a removal at exit may come after the code page
    // conversion has gone.
    std::string m_systemPath;
};

// The names (CP949) of the plain files directly inside folder.
std::vector<std::string> listPlainFiles(std::string_view cp949Folder);

// What CopyFileA leaves for GetLastError besides those of Registry.h
// (ERROR_FILE_NOT_FOUND: the source is no regular file; ERROR_ACCESS_DENIED:
// the target cannot be made, is no regular file, or is the source).
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_FILE_EXISTS = 80;

// Copies the regular file existingFile to newFile (CP949 paths). With
// failIfExists an existing target fails with ERROR_FILE_EXISTS and stays as
// it was; otherwise it is replaced. A copy that breaks off leaves no target.
// A new target gets 0666 less the umask.
BOOL CopyFileA(const char* existingFile, const char* newFile, BOOL failIfExists);

bool deleteFile(std::string_view cp949Path);
bool fileExists(std::string_view cp949Path);
bool isDirectory(std::string_view cp949Path);
// -1 when the file cannot be examined.
long long fileSize(std::string_view cp949Path);


// The file name with its extension: what follows the last '/' or '\\'
// (albums written on Windows carry backslashes).
std::string_view fileNameOf(std::string_view path);
// The folder of the path: what comes before the last '/' or '\\' ("/" for
// a file of the root); empty for a bare name.
std::string folderOf(std::string_view path);

// True for a plain name that stays in its folder: not empty, no '/' or '\\',
// not "." or "..".
bool isSafeFileName(std::string_view name);
