#pragma once

// A locked 32-bit picture that a task was handed, seen as rows from the top,
// and the framing that lines a source up with its target: a larger source is
// clipped about its centre, a smaller one centred on opaque black. Views
// borrow the caller's pixels for one task call.

#include <cstddef>
#include <cstdint>

struct RendererDesc;

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

struct Picture {
    std::uint8_t* top = nullptr; // row 0
    std::ptrdiff_t step = 0; // bytes from a row to the one below it
    int width = 0;
    int height = 0;

    explicit operator bool() const { return top != nullptr; }
    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(top + y * step); }
    // The part at (x, y) of w x h, which must lie inside.
    Picture part(int x, int y, int w, int h) const;
};

// The view of a description; empty for a missing, unlocked, non-32-bit or
// misaligned one, or one whose pitch cannot hold its rows.
Picture pictureOf(const RendererDesc* desc);

// Where a source lines up with its target: the part of the target that it
// covers (the rest filled black), the source pixel at that part's top-left
// corner when centred, and how far the source reaches past the part on each
// axis (0 when it covers no more than the part).
struct Placement {
    Picture target;
    int x, y;
    int freeX, freeY;
};
Placement placeSource(const Picture& target, const Picture& source);

// A source and the target part it covers, both of one size.
struct Framed {
    Picture target;
    Picture source;
};

// Lines source up with target and fills what it leaves uncovered black.
// Empty parts when either picture is empty (nothing is written).
Framed frameSource(const Picture& target, const Picture& source);

// The same for two sources: the part that both cover once centred.
struct FramedPair {
    Picture target;
    Picture from;
    Picture to;
};
FramedPair frameSources(const Picture& target, const Picture& from, const Picture& to);

// Fills the rows of the picture with one colour.
void fillPicture(const Picture& p, std::uint32_t colour);
// Copies rows of one size.
void copyPicture(const Picture& target, const Picture& source);
