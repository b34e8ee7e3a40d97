#pragma once

// The glyph data of a text manager by key (font, code, horizontal scale),
// the scaled instances of emoticon pictures by key, and one handle per key
// and colour. Nothing is evicted: keys, data and handles live until clear.
// Owned by its text manager; changed on the manager's thread, while drawing
// threads read handles that exist (set nodes never move).

#include "engine/graphics/text/GlyphHandle.h"
#include "engine/graphics/text/QV_CharData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>

class RenderInterface;

class GlyphCache {
public:
    using DataMap = std::map<GlyphKey, std::unique_ptr<QV_CharData>, GlyphKeyLess>;

    GlyphCache() = default;
    // Deletes what clear has not released.
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The map's key equal to key, or null.
    const GlyphKey* storedKey(const GlyphKey& key) const;
    // Stores data under key and answers the stored key; when the key is
    // there already, null and data is left to the caller.
    const GlyphKey* insert(const GlyphKey& key, std::unique_ptr<QV_CharData>& data);
    // The handle (stored key, colour) on the map's data of the key, made once.
    const GlyphHandle* handle(const GlyphKey* stored, std::uint32_t colour);
    // The handle (key, colour) of an emoticon face that the map lacks: on the
    // key's instance, made once per key from the first data of the face and
    // code (any size or scale) in key order. Null when no data has them.
    const GlyphHandle* emoticonHandle(const GlyphKey& key, std::uint32_t colour);
    // The first entry of the face and code in key order, any size or scale.
    DataMap::const_iterator findEmoticonData(std::string_view face, std::uint32_t code) const;

    void clearUsedMarks();
    // Marks the data of the key and the font of the data's own key; for an
    // emoticon face that the map lacks, the data findEmoticonData finds.
    void markUsed(const GlyphKey& key);

    // Frees every handle, instance and data (surfaces through the render
    // interface, which may be null). The fonts the keys point at must still live.
    void clear(RenderInterface* renderInterface);

    const DataMap& entries() const { return m_data; }

private:
    // The picture of an emoticon key at its font's size: a copy of its own,
    // or the data of the map where that serves every size.
    struct Instance {
        std::unique_ptr<QV_CharData> owned;
        QV_CharData* data;
    };

    DataMap m_data;
    std::map<GlyphKey, Instance, GlyphKeyLess> m_instances;
    std::set<GlyphHandle, GlyphHandleLess> m_gdiHandles;
    std::set<GlyphHandle, GlyphHandleLess> m_emoticonHandles;
};
