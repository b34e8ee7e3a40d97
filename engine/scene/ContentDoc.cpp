/*
 * Keeps the album's DOM and its per-scene data in step by preparing a complete replacement in
 * locals and installing it once nothing more can fail. Loading, adopting and rebuilding all end in
 * replaceLists, which puts the new lists in place, tells the observer, then the borrower, and lets
 * the old lists die last. Load and save turn file errors into a message box and false, while
 * building components lets its exceptions through.
 */
#include "engine/scene/ContentDoc.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/ComponentListBorrower.h"
#include "engine/scene/QV_Component.h"
#include "engine/scene/QV_SceneObserver.h"
#include "engine/scene/Session.h"
#include "platform/xml/TypedText.h"

#include <cfloat>
#include <cmath>
#include <new>
#include <type_traits>

// The slide shows a scene by borrowing its list as its items.
static_assert(std::is_same_v<ComponentList, ItemList>);

namespace {

const char kLoadFailed[] = "파일을 로드하지 못했습니다. 파일이 손상되었는지 확인하세요.";
const char kSaveFailed[] = "파일을 저장하는 도중 오류가 발생했습니다";

float sumPlayTimesOf(const XmlNode& scenes)
{
    // Adds the times in document order: scenes of 3.5 seconds, no playTime and 2 seconds give 5.5.
    float total = 0;
    for (const XmlNode& scene : scenes.selectNodes(u"scene"))
        total += ContentDoc::playTimeOf(scene);
    return total;
}

} // namespace

ContentDoc::ContentDoc()
{
    m_document.appendChild(m_document.createProcessingInstruction(u"xml", u"version=\"1.0\""));
    XmlNode root = m_document.appendChild(m_document.createElement(u"vimsy"));
    // m_scenes is a handle into m_document's tree, so the two have to be replaced together.
    m_scenes = root.appendChild(m_document.createElement(u"scenes"));
}

ContentDoc::~ContentDoc() = default;
ContentDoc::ContentDoc(ContentDoc&&) noexcept = default;
ContentDoc& ContentDoc::operator=(ContentDoc&&) noexcept = default;

bool ContentDoc::load(std::string_view path)
{
    try {
        // All steps that can raise work on this local document and the locals below, so a caught
        // error leaves the members untouched.
        XmlDocument fresh;
        if (fresh.load(path)) {
            XmlNode root = fresh.documentElement();
            XmlNode scenes = root ? root.selectSingleNode(u"scenes") : XmlNode();
            if (scenes) {
                int count = scenes.selectNodes(u"scene").length();
                float total = sumPlayTimesOf(scenes);
                std::vector<SceneImagePtr> images(static_cast<std::size_t>(count));
                // Empty until the components are built, but one per scene from the start.
                std::vector<std::unique_ptr<ComponentList>> lists(static_cast<std::size_t>(count));
                for (auto& list : lists)
                    list = std::make_unique<ComponentList>();
                XmlNode first = scenes.selectSingleNode(u"scene");
                // Nothing below can fail: the album changes all at once.
                m_document = std::move(fresh);
                m_scenes = scenes;
                m_sceneImages = std::move(images);
                m_sceneCount = count;
                m_totalPlayTime = total;
                m_bkMusicChosen = false;
                m_current = first;
                // An album without scenes has a null current scene and index -1; otherwise the
                // first scene is selected.
                m_currentIndex = first ? 0 : -1;
                // Comes last because it calls the observer, which must find the new document,
                // count and current scene already set.
                replaceLists(std::move(lists));
                return true;
            }
        }
    } catch (const ComError&) {
    } catch (const std::bad_alloc&) {
    }
    // Reached by a caught exception, and also by a file that does not load or has no "scenes"
    // under its root.
    showMessage("%s", kLoadFailed);
    return false;
}

bool ContentDoc::save(std::string_view path) const
{
    try {
        m_document.save(path);
        return true;
    } catch (const ComError&) {
    } catch (const std::bad_alloc&) {
    }
    showMessage("%s", kSaveFailed);
    return false;
}

void ContentDoc::adopt(ContentDoc&& other)
{
    // Held in a local so that this album's own lists stay in place until replaceLists swaps them
    // and announces their end.
    std::vector<std::unique_ptr<ComponentList>> lists = std::move(other.m_componentLists);
    m_document = std::move(other.m_document);
    m_scenes = std::move(other.m_scenes);
    m_sceneImages = std::move(other.m_sceneImages);
    m_current = std::move(other.m_current);
    m_currentIndex = other.m_currentIndex;
    m_bkMusicChosen = other.m_bkMusicChosen;
    m_sceneCount = other.m_sceneCount;
    m_totalPlayTime = other.m_totalPlayTime;
    other.m_sceneImages.clear();
    other.m_componentLists.clear();
    // Moving leaves plain numbers as they were, so these are reset by hand.
    other.m_currentIndex = -1;
    other.m_sceneCount = 0;
    other.m_totalPlayTime = 0;
    replaceLists(std::move(lists));
}

int ContentDoc::countScenes() const
{
    // Counts the elements in the DOM itself, not the cached m_sceneCount.
    return m_scenes.selectNodes(u"scene").length();
}

float ContentDoc::sumPlayTimes() const
{
    return sumPlayTimesOf(m_scenes);
}

ComponentList ContentDoc::buildList(const XmlNode& scene, QV_Component* parent)
{
    XmlNode components = scene.selectSingleNode(u"components");
    // A scene without "components" is simply a scene with no items, not an error.
    if (!components)
        return {};
    return ComponentFactory::instance()->createAll(components, parent);
}

bool ContentDoc::buildComponents(QV_Component* parent)
{
    XmlNodeList scenes = m_scenes.selectNodes(u"scene");
    std::vector<std::unique_ptr<ComponentList>> lists;
    lists.reserve(static_cast<std::size_t>(scenes.length()));
    // One list per scene in document order, so entry i matches scene i. If an item raises here,
    // the lists built so far are deleted and the member lists stay.
    for (const XmlNode& scene : scenes)
        lists.push_back(std::make_unique<ComponentList>(buildList(scene, parent)));
    replaceLists(std::move(lists));
    return true;
}

void ContentDoc::replaceLists(std::vector<std::unique_ptr<ComponentList>> lists)
{
    // The old lists live until this returns: whoever shows one borrows a new one first.
    m_componentLists.swap(lists);
    // The members already hold the new lists, so the observer can fetch them through componentList
    // during this call.
    if (m_observer)
        m_observer->onScenesReplaced();
    // After the swap the parameter holds the old lists, which is why the borrower is given those.
    if (m_borrower)
        for (const auto& list : lists)
            m_borrower->onListGoing(*list);
}

ComponentList* ContentDoc::componentList(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_componentLists.size())
        return nullptr;
    return m_componentLists[static_cast<std::size_t>(index)].get();
}

const ComponentList* ContentDoc::componentList(int index) const
{
    // Shares the range check; the cast is harmless because the other overload changes no member.
    return const_cast<ContentDoc*>(this)->componentList(index);
}

float ContentDoc::secondsFrom(const std::optional<std::u16string>& text)
{
    if (!text)
        return 0;
    double value = leadingNumber(*text);
    // Written as a negated comparison so that NaN, which fails every comparison, also reads as 0.
    // The test is made on the double, before narrowing: 1e39 is above FLT_MAX (about 3.4e38) and
    // gives 0, while 12.5 passes.
    if (!(std::fabs(value) <= FLT_MAX))
        return 0;
    return static_cast<float>(value);
}

float ContentDoc::playTimeOf(const XmlNode& scene)
{
    return secondsFrom(scene.getAttribute(u"playTime"));
}

void ContentDoc::notify(int index, const XmlNode& scene, int what)
{
    if (m_observer)
        m_observer->onSceneChanged(index, scene, what);
}
