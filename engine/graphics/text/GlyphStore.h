#pragma once

// The glyph data that a text manager keeps beside its fonts: keys, handles
// and the data they share, which may hold surfaces of the manager's render
// interface. Owned by its text manager; used on the manager's thread.

class RenderInterface;

class GlyphStore {
public:
    virtual ~GlyphStore() = default;
    // Frees every handle, key and data object, surfaces through
    // renderInterface (null before the slide has set it). The fonts that the
    // keys point at are still alive during the call.
    virtual void clear(RenderInterface* renderInterface) = 0;
};
