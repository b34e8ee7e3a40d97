#pragma once

// The background of one slide: a photo placed in a rectangle of the slide,
// cropped, turned by quarter turns and seen through an optional shape mask,
// over a backdrop of a plain colour or a tiled pattern. It keeps the finished
// slide-sized picture that the slide draws as its bottom layer, and the undo
// history of the edits made to it. Owned by its slide; window thread only.
//
// Rectangles are inclusive (right and bottom are the last pixel). Every
// rectangle that the background takes keeps the bounds of BackgroundRect.h;
// one that does not is refused and changes nothing.

#include "engine/scene/BackgroundRect.h"
#include "engine/scene/ImgCommandHistory.h"
#include "platform/gdi/Gdi.h"
#include "platform/xml/XmlDom.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ImageSurface;

class SlideBackground {
public:
    SlideBackground(int slideWidth, int slideHeight);
    ~SlideBackground();
    SlideBackground(const SlideBackground&) = delete;
    SlideBackground& operator=(const SlideBackground&) = delete;

    // --- The photo ---
    // The photo from the file at path (as the caller gives it), or from size
    // bytes of an image file. On success every surface is released, the
    // layout reset (the photo fitted into the slide, no turn, mask or
    // pattern, colour 0), the history cleared and the path stored (empty for
    // memory); with build the picture is rebuilt. False with nothing changed
    // when the photo cannot be decoded or the slide has a size that no image
    // may have.
    bool loadImage(const char* path, bool build);
    bool loadImageFromMemory(const std::uint8_t* data, std::size_t size, bool build);

    // --- The album document's "image" element ---
    // Takes the settings that the element holds ("bgColor", "rotation" taken
    // modulo 4, "mask", "bgImage", the "srcRect" and "destRect" children and
    // an "align" of 1 to 3 that moves destRect to the left, the centre or
    // the right of the slide); what is absent, or a rectangle that is
    // refused, leaves its setting as it was. A changed mask or backdrop is
    // loaded by the next rebuild. A number that does not read, or a
    // rectangle without its four values, raises ComError with nothing
    // changed. True.
    bool update(const XmlNode& image, bool rebuild);
    // Writes the settings onto the element and removes its "align". True.
    bool writeXml(const XmlDocument& document, XmlNode image) const;
    // Removes the settings from the element. True.
    static bool stripXml(XmlNode image);

    // --- Settings (no undo) ---
    // False when the rectangle is the current one or is refused.
    bool setDestRect(const RECT& rect, bool rebuild);
    // The same; a new rectangle is cut from the photo again by the next rebuild.
    bool setSrcRect(const RECT& rect, bool rebuild);
    // Quarter turns of the photo, taken modulo 4; no rebuild.
    void setRotation(int quarterTurns);
    // The item module's mask of that name, or none for "null"; one that is
    // missing or does not decode leaves the photo without a mask. Without
    // defer an unchanged name does nothing, and a changed one rebuilds.
    void setMask(const std::string& name, bool defer);
    // The backdrop pattern: "null" for the plain colour, "rsc://" and the
    // name of an item module pattern, or the bare name of a file in the work
    // folder (a name with a '/', "." or ".." is refused). A pattern that is
    // refused, missing or does not decode leaves the plain colour. Without
    // defer an unchanged source does nothing, and a changed one rebuilds.
    void setBgImage(const std::string& source, bool defer);
    // The plain colour of the backdrop, which replaces any pattern; without
    // defer nothing happens when the backdrop is that colour already.
    void setColor(std::uint32_t colour, bool defer);

    // --- Edits (no undo; the commands call them) ---
    // Crops the photo to a selection in slide pixels, which becomes the
    // photo's rectangle. False when the selection is the photo's rectangle
    // already or holds no pixel of the photo.
    bool applyCut(const RECT& selection);
    // Grows the photo's rectangle by step pixels at the top and the bottom,
    // the width keeping the proportions about the same centre; false when
    // either side would fall below 2 pixels or the rectangle is refused.
    bool applyZoom(int step);
    // Turns the photo a quarter, its rectangle about its centre, kept inside
    // the slide and no higher than it.
    bool applyRotate(bool forward);
    // Makes the finished picture from the settings; nothing without a photo,
    // or when it cannot be made (the picture stays as it was).
    void rebuild();

    // --- Edits with undo (the slide edit view) ---
    // Each applies its command and keeps it in the history; a refused
    // change leaves no command. True when applied.
    bool rotate(bool forward);
    bool cut(const RECT& selection);
    bool zoom(int step);
    // The caller marks the slide modified, so that the change is saved.
    bool setRect(const RECT& rect);
    // False when there is nothing to take back or to apply again.
    bool undo();
    bool redo();

    // --- Reading ---
    // The finished picture, slide width by slide height; null until the first rebuild.
    ImageSurface* composite() const { return m_composite.get(); }
    const RECT& destRect() const { return m_destRect; }
    const RECT& srcRect() const { return m_srcRect; }
    int rotation() const { return m_rotation; }
    const std::string& mask() const { return m_mask; }
    const std::string& bgImage() const { return m_bgImage; }
    std::uint32_t bgColor() const { return m_bgColor; }
    const std::string& photoPath() const { return m_photoPath; }
    const ImgCommandHistory& history() const { return m_history; }

private:
    bool adoptPhoto(std::unique_ptr<ImageSurface> photo, bool build);
    void resetLayout();
    bool slideSizeAllowed() const;
    void fillBackdrop(ImageSurface* pattern);
    bool cutPhoto();
    void shapeBackdrop();

    std::unique_ptr<ImageSurface> m_composite;
    std::unique_ptr<ImageSurface> m_cropped; // srcRect of the photo; null until cut again
    std::unique_ptr<ImageSurface> m_image;
    std::unique_ptr<ImageSurface> m_backdrop; // colour or pattern; alpha rewritten by each rebuild
    std::unique_ptr<ImageSurface> m_maskImage;
    std::string m_bgImage;
    std::string m_photoPath;
    RECT m_destRect {};
    RECT m_srcRect {};
    int m_rotation = 0;
    std::string m_mask;
    std::uint32_t m_bgColor = 0;
    int m_slideWidth;
    int m_slideHeight;
    ImgCommandHistory m_history;
};
