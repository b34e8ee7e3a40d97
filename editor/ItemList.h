#pragma once

// The item keys that an editor's album uses, for the page: the album's own
// (the master scene's) and each scene's items, each key once in the order
// first met, then the skin's, joined by ";". Window thread.

#include <string>

class Document;

// The slide's edits are stored into the album first, except while the scene
// player plays: then the album is only read, under the slide's render lock.
std::string collectItemList(Document& document);
