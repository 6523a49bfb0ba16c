#include "dbcore/named_lists/string_list_item.h"

#include "dbcore/document/model_document.h"
#include "dbcore/objects/base_load_undo.h"
#include "dbcore/record_io.h"

using namespace wd_record;

namespace {

const char s_szEndOfNames[] = "";

CModelObject* CreateStringListItem(const CElementArgs& args) {
    return new CStringListItem(args.pDocument, args.strName);
}

const CKindTableRegistrar s_registrar(WD_KIND_STRING_LIST_ITEM, 0, nullptr, CreateStringListItem);

} // namespace

CStringListItem::CStringListItem(CModelDocument* pOwner, const CString& name)
    : CModelObject(TRUE), m_pOwner(pOwner), m_name(name) {
    m_drawingNames.SetSize(0, 2);
}

CStringListItem::CStringListItem(CModelDocument* pOwner) : CStringListItem(pOwner, CString()) {}

CStringListItem::~CStringListItem() = default;

void CStringListItem::Load(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, false);
}
void CStringListItem::Save(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, false);
}
void CStringListItem::Load2(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, true);
}
void CStringListItem::Save2(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, true);
}

void CStringListItem::LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    CBaseLoadUndo undo(this);
    LoadBaseAny(result, pStream, bSecondLayout);
    if (result < 0)
        return;
    CString name;
    CString source;
    CStringArray names;
    result = RunGuarded([&]() -> CStatus {
        ReadString(pStream, name);
        ReadString(pStream, source);
        const int16_t nCount = ReadI16(pStream);
        if (nCount < 0)
            ThrowBadRecord();
        for (int i = 0; i < nCount; ++i) {
            CString drawing;
            ReadString(pStream, drawing);
            names.Add(drawing);
        }
        return CStatus();
    });
    if (result < 0) {
        undo.Undo();
        return;
    }
    m_name = name;
    m_sourceDocument = source;
    m_drawingNames.Append(names);
}

void CStringListItem::SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    SaveBaseAny(result, pStream, bSecondLayout);
    if (result < 0)
        return;
    result = RunGuarded([&]() -> CStatus {
        WriteString(pStream, m_name);
        WriteString(pStream, m_sourceDocument);
        // The array cannot hold more than the 16-bit count says: AddDrawing is the only way in
        // besides a read, and both stop there.
        WriteI16(pStream, static_cast<int16_t>(m_drawingNames.GetSize()));
        for (int i = 0; i < m_drawingNames.GetSize(); ++i)
            WriteString(pStream, m_drawingNames[i]);
        return CStatus();
    });
}

void CStringListItem::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pOwner != nullptr)
        m_pOwner->FlagElement(m_pOwner->GetStringListItems(), m_name);
}

int CStringListItem::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_STRING_LIST_ITEM;
}

CModelDocument* CStringListItem::GetDocument(CStatus& status) {
    status.Clear();
    return m_pOwner;
}

CString CStringListItem::GetName(CStatus& status) const {
    status.Clear();
    return m_name;
}

void CStringListItem::CopyFrom(CStatus& result, CModelObject* pSource) {
    CopyUserProperties(result, pSource);
}

int CStringListItem::FindName(const CString& name) const {
    for (int i = 0; i < m_drawingNames.GetSize(); ++i)
        if (m_drawingNames[i].Compare(name) == 0)
            return i;
    return -1;
}

void CStringListItem::AddDrawing(CStatus& result, CModelObject* pDrawing) {
    result.Clear();
    CStatus status;
    const CString name = pDrawing->GetName(status);
    if (FindName(name) >= 0) {
        result = WD_E_DRAWING_NAME_PRESENT;
        return;
    }
    if (m_drawingNames.GetSize() >= INT16_MAX) { // the stored count is 16-bit
        result = WD_E_INVALID_ARG;
        return;
    }
    m_drawingNames.Add(name);
    NotifyChanged(status);
}

void CStringListItem::RemoveDrawing(CStatus& result, CModelObject* pDrawing) {
    result.Clear();
    CStatus status;
    const int nIndex = FindName(pDrawing->GetName(status));
    if (nIndex < 0) {
        result = WD_E_NOT_FOUND;
        return;
    }
    m_drawingNames.RemoveAt(nIndex);
    NotifyChanged(status);
}

void CStringListItem::ReplaceDrawingName(CStatus& result, const CString& oldName, const CString& newName) {
    result.Clear();
    const int nIndex = FindName(oldName);
    if (nIndex < 0) {
        result = WD_E_NOT_FOUND;
        return;
    }
    m_drawingNames[nIndex] = newName;
    CStatus status;
    NotifyChanged(status);
}

CModelObject* CStringListItem::FindDrawing(const CString& name, CStatus& status) {
    status.Clear();
    if (FindName(name) < 0 || m_pOwner == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    if (m_sourceDocument.IsEmpty())
        return m_pOwner->FindTitledDrawing(name, status);
    CModelObject* pCopy = m_pOwner->ResolveExternalTitledDrawing(m_sourceDocument, name);
    if (pCopy == nullptr)
        status = WD_E_NOT_FOUND;
    return pCopy;
}

CStringListIter* CStringListItem::CreateIterator(CStatus& status) {
    status.Clear();
    return new CStringListIter(this);
}

std::vector<CModelObject*> CStringListItem::WalkDrawings() {
    std::vector<CModelObject*> drawings;
    CStatus status;
    CStringListIter iter(this);
    while (CModelObject* pDrawing = iter.Next(status))
        drawings.push_back(pDrawing);
    return drawings;
}

void CStringListItem::SetDrawingNames(const CStringArray& names) {
    m_drawingNames.Copy(names);
}

CStringListIter::CStringListIter(CStringListItem* pItem) : CDbIterator(WD_ITER_STRING_LIST, pItem) {}

CModelObject* CStringListIter::Next(CStatus& status) {
    auto* pItem = static_cast<CStringListItem*>(m_pOwner);
    if (m_nPosition >= pItem->GetDrawingNames().GetSize()) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    const CString name = pItem->GetDrawingNames()[m_nPosition++];
    return pItem->FindDrawing(name, status);
}

const CString& CStringListIter::NextName(CStatus& status) {
    static CString s_name;
    auto* pItem = static_cast<CStringListItem*>(m_pOwner);
    status.Clear();
    if (m_nPosition >= pItem->GetDrawingNames().GetSize()) {
        status = WD_E_END_OF_ITERATION;
        s_name = s_szEndOfNames;
    } else {
        s_name = pItem->GetDrawingNames()[m_nPosition++];
    }
    return s_name;
}
