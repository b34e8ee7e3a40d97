/*
 * Registers the control classes by calling each control's own function in turn.
 */
#include "platform/ui/StandardControls.h"

#include "platform/ui/ButtonControl.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/ToolTipControl.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/UpDownControl.h"

bool registerStandardControls()
{
    // The static is initialised once, even with several threads calling. The chain stops at the
    // first failure, leaving later classes unregistered, and that false is kept for later calls.
    static const bool registered = registerButtonClass() && registerStaticClass() && registerEditClass()
        && registerComboBoxClass() && registerTabClass() && registerToolTipClass() && registerUpDownClass()
        && registerListViewClass() && registerTreeViewClass();
    return registered;
}
