#pragma once

// The file dialogs as Qt's file dialog, modal over the owner's window: the
// filters as Qt's name filters ("*.*" matches every name), a save dialog
// that takes any name, an open dialog that takes an existing file. Qt's own
// overwrite question is left out: the window layer asks it for every runner
// (platform/ui/FileDialog.h). Back end thread only.

#include "platform/ui/FileDialog.h"

// The runner that the back end installs with setFileDialogRunner.
std::optional<FileDialogAnswer> runQtFileDialog(const FileDialogRequest& request);
