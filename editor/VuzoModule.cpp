// The exports of libVuzo.so, the editor's in-process server: its class
// factory, whether it may be unloaded, and its registration.

#include "editor/CZestraOrvelCtl.h"
#include "editor/EditorModule.h"
#include "platform/com/ClassFactory.h"
#include "platform/base/Module.h"
#include "platform/com/Registration.h"

#include <string>

namespace {

constexpr ComClassEntry kClasses[] = {
    { CLSID_ZestraOrvelCtl, createComObject<ClassFactory<CZestraOrvelCtl>> },
};

ClassRegistration registration()
{
    ClassRegistration r;
    r.clsid = CLSID_ZestraOrvelCtl;
    r.description = "ZestraOrvelCtl QRT Class";
    r.progId = "ZestraOrvelQRT.ZestraOrvelCtlQRT.1";
    r.versionIndependentProgId = "ZestraOrvelQRT.ZestraOrvelCtlQRT";
    r.otherProgIds = { "ZestraOrvel.ZestraOrvelCtl" };
    // Recompose on resize, cannot link inside, inside-out, activate when
    // visible, set client site first.
    r.classValues = { { "Control", "" }, { "Programmable", "" }, { "MiscStatus", "0" }, { "MiscStatus\\1", "131473" },
        { "Version", "1.0" } };
    return r;
}

std::string modulePath()
{
    return modulePathOf(editorModule());
}

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return getClassObject(kClasses, clsid, riid, object);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return comModule().canUnloadNow();
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    return registerClass(registration(), modulePath());
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    return unregisterClass(registration());
}
