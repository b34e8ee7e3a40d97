// The slide strip's add-picture command: new slides from the pictures or the
// colour chosen in the add-picture dialog, after the current slide.

#include "editor/CSlideWnd.h"

#include "editor/AddPictureDialog.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/ItemCache.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/WindowFocus.h"

#include <algorithm>

namespace {

constexpr const char* kMovieRefusal = "동영상 클립이 포함된 경우에는 사진을 추가할 수 없습니다.";
constexpr float kNewPlayTime = 3.0f;

} // namespace

// An album whose first scene is of kind 2, a movie, is refused before the dialog opens. After the
// dialog, cancelled or not, the delete button and the panels are refreshed and the focus goes to
// the canvas.
void CSlideWnd::addPhotos()
{
    HWND owner = m_window ? GetParent(m_window) : nullptr;
    if (m_links.album && m_links.album->sceneCount() > 0 && m_links.album->getMediaKind(0) == 2) {
        MessageBoxA(owner, kMovieRefusal, "Vuzo", MB_OK | MB_ICONINFORMATION);
        return;
    }
    AddPictureDialog dialog("", true);
    if (dialog.doModal() == IDOK) {
        HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        if (dialog.solidColour()) {
            std::string name = dialog.result();
            // The colour goes through the item cache when there is one, and no slide is made if
            // the fetch fails. Without a cache the dialog's result is used as it is.
            if (!m_links.itemCache || m_links.itemCache->fetch(dialog.result().c_str(), "", &name))
                addSlide(name);
        } else if (!addChosen(dialog.files())) {
            MessageBoxA(owner, kAddPictureFailed, "Vuzo", MB_OK | MB_ICONINFORMATION);
        }
        SetCursor(previous ? previous : LoadCursorA(nullptr, IDC_ARROW));
    }
    updateDeleteButton();
    if (m_links.host) {
        m_links.host->command(105, 0);
        m_links.host->refreshPanels();
    }
    if (m_links.canvas)
        SetFocus(m_links.canvas);
    if (m_links.slide)
        m_links.slide->clearItemSelection();
}

// Sorts by byte value, so a10 comes before a2, then fetches each file into the cache. One that
// cannot be fetched keeps its original name and still goes to addSlides, which finds out whether
// it loads.
bool CSlideWnd::addChosen(const std::vector<std::string>& files)
{
    std::vector<std::string> sources = files;
    std::sort(sources.begin(), sources.end());
    for (std::string& source : sources) {
        std::string name;
        if (m_links.itemCache && m_links.itemCache->fetch(source.c_str(), "", &name))
            source = name;
    }
    return addSlides(sources);
}

std::string CSlideWnd::addedPicturePath(const std::string& source) const
{
    std::string path;
    if (m_links.itemCache)
        m_links.itemCache->localPath(source.c_str(), &path);
    return path;
}

// index must be the current scene's index plus one, because the album inserts after its current
// scene while the entry goes where index says. The preview is loaded before the album is touched,
// so a picture that fails to load leaves nothing to undo.
bool CSlideWnd::insertPicture(const std::string& source, int index)
{
    auto preview = loadPreview(addedPicturePath(source), source, false);
    if (!preview || !m_links.album)
        return false;
    m_links.album->insertScene(1, source, "");
    if (insertEntry(index, entryOf(index, std::move(preview)), kNewPlayTime))
        return true;
    // The strip mirrors the scenes: a slide it cannot show is not kept.
    m_links.album->removeScene(index);
    return false;
}

bool CSlideWnd::addSlide(const std::string& source)
{
    if (!m_links.album)
        return false;
    if (m_links.album->currentScene() && m_links.slide)
        m_links.slide->storeScene();
    const int index = m_links.album->currentScene() ? currentIndex() + 1 : 0;
    if (!insertPicture(source, index))
        return false;
    selectOnly(index);
    // The new scene has the picture and nothing else: the slide shows just it.
    if (m_links.slide)
        m_links.slide->loadScene();
    invalidate(true);
    m_modified = true;
    return true;
}

// With slide 2 current and three sources of which the second does not load, the first becomes
// slide 3, the third becomes slide 4 and current, and the result is false. With no current scene
// index starts at -1, so the first picture becomes slide 0.
bool CSlideWnd::addSlides(const std::vector<std::string>& sources)
{
    if (!m_links.album)
        return false;
    if (m_links.album->currentScene() && m_links.slide)
        m_links.slide->storeScene();
    int index = m_links.album->currentScene() ? currentIndex() : -1;
    bool all = true;
    bool added = false;
    for (const std::string& source : sources) {
        if (!insertPicture(source, index + 1)) {
            all = false;
            continue;
        }
        ++index;
        // The next picture follows this one.
        m_links.album->selectScene(index);
        added = true;
    }
    if (!added)
        return all;
    selectOnly(index);
    if (m_links.slide)
        m_links.slide->loadScene();
    invalidate(true);
    m_modified = true;
    return all;
}
