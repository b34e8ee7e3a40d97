#pragma once

// What a slide asks of the document object that owns it: the album document,
// the item cache, the text manager and where its items report from other
// threads. The document object lives in a layer
// above the scene and implements this; the slide borrows it for its life.

class ContentDoc;
class ItemCache;
class MessageReporter;
class QV_TextManager;

class SlideDocument {
public:
    virtual ~SlideDocument() = default;
    virtual ContentDoc& albumDocument() = 0;
    // Null while the document has none.
    virtual ItemCache* itemCache() = 0;
    virtual QV_TextManager* textManager() = 0;
    // Null while the document has none: such messages are then dropped.
    virtual MessageReporter* messageReporter() { return nullptr; }
};
