/*
 * Gives enumerators indexed and positional access to the project's tree lines, its selection, its
 * open sheets and the documents behind them. A selection walk takes its position from
 * GetFirstNodePosition and hands it to GetNextNodeIndex until it becomes null.
 */
#include "documents/design_doc.h"

#include "app/doc_object_ref.h"
#include "dbcore/alt_format_document.h"
#include "dbcore/model_document.h"
#include "graphics/text/text_item.h"
#include "platform/afx/core/afx_res.h"

IMPLEMENT_DYNCREATE(CDesignDoc, CDocBase2)

BEGIN_MESSAGE_MAP(CDesignDoc, CDocBase2)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDesignDoc::CDesignDoc() {
    m_nKindsAllowed = kProjectSelectionMask;
}

CDesignDoc::~CDesignDoc() = default;

// ---- What the enumerators walk ----

int CDesignDoc::GetNodeCount() const {
    return GetCount();
}

CDesignTreeNode* CDesignDoc::GetNodeAt(int nIndex) const {
    // Null when the line is not a tree node, so callers must test the result.
    return dynamic_cast<CDesignTreeNode*>(GetLine(nIndex));
}

// The node map is the line selection: each reference names a line by its index.
POSITION CDesignDoc::GetFirstNodePosition() const {
    return m_references.GetStartPosition();
}

int CDesignDoc::GetNextNodeIndex(POSITION& rPosition) const {
    CObject* pObject = nullptr;
    m_references.GetNext(rPosition, pObject);
    const auto* pRef = dynamic_cast<const CDocObjectRef*>(pObject);
    // The position has already moved on, so -1 marks one unusable entry and not the end of the
    // walk.
    return pRef != nullptr ? pRef->GetIndex() : -1;
}

int CDesignDoc::GetFormatValue() const {
    // Modes other than 2 count as 1; mode 3, for example, gives 1.
    return m_nTreeMode == 2 ? 2 : 1;
}

CModelDocument* CDesignDoc::GetModelDocument() const {
    return m_pModelDocument;
}

CModelDocument* CDesignDoc::GetSecondFormatDocument() const {
    return m_pAltDocument;
}

int CDesignDoc::GetSheetDocumentCount() const {
    return static_cast<int>(m_sheetDocs.GetSize());
}

CObject* CDesignDoc::GetSheetDocument(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSheetDocumentCount())
        return nullptr;
    return m_sheetDocs.GetAt(nIndex);
}
