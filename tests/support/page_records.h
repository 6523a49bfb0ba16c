// What the tests of edits on a page compare: each element's record of the page (as a copy writes
// it), sorted, so that the page as its file holds it compares whatever the order of its lists.
#pragma once

#include "platform/win/types.h"

#include <vector>

class CDrawingPage;

namespace wd::test {

std::vector<std::vector<BYTE>> SortedElementRecords(CDrawingPage& page);

} // namespace wd::test
