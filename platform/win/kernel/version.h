// Which platform version the program runs on.
#pragma once

#include "platform/win/types.h"

DWORD GetVersion();
