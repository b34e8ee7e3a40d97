#pragma once

// The common colour dialog, ChooseColorA. Who shows it is replaceable, as
// with the file dialogs: the Qt back end installs its colour dialog, tests
// install a ScriptedColorDialog, and with none installed the dialog is
// cancelled at once. Installing is any thread; a dialog runs on the window
// thread of its owner.

#include "platform/ui/Window.h"

#include <array>
#include <functional>
#include <optional>

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORA {
    HWND hwndOwner;
    COLORREF rgbResult; // the first colour with CC_RGBINIT (black without); receives the one chosen
    COLORREF* lpCustColors; // 16 colours the user may change; null: none kept
    DWORD Flags; // CC_FULLOPEN and CC_ANYCOLOR are accepted: the dialog is always whole
};

// TRUE with the colour in rgbResult and the custom colours as the user left
// them; FALSE when cancelled.
BOOL ChooseColorA(CHOOSECOLORA* dialog);

using CustomColours = std::array<COLORREF, 16>;

struct ColorDialogRequest {
    HWND owner;
    COLORREF initial; // 0x00BBGGRR
    CustomColours custom;
};

struct ColorDialogAnswer {
    COLORREF colour;
    CustomColours custom;
};

// Shows the dialog until the user chooses (an answer) or cancels (nothing).
using ColorDialogRunner = std::function<std::optional<ColorDialogAnswer>(const ColorDialogRequest& request)>;
// Installs runner (an empty one restores cancelling); returns the previous one.
ColorDialogRunner setColorDialogRunner(ColorDialogRunner runner);
