// A module for the loader tests.
extern "C" int testModuleAnswer()
{
    return 42;
}
