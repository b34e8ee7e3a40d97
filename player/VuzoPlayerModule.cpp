// The four exports of the player's COM server: its class factory, whether
// it may be unloaded, and its registration.

#include "player/PlayerInterfaces.h"
#include "player/VuzoPlayerCtl.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Registration.h"

namespace {

constexpr ComClassEntry kClasses[] = {
    { CLSID_VuzoPlayerCtl, createComObject<ClassFactory<VuzoPlayerCtl>> },
};

// The server is found by its name on the loader's search path.
constexpr const char* kModuleName = "libVuzoPlayer.so";

ClassRegistration playerRegistration()
{
    ClassRegistration registration;
    registration.clsid = CLSID_VuzoPlayerCtl;
    registration.description = "VuzoPlayerCtl Class";
    registration.progId = "VuzoPlayer.VuzoPlayerCtl.1";
    registration.versionIndependentProgId = "VuzoPlayer.VuzoPlayerCtl";
    registration.classValues = { { "Control", "" } };
    return registration;
}

} // namespace

extern "C" {

HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return getClassObject(kClasses, clsid, riid, object);
}

HRESULT DllCanUnloadNow()
{
    return comModule().canUnloadNow();
}

HRESULT DllRegisterServer()
{
    return registerClass(playerRegistration(), kModuleName);
}

HRESULT DllUnregisterServer()
{
    return unregisterClass(playerRegistration());
}

} // extern "C"
