/*
 * Saves, closes and opens albums for one document and keeps its slide, strip, cache, music and
 * text in step. Opening goes through closeAlbum, which empties the editor, before openPackage
 * loads the new content and refreshes strip, slide and tools. The modified marks of slide and
 * strip are cleared once the album is saved or its changes are declined, and put back when a save
 * does not happen. m_albumPath decides whether a save needs the dialog: closing an album empties
 * it, a successful save or open through the dialog sets it.
 */
#include "editor/AlbumFiles.h"

#include "editor/CSlideWnd.h"
#include "editor/ControlSite.h"
#include "engine/animation/BackgroundMusic.h"
#include "engine/document/Document.h"
#include "engine/document/PlaybackControl.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/MasterComponentList.h"
#include "engine/scene/Package.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/Session.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WindowFocus.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/xml/ComError.h"

#include <cstdlib>
#include <strings.h>
#include <unistd.h>

namespace {

constexpr const char* kCaption = "Vuzo";
// The two dialogs' filters differ only in their first description.
constexpr char kOpenFilter[] = "Zestra Files (*.kvz)\0*.kvz\0All Files (*.*)\0*.*\0";
constexpr char kSaveFilter[] = "Vuzo Files (*.kvz)\0*.kvz\0All Files (*.*)\0*.*\0";

// The dialog's chosen path; empty when it was cancelled.
std::string runFileDialog(bool save)
{
    const std::string folder = readLastOpenPath();
    char path[kPathBufferSize] = {};
    OPENFILENAMEA dialog { GetActiveWindow(), save ? kSaveFilter : kOpenFilter, 1, path, sizeof path,
        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "kvz", folder.empty() ? nullptr : folder.c_str() };
    const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    return chosen ? std::string(path) : std::string();
}

bool isHttpUrl(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0;
}

// A local file names no scheme.
bool isLocalPath(const std::string& url)
{
    return !url.empty() && url.find("://") == std::string::npos;
}

// A new empty file "kvzXXXXXX" in the temporary folder; empty when none can be made.
std::string makeTempPackage()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = joinPath(tmp && *tmp ? tmp : "/tmp", "kvzXXXXXX");
    // mkstemp writes the final name over the X's in pattern and creates the file, which reserves
    // the name; the descriptor is not needed, as the download is given the path.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    close(fd);
    return pattern;
}

} // namespace

std::string readLastOpenPath()
{
    return readRegString(nullptr, AlbumFiles::kLastOpenValue);
}

void writeLastOpenPath(const std::string& path)
{
    writeRegString(nullptr, AlbumFiles::kLastOpenValue, path.c_str());
}

AlbumFiles::AlbumFiles(AlbumFileLinks links)
    : m_links(std::move(links))
{
}

bool AlbumFiles::modified() const
{
    // Changes are marked in two places, on the slide and on the strip, and either one makes the
    // album modified.
    const QV_RootComponent* slide = m_links.document->slide();
    return (slide && slide->isModified()) || (m_links.strip && m_links.strip->modified());
}

// Storing the slide's edits clears its marks; an album not written keeps them.
void AlbumFiles::restoreMarks(bool slideWasModified)
{
    if (QV_RootComponent* slide = m_links.document->slide(); slide && slideWasModified)
        slide->setModified(true);
}

void AlbumFiles::clearMarks()
{
    if (QV_RootComponent* slide = m_links.document->slide())
        slide->setModified(false);
    if (m_links.strip)
        m_links.strip->clearModified();
}

bool writeAlbumPackage(Document& document, CSlideWnd* strip, const std::string& path, bool upload)
{
    Package* package = document.package();
    if (!package)
        return false;
    char work[kPathBufferSize];
    getWorkDir(work);
    std::pair<std::string, std::string> music;
    try {
        // Music that cannot be staged does not stop the save: the pair is reset, also when it was
        // partly filled, and the package is written with an empty music name.
        if (!document.albumDocument().stageBkMusicFile(work, music))
            music = {};
    } catch (const ComError&) {
        music = {};
    }
    // Has to come before save, or the package would be written without the current canvas size.
    if (strip)
        strip->stampCanvasSize();
    return package->save(music.first, path, upload);
}

bool AlbumFiles::confirmSave(const std::string& question, UINT buttons)
{
    QV_RootComponent* slide = m_links.document->slide();
    // Noted before saveScene clears the mark, so that restoreMarks can put it back on the paths
    // that write no package.
    const bool slideWasModified = slide && slide->isModified();
    // A mark on the strip alone also gets the slide stored. The question below is asked even when
    // nothing is modified.
    if (slide && modified())
        slide->saveScene();
    const int answer = MessageBoxA(m_links.control, question.c_str(), kCaption, buttons | MB_ICONQUESTION);
    // Declined changes lose their marks, so modified() answers false from here on.
    if (answer == IDNO) {
        clearMarks();
        return true;
    }
    if (answer != IDYES) {
        restoreMarks(slideWasModified);
        return answer != IDCANCEL;
    }
    std::string path = m_albumPath;
    if (path.empty()) {
        path = runFileDialog(true);
        if (path.empty()) {
            restoreMarks(slideWasModified);
            return false;
        }
        focusCanvas();
    }
    if (!writeAlbumPackage(*m_links.document, m_links.strip, path, false)) {
        restoreMarks(slideWasModified);
        return false;
    }
    // Taken over only after the package is written: a first save that fails leaves the path empty,
    // and the next one asks for a name again.
    m_albumPath = path;
    clearMarks();
    return true;
}

HRESULT AlbumFiles::confirmSave()
{
    return confirmSave(kQuestion, MB_YESNOCANCEL) ? S_OK : S_FALSE;
}

// The scene player's worker reads what closing frees: it has stopped before.
void AlbumFiles::stopPlaying()
{
    Document& document = *m_links.document;
    if (PlaybackControl* playback = document.playbackControl())
        playback->stop(false);
    document.stopPlayback();
    if (BackgroundMusic* music = document.backgroundMusic())
        music->stop();
}

bool AlbumFiles::closeAlbum(bool noPrompt)
{
    Document& document = *m_links.document;
    ContentDoc& album = document.albumDocument();
    // An album without scenes counts as closed already: no question is asked and none of the
    // clearing below runs.
    if (album.sceneCount() == 0)
        return true;
    if (!noPrompt && !confirmSave(kQuestion, MB_YESNOCANCEL))
        return false;
    stopPlaying();
    if (QV_RootComponent* slide = document.slide()) {
        slide->clearSlide();
        slide->masterItems().clear();
        // Comes after the two clearing calls, so that a mark they might set does not outlast them.
        slide->setModified(false);
    }
    if (HWND canvas = document.canvasWindow())
        InvalidateRect(canvas, nullptr, FALSE);
    album.clear();
    if (ItemCache* cache = document.itemCache())
        cache->clear();
    if (m_links.strip) {
        m_links.strip->clear();
        if (HWND strip = m_links.strip->window())
            InvalidateRect(strip, nullptr, TRUE);
    }
    if (BackgroundMusic* music = document.backgroundMusic())
        music->unload();
    document.timeline().clear();
    if (QV_TextManager* text = document.textManager())
        text->clear();
    // Otherwise the next album would be saved over the package of the one just closed.
    m_albumPath.clear();
    return true;
}

bool AlbumFiles::openPackage(const std::string& source)
{
    Document& document = *m_links.document;
    if (!document.open(source))
        return false;
    ContentDoc& album = document.albumDocument();
    // A package can open with no current scene, shown by an index below 0. The first is then
    // selected, ahead of the strip's rebuild and loadScene, which follow on that selection.
    if (album.currentIndex() < 0 && album.sceneCount() > 0)
        album.selectScene(0);
    if (m_links.strip)
        m_links.strip->rebuild();
    if (QV_RootComponent* slide = document.slide()) {
        // A ComError ends the loading of the slide but not the open: the tools are still refreshed
        // and the answer is true.
        try {
            slide->masterItems().load();
            slide->loadScene();
        } catch (const ComError&) {
            // The scene shows without the picture whose settings do not read.
        }
    }
    if (m_links.refreshTools)
        m_links.refreshTools();
    return true;
}

HRESULT AlbumFiles::openAlbumFile()
{
    // A cancelled or failed save keeps the album: nothing is opened.
    if (!confirmSave(kQuestion, MB_YESNO)) {
        focusCanvas();
        return S_OK;
    }
    const std::string path = runFileDialog(false);
    // The old album is closed only once a path is chosen; cancelling the dialog leaves it in the
    // editor.
    if (!path.empty()) {
        writeLastOpenPath(path);
        // No prompt, because confirmSave has already put the question above.
        closeAlbum(true);
        if (openPackage(path))
            m_albumPath = path;
    }
    focusCanvas();
    return S_OK;
}

void AlbumFiles::openAlbumURL(const std::string& url)
{
    if (!closeAlbum(false)) {
        focusCanvas();
        return;
    }
    // Neither this branch nor the download records its source in m_albumPath; that is left to the
    // open dialog and to saving.
    if (isLocalPath(url)) {
        if (!fileExists(url) || !openPackage(url))
            MessageBoxA(m_links.control, kLoadFailed, kCaption, MB_ICONINFORMATION);
        focusCanvas();
        return;
    }
    // Any scheme but http leaves temp empty, which skips the download and ends in the load-failed
    // message.
    const std::string temp = isHttpUrl(url) ? makeTempPackage() : std::string();
    const bool downloaded = !temp.empty() && m_links.site && m_links.site->downloadToFile(url, temp) == S_OK;
    if (!downloaded)
        MessageBoxA(m_links.control, kLoadFailed, kCaption, MB_ICONINFORMATION);
    else
        openPackage(temp);
    // makeTempPackage has already created the file, so it is removed even when the download
    // failed.
    if (!temp.empty())
        deleteFile(temp);
    focusCanvas();
}

void AlbumFiles::focusCanvas()
{
    if (HWND canvas = m_links.document->canvasWindow())
        SetFocus(canvas);
}
