#pragma once

// Recording doubles of the canvas's seams: the tool host, the add-picture
// command, the input hand-on and the recent colours. Window thread.

#include "editor/AddPictureCommand.h"
#include "editor/CanvasInput.h"
#include "editor/CanvasToolHost.h"
#include "editor/ColourPick.h"
#include "engine/scene/QV_InputEventManager.h"

#include <set>
#include <vector>

class RecordingToolHost : public CanvasToolHost {
public:
    void enableEditorWindows(int mode) override { modes.push_back(mode); }
    void paintSkinPreview(HDC) override { ++skinPreviews; }
    bool keepsSelection(HWND window) const override { return kept.count(window) != 0; }

    std::vector<int> modes;
    int skinPreviews = 0;
    std::set<HWND> kept;
};

class RecordingAddPicture : public AddPictureCommand {
public:
    void addPhotos() override { ++calls; }
    int calls = 0;
};

class RecordingInput : public CanvasInput {
public:
    bool dispatch(QV_InputEventManager& manager, const MSG& message) override
    {
        messages.push_back(message.message);
        return !handOn || manager.dispatch(message);
    }
    bool controlKeyDown() const override { return control; }

    std::vector<UINT> messages;
    bool control = false;
    bool handOn = false; // the messages go on to the slide's manager too
};

class RecordingColours : public ColourPick {
public:
    void pushColour(COLORREF colour) override { colours.push_back(colour); }
    void repaint(HDC) override { ++repaints; }

    std::vector<COLORREF> colours;
    int repaints = 0;
};
