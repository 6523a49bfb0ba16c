// An outside export module for the tests of the export command: each entry point writes what it
// was given, and the current folder it ran in, to its first output, and logs one line.
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

using Log = void (*)(const char*);

void WriteLine(const char* path, const char* a, const char* b, const char* c, int n) {
    char cwd[4096] = {};
    if (getcwd(cwd, sizeof cwd) == nullptr)
        cwd[0] = '\0';
    if (FILE* pFile = std::fopen(path, "w")) {
        std::fprintf(pFile, "%s|%s|%s|%d|%s\n", a, b, c, n, cwd);
        std::fclose(pFile);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int WdExportModule(const char* title, const char* first,
                                                                     const char* second, const char* value,
                                                                     Log log, void* module) {
    WriteLine(first, title, second, value, module != nullptr ? 1 : 0);
    log("module: parts exported");
    // A value of "fail" makes the module report an error.
    return value[0] == 'f' ? 2 : 1;
}

extern "C" __attribute__((visibility("default"))) int WdExportDesignModule(const char* design,
                                                                           const char* first, int flag,
                                                                           Log log, void* module,
                                                                           const char* value) {
    WriteLine(first, design, value, module != nullptr ? "handle" : "none", flag);
    log("module: design exported");
    // A value of "rm:FOLDER" removes that (empty) folder, as a module that cleans up after itself.
    if (std::strncmp(value, "rm:", 3) == 0)
        rmdir(value + 3);
    // A value of "fail" makes the module report an error.
    return value[0] == 'f' ? 2 : 1;
}
