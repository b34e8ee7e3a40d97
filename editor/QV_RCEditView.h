#pragma once

// The slide's edit view on the canvas: in item mode it selects, activates,
// moves, resizes and turns the slide's items with XOR rubber bands, keys, the
// slide menu and cursors that show what a press will do; in background mode
// it hands the input to the background editing. It draws the placeholder of
// an empty slide, the background handles and the selection frame over the
// slide. Owned by its slide; window thread only.

#include "editor/RCEditViewParts.h"
#include "engine/graphics/raster/Matrix4.h"
#include "engine/scene/QV_RCView.h"
#include "platform/gdi/Gdi.h"

#include <memory>
#include <optional>

class ImageSurface;
class QV_Component;
struct HitResult;

class QV_RCEditView : public QV_RCView, public QV_MouseListener {
public:
    enum DragKind {
        kDragNone = 0,
        kDragSelected = 1,
        kDragActive = 2,
        kDragMove = 3,
        kDragResize = 4,
        kDragRotateArmed = 5,
        kDragRotate = 6,
    };
    enum Mode { kItemMode = 0, kBackgroundMode = 1 };

    // The slide owns the view and outlives it; the view starts in background mode.
    explicit QV_RCEditView(QV_RootComponent& slide);
    ~QV_RCEditView() override;

    void setParts(const RCEditViewParts& parts) { m_parts = parts; }
    BackgroundEditing* background() const { return m_parts.background; }
    EditViewPanels* panels() const { return m_parts.panels; }

    // Mode 1 also ends the drag and the selection; the canvas is redrawn.
    void setMode(int mode);
    int mode() const { return m_mode; }
    // In item mode, a drag of kind from (x, y); nothing in background mode.
    void startDrag(int kind, int x, int y);
    void onCommand(UINT command);
    void showProperties();

    int dragKind() const { return m_dragKind; }
    int dragCorner() const { return m_dragCorner; }

    // --- QV_RCView ---
    void setSelected(bool selected) override;
    void draw(RenderInterface* renderInterface) override;
    void showContextMenu(bool show, int x, int y, UINT command) override;
    bool updateCursor() override;
    void setPointerState(PointerState state) override;
    void beginFreeRotation() override;
    QV_MouseListener* mouseListener() override { return this; }

    // --- Input ---
    void onKeyDown(const QV_KeyEvent& event) override;
    void dispatch(const QV_MouseEvent& event) override;
    void onLButtonDblClk(const QV_MouseEvent& event) override;
    void onLButtonDown(const QV_MouseEvent& event) override;
    void onLButtonUp(const QV_MouseEvent& event) override;
    void onMouseMove(const QV_MouseEvent& event) override;
    void onRButtonDown(const QV_MouseEvent& event) override;

    // The angle in radians of a turn from start to end about centre, positive
    // clockwise on the canvas; nothing when either point lies on the centre.
    static std::optional<double> turnAngle(POINT centre, POINT start, POINT end);
    // Truncated toward zero.
    static int wholeDegrees(double radians);

private:
    // The outline shown while an item is dragged, in canvas space.
    struct Band {
        int width = 0;
        int height = 0;
        Matrix4 transform = identityMatrix;
    };

    bool dragging() const;
    bool itemSelected() const;
    QV_Component* hitItem(int x, int y, HitResult& hit);
    void pressItem(const QV_MouseEvent& event, QV_Component* item, const HitResult& hit, bool rotateArmed);
    // The band rebuilt from the selected item and the drag to (x, y).
    Band bandFor(QV_Component& item, int x, int y) const;
    void xorBand(const Band& band);
    void applyDrag(QV_Component& item, int x, int y);
    void resizeItem(QV_Component& item, int x, int y) const;
    // The turn of the drag to (x, y) about the item's centre, in radians.
    std::optional<double> turnRadians(QV_Component& item, int x, int y) const;
    // The corner's size change and item-space translation for the drag to (x, y).
    bool cornerChange(QV_Component& item, int x, int y, int& dw, int& dh, int& tx, int& ty) const;
    void selectNext();
    void keyOnSelected(const QV_KeyEvent& event, QV_Component& item);
    bool slideMenuShown() const;
    void trackSlideMenu(int x, int y);
    bool setCursorFor(const HitResult& hit, bool hitSomething);
    static void setCursor(LPCSTR name, HINSTANCE module);
    void drawBackgroundHandles(RenderInterface& renderInterface);
    void focusCanvas();

    RCEditViewParts m_parts;
    int m_mode = kBackgroundMode;
    std::unique_ptr<ImageSurface> m_placeholder; // null when the picture does not decode
    POINT m_dragStart { 0, 0 };
    int m_dragKind = kDragNone;
    int m_dragCorner = 0;
    Band m_band;
};
