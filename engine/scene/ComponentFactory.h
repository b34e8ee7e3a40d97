#pragma once

// The process-wide factory of slide components. Stateless; created on first
// use and deleted by the process teardown. Thread that creates the controls.

class ComponentFactory {
public:
    static ComponentFactory* instance();
    // Deletes the factory when it exists.
    static void destroyInstance();
    static bool exists();

    ComponentFactory(const ComponentFactory&) = delete;
    ComponentFactory& operator=(const ComponentFactory&) = delete;

private:
    ComponentFactory() = default;
    ~ComponentFactory() = default;
};
