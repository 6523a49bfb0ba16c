#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds stop at the first fault, and leave alone what fontconfig keeps for the life of the
// process while it reads its configuration. The environment's *SAN_OPTIONS still win.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    // Registered messages and global atoms stay in each test process, so that parallel tests never
    // share them; a test of the shared segment gives its peers a segment of their own.
    setenv("WIREDRAW_SHARED_SEGMENT", "off", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
