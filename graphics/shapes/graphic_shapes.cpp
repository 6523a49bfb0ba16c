/*
 * Ties pictures, vector groups and fill areas drawn on screen to the design elements that store
 * them. A shape is built from its element or by a tool; edits change the figure first and then
 * write the geometry back. Pictures on a sheet write through their wrapper, while shapes inside a
 * symbol write to the element relative to the symbol's body. Groups hold one polyline child for
 * each run of drawn strokes, with element points relative to the group's corner, so position and
 * points have to be written together. The maker functions at the end choose a shape by element
 * kind and are reached through a hook and a table.
 */
#include "graphics/shapes/graphic_shapes.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "elements/blocks/block_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/bitmap_archive.h"
#include "graphics/library/graphic_library.h"
#include "graphics/library/library_dialog.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/shape_makers.h"
#include "platform/afx/archive/archive.h"

#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CPictureShape, CDrawBitmap, 1)
IMPLEMENT_SERIAL(CGroupShape, CDrawGroup, 1)
IMPLEMENT_SERIAL(CFillAreaShape, CDrawFilledArea, 1)

namespace {

class CScreenDC : public CDC {
public:
    // The DC serves only as a device reference for DIB conversion; CDC's destructor deletes it
    // when the object leaves scope.
    CScreenDC() { CreateDC(nullptr, "DISPLAY", nullptr, nullptr); }
};

// The design object that holds an element (a symbol's drawing or graphic container).
CGraphicContainer* ContainerOf(CModelObject* pObject) {
    // The cast gives null both for a null object and for one of another class, so callers test the
    // result once for both cases.
    return dynamic_cast<CGraphicContainer*>(pObject);
}

CGraphicContainer* DesignObjectOf(CBoxGroupShape* pOwner) {
    return pOwner != nullptr ? ContainerOf(pOwner->GetDesignObject()) : nullptr;
}

// Without an owner the origin is (0, 0), so positions are then written unshifted.
CPoint BodyOrigin(CBoxGroupShape* pOwner) {
    return pOwner != nullptr ? pOwner->GetBody().TopLeft() : CPoint(0, 0);
}

// The element's position: the shape's top left corner relative to the owner's body, whose
// corner is returned for what the shape writes besides.
CPoint WriteBodyPosition(CGraphicElement* pElement, const CRect& rect, CBoxGroupShape* pOwner,
                         CStatus& status) {
    // With the body corner at (100, 50), a shape whose top left is (130, 80) is stored at (30,
    // 30).
    const CPoint o = BodyOrigin(pOwner);
    pElement->SetPosition(status, rect.left - o.x, rect.top - o.y);
    return o;
}

// Takes the shape's element out of the owner's design object; without one the shape keeps it.
void RemoveFromDesign(CBoxGroupShape* pOwner, CGraphicElement*& rpElement) {
    // The pointer comes in by reference so that the shape's own member is cleared below; a second
    // removal then stops at the null test.
    CGraphicContainer* pContainer = DesignObjectOf(pOwner);
    if (pContainer == nullptr || rpElement == nullptr)
        return;
    CStatus status;
    pContainer->RemoveElement(status, rpElement);
    // A failed removal is not reported to the caller; its status can only be read here.
    g_ignoredStatus = status;
    rpElement = nullptr;
}

} // namespace

// ---- CPictureShape ----------------------------------------------------------------------

CPictureShape::CPictureShape(CGraphicElement* pElement) : m_pElement(pElement) {
    LoadFromElement();
}

// The wrapper is told of this shape here and the destructor undoes it. The shape keeps both
// pointers without owning them.
CPictureShape::CPictureShape(CGraphicElement* pElement, CBlockElement* pWrapper)
    : m_pElement(pElement), m_pWrapper(pWrapper) {
    AttachShapeToObject(pWrapper, this);
    LoadFromElement();
}

CPictureShape::CPictureShape(CPoint corner, CPoint opposite, CBitmap* pBitmap)
    : CDrawBitmap(corner, opposite, pBitmap) {}

CPictureShape::~CPictureShape() {
    DetachShapeFromObject(m_pWrapper, this);
}

// The rectangle is taken before the picture is decoded, so an element with missing or unusable
// picture data still gives a shape of the right place and size, just without a bitmap.
void CPictureShape::LoadFromElement() {
    if (m_pElement == nullptr)
        return;
    RECT rect;
    m_pElement->GetRect(rect);
    m_rect = rect;
    // The bytes come from a design file: only a DIB that holds together becomes a picture.
    const std::vector<BYTE> dib = m_pElement->GetPicture();
    if (dib.empty())
        return;
    CScreenDC screen;
    HBITMAP hBitmap = nullptr;
    if (!CreateBitmapFromDIB(screen.m_hDC, hBitmap, dib.data(), dib.size()))
        return;
    m_pBitmap = std::make_unique<CBitmap>();
    // Attach hands the GDI handle to the CBitmap, which deletes it together with the shape's
    // bitmap.
    m_pBitmap->Attach(hBitmap);
    // The element's extent, where it records one; else the DIB's own size stays.
    if (m_pElement->GetValue(6) != 0 || m_pElement->GetValue(7) != 0)
        m_pBitmap->SetBitmapDimension(m_pElement->GetValue(6), m_pElement->GetValue(7));
}

// Does nothing without a container or a loaded bitmap. The element starts with an empty rectangle,
// and the closing WritePosition gives it its real place, so that call must stay last.
void CPictureShape::CreateElement(CBoxGroupShape* pOwner) {
    CGraphicContainer* pContainer = DesignObjectOf(pOwner);
    if (pContainer == nullptr || m_pBitmap == nullptr || m_pBitmap->m_hObject == nullptr)
        return;
    std::vector<BYTE> dib;
    {
        CScreenDC screen;
        // First of two calls: with a null buffer it only answers the size, and the second fills
        // the buffer sized from it. A zero from either one ends the creation before anything is
        // added to the container.
        const DWORD nSize = GetBitmapBitsSize(screen.m_hDC, *m_pBitmap, nullptr);
        dib.resize(nSize);
        if (nSize == 0 || GetBitmapBitsSize(screen.m_hDC, *m_pBitmap, dib.data()) == 0)
            AfxThrowMemoryException();
    }
    // This is the extent recorded with SetBitmapDimension, not the pixel size; GDI answers 0 by 0
    // when none was recorded, the case LoadFromElement tests for.
    const CSize extent = m_pBitmap->GetBitmapDimension();
    const RECT zero{0, 0, 0, 0};
    auto pElement = std::make_unique<CGraphicElement>(pContainer, zero, 0, 0, extent.cx, extent.cy,
                                                      static_cast<uint32_t>(dib.size()), dib.data());
    // The container takes ownership through the move; the shape keeps only a plain pointer, valid
    // until the element is removed.
    m_pElement = pContainer->AppendElement(std::move(pElement));
    CStatus status;
    pContainer->NotifyChanged(status);
    WritePosition(pOwner);
}

void CPictureShape::WritePosition(CBoxGroupShape* pOwner) {
    if (m_pElement == nullptr)
        return;
    CStatus status;
    const CPoint o = WriteBodyPosition(m_pElement, m_rect, pOwner, status);
    // The rectangle is stored relative to the body just like the position, so both must use the
    // same origin.
    m_pElement->SetRect(status, m_rect.left - o.x, m_rect.top - o.y, m_rect.right - o.x, m_rect.bottom - o.y);
    g_ignoredStatus = status;
}

void CPictureShape::RemoveElement(CBoxGroupShape* pOwner) {
    RemoveFromDesign(pOwner, m_pElement);
}

// Rectangle and position are separate values of the wrapper and both are written, in sheet
// coordinates. Each status is checked before the next setter reuses the variable.
int CPictureShape::WriteBack() {
    if (m_pWrapper == nullptr)
        return 1;
    CStatus status;
    m_pWrapper->SetRect(status, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    CheckWriteBack(status);
    m_pWrapper->SetPosition(status, m_rect.left, m_rect.top);
    CheckWriteBack(status);
    return 1;
}

void CPictureShape::ApplyObjectOp(int nArgument) {
    if (m_pWrapper == nullptr)
        return;
    CStatus status;
    m_pWrapper->ApplyOperation(status, nArgument);
    CheckWriteBack(status);
}

// Null is the normal answer for a picture with a wrapper, and callers must not take it as a
// failure: the copy exists in the database. Only a picture without a wrapper gives back a clone.
CDrawObj* CPictureShape::CloneOffset(CPoint offset, int nReserved) {
    if (m_pWrapper == nullptr) {
        CDrawObj* pClone = CDrawBitmap::CloneOffset(offset, nReserved);
        return pClone;
    }
    // The database gets the copy; the sheet makes its shape when it hears of it.
    CDrawingPage* pPage = m_pWrapper->GetPage();
    if (pPage == nullptr)
        return nullptr;
    CStatus status;
    CModelObject* pCopy = pPage->CopyBlockElement(m_pWrapper, status);
    CheckWriteBack(status);
    // A placed picture moves its element only: the picture's geometry goes along by hand.
    if (auto* pBlock = dynamic_cast<CBlockElement*>(pCopy)) {
        // The target is computed from this shape's rectangle, not read from the copy: a left edge
        // of 40 with an offset of 10 gives 50.
        CRect moved = m_rect;
        moved.OffsetRect(offset);
        pBlock->SetRect(status, moved.left, moved.top, moved.right, moved.bottom);
        CheckWriteBack(status);
        pBlock->SetPosition(status, moved.left, moved.top);
        CheckWriteBack(status);
    }
    return nullptr;
}

int CPictureShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    const int nResult = CDrawBitmap::MoveBy(offset, bWriteBack);
    if (nResult == 0 || !bWriteBack || m_pWrapper == nullptr)
        return 1;
    return WriteBack();
}

// The figure's own result is returned, and WriteBack's answer is not used. A figure that reports 0
// is not written.
int CPictureShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    const int nResult = CDrawBitmap::Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
    if (nResult != 0 && bWriteBack)
        WriteBack();
    return nResult;
}

int CPictureShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                          BOOL bWriteBack) {
    const int nResult =
        CDrawBitmap::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    if (nResult != 0 && bWriteBack)
        WriteBack();
    return nResult;
}

int CPictureShape::SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode,
                                     BOOL bWriteBack, const CLinkedObjList* pHandles) {
    const int nResult =
        CDrawBitmap::SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, bWriteBack, pHandles);
    // With the flag off the answer is 0 whatever the figure reported, so such a caller can't use
    // it to tell success.
    if (nResult == 0 || !bWriteBack)
        return 0;
    return WriteBack();
}

BOOL CPictureShape::EditProperties(int, int, CDrawObjDocument*) {
    return FALSE;
}

BOOL CPictureShape::WantsSelectionNotice(int, CDrawObjDocument*) {
    return FALSE;
}

// ---- CGroupShape ------------------------------------------------------------------------

namespace {

// The table holds nothing but the zero entry, so a group offers no commands of its own.
const DrawObjCommand kGroupShapeCommands[] = {{0, 0}};

} // namespace

// The element must not be null. Its values 0 and 1 are the group's corner, and child points are
// relative to it: with the corner at (200, 100), a stored point (5, 5) appears at (205, 105).
// Children that are not polylines get no shape.
CGroupShape::CGroupShape(CGraphicElement* pElement, int nColor) : m_pElement(pElement) {
    m_nColor = ShapeColor(nColor, kColorGroupShape);
    CStatus status;
    m_name = pElement->GetName(status);
    const CPoint origin(pElement->GetValue(0), pElement->GetValue(1));
    CKindIter children(pElement, 0);
    while (CGraphicElement* pChild = children.Next(status))
        if (pChild->GetKind(status) == WD_KIND_POLYLINE_GRAPHIC)
            AddChild(new CPolylineShape(pChild, m_nColor, origin));
    RecalcRect();
}

CGroupShape::CGroupShape(const CVectorStep* pVectors, const CString& name, CPoint origin, int nColor)
    : CDrawGroup(origin, origin) {
    Build(pVectors, name, origin, nColor);
}

// Turns a list of pen steps into polylines, one for each unbroken run of draw steps. Children are
// added to those already there, so a caller that rebuilds a group must empty it first. The step
// list is kept by pointer, not copied, and has to outlive the group. A null list gives a group
// without children.
void CGroupShape::Build(const CVectorStep* pVectors, const CString& name, CPoint origin, int nColor) {
    m_pVectors = pVectors;
    m_name = name;
    m_nColor = ShapeColor(nColor, kColorGroupShape);
    CPoint p = origin;
    const CVectorStep* pStep = pVectors;
    while (pStep != nullptr && !pStep->IsEnd()) {
        // Successive moves add up before a line starts. From origin (100, 100), a move with dx 10
        // and two draws with dx 5, StepY being 0 throughout, give one polyline from (110, 100)
        // through (115, 100) to (120, 100).
        while (!pStep->IsEnd() && !pStep->IsDraw()) {
            p.Offset(pStep->dx, pStep->StepY());
            ++pStep;
        }
        if (pStep->IsEnd())
            break; // a move with nothing drawn after it
        auto* pLine = new CPolylineShape(p, m_nColor, 0, 0);
        while (!pStep->IsEnd() && pStep->IsDraw()) {
            p.Offset(pStep->dx, pStep->StepY());
            pLine->AddPoint(p);
            ++pStep;
        }
        AddChild(pLine);
    }
    RecalcRect();
}

// Creates the group element at (0, 0) with its polylines inside and leaves m_pElement alone;
// placing and keeping the element is up to the caller. The group's rectangle must be current,
// because the children's points are written relative to it.
CGraphicElement* CGroupShape::MakeElementIn(CModelObject* pDesignObject) {
    CGraphicContainer* pContainer = ContainerOf(pDesignObject);
    if (pContainer == nullptr)
        ThrowStatusException(CStatus(WD_E_INVALID_ARG));
    CGraphicElement* pElement = pContainer->AppendElement(
        std::make_unique<CGraphicElement>(pContainer, WD_KIND_GRAPHIC48, std::vector<int32_t>{0, 0}));
    try {
        CStatus status;
        pElement->SetGroupName(status, m_name);
        CheckWriteBack(status);
        for (int i = 0; i < GetChildCount(); ++i)
            if (auto* pLine = dynamic_cast<CPolylineShape*>(GetChild(i)))
                pLine->CreateInGroupElement(this, pElement);
    } catch (...) {
        // A separate status takes the clean-up's result, and the half-built element is gone before
        // the first exception travels on.
        CStatus ignored;
        pContainer->RemoveElement(ignored, pElement);
        throw;
    }
    CStatus status;
    // The container hears of the change only once name and polylines are all in place.
    pContainer->NotifyChanged(status);
    return pElement;
}

void CGroupShape::CreateElement(CBoxGroupShape* pOwner) {
    CGraphicContainer* pContainer = DesignObjectOf(pOwner);
    if (pContainer == nullptr)
        return;
    m_pElement = MakeElementIn(pContainer);
    WritePosition(pOwner);
}

// Unlike the overload for a symbol's owner, this one neither stores the element in the shape nor
// writes its position.
CGraphicElement* CGroupShape::CreateElement(CModelObject* pDesignObject) {
    return MakeElementIn(pDesignObject);
}

void CGroupShape::WritePosition(CBoxGroupShape* pOwner) {
    if (m_pElement == nullptr)
        return;
    CStatus status;
    WriteBodyPosition(m_pElement, m_rect, pOwner, status);
    g_ignoredStatus = status;
    // The points are measured from the same corner that was just stored as the position. Writing
    // only one of the two would displace the drawing after a resize.
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* pLine = dynamic_cast<CPolylineShape*>(GetChild(i)))
            pLine->WriteGroupPoints(m_rect.TopLeft());
}

void CGroupShape::RemoveElement(CBoxGroupShape* pOwner) {
    RemoveFromDesign(pOwner, m_pElement);
}

// Vectors and name are copied but not the element pointer, so a clone never shares the source's
// database element.
void CGroupShape::CopyFrom(const CDrawObj* pSource) {
    CDrawGroup::CopyFrom(pSource);
    if (const auto* pGroup = dynamic_cast<const CGroupShape*>(pSource)) {
        m_pVectors = pGroup->m_pVectors;
        m_name = pGroup->m_name;
    }
}

// The clone is made in place and then moved as a group, so that the children move with the
// rectangle; the flag keeps this move from being written back.
CDrawObj* CGroupShape::CloneOffset(CPoint offset, int nReserved) {
    CDrawObj* pClone = CDrawObj::CloneOffset(CPoint(0, 0), nReserved);
    if (auto* pGroup = dynamic_cast<CGroupShape*>(pClone)) {
        pGroup->MoveBy(offset, FALSE);
        pGroup->RecalcRect();
    }
    return pClone;
}

// The base reshape is used only to find the target rectangle. The old one is then restored, and
// the children are moved and scaled to fit the target.
int CGroupShape::SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL,
                                   const CLinkedObjList* pHandles) {
    const CRect old = m_rect;
    CDrawObj::SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, FALSE, pHandles);
    const CRect n = m_rect;
    m_rect = old;
    // At least 1 is used as divisor, since a group made of one horizontal line has height 0.
    const int w = std::max(1, static_cast<int>(old.Width()));
    const int h = std::max(1, static_cast<int>(old.Height()));
    // Whole percentages: a width going from 200 to 300 gives 150, while 3 to 4 gives 133, so the
    // result may miss the target size slightly.
    const int sx = n.Width() * 100 / w;
    const int sy = n.Height() * 100 / h;
    MoveBy(CPoint(n.left - old.left, n.top - old.top), TRUE);
    Scale(sx, sy, n.TopLeft());
    RecalcRect();
    // Scaling can leave the group's corner off the target, so a last move puts it back there.
    if (m_rect.TopLeft() != n.TopLeft())
        MoveBy(CPoint(n.left - m_rect.left, n.top - m_rect.top), TRUE);
    return 1;
}

BOOL CGroupShape::IsHandleValid(int nHandle) const {
    return nHandle >= kHandleTopLeft && nHandle <= kHandleBottomRight;
}

// A hit inside the rectangle counts as a hit on the figure, so a group can be picked between its
// lines too.
int CGroupShape::HitTestHandle(CPoint& point, int nZoom) {
    const int nHit = CDrawObj::HitTestHandle(point, nZoom);
    return nHit == kHitInside ? kHitFigure : nHit;
}

int CGroupShape::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    return CDrawObj::DrawHandles(pDC, pCache, nZoom);
}

int CGroupShape::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                    const CPoint* pSecondDelta, int nMode) {
    // The resize is tried on a temporary clone that has no element, so dragging changes neither
    // this group nor the database.
    std::unique_ptr<CDrawObj> pCopy(CloneOffset(CPoint(0, 0), 0));
    if (pCopy == nullptr)
        return 0;
    pCopy->SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, FALSE);
    pCopy->DrawXor(pDC, pCache, nZoom, nullptr);
    return 1;
}

BOOL CGroupShape::WantsSelectionNotice(int, CDrawObjDocument*) {
    return TRUE;
}

// Exchanges the group's drawing for another one from the library, keeping its corner, colour and
// scale. Cancelling, or a name the library doesn't find, returns before anything has changed.
BOOL CGroupShape::EditProperties(int, int, CDrawObjDocument*) {
    CGraphicLibraryDlg dialog(this, nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CGraphicLibrary& library = GetGraphicLibrary();
    const CPoint corner = m_rect.TopLeft();
    int sx = 100;
    int sy = 100;
    // The scale must be read while the group still has its old drawing; 100 percent stands in when
    // the library can't tell it.
    if (!library.GetScale(this, sx, sy))
        sx = sy = 100;
    const CGroupShape* pChosen = library.Find(dialog.m_chosenName);
    if (pChosen == nullptr)
        return FALSE;

    // The new element is made before the old one goes: a refused creation leaves the group and
    // the database as they were.
    std::unique_ptr<CDrawGroup> pOldChildren;
    CGraphicElement* pOld = m_pElement;
    CGraphicContainer* pContainer = nullptr;
    CPoint elementPosition;
    if (pOld != nullptr) {
        CStatus status;
        pContainer = ContainerOf(pOld->GetOwnerObject(status));
        elementPosition = CPoint(pOld->GetValue(0), pOld->GetValue(1));
    }
    const CString oldName = m_name;
    const CVectorStep* pOldVectors = m_pVectors;
    // The old children are set aside, not deleted, because the error path below puts them back.
    std::vector<CDrawObj*> kept;
    for (int i = 0; i < GetChildCount(); ++i)
        kept.push_back(GetChild(i));
    RemoveAllChildren();
    Build(pChosen->m_pVectors, pChosen->m_name, corner, m_nColor);
    Scale(sx, sy, m_rect.TopLeft());
    RecalcRect();
    // Scaling may shift the drawing, so the new rectangle is brought back to the old corner before
    // any points are written relative to it.
    MoveBy(CPoint(corner.x - m_rect.left, corner.y - m_rect.top), FALSE);
    RecalcRect();
    if (pContainer != nullptr) {
        try {
            CGraphicElement* pNew = MakeElementIn(pContainer);
            CStatus status;
            // MakeElementIn leaves the new element at (0, 0), so it takes over the position that
            // was read from the old one.
            pNew->SetPosition(status, elementPosition.x, elementPosition.y);
            for (int i = 0; i < GetChildCount(); ++i)
                if (auto* pLine = dynamic_cast<CPolylineShape*>(GetChild(i)))
                    pLine->WriteGroupPoints(m_rect.TopLeft());
            pContainer->RemoveElement(status, pOld);
            m_pElement = pNew;
        } catch (...) {
            // The new children are deleted first, then children, name and vectors are restored
            // before the exception goes on. m_pElement still names the old element, as it is
            // changed only at the end of the try block.
            DeleteChildren(nullptr);
            for (CDrawObj* pChild : kept)
                AddChild(pChild);
            m_name = oldName;
            m_pVectors = pOldVectors;
            RecalcRect();
            throw;
        }
    }
    // Reached only when the exchange has succeeded; from here the old children can no longer be
    // needed.
    for (CDrawObj* pChild : kept)
        delete pChild;
    return TRUE;
}

BOOL CGroupShape::CanRotate() const {
    return FALSE;
}

// The name follows the base record, and reading must keep that order. The step list is not stored,
// so reading leaves m_pVectors as it was.
void CGroupShape::Serialize(CArchive& ar) {
    CDrawGroup::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name;
    } else {
        CString name;
        ar >> name;
        m_name = name;
    }
}

int CGroupShape::GetType() const {
    return kTypeGraphicShape;
}

int CGroupShape::GetDefaultColor() const {
    return kColorGroupShape;
}

const DrawObjCommand* CGroupShape::GetCommandTable() const {
    return kGroupShapeCommands;
}

// ---- CFillAreaShape ---------------------------------------------------------------------

CFillAreaShape::CFillAreaShape(CGraphicElement* pElement, int nColor)
    : CDrawFilledArea(CPoint(pElement->GetValue(0), pElement->GetValue(1)),
                      ShapeColor(nColor, kColorFillAreaShape), ShapeColor(nColor, kColorFillAreaShape),
                      pElement->GetValue(2), pElement->GetValue(3)),
      m_pElement(pElement) {}

// ---- The sheet's placed pictures ----------------------------------------------------------

namespace {

// The wrapper's block must be a graphic element of the picture kind; a null element, another class
// or another kind gives null.
CDrawObj* MakePlacedPictureShape(CModelObject* pElement, const CShapeMakeContext&) {
    auto* pWrapper = dynamic_cast<CBlockElement*>(pElement);
    auto* pPicture = pWrapper != nullptr ? dynamic_cast<CGraphicElement*>(pWrapper->GetBlock()) : nullptr;
    if (pPicture == nullptr || pPicture->Kind() != WD_KIND_PICTURE)
        return nullptr;
    return new CPictureShape(pPicture, pWrapper);
}

// The shapes of pictures, groups and fills inside the drawings that symbols, instances and net
// symbols show.
CDrawObj* MakeOtherDefinitionShape(CGraphicElement* pElement, int nColor) {
    // The kind alone decides the class. These shapes get no wrapper, and the colour is passed to
    // groups and fills but not to pictures.
    switch (pElement->Kind()) {
    case WD_KIND_PICTURE:
        return new CPictureShape(pElement);
    case WD_KIND_GRAPHIC48:
        return new CGroupShape(pElement, nColor);
    case WD_KIND_GRAPHIC83:
        return new CFillAreaShape(pElement, nColor);
    default:
        return nullptr;
    }
}

// Installed as soon as this unit is linked (the hook starts out null).
const bool s_bDefinitionShapesInstalled = (g_pfnMakeOtherDefinitionShape = &MakeOtherDefinitionShape, true);

} // namespace

// Sets the same hook as the static initialiser, so repeating it changes nothing. The table entry
// for placed pictures is made only here, so this must run before shapes are made through the
// table.
void RegisterGraphicShapeMakers() {
    g_pfnMakeOtherDefinitionShape = &MakeOtherDefinitionShape;
    CShapeMakerTable::Set(62, MakePlacedPictureShape);
}
