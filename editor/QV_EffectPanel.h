#pragma once

// The tool panel of image effects: a list of nine built-in effects on the
// panel host's window, and two buttons that put the chosen effect on every
// slide or take it off the selected ones. Picking an effect puts it on the
// selected slides and previews the slide on the canvas; a refresh shows
// the effect of the last selected slide. Made and owned by the panel host,
// whose window holds the list and the buttons; window thread only.

#include "editor/BitmapButton.h"
#include "platform/gdi/GdiFont.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WindowMessages.h"

#include <array>
#include <string>

class CSlideWnd;
class ContentDoc;

// The canvas's timed preview of the current slide through an effect.
class EffectPreview {
public:
    virtual ~EffectPreview() = default;
    virtual void startPreview(const std::string& effect) = 0;
};

// What the panel works on; every pointer borrowed from the host, which
// outlives the panel.
struct EffectPanelLinks {
    HWND host = nullptr; // the window the list and the buttons are made on
    HFONT font = nullptr; // the host's
    CSlideWnd* strip = nullptr;
    ContentDoc* album = nullptr;
    EffectPreview* preview = nullptr;
};

class QV_EffectPanel {
public:
    static constexpr int kKind = 2;
    static constexpr int kList = 130;
    static constexpr int kApplyAll = 134;
    static constexpr int kRemove = 135;
    static constexpr const char* kApplyAllQuestion = "모든 슬라이드에 대해 적용하시겠습니까?";
    static constexpr const char* kRemoveQuestion = "선택한 슬라이드의 영상효과를 삭제하시겠습니까?";

    struct EffectRecord {
        const char* key; // the effect's name in the effect registry
        const char* label;
    };
    static constexpr std::array<EffectRecord, 9> kEffects { {
        { "null", "효과 없음" },
        { "slide_v", "위로 이동하기" },
        { "zoomin_50", "확대" },
        { "multi_vision", "멀티비전" },
        { "brightness1d", "오버노출" },
        { "mosaic", "모자이크" },
        { "wave1", "출렁이기-약" },
        { "snow", "눈내리기" },
        { "water_r", "빗방울" },
    } };

    // Makes the list and the buttons, hidden until show.
    explicit QV_EffectPanel(const EffectPanelLinks& links);
    ~QV_EffectPanel();
    QV_EffectPanel(const QV_EffectPanel&) = delete;
    QV_EffectPanel& operator=(const QV_EffectPanel&) = delete;

    // The panel host's calls.
    void show();
    void hide();
    // A frame around the list, on a DC of the host's window.
    void paint(HDC dc);
    // Enables the panel when the album has slides and selects the effect of
    // the last selected slide, without putting it on any slide.
    void refresh();
    void enable(bool on);
    // True for the two buttons' ids.
    bool onCommand(int id, int code);
    // True for the list's LVN_ITEMCHANGED.
    bool onNotify(WPARAM id, const NMHDR* header);
    // The panel brush for the host's statics 2999 to 3028; null for others.
    HBRUSH onCtlColor(HDC dc, HWND control);

    HWND list() const { return m_list; }
    HWND button(int id) const;
    // The selected record's index, -1 for none.
    int selectedIndex() const;

private:
    void createList();
    void createButton(BitmapButton& button, int id, const char* bitmap, const RECT& rect, const char* tip);
    void setStateImage(int index, UINT image) const;
    void onItemChanged(int index, UINT oldState, UINT newState);
    void applyToAll();
    void removeFromSelected();
    bool hasSlides() const;

    EffectPanelLinks m_links;
    HWND m_list = nullptr; // a child of the host, destroyed with the panel
    HIMAGELIST m_stateImages = nullptr; // owned
    BitmapButton m_applyAll;
    BitmapButton m_remove;
    HPEN m_pen = nullptr; // owned
    HBRUSH m_brush = nullptr; // owned
    // Set while refresh selects a record: the selection then applies nothing.
    bool m_refreshing = false;
};
