// Leaks that the leak checker is told about in every test program: libraries'
// own, that no caller can free.

// fontconfig 2.14 loses a few bytes of its configuration when it reads it,
// once per process. The fast unwinder sees only fontconfig's own frames, so
// the library is named, not the function.
// D-Bus, which Qt's X11 platform opens, keeps a buffer of its connection
// for the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
