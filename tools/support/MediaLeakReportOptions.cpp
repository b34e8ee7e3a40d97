// The leak report of a tool that plays media: one line on standard error
// when it fails, as LeakReportOptions.cpp says, and GLib's and GStreamer's
// own leaks told apart by their stacks unwound in full.

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0:fast_unwind_on_malloc=0:suppressions=" VUZO_MEDIA_LEAK_SUPPRESSIONS;
}
