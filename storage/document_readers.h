// The readers of top-level objects from transfer streams (pasted or imported objects) by their
// stored kind tag: the object of the tag's class is made, read and registered in its collection
// of the document, or read only to be passed over.
#pragma once

#include "foundation/status.h"
#include "platform/afx/files/file.h"
#include "platform/win/types.h"

class CModelDocument;
class CModelObject;

namespace wd_storage {

// One top-level object read by its kind tag and registered in its collection. With bKeepNames
// FALSE a stored item container takes a fresh generated name and a drawing a unique one. A name
// its collection has already: null with the collection's duplicate status (the object read is
// destroyed, the registered one left alone); a tag no collection takes: 0x80050cb2.
CModelObject* ReadTopLevelObject(CModelDocument& document, CFile* pStream, CStatus& status, BOOL bKeepNames);
// A drawing's transfer record (nTag 0: peeked from the stream); a tag of no drawing kind gives
// null and leaves the status as it was.
CModelObject* ReadDrawing(CModelDocument& document, CFile* pStream, CStatus& status, int nTag,
                          BOOL bMakeUnique);
// Reads one object's transfer record and throws it away (a paste passes over what the user did
// not choose); the status is the read's, 0x80050cb2 for a tag no collection takes.
void SkipStoredObject(CModelDocument& document, CFile* pStream, CStatus& status);
void SkipDrawing(CModelDocument& document, CFile* pStream, CStatus& status, int nTag);

} // namespace wd_storage
