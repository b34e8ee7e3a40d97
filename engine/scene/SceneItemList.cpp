/*
 * Keeps the components created from one scene's XML with that scene's index, and has the slide
 * draw them as its fixed layer.
 */
#include "engine/scene/SceneItemList.h"

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/QV_RootComponent.h"

#include <utility>

SceneItemList::SceneItemList(QV_RootComponent& slide)
    : m_slide(slide)
{
}

SceneItemList::~SceneItemList() = default;

void SceneItemList::clear()
{
    m_items.clear();
    m_sceneIndex = -1;
}

bool SceneItemList::load(const XmlNode& components, int index)
{
    // Created into a local first, so an exception here leaves the old items and index together.
    ComponentList loaded = ComponentFactory::instance()->createAll(components, &m_slide);
    m_items = std::move(loaded);
    m_sceneIndex = index;
    return true;
}

void SceneItemList::renderFixed(RenderInterface* renderInterface)
{
    m_slide.renderFixedLayer(renderInterface, m_items);
}
