#include "dbcore/named_lists/named_list.h"

#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/base_load_undo.h"
#include "dbcore/record_io.h"

#include <memory>
#include <set>
#include <vector>

using namespace wd_record;

namespace {

const char s_szEmptySlotText[] = "";   // GetValueAt of an empty slot
const char s_szBadPositionText[] = ""; // GetValueAt outside the slots
const char s_szEndOfValues[] = "";
const char s_szUniqueValueFormat[] = "%s (%d)";

CModelObject* CreateNamedList(const CElementArgs& args) {
    return new CNamedList(args.pDocument, args.strName);
}

const CKindTableRegistrar s_registrar(WD_KIND_NAMED_LIST, 0, nullptr, CreateNamedList);

// A slot index the 16-bit arrays can take.
bool IsSlotIndex(int nIndex) {
    return nIndex >= 0 && nIndex < INT16_MAX;
}

// Frees entries or values that a failed read or a destructor leaves behind.
template <class T>
void DeleteAll(CShortPtrArray& array) {
    for (int i = 0; i < array.GetSize(); ++i)
        delete static_cast<T*>(array[i]);
    array.RemoveAll();
}

} // namespace

// --- CNamedList ---

CNamedList::CNamedList(CModelDocument* pOwner, const CString& name)
    : CModelObject(TRUE), m_pOwner(pOwner), m_name(name) {}

CNamedList::CNamedList(CModelDocument* pOwner) : CNamedList(pOwner, CString()) {}

CNamedList::~CNamedList() {
    DeleteEntries();
}

void CNamedList::DeleteEntries() {
    DeleteAll<CListEntry>(m_entries);
}

void CNamedList::Load(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, false);
}
void CNamedList::Load2(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, true);
}

// The list is read whole or not at all: a failed entry leaves the list as it was.
void CNamedList::LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    CBaseLoadUndo undo(this);
    LoadBaseAny(result, pStream, bSecondLayout);
    if (result < 0)
        return;
    CString texts[5];
    CShortPtrArray entries;
    result = RunGuarded([&]() -> CStatus {
        for (CString& text : texts)
            ReadString(pStream, text);
        const int16_t nCount = ReadI16(pStream);
        if (nCount < 0)
            ThrowBadRecord();
        for (int i = 0; i < nCount; ++i) {
            auto pEntry = std::make_unique<CListEntry>(this);
            CStatus status;
            pEntry->Load(status, pStream);
            if (status < 0)
                return status;
            entries.Add(pEntry.release());
        }
        return CStatus();
    });
    if (result < 0) {
        DeleteAll<CListEntry>(entries);
        undo.Undo();
        return;
    }
    m_name = texts[0];
    m_sourceDocument = texts[1];
    m_secondText = texts[2];
    m_thirdText = texts[3];
    m_fourthText = texts[4];
    DeleteEntries();
    m_entries.InsertArray(0, entries);
}

void CNamedList::SaveFields(CFile* pStream) {
    WriteString(pStream, m_name);
    WriteString(pStream, m_sourceDocument);
    WriteString(pStream, m_secondText);
    WriteString(pStream, m_thirdText);
    WriteString(pStream, m_fourthText);
    WriteI16(pStream, static_cast<int16_t>(m_entries.GetSize()));
}

void CNamedList::Save(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, false);
}

void CNamedList::SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    SaveBaseAny(result, pStream, bSecondLayout);
    if (result < 0)
        return;
    result = RunGuarded([&]() -> CStatus {
        SaveFields(pStream);
        CStatus status;
        for (int i = 0; i < m_entries.GetSize() && status >= 0; ++i)
            static_cast<CListEntry*>(m_entries[i])->Save(status, pStream);
        return status;
    });
}

// Each distinct target item once, in entry order: first the drawings its names resolve to, then
// the item. Items and drawings that cannot be found are not written.
void CNamedList::SaveTargetItems(CStatus& result, CFile* pStream) {
    result.Clear();
    std::set<std::string> written;
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        auto* pEntry = static_cast<CListEntry*>(m_entries[i]);
        if (!written.insert(pEntry->GetTargetName().GetString()).second)
            continue;
        CStatus status;
        CStringListItem* pItem = pEntry->GetTarget(status);
        if (pItem == nullptr)
            continue;
        const CStringArray& names = pItem->GetDrawingNames();
        for (int n = 0; n < names.GetSize(); ++n) {
            CModelObject* pDrawing = pItem->FindDrawing(names[n], status);
            if (pDrawing == nullptr)
                continue;
            pDrawing->Save2(result, pStream);
            if (result < 0)
                return;
        }
        pItem->Save2(result, pStream);
        if (result < 0)
            return;
    }
}

void CNamedList::Save2(CStatus& result, CFile* pStream) {
    SaveTargetItems(result, pStream);
    if (result < 0)
        return;
    SaveAny(result, pStream, true);
}

void CNamedList::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pOwner != nullptr)
        m_pOwner->FlagNamedList(this);
}

int CNamedList::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_NAMED_LIST;
}

CModelDocument* CNamedList::GetDocument(CStatus& status) {
    status.Clear();
    return m_pOwner;
}

CString CNamedList::GetName(CStatus& status) const {
    status.Clear();
    return m_name;
}

BOOL CNamedList::IsStored(CStatus& status) {
    status.Clear();
    return m_pOwner != nullptr ? m_pOwner->IsStored(this, status) : FALSE;
}

void CNamedList::SetTexts(const CString& second, const CString& third, const CString& fourth) {
    m_secondText = second;
    m_thirdText = third;
    m_fourthText = fourth;
}

int CNamedList::GetCount(CStatus& status) const {
    status.Clear();
    return m_entries.GetSize();
}

CListEntry* CNamedList::GetItem(int nIndex, CStatus& status) const {
    status.Clear();
    if (nIndex < 0 || nIndex >= m_entries.GetSize()) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return static_cast<CListEntry*>(m_entries[nIndex]);
}

CListEntry* CNamedList::FindByName(const CString& entryName, CStatus& status) const {
    status.Clear();
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        auto* pEntry = static_cast<CListEntry*>(m_entries[i]);
        if (pEntry->GetEntryName().Compare(entryName) == 0)
            return pEntry;
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

BOOL CNamedList::HasUniformNames(CStatus& status) const {
    status.Clear();
    for (int i = 1; i < m_entries.GetSize(); ++i)
        if (static_cast<CListEntry*>(m_entries[i])
                ->GetTargetName()
                .Compare(static_cast<CListEntry*>(m_entries[0])->GetTargetName()) != 0)
            return FALSE;
    return TRUE;
}

CListEntry* CNamedList::InsertEntry(const CString& entryName, int nIndex, CModelObject* pTargetItem,
                                    CStatus& status) {
    CStatus s;
    return InsertEntryNamed(entryName, nIndex, pTargetItem != nullptr ? pTargetItem->GetName(s) : CString(),
                            status);
}

CListEntry* CNamedList::InsertEntryNamed(const CString& entryName, int nIndex, const CString& targetName,
                                         CStatus& status) {
    status.Clear();
    if (m_entries.GetSize() >= INT16_MAX) { // the stored count is 16-bit
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    if (nIndex < 0 || nIndex > m_entries.GetSize())
        nIndex = m_entries.GetSize();
    auto* pEntry = new CListEntry(this, targetName, entryName);
    m_entries.InsertAt(nIndex, pEntry);
    CStatus s;
    NotifyChanged(s);
    return pEntry;
}

void CNamedList::RemoveAt(CStatus& result, int nIndex) {
    result.Clear();
    if (nIndex < 0 || nIndex >= m_entries.GetSize()) {
        result = WD_E_NOT_FOUND;
        return;
    }
    delete static_cast<CListEntry*>(m_entries[nIndex]);
    m_entries.RemoveAt(nIndex);
    CStatus s;
    NotifyChanged(s);
}

void CNamedList::PruneUnusedValues(CStatus& result) {
    result.Clear();
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        static_cast<CListEntry*>(m_entries[i])->PruneUnusedValues(result);
        if (result < 0)
            return;
    }
}

void CNamedList::AddMember(CStatus& result, const CString& memberName) {
    result.Clear();
    CStatus s;
    if (m_pOwner != nullptr)
        m_pOwner->AddNamedString(s, this, memberName);
    NotifyChanged(s);
}

void CNamedList::RemoveMember(CStatus& result, const CString& memberName) {
    result.Clear();
    if (m_pOwner == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    m_pOwner->RemoveNamedString(result, this, memberName);
}

void CNamedList::RenameTree(CStatus& result, const CString& newName) {
    result.Clear();
    if (m_pOwner == nullptr) {
        result = WD_E_NOT_AVAILABLE;
        return;
    }
    m_pOwner->RenameNamedListTree(result, this, newName);
}

void CNamedList::CopyFrom(CStatus& result, CModelObject* pSource) {
    result.Clear();
    if (pSource == nullptr || pSource->Kind() != WD_KIND_NAMED_LIST) {
        result = WD_E_GENERAL;
        return;
    }
    CopyEntries(result, static_cast<CNamedList*>(pSource), nullptr);
}

void CNamedList::CopyFromExternal(CStatus& result, CNamedList* pSource, const CString& sourcePath) {
    CopyEntries(result, pSource, &sourcePath);
}

void CNamedList::CopyEntries(CStatus& result, CNamedList* pSource, const CString* pSourcePath) {
    CopyUserProperties(result, pSource);
    if (result < 0)
        return;
    SetTexts(pSource->m_secondText, pSource->m_thirdText, pSource->m_fourthText);
    for (int i = 0; i < pSource->m_entries.GetSize(); ++i) {
        auto* pFrom = static_cast<CListEntry*>(pSource->m_entries[i]);
        CListEntry* pTo =
            InsertEntryNamed(pFrom->GetEntryName(), m_entries.GetSize(), pFrom->GetTargetName(), result);
        if (pTo == nullptr)
            return;
        if (pSourcePath != nullptr) {
            if (m_pOwner == nullptr) {
                result = WD_E_NOT_AVAILABLE;
                return;
            }
            CStringListItem* pTarget = pFrom->GetTarget(result);
            if (pTarget == nullptr)
                return;
            if (m_pOwner->ImportStringListItemCopy(pTarget, *pSourcePath, pTarget->GetName(result)) ==
                nullptr) {
                result = WD_E_NOT_FOUND;
                return;
            }
        }
        for (int n = 0; n < pFrom->GetSlotCount(); ++n) {
            const CListValue* pValue = pFrom->GetValue(n);
            if (pValue == nullptr)
                continue;
            int nPosition = pSourcePath != nullptr ? n : -1;
            pTo->AddValue(result, pValue->text, nPosition, pValue->code);
            if (result < 0)
                return;
        }
    }
    result.Clear();
}

// --- CListEntry ---

CListEntry::CListEntry(CNamedList* pList, const CString& targetName, const CString& entryName)
    : CModelObject(TRUE), m_pList(pList), m_targetName(targetName), m_entryName(entryName) {}

CListEntry::CListEntry(CNamedList* pList, CModelObject* pTargetItem, const CString& entryName)
    : CListEntry(pList, pTargetItem != nullptr ? pTargetItem->GetName(g_ignoredStatus) : CString(),
                 entryName) {}

CListEntry::CListEntry(CNamedList* pList) : CListEntry(pList, CString(), CString()) {}

CListEntry::~CListEntry() {
    DeleteValues();
}

void CListEntry::DeleteValues() {
    DeleteAll<CListValue>(m_values);
}

void CListEntry::Load(CStatus& result, CFile* pStream) {
    CBaseLoadUndo undo(this);
    LoadBase(result, pStream);
    if (result < 0)
        return;
    CString entryName;
    CString targetName;
    CShortPtrArray values;
    result = RunGuarded([&]() -> CStatus {
        ReadString(pStream, entryName);
        ReadString(pStream, targetName);
        const int16_t nCount = ReadI16(pStream);
        if (nCount < 0)
            ThrowBadRecord();
        for (int i = 0; i < nCount; ++i) {
            CString text;
            if (!ReadString(pStream, text, TRUE)) {
                values.Add(nullptr);
                continue;
            }
            auto pValue = std::make_unique<CListValue>();
            pValue->text = text;
            pValue->code = static_cast<int8_t>(ReadU8(pStream));
            values.Add(pValue.release());
        }
        return CStatus();
    });
    if (result < 0) {
        DeleteAll<CListValue>(values);
        undo.Undo();
        return;
    }
    m_entryName = entryName;
    m_targetName = targetName;
    DeleteValues();
    m_values.InsertArray(0, values);
}

void CListEntry::Save(CStatus& result, CFile* pStream) {
    SaveBase(result, pStream);
    if (result < 0)
        return;
    result = RunGuarded([&]() -> CStatus {
        WriteString(pStream, m_entryName);
        WriteString(pStream, m_targetName);
        WriteI16(pStream, static_cast<int16_t>(m_values.GetSize()));
        for (int i = 0; i < m_values.GetSize(); ++i) {
            const auto* pValue = static_cast<const CListValue*>(m_values[i]);
            if (pValue == nullptr) {
                WriteAbsentString(pStream);
                continue;
            }
            WriteString(pStream, pValue->text);
            WriteU8(pStream, static_cast<uint8_t>(pValue->code));
        }
        return CStatus();
    });
}

void CListEntry::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pList != nullptr)
        m_pList->NotifyChanged(status);
}

int CListEntry::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_LIST_ENTRY;
}

CModelDocument* CListEntry::GetDocument(CStatus& status) {
    status.Clear();
    return m_pList != nullptr ? m_pList->GetOwner() : nullptr;
}

CString CListEntry::GetName(CStatus& status) const {
    status.Clear();
    return m_entryName;
}

int CListEntry::GetIndex(CStatus& status) const {
    status.Clear();
    if (m_pList != nullptr) {
        const CShortPtrArray& entries = m_pList->GetEntries();
        for (int i = 0; i < entries.GetSize(); ++i)
            if (entries[i] == this)
                return i;
    }
    status = WD_E_GENERAL;
    return -1;
}

CStringListItem* CListEntry::GetTarget(CStatus& status) const {
    status.Clear();
    CModelDocument* pDocument = m_pList != nullptr ? m_pList->GetOwner() : nullptr;
    if (pDocument == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    CModelObject* pItem =
        m_pList->GetSourceDocument().IsEmpty()
            ? pDocument->FindStringListItem(m_targetName, status)
            : pDocument->ResolveExternalStringListItem(m_pList->GetSourceDocument(), m_targetName);
    if (pItem == nullptr || pItem->Kind() != WD_KIND_STRING_LIST_ITEM) {
        if (status >= 0)
            status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return static_cast<CStringListItem*>(pItem);
}

CListValue* CListEntry::GetValue(int nPosition) const {
    if (nPosition < 0 || nPosition >= m_values.GetSize())
        return nullptr;
    return static_cast<CListValue*>(m_values[nPosition]);
}

void CListEntry::AddValue(CStatus& result, const CString& text, int& rPosition, int32_t nCode) {
    result.Clear();
    if (rPosition < 0) {
        rPosition = m_values.GetSize();
        for (int i = 0; i < m_values.GetSize(); ++i)
            if (m_values[i] == nullptr) {
                rPosition = i;
                break;
            }
    }
    if (!IsSlotIndex(rPosition)) { // the stored count is 16-bit
        result = WD_E_INVALID_ARG;
        return;
    }
    auto* pValue = new CListValue{text, nCode};
    if (rPosition < m_values.GetSize())
        delete static_cast<CListValue*>(m_values[rPosition]);
    m_values.SetAtGrow(rPosition, pValue);
    CStatus s;
    NotifyChanged(s);
}

CString CListEntry::GetValueAt(int nPosition, CStatus& status) const {
    status.Clear();
    if (nPosition < 0 || nPosition >= m_values.GetSize()) {
        status = WD_E_NOT_FOUND;
        return s_szBadPositionText;
    }
    const CListValue* pValue = GetValue(nPosition);
    if (pValue == nullptr) {
        status = WD_E_NOT_FOUND;
        return s_szEmptySlotText;
    }
    return pValue->text;
}

void CListEntry::SetValueAt(CStatus& result, int nPosition, const CString& text) {
    result.Clear();
    CListValue* pValue = GetValue(nPosition);
    if (pValue == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    pValue->text = text;
    CStatus s;
    NotifyChanged(s);
}

void CListEntry::RemoveValueAt(CStatus& result, int nPosition) {
    result.Clear();
    CListValue* pValue = GetValue(nPosition);
    if (pValue == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    delete pValue;
    m_values.RemoveAt(nPosition);
    CStatus s;
    NotifyChanged(s);
}

void CListEntry::ClearValueAt(CStatus& result, int nPosition) {
    result.Clear();
    CListValue* pValue = GetValue(nPosition);
    if (pValue == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    delete pValue;
    m_values[nPosition] = nullptr;
    CStatus s;
    NotifyChanged(s);
}

int CListEntry::CountValues(CStatus& status) const {
    status.Clear();
    int n = 0;
    for (int i = 0; i < m_values.GetSize(); ++i)
        if (m_values[i] != nullptr)
            ++n;
    return n;
}

int CListEntry::FindValue(const CString& text, CStatus& status) const {
    status.Clear();
    for (int i = 0; i < m_values.GetSize(); ++i)
        if (const CListValue* pValue = GetValue(i); pValue != nullptr && pValue->text.Compare(text) == 0)
            return i;
    status = WD_E_NOT_FOUND;
    return -1;
}

int CListEntry::GetValueCodeAt(int nPosition, CStatus& status) const {
    status.Clear();
    const CListValue* pValue = GetValue(nPosition);
    if (pValue == nullptr) {
        status = WD_E_NOT_FOUND;
        return 0;
    }
    return static_cast<int8_t>(pValue->code & 0xFF);
}

void CListEntry::SetValueCodeAt(CStatus& result, int nPosition, int32_t nCode) {
    result.Clear();
    CListValue* pValue = GetValue(nPosition);
    if (pValue == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    pValue->code = nCode;
}

void CListEntry::PruneUnusedValues(CStatus& result) {
    result.Clear();
    CModelDocument* pDocument = m_pList != nullptr ? m_pList->GetOwner() : nullptr;
    CModelObject* pFound =
        pDocument != nullptr ? pDocument->FindStringListItem(m_targetName, result) : nullptr;
    if (pFound == nullptr || pFound->Kind() != WD_KIND_STRING_LIST_ITEM) {
        result = WD_E_NOT_FOUND;
        return;
    }
    auto* pItem = static_cast<CStringListItem*>(pFound);
    // The drawings are found once; a name without a drawing uses nothing.
    std::vector<CModelObject*> drawings;
    CStatus status;
    const CStringArray& names = pItem->GetDrawingNames();
    for (int i = 0; i < names.GetSize(); ++i)
        if (CModelObject* pDrawing = pItem->FindDrawing(names[i], status))
            drawings.push_back(pDrawing);
    for (int nPosition = m_values.GetSize() - 1; nPosition >= 0; --nPosition) {
        if (m_values[nPosition] == nullptr)
            continue;
        bool bUsed = false;
        for (CModelObject* pDrawing : drawings)
            if (pDrawing->UsesListValue(nPosition, status)) {
                bUsed = true;
                break;
            }
        if (!bUsed) {
            delete static_cast<CListValue*>(m_values[nPosition]);
            m_values[nPosition] = nullptr;
        }
    }
}

const CString& CListEntry::MakeUniqueValueText(int nPosition, CStatus& status) const {
    static CString s_result;
    status.Clear();
    const CListValue* pValue = GetValue(nPosition);
    CString base = pValue != nullptr ? pValue->text : CString();
    if (base.IsEmpty()) {
        CString format;
        format.LoadString(WD_IDS_UNNAMED_LIST_VALUE);
        base.Format(format, nPosition);
    }
    CString result = base;
    CStatus s;
    for (int nCounter = 0; FindValue(result, s) >= 0; ++nCounter)
        result.Format(s_szUniqueValueFormat, base.GetString(), nCounter);
    s_result = result;
    return s_result;
}

// --- CListValueWalker ---

CString CListValueWalker::Next(CStatus& status) {
    status.Clear();
    while (m_nPosition < m_pEntry->GetSlotCount()) {
        if (const CListValue* pValue = m_pEntry->GetValue(m_nPosition++))
            return pValue->text;
    }
    status = WD_E_END_OF_ITERATION;
    return s_szEndOfValues;
}

// --- CListEntryIter ---

CListEntryIter::CListEntryIter(CNamedList* pList) : CDbIterator(WD_ITER_LIST_ENTRY, pList) {
    StartEntry(0);
}

CListEntryIter::~CListEntryIter() {
    delete m_pInner;
}

void CListEntryIter::StartEntry(int nIndex) {
    delete m_pInner;
    m_pInner = nullptr;
    m_nPosition = nIndex;
    CStatus status;
    CListEntry* pEntry = static_cast<CNamedList*>(m_pOwner)->GetItem(nIndex, status);
    if (pEntry == nullptr)
        return;
    if (CStringListItem* pItem = pEntry->GetTarget(status))
        m_pInner = pItem->CreateIterator(status);
}

CModelObject* CListEntryIter::Next(CStatus& status) {
    auto* pList = static_cast<CNamedList*>(m_pOwner);
    for (;;) {
        while (m_pInner != nullptr) {
            CModelObject* pObject = m_pInner->Next(status);
            if (pObject != nullptr)
                return pObject;
            if (status == static_cast<LONG>(WD_E_END_OF_ITERATION))
                break;
        }
        CStatus s;
        if (pList->HasUniformNames(s) || m_nPosition + 1 >= pList->GetCount(s)) {
            delete m_pInner;
            m_pInner = nullptr;
            m_nPosition = pList->GetCount(s);
            status.Clear();
            return nullptr;
        }
        StartEntry(m_nPosition + 1);
    }
}

// --- CListRef ---

CListRef::CListRef(CNamedList* pList)
    : m_pDocument(pList->GetOwner()), m_listName(pList->GetName(g_ignoredStatus)),
      m_pos(m_pDocument != nullptr ? m_pDocument->GetMemberNames()->GetStartPosition() : nullptr) {}

const CString& CListRef::GetName(CStatus& status) {
    static CString s_name;
    status.Clear();
    while (m_pos != nullptr) {
        CString key;
        void* pValue = nullptr;
        m_pDocument->GetMemberNames()->GetNextAssoc(m_pos, key, pValue);
        if (static_cast<CString*>(pValue)->Compare(m_listName) == 0) {
            s_name = key;
            return s_name;
        }
    }
    status = WD_E_END_OF_ITERATION;
    s_name.Empty();
    return s_name;
}
