#pragma once

// A loader that opens nothing: each open is answered, posted as a loader
// answers, with a failure; the light reads fail. What a player has while
// the build carries no package loader. Window thread.

#include "player/PlayerLoader.h"
#include "platform/base/WinTypes.h"

class PlayerDocument;

class RefusingLoader final : public PlayerLoader {
public:
    RefusingLoader(PlayerDocument& document, HWND playerWindow);

    bool openUrl(const std::string& url, const std::string& workFolder) override;
    bool openAlbum(const std::string& url) override;
    bool readSkinInfoOnly(const std::string& url, std::string& skinName) override;
    bool fetchPreviewImage(const std::string& url, PreviewImage& preview) override;
    void cancel() override { }
    bool busy() const override { return false; }

private:
    PlayerDocument& m_document;
    HWND m_window;
};
