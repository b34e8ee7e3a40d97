// The scenes of ContentDoc: their attributes, the current scene and the
// editing of the scene list, with the per-scene lists kept in step.

#include "engine/scene/ContentDoc.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ComponentListBorrower.h"
#include "engine/scene/QV_Component.h"
#include "engine/scene/QV_SceneObserver.h"
#include "platform/base/Cp949.h"

#include <algorithm>

namespace {

[[noreturn]] void raiseMissing(const char* what)
{
    throw ComError(E_POINTER, std::string("Invalid pointer: missing ") + what);
}

// The position of a scene element among the scenes.
int sceneIndexOf(const XmlNode& scene)
{
    int index = 0;
    for (XmlNode n = scene.parentNode().firstChild(); n && n != scene; n = n.nextSibling())
        if (n.nodeType() == NODE_ELEMENT && n.nodeName() == u"scene")
            ++index;
    return index;
}

template<typename T>
void insertAt(std::vector<T>& list, int index, T value)
{
    auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
}

template<typename T>
void eraseAt(std::vector<T>& list, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        list.erase(list.begin() + index);
}

} // namespace

XmlNode ContentDoc::findScene(int index) const
{
    if (index < 0)
        return {};
    return m_scenes.selectNodes(u"scene").item(index);
}

void ContentDoc::selectScene(int index)
{
    m_current = findScene(index);
    m_currentIndex = index;
}

XmlNode ContentDoc::sceneImageNode(int index) const
{
    XmlNode scene = findScene(index);
    if (!scene)
        raiseMissing("scene");
    return scene.selectSingleNode(u"image");
}

int ContentDoc::mediaKindOf(const XmlNode& scene)
{
    if (scene.selectSingleNode(u"image"))
        return 1;
    if (scene.selectSingleNode(u"movie"))
        return 2;
    return 0;
}

int ContentDoc::getMediaKind(int index) const
{
    return mediaKindOf(findScene(index));
}

std::string ContentDoc::getMediaPath(const XmlNode& scene)
{
    XmlNode path = scene.selectSingleNode(u"image/@path | movie/@path");
    if (!path)
        raiseMissing("media path");
    return utf16ToCp949(path.nodeValue());
}

std::string ContentDoc::getSceneMediaPath(int index) const
{
    return getMediaPath(findScene(index));
}

std::string ContentDoc::getMediaIid(const XmlNode& scene)
{
    XmlNode iid = scene.selectSingleNode(u"image/@iid | movie/@iid");
    return iid ? utf16ToCp949(iid.nodeValue()) : std::string();
}

void ContentDoc::setImagePath(int index, std::string_view path)
{
    XmlNode image = sceneImageNode(index);
    if (!image)
        raiseMissing("image");
    image.setAttribute(u"path", cp949ToUtf16(path));
}

void ContentDoc::setCurrentImagePath(std::string_view path)
{
    if (!m_current)
        return;
    XmlNode image = m_current.selectSingleNode(u"image");
    if (!image)
        raiseMissing("image");
    image.setAttribute(u"path", cp949ToUtf16(path));
}

std::string ContentDoc::getImgEffect(int index) const
{
    const XmlNode scene = findScene(index);
    const auto name = scene ? scene.getAttribute(u"imgEffect") : std::nullopt;
    return name ? utf16ToCp949(*name) : std::string("null");
}

void ContentDoc::setImgEffect(int index, std::string_view name, std::string_view iid)
{
    XmlNode scene = findScene(index);
    if (!scene)
        raiseMissing("scene");
    scene.setAttribute(u"imgEffect", cp949ToUtf16(name));
    if (!iid.empty())
        scene.setAttribute(u"imgEffectIID", cp949ToUtf16(iid));
    notify(index, scene, kSceneImgEffectChanged);
}

void ContentDoc::setTransEffect(int index, std::string_view name)
{
    XmlNode scene = findScene(index);
    if (!scene)
        raiseMissing("scene");
    scene.setAttribute(u"transEffect", cp949ToUtf16(name));
    notify(index, scene, kSceneTransEffectChanged);
}

float ContentDoc::getPlayTime(int index) const
{
    return playTimeOf(findScene(index));
}

float ContentDoc::getCurrentPlayTime() const
{
    return playTimeOf(m_current);
}

void ContentDoc::setPlayTimeOf(int index, XmlNode scene, float seconds)
{
    if (scene) {
        float old = playTimeOf(scene);
        scene.setAttribute(u"playTime", seconds);
        m_totalPlayTime += seconds - old;
    }
    notify(index, scene, kScenePlayTimeChanged);
}

void ContentDoc::setPlayTime(int index, float seconds)
{
    setPlayTimeOf(index, findScene(index), seconds);
}

void ContentDoc::setCurrentPlayTime(float seconds)
{
    setPlayTimeOf(m_currentIndex, m_current, seconds);
}

float ContentDoc::getTransPlayTime(int index) const
{
    return secondsFrom(findScene(index).getAttribute(u"transPlayTime"));
}

float ContentDoc::getCurrentTransPlayTime() const
{
    return secondsFrom(m_current.getAttribute(u"transPlayTime"));
}

void ContentDoc::setTransPlayTime(int index, float seconds)
{
    if (XmlNode scene = findScene(index))
        scene.setAttribute(u"transPlayTime", seconds);
}

void ContentDoc::setCurrentTransPlayTime(float seconds)
{
    if (m_current)
        m_current.setAttribute(u"transPlayTime", seconds);
}

XmlNode ContentDoc::insertScene(int kind, std::string_view path, std::string_view iid)
{
    XmlNode scene = m_document.createElement(u"scene");
    scene.setAttribute(u"imgEffect", u"null");
    scene.setAttribute(u"transEffect", u"null");
    scene.setAttribute(u"playTime", 3.0f);
    if (kind == 1)
        scene.setAttribute(u"transPlayTime", 1.0f);
    XmlNode media = m_document.createElement(kind == 1 ? u"image" : u"movie");
    media.setAttribute(u"path", cp949ToUtf16(path));
    if (kind == 2)
        media.setAttribute(u"iid", cp949ToUtf16(iid));
    scene.appendChild(media);

    // Right after the current scene, whatever follows it (indentation, a
    // "masterScene"), or first when there is no current scene.
    XmlNode before = m_current ? m_current.nextSibling() : findScene(0);
    // Counted from the element, not taken from currentIndex: after a move the
    // two disagree until the caller selects afresh.
    int at = m_current ? sceneIndexOf(m_current) + 1 : 0;
    placeScene(scene, before, at, ComponentList(), 3.0f);
    return scene;
}

void ContentDoc::placeScene(const XmlNode& scene, const XmlNode& before, int at, ComponentList list, float seconds)
{
    auto placed = std::make_unique<ComponentList>(std::move(list));
    insertAt(m_sceneImages, at, SceneImagePtr());
    try {
        insertAt(m_componentLists, at, std::move(placed));
        try {
            m_scenes.insertBefore(scene, before);
        } catch (...) {
            eraseAt(m_componentLists, at);
            throw;
        }
    } catch (...) {
        eraseAt(m_sceneImages, at);
        throw;
    }
    m_sceneCount += 1;
    m_totalPlayTime += seconds;
}

XmlNode ContentDoc::insertSceneAfter(const XmlNode& reference, const XmlNode& scene, QV_Component* parent)
{
    // Refused here: a reference from elsewhere, or a scene that is none or
    // already one of ours, would run the per-scene lists out of step.
    if (reference && (reference.parentNode() != m_scenes || reference.nodeName() != u"scene"))
        throw ComError(E_INVALIDARG, "Invalid argument: the reference is no scene of this album");
    if (!scene)
        raiseMissing("scene");
    if (scene.nodeType() != NODE_ELEMENT || scene.nodeName() != u"scene" || scene.parentNode() == m_scenes)
        throw ComError(E_INVALIDARG, "Invalid argument: no new scene element");

    int at = reference ? sceneIndexOf(reference) + 1 : 0;
    // Built before anything changes, so that a malformed item leaves the album as it was.
    ComponentList list = buildList(scene, parent);
    float seconds = playTimeOf(scene);
    placeScene(scene, findScene(at), at, std::move(list), seconds);
    selectScene(m_currentIndex);
    return scene;
}

void ContentDoc::removeScene(int index)
{
    XmlNode scene = findScene(index);
    if (!scene)
        raiseMissing("scene");
    float seconds = playTimeOf(scene);
    m_scenes.removeChild(scene);

    int remaining = countScenes();
    if (remaining == 0) {
        m_current = {};
        m_currentIndex = -1;
    } else if (m_currentIndex == remaining) {
        selectScene(remaining - 1);
    } else {
        selectScene(m_currentIndex);
    }
    eraseAt(m_sceneImages, index);
    if (m_borrower && static_cast<std::size_t>(index) < m_componentLists.size())
        m_borrower->onListGoing(*m_componentLists[static_cast<std::size_t>(index)]);
    eraseAt(m_componentLists, index);
    m_totalPlayTime -= seconds;
    m_sceneCount -= 1;
}

void ContentDoc::moveScenes(int target, std::span<const int> indices)
{
    XmlNodeList scenes = m_scenes.selectNodes(u"scene");
    int count = scenes.length();
    // Checked here so that a bad selection cannot run the lists out of step or past their ends.
    bool valid = target >= 0 && target <= count && m_sceneImages.size() == static_cast<std::size_t>(count)
        && m_componentLists.size() == static_cast<std::size_t>(count);
    for (std::size_t k = 0; valid && k < indices.size(); ++k)
        valid = indices[k] >= 0 && indices[k] < count && (k == 0 || indices[k - 1] < indices[k]);
    if (!valid)
        throw ComError(E_INVALIDARG, "Invalid argument: scene indices");
    if (indices.empty())
        return;

    // The new order as old indices: the others with the moved ones at p.
    std::vector<bool> moving(static_cast<std::size_t>(count), false);
    for (int i : indices)
        moving[static_cast<std::size_t>(i)] = true;
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(count));
    XmlNode anchor;
    for (int i = 0; i < count; ++i) {
        if (i == target)
            order.insert(order.end(), indices.begin(), indices.end());
        if (moving[static_cast<std::size_t>(i)])
            continue;
        if (i >= target && !anchor)
            anchor = scenes.item(i);
        order.push_back(i);
    }
    if (target == count)
        order.insert(order.end(), indices.begin(), indices.end());

    std::vector<SceneImagePtr> images(static_cast<std::size_t>(count));
    std::vector<std::unique_ptr<ComponentList>> lists(static_cast<std::size_t>(count));
    // Moved within the tree, never taken out of it: a scene cannot be lost
    // between the steps, and nothing is copied.
    for (int i : indices)
        m_scenes.insertBefore(scenes.item(i), anchor);
    // The objects move with their scenes, the lists at their addresses; nothing below can fail.
    for (std::size_t k = 0; k < order.size(); ++k) {
        auto from = static_cast<std::size_t>(order[k]);
        images[k] = std::move(m_sceneImages[from]);
        lists[k] = std::move(m_componentLists[from]);
    }
    m_sceneImages = std::move(images);
    m_componentLists = std::move(lists);
}

void ContentDoc::clear()
{
    for (const XmlNode& scene : m_scenes.selectNodes(u"scene"))
        m_scenes.removeChild(scene);
    m_sceneImages.clear();
    m_current = {};
    m_currentIndex = -1;
    m_totalPlayTime = 0;
    m_sceneCount = 0;
    setBkMusic(0, {}, {});
    replaceLists({});
}

void ContentDoc::setSceneImage(int index, SceneImagePtr image)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_sceneImages.size())
        throw ComError(E_INVALIDARG, "Invalid argument: scene index");
    m_sceneImages[static_cast<std::size_t>(index)] = std::move(image);
}

void ContentDoc::notifySceneChanged(int index, int what)
{
    if (XmlNode scene = findScene(index))
        notify(index, scene, what);
}
