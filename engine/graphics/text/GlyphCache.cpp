/*
 * Keeps glyph data by key and hands out handles that point at a stored key and its data. A text
 * manager's glyph goes through insert and then handle; an emoticon key without data of its own
 * goes through emoticonHandle, which borrows from another size. Handles and instances point into
 * the maps, so they hold only until clear.
 */
#include "engine/graphics/text/GlyphCache.h"

#include "engine/graphics/text/TextFont.h"

GlyphCache::~GlyphCache() { clear(nullptr); }

const GlyphKey* GlyphCache::storedKey(const GlyphKey& key) const
{
    auto it = m_data.find(key);
    return it == m_data.end() ? nullptr : &it->first;
}

const GlyphKey* GlyphCache::insert(const GlyphKey& key, std::unique_ptr<QV_CharData>& data)
{
    // Tested first because emplace may move from data even when it does not insert.
    if (m_data.contains(key))
        return nullptr;
    return &m_data.emplace(key, std::move(data)).first->first;
}

const GlyphHandle* GlyphCache::handle(const GlyphKey* stored, std::uint32_t colour)
{
    // The null data does not matter, as GlyphHandleLess compares only key and colour.
    const GlyphHandle probe { stored, colour, nullptr };
    auto it = m_gdiHandles.find(probe);
    if (it == m_gdiHandles.end())
        it = m_gdiHandles.insert({ stored, colour, m_data.at(*stored).get() }).first;
    return &*it;
}

GlyphCache::DataMap::const_iterator GlyphCache::findEmoticonData(std::string_view face, std::uint32_t code) const
{
    for (auto it = m_data.begin(); it != m_data.end(); ++it)
        if (it->first.font->face == face && it->first.code == code)
            return it;
    return m_data.end();
}

const GlyphHandle* GlyphCache::emoticonHandle(const GlyphKey& key, std::uint32_t colour)
{
    auto instance = m_instances.find(key);
    if (instance == m_instances.end()) {
        auto found = findEmoticonData(key.font->face, key.code);
        if (found == m_data.end())
            return nullptr;
        std::unique_ptr<QV_CharData> copy = found->second->instanceForSize(key.font->size);
        // Without a copy, the instance borrows the map's data, and owned stays null.
        QV_CharData* data = copy ? copy.get() : found->second.get();
        instance = m_instances.emplace(key, Instance { std::move(copy), data }).first;
    }
    const GlyphHandle probe { &instance->first, colour, nullptr };
    auto it = m_emoticonHandles.find(probe);
    if (it == m_emoticonHandles.end())
        it = m_emoticonHandles.insert({ &instance->first, colour, instance->second.data }).first;
    return &*it;
}

void GlyphCache::clearUsedMarks()
{
    for (auto& [key, data] : m_data)
        data->used = false;
}

void GlyphCache::markUsed(const GlyphKey& key)
{
    DataMap::const_iterator it = m_data.find(key);
    // A font without gdi is taken as an emoticon face.
    if (it == m_data.end() && !key.font->gdi)
        it = findEmoticonData(key.font->face, key.code);
    if (it == m_data.end())
        return;
    it->second->used = true;
    // The record is written under its own font, which must be written too.
    it->first.font->used = true;
}

void GlyphCache::clear(RenderInterface* renderInterface)
{
    // Handles go first, since they point at the keys and data freed below.
    m_gdiHandles.clear();
    m_emoticonHandles.clear();
    for (auto& [key, instance] : m_instances)
        if (instance.owned)
            instance.owned->release(renderInterface);
    m_instances.clear();
    for (auto& [key, data] : m_data)
        data->release(renderInterface);
    m_data.clear();
}
