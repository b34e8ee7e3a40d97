// The album tools' leak checking: the table of suppressions used is not
// printed, since a tool's last line on standard error is its message.

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
