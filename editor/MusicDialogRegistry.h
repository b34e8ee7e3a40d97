#pragma once

// The background-music dialogs that are open in this process: a dialog adds
// itself when it opens and removes itself before it goes, and the canvas
// hands a music item from the page to the one opened last. Process-wide,
// behind one accessor; window thread.

#include <string>
#include <vector>

class MusicItemReceiver {
public:
    virtual ~MusicItemReceiver() = default;
    virtual void receiveMusicItem(const std::string& key, const std::string& url, const std::string& desc) = 0;
};

class MusicDialogRegistry {
public:
    static MusicDialogRegistry& instance();

    // Borrowed until remove; adding one twice keeps one entry.
    void add(MusicItemReceiver* dialog);
    void remove(MusicItemReceiver* dialog);
    // The dialog opened last, or null.
    MusicItemReceiver* openDialog() const;
    // Hands a music item to that dialog; false when none is open.
    bool pass(const std::string& key, const std::string& url, const std::string& desc) const;

private:
    std::vector<MusicItemReceiver*> m_open;
};
