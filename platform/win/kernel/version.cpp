#include "platform/win/kernel/version.h"

DWORD GetVersion() {
    // Reported as Windows NT 4.0, the platform the program was designed for.
    return 0x00000004u | (0u << 8) | (1381u << 16);
}
