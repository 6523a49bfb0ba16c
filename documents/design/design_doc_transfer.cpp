// Transfer records of the tree's copy, drag and paste, the objects they carry read into a design
// under a free name, and the design-change notices a project hands its open sheets.
#include "documents/design/design_doc.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/record_io.h"
#include "documents/doc_utils.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_transfer.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/files/mem_file.h"
#include "storage/design_file_storage.h"
#include "storage/stored_item_container.h"

#include <memory>

namespace {

constexpr UINT kReadFailed = 6614;
constexpr int kEndOfRecords = 3214;
constexpr int kKindItem = 10;
constexpr int kKindNamedList = 31;
// What a failed attach without retry gives.
constexpr char kNoName[] = "";

// Whether the name is taken where the object would go: a duplicate is cured by another number.
BOOL IsNameTaken(CModelObject* pObject, int nKind, CModelObject* pTarget, const CString& name) {
    CStatus status;
    if (nKind == kKindItem) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        auto* pContainer =
            pPage != nullptr ? dynamic_cast<CStoredItemContainer*>(pPage->GetOwner()) : nullptr;
        return pContainer != nullptr && pContainer->HasItem(name, status);
    }
    auto* pDocument = dynamic_cast<CModelDocument*>(pTarget);
    CNameRegistry* pRegistry = pDocument != nullptr ? pDocument->GetCollection(nKind) : nullptr;
    return pRegistry != nullptr && pRegistry->Find(name, status, TRUE) != nullptr;
}

} // namespace

// ---- Writing --------------------------------------------------------------------------------

// The records are the tree transfer format's (tree_transfer.h); the project only adds its end
// result 3214.
void CDesignDoc::WriteObjectRecord(CModelObject* pObject, CMemFile& stream) {
    ::WriteObjectRecord(pObject, &stream);
}

void CDesignDoc::WriteEndRecord(CMemFile& stream) {
    ::WriteEndRecord(&stream);
}

void CDesignDoc::WriteListEntries(CModelObject* pList, CMemFile& stream) {
    ::WriteListEntries(pList, &stream);
}

// ---- Reading --------------------------------------------------------------------------------

int CDesignDoc::ReadRecordHeader(CString& rName, int& rKind, uint32_t& rSourceId, CMemFile& stream) {
    const int nKind = ::ReadRecordHeader(rName, rKind, rSourceId, &stream);
    return nKind == 0 ? kEndOfRecords : nKind;
}

void CDesignDoc::ReadListEntries(CStringArray& rNames, CMemFile& stream) {
    ::ReadListEntries(rNames, &stream);
}

void CDesignDoc::InsertFromStream(CModelObject*& rpObject, int nKind, CModelObject* pTarget,
                                  CMemFile& stream) {
    rpObject = nullptr;
    try {
        if (pTarget == nullptr)
            ThrowAppError();
        CStatus status;
        if (nKind == kKindItem) {
            auto* pContainer = dynamic_cast<CStoredItemContainer*>(pTarget);
            if (pContainer == nullptr)
                ThrowAppError();
            CString name = pContainer->MakeUniqueName();
            CDrawingPage* pPage = pContainer->InsertItem(status, name, -1);
            ThrowOnFailure(status);
            pPage->LoadElementContainer(status, &stream, FALSE);
            if (status.IsFailure()) {
                CStatus s;
                pContainer->DeleteItem(s, pPage);
                ThrowStatusException(status);
            }
            pPage->SetPageName(name);
            rpObject = pPage;
            return;
        }
        auto* pDocument = dynamic_cast<CModelDocument*>(pTarget);
        if (pDocument == nullptr)
            ThrowAppError();
        // Read whole by the storage, under a generated name; a bad record leaves nothing behind.
        // A named list comes after the objects it refers to.
        CDesignFileStorage& storage = CDesignFileStorage::Instance();
        for (;;) {
            CModelObject* pRead = storage.ReadTopLevelObject(*pDocument, &stream, status, FALSE);
            ThrowOnFailure(status);
            if (pRead == nullptr)
                ThrowStatusException(CStatus(WD_E_BAD_RECORD));
            if (nKind != kKindNamedList || KindOrThrow(pRead) == kKindNamedList) {
                rpObject = pRead;
                return;
            }
        }
    } catch (CException* pException) {
        if (auto* pApp = dynamic_cast<CAppException*>(pException))
            pApp->ReportId(kReadFailed, TRUE, nullptr);
        else
            ShowErrorId(kReadFailed, TRUE, nullptr);
        throw;
    }
}

CString CDesignDoc::InsertWithUniqueName(CModelObject* pObject, CModelObject* pTarget, LPCSTR lpszBaseName,
                                         BOOL bNoRetry) {
    const int nKind = KindOrThrow(pObject);
    const CString baseName = lpszBaseName != nullptr ? lpszBaseName : "";
    int nDigits = baseName.GetLength();
    while (nDigits > 0 && baseName[nDigits - 1] >= '0' && baseName[nDigits - 1] <= '9')
        --nDigits;
    const CString stem = baseName.Left(nDigits);
    long long nCounter = nDigits < baseName.GetLength() ? std::atoll(baseName.Mid(nDigits)) + 1 : 1;
    CString name = baseName;
    for (;;) {
        CStatus status;
        if (nKind == kKindItem) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            auto* pContainer =
                pPage != nullptr ? dynamic_cast<CStoredItemContainer*>(pPage->GetOwner()) : nullptr;
            if (pContainer == nullptr)
                ThrowAppError();
            pContainer->RenameItem(status, pPage, name);
        } else {
            auto* pDocument = dynamic_cast<CModelDocument*>(pTarget);
            if (pDocument == nullptr)
                ThrowAppError();
            if (nKind == kKindNamedList)
                pDocument->RenameNamedListTree(status, pObject, name);
            else
                pDocument->RenameElement(status, pObject, name);
        }
        if (!status.IsFailure())
            return name;
        if (bNoRetry)
            return kNoName;
        // Only a name in use is cured by another number, and only while the name still fits.
        if (!IsNameTaken(pObject, nKind, pTarget, name))
            ThrowStatusException(status);
        CString next;
        next.Format("%s%lld", stem.GetString(), nCounter++);
        if (next.GetLength() > WD_MAX_ELEMENT_NAME)
            ThrowStatusException(status);
        name = next;
    }
}

// ---- Design-change notices ------------------------------------------------------------------

void CDesignDoc::BeforeDesignChange(int nKind, CModelObject* pObject) {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
        if (auto* pSheet = dynamic_cast<CSheetDocBase*>(m_sheetDocs.GetAt(i)))
            pSheet->OnBeforeDesignChange(nKind, pObject);
}

void CDesignDoc::AfterDesignChange(int nKind, CModelObject* pObject) {
    if (nKind == 14 || nKind == 15 || nKind == 17) {
        RememberLineSelection();
        RebuildTree(FALSE);
        RestoreLineSelection();
    } else if ((nKind < 13 || nKind > 17) && m_nTreeMode == 1 && m_pAltDocument != nullptr) {
        CStatus status;
        m_pAltDocument->Unload(status);
    }
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
        if (auto* pSheet = dynamic_cast<CSheetDocBase*>(m_sheetDocs.GetAt(i)))
            pSheet->OnAfterDesignChange(nKind, pObject);
    if (m_pAltDocument != nullptr || m_pModelDocument != nullptr) {
        CStatus status;
        if (GetDesignDocument()->HasUnsavedChanges(status))
            SetModifiedFlag(TRUE);
    }
}

void CDesignDoc::NoteObjectChanged(CModelObject* pObject) {
    SetModifiedFlag(TRUE);
    if (pObject == nullptr)
        return;
    CStatus status;
    const int nKind = KindOrThrow(pObject);
    if (m_pAltDocument != nullptr) {
        if (nKind == kKindItem) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            if (auto* pContainer =
                    pPage != nullptr ? dynamic_cast<CStoredItemContainer*>(pPage->GetOwner()) : nullptr)
                m_pAltDocument->MarkContainerChanged(status, pContainer);
        }
        return;
    }
    CModelDocument* pDocument = pObject->GetDocument(status);
    if (pDocument == nullptr)
        return;
    if (nKind == kKindNamedList)
        pDocument->TouchNamedListTree(status, pObject);
    else if (IsDrawingKind(nKind))
        pDocument->TouchDrawing(status, pObject);
}
