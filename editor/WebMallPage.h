#pragma once

// The music mall's page as the editor shows it: a Qt WebEngine view over
// the dialog's browser area whose music items go to the open music dialog
// through the music dialog registry. Owned by the dialog that made it;
// window thread (the Qt back end's) only.

#include "editor/MallPage.h"

// Makes the mall's pages; empty when the build has no Qt WebEngine, and a
// maker that makes nothing while no Qt back end runs.
MallPageMaker webMallPageMaker();
