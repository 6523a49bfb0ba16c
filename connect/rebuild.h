// The rebuild of a page's derived connectivity: after tidying the point lists, every affected
// object is sorted into a wire set or a bus set, the connection items concerned are thrown away
// and new ones are built from the two sets. A full rebuild takes the whole page; an incremental
// one what the page's edit capture recorded.
#pragma once

#include "foundation/status.h"
#include "platform/win/types.h"

class CDrawingPage;

// A bus label that is no range name: the label was passed over, the rest of the bus pass done.
constexpr DWORD WD_S_BUS_LABEL_SKIPPED = 0x00050cad;

namespace wd_connect {

// 0, or the informational 0x00050cad when a bus label could not be bound.
CStatus RebuildPage(CDrawingPage* pPage, BOOL bFull);
// Whether a rebuild is running (the items made meanwhile are recorded as affected).
bool IsRebuilding();

} // namespace wd_connect
