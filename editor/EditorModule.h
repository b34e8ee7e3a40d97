#pragma once

// The editor's module handle, under which it loads its own resources (the
// cursors). Every module's resources are the ones compiled into the
// program, so the handle only has to be a module's and not null.

#include "platform/base/Module.h"

HINSTANCE editorModule();
