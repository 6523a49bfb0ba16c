#include "dialogs/picker_lists.h"

#include "app/design_app.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "foundation/path_name.h"

CModelEngine* PickerEngine() {
    CDesignApp* pApp = GetDesignApp();
    return pApp != nullptr ? pApp->GetEngine() : nullptr;
}

CString PickerText(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

CString PickerDocumentTitle(CModelDocument* pDocument) {
    return CPathName(pDocument->GetPathName()).m_strTitle;
}

void FillPickerDocumentList(CListBox& list, CStringList& paths) {
    list.ResetContent();
    CModelEngine* pEngine = PickerEngine();
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        const CString path = paths.GetNext(pos);
        CStatus status;
        CModelDocument* pDocument = pEngine != nullptr ? pEngine->OpenDocument(path, status) : nullptr;
        if (pDocument == nullptr) {
            paths.RemoveAt(here);
            continue;
        }
        const int nIndex = list.AddString(PickerDocumentTitle(pDocument));
        list.SetItemDataPtr(nIndex, pDocument);
    }
}

std::vector<int> PickerSelectedIndexes(const CListBox& list) {
    const int nCount = list.GetSelCount();
    std::vector<int> indexes(nCount > 0 ? static_cast<size_t>(nCount) : 0);
    if (nCount > 0)
        list.GetSelItems(nCount, indexes.data());
    return indexes;
}
