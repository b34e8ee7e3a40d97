// The sanitizers' view of Qt WebEngine, for the program that runs it only.
// Chromium inside libQt6WebEngineCore is built without the sanitizers: its
// own sized deletes of a base class (a sized delete through a base pointer
// it allocated as a derived type) trip the type-mismatch check in code that
// is not ours, and it keeps its singletons to the end of the process. Its
// leaks are told apart by its library in their stacks (WebEngineLeaks.supp).

extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" VUZO_WEBENGINE_LEAK_SUPPRESSIONS;
}
