#include "engine/scene/WorkFolder.h"

#include "platform/base/Files.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// How deep a folder's sub-folders are removed; what lies deeper stays.
constexpr int kRemovalDepth = 16;

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Every folder here is opened without following a link, so that no removal
// ever reaches outside the work folder.
int openFolderAt(int parent, const char* name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool isProcessName(const std::string& name)
{
    if (name.empty() || name.size() > 10)
        return false;
    for (char c : name)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The names in the folder, read whole before anything is removed.
std::vector<std::string> entryNames(int folder)
{
    std::vector<std::string> names;
    DIR* dir = ::fdopendir(::dup(folder));
    if (!dir)
        return names;
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Removes everything in folder: links and files by unlinking them (a link's
// target stays), sub-folders through descriptors of their own.
void removeContents(int folder, int depth)
{
    for (const std::string& name : entryNames(folder)) {
        if (::unlinkat(folder, name.c_str(), 0) == 0 || errno != EISDIR || depth == 0)
            continue;
        Descriptor sub(openFolderAt(folder, name.c_str()));
        if (sub.get() < 0)
            continue;
        removeContents(sub.get(), depth - 1);
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
}

// Whether the name in parent still is the folder open as fd.
bool stillNamed(int parent, const char* name, int fd)
{
    struct stat named {};
    struct stat open {};
    return ::fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
        && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Removes the folder name of root when no process holds its lock. The
// lock is kept until the folder is gone: another process that takes it
// then finds the name gone or given to a new folder, and leaves it.
void removeIfUnheld(int root, const std::string& name)
{
    Descriptor folder(openFolderAt(root, name.c_str()));
    if (folder.get() < 0 || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    if (!stillNamed(root, name.c_str(), folder.get()))
        return;
    removeContents(folder.get(), kRemovalDepth);
    ::unlinkat(root, name.c_str(), AT_REMOVEDIR);
}

void removeStale(int root)
{
    for (const std::string& name : entryNames(root))
        if (isProcessName(name))
            removeIfUnheld(root, name);
}

// A new folder under a name that only this process uses and no sweep
// touches, already locked when it gets its numeric name.
int makeLockedFolder(int root, const std::string& name)
{
    // Anything of that name was left by an earlier process of the same id: ours now.
    if (Descriptor left { openFolderAt(root, name.c_str()) }; left.get() >= 0) {
        removeContents(left.get(), kRemovalDepth);
        ::unlinkat(root, name.c_str(), AT_REMOVEDIR);
    } else {
        ::unlinkat(root, name.c_str(), 0);
    }
    if (::mkdirat(root, name.c_str(), 0700) != 0)
        return -1;
    Descriptor folder(openFolderAt(root, name.c_str()));
    if (folder.get() < 0 || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) {
        ::unlinkat(root, name.c_str(), AT_REMOVEDIR);
        return -1;
    }
    return folder.release();
}

// Renames from to name, never over an existing folder: a sweep that holds
// a stale folder of that name removes it by name, which must not meet ours.
bool renameOnce(int root, const std::string& from, const std::string& name)
{
    if (::renameat2(root, from.c_str(), root, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // File systems without it: the plain rename, which replaces only an empty folder.
    return errno == EINVAL && ::renameat(root, from.c_str(), root, name.c_str()) == 0;
}

// Gives the locked folder its numeric name; a folder of that name that an
// earlier process of the same id left is removed first, unless a sweep of
// another process holds it just now.
bool giveName(int root, const std::string& from, const std::string& name)
{
    if (renameOnce(root, from, name))
        return true;
    if (errno != EEXIST && errno != ENOTEMPTY)
        return false;
    removeIfUnheld(root, name);
    return renameOnce(root, from, name);
}

} // namespace

WorkFolder::~WorkFolder()
{
    close();
}

bool WorkFolder::create(const std::string& root)
{
    remove();
    m_path.clear();
    const std::string pid = std::to_string(::getpid());
    Descriptor work(::open(systemPath(root).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (work.get() < 0)
        return false;
    removeStale(work.get());
    const std::string made = ".new-" + pid;
    Descriptor folder(makeLockedFolder(work.get(), made));
    if (folder.get() < 0)
        return false;
    if (!giveName(work.get(), made, pid)) {
        ::unlinkat(work.get(), made.c_str(), AT_REMOVEDIR);
        return false;
    }
    m_path = joinPath(root, pid) + "/";
    m_name = pid;
    m_root = work.release();
    m_folder = folder.release();
    return true;
}

void WorkFolder::remove()
{
    if (!held())
        return;
    removeContents(m_folder, kRemovalDepth);
    // The name is this process's while it holds the lock.
    ::unlinkat(m_root, m_name.c_str(), AT_REMOVEDIR);
    close();
}

void WorkFolder::close()
{
    if (m_folder >= 0)
        ::close(m_folder);
    if (m_root >= 0)
        ::close(m_root);
    m_folder = -1;
    m_root = -1;
}
