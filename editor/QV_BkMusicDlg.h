#pragma once

// The background-music dialog: the music mall's page, the name of the
// chosen music with a remove button, the album's total play time and how
// music and slides are fitted to each other. Music chosen on the page or by
// the host reaches it through the music dialog registry while it is open.
// It edits the choice it is given; the opener writes it into the album.
// Made on the opener's stack; window thread only.

#include "editor/MallPage.h"
#include "editor/MusicDialogRegistry.h"
#include "editor/VuzoDlgBase.h"

#include <memory>
#include <string>

// The album's music as the dialog edits it: kind 0 none, 1 a local file
// (kept but not shown), 2 music from the web; sync 1 the music ends with
// the slides, 2 the slides repeat to the music's end, 3 as the album had it.
struct BkMusicChoice {
    int kind = 0;
    std::string path;
    std::string name;
    int sync = 1;
};

class QV_BkMusicDlg : public QV_VuzoDlgBase<QV_BkMusicDlg>, private MusicItemReceiver {
public:
    static constexpr int kRemove = 1004;
    static constexpr int kEndWithSlides = 1005;
    static constexpr int kRepeatSlides = 1006;
    static constexpr int kNameField = 1007;
    static constexpr int kBrowserHost = 1008;
    static constexpr char kTitle[] = "배경음악 설정";

    // choice is borrowed for the dialog's life and changed only on OK.
    QV_BkMusicDlg(HWND parent, std::string mallUrl, std::string totalTimeText, BkMusicChoice& choice,
        MallPageMaker makePage = {});
    ~QV_BkMusicDlg();

    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    void receiveMusicItem(const std::string& key, const std::string& url, const std::string& desc) override;
    void onInitDialog();
    bool onCommand(WORD id, WORD code);
    void onOk();
    void showMusic(const std::string& text);
    void enableRadios(bool enable);
    void pick(int radio);
    bool checked(int radio) const;
    HWND makeChild(const char* className, const char* text, DWORD style, DWORD exStyle, const RECT& rect, int id);
    void paint();

    std::string m_mallUrl;
    std::string m_totalTimeText;
    BkMusicChoice& m_choice;
    BkMusicChoice m_edited;
    MallPageMaker m_makePage;
    std::unique_ptr<MallPage> m_page;
    BitmapButton m_remove;
};
