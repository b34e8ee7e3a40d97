#pragma once

// The colour dialog as Qt's colour dialog, modal over the dialog that runs
// it (or the owner's window): the initial colour, and the 16 custom colours
// as Qt's custom colours, read back when the user chose. Back end thread only.

#include "platform/ui/ColorDialog.h"

// The runner that the back end installs with setColorDialogRunner.
std::optional<ColorDialogAnswer> runQtColorDialog(const ColorDialogRequest& request);
