// The leak checking of the sanitizer build: the player's media layer brings
// GLib and GStreamer, whose own leaks are told apart only by the frames
// beyond them, so stacks are unwound in full; the list of the suppressions
// used would follow the program's last line on standard error.

extern "C" const char* __lsan_default_options()
{
    return "fast_unwind_on_malloc=0:print_suppressions=0:suppressions=" VUZO_LEAK_SUPPRESSIONS;
}
