#pragma once

// Class registration (DllRegisterServer, DllUnregisterServer): the class
// key with its server, and the ProgIDs, as values of the product's
// settings file. Names are key paths below "Classes\": a key's own value
// is named by the key ("Classes\CLSID\{...}\InprocServer32"), a named
// value by the key and its name (".\InprocServer32\ThreadingModel").
// Strings are CP949. Any thread (the settings file locks itself).

#include "platform/com/ComTypes.h"
#include "platform/com/Guid.h"

#include <string>
#include <string_view>
#include <vector>

struct RegistrationValue {
    std::string name;
    std::string value;

    friend bool operator==(const RegistrationValue&, const RegistrationValue&) = default;
};

struct ClassRegistration {
    CLSID clsid;
    std::string description; // the class key's own value and the ProgIDs'
    std::string progId; // with its version: "Vendor.Class.1"
    std::string versionIndependentProgId; // "Vendor.Class"; empty for none
    std::vector<std::string> otherProgIds; // each with only a CurVer that names progId
    std::string threadingModel = "Apartment";
    // Further values of the class key, named relative to it ("Control", "MiscStatus\1").
    std::vector<RegistrationValue> classValues;
};

// Every value that the class's registration writes, the server being the
// module at modulePath.
std::vector<RegistrationValue> registrationValues(const ClassRegistration& registration, std::string_view modulePath);

// Writes them beside the other settings. SELFREG_E_CLASS when the settings
// file is not there or a value cannot be written; what was written of the
// class is then removed again.
HRESULT registerClass(const ClassRegistration& registration, std::string_view modulePath);
// Removes them and nothing else; values already gone are no failure.
HRESULT unregisterClass(const ClassRegistration& registration);
