#include "dialogs/named_list_edit_record.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/attribute.h"
#include "dialogs/design_list.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/attr_record.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr UINT kAlternateViewWord = 4732;
constexpr UINT kPropertyName = 3836;
// An alternate view is a square page like every new view.
constexpr int kNewViewSize = 50;

// The word that ends the names of the alternate views.
CString AlternateWord() {
    CString word;
    word.LoadString(kAlternateViewWord);
    return word;
}

void CheckNotNull(const void* p, CStatus& status) {
    if (p == nullptr && !status.IsFailure())
        status = WD_E_GENERAL;
    CheckWriteBack(status);
}

// The text after the last full stop of a drawing's name; empty without one, or when the stop
// opens the name.
CString ViewWord(const CString& name) {
    const int nDot = name.ReverseFind('.');
    return nDot > 0 ? name.Mid(nDot + 1) : CString();
}

std::vector<CModelObject*> ListDrawings(CNamedList* pList) {
    std::vector<CModelObject*> drawings;
    CListEntryIter iter(pList);
    CStatus status;
    while (CModelObject* pDrawing = iter.Next(status))
        drawings.push_back(pDrawing);
    return drawings;
}

std::vector<CStringListItem*> EntryTargets(CNamedList* pList) {
    std::vector<CStringListItem*> targets;
    CStatus status;
    for (int i = 0; i < pList->GetCount(status); ++i)
        if (CListEntry* pEntry = pList->GetItem(i, status))
            targets.push_back(pEntry->GetTarget(g_ignoredStatus));
    return targets;
}

// The first drawing of the item whose view word is the text (ignoring case): its name leaves the
// item and the drawing is deleted from the document.
void RemoveDrawingBySuffix(CStringListItem* pSymbol, const CString& word) {
    if (pSymbol == nullptr)
        return;
    CStringArray names;
    names.Copy(pSymbol->GetDrawingNames());
    for (int i = 0; i < names.GetSize(); ++i) {
        CStatus status;
        CModelObject* pDrawing = pSymbol->FindDrawing(names[i], status);
        if (pDrawing == nullptr || ViewWord(names[i]).CompareNoCase(word) != 0)
            continue;
        pSymbol->RemoveDrawing(status, pDrawing);
        CheckWriteBack(status);
        CModelDocument* pDocument = pDrawing->GetDocument(status);
        CheckNotNull(pDocument, status);
        pDocument->DeleteTitledDrawing(status, pDrawing);
        CheckWriteBack(status);
        return;
    }
}

// A new alternate view "<item>.<word>" in the document, named by the item.
void AddAlternateDrawing(CModelDocument* pDocument, CStringListItem* pSymbol, const CString& baseName,
                         const CString& word) {
    CStatus status;
    CheckNotNull(pSymbol, status);
    auto* pDrawing =
        static_cast<CTitledDrawing*>(pDocument->CreateTitledDrawing(status, baseName + "." + word));
    CheckNotNull(pDrawing, status);
    pSymbol->AddDrawing(status, pDrawing);
    CheckWriteBack(status);
    pDrawing->SetBounds(status, 0, 0, kNewViewSize, kNewViewSize);
    CheckWriteBack(status);
}

// Every further name of the list, in its order, after what the list already holds.
void AppendAliases(CNamedList* pList, CStringList& rAliases, CStatus& status) {
    CListRef ref(pList);
    for (;;) {
        const CString& alias = ref.GetName(status);
        if (alias.IsEmpty())
            break;
        rAliases.AddTail(alias);
    }
}

} // namespace

CNamedListEditRecord::CNamedListEditRecord(const char* lpszName, const char* lpszListText2,
                                           const char* lpszListText1, int useLetters, int sharedSymbol,
                                           int hasAlternate, int entryCount)
    : m_name(lpszName != nullptr ? lpszName : ""), m_listText1(lpszListText1 != nullptr ? lpszListText1 : ""),
      m_listText2(lpszListText2 != nullptr ? lpszListText2 : ""), m_useLetters(useLetters),
      m_sharedSymbol(sharedSymbol), m_hasAlternate(hasAlternate), m_entryCount(entryCount) {}

CNamedListEditRecord::CNamedListEditRecord(CTitledDrawing* pDrawing, CListEntry* pEntry)
    : m_drawing(pDrawing), m_entry(pEntry) {
    m_attributes = std::make_unique<CDesignList>(pEntry != nullptr ? pEntry->GetList() : nullptr);
    Load();
}

CNamedListEditRecord::CNamedListEditRecord(const CNamedListEditRecord& other) {
    CopyValues(other);
}

CNamedListEditRecord& CNamedListEditRecord::operator=(const CNamedListEditRecord& other) {
    if (this != &other)
        CopyValues(other);
    return *this;
}

CNamedListEditRecord::~CNamedListEditRecord() = default;

void CNamedListEditRecord::CopyValues(const CNamedListEditRecord& other) {
    m_name = other.m_name;
    m_listText1 = other.m_listText1;
    m_listText2 = other.m_listText2;
    m_drawingText1 = other.m_drawingText1;
    m_drawingText2 = other.m_drawingText2;
    m_propertyValue = other.m_propertyValue;
    m_useLetters = other.m_useLetters;
    m_sharedSymbol = other.m_sharedSymbol;
    m_hasAlternate = other.m_hasAlternate;
    m_entryCount = other.m_entryCount;
    m_attributes = std::make_unique<CDesignList>(nullptr);
    if (other.m_attributes != nullptr)
        m_attributes->CopyFrom(*other.m_attributes);
    m_drawing = nullptr;
    m_entry = nullptr;
}

void CNamedListEditRecord::SetTarget(CTitledDrawing* pDrawing, CListEntry* pEntry) {
    m_drawing = pDrawing;
    m_entry = pEntry;
    CNamedList* pList = GetList();
    if (m_attributes != nullptr)
        m_attributes->SetObject(pList);
    else
        m_attributes = std::make_unique<CDesignList>(pList);
}

CNamedList* CNamedListEditRecord::GetList() const {
    return m_drawing != nullptr && m_entry != nullptr ? m_entry->GetList() : nullptr;
}

bool CNamedListEditRecord::SharesOneSymbol() const {
    CNamedList* pList = GetList();
    if (pList == nullptr)
        return false;
    CStringListItem* pSymbol = m_entry->GetTarget(g_ignoredStatus);
    for (CStringListItem* pTarget : EntryTargets(pList))
        if (pTarget != pSymbol)
            return false;
    return true;
}

CString CNamedListEditRecord::EntrySuffix(int nIndex, int nCount, bool bLetters) {
    if (nCount == 1)
        return CString();
    if (bLetters && nCount <= kNamedListMaxLetterEntries)
        return CString(static_cast<char>('A' + nIndex));
    CString suffix;
    suffix.Format("%d", nIndex + 1);
    return suffix;
}

bool CNamedListEditRecord::IsLetterSuffix(const CString& suffix) {
    int nNumber = 0;
    return !suffix.IsEmpty() && std::sscanf(suffix.GetString(), "%d", &nNumber) != 1;
}

void CNamedListEditRecord::Load() {
    CNamedList* pList = GetList();
    if (pList == nullptr)
        return;
    CStringListItem* pSymbol = m_entry->GetTarget(g_ignoredStatus);
    m_name = pList->GetName(g_ignoredStatus);
    m_listText1 = pList->GetSecondText();
    m_listText2 = pList->GetFourthText();
    m_entryCount = pList->GetCount(g_ignoredStatus);
    m_hasAlternate = pSymbol != nullptr && pSymbol->GetDrawingNames().GetSize() > 1 ? 1 : 0;
    m_sharedSymbol = SharesOneSymbol() ? 1 : 0;
    if (m_sharedSymbol) {
        m_drawingText1 = m_drawing->GetText1();
        m_drawingText2 = m_drawing->GetText2();
        CAttribute* pProperty = m_drawing->FindUserProperty(AttrPropertyName(kPropertyName), g_ignoredStatus);
        m_propertyValue = pProperty != nullptr ? pProperty->GetValue(g_ignoredStatus) : CString();
    }
    m_useLetters = IsLetterSuffix(m_entry->GetEntryName()) ? 1 : 0;
    m_aliases.RemoveAll();
    AppendAliases(pList, m_aliases, g_ignoredStatus);
    if (m_attributes != nullptr)
        m_attributes->Fill();
}

void CNamedListEditRecord::Apply() {
    CNamedList* pList = GetList();
    if (pList == nullptr)
        return;
    CStatus status;
    CStringListItem* pSymbol = m_entry->GetTarget(status);
    CheckNotNull(pSymbol, status);

    pList->RenameTree(status, m_name);
    CheckWriteBack(status);
    pList->SetTexts(m_listText1, pList->GetThirdText(), m_listText2);
    pList->NotifyChanged(status);
    CheckWriteBack(status);

    ApplyAlternateDrawings(pList, pSymbol);
    if (m_sharedSymbol)
        ApplySharedSymbol(pList, pSymbol);
    for (CModelObject* pDrawing : ListDrawings(pList)) {
        CStatus ignored;
        static_cast<CTitledDrawing*>(pDrawing)->SetText3(ignored, m_listText1);
    }
    ApplyAliases(pList);
    if (m_attributes != nullptr)
        m_attributes->ApplyToObject(nullptr);
}

void CNamedListEditRecord::ApplyAlternateDrawings(CNamedList* pList, CStringListItem* pSymbol) {
    const int nViews = pSymbol->GetDrawingNames().GetSize();
    if (!m_hasAlternate && nViews > 1)
        RemoveAlternateDrawings(pList, pSymbol);
    else if (m_hasAlternate && nViews == 1)
        AddAlternateDrawings(pList, pSymbol);
}

void CNamedListEditRecord::RemoveAlternateDrawings(CNamedList* pList, CStringListItem* pSymbol) {
    const CString word = AlternateWord();
    if (m_sharedSymbol) {
        RemoveDrawingBySuffix(pSymbol, word);
        return;
    }
    for (CStringListItem* pTarget : EntryTargets(pList))
        RemoveDrawingBySuffix(pTarget, word);
}

void CNamedListEditRecord::AddAlternateDrawings(CNamedList* pList, CStringListItem* pSymbol) {
    const CString word = AlternateWord();
    CStatus status;
    CModelDocument* pDocument = m_drawing->GetDocument(status);
    CheckNotNull(pDocument, status);
    if (m_sharedSymbol) {
        AddAlternateDrawing(pDocument, pSymbol, m_name, word);
        return;
    }
    for (CStringListItem* pTarget : EntryTargets(pList))
        AddAlternateDrawing(pDocument, pTarget, pTarget != nullptr ? pTarget->GetName(status) : CString(),
                            word);
}

void CNamedListEditRecord::ApplySharedSymbol(CNamedList* pList, CStringListItem* pSymbol) {
    const CString propertyName = AttrPropertyName(kPropertyName);
    CStatus status;
    for (CModelObject* pObject : ListDrawings(pList)) {
        auto* pDrawing = static_cast<CTitledDrawing*>(pObject);
        pDrawing->SetText1(m_drawingText1);
        pDrawing->SetText2(m_drawingText2);
        pDrawing->NotifyChanged(status);
        CheckWriteBack(status);
        if (CAttribute* pProperty = pDrawing->FindUserProperty(propertyName, status)) {
            pProperty->SetValue(status, m_propertyValue);
            CheckWriteBack(status);
        } else {
            status.Clear();
            CheckNotNull(pDrawing->AddUserProperty(propertyName, m_propertyValue, status), status);
        }
    }
    for (int i = pList->GetCount(status) - 1; i >= m_entryCount; --i) {
        pList->RemoveAt(status, i);
        CheckWriteBack(status);
    }
    if (m_entryCount > kNamedListMaxLetterEntries)
        m_useLetters = 0;
    for (int i = 0; i < m_entryCount; ++i) {
        const CString suffix = EntrySuffix(i, m_entryCount, m_useLetters != 0);
        if (i < pList->GetCount(status)) {
            CListEntry* pEntry = pList->GetItem(i, status);
            CheckNotNull(pEntry, status);
            pEntry->SetEntryName(status, suffix);
            CheckWriteBack(status);
        } else {
            CheckNotNull(pList->InsertEntry(suffix, i, pSymbol, status), status);
        }
    }
}

void CNamedListEditRecord::ApplyAliases(CNamedList* pList) {
    CStatus status;
    CModelDocument* pDocument = pList->GetOwner();
    CheckNotNull(pDocument, status);
    CStringList current;
    AppendAliases(pList, current, status);
    for (POSITION pos = current.GetHeadPosition(); pos != nullptr;) {
        pDocument->RemoveNamedString(status, pList, current.GetNext(pos));
        CheckWriteBack(status);
    }
    for (POSITION pos = m_aliases.GetHeadPosition(); pos != nullptr;) {
        pDocument->AddNamedString(status, pList, m_aliases.GetNext(pos));
        CheckWriteBack(status);
    }
}
