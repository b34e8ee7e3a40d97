// vuzo-player [--headless] [--once] [--param NAME=VALUE]... [--player ...] [URL-or-FILE]:
// the page that holds player controls (PlayerHost.h).

#include "host/vuzo-player/PlayerHost.h"
#include "player/PlayerInterfaces.h"
#include "platform/com/ClassFactory.h"
#include "platform/qt/QtWindowSystem.h"

#include <cstdlib>
#include <iostream>

// Declared by hand: C linkage carries no parameter types, so the linker would not notice a
// signature that differs from the definition.
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);

namespace {

// A control through the player's class factory, as a page makes one.
ComPtr<IUnknown> makeControl()
{
    // Either failing step gives a null control, which makePlayer reports as an error and
    // runPlayerHost turns into exit code 1.
    ComPtr<IClassFactory> factory;
    if (FAILED(DllGetClassObject(CLSID_VuzoPlayerCtl, IID_IClassFactory, reinterpret_cast<void**>(factory.receive()))))
        return {};
    ComPtr<IUnknown> control;
    if (FAILED(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(control.receive()))))
        return {};
    return control;
}

} // namespace

int main(int argc, char** argv)
{
    HostOptions options;
    std::string error;
    if (!parseHostArguments(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << error << std::endl;
        return 2;
    }
    // Checked before Qt starts, so a missing local file ends with 2 even where no window system
    // could be started.
    if (!checkHostFiles(options, std::cerr))
        return 2;
    if (options.headless)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::unique_ptr<QtWindowSystem> qt = QtWindowSystem::start(argc, argv);
    if (!qt) {
        std::cerr << "vuzo-player: cannot start the window system" << std::endl;
        return 1;
    }
    // Borrows qt by reference, which holds because runPlayerHost returns before qt is destroyed.
    const PageLoop loop = [&](const std::function<bool()>& done, int ms) { return qt->runUntil(done, ms); };
    return runPlayerHost(options, makeControl, loop, std::cout, std::cerr);
}
