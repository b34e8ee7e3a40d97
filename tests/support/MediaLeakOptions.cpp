// The leak checking of the tests that play media: stacks unwound in full,
// since GLib and GStreamer keep no frame pointers and their own leaks are
// told apart only by the frames beyond them (GStreamerLeaks.supp).

extern "C" const char* __lsan_default_options()
{
    return "fast_unwind_on_malloc=0:suppressions=" VUZO_MEDIA_LEAK_SUPPRESSIONS;
}
