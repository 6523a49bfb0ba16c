// Transfer records of the tree's copy, drag and paste, the objects they carry read into a design
// under a free name, and the design-change notices a project hands its open sheets.
#include "documents/design_doc.h"

#include "dbcore/alt_format_document.h"
#include "dbcore/model_document.h"
#include "dbcore/name_registry.h"
#include "dbcore/named_list.h"
#include "dbcore/record_io.h"
#include "documents/sheet_doc.h"
#include "elements/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/files/mem_file.h"
#include "storage/design_file_storage.h"
#include "storage/stored_item_container.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

constexpr UINT kReadFailed = 6614;
constexpr int kEndOfRecords = 3214;
constexpr int kKindItemContainer = 9;
constexpr int kKindItem = 10;
constexpr int kKindNamedList = 31;
// A record's name is at most this long (its zero byte included) and an entry name too.
constexpr int32_t kMaxRecordName = 4096;
// What a failed attach without retry gives.
constexpr char kNoName[] = "";

BOOL IsDrawingKind(int nKind) {
    return (nKind >= 33 && nKind <= 35) || nKind == 64 || nKind == 75 || nKind == 76;
}

int KindOf(CModelObject* pObject) {
    CStatus status;
    const int nKind = pObject->GetKind(status);
    // Failure becomes an exception here, so callers can use the kind without testing a status.
    if (status.IsFailure())
        ThrowStatusException(status);
    return nKind;
}

void Throw(const CStatus& status) {
    if (status.IsFailure())
        ThrowStatusException(status);
}

void WriteBytes(CFile& stream, const void* pData, size_t nBytes) {
    stream.Write(pData, static_cast<UINT>(nBytes));
}

void WriteI32(CFile& stream, int32_t nValue) {
    // The bytes go out lowest first whatever the processor's own order: 300 is written as 2C 01 00
    // 00. ReadI32 puts them together in the same order.
    const uint8_t bytes[4] = {static_cast<uint8_t>(nValue), static_cast<uint8_t>(nValue >> 8),
                              static_cast<uint8_t>(nValue >> 16), static_cast<uint8_t>(nValue >> 24)};
    WriteBytes(stream, bytes, sizeof bytes);
}

void WriteU16(CFile& stream, uint16_t nValue) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(nValue), static_cast<uint8_t>(nValue >> 8)};
    WriteBytes(stream, bytes, sizeof bytes);
}

// Every read is whole or a status exception: a record cut short never yields half a value.
void ReadExact(CFile& stream, void* pData, UINT nBytes) {
    if (stream.Read(pData, nBytes) != nBytes)
        ThrowStatusException(CStatus(WD_E_BAD_RECORD));
}

int32_t ReadI32(CFile& stream) {
    uint8_t bytes[4];
    ReadExact(stream, bytes, sizeof bytes);
    // Each byte is widened to unsigned 32 bits before its shift; as a plain int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                                uint32_t{bytes[3]} << 24);
}

uint16_t ReadU16(CFile& stream) {
    uint8_t bytes[2];
    ReadExact(stream, bytes, sizeof bytes);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// Texts of at most nMax bytes, the zero byte included; a longer or shorter length is refused
// before anything is read.
CString ReadText(CFile& stream, int32_t nLength) {
    // Testing against both the limit and the bytes left in the stream, before the buffer is
    // requested, keeps a corrupt length from causing a large allocation.
    if (nLength < 1 || nLength > kMaxRecordName ||
        static_cast<ULONGLONG>(nLength) > stream.GetLength() - stream.GetPosition())
        ThrowStatusException(CStatus(WD_E_BAD_RECORD));
    CString text;
    char* pBuffer = text.GetBuffer(nLength);
    ReadExact(stream, pBuffer, static_cast<UINT>(nLength));
    // The text ends at its first zero byte, or at nLength when there is none. "R12" arrives with
    // length 4 and becomes three characters.
    text.ReleaseBuffer(static_cast<int>(strnlen(pBuffer, static_cast<size_t>(nLength))));
    return text;
}

// The 32-bit identities of the objects written in this process; never a pointer on the wire.
std::unordered_map<const CModelObject*, uint32_t>& Tokens() {
    static std::unordered_map<const CModelObject*, uint32_t> s_tokens;
    return s_tokens;
}

uint32_t TokenOf(const CModelObject* pObject) {
    auto& tokens = Tokens();
    const auto found = tokens.find(pObject);
    if (found != tokens.end())
        return found->second;
    // Numbers start at 1, which keeps them apart from the 0 that WriteEndRecord puts in this
    // field. Size plus one stays unique only as long as entries are never erased from the map.
    const uint32_t nToken = static_cast<uint32_t>(tokens.size() + 1);
    tokens.emplace(pObject, nToken);
    return nToken;
}

CString NameOf(CModelObject* pObject, int nKind) {
    CStatus status;
    CString name;
    if (nKind == kKindItem) {
        // A page goes by its page name, and the cast proves that an object of this kind really is
        // a page. WriteObjectRecord relies on that proof later.
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage == nullptr)
            ThrowAppError();
        name = pPage->GetPageName();
    } else {
        name = pObject->GetName(status);
        Throw(status);
    }
    return name;
}

// Whether the name is taken where the object would go: a duplicate is cured by another number.
BOOL IsNameTaken(CModelObject* pObject, int nKind, CModelObject* pTarget, const CString& name) {
    CStatus status;
    if (nKind == kKindItem) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        auto* pContainer =
            pPage != nullptr ? dynamic_cast<CStoredItemContainer*>(pPage->GetOwner()) : nullptr;
        // A page is looked up in the container that owns it, not in pTarget, because that is where
        // InsertWithUniqueName renames it.
        return pContainer != nullptr && pContainer->HasItem(name, status);
    }
    auto* pDocument = dynamic_cast<CModelDocument*>(pTarget);
    CNameRegistry* pRegistry = pDocument != nullptr ? pDocument->GetCollection(nKind) : nullptr;
    // A missing registry counts as "not taken", so the caller throws its first failure instead of
    // trying further numbers.
    return pRegistry != nullptr && pRegistry->Find(name, status, TRUE) != nullptr;
}

} // namespace

// ---- Writing --------------------------------------------------------------------------------

void CDesignDoc::WriteObjectRecord(CModelObject* pObject, CMemFile& stream) {
    // A record is the object's token, the name's length with its zero byte, the name, and then the
    // object as its own save routine writes it; a named list adds its entry names. The kind is not
    // written as a field of the header: ReadRecordHeader peeks at it in the object's data. The
    // kind and the name are settled before the first write, so an unsupported object leaves the
    // stream untouched, while a save that fails leaves a partial record behind.
    const int nKind = KindOf(pObject);
    if (nKind != kKindItemContainer && nKind != kKindItem && nKind != kKindNamedList && !IsDrawingKind(nKind))
        ThrowAppError();
    const CString name = NameOf(pObject, nKind);
    WriteI32(stream, static_cast<int32_t>(TokenOf(pObject)));
    WriteI32(stream, name.GetLength() + 1);
    WriteBytes(stream, name.GetString(), static_cast<size_t>(name.GetLength()) + 1);
    CStatus status;
    if (nKind == kKindItem)
        static_cast<CDrawingPage*>(pObject)->SaveElementContainer(status, &stream);
    else if (nKind == kKindItemContainer)
        pObject->Save2(status, &stream);
    else
        pObject->Save(status, &stream);
    Throw(status);
    if (nKind == kKindNamedList)
        WriteListEntries(pObject, stream);
}

void CDesignDoc::WriteEndRecord(CMemFile& stream) {
    // Token 0 and name length 0 fill the header, and the single zero byte stands where a record
    // would have its object. ReadRecordHeader reads no text for length 0 and goes straight to
    // peeking at that byte.
    WriteI32(stream, 0);
    WriteI32(stream, 0);
    const uint8_t zero = 0;
    WriteBytes(stream, &zero, 1);
}

void CDesignDoc::WriteListEntries(CModelObject* pList, CMemFile& stream) {
    auto* pNamedList = dynamic_cast<CNamedList*>(pList);
    CStatus status;
    // An object that is not a named list is written as an empty one, with the terminator alone.
    const int nCount = pNamedList != nullptr ? pNamedList->GetCount(status) : 0;
    for (int i = 0; i < nCount; ++i) {
        CListEntry* pEntry = pNamedList->GetItem(i, status);
        Throw(status);
        const CString name = pEntry->GetName(status);
        Throw(status);
        // The length counts the zero byte, so even an empty name is written as 1, and 0 remains
        // free to end the list.
        WriteU16(stream, static_cast<uint16_t>(name.GetLength() + 1));
        WriteBytes(stream, name.GetString(), static_cast<size_t>(name.GetLength()) + 1);
    }
    WriteU16(stream, 0);
}

// ---- Reading --------------------------------------------------------------------------------

int CDesignDoc::ReadRecordHeader(CString& rName, int& rKind, uint32_t& rSourceId, CMemFile& stream) {
    rSourceId = static_cast<uint32_t>(ReadI32(stream));
    const int32_t nLength = ReadI32(stream);
    rName.Empty();
    // A length below 1 means that there is no name, as in the end record; ReadText would refuse
    // it.
    if (nLength >= 1)
        rName = ReadText(stream, nLength);
    CStatus status;
    const int nKind = CModelObject::PeekKindTag(&stream, status);
    // The end of the records arrives as a status message, so it must be recognised before the
    // failure test below, which would make it an exception.
    if (status.GetMessageId() == kEndOfRecords) {
        rKind = 0;
        return kEndOfRecords;
    }
    // A kind outside 1 to 84 is refused even when the peek itself succeeded; it then gets the
    // bad-record status, since there is no failure of its own to pass on.
    if (status.IsFailure() || nKind < 1 || nKind > 84)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_BAD_RECORD));
    rKind = nKind;
    return nKind;
}

void CDesignDoc::ReadListEntries(CStringArray& rNames, CMemFile& stream) {
    for (;;) {
        // Names are appended to whatever rNames already holds. If the stream ends before the zero
        // length, the read throws and the names added so far stay in the array.
        const uint16_t nLength = ReadU16(stream);
        if (nLength == 0)
            return;
        rNames.Add(ReadText(stream, nLength));
    }
}

// Creates the object from the stream inside pTarget, which must be an item container for a page
// and a model document for other kinds. On failure rpObject is null, the user has already been
// told, and the exception still reaches the caller, who should not report it again.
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
            // The page needs a name before it can be inserted and loaded. The same name is set
            // again after the load, so that the page agrees with its container whatever the load
            // did to it.
            CString name = pContainer->MakeUniqueName();
            CDrawingPage* pPage = pContainer->InsertItem(status, name, -1);
            Throw(status);
            pPage->LoadElementContainer(status, &stream, FALSE);
            if (status.IsFailure()) {
                // The removal has a status of its own, so the load's failure survives to be
                // thrown.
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
        // For a named list, the objects read on the way stay in the document and only the list is
        // returned. For other kinds the first object read is the result. The loop cannot run past
        // the data, because a failed or null read throws.
        for (;;) {
            CModelObject* pRead = storage.ReadTopLevelObject(*pDocument, &stream, status, FALSE);
            Throw(status);
            if (pRead == nullptr)
                ThrowStatusException(CStatus(WD_E_BAD_RECORD));
            if (nKind != kKindNamedList || KindOf(pRead) == kKindNamedList) {
                rpObject = pRead;
                return;
            }
        }
    } catch (CException* pException) {
        if (auto* pApp = dynamic_cast<CAppException*>(pException))
            pApp->ReportId(kReadFailed, TRUE, nullptr);
        else
            ShowErrorId(kReadFailed, TRUE, nullptr);
        // Rethrows the same exception object, which is why it is not deleted here: it belongs to
        // the handler further out.
        throw;
    }
}

CString CDesignDoc::InsertWithUniqueName(CModelObject* pObject, CModelObject* pTarget, LPCSTR lpszBaseName,
                                         BOOL bNoRetry) {
    const int nKind = KindOf(pObject);
    const CString baseName = lpszBaseName != nullptr ? lpszBaseName : "";
    // Splits off trailing digits to find where counting starts. "Sheet9" gives the stem "Sheet"
    // and counter 10, so the names tried are Sheet9, Sheet10, Sheet11. "Main" has no digits and
    // goes on with Main1. Leading zeros are lost: after "U007" comes "U8".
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
        // The rename itself is the test for a free name; IsNameTaken is consulted only after a
        // failure, to learn whether another number could help.
        if (!status.IsFailure())
            return name;
        // With bNoRetry a failure is not thrown, whatever its cause, so the caller has to look at
        // the returned name.
        if (bNoRetry)
            return kNoName;
        // Only a name in use is cured by another number, and only while the name still fits.
        if (!IsNameTaken(pObject, nKind, pTarget, name))
            ThrowStatusException(status);
        CString next;
        next.Format("%s%lld", stem.GetString(), nCounter++);
        // This limit also ends the search. The status thrown is that of the last rename tried, not
        // one about length.
        if (next.GetLength() > WD_MAX_ELEMENT_NAME)
            ThrowStatusException(status);
        name = next;
    }
}

// ---- Design-change notices ------------------------------------------------------------------

void CDesignDoc::BeforeDesignChange(int nKind, CModelObject* pObject) {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
        if (auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i)))
            pSheet->OnBeforeDesignChange(nKind, pObject);
}

void CDesignDoc::AfterDesignChange(int nKind, CModelObject* pObject) {
    // These kinds rebuild the tree, so the line selection is saved before and put back after.
    // Kinds 13 and 16 match neither branch and leave the tree and the second document alone, while
    // a kind such as 20 unloads the second document in tree mode 1.
    if (nKind == 14 || nKind == 15 || nKind == 17) {
        RememberLineSelection();
        RebuildTree(FALSE);
        RestoreLineSelection();
    } else if ((nKind < 13 || nKind > 17) && m_nTreeMode == 1 && m_pAltDocument != nullptr) {
        CStatus status;
        m_pAltDocument->Unload(status);
    }
    // The sheets are told only after the tree has been rebuilt or the second document unloaded, so
    // they react to the new state.
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
        if (auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i)))
            pSheet->OnAfterDesignChange(nKind, pObject);
    // At least one document must exist before the design document is asked for changes. The flag
    // is only ever raised here; a design without unsaved changes does not clear it.
    if (m_pAltDocument != nullptr || m_pModelDocument != nullptr) {
        CStatus status;
        if (GetDesignDocument()->HasUnsavedChanges(status))
            SetModifiedFlag(TRUE);
    }
}

void CDesignDoc::NoteObjectChanged(CModelObject* pObject) {
    // Set before the null test: a caller without a particular object can still mark the project as
    // changed.
    SetModifiedFlag(TRUE);
    if (pObject == nullptr)
        return;
    CStatus status;
    const int nKind = KindOf(pObject);
    // With a second document present, only a page is recorded further, through the container that
    // owns it. The return below keeps the model document's touch calls out of that case.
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
    // An object that belongs to no document has changed nothing but the project's own flag.
    if (pDocument == nullptr)
        return;
    // Containers and pages match neither branch, so in a project without a second document they
    // too leave only the flag set.
    if (nKind == kKindNamedList)
        pDocument->TouchNamedListTree(status, pObject);
    else if (IsDrawingKind(nKind))
        pDocument->TouchDrawing(status, pObject);
}
