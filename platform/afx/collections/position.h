// POSITION: the opaque place of an element in a list or a map walk.
#pragma once

#include <cstdint>

struct WdPositionTag;
using POSITION = WdPositionTag*;

// GetStartPosition's "before the first association" value.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<intptr_t>(-1)))
