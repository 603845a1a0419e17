// Linked into the window tests only in sanitizer builds: Mesa's GL driver leaks a few kilobytes inside
// itself that it never frees before it is unloaded, so leak checking is off here (every other check stays on).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
