// The class library in one include: everything of platform/afx that the program uses.
#pragma once

#include "platform/afx/archive/archive.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/collections/list.h"
#include "platform/afx/collections/map.h"
#include "platform/afx/core/cmd_target.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/core/geometry.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"
#include "platform/afx/core/time.h"
#include "platform/afx/files/file.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/files/stdio_file.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/gdi/gdi_object.h"
