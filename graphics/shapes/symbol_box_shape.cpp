/*
 * Draws a symbol definition as a box with grouped pins, labels, graphics and fills, and writes
 * edits back to the drawing behind it. Build turns the drawing's bounds, graphics and signals into
 * child shapes; AddChildShape, RemoveChildShape and WriteBackAll carry changes the other way. The
 * body rectangle is shared state: it is set through StoreBody, mostly after SnapRectToGrid has
 * widened it to the grid, and the pins read it to find their side and their stored points. A pin
 * made from a template has no signal until it has an owner and Commit has run.
 */
#include "graphics/shapes/symbol_box_shape.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/properties/property_item.h"
#include "elements/instances/instance_pin.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"
#include "platform/win/clipboard/clipboard.h"

#include <algorithm>
#include <iterator>
#include <string>

IMPLEMENT_SERIAL(CSymbolBoxShape, CBoxGroupShape, 1)
IMPLEMENT_SERIAL(CSymbolEntryShape, CSymbolBoxShape, 1)
IMPLEMENT_SERIAL(CSymbolObjectShape, CSymbolBoxShape, 1)
IMPLEMENT_SERIAL(CSymbolPinShape, CObjectGroupShape, 1)

namespace {

// The kinds and s_symbolFormats are parallel arrays: a kind and its clipboard format share one
// index, and the second array takes its size from the first.
constexpr int kSymbolFormatKinds[] = {33, 34, 35, 64, 76};
WORD s_entryShapeFormat = 0;
WORD s_symbolFormats[std::size(kSymbolFormatKinds)] = {};

} // namespace

// Must run before either format getter is used, because until then both answer 0. Windows gives
// the same number to every program that registers the same name, so the names are what ties copy
// and paste together between running instances.
void RegisterSymbolShapeClasses() {
    AfxClassInit(RUNTIME_CLASS(CSymbolBoxShape));
    AfxClassInit(RUNTIME_CLASS(CSymbolEntryShape));
    s_entryShapeFormat = static_cast<WORD>(RegisterClipboardFormatA("Wiredraw symbol entry"));
    for (size_t i = 0; i < std::size(kSymbolFormatKinds); ++i) {
        const std::string name = "Wiredraw symbol " + std::to_string(kSymbolFormatKinds[i]);
        s_symbolFormats[i] = static_cast<WORD>(RegisterClipboardFormatA(name.c_str()));
    }
    AfxClassInit(RUNTIME_CLASS(CSymbolObjectShape));
    AfxClassInit(RUNTIME_CLASS(CSymbolPinShape));
}

WORD GetEntryShapeClipboardFormat() {
    return s_entryShapeFormat;
}

// Answers 0 for a kind outside the table, which is also the value of a format that could not be
// registered.
WORD GetSymbolClipboardFormat(int nKind) {
    for (size_t i = 0; i < std::size(kSymbolFormatKinds); ++i)
        if (kSymbolFormatKinds[i] == nKind)
            return s_symbolFormats[i];
    return 0;
}

namespace {

// What a pin without item or number shows.
const char kNoPinText[] = "";

// The index of the group that the symbol routes a child to; -1: the child is not taken.
int SymbolGroupIndexForType(int nType) {
    // The plain figure types are tested by range before the switch. The type just after kTypeText
    // belongs to the graphics, although kTypeText itself goes to the labels.
    if ((nType >= 2128 && nType <= 2136) || nType == kTypeText + 1 || (nType >= 2146 && nType <= 2148))
        return kGraphicsGroup;
    switch (nType) {
    case kTypeText:
    case kTypeBitmap:
    case kTypeGraphicShape:
    case kTypeLabelShape:
        return kLabelGroup;
    case kTypeSymbolPinShape:
    case kTypeObjectGroupShape:
        return kPinsGroup;
    case kTypeFilledArea:
        return kFillsGroup;
    // Any other type gives -1, which GetChildGroupFor turns into null, so AddChildShape and
    // RemoveChildShape pass over such a shape without an error.
    default:
        return -1;
    }
}

// Snaps a coordinate down (bUp: up) to the step, for negative values too.
int SnapDown(int nValue, int nStep) {
    // With step 10, -13 has the rest 7 and goes down to -20, where plain integer division would
    // have cut it to -10.
    return nValue - FloorMod(nValue, nStep);
}
int SnapUp(int nValue, int nStep) {
    // With step 10, 13 has the rest 3 and goes up to 20, -13 has the rest 7 and goes up to -10,
    // and 20 stays where it is.
    const int nRest = FloorMod(nValue, nStep);
    return nRest == 0 ? nValue : nValue + nStep - nRest;
}

} // namespace

// ---- CSymbolBoxShape --------------------------------------------------------------------

CModelObject* CSymbolBoxShape::GetDesignObject() const {
    return m_pObject;
}

CDrawGroup* CSymbolBoxShape::GetChildGroupFor(const CDrawObj* pShape) const {
    if (pShape == nullptr)
        return nullptr;
    const int nIndex = SymbolGroupIndexForType(pShape->GetType());
    return nIndex < 0 ? nullptr : GetGroup(nIndex);
}

void CSymbolBoxShape::GetDiagonals(CLinearMap* pMap1, CLinearMap* pMap2) const {
    *pMap1 = m_map1;
    *pMap2 = m_map2;
}

// Sets the body together with the values derived from it. Assigning m_body alone would leave the
// diagonals and the centre describing the old box.
void CSymbolBoxShape::StoreBody(const CRect& body) {
    m_body = body;
    // The first map runs from the top left to the bottom right corner, the second from the bottom
    // left to the top right.
    m_map1.Init(body.left, body.top, body.right, body.bottom);
    m_map2.Init(body.left, body.bottom, body.right, body.top);
    m_centre = POINT{body.left + ((body.right - body.left) >> 1), body.top + ((body.bottom - body.top) >> 1)};
}

// Makes the smallest grid rectangle that covers the given one the new body. An empty rectangle
// changes nothing, so the old body stays. The flags choose whether pins and labels follow a
// changed body.
void CSymbolBoxShape::SnapRectToGrid(CRect rect, BOOL bFitPins, BOOL bMoveLabels) {
    if (rect.IsRectEmpty())
        return;
    const int s = std::max(1, GetGridStep());
    // An empty body marks a box whose position is being set afresh: it takes the rectangle without
    // adding the graphics and without moving pins or labels. An existing body must go on covering
    // its graphics.
    if (!m_body.IsRectEmpty()) {
        CRect graphics = GetGraphicsRect();
        if (!graphics.IsRectEmpty())
            rect.UnionRect(&rect, &graphics);
    }
    // Each edge moves outwards or stays: with step 10, (3, -4, 47, 52) becomes (0, -10, 50, 60).
    CRect result(SnapDown(rect.left, s), SnapDown(rect.top, s), SnapUp(rect.right, s),
                 SnapUp(rect.bottom, s));
    if (!m_body.IsRectEmpty() && result != m_body) {
        const CRect old = m_body;
        if (bFitPins)
            FitBodyToPins(result, old);
        if (bMoveLabels)
            MoveLabelsWithResize(result, old);
    }
    StoreBody(result);
}

// Fills the box from the drawing. The colour is settled before the graphics are made, because they
// are given it, and the body is set before any pin asks for it.
void CSymbolBoxShape::Build(CDrawing* pObject, BOOL bShowAllPins, BOOL bShowFills) {
    m_pObject = pObject;
    // A constructor may have made the groups already; existing children keep them from being made
    // a second time.
    if (GetChildCount() == 0)
        InitGroups();
    m_nColor = ShapeColor(pObject->GetColour(), kColorBoxGroupShape);
    CStatus status;
    SnapRectToGrid(CRect(pObject->GetBounds(status)), FALSE, FALSE);
    AddDefinitionGraphics(this, pObject, m_nColor, bShowFills, TRUE);
    CreateLabels(pObject);
    for (int i = 0; i < pObject->GetSlotCount(); ++i) {
        CSignalItem* pItem = pObject->GetSignalAt(i, status);
        // Slots can be empty. Unless all pins are wanted, a signal without the name-visible flag
        // is passed over, and its labels with it.
        if (pItem == nullptr || (!bShowAllPins && (pItem->GetFlags() & kPinFlagNameVisible) == 0))
            continue;
        GetPinsGroup()->AddChild(new CSymbolPinShape(pItem, this));
        for (int j = 0; j < pItem->GetLabelCount(); ++j)
            GetLabelsGroup()->AddChild(CreatePropertyLabelShape(pItem->GetLabel(j), pItem, 0, 0, nullptr));
    }
    // Runs after the last child is in, so that the extent covers them all; it also snaps the body
    // once more, this time with pin fitting.
    RecalcRect();
}

void CSymbolBoxShape::CreateLabels(CModelObject* pObject) {
    CBoxGroupShape::CreateLabels(pObject);
}

// Compares item pointers and gives the first match, so a null item finds the first pin that has no
// signal yet.
CSymbolPinShape* CSymbolBoxShape::FindPinShape(const CSignalItem* pItem) const {
    CDrawGroup* pPins = GetPinsGroup();
    for (int i = 0; pPins != nullptr && i < pPins->GetChildCount(); ++i) {
        auto* pPin = dynamic_cast<CSymbolPinShape*>(pPins->GetChild(i));
        if (pPin != nullptr && pPin->GetItem() == pItem)
            return pPin;
    }
    return nullptr;
}

void CSymbolBoxShape::RemoveLabelsOf(const CModelObject* pElement, CDrawObjDocument* pDoc) {
    // The labels are gathered first, because removing one changes the group that a direct walk
    // would be stepping through.
    std::vector<CLabelShape*> labels;
    CollectLabelsOf(pElement, labels);
    CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
    for (CLabelShape* pLabel : labels) {
        // With a shape document the deletion goes through the document; without one the box
        // removes the label and its element itself.
        if (pShapeDoc != nullptr)
            pShapeDoc->DeleteObject(pLabel);
        else
            RemoveChildShape(pLabel, 0);
    }
}

void CSymbolBoxShape::StoreLabelPositionsOf(const CModelObject* pElement) {
    std::vector<CLabelShape*> labels;
    CollectLabelsOf(pElement, labels);
    for (CLabelShape* pLabel : labels)
        pLabel->StorePosition(this);
}

// Finds the pin whose number comes last in text order, so "9" ranks above "10". Both results stay
// empty when no pin has a number.
void CSymbolBoxShape::HighestPinNumber(CString& name, CString& number) const {
    name.Empty();
    number.Empty();
    CDrawGroup* pPins = GetPinsGroup();
    for (int i = 0; pPins != nullptr && i < pPins->GetChildCount(); ++i) {
        auto* pPin = dynamic_cast<CSymbolPinShape*>(pPins->GetChild(i));
        if (pPin == nullptr || pPin->GetRecord() == nullptr)
            continue;
        const CString& candidate = pPin->GetRecord()->GetNumberText();
        if (candidate.Compare(number) > 0) {
            number = candidate;
            name = pPin->GetRecord()->GetNameText();
        }
    }
}

void CSymbolBoxShape::ApplyObjectOp(int nArgument) {
    ApplyElementOperation(m_pObject, nArgument);
}

CString CSymbolBoxShape::GetPinNameText(CObjectGroupShape* pPin, int nArgument) {
    auto* pShape = dynamic_cast<CSymbolPinShape*>(pPin);
    return pShape != nullptr ? pShape->GetNameQuery() : CBoxGroupShape::GetPinNameText(pPin, nArgument);
}

CString CSymbolBoxShape::GetPinNumberText(CObjectGroupShape* pPin, int nArgument) {
    auto* pShape = dynamic_cast<CSymbolPinShape*>(pPin);
    return pShape != nullptr ? pShape->GetNumberQuery() : CBoxGroupShape::GetPinNumberText(pPin, nArgument);
}

// ---- Children into the drawing ----------------------------------------------------------

void CSymbolBoxShape::AddAndCommit(CDrawObj* pChild, CDrawGroup* pGroup, CDrawObjDocument* pContext) {
    // The child joins its group before its element is made, so a failure has to take it out again.
    // The kind of child decides how the element is made: a label and the other symbol children
    // create theirs against this box, a pin commits its record.
    pGroup->AddChild(pChild);
    RunReported(6523, TRUE, [&] {
        try {
            const int nType = pChild->GetType();
            if (nType == kTypeLabelShape) {
                static_cast<CLabelShape*>(pChild)->CreateElement(this);
            } else if (auto* pPin = dynamic_cast<CSymbolPinShape*>(pChild)) {
                // Commit does nothing for a pin without an owner, so the owner has to be set
                // first.
                pPin->SetOwner(this);
                pPin->Commit(pContext);
            } else if (CSymbolChildShape* pSymbolChild = AsSymbolChild(pChild)) {
                pSymbolChild->CreateElement(this);
                // Graphics take on the colour of the box; a bitmap is left as it is.
                if (nType != kTypeBitmap)
                    pChild->SetColor(m_nColor);
            }
        } catch (...) {
            // Out of the box again, still the caller's.
            pGroup->DetachChild(pChild);
            throw;
        }
    });
}

void CSymbolBoxShape::AddChildShape(CDrawObj* pChild, CDrawObjDocument* pContext, BOOL bSkipIfPresent) {
    CDrawGroup* pGroup = GetChildGroupFor(pChild);
    if (pGroup == nullptr || (bSkipIfPresent && pGroup->IndexOfChild(pChild) >= 0))
        return;
    // The old body is snapped again once the child is in, and the union with the graphics then
    // makes room for it: with step 10, a body ending at 50 and graphics reaching 63 give a new
    // right edge of 70. The body does not shrink here.
    const CRect old = m_body;
    AddAndCommit(pChild, pGroup, pContext);
    SnapRectToGrid(old, TRUE, TRUE);
}

void CSymbolBoxShape::RemoveChildShape(CDrawObj* pShape, int nFlags) {
    CDrawGroup* pGroup = GetChildGroupFor(pShape);
    if (pGroup == nullptr || pGroup->IndexOfChild(pShape) < 0)
        return;
    // The database element goes first, while the shape is still there to lead to it. The body
    // keeps its size after a removal.
    if (auto* pPin = dynamic_cast<CSymbolPinShape*>(pShape))
        pPin->DeleteItem();
    else if (CSymbolChildShape* pChild = AsSymbolChild(pShape))
        pChild->RemoveElement(this);
    // A kept child has no element any more: adding it again makes a new one.
    if ((nFlags & kKeepChildShape) != 0)
        pGroup->DetachChild(pShape);
    else
        pGroup->RemoveChild(pShape);
}

void CSymbolBoxShape::WriteBackAll() {
    if (m_pObject == nullptr)
        return;
    CStatus status;
    // Stored coordinates count from the top left corner of the body, so a body of (100, 50, 160,
    // 90) is written as (0, 0, 60, 40).
    m_pObject->SetBounds(status, 0, 0, m_body.Width(), m_body.Height());
    for (CDrawGroup* pGroup : {GetPinsGroup(), GetGraphicsGroup(), GetLabelsGroup()}) {
        for (int i = 0; pGroup != nullptr && i < pGroup->GetChildCount(); ++i) {
            CDrawObj* pChild = pGroup->GetChild(i);
            // A pin without an item is created here, since Update hands it on to Commit.
            if (auto* pPin = dynamic_cast<CSymbolPinShape*>(pChild))
                pPin->Update(nullptr);
            else if (pChild->GetType() == kTypeLabelShape)
                static_cast<CLabelShape*>(pChild)->StorePosition(this);
            else if (CSymbolChildShape* pSymbolChild = AsSymbolChild(pChild))
                pSymbolChild->WritePosition(this);
        }
    }
}

void CSymbolBoxShape::Clear() {
    DeleteChildren(nullptr);
}

// ---- Geometry and the class-library operations ------------------------------------------

int CSymbolBoxShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    const int nResult = CBoxGroupShape::MoveBy(offset, bWriteBack);
    CRect body = m_body;
    body.OffsetRect(offset);
    // Emptying the body first makes the moved rectangle count as a fresh position. Otherwise the
    // union would take in the graphics, which the base class has just been asked to move.
    StoreBody(CRect(0, 0, 0, 0));
    SnapRectToGrid(body, FALSE, FALSE);
    return nResult;
}

int CSymbolBoxShape::RecalcRect() {
    const int nResult = CBoxGroupShape::RecalcRect();
    // The pins may be refitted here but the labels stay put. The result is that of the base class,
    // whatever the snapping does to the body.
    if (!m_body.IsRectEmpty())
        SnapRectToGrid(m_body, TRUE, FALSE);
    return nResult;
}

void CSymbolBoxShape::CopyFrom(const CDrawObj* pSource) {
    CBoxGroupShape::CopyFrom(pSource);
    if (auto* pBox = dynamic_cast<const CSymbolBoxShape*>(pSource)) {
        // Only the pointer is taken over, so both boxes present the same drawing.
        m_pObject = pBox->m_pObject;
        SnapRectToGrid(pBox->m_body, FALSE, FALSE);
    }
}

CDrawObj* CSymbolBoxShape::CloneOffset(CPoint offset, int nReserved) {
    auto* pClone = dynamic_cast<CSymbolBoxShape*>(CBoxGroupShape::CloneOffset(offset, nReserved));
    if (pClone != nullptr) {
        CRect body = m_body;
        body.OffsetRect(offset);
        pClone->m_pObject = m_pObject;
        // The body is stored without snapping, so the clone has exactly the size of this box, even
        // when the offset is no multiple of the grid step.
        pClone->StoreBody(body);
    }
    return pClone;
}

BOOL CSymbolBoxShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    // The drawing must hold the current positions before its properties are edited. They stay
    // written when the user cancels.
    WriteBackAll();
    CStatus status;
    auto pItem = ShapeServices().CreateDesignPropItem(
        m_pObject, AsShapeDocument(pDoc), m_pObject != nullptr ? m_pObject->GetDocument(status) : nullptr,
        nullptr, 0);
    if (pItem == nullptr || pItem->Edit() == 0)
        return FALSE;
    // The edit may have changed the colour, so it is read again: 48 becomes the class default 233,
    // any other value stands as it is.
    m_nColor = ShapeColor(m_pObject->GetColour(), kColorBoxGroupShape);
    GetGraphicsGroup()->SetColor(m_nColor);
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&m_rect, TRUE, FALSE);
    return TRUE;
}

void CSymbolBoxShape::Serialize(CArchive& ar) {
    // Old children go before loading, or the loaded ones would be added to them.
    if (ar.IsLoading())
        Clear();
    CDrawGroup::Serialize(ar);
    if (ar.IsStoring()) {
        // The edges are stored as four 32-bit values in the order left, top, right, bottom, and
        // loading must read them in that same order. The drawing pointer is not among the values
        // written here.
        ar << static_cast<int32_t>(m_body.left) << static_cast<int32_t>(m_body.top)
           << static_cast<int32_t>(m_body.right) << static_cast<int32_t>(m_body.bottom);
    } else {
        int32_t l = 0, t = 0, r = 0, b = 0;
        ar >> l >> t >> r >> b;
        // As in MoveBy, an empty body lets the loaded rectangle stand without a union with the
        // graphics just read.
        StoreBody(CRect(0, 0, 0, 0));
        SnapRectToGrid(CRect(l, t, r, b), FALSE, FALSE);
    }
}

// ---- CSymbolObjectShape and CSymbolEntryShape -------------------------------------------

CSymbolObjectShape::CSymbolObjectShape(CDrawing* pObject, BOOL bShowFills) {
    InitGroups();
    Build(pObject, TRUE, bShowFills);
}

// The entry is stored before Build runs, because each pin made there asks its owner for it to look
// up its number.
CSymbolEntryShape::CSymbolEntryShape(CDrawing* pObject, CListEntry* pEntry, BOOL bShowAllPins,
                                     BOOL bShowNames, BOOL bShowFills)
    : m_pEntry(pEntry), m_bShowNames(bShowNames) {
    CStatus status;
    m_pTarget = pEntry->GetTarget(status);
    // A missing target or list ends the construction before any group or child is made. A failure
    // status is passed on as it is; without one, not-found is reported.
    if (m_pTarget == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
    m_pOwnerList = reinterpret_cast<CModelObject*>(pEntry->GetList());
    if (m_pOwnerList == nullptr)
        ThrowStatusException(CStatus(WD_E_NOT_FOUND));
    InitGroups();
    Build(pObject, bShowAllPins, bShowFills);
}

// Names show when either the caller asked for them or bit 1 of the definition flags is set.
BOOL CSymbolEntryShape::ShowPinNames() const {
    return m_bShowNames || (wd_signal::DefinitionFlags(m_pObject) & 1) != 0;
}

BOOL CSymbolEntryShape::ShowPinNumbers() const {
    CStatus status;
    // Just kind 24 can hide its numbers, by leaving bit 2 of the flags clear. Other kinds show
    // them, and so does a box without an object.
    if (m_pObject != nullptr && m_pObject->GetKind(status) == 24)
        return (wd_signal::DefinitionFlags(m_pObject) & 2) != 0;
    return TRUE;
}

// Differs from the base class for pins alone: a pin placed past the end of its side stretches the
// body to reach it.
void CSymbolEntryShape::AddChildShape(CDrawObj* pChild, CDrawObjDocument* pContext, BOOL bSkipIfPresent) {
    auto* pPin = dynamic_cast<CSymbolPinShape*>(pChild);
    if (pPin == nullptr) {
        CSymbolBoxShape::AddChildShape(pChild, pContext, bSkipIfPresent);
        return;
    }
    CDrawGroup* pPins = GetPinsGroup();
    if (bSkipIfPresent && pPins->IndexOfChild(pPin) >= 0)
        return;
    const CRect old = m_body;
    AddAndCommit(pPin, pPins, pContext);
    CRect body = old;
    const CRect r = pPin->m_rect;
    const int nSide = pPin->GetSide(this, FALSE);
    // On the right or left side the pin's height is what counts. With a body from 0 to 50 and a
    // pin from 60 to 70, the middle 65 becomes the bottom edge, and step 10 then snaps it to 70.
    if (nSide == 0 || nSide == 1) {
        const int y = r.top + ((r.bottom - r.top) >> 1);
        if (y < body.top)
            body.top = y;
        else if (y > body.bottom)
            body.bottom = y;
    } else {
        const int x = r.left + ((r.right - r.left) >> 1);
        if (x < body.left)
            body.left = x;
        else if (x > body.right)
            body.right = x;
    }
    SnapRectToGrid(body, TRUE, TRUE);
}

// ---- CSymbolPinShape --------------------------------------------------------------------

CSymbolPinShape::CSymbolPinShape() = default;

// Shows an existing signal. Its number is not kept in the signal: it is the entry's value at the
// signal's index, and without an entry the pin has none.
CSymbolPinShape::CSymbolPinShape(CSignalItem* pItem, CSymbolBoxShape* pOwner)
    : m_pItem(pItem), m_pOwner(pOwner) {
    CStatus status;
    CListEntry* pEntry = pOwner != nullptr ? pOwner->GetEntry() : nullptr;
    m_pRecord = std::make_unique<CAttrRecord>(pItem, pEntry);
    const POINT pin = pItem->GetFirstPoint();
    const POINT label = pItem->GetSecondPoint();
    const CString number =
        pEntry != nullptr ? pEntry->GetValueAt(pItem->GetIndex(status), status) : CString();
    Build(pin.x, pin.y, label.x, label.y, pItem->GetDisplayName(status), number,
          (pItem->GetFlags() & kPinFlagInnerWedge) != 0, (pItem->GetFlags() & kPinFlagDot) != 0, FALSE, FALSE,
          pItem->GetKind(status) == WD_KIND_RANGE_SIGNAL, pOwner);
}

// Makes a pin that is not in any drawing yet. The left top corner serves as the pin end and the
// right bottom corner as the label end; SetOwner and Commit later give it a signal.
CSymbolPinShape::CSymbolPinShape(const CRect& rect, const CAttrRecord& templateRecord)
    : m_pRecord(std::make_unique<CAttrRecord>()) {
    m_pRecord->CopyFrom(templateRecord);
    Build(rect.left, rect.top, rect.right, rect.bottom, m_pRecord->m_name, m_pRecord->m_number,
          m_pRecord->GetInnerWedge(), m_pRecord->GetDot(), FALSE, FALSE, m_pRecord->m_nRanged, nullptr);
}

CSymbolPinShape::~CSymbolPinShape() = default;

CModelDocument* CSymbolPinShape::ItemDocument() const {
    CStatus status;
    return m_pItem != nullptr ? m_pItem->GetDocument(status) : nullptr;
}

// Answers 0 for right, 1 for left, 2 for top and 3 for bottom, judged by where the pin is drawn
// against the body.
int CSymbolPinShape::GetSide(CBoxGroupShape* pOwner, BOOL bFlag) {
    (void)bFlag;
    if (pOwner == nullptr)
        pOwner = m_pOwner;
    if (pOwner == nullptr)
        return CObjectGroupShape::GetSide(nullptr, bFlag);
    const CRect b = pOwner->GetBody();
    CRect p = GetGraphicsRect();
    p.NormalizeRect();
    // Without a segment there is no direction to go by, so position decides: a pin within the
    // body's width is at the top or bottom, any other at the left or right.
    if (m_nSegmentLength == 0) {
        if (p.left >= b.left && p.right <= b.right)
            return p.top < b.top ? 2 : 3;
        return p.left < b.left ? 1 : 0;
    }
    // A pin wider than high lies on the right or left. With a body of (0, 0, 50, 50), a pin of
    // (50, 18, 60, 22) is 10 wide, 4 high and ends past 50, so it is on the right. A square one
    // counts as vertical.
    if (p.bottom - p.top < p.right - p.left)
        return p.right > b.right ? 0 : 1;
    return p.top < b.top ? 2 : 3;
}

CAttrRecordBase* CSymbolPinShape::GetPinRecord() {
    return m_pRecord.get();
}

// Derives the signal's two points from the drawn pin, relative to the body's corner. With a body
// of (100, 100, 160, 150) and a pin of (160, 118, 180, 122) on the right, the middle height 120
// gives the pin point (60, 20) and the label point (60 + d, 20). The pin point is always put on
// the edge itself.
void CSymbolPinShape::PlaceItem() {
    if (m_pItem == nullptr || m_pOwner == nullptr)
        return;
    const CRect b = m_pOwner->GetBody();
    const CRect p = GetGraphicsRect();
    const int midX = p.left + ((p.right - p.left) >> 1);
    const int midY = p.top + ((p.bottom - p.top) >> 1);
    const int d = m_pRecord != nullptr ? m_pRecord->m_nLabelDistance : kAttrLabelDistance;
    CPoint pin, label;
    switch (GetSide(m_pOwner, FALSE)) {
    case 0:
        pin = CPoint(b.right - b.left, midY - b.top);
        label = CPoint(pin.x + d, pin.y);
        break;
    case 1:
        pin = CPoint(0, midY - b.top);
        label = CPoint(-d, pin.y);
        break;
    case 2:
        pin = CPoint(midX - b.left, 0);
        label = CPoint(pin.x, -d);
        break;
    default:
        pin = CPoint(midX - b.left, b.bottom - b.top);
        label = CPoint(pin.x, pin.y + d);
        break;
    }
    CStatus ignored;
    m_pItem->SetFirstPoint(ignored, pin.x, pin.y);
    m_pItem->SetSecondPoint(ignored, label.x, label.y);
}

// Creates the signal for the pin's record, in an order that lets a failure leave no half-made pin:
// find a slot, add the signal, add the number to the entry, and only then bind the shape to the
// signal.
void CSymbolPinShape::Commit(CDrawObjDocument* pContext) {
    if (m_pOwner == nullptr || m_pOwner->GetDrawing() == nullptr || m_pRecord == nullptr)
        return;
    CDrawing* pDrawing = m_pOwner->GetDrawing();
    CListEntry* pEntry = m_pOwner->GetEntry();
    const CString& name = m_pRecord->GetNameText();
    const CString& number = m_pRecord->GetNumberText();
    CStatus status;
    int nSlot = -1;
    bool bNewNumber = false;
    if (pEntry != nullptr && !number.IsEmpty()) {
        // A number the entry already holds keeps its slot, and nothing is added to the entry for
        // it.
        nSlot = pEntry->FindValue(number, status);
        if (nSlot < 0) {
            // The slot the entry would give a new value: its first empty one, else its end. The
            // number goes in there only once the pin exists.
            nSlot = pEntry->GetSlotCount();
            for (int i = 0; i < pEntry->GetSlotCount(); ++i)
                if (pEntry->GetValue(i) == nullptr) {
                    // With the slots "1", empty, "3", a new number "4" goes into slot 1; with no
                    // gap it would get slot 3.
                    nSlot = i;
                    break;
                }
            bNewNumber = true;
        }
    }
    // The search for the number may have left its own result in the status, which must not be
    // mistaken for the outcome of adding the signal.
    status = 0;
    CSignalItem* pItem = m_pRecord->m_nRanged != 0
                             ? pDrawing->AddRangeSignal(status, name, m_pRecord->GetTypeCode(), 0, 0, 0, 0,
                                                        m_pRecord->m_nNameVisible, nSlot)
                             : pDrawing->AddSignal(status, name, m_pRecord->GetTypeCode(), 0, 0, 0, 0,
                                                   m_pRecord->m_nNameVisible, nSlot);
    if (pItem == nullptr) {
        // This code gets a message of its own that names the pin number. Other failures pass on
        // their status, or a general error when there is none.
        if ((status.GetCode() & 0xFFFF) == 3851) {
            CString text = AsReportText(6538);
            text.Replace("%1", number);
            ThrowAppErrorText(text);
        }
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    }
    if (bNewNumber) {
        CStatus added;
        int nPosition = nSlot;
        pEntry->AddValue(added, number, nPosition, 0);
        // A signal whose number could not be stored is taken out again, so that drawing and entry
        // stay in agreement. The shape is still unbound at this point.
        if (added.IsFailure()) {
            CStatus ignored;
            pDrawing->RemoveSignal(ignored, pItem);
            ThrowStatusException(added);
        }
    }
    // PlaceItem does nothing without an item, so the binding comes first. The texts are built
    // last, from the record as it stands after Apply.
    m_pItem = pItem;
    m_pRecord->SetTarget(pItem, pEntry);
    PlaceItem();
    m_pRecord->Apply(this, InstanceContextOf(pContext));
    BuildTexts(m_pRecord->GetNameText(), m_pRecord->GetNumberText(), m_pOwner);
}

// Brings the signal up to date with the record and with the place where the pin is drawn now. A
// pin without a signal gets one through Commit, which does both itself.
void CSymbolPinShape::Update(CDrawObjDocument* pContext) {
    if (m_pItem == nullptr) {
        Commit(pContext);
        return;
    }
    if (m_pRecord != nullptr)
        m_pRecord->Apply(this, InstanceContextOf(pContext));
    PlaceItem();
}

void CSymbolPinShape::Rebuild() {
    if (m_pItem == nullptr || m_pOwner == nullptr || m_pRecord == nullptr)
        return;
    const CRect b = m_pOwner->GetBody();
    const POINT pin = m_pItem->GetFirstPoint();
    const POINT label = m_pItem->GetSecondPoint();
    // Removing from the end leaves the positions of the remaining children unchanged.
    while (GetChildCount() > 0)
        RemoveChild(GetChild(GetChildCount() - 1));
    // Reverses the offset of PlaceItem: a stored x of 60 in a body starting at 100 is drawn at
    // 160.
    Build(pin.x + b.left, pin.y + b.top, label.x + b.left, label.y + b.top, m_pRecord->GetNameText(),
          m_pRecord->GetNumberText(), m_pRecord->GetInnerWedge(), m_pRecord->GetDot(), FALSE, FALSE,
          m_pRecord->m_nRanged, m_pOwner);
}

void CSymbolPinShape::DeleteItem() {
    if (m_pItem == nullptr || m_pOwner == nullptr || m_pOwner->GetDrawing() == nullptr)
        return;
    CStatus status;
    m_pOwner->GetDrawing()->RemoveSignalAt(status, m_pItem->GetIndex(status));
    // The pointer is cleared at once, since the signal is no longer in the drawing. The record
    // stays, so a later Commit can make a new signal from it.
    m_pItem = nullptr;
    if (m_pRecord != nullptr)
        m_pRecord->SetTarget(nullptr, nullptr);
}

void CSymbolPinShape::SetItem(CSignalItem* pItem) {
    m_pItem = pItem;
    if (m_pRecord != nullptr)
        m_pRecord->SetTarget(pItem, m_pOwner != nullptr ? m_pOwner->GetEntry() : nullptr);
}

CString CSymbolPinShape::GetNameQuery() const {
    CStatus status;
    return m_pItem != nullptr ? CString(m_pItem->GetDisplayName(status)) : CString(kNoPinText);
}

// Reads the number from the entry at the signal's present index, not from the record, so an edit
// not yet applied does not show.
CString CSymbolPinShape::GetNumberQuery() const {
    CStatus status;
    CListEntry* pEntry = m_pRecord != nullptr ? m_pRecord->m_pEntry : nullptr;
    if (m_pItem == nullptr || pEntry == nullptr)
        return CString(kNoPinText);
    return pEntry->GetValueAt(m_pItem->GetIndex(status), status);
}

void CSymbolPinShape::BuildTexts(LPCSTR lpszName, LPCSTR lpszNumber, CBoxGroupShape* pOwner) {
    auto* pBox = dynamic_cast<CSymbolBoxShape*>(pOwner != nullptr ? pOwner : m_pOwner);
    // Either the pin's own record or the box can hide the name. The number is passed on unchanged.
    const bool bHidden = (m_pRecord != nullptr && m_pRecord->m_nNameVisible == 0) ||
                         (pBox != nullptr && !pBox->ShowPinNames());
    CObjectGroupShape::BuildTexts(bHidden ? kNoPinText : lpszName, lpszNumber, pOwner);
}

// The fonts come from the document of the signal, slot 0 for names and slot 1 for numbers. A pin
// without a signal has no document and uses the fonts of the base class.
void CSymbolPinShape::GetNameFont(LOGFONT* pFont) {
    if (CModelDocument* pDoc = ItemDocument())
        *pFont = *pDoc->GetFont(pDoc->GetFontSlot(0));
    else
        CObjectGroupShape::GetNameFont(pFont);
}

void CSymbolPinShape::GetNumberFont(LOGFONT* pFont) {
    if (CModelDocument* pDoc = ItemDocument())
        *pFont = *pDoc->GetFont(pDoc->GetFontSlot(1));
    else
        CObjectGroupShape::GetNumberFont(pFont);
}

void CSymbolPinShape::CopyFrom(const CDrawObj* pSource) {
    CObjectGroupShape::CopyFrom(pSource);
    if (auto* pPin = dynamic_cast<const CSymbolPinShape*>(pSource)) {
        m_pOwner = pPin->m_pOwner;
        if (pPin->m_pRecord != nullptr) {
            // Each pin edits its own record, so the copy gets a separate one. The signal is not
            // taken over here: two shapes would otherwise write to the same one.
            m_pRecord = std::make_unique<CAttrRecord>();
            m_pRecord->CopyFrom(*pPin->m_pRecord);
        }
    }
}

CDrawObj* CSymbolPinShape::CloneOffset(CPoint offset, int nReserved) {
    auto* pClone = dynamic_cast<CSymbolPinShape*>(CObjectGroupShape::CloneOffset(offset, nReserved));
    if (pClone != nullptr && pClone->m_pRecord != nullptr)
        pClone->m_pRecord->GetNumberText() = kNoPinText;
    return pClone;
}

BOOL CSymbolPinShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    // Label positions are saved before the edit, so that the signal's labels are stored where the
    // user last put them.
    if (m_pOwner != nullptr && m_pItem != nullptr)
        m_pOwner->StoreLabelPositionsOf(m_pItem);
    if (m_pRecord == nullptr || !PlacedShapeServices().EditPinRecord(m_pRecord.get(), m_pOwner))
        return FALSE;
    // The signal is updated before the redraw, because Rebuild takes its coordinates from the
    // stored points. If the update fails, the pin keeps its old drawing.
    if (!RunReported(6507, FALSE, [&] { Update(pDoc); }))
        return FALSE;
    Rebuild();
    return TRUE;
}
