#pragma once

// The one owner of a process-wide registry (Registry derives from
// RegistrySingleton<Registry>): created on first use, deleted by
// destroyInstance. Thread that creates and releases the controls.

#include <memory>

template<typename Registry>
class RegistrySingleton {
public:
    // Only the singleton makes registries: their constructors ask for a Key.
    class Key {
        friend class RegistrySingleton;
        Key() = default;
    };

    static Registry* instance()
    {
        if (!s_owner)
            s_owner = std::make_unique<Registry>(Key());
        return s_owner.get();
    }
    // The registry when it exists, without creating it.
    static Registry* existing() { return s_owner.get(); }
    // Deletes the registry (which frees its modules first) when it exists.
    static void destroyInstance() { s_owner.reset(); }

protected:
    RegistrySingleton() = default;
    ~RegistrySingleton() = default;

private:
    // Defined by each registry's own source file, so that it is an ordinary
    // symbol of that file (a template's own static would be a unique symbol,
    // which keeps the library that holds it from ever being unloaded).
    static std::unique_ptr<Registry> s_owner;
};
