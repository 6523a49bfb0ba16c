/*
 * Turns pointers to a drawing and a list entry into names, a path, an index and an engine, and
 * back into pointers on demand. The CPlacementRef constructor records them; the two Open functions
 * reopen the document through the recorded engine and load by name. CDrawingReference holds only
 * text and is given its engine when resolved. Failures come back as null, the status being local
 * to each call.
 */
#include "dialogs/placement_ref.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "graphics/shapes/instance_shape.h"

IMPLEMENT_DYNAMIC(CPlacementRef, CObject)
IMPLEMENT_DYNAMIC(CDrawingReference, CObject)

CPlacementRef::CPlacementRef(LPCSTR lpszListName, CDrawing* pDrawing, CListEntry* pEntry)
    : m_strListName(lpszListName != nullptr ? lpszListName : "") {
    CStatus status;
    CNamedList* pList = pEntry != nullptr ? pEntry->GetList() : nullptr;
    if (pList != nullptr) {
        if (CModelDocument* pDocument = pList->GetDocument(status)) {
            m_strPath = pDocument->GetPathName();
            m_pEngine = pDocument->GetModelEngine();
        }
        if (m_strListName.IsEmpty())
            m_strListName = pList->GetName(status);
        const int nCount = pList->GetCount(status);
        // An entry its list does not hold leaves the count as index: in a list of 5, a match at
        // the third place gives 2, no match gives 5.
        m_nEntryIndex = nCount;
        for (int i = 0; i < nCount; ++i) {
            if (pList->GetItem(i, status) == pEntry) {
                m_nEntryIndex = i;
                break;
            }
        }
    }
    if (pDrawing != nullptr) {
        m_strDrawingName = pDrawing->GetName(status);
        // The instance takes m_strListName, so the list's own name has to be filled in before this
        // point.
        auto* pInstance = new CInstancePreview(CString(), m_strListName, pDrawing, pEntry);
        m_pInstance = pInstance;
        m_pShape = std::make_unique<CInstancePreviewShape>(pInstance);
    }
}

// Defined here, where CInstancePreviewShape is a complete type, because unique_ptr has to delete
// it.
CPlacementRef::~CPlacementRef() = default;

namespace {

CModelDocument* OpenRefDocument(const CPlacementRef& ref) {
    if (ref.m_pEngine == nullptr || ref.m_strPath.IsEmpty())
        return nullptr;
    CStatus status;
    return ref.m_pEngine->OpenDocument(ref.m_strPath, status);
}

} // namespace

CDrawing* OpenRefDrawing(const CPlacementRef& ref) {
    CModelDocument* pDocument = OpenRefDocument(ref);
    if (pDocument == nullptr)
        return nullptr;
    CStatus status;
    return dynamic_cast<CDrawing*>(
        pDocument->LoadElement(WD_KIND_TITLED_DRAWING, ref.m_strDrawingName, status));
}

CListEntry* OpenRefListItem(const CPlacementRef& ref) {
    CModelDocument* pDocument = OpenRefDocument(ref);
    if (pDocument == nullptr)
        return nullptr;
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(pDocument->LoadNamedList(ref.m_strListName, status));
    // The entry is found by position, so it is whatever stands at that index when the list is
    // loaded.
    return pList != nullptr ? pList->GetItem(ref.m_nEntryIndex, status) : nullptr;
}

CDrawingReference::CDrawingReference(LPCSTR lpszDrawingName, LPCSTR lpszPath, LPCSTR lpszText)
    : m_strDrawingName(lpszDrawingName != nullptr ? lpszDrawingName : ""),
      m_strPath(lpszPath != nullptr ? lpszPath : ""), m_strText(lpszText != nullptr ? lpszText : "") {}

CDrawing* ResolveDrawingReference(const CDrawingReference& ref, CModelEngine* pEngine,
                                  CModelDocument* pOwnDocument) {
    CStatus status;
    CModelDocument* pDocument = pOwnDocument;
    // A path rules out the own document: with a null engine or a file that fails to open, the
    // answer is null, not a same-named drawing from pOwnDocument.
    if (!ref.m_strPath.IsEmpty())
        pDocument = pEngine != nullptr ? pEngine->OpenDocument(ref.m_strPath, status) : nullptr;
    if (pDocument == nullptr || ref.m_strDrawingName.IsEmpty())
        return nullptr;
    return dynamic_cast<CDrawing*>(pDocument->LoadDrawing(ref.m_strDrawingName, status));
}
