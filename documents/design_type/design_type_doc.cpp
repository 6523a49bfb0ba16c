#include "documents/design_type/design_type_doc.h"

#include "app/design_app.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "foundation/app_exception.h"
#include "foundation/path_name.h"
#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/text.h"
#include "views/commands/edit_command.h"
#include "views/page_view.h"
#include "views/tools/drop_formats.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNCREATE(CDesignTypeDocBase, CSheetDocBase)
IMPLEMENT_DYNAMIC(CPinPositionSortedList, CSortedObList)
IMPLEMENT_DYNAMIC(CPinNameSortedList, CSortedObList)

namespace {

std::vector<CDrawObj*> SelectedObjects(const CSelectionSet& selection) {
    std::vector<CDrawObj*> objects;
    POSITION position = selection.GetStartPosition();
    while (position != nullptr)
        objects.push_back(selection.GetNextEntry(position)->GetSelectedObject());
    return objects;
}

bool IsPiece(const CDrawObj* pObj) {
    const WORD nType = static_cast<WORD>(pObj->GetType());
    return nType == kListSymbolPin || nType == kListUntaken;
}

// The number of a position text after its first character (T3: 3); 0 without one.
int PositionNumber(LPCSTR lpszText) {
    return lpszText != nullptr && lpszText[0] != '\0' ? std::atoi(lpszText + 1) : 0;
}

// Whether the whole text reads as a decimal number.
bool ReadsAsNumber(LPCSTR lpszText, long& rValue) {
    if (lpszText == nullptr || *lpszText == '\0')
        return false;
    char* pEnd = nullptr;
    rValue = std::strtol(lpszText, &pEnd, 10);
    return pEnd != nullptr && *pEnd == '\0';
}

CString PinName(CObject* pObj) {
    auto* pPin = dynamic_cast<CSymbolPinShape*>(pObj);
    return pPin != nullptr && pPin->GetRecord() != nullptr ? pPin->GetRecord()->GetNameText() : CString();
}

} // namespace

CDesignTypeDocBase::CDesignTypeDocBase() {
    CreateDocSettings();
}

CDesignTypeDocBase::~CDesignTypeDocBase() {
    DeleteContents();
}

void CDesignTypeDocBase::SetCurrentShape(CBoxGroupShape* pShape, CModelObject* pDrawing) {
    DeleteContents();
    m_pCurrentShape.reset(pShape);
    m_pCurrentDrawing = pDrawing;
    if (pShape != nullptr)
        m_pFrameShape = std::make_unique<CDrawRectObj>(pShape->m_rect.TopLeft(), pShape->m_rect.BottomRight(),
                                                       40, 0, PS_SOLID, BS_NULL, 0);
}

// ---- Adding and removing ----------------------------------------------------------------

BOOL CDesignTypeDocBase::AddObject(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts, BOOL) {
    if (static_cast<WORD>(pObj->GetType()) == kListUntaken)
        return TRUE;
    if (m_pCurrentShape != nullptr) {
        // A symbol writes what it takes into its drawing; a refusal there (reported by the
        // symbol) leaves the shape the caller's.
        auto* pSymbol = dynamic_cast<CSymbolBoxShape*>(m_pCurrentShape.get());
        const auto give = [&](CDrawObj* pShape, int nArgument) {
            // One the current shape holds already (an ungroup hands the group's children back)
            // stays as it is.
            if (CDrawGroup::ContainsObject(m_pCurrentShape.get(), pShape))
                return;
            if (pSymbol != nullptr)
                pSymbol->AddChildShape(pShape, this, nArgument);
            else
                m_pCurrentShape->AddShape(nArgument, pShape);
        };
        try {
            if (auto* pGroup = dynamic_cast<CDrawGroup*>(pObj);
                pGroup != nullptr && pObj->GetType() == kTypeGroup) {
                for (int i = 0; i < pGroup->GetChildCount(); ++i)
                    give(pGroup->GetChild(i), 1);
            } else {
                give(pObj, 0);
            }
        } catch (CException* pException) {
            pException->Delete();
            return FALSE;
        }
    }
    CDrawingDoc::AddObject(pObj, bRedraw, bUpdateCounts, TRUE);
    UpdateBounds();
    SetModifiedFlag(TRUE);
    if (m_pCurrentShape != nullptr) {
        const CSize page = GetPageSize();
        if (m_pCurrentShape->m_rect.right > page.cx || m_pCurrentShape->m_rect.bottom > page.cy)
            EnlargePage();
    }
    return TRUE;
}

int CDesignTypeDocBase::RemoveObject(CDrawObj* pObj) {
    // The frame is the document's own, kept with the current shape's extent.
    if (static_cast<WORD>(pObj->GetType()) == kListUntaken || pObj == m_pFrameShape.get())
        return 0;
    if (!UnindexObject(pObj)) {
        CObList* pGroups = GetTypeMap().Lookup(kTypeGroup);
        CDrawGroup* pHolder = nullptr;
        for (POSITION position = pGroups != nullptr ? pGroups->GetHeadPosition() : nullptr;
             position != nullptr && pHolder == nullptr;) {
            auto* pGroup = static_cast<CDrawGroup*>(pGroups->GetNext(position));
            if (CDrawGroup::ContainsObject(pGroup, pObj))
                pHolder = pGroup;
        }
        if (pHolder == nullptr)
            return 0;
        if (GetSelectionSet().FindEntry(pHolder) != nullptr)
            Deselect(pHolder, FALSE, FALSE);
        ExplodeGroup(pHolder);
        if (!UnindexObject(pObj))
            return 0;
    }
    // A delete command takes what its deletion removes, for its undo: the shape's element goes,
    // the shape itself is the command's. Otherwise the current shape deletes what it holds, and
    // anything else goes here.
    CEditCommand* pCommand = m_bHandingOver ? GetLastCommand() : nullptr;
    const bool bHandedOver = pCommand != nullptr && pCommand->TakeRemoved(pObj);
    auto release = [&](CDrawObj* pShape) {
        if (m_pCurrentShape != nullptr && CDrawGroup::ContainsObject(m_pCurrentShape.get(), pShape))
            m_pCurrentShape->RemoveChildShape(pShape, bHandedOver ? kKeepChildShape : 0);
        else if (!bHandedOver)
            delete pShape;
    };
    if (auto* pGroup = dynamic_cast<CDrawGroup*>(pObj); pGroup != nullptr && pObj->GetType() == kTypeGroup) {
        // A group handed over keeps its children.
        for (int i = 0; bHandedOver && i < pGroup->GetChildCount(); ++i)
            release(pGroup->GetChild(i));
        while (!bHandedOver && pGroup->GetChildCount() > 0) {
            CDrawObj* pChild = pGroup->GetChild(0);
            pGroup->DetachChild(pChild);
            release(pChild);
        }
    }
    release(pObj);
    SetModifiedFlag(TRUE);
    return 1;
}

void CDesignTypeDocBase::DeleteSelection() {
    m_bHandingOver = TRUE;
    CDrawingDoc::DeleteSelection();
    m_bHandingOver = FALSE;
}

CEditCommand* CDesignTypeDocBase::NewDeleteCommand(CDrawObj* pFirst, BOOL bUndoable) {
    // A copy would still name the elements the deletion takes out of the drawing.
    return new CDeleteObjectsCommand(this, pFirst, bUndoable, TRUE);
}

void CDesignTypeDocBase::ReleaseSharedChildren(CDrawGroup* pGroup) {
    for (int i = pGroup->GetChildCount() - 1; i >= 0; --i) {
        CDrawObj* pChild = pGroup->GetChild(i);
        if (m_pCurrentShape != nullptr && CDrawGroup::ContainsObject(m_pCurrentShape.get(), pChild))
            pGroup->DetachChild(pChild);
        else if (auto* pInner = dynamic_cast<CDrawGroup*>(pChild);
                 pInner != nullptr && pChild->GetType() == kTypeGroup)
            ReleaseSharedChildren(pInner);
    }
}

void CDesignTypeDocBase::ExplodeGroup(CDrawGroup* pGroup) {
    UnindexObject(pGroup);
    while (pGroup->GetChildCount() > 0) {
        CDrawObj* pChild = pGroup->GetChild(0);
        pGroup->DetachChild(pChild);
        if (auto* pInner = dynamic_cast<CDrawGroup*>(pChild);
            pInner != nullptr && pChild->GetType() == kTypeGroup) {
            CDrawingDoc::AddObject(pInner, FALSE, FALSE, TRUE);
            ExplodeGroup(pInner);
        } else {
            CDrawingDoc::AddObject(pChild, FALSE, FALSE, TRUE);
        }
    }
    delete pGroup;
}

void CDesignTypeDocBase::UpdateBounds() {
    if (m_pCurrentShape == nullptr || m_pFrameShape == nullptr)
        return;
    const CRect extent = m_pCurrentShape->m_rect;
    if (EqualRect(&extent, &m_pFrameShape->m_rect))
        return;
    m_pFrameShape->m_rect = extent;
    InvalidateRect(nullptr, TRUE, FALSE);
}

CRect CDesignTypeDocBase::GetExtentRect() const {
    return m_pCurrentShape != nullptr ? CRect(m_pCurrentShape->m_rect) : CRect(0, 0, 0, 0);
}

int CDesignTypeDocBase::Layout() {
    if (m_pCurrentShape == nullptr)
        return 100;
    const CRect extent = m_pCurrentShape->m_rect;
    CRect bounds;
    bounds.UnionRect(&m_pCurrentShape->m_rect, &extent);
    bounds.NormalizeRect();
    m_pFrameShape =
        std::make_unique<CDrawRectObj>(extent.TopLeft(), extent.BottomRight(), 40, 0, PS_SOLID, BS_NULL, 0);
    SetPageSize(CSize(kEnlargedPageSize, kEnlargedPageSize), TRUE);
    CRect client(0, 0, 0, 0);
    POSITION position = GetFirstViewPosition();
    while (position != nullptr) {
        if (auto* pView = dynamic_cast<CPageView*>(GetNextView(position))) {
            pView->GetClientRect(&client);
            break;
        }
    }
    const CSize page = GetPageSize();
    // Centred in the client area at 100 percent, with a margin of at least 60 where it fits.
    const auto place = [](int nClient, int nLow, int nHigh, int nPage) {
        int offset = (nClient >> 1) - ((nHigh - nLow) >> 1) - nLow;
        if (nLow + offset < 60)
            offset = nHigh - nLow < nPage ? std::min(60, nLow + nPage - nHigh) - nLow : -nLow;
        return offset;
    };
    CPoint offset(place(client.Width(), bounds.left, bounds.right, page.cx),
                  place(client.Height(), bounds.top, bounds.bottom, page.cy));
    m_pCurrentShape->SnapPointToGrid(offset);
    m_pCurrentShape->MoveBy(offset, TRUE);
    m_pFrameShape->MoveBy(offset, TRUE);
    CDrawingDoc::AddObject(m_pFrameShape.get(), FALSE, FALSE, FALSE);
    for (int nGroup = kLabelGroup; nGroup <= kFillsGroup; ++nGroup) {
        CDrawGroup* pGroup = m_pCurrentShape->GetGroup(nGroup);
        for (int i = pGroup != nullptr ? pGroup->GetChildCount() - 1 : -1; i >= 0; --i)
            CDrawingDoc::AddObject(pGroup->GetChild(i), FALSE, FALSE, FALSE);
    }
    return 100;
}

void CDesignTypeDocBase::DeleteKind83Elements() {
    auto* pDrawing = dynamic_cast<CGraphicContainer*>(m_pCurrentDrawing);
    if (pDrawing == nullptr)
        return;
    for (int i = pDrawing->GetElementCount() - 1; i >= 0; --i) {
        CGraphicElement* pElement = pDrawing->GetElement(i);
        if (pElement != nullptr && pElement->Kind() == WD_KIND_GRAPHIC83) {
            CStatus status;
            pDrawing->RemoveElement(status, pElement);
        }
    }
}

int CDesignTypeDocBase::EnlargePage() {
    SetPageSize(CSize(kEnlargedPageSize, kEnlargedPageSize), TRUE);
    return 100;
}

// ---- Edits of the selection -------------------------------------------------------------

BOOL CDesignTypeDocBase::AllSelected() const {
    return GetSelectionCount() == CountObjects();
}

BOOL CDesignTypeDocBase::PieceSelected() const {
    const std::vector<CDrawObj*> objects = SelectedObjects(GetSelectionSet());
    return std::any_of(objects.begin(), objects.end(), IsPiece);
}

void CDesignTypeDocBase::MoveSelectionBy(CPoint offset) {
    CDrawingDoc::MoveSelectionBy(offset);
    if (m_pCurrentShape != nullptr)
        m_pCurrentShape->RecalcRect();
    UpdateBounds();
    SetModifiedFlag(TRUE);
}

void CDesignTypeDocBase::DuplicateSelectionBy(CPoint offset) {
    CDrawingDoc::DuplicateSelectionBy(offset);
    UpdateBounds();
    SetModifiedFlag(TRUE);
}

void CDesignTypeDocBase::RotateSelection(int nAngle, CPoint center, int nFlag) {
    const BOOL bAll = AllSelected();
    if (!bAll && PieceSelected()) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    CDrawingDoc::RotateSelection(nAngle, center, nFlag);
    UpdateBounds();
    if (bAll)
        InvalidateRect(nullptr, TRUE, FALSE);
}

void CDesignTypeDocBase::MirrorSelection(BOOL bHorizontal, BOOL bVertical, CPoint center, int nFlag) {
    const BOOL bAll = AllSelected();
    if (!bAll && PieceSelected()) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    // Everything turns about the middle of the current shape, whatever point the tool gave.
    if (bAll && m_pCurrentShape != nullptr) {
        const CRect& extent = m_pCurrentShape->m_rect;
        center = CPoint((extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2);
    }
    CDrawingDoc::MirrorSelection(bHorizontal, bVertical, center, nFlag);
    if (bAll && m_pCurrentShape != nullptr) {
        m_pCurrentShape->RecalcRect();
        InvalidateRect(nullptr, TRUE, FALSE);
    }
    UpdateBounds();
}

BOOL CDesignTypeDocBase::CanGroupSelection() const {
    std::vector<CDrawObj*> objects = SelectedObjects(GetSelectionSet());
    std::erase(objects, m_pFrameShape.get());
    if (objects.size() < 2)
        return FALSE;
    const bool bPin = std::any_of(objects.begin(), objects.end(),
                                  [](CDrawObj* p) { return p->GetType() == kListSymbolPin; });
    const bool bMixed = std::any_of(objects.begin(), objects.end(),
                                    [&](CDrawObj* p) { return p->GetType() != objects.front()->GetType(); });
    if (bPin && bMixed)
        return FALSE;
    return std::all_of(objects.begin(), objects.end(), [](CDrawObj* p) { return p->CanGroup(); });
}

void CDesignTypeDocBase::GroupSelection() {
    if (!CanGroupSelection())
        return;
    // The frame stays the document's own, beside the group.
    if (m_pFrameShape != nullptr && GetSelectionSet().FindEntry(m_pFrameShape.get()) != nullptr)
        Deselect(m_pFrameShape.get(), FALSE, FALSE);
    CDrawingDoc::GroupSelection();
}

void CDesignTypeDocBase::DeleteContents() {
    DeselectAll(FALSE, FALSE, TRUE);
    // The lists only: their shapes are the current shape's, except those it did not take.
    CTypeMap& map = GetTypeMap();
    POSITION position = map.GetStartPosition();
    while (position != nullptr) {
        WORD nType = 0;
        CObList* pList = nullptr;
        map.GetNextAssoc(position, nType, pList);
        for (POSITION item = pList->GetHeadPosition(); item != nullptr;) {
            auto* pObj = static_cast<CDrawObj*>(pList->GetNext(item));
            if (pObj == m_pFrameShape.get())
                continue; // the document's own, deleted below
            if (m_pCurrentShape != nullptr && CDrawGroup::ContainsObject(m_pCurrentShape.get(), pObj))
                continue;
            // A group of the page may hold shapes of the current shape, which deletes them.
            if (auto* pGroup = dynamic_cast<CDrawGroup*>(pObj);
                pGroup != nullptr && pObj->GetType() == kTypeGroup)
                ReleaseSharedChildren(pGroup);
            delete pObj;
        }
    }
    map.RemoveAll();
    m_pCurrentShape.reset();
    m_pFrameShape.reset();
}

// ---- Clipboard --------------------------------------------------------------------------

void CDesignTypeDocBase::FillClipboard(COleDataSource* pDataSource) {
    CDrawingDoc::RenderClipboard(pDataSource);
    if (!IsEditable()) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    CObList objects;
    CLIPFORMAT cfFormat = GetGraphicObjectsFormat();
    const std::vector<CDrawObj*> selected = SelectedObjects(GetSelectionSet());
    if (selected.empty())
        return;
    if (AllSelected() && m_pCurrentShape != nullptr) {
        objects.AddTail(m_pCurrentShape.get());
    } else if (std::all_of(selected.begin(), selected.end(),
                           [](CDrawObj* p) { return p->GetType() == kListSymbolPin; })) {
        CPinPositionSortedList pins;
        for (CDrawObj* pObj : selected)
            pins.AddTail(pObj);
        pins.Sort();
        for (POSITION position = pins.GetHeadPosition(); position != nullptr;) {
            auto* pPin = static_cast<CSymbolPinShape*>(pins.GetNext(position));
            if (pPin->GetRecord() != nullptr)
                objects.AddTail(pPin->GetRecord());
        }
        cfFormat = GetPinRecordsFormat();
    } else {
        for (CDrawObj* pObj : selected)
            objects.AddTail(pObj);
    }
    if (objects.IsEmpty())
        return;
    if (HGLOBAL hBlock = WriteObjectListBlock(objects))
        pDataSource->CacheGlobalData(cfFormat, hBlock);
}

BOOL CDesignTypeDocBase::CanPaste(const COleDataObject* pDataObject) {
    return pDataObject != nullptr && pDataObject->IsDataAvailable(GetGraphicObjectsFormat());
}

// ---- Sorted pin lists -------------------------------------------------------------------

int CPinPositionSortedList::ComparePositions(int nSideA, LPCSTR lpszTextA, int nSideB, LPCSTR lpszTextB) {
    if (nSideA == nSideB)
        return PositionNumber(lpszTextA) - PositionNumber(lpszTextB);
    return lstrcmp(lpszTextA, lpszTextB);
}

int CPinPositionSortedList::Compare(CObject* a, CObject* b) {
    auto* pA = dynamic_cast<CObjectGroupShape*>(a);
    auto* pB = dynamic_cast<CObjectGroupShape*>(b);
    if (pA == nullptr || pB == nullptr)
        return 0;
    const CPinPosition positionA(pA, nullptr), positionB(pB, nullptr);
    return ComparePositions(positionA.GetSide(), positionA.GetText(), positionB.GetSide(),
                            positionB.GetText());
}

int CPinNameSortedList::CompareNames(LPCSTR lpszNameA, LPCSTR lpszNameB) {
    long nA = 0, nB = 0;
    if (ReadsAsNumber(lpszNameA, nA) && ReadsAsNumber(lpszNameB, nB))
        return nA < nB ? -1 : nA > nB ? 1 : 0;
    return lstrcmp(lpszNameA, lpszNameB);
}

int CPinNameSortedList::Compare(CObject* a, CObject* b) {
    const CString nameA = PinName(a), nameB = PinName(b);
    if (nameA.IsEmpty() != nameB.IsEmpty())
        return nameA.IsEmpty() ? -1 : 1;
    if (nameA.IsEmpty()) {
        CPinPositionSortedList positions;
        return positions.Compare(a, b);
    }
    return CompareNames(nameA, nameB);
}

void CDesignTypeDocBase::OnCloseDocument() {
    if (auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc))
        pProject->RemoveSheetDocument(this);
    CSheetDocBase::OnCloseDocument();
}

CString CDesignTypeDocBase::ComposeTitle(CModelObject* pObject) const {
    CString title;
    if (m_pModelDoc != nullptr) {
        const CString& path = m_pModelDoc->GetPathName();
        const CPathName name(path);
        title = CanOpenFile(path, 0) ? name.GetFileName() : name.m_strTitle;
    }
    title += " - ";
    CStatus status;
    title += pObject->GetName(status);
    return title;
}

BOOL CDesignTypeDocBase::WriteModelFile() {
    if (!CanOpenFile(m_pModelDoc->GetPathName(), 0)) {
        auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc);
        return pProject != nullptr && pProject->SaveDesign(nullptr, TRUE, 0, 0);
    }
    CModelEngine* pEngine = GetDesignApp() != nullptr ? GetDesignApp()->GetEngine() : nullptr;
    ThrowIfFailed(pEngine != nullptr ? pEngine->SaveDocument(m_pModelDoc) : CStatus(WD_E_GENERAL));
    return TRUE;
}

BOOL CDesignTypeDocBase::SaveShown(CModelObject* pShown, UINT nFailedMessage,
                                   const std::function<void()>& touch) {
    try {
        if (m_pModelDoc == nullptr || pShown == nullptr)
            ThrowStatusException(CStatus(WD_E_NOT_FOUND));
        touch();
        if (!WriteModelFile())
            return FALSE;
    } catch (CException* pException) {
        ReportCommandException(pException, nFailedMessage);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDesignTypeDocBase::ShowBuiltShape(UINT nFailedMessage, const std::function<void()>& build) {
    try {
        build();
    } catch (CException* pException) {
        SetCurrentShape(nullptr, nullptr);
        ReportCommandException(pException, nFailedMessage);
        return FALSE;
    }
    Layout();
    UpdateAllViews(nullptr, kHintCurrentPart, nullptr);
    return TRUE;
}

void CDesignTypeDocBase::SetTitleOf(LPCSTR lpszTitle, CModelObject* pShown) {
    if (lpszTitle != nullptr || pShown == nullptr) {
        CSheetDocBase::SetTitle(lpszTitle != nullptr ? lpszTitle : "");
        return;
    }
    CSheetDocBase::SetTitle(ComposeTitle(pShown));
}
