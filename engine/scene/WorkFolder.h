#pragma once

// The process's own sub-folder of the installation's work folder, named by
// its process id ("work/1234/"), so that controls in other processes never
// see or delete its files. The folder is locked (flock) while the process
// has it: a numeric sub-folder whose lock can be taken belongs to a process
// that no longer runs, even when its id has been given to another one.
// The session set-up owns the one instance; the thread that creates and
// releases the controls uses it.

#include <string>

class WorkFolder {
public:
    WorkFolder() = default;
    // Drops the lock; the folder stays for the next set-up to remove.
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Removes the sub-folders of root (the work folder, CP949) that no live
    // process holds, then makes and locks this process's one. False, with
    // no folder held, when the own folder cannot be made.
    bool create(const std::string& root);
    // Removes the own folder with everything in it and drops the lock;
    // nothing without a folder held.
    void remove();

    bool held() const { return m_folder >= 0; }
    // The own folder's path ending in '/' once create made it; it stays
    // known after remove, until the next create.
    const std::string& path() const { return m_path; }

private:
    void close();

    std::string m_path;
    int m_root = -1; // the work folder, open while the own folder is held
    int m_folder = -1; // the own folder, locked while held
    std::string m_name; // of the own folder inside the work folder
};
