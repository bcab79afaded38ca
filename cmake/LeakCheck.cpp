// Linked into the programs of a sanitizer build, so that the leak check reports only leaks of ours.

/// A graphics driver keeps its tables in its own globals; once it is unloaded they would look lost.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

/// SDL leaves its connection to the desktop's message bus open, and the baker's SVG library keeps its font table.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\nleak:libfontconfig";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
