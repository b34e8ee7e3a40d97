#include "player/RefusingLoader.h"

#include "player/PlayerDocument.h"
#include "player/PlayerMessages.h"
#include "platform/ui/MessageQueue.h"

RefusingLoader::RefusingLoader(PlayerDocument& document, HWND playerWindow)
    : m_document(document)
    , m_window(playerWindow)
{
}

bool RefusingLoader::openUrl(const std::string& url, const std::string& /*workFolder*/)
{
    m_document.setUrl(url);
    PostMessageA(m_window, kPlayerOpenDone, 0, 0);
    return true;
}

bool RefusingLoader::openAlbum(const std::string& url)
{
    if (m_document.state() == PlayerDocument::kOpening)
        return false;
    m_document.clearAlbum();
    m_document.setState(PlayerDocument::kOpening);
    return openUrl(url, {});
}

bool RefusingLoader::readSkinInfoOnly(const std::string& /*url*/, std::string& skinName)
{
    skinName.clear();
    return false;
}

bool RefusingLoader::fetchPreviewImage(const std::string& /*url*/, PreviewImage& preview)
{
    preview = {};
    return false;
}
