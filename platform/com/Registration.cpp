#include "platform/com/Registration.h"

#include "platform/base/Registry.h"


namespace {

constexpr const char* kProductKey = "SOFTWARE\\Corvantis\\Vuzo";
constexpr std::string_view kClassesRoot = "Classes\\";

// The product key, open for writing, closed when it goes.
class WritableProductKey {
public:
    WritableProductKey()
    {
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ | KEY_WRITE, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~WritableProductKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    WritableProductKey(const WritableProductKey&) = delete;
    WritableProductKey& operator=(const WritableProductKey&) = delete;

    bool isOpen() const { return m_key != nullptr; }
    bool set(const RegistrationValue& v) const
    {
        return RegSetValueExA(m_key, v.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.value.c_str()),
                   static_cast<DWORD>(v.value.size() + 1))
            == ERROR_SUCCESS;
    }
    bool remove(const RegistrationValue& v) const
    {
        LONG result = RegDeleteValueA(m_key, v.name.c_str());
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }

private:
    HKEY m_key = nullptr;
};

std::string keyName(std::string_view key)
{
    return std::string(kClassesRoot) + std::string(key);
}

} // namespace

std::vector<RegistrationValue> registrationValues(const ClassRegistration& r, std::string_view modulePath)
{
    const std::string clsid = guidToString(r.clsid);
    const std::string classKey = keyName("CLSID\\" + clsid);
    std::vector<RegistrationValue> values = {
        { classKey, r.description },
        { classKey + "\\ProgID", r.progId },
    };
    if (!r.versionIndependentProgId.empty())
        values.push_back({ classKey + "\\VersionIndependentProgID", r.versionIndependentProgId });
    values.push_back({ classKey + "\\InprocServer32", std::string(modulePath) });
    values.push_back({ classKey + "\\InprocServer32\\ThreadingModel", r.threadingModel });
    for (const RegistrationValue& v : r.classValues)
        values.push_back({ classKey + "\\" + v.name, v.value });

    const std::string progKey = keyName(r.progId);
    values.push_back({ progKey, r.description });
    values.push_back({ progKey + "\\CLSID", clsid });
    if (!r.versionIndependentProgId.empty()) {
        const std::string key = keyName(r.versionIndependentProgId);
        values.push_back({ key, r.description });
        values.push_back({ key + "\\CLSID", clsid });
        values.push_back({ key + "\\CurVer", r.progId });
    }
    for (const std::string& other : r.otherProgIds) {
        values.push_back({ keyName(other), r.description });
        values.push_back({ keyName(other) + "\\CurVer", r.progId });
    }
    return values;
}

HRESULT registerClass(const ClassRegistration& registration, std::string_view modulePath)
{
    WritableProductKey key;
    if (!key.isOpen())
        return SELFREG_E_CLASS;
    const std::vector<RegistrationValue> values = registrationValues(registration, modulePath);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (key.set(values[i]))
            continue;
        for (std::size_t j = 0; j < i; ++j)
            key.remove(values[j]);
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT unregisterClass(const ClassRegistration& registration)
{
    WritableProductKey key;
    // Without the settings file nothing is registered.
    if (!key.isOpen())
        return S_OK;
    bool removed = true;
    for (const RegistrationValue& v : registrationValues(registration, {}))
        removed = key.remove(v) && removed;
    return removed ? S_OK : SELFREG_E_CLASS;
}
