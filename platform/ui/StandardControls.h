#pragma once

// The standard and common controls that the system's windows are made of,
// each a window class of its own: "BUTTON", "STATIC", "EDIT", "COMBOBOX",
// "SysTabControl32", "tooltips_class32" and "msctls_updown32"
// (platform/ui/ButtonControl.h and
// the headers beside it). Any thread.

// Registers the classes once per process; later calls do nothing. False
// when one could not be registered.
bool registerStandardControls();
