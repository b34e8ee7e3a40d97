#pragma once

// A picture placed on a slide: the base of the raster and the vector
// clip-art items. It holds where its picture comes from in the item cache
// (a memory item for an item-mall picture, a file of the work folder for a
// local one), the whole-item opacity, the motion block with the values its
// motion reads, and its edit view; its XML form adds "type", "iid", the
// "property" element with "alpha" and the motion's "animater" element to the
// geometry. Owned by the item list that holds it, or by a speech balloon.
// The window thread edits it; while a scene plays the scheduler's worker
// starts, stops and draws it, taking the render interface's section where
// it changes what is drawn.

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/scene/ComponentMotion.h"
#include "engine/scene/MotionKit.h"
#include "engine/scene/QV_Component.h"

#include <memory>
#include <string>
#include <string_view>

class ItemCache;
class QV_ClipArtView;

// The largest side of a clip-art item, as of every picture.
constexpr int kMaxClipArtSide = kMaxImageSide;

class QV_ClipArt : public QV_Component {
public:
    // As the component factory makes it: no picture, no view, alpha 255.
    explicit QV_ClipArt(QV_Component* parent);
    // An empty shape at (x, y) turned by angle, with the plain or installed
    // edit view attached; the subclass then loads the picture, whose size
    // the shape takes.
    QV_ClipArt(QV_Component* parent, bool remote, std::string itemId, int x, int y, int angle);
    ~QV_ClipArt() override;

    std::u16string_view getTypeName() const override;
    XmlNode toXml(const XmlDocument& document) override;
    XmlNode propertiesToXml(const XmlDocument& document) override;
    // The geometry (each side held to kMaxClipArtSide), "type" (remote
    // unless "local"), "iid", the alpha (held to 0..255) and the motion; a
    // malformed value raises ComError with the item as it was. An empty
    // "animater" element, which items without a motion were saved with,
    // keeps the block as it is. Ends with a new edit view attached.
    bool readXml(const XmlNode& element) override;
    // The alpha and the motion; without a motion the block starts afresh.
    bool readProperties(const XmlNode& element) override;
    void copy(bool properties) override;
    void cut() override;
    void paste(bool properties) override;
    // The motion block takes the name; the item is modified. True, whether
    // or not the motion module knows the name.
    bool setMotion(std::string_view name) override;
    bool setCharEffect(std::string_view name) override;
    std::string getMotion() override;
    std::string getCharEffect() override;
    bool supportsMotion() const override;
    bool supportsCharEffect() const override;
    // Under the transform its caller composed: the motion at ms composed
    // into the matrix, and render when the motion shows the item then.
    void renderAt(RenderInterface* renderInterface, std::uint32_t ms) override;
    void renderOverlayAt(RenderInterface* renderInterface, std::uint32_t ms) override;
    // To the edit view.
    void setSelected(bool selected) override;
    void activate() override;
    void showContextMenu(bool show, int x, int y, UINT command) override;
    void deactivate() override;

    // Binds the motion with the shape's size, sets the motion parameters
    // from the item's place on the slide, then starts the items.
    void start() override;
    // Unbinds the motion.
    void stop() override;

    // The shape takes the picture's own size.
    virtual void restoreNaturalSize() = 0;

    // The view becomes the edit view, the listener and (when there is one)
    // the mouse listener, and the focused listener where it is registered.
    void attachEditView(std::unique_ptr<QV_ClipArtView> view);
    QV_ClipArtView* editView() const { return m_editView.get(); }

    bool remote() const { return m_remote; }
    const std::string& itemId() const { return m_itemId; }
    int alpha() const { return m_alpha; }
    // Held to 0..255.
    void setAlpha(int alpha);
    // Null without a motion kit.
    ComponentMotion* motionBlock() const { return m_motion.get(); }
    const MotionParameters& motionParameters() const { return m_parameters; }

protected:
    // The slide's item cache; null when the item stands on no slide or the
    // document has none.
    ItemCache* itemCache() const;
    // Hands the item cache's message for a missing memory item to the
    // document's reporter: start may run on the scheduler's worker, where no
    // box is shown.
    void reportMissingItem() const;
    // Called by renderAt just before render when the item shows at seconds.
    virtual void showFrameAt(float seconds);
    // A side held to -kMaxClipArtSide..kMaxClipArtSide.
    static int clampedSide(long long side);
    // The shape becomes width by height.
    void setShapeSize(int width, int height);

private:
    bool m_remote = false;
    std::unique_ptr<QV_ClipArtView> m_editView;
    std::string m_itemId; // CP949
    int m_alpha = 255;
    std::unique_ptr<ComponentMotion> m_motion; // the kit's, null without one
    MotionParameters m_parameters {};
};
