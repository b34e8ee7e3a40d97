#include "engine/scene/Session.h"

#include "engine/graphics/surface/ColorSource.h"
#include "engine/graphics/surface/TextureManager.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/PluginModules.h"
#include "engine/scene/QV_RasterClipArt.h"
#include "engine/scene/QV_TextBalloon.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/QV_VectorClipArt.h"
#include "engine/scene/WorkFolder.h"
#include "platform/base/ClipboardFormats.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Corvantis\\Vuzo";
constexpr std::size_t kInstallFolderSize = 100;
constexpr std::size_t kSettingSize = 512;
constexpr std::size_t kMessageSize = 2048;

constexpr const char* kErrorCaption = "오류";
constexpr const char* kNotInstalled = "Vuzo가 올바르게 설치되지 않았습니다";

struct SessionState {
    int liveControlCount = 0;
    char installFolder[kInstallFolderSize] = {};
    UINT textBoxTextFormat = 0;
    UINT componentFormat = 0;
    UINT slideFormat = 0;
    HACCEL accelerators = nullptr;
    WorkFolder work;
    char message[kMessageSize] = {};
    char setting[kSettingSize] = {};
};

SessionState& session()
{
    static SessionState state;
    return state;
}

// The installation folder followed by sub and '/', with one '/' between;
// empty while no installation folder is known (no set-up, a failed one),
// which would otherwise give "/sub/".
std::string installSubfolder(const char* sub)
{
    std::string path = session().installFolder;
    if (path.empty())
        return path;
    if (path.back() != '/')
        path += '/';
    path += sub;
    if (*sub)
        path += '/';
    return path;
}

void copyPath(char* buffer, const std::string& path)
{
    std::snprintf(buffer, kPathBufferSize, "%s", path.c_str());
}

bool readInstallFolder(HKEY key)
{
    char value[kInstallFolderSize] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key, "InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS)
        return false;
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0 || size > sizeof value || value[size - 1] != '\0')
        return false;
    std::memcpy(session().installFolder, value, size);
    return true;
}

struct ModuleStep {
    PluginModule module;
    const char* message;
};

constexpr ModuleStep kModuleSteps[] = {
    { PluginModule::Func, "Func 모듈을 로드하지 못했습니다 - 재설치하세요" },
    { PluginModule::Effect, "Effect 모듈을 로드하지 못했습니다 - 재설치하세요" },
    { PluginModule::Motion, "Motion 모듈을 로드하지 못했습니다 - 재설치하세요" },
    { PluginModule::Item, "Item 모듈을 로드하지 못했습니다 - 재설치하세요" },
};

std::string modulePath(PluginModule module)
{
    switch (module) {
    case PluginModule::Func:
        return installSubfolder("resource") + "func.so";
    case PluginModule::Effect:
        return installSubfolder("resource") + "effect.so";
    case PluginModule::Motion:
        return installSubfolder("resource") + "motion.so";
    case PluginModule::Item:
        break;
    }
    return installSubfolder("") + "item.so";
}

bool loadModules()
{
    PluginModuleLoader* loader = pluginModuleLoader();
    for (const auto& step : kModuleSteps) {
        if (!loader || !loader->load(step.module, modulePath(step.module).c_str())) {
            MessageBoxA(nullptr, step.message, kErrorCaption, MB_OK);
            return false;
        }
    }
    return true;
}

// The process's own work folder; empty while no installation folder is
// known or when the set-up could not make it.
std::string workFolderPath()
{
    return session().installFolder[0] ? session().work.path() : std::string();
}

std::string settingsKey(const char* subKey)
{
    std::string key = kProductKey;
    if (subKey && *subKey)
        key = key + "\\" + subKey;
    return key;
}

} // namespace

bool initSession()
{
    SessionState& s = session();
    if (++s.liveControlCount > 1)
        return true;

    ComponentFactory::setCreator(ComponentKind::textBox, QV_TextBox::create);
    ComponentFactory::setCreator(ComponentKind::rasterClipArt, QV_RasterClipArt::create);
    ComponentFactory::setCreator(ComponentKind::vectorClipArt, QV_VectorClipArt::create);
    ComponentFactory::setCreator(ComponentKind::textBalloon, QV_TextBalloon::create);

    s.textBoxTextFormat = RegisterClipboardFormatA("QV_TextBox_Text");
    s.componentFormat = RegisterClipboardFormatA("QV_Component");
    s.slideFormat = RegisterClipboardFormatA("QV_Slide");

    // A failed set-up knows no installation folder.
    s.installFolder[0] = '\0';
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) {
        MessageBoxA(nullptr, kNotInstalled, kErrorCaption, MB_OK);
        return false;
    }
    if (!readInstallFolder(key)) {
        MessageBoxA(nullptr, kNotInstalled, kErrorCaption, MB_OK);
        RegCloseKey(key);
        return false;
    }
    // Files of one process never meet those of another running editor or player.
    s.work.create(installSubfolder("work"));
    TextureManager::getInstance();
    if (!loadModules()) {
        RegCloseKey(key);
        return false;
    }
    s.accelerators = loadAcceleratorTable("A_ZESTRA");
    RegCloseKey(key);
    return true;
}

void releaseSession()
{
    SessionState& s = session();
    // A release without a set-up leaves the count at 0.
    if (s.liveControlCount <= 0)
        return;
    if (--s.liveControlCount > 0)
        return;
    TextureManager::destroyInstance();
    ComponentFactory::destroyInstance();
    if (PluginModuleLoader* loader = pluginModuleLoader())
        loader->unloadAll();
    // The installation folder and the work folder's path stay known until
    // the next set-up.
    s.work.remove();
    // The table itself is program data; only the handle is forgotten.
    s.accelerators = nullptr;
}

UINT clipboardFormat(int id)
{
    switch (id) {
    case kTextBoxTextFormatId:
        return session().textBoxTextFormat;
    case kComponentFormatId:
        return session().componentFormat;
    case kSlideFormatId:
        return session().slideFormat;
    default:
        return 0;
    }
}

void getWorkDir(char* buffer)
{
    copyPath(buffer, workFolderPath());
}

void getResourceDir(char* buffer)
{
    copyPath(buffer, installSubfolder("resource"));
}

void getInstallDir(char* buffer)
{
    copyPath(buffer, installSubfolder(""));
}

void resolveWorkPath(std::string* source)
{
    if (hasColorSourcePrefix(*source) || source->find('/') != std::string::npos)
        return;
    // No work folder known: the name names no file.
    const std::string work = workFolderPath();
    *source = work.empty() ? std::string() : work + *source;
}

int describeSource(const char* source, std::string* label)
{
    if (!source || !*source)
        return 0;
    if (std::strncmp(source, "http://", 7) == 0) {
        if (label)
            *label = "인터넷 URL";
        return 3;
    }
    if (hasColorSourcePrefix(source)) {
        if (label) {
            // A source that no picture can be made of shows black.
            ColorSource color;
            parseColorSource(source, &color);
            char text[128];
            std::snprintf(text, sizeof text, "단색 슬라이드(R=%d, G=%d, B=%d)", color.red, color.green, color.blue);
            *label = text;
        }
        return 2;
    }
    // Albums written on Windows name their files with backslashes.
    if (label)
        *label = fileNameOf(source);
    return 1;
}

bool readColorSpec(const char* source, COLORREF* colour, int* width, int* height)
{
    ColorSource color;
    if (!source || !parseColorSource(source, &color))
        return false;
    const auto channel = [](int v) { return static_cast<COLORREF>(v) & 0xFFu; };
    if (colour)
        *colour = channel(color.red) | channel(color.green) << 8 | channel(color.blue) << 16;
    if (width)
        *width = color.width;
    if (height)
        *height = color.height;
    return true;
}

int showMessage(const char* format, ...)
{
    char* text = session().message;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, kMessageSize, format, args);
    va_end(args);
    return MessageBoxA(nullptr, text, "Vuzo", MB_OK | MB_ICONINFORMATION);
}

const char* readRegString(const char* subKey, const char* valueName)
{
    char* setting = session().setting;
    setting[0] = '\0';
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey(subKey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return setting;
    DWORD type = REG_NONE;
    DWORD size = kSettingSize;
    const LONG result = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(setting), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || size == 0 || size > kSettingSize || setting[size - 1] != '\0')
        setting[0] = '\0';
    return setting;
}

void writeRegString(const char* subKey, const char* valueName, const char* text)
{
    HKEY key = nullptr;
    if (!text || RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey(subKey).c_str(), 0, KEY_READ | KEY_WRITE, &key)
            != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
        static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
}

HACCEL sessionAccelerators()
{
    return session().accelerators;
}
