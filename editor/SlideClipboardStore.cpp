#include "editor/SlideClipboardStore.h"

#include "editor/CSlideWnd.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/ClipboardGuard.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kOpen = "<copy>";
constexpr std::string_view kClose = "</copy>";

} // namespace

SlideClipboardStore::SlideClipboardStore(const SlideClipboardLinks& links)
    : m_links(links)
{
}

std::string SlideClipboardStore::fragment() const
{
    std::string text(kOpen);
    for (int s : m_links.strip->selection())
        if (const XmlNode scene = m_links.album->findScene(s))
            text += utf16ToCp949(scene.xml());
    text += kClose;
    return text;
}

void SlideClipboardStore::copySlides()
{
    if (m_links.album->currentIndex() < 0 || m_links.strip->selection().empty())
        return;
    const ClipboardGuard clipboard(m_links.strip->window());
    if (!clipboard.isOpen())
        return;
    EmptyClipboard();
    if (m_links.slide)
        m_links.slide->storeScene();
    clipboard.setText(m_links.format, fragment());
}

void SlideClipboardStore::cutSlides()
{
    // Nothing copied, nothing deleted.
    if (m_links.album->currentIndex() < 0 || m_links.strip->selection().empty())
        return;
    copySlides();
    m_links.strip->deleteSelected();
}

bool SlideClipboardStore::canPaste()
{
    if (!IsClipboardFormatAvailable(m_links.format))
        return false;
    const ClipboardGuard clipboard(m_links.strip->window());
    return clipboard.isOpen() && GetClipboardData(m_links.format) != nullptr;
}

void SlideClipboardStore::pasteSlides()
{
    if (!IsClipboardFormatAvailable(m_links.format))
        return;
    std::string text;
    {
        const ClipboardGuard clipboard(m_links.strip->window());
        // Measured before it is copied: the block may be as large as any.
        if (!clipboard.isOpen() || GlobalSize(GetClipboardData(m_links.format)) > kMaxFragmentBytes + 1)
            return;
        auto held = clipboard.text(m_links.format);
        if (!held || held->size() > kMaxFragmentBytes)
            return;
        text = std::move(*held);
    }
    pasteFragment(text);
    InvalidateRect(m_links.strip->window(), nullptr, TRUE);
}

bool SlideClipboardStore::acceptablePicture(const XmlNode& scene)
{
    const XmlNode image = scene.selectSingleNode(u"image");
    if (!image)
        return true;
    const auto path = image.getAttribute(u"path");
    if (!path)
        return true;
    const std::string source = utf16ToCp949(*path);
    if (source.starts_with("http://"))
        return true;
    if (source.starts_with("color://")) {
        COLORREF colour = 0;
        int width = 0, height = 0;
        return readColorSpec(source.c_str(), &colour, &width, &height);
    }
    return isSafeFileName(source) && source.front() != '~';
}

void SlideClipboardStore::copyPicture(XmlNode& scene) const
{
    XmlNode image = scene.selectSingleNode(u"image");
    const auto path = image ? image.getAttribute(u"path") : std::nullopt;
    if (!path || !m_links.itemCache)
        return;
    const std::string source = utf16ToCp949(*path);
    std::string local, name;
    if (m_links.itemCache->localPath(source.c_str(), &local) && m_links.itemCache->fetch(local.c_str(), "", &name))
        image.setAttribute(u"path", cp949ToUtf16(name));
}

void SlideClipboardStore::pasteFragment(const std::string& text)
{
    XmlDocument pasted;
    if (!pasted.loadXML(cp949ToUtf16(text)) || !pasted.documentElement())
        return;
    const std::vector<int>& selection = m_links.strip->selection();
    // With slides but none selected the pasted ones go at the end.
    int p = selection.empty() ? m_links.album->sceneCount() - 1 : *std::max_element(selection.begin(), selection.end());
    if (m_links.slide)
        m_links.slide->storeScene();
    std::vector<int> inserted;
    bool refused = false;
    for (XmlNode child = pasted.documentElement().firstChild(); child; child = child.nextSibling()) {
        if (child.nodeType() != NODE_ELEMENT || child.nodeName() != u"scene")
            continue;
        if (!acceptablePicture(child)) {
            refused = true;
            continue;
        }
        copyPicture(child);
        const int at = m_links.strip->insertPastedScene(p, child, m_links.itemParent);
        if (at < 0)
            continue;
        p = at;
        inserted.push_back(at);
    }
    m_links.strip->selectPasted(inserted);
    if (m_links.slide)
        m_links.slide->loadScene();
    if (m_links.host)
        m_links.host->refreshPanels();
    if (refused)
        MessageBoxA(m_links.strip->window(), kRefusedPicture, "Vuzo", MB_OK | MB_ICONINFORMATION);
}
