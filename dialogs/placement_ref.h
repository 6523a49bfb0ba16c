// CPlacementRef: the option object of the instance command, what the part picker chose: the named
// list, the drawing and the design file they live in, the entry's place in its list, and a
// detached instance of the entry with the shape that previews it. OpenRefDrawing and
// OpenRefListItem open the file again and answer the drawing and the entry.
#pragma once

#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

#include <memory>

class CDrawing;
class CInstancePreviewShape;
class CListEntry;
class CModelDocument;
class CModelEngine;
class CTableElement;

class CPlacementRef : public CObject {
    DECLARE_DYNAMIC(CPlacementRef)
public:
    // The list name may be null: the entry's list gives it.
    CPlacementRef(LPCSTR lpszListName, CDrawing* pDrawing, CListEntry* pEntry);
    ~CPlacementRef() override;
    CPlacementRef(const CPlacementRef&) = delete;
    CPlacementRef& operator=(const CPlacementRef&) = delete;

    CString m_strListName;
    CString m_strDrawingName;
    CString m_strPath; // the design file of the entry's list
    int m_nEntryIndex = 0;
    CTableElement* m_pInstance = nullptr; // owned by the shape
    std::unique_ptr<CInstancePreviewShape> m_pShape;
    CModelEngine* m_pEngine = nullptr; // the engine that opened the file
};

// The drawing of the reference in its design file (opened again, an open one reused), or null.
CDrawing* OpenRefDrawing(const CPlacementRef& ref);
// The entry at the reference's index of its named list, or null.
CListEntry* OpenRefListItem(const CPlacementRef& ref);

// CDrawingReference: the option object of the symbol placement commands, a drawing by its name in
// the design file at a path, and the name the placed symbol takes (its drawing's when empty).
class CDrawingReference : public CObject {
    DECLARE_DYNAMIC(CDrawingReference)
public:
    CDrawingReference(LPCSTR lpszDrawingName, LPCSTR lpszPath, LPCSTR lpszText = "");

    CString m_strDrawingName;
    CString m_strPath;
    CString m_strText;

    // The name the placed symbol takes.
    CString GetPlacedName() const { return m_strText.IsEmpty() ? m_strDrawingName : m_strText; }
};

// The drawing of the reference: the design file at its path opened through the engine (an open
// one reused; without a path, the given document), the named drawing loaded from it; null when
// either fails.
CDrawing* ResolveDrawingReference(const CDrawingReference& ref, CModelEngine* pEngine,
                                  CModelDocument* pOwnDocument);
