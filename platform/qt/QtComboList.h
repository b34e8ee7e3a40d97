#pragma once

// The dropped list of a combo box of the window layer as a Qt popup list
// below its face, in the control's font and its parent's list colours, where
// the user picks with the mouse or the keys (and Qt's accessibility sees a
// list). A pick, or the list closing without one, goes back to the combo box
// through closeComboList. Back end thread only.

#include "platform/ui/ComboBoxControl.h"

// The presenter that the back end installs with setComboListPresenter.
void showComboList(const ComboDropDown& dropDown);
