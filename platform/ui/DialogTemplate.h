#pragma once

// The dialog templates compiled into the program: the files of
// resources/dialogs, turned into a table at build time by DialogTable.cmake.
// Places and sizes are in dialog units (platform/ui/Dialog.h). Immutable.

#include "platform/base/WinTypes.h"

#include <span>

// A control of a template, in the order the dialog makes them.
struct DialogControlTemplate {
    int id; // -1 for controls the dialog never asks for
    const char* className; // CP949
    const char* text; // CP949
    short x;
    short y;
    short width;
    short height;
    DWORD style; // as listed: the dialog adds WS_CHILD
    DWORD exStyle;
};

struct DialogTemplate {
    WORD id;
    DWORD style;
    DWORD exStyle;
    short width; // of the client area
    short height;
    const char* caption; // CP949
    int pointSize; // of the dialog font
    const char* face; // CP949
    std::span<const DialogControlTemplate> controls;
};

// Every dialog template by ascending id; the generated table defines it.
std::span<const DialogTemplate> dialogTemplates();
// The template a resource name (MAKEINTRESOURCEA) names; null when the name
// is no number or no template has it.
const DialogTemplate* findDialogTemplate(LPCSTR name);
