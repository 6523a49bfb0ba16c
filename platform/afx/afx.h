// The class library in one include: everything of platform/afx that the program uses.
#pragma once

#include "platform/afx/core/exception.h"
#include "platform/afx/core/geometry.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"
