/*
 * Holds the components shown on every slide, loads and saves them through the album document and
 * passes drawing and start or stop calls to them in list order. Clearing and loading go through
 * replace, which swaps the list under the drawing lock, so a drawing pass under that lock meets
 * either the old list or the new one.
 */
#include "engine/scene/MasterComponentList.h"

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/QV_RootComponent.h"

#include <utility>

MasterComponentList::MasterComponentList(QV_RootComponent& slide, ContentDoc& album)
    : m_slide(slide)
    , m_album(album)
{
}

MasterComponentList::~MasterComponentList()
{
    clear();
}

void MasterComponentList::clear()
{
    replace({});
}

bool MasterComponentList::save()
{
    QV_RootComponent::writeComponents(m_album.masterScene(), m_album.document(), m_items);
    return true;
}

bool MasterComponentList::load()
{
    // Read without making a master scene where the album has none.
    XmlNode components = m_album.scenesElement().selectSingleNode(u"masterScene/components");
    // createAll finishes before replace begins, so an exception from it leaves the held items in
    // place.
    replace(components ? ComponentFactory::instance()->createAll(components, &m_slide) : ComponentList());
    return true;
}

void MasterComponentList::replace(ComponentList items)
{
    {
        auto drawing = lockDrawing(m_slide);
        // The slide must forget the old items while they are alive and still in m_items; after the
        // swap m_items would name the new ones.
        m_slide.forgetItemsOf(m_items);
        m_items.swap(items);
    }
    // items now holds the old ones; their destructors run outside the section.
    items.clear();
}

void MasterComponentList::renderAll()
{
    for (const ComponentPtr& item : m_items)
        item->renderTransformed();
}

void MasterComponentList::renderFixed()
{
    // Takes the items that renderAtAll and renderOverlayAtAll skip, so the fixed and the timed
    // passes divide the list between them.
    for (const ComponentPtr& item : m_items)
        if (item->fixToImage())
            item->renderTransformed();
}

void MasterComponentList::renderAtAll(std::uint32_t ms)
{
    for (const ComponentPtr& item : m_items)
        if (!item->fixToImage())
            item->renderAtTransformed(ms);
}

void MasterComponentList::renderOverlayAtAll(std::uint32_t ms)
{
    for (const ComponentPtr& item : m_items)
        if (!item->fixToImage())
            item->renderOverlayAtTransformed(ms);
}

void MasterComponentList::startAll()
{
    m_running = true;
    for (const ComponentPtr& item : m_items)
        item->start();
}

void MasterComponentList::stopAll()
{
    m_running = false;
    for (const ComponentPtr& item : m_items)
        item->stop();
}
