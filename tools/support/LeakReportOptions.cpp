// The tools print one line on standard error when they fail; the sanitizer
// build's list of the leak suppressions it used would follow it there.

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
