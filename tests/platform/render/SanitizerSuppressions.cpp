// Leak-check exceptions for libraries outside our code, read by LeakSanitizer when the tests are
// built with it. libdbus keeps a connection buffer that SDL's video start-up opens and SDL 2.26
// offers no way to close.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
