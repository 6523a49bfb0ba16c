// The private clipboard formats of objects copied between drawings: graphic objects and pin
// records, each a block holding one class-library archive of one object list (the count, then
// every object with its class). Any program may put a block under these names on the clipboard,
// so the reader trusts nothing: every member must be of the format's base class, a count must fit
// the bytes, and a block that is truncated or damaged yields nothing at all.
#pragma once

#include "platform/afx/collections/list.h"
#include "platform/afx/ole/data_transfer.h"

#include <memory>
#include <vector>

class CFile;

// Registered by name on first use; the program registers them at start-up.
CLIPFORMAT GetGraphicObjectsFormat();
CLIPFORMAT GetPinRecordsFormat();
void RegisterDropFormats();

// The base class of the members of each format (CDrawObj, CAttrRecord).
const CRuntimeClass* GetGraphicObjectsBase();
const CRuntimeClass* GetPinRecordsBase();

// Reads the object list of a block from the start of the file: every member of the base class,
// none null or named twice, and the count within the bytes there. On any failure the objects
// read so far are deleted and FALSE is answered; the file is the caller's.
BOOL ReadObjectListBlock(CFile* pFile, const CRuntimeClass* pBase,
                         std::vector<std::unique_ptr<CObject>>& rObjects);

// The block of an object list (the objects stay the caller's): what a copy caches under the
// format. Null when the archive cannot be written.
HGLOBAL WriteObjectListBlock(const CObList& objects);
