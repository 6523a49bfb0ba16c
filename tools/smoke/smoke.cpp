// Starts the layers that exist so far and reports what it found.
#include "platform/win/kernel/version.h"

#include <cstdio>

int main() {
    DWORD version = GetVersion();
    std::printf("Wiredraw platform layer: version %u.%u build %u\n", version & 0xff, (version >> 8) & 0xff,
                version >> 16);
    std::printf("The editor itself is not built yet; see README.md.\n");
    return 0;
}
