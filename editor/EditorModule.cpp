#include "editor/EditorModule.h"

HINSTANCE editorModule()
{
    static int module;
    return reinterpret_cast<HINSTANCE>(&module);
}
