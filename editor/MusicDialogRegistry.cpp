#include "editor/MusicDialogRegistry.h"

#include <algorithm>

MusicDialogRegistry& MusicDialogRegistry::instance()
{
    static MusicDialogRegistry registry;
    return registry;
}

void MusicDialogRegistry::add(MusicItemReceiver* dialog)
{
    if (dialog && std::find(m_open.begin(), m_open.end(), dialog) == m_open.end())
        m_open.push_back(dialog);
}

void MusicDialogRegistry::remove(MusicItemReceiver* dialog)
{
    std::erase(m_open, dialog);
}

MusicItemReceiver* MusicDialogRegistry::openDialog() const
{
    return m_open.empty() ? nullptr : m_open.back();
}

bool MusicDialogRegistry::pass(const std::string& key, const std::string& url, const std::string& desc) const
{
    MusicItemReceiver* dialog = openDialog();
    if (!dialog)
        return false;
    dialog->receiveMusicItem(key, url, desc);
    return true;
}
