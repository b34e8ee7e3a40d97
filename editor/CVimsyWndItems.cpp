// The canvas's items: what the page adds through the control, and the text
// panel's new text boxes.

#include "editor/CVimsyWnd.h"

#include "editor/CanvasToolHost.h"
#include "editor/MusicDialogRegistry.h"
#include "editor/TextBoxCascade.h"
#include "engine/animation/EffectRegistry.h"
#include "engine/animation/PackageEffect.h"
#include "engine/animation/QV_MoviePlayer.h"
#include "engine/document/Document.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/CreateClipArt.h"
#include "engine/scene/EffectLookup.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/QV_ClipArt.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/QV_TextBalloon.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/Session.h"
#include "engine/scene/SkinData.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/Window.h"
#include "platform/xml/ComError.h"

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

constexpr const char* kAddPictureFirst = "먼저 사진을 추가하세요";
constexpr const char* kNotWhilePreview = "미리보기 상태에서는 아이템을 추가할 수 없습니다";
constexpr const char* kEmoticonNeedsTextBox = "이모티콘은 글상자에만 삽입할 수 있습니다.";
constexpr const char* kItemPlaced
    = "[%s] 효과아이템이 적용되었습니다.\r\n아이템을 선택, 마우스 오른쪽버튼을 클릭하면 설정하실 수 있습니다";
constexpr const char* kSkinApplied
    = "[%s] Vuzo스킨이 적용되었습니다.\r\n[전체 미리보기]에서 적용된 스킨을 확인할 수 있습니다.";
constexpr const char* kEffectInserted = "영상효과 <%s>가 삽입되었습니다.";
constexpr const char* kSampleText = "글자입력";
constexpr int kTextBoxWidth = 120;
constexpr int kTextBoxHeight = 60;
constexpr int kMoviePlaying = 2;
constexpr int kMovieScene = 2;

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// A page-given text in one of the messages: formatted into a bounded
// buffer, cut short rather than overrun.
std::string formatted(const char* format, const std::string& text)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, format, text.c_str());
    return buffer;
}

void inform(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), "Vuzo", MB_OK | MB_ICONINFORMATION);
}

} // namespace

bool CVimsyWnd::addItem(const std::string& key, const std::string& type, const std::string& url,
    const std::string& desc, const std::string& param)
{
    m_pendingPick = nullptr;
    if (!m_document || !slide())
        return false;
    const bool hasSlides = m_document->albumDocument().sceneCount() > 0;
    if (type != "SK" && type != "BM" && !hasSlides) {
        inform(kAddPictureFirst);
        return false;
    }
    if (previewPlaying()) {
        inform(kNotWhilePreview);
        return false;
    }
    try {
        if (type == "EM")
            return insertEmoticon(key, url, param);
        if (type == "SK")
            return applySkin(key, url, desc);
        if (type == "BM")
            return passMusicItem(key, url, desc);
        if (type == "EF")
            return applyEffectItem(key, url);
        if (currentSlideShowsMovie())
            return false;
        return placeItem(key, type, url, desc);
    } catch (const ComError&) {
        // The album's scene went missing under the item: nothing is added.
        return false;
    }
}

bool CVimsyWnd::previewPlaying() const
{
    const QV_ScenePlayer* player = m_document->scenePlayer();
    const QV_MoviePlayer* movie = m_document->moviePlayer();
    return (player && player->playing()) || (movie && movie->playState() == kMoviePlaying);
}

bool CVimsyWnd::currentSlideShowsMovie() const
{
    const ContentDoc& album = m_document->albumDocument();
    return album.getMediaKind(album.currentIndex()) == kMovieScene;
}

// "TB" and "CA": the item made from the cache, centred, added and in edit.
// "MV" and unknown types come here too and add nothing.
bool CVimsyWnd::placeItem(const std::string& key, const std::string& type, const std::string& url,
    const std::string& desc)
{
    if (type != "TB" && type != "CA")
        return false;
    QV_RootComponent* s = slide();
    ItemCache* cache = m_document->itemCache();
    if (!cache)
        return false;
    std::unique_ptr<QV_ClipArt> picture = createClipArt(*cache, true, key, url, desc, s, 0, 0, 0);
    if (!picture)
        return false;
    std::unique_ptr<QV_Component> item;
    if (type == "TB")
        item = std::make_unique<QV_TextBalloon>(std::move(picture), s, 0, 0, 0);
    else
        item = std::move(picture);
    centre(*item);
    QV_Component* placed = item.get();
    s->addItem(std::move(item));
    inform(formatted(kItemPlaced, desc));
    s->setActive(placed);
    s->setModified(true);
    return true;
}

void CVimsyWnd::centre(QV_Component& item) const
{
    RECT client {};
    GetClientRect(m_window, &client);
    const int x = (client.right - item.getWidth() - client.left) / 2;
    const int y = (client.bottom - item.getHeight() - client.top) / 2;
    Matrix4::setTranslation(&item.transform(), static_cast<float>(x), static_cast<float>(y), 0);
}

bool CVimsyWnd::insertEmoticon(const std::string& key, const std::string& url, const std::string& param)
{
    if (currentSlideShowsMovie())
        return false;
    const std::size_t colon = param.find(':');
    const std::string face = param.substr(0, colon);
    const std::string text = colon == std::string::npos ? std::string() : param.substr(colon + 1);
    QV_RootComponent* s = slide();
    QV_Component* selected = s->selectedItem();
    const std::u16string_view kind = selected ? selected->getTypeName() : std::u16string_view();
    QV_TextBox* target = nullptr;
    if (equalsIgnoringCase(kind, u"textbox"))
        target = static_cast<QV_TextBox*>(selected);
    else if (equalsIgnoringCase(kind, u"textBalloon"))
        target = static_cast<QV_TextBalloon*>(selected)->textBox();
    if (!target || !target->caret()) {
        inform(kEmoticonNeedsTextBox);
        return false;
    }
    // The emoticons are glyphs of the item's font file: without it there is
    // nothing to insert.
    ItemCache* cache = m_document->itemCache();
    QV_TextManager* fonts = m_document->textManager();
    std::string name, path;
    if (!cache || !fonts || !cache->fetch(url.c_str(), key.c_str(), &name) || !cache->localPath(name.c_str(), &path)
        || !fonts->readFontFile(path.c_str()))
        return false;
    CharStyle& style = target->caret()->style();
    const std::string previous = style.font ? style.font->face : std::string();
    style.setFaceName(face);
    target->caret()->insertText(text.c_str(), nullptr);
    style.setFaceName(previous);
    InvalidateRect(m_window, nullptr, FALSE);
    s->setModified(true);
    s->setActive(selected);
    return true;
}

// The skin is loaded first; the album names it only when it loaded.
bool CVimsyWnd::applySkin(const std::string& key, const std::string& url, const std::string& desc)
{
    SkinData* skin = m_document->skin();
    if (!skin)
        return false;
    ContentDoc& album = m_document->albumDocument();
    skin->releaseBitmaps();
    if (!skin->loadWithoutFallback(url.c_str())) {
        std::string previousUrl, previousKey;
        album.getSkin(previousKey, &previousUrl, nullptr);
        skin->load(previousUrl.c_str());
        return false;
    }
    album.setSkin(key, url, desc);
    slide()->setModified(true);
    if (m_seams.host) {
        HWND parent = GetParent(m_window);
        HDC dc = GetDC(parent);
        m_seams.host->paintSkinPreview(dc);
        ReleaseDC(parent, dc);
    }
    inform(formatted(kSkinApplied, desc));
    return true;
}

bool CVimsyWnd::passMusicItem(const std::string& key, const std::string& url, const std::string& desc)
{
    return MusicDialogRegistry::instance().pass(key, url, desc);
}

// The effect package's record from the cache: registered when it arrived
// now, then named by the current scene. Without a record that reads, or
// with one the registry refuses, nothing changes.
bool CVimsyWnd::applyEffectItem(const std::string& key, const std::string& url)
{
    ItemCache* cache = m_document->itemCache();
    if (!cache)
        return false;
    std::string name = key;
    const int fetched = cache->fetchUrl(key, url, "", &name);
    std::span<const BYTE> bytes;
    if (fetched == 0 || !cache->findMemoryItem(name, &bytes))
        return false;
    const std::optional<PackageEffect> effect = readPackageEffect(bytes, key);
    if (!effect)
        return false;
    if (fetched == 1 && !EffectRegistry::instance()->addPackageEffect(kImageEffectKind, bytes, key.c_str()))
        return false;
    ContentDoc& album = m_document->albumDocument();
    album.setImgEffect(album.currentIndex(), effect->name, key);
    MessageBoxA(nullptr, formatted(kEffectInserted, effect->desc).c_str(), "Vuzo", MB_OK);
    return true;
}

bool CVimsyWnd::addTextBox()
{
    m_pendingPick = nullptr;
    QV_RootComponent* s = slide();
    if (!s)
        return false;
    const POINT at = TextBoxCascade::instance().take();
    auto box = std::make_unique<QV_TextBox>(s, static_cast<int>(at.x), static_cast<int>(at.y), kTextBoxWidth,
        kTextBoxHeight);
    QV_TextBox* placed = box.get();
    s->addItem(std::move(box));
    s->setActive(placed);
    if (placed->caret())
        placed->caret()->insertText(kSampleText, nullptr);
    return true;
}
