#pragma once

// The slide on the canvas: the root of every item placed on it. It owns the
// canvas's render interface, its input event manager, its view, its
// background and the master items; it shows one scene at a time by
// borrowing that scene's item list from the album document (or the master
// list in master mode) and never deletes a borrowed item. It keeps the
// selected and the active item, copies, cuts and pastes items through the
// clipboard and writes the scene back into the album. One per document
// object, which it borrows. The window thread uses it; while a scene plays
// the scheduler's worker ticks and draws it under the render interface's
// lock, which every change of the shown list holds.

#include "engine/scene/ComponentListBorrower.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/QV_Component.h"

#include <memory>
#include <string>
#include <string_view>

class AlbumClock;
class ItemCache;
class MasterComponentList;
class MessageReporter;
class QV_TextManager;
class QV_RCView;
class SlideBackground;
class SlideDocument;
class Surface;

class QV_RootComponent : public QV_Component, public ComponentListBorrower {
public:
    // The slide takes the size of the window's client area and draws into a
    // back buffer of that size; without a window or a back buffer it has no
    // render interface and draws nothing. document outlives the slide.
    QV_RootComponent(HWND window, SlideDocument& document);
    // Deletes the master items and its own parts; a borrowed list stays
    // with its owner.
    ~QV_RootComponent() override;

    HWND getWindow() override { return m_window; }
    QV_InputEventManager* getInputEventManager() override { return m_inputEventManager.get(); }
    // Null when there is no back buffer.
    RenderInterfaceEx* getRenderInterface() override;
    // The back buffer and the slide's shape take the window's new client
    // size (both positive).
    void resize(int width, int height);
    // "component"; the slide is stored through saveScene, not toXml, which
    // answers a null node.
    std::u16string_view getTypeName() const override;
    XmlNode toXml(const XmlDocument& document) override;
    bool readXml(const XmlNode& element) override;
    bool readProperties(const XmlNode& element) override;

    // The selected item as its XML (properties only, with the flag) on the
    // clipboard; a local clip-art picture is refused with a message.
    void copy(bool properties) override;
    // copy, then the item is deselected and deleted; nothing when copy did
    // not put it on the clipboard.
    void cut() override;
    // A new item from the clipboard's component, moved on by 5 pixels until
    // it stands on no item's origin, added and selected; with the flag the
    // properties of the selected item. The clipboard is closed before the
    // payload is read; a malformed one raises its ComError with nothing added.
    // Nothing is added while the slide shows no list.
    void paste(bool properties) override;
    // Forgets the item where it is selected or previewed, deletes it and
    // resets the view's pointer state.
    void removeItem(QV_Component* item) override;

    bool setMotion(std::string_view name) override;
    bool setCharEffect(std::string_view name) override;
    std::string getMotion() override;
    std::string getCharEffect() override;
    bool supportsMotion() const override;
    bool supportsCharEffect() const override;

    // Through the view.
    void render(RenderInterface* renderInterface) override;
    // The master items at the album time (the given time without a clock),
    // then the items not fixed to the image: with a preview item only that
    // one is animated, the others drawn still.
    void renderAt(RenderInterface* renderInterface, std::uint32_t ms) override;
    void renderOverlayAt(RenderInterface* renderInterface, std::uint32_t ms) override;
    // The slide's own selection hook: the view's, and the view's mouse face
    // becomes the default mouse listener.
    void setSelected(bool selected) override;
    void showContextMenu(bool show, int x, int y, UINT command) override;
    bool updateCursor() override;
    // The selected item when it has a mouse listener and is hit; else the
    // last (topmost) other item with a mouse listener that is hit. result
    // is cleared first.
    bool hitTest(const QV_Point& point, HitResult& result) override;
    QV_Component* selectedItem() override { return m_selected; }

    // start works out the scale from the album's canvas size to the window,
    // pushes the matrix, scales it and starts the items once; stop pops the
    // matrix and stops them.
    void start() override;
    void stop() override;

    // The view that draws the slide (the editor's edit view); it is
    // registered with the input event manager and becomes the slide's
    // listener. A null view keeps the one in place.
    void setView(std::unique_ptr<QV_RCView> view);
    QV_RCView* view() const { return m_view.get(); }
    // Borrowed: the scene player's clock, or null.
    void setAlbumClock(const AlbumClock* clock) { m_clock = clock; }
    // The one item of the shown list that renderAt animates; null: all of them.
    void setPreviewItem(QV_Component* item);
    // The document's album, which outlives the slide.
    ContentDoc& albumDocument() const;
    // The document's item cache, from which the items take their pictures,
    // and where they report from other threads; null while it has none.
    ItemCache* itemCache() const;
    MessageReporter* messageReporter() const;

    // --- Selection ---
    // Selects c (null: nothing), ending any activation.
    void setSelected(QV_Component* c);
    // Selects c and makes it the edited item (null: ends the activation).
    void setActive(QV_Component* c);
    // The active item; null while the selection is not active.
    QV_Component* getSelected() const { return m_selectionActive ? m_selected : nullptr; }
    bool selectionActive() const { return m_selectionActive; }

    // --- What the slide shows ---
    bool isModified() const;
    // Editing waits while a scene plays on the slide (between start and
    // stop) and while the album has no scene.
    bool editingLocked() const;
    // Shows list (borrowed; null: nothing) and clears the slide's modified
    // flag. A selected or preview item that the list lacks is forgotten.
    void setItems(ComponentList* list);
    // The list on display; null when the slide shows none.
    const ComponentList* shownList() const { return m_shown; }
    // Shows the album document's current scene: its items and its picture.
    // A scene picture whose settings do not read raises ComError with the
    // background removed.
    void loadScene();
    // Writes the shown items and the background into the scene whose list
    // the slide shows, when something changed, and returns that scene; the
    // current scene as it is when the slide shows no scene's list; nothing
    // in master mode (the master scene is saved instead).
    XmlNode saveScene();
    // A "components" element with the toXml element of every item, in order.
    static XmlNode buildComponentsElement(const XmlDocument& document, const ComponentList& items);
    // Puts buildComponentsElement (items) in place of holder's "components"
    // child, which is made when absent.
    static void writeComponents(XmlNode holder, const XmlDocument& document, const ComponentList& items);
    // Shows nothing but the picture at path.
    void showImage(const std::string& path);
    // Shows and edits the master items over black.
    void enterMasterMode();
    void saveMaster();
    bool masterMode() const { return m_masterMode; }
    MasterComponentList& masterItems() { return *m_masterItems; }
    // No background, and nothing shown.
    void clearSlide();
    // The album is about to delete list: the slide forgets its items and,
    // when it shows the list, shows nothing.
    void onListGoing(const ComponentList& list) override;
    // Forgets the selected and the preview item when list holds them.
    void forgetItemsOf(const ComponentList& list);

    // --- Background ---
    // A background of the slide's size from the item cache's local file for
    // source; false, with no background, when the picture does not load.
    bool setBackground(const std::string& source, bool build);
    const std::string& backgroundSource() const { return m_backgroundSource; }
    SlideBackground* background() const { return m_background.get(); }
    // The finished picture, or null.
    Surface* backgroundSurface() const;
    void deleteBackground();
    static void setMaskAttribute(XmlNode element, std::string_view name);

    // --- Drawing ---
    // The back buffer black, and shown.
    void clearCanvas();
    // The scene's background layer for the scene player: the fixed master
    // items (not in master mode) and the shown fixed items.
    void renderFixedItems();
    // The same with items in place of the shown ones.
    void renderFixedLayer(RenderInterface* renderInterface, const ComponentList& items);
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }

    // --- Clipboard ---
    // Whether the clipboard holds a component.
    bool canPaste() const;

    // The document's text manager, which the slide's text boxes draw their
    // glyphs from; null while the document has none.
    QV_TextManager* textManager() const;

private:
    // What copy did: false when nothing reached the clipboard.
    bool copyItem(bool properties);
    // The item's XML as the clipboard text; empty when it is refused.
    std::string clipboardText(QV_Component& item, bool properties);
    void cascade(QV_Component& item) const;
    void focusView();
    // Clears the render interface's contentUnchanged.
    void contentChanged();
    // The last steps of loadScene: the view focused, the content marked
    // changed, the window invalidated.
    void showSceneShown();
    // Under the drawing lock: forgets the selected and the preview item when
    // the list lacks them.
    void forgetItemsNotIn(const ComponentList& list);
    // The scene whose list the slide shows; null when it shows none.
    XmlNode shownScene() const;
    static void clearModified(const ComponentList& items);

    std::unique_ptr<QV_RCView> m_view;
    SlideDocument& m_document; // borrowed: the document object that owns the slide
    HWND m_window;
    std::unique_ptr<QV_InputEventManager> m_inputEventManager;
    std::unique_ptr<RenderInterfaceEx> m_renderInterface;
    bool m_drawing = false; // the back buffer was made
    QV_Component* m_selected = nullptr; // an item of the shown list
    bool m_selectionActive = false;
    std::string m_backgroundSource;
    std::unique_ptr<SlideBackground> m_background;
    std::unique_ptr<MasterComponentList> m_masterItems;
    ComponentList* m_shown = nullptr; // borrowed from the album or the master list
    bool m_masterMode = false;
    bool m_started = false;
    QV_Component* m_previewItem = nullptr; // an item of the shown list
    const AlbumClock* m_clock = nullptr;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};
