// Fontconfig keeps what it allocates while parsing its configuration for the life of the
// process, which the leak checker of sanitizer builds reports; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
