#pragma once

// The base of everything placed on a slide and of the slide itself: a
// transform into slide coordinates, a rectangular shape, the items placed on
// it, the hooks of the edit views, the XML form of its geometry and the
// drawing entry points. A component is owned by exactly one list or owner
// (see ItemList). The window thread uses it; while a scene plays, the
// scheduler's worker thread ticks and draws it under the render interface's
// lock, which the edits of the item list take too.

#include "engine/graphics/raster/Matrix4.h"
#include "engine/scene/Component.h"
#include "engine/scene/QV_Shape.h"
#include "engine/scene/Schedulable.h"
#include "platform/base/WinTypes.h"
#include "platform/xml/XmlDom.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QV_Component;
class QV_InputEventManager;
class QV_KeyListener;
class QV_MouseListener;
class RenderInterface;
class RenderInterfaceEx;

// Components that the list owns, in drawing order: the first is drawn first
// (bottom), the last on top. Erasing an entry deletes its component; a list
// that is only looked at is passed by reference and never deletes anything.
using ItemList = std::vector<std::unique_ptr<QV_Component>>;

enum HitKind : std::int32_t {
    kHitBody = 0,
    kHitPropertyButton = 1,
    kHitFrameMargin = 2,
    kHitCornerHandle = 3,
};

struct HitResult {
    QV_Component* component = nullptr;
    std::int32_t kind = kHitBody;
    // For a corner handle: 1 top-left, 3 top-right, 5 bottom-right, 7 bottom-left.
    std::int32_t handle = 0;
};

// Left, top, right, bottom; a point on the right or bottom edge lies outside.
struct ButtonRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class QV_Component : public Composite, public Schedulable {
public:
    // Without a parent the component is its own root.
    explicit QV_Component(QV_Component* parent);
    // Placed at (x, y) and turned by angle degrees about the shape's centre.
    QV_Component(QV_Component* parent, int x, int y, int angle, std::unique_ptr<QV_Shape> shape);
    // Deletes the own items, then the shape; Composite children stay alive.
    ~QV_Component() override;

    // The shape's size; 0 without a shape.
    int getHeight() const override;
    int getWidth() const override;

    // The slide's window, input event manager and render interface; a
    // component whose root is no slide has none (null).
    virtual HWND getWindow();
    virtual QV_InputEventManager* getInputEventManager();
    virtual RenderInterfaceEx* getRenderInterface();
    // The element name of the component's XML form.
    virtual std::u16string_view getTypeName() const;
    // The geometry: "x", "y", "transform", "width", "height", "fixToImage".
    virtual XmlNode toXml(const XmlDocument& document);
    // An empty element named getTypeName(); subclasses add their properties.
    virtual XmlNode propertiesToXml(const XmlDocument& document);
    // Reads the geometry; a missing or malformed value (a transform of other
    // than 16 numbers too) raises ComError and changes nothing.
    virtual bool readXml(const XmlNode& element);
    virtual bool readProperties(const XmlNode& element);
    virtual void copy(bool properties) = 0;
    virtual void cut() = 0;
    virtual void paste(bool properties) = 0;
    // after != 0 moves in slide coordinates, after == 0 in the component's own.
    virtual void moveBy(int dx, int dy, int after);
    // The new size is held to the 16-bit range that readXml takes.
    virtual void resizeBy(int dw, int dh);
    // Degrees, about the shape's centre.
    virtual void rotateBy(int angle);
    // Deletes the item when this component's list holds it.
    virtual void removeItem(QV_Component* item);
    virtual bool setMotion(std::string_view name) = 0;
    virtual bool setCharEffect(std::string_view name) = 0;
    // "null" when there is none.
    virtual std::string getMotion() = 0;
    virtual std::string getCharEffect() = 0;
    virtual bool supportsMotion() const = 0;
    virtual bool supportsCharEffect() const = 0;
    // Without animation.
    virtual void render(RenderInterface* renderInterface) = 0;
    // With the motion at ms milliseconds.
    virtual void renderAt(RenderInterface* renderInterface, std::uint32_t ms) = 0;
    // The second pass at ms milliseconds (character effects of text).
    virtual void renderOverlayAt(RenderInterface* renderInterface, std::uint32_t ms) = 0;
    virtual void setSelected(bool selected);
    virtual void activate();
    virtual void deactivate();
    virtual void showContextMenu(bool show, int x, int y, UINT command);
    virtual bool updateCursor();
    // point is in slide coordinates; result is filled only on a hit.
    virtual bool hitTest(const QV_Point& point, HitResult& result);
    // The slide answers its selected item; any other component none.
    virtual QV_Component* selectedItem();

    // Starts or stops every item.
    void start() override;
    void stop() override;
    // Draws the component at ms milliseconds under its transform: renderAt,
    // then renderOverlayAt. Always 0.
    int tick(int ms) override;

    // Pushes the render interface's matrix and composes the transform before
    // it; the caller pops it again. Null, with nothing pushed, when the
    // component has no render interface.
    RenderInterfaceEx* pushTransform();
    // render, renderAt or renderOverlayAt through the slide's render
    // interface under the component's transform (pushTransform, then
    // popMatrix); nothing without a render interface.
    void renderTransformed();
    void renderAtTransformed(std::uint32_t ms);
    void renderOverlayAtTransformed(std::uint32_t ms);

    // The edits of the item list (these, removeItem and useItems) hold the
    // render interface's section, when there is one, while they change it.
    // Appends an item, which the list in use then owns.
    bool addItem(std::unique_ptr<QV_Component> item);
    void bringToFront(QV_Component* item);
    void sendToBack(QV_Component* item);
    void bringForward(QV_Component* item);
    void sendBackward(QV_Component* item);
    // The item after the given one, wrapping round; the first when the item is
    // null or absent; null for an empty list.
    QV_Component* nextItem(const QV_Component* item) const;
    const ItemList& items() const { return *m_items; }

    // Maps a slide point into the component's own coordinates; false, with
    // the point left as it was, when the transform cannot be inverted.
    bool toLocal(int& x, int& y) const;

    // Borrowed: the edit view belongs to whoever made it and outlives this
    // use. It becomes the focused listener of the slide's input event manager
    // when it is registered there.
    void setListener(QV_KeyListener* listener);
    QV_KeyListener* listener() const { return m_listener; }
    // The same view's mouse face; the slide sets it.
    void setMouseListener(QV_MouseListener* listener) { m_mouseListener = listener; }
    QV_MouseListener* mouseListener() const { return m_mouseListener; }

    QV_Component* root() const { return m_root; }
    QV_Component* parent() const { return m_parent; }
    QV_Shape* shape() const { return m_shape.get(); }
    void setShape(std::unique_ptr<QV_Shape> shape) { m_shape = std::move(shape); }
    Matrix4& transform() { return m_transform; }
    const Matrix4& transform() const { return m_transform; }
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    bool needsLayout() const { return m_needsLayout; }
    void setNeedsLayout(bool needsLayout) { m_needsLayout = needsLayout; }
    bool editing() const { return m_editing; }
    void setEditing(bool editing) { m_editing = editing; }
    bool fixToImage() const { return m_fixToImage; }
    void setFixToImage(bool fixToImage) { m_fixToImage = fixToImage; }
    const ButtonRect& propertyButton() const { return m_propertyButton; }
    void setPropertyButton(const ButtonRect& button) { m_propertyButton = button; }

protected:
    // The item operations work on list from now on; list belongs to the
    // caller, which keeps it alive while it is in use here. The slide shows
    // a scene's list this way. Null returns to the component's own list.
    void useItems(ItemList* list);

private:
    ItemList::iterator findItem(const QV_Component* item) const;
    // The shape's bounds; all 0 without a shape.
    QV_Rect bounds() const;
    void edited();

    QV_Component* m_root; // this, or the root of the parent; outlives this component
    QV_Component* m_parent = nullptr; // the component that made it; not owned
    ItemList m_ownItems;
    ItemList* m_items = &m_ownItems; // the own list, or one borrowed through useItems
    std::unique_ptr<QV_Shape> m_shape;
    Matrix4 m_transform = identityMatrix;
    bool m_modified = false;
    bool m_needsLayout = false;
    bool m_editing = true;
    bool m_fixToImage = false;
    ButtonRect m_propertyButton;
    QV_KeyListener* m_listener = nullptr; // borrowed, see setListener
    QV_MouseListener* m_mouseListener = nullptr; // borrowed, the same view's other face
};
