// Shared by the collections' Serialize: the element count read from an archive.
#pragma once

#include "platform/win/types.h"

class CArchive;

// The count that follows in ar; one that cannot be a collection's size is a format error
// (CArchiveException::badIndex). Elements are then read one by one, so a count larger than the
// data ends in endOfFile, not in a huge allocation.
int WdReadCollectionCount(CArchive& ar);
