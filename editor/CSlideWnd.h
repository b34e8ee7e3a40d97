#pragma once

// The slide strip: the editor's band of slide thumbnails, four cells at a
// time, each with its number, its play time and the mark of its transition.
// It mirrors the album document's scenes one to one, keeps the selection,
// and keeps the canvas slide on the album's current scene. Made by the
// editor control, which owns it and everything it is attached to; window
// thread only.

#include "editor/AddPictureCommand.h"
#include "editor/SlideEntry.h"
#include "editor/SlideStripSeams.h"
#include "engine/scene/QV_SceneObserver.h"
#include "platform/gdi/GdiPaint.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BitmapButton;
class ContentDoc;
class FileCommands;
class ImageSurface;
class ItemCache;
class QV_Component;

// What the strip is attached to; every pointer borrowed.
struct SlideStripLinks {
    ContentDoc* album = nullptr;
    SlideStripSlide* slide = nullptr;
    SlideStripHost* host = nullptr;
    SlideClipboard* clipboard = nullptr;
    SlidePropertyDialog* properties = nullptr;
    FileCommands* fileCommands = nullptr; // the open command of the typed sequence
    ItemCache* itemCache = nullptr; // the document's: brings added pictures into the work folder
    HWND canvas = nullptr;
    // Whether a preview plays (the scene player or a movie).
    std::function<bool()> previewPlaying;
};

class CSlideWnd final : public QV_SceneObserver, public AddPictureCommand {
public:
    static constexpr int kAddPicture = 114;
    static constexpr int kDeleteButton = 137;
    static constexpr int kScrollLeft = 154;
    static constexpr int kScrollRight = 155;
    // The letters that run the open command when typed into the strip.
    static constexpr const char* kOpenSequence = "openalbum";

    CSlideWnd();
    ~CSlideWnd() override;
    CSlideWnd(const CSlideWnd&) = delete;
    CSlideWnd& operator=(const CSlideWnd&) = delete;

    // The strip's window over rect in parent; null when it cannot be made.
    HWND create(HWND parent, const RECT& rect);
    HWND window() const { return m_window; }
    // Becomes the album's scene observer.
    void attach(const SlideStripLinks& links);

    // --- The document side ---
    void rebuild();
    void clear();
    // The canvas size on the album; the modified marks stay.
    bool stampCanvasSize();
    bool modified() const { return m_modified; }
    // Once the album is written (or its changes dropped).
    void clearModified() { m_modified = false; }
    void updateDeleteButton();
    void setSlideMode() {}
    void setImageEffect(const std::string& name, bool allSlides);
    void setTransEffect(const std::string& name, bool allSlides);
    void setTransPlayTime(float seconds, bool allSlides);
    // "mm : ss" of the album's whole seconds.
    std::string formatTotalTime() const;
    void commitPlayTime(HWND edit);
    void scroll(int command);

    void onSceneChanged(int index, const XmlNode& scene, int what) override;
    void onScenesReplaced() override {}

    // --- Geometry ---
    int hitTestSlide(POINT point) const;
    int hitTestGap(POINT point) const;
    int firstVisible() const { return m_firstVisible; }
    int slideCount() const { return static_cast<int>(m_slides.size()); }
    const SlideEntry& entry(int index) const { return *m_slides[static_cast<std::size_t>(index)]; }
    HWND button(int id) const;

    // --- Editing ---
    const std::vector<int>& selection() const { return m_selection; }
    void selectOnly(int index);
    void toggleSelection(int index);
    void selectRange(int index, bool additive);
    void selectCurrentOnly();
    void deleteSelected();
    void moveSelected(int gap);
    void showProperties();
    void onKeyDown(WPARAM key);
    bool dragging() const { return m_dragging; }

    // --- Adding pictures ---
    // The add-picture command (114, and the canvas's Ctrl+P): the pictures
    // or the colour chosen in the add-picture dialog become new slides after
    // the current one.
    void addPhotos() override;
    // One picture slide after the current one; false, with nothing changed,
    // when the picture does not load.
    bool addSlide(const std::string& source);
    // The pictures in list order after the current one, the last becoming
    // current; one that does not load is left out and the others are still
    // added. False when any was left out.
    bool addSlides(const std::vector<std::string>& sources);
    // --- The clipboard's side ---
    // Inserts a copy of pasted (a scene element of another document) after
    // scene after (-1: first), its items made for parent, with its entry;
    // the new slide becomes current. The new index, or -1 when the album
    // refused the scene.
    int insertPastedScene(int after, const XmlNode& pasted, QV_Component* parent);
    // The pasted slides become the selection.
    void selectPasted(std::vector<int> indices);

    // The class's procedure.
    static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum Change { kTransTime = 4 };
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onCreate(const CREATESTRUCTA& create);
    LRESULT onCommand(WPARAM wParam, LPARAM lParam);
    void createButtons();
    void createTools();
    void deleteTools();

    void onPaint();
    void paintCell(HDC dc, HDC memory, int cell, bool withMark);
    void paintSlide(HDC dc, HDC memory, int x, int index);
    void placeControls(const SlideEntry& entry, int x);
    void drawBitmap(HDC dc, HDC memory, HBITMAP bitmap, int x, int y, int width, int height);
    void repaintCell(int index);

    bool insertEntry(int position, std::unique_ptr<SlideEntry> entry, float seconds);
    std::unique_ptr<SlideEntry> makeEntry(int scene, const std::string& source, bool report);
    // The 160 x 120 preview of the picture at path (resolved), or null.
    std::unique_ptr<ImageSurface> loadPreview(const std::string& path, const std::string& source, bool report);
    std::unique_ptr<SlideEntry> entryOf(int scene, std::unique_ptr<ImageSurface> preview);
    // Where an added picture's source lies: through the item cache when there is one.
    std::string addedPicturePath(const std::string& source) const;
    // An entry and a scene for the picture after the current scene; false
    // when it does not load.
    bool insertPicture(const std::string& source, int index);
    // The command's picking and fetching; false when it could not add all.
    bool addChosen(const std::vector<std::string>& files);
    void refreshThumbnail(int index);
    void applyToSlides(int flags, const std::string& imgEffect, const std::string& transEffect, float seconds,
        bool allSlides);
    bool isMovie(int index) const;
    // A movie scene's stand-in colour, else the scene's picture; empty when unreadable.
    std::string thumbnailSource(int index) const;
    std::string transEffectAt(int index) const;

    // Editing (the gestures).
    void onLButtonDown(WPARAM keys, LPARAM point);
    void press(WPARAM keys, POINT point);
    void onMouseMove(WPARAM keys, LPARAM point);
    void onLButtonUp(LPARAM point);
    void onLButtonDblClk(LPARAM point);
    void onChar(WPARAM character);
    void onContextMenu(LPARAM screenPoint);
    void onMenuCommand(UINT command);
    void onDeleteButton();
    void stopPreview();
    void changeCurrent(int index);
    void invalidate(bool erase);
    bool isSelected(int index) const;
    int currentIndex() const;
    void fillProperties(SlideProperties& fields) const;
    void applyProperties(const SlideProperties& fields);

    HWND m_window = nullptr;
    SlideStripLinks m_links;
    HBITMAP m_noTransition = nullptr;
    HBITMAP m_transition = nullptr;
    HBITMAP m_noImage = nullptr;
    int m_firstVisible = 0;
    std::map<int, std::unique_ptr<BitmapButton>> m_buttons;
    std::vector<std::unique_ptr<SlideEntry>> m_slides;
    std::vector<int> m_selection;
    HFONT m_editFont = nullptr;
    HPEN m_selectedPen = nullptr;
    HBRUSH m_editBrush = nullptr;
    HBRUSH m_numberBrush = nullptr;
    HFONT m_numberFont = nullptr;
    HPEN m_framePen = nullptr;
    bool m_dragging = false;
    int m_pressed = -1;
    POINT m_pressPoint {};
    bool m_modified = false;
    RECT m_client {};
};
