#include "graphics/shapes/label_shape.h"

#include "dbcore/document/model_document.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "foundation/app_exception.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/objects/link.h"
#include "graphics/objects/poly.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/property_items.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/typed_labels.h"
#include "platform/afx/archive/archive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CLabelShape, CDrawText, 1)

namespace {

constexpr DrawObjCommand kLabelCommands[] = {{2129, 2129}, {2130, 2130}, {0, 0}};

bool IsPinKind(int nKind) {
    return nKind >= 15 && nKind <= 18;
}

bool IsNetElementKind(int nKind) {
    return nKind == 23 || nKind == 37 || nKind == 38;
}

// The kinds whose labels are placed relative to their shape's body.
bool IsBodyKind(int nKind) {
    return nKind == 12 || nKind == 13 || IsNetElementKind(nKind) || nKind == 65;
}

bool IsPointListKind(int nKind) {
    return nKind >= 19 && nKind <= 22;
}

int CodeOfAngle(int nTenths) {
    const int nCode = RotationCodeOf(nTenths);
    return nCode >= 0 ? nCode : 0;
}

} // namespace

CLabelShape::CLabelShape(CPropertyItem* pItem, CModelObject* pObject, int dx, int dy) {
    CStatus status;
    Init(pItem->GetValueText(status), pItem, pObject, dx, dy, kLabelFontIndex, nullptr);
}

CLabelShape::~CLabelShape() = default;

int CLabelShape::GetDefaultColor() const {
    return kColorLabelShape;
}

int CLabelShape::GetClassFontIndex() const {
    return kLabelFontIndex;
}

int CLabelShape::GetType() const {
    return kTypeLabelShape;
}

int CLabelShape::GetOwnerKind() const {
    if (m_pItem == nullptr || m_pItem->GetOwner() == nullptr)
        return 0;
    return m_pItem->GetOwner()->Kind();
}

void CLabelShape::Init(LPCSTR lpszText, CPropertyItem* pItem, CModelObject* pObject, int dx, int dy,
                       int nFontIndex, CHierarchyContext*) {
    m_pItem = pItem;
    m_pObject = pObject;
    const CPoint anchor(dx + pItem->GetValue1(), dy + pItem->GetValue2());
    m_nColor = ShapeColor(pItem->GetColour(), GetDefaultColor());
    CStatus status;
    CModelDocument* pDoc = pItem->GetDocument(status);
    if (pDoc == nullptr || pItem->GetFontIndex() != 0) {
        const LOGFONT* pFont = pItem->GetFont(nFontIndex, status);
        SetFromLogFont(lpszText, anchor, anchor, pFont != nullptr ? *pFont : LOGFONT{}, 0);
    } else {
        SetFromFontRef(lpszText, anchor, anchor, pDoc, pDoc->GetFontSlot(nFontIndex), 0);
    }
    MeasureText(FALSE);
    const int nCode = pItem->GetOrigin();
    if (nCode != 0) {
        const CPoint centre(m_rect.left + ((m_rect.right - m_rect.left) >> 1),
                            m_rect.top + ((m_rect.bottom - m_rect.top) >> 1));
        CDrawText::Rotate(nCode * 90, centre, TRUE, 0, TRUE);
    }
}

void CLabelShape::Reload() {
    if (m_pItem == nullptr)
        return;
    m_nAngle = TenthsOfRotationCode(m_pItem->GetOrigin());
    CStatus status;
    if (m_pItem->GetFontIndex() != 0) {
        const LOGFONT* pFont = m_pItem->GetFont(GetClassFontIndex(), status);
        CGdiCache* pCache = GetAppGdiCache();
        m_pFontDoc = nullptr;
        m_nFont = pCache != nullptr && pFont != nullptr ? pCache->AddFont(pFont) : 0;
    } else if (CModelDocument* pDoc = m_pItem->GetDocument(status)) {
        m_pFontDoc = pDoc;
        m_nFont = pDoc->GetFontSlot(GetClassFontIndex());
    }
    m_nColor = ShapeColor(m_pItem->GetColour(), GetDefaultColor());
}

const LOGFONT* CLabelShape::GetDocumentFont() {
    CStatus status;
    CModelDocument* pDoc = m_pItem != nullptr ? m_pItem->GetDocument(status) : nullptr;
    return pDoc != nullptr ? pDoc->GetFont(pDoc->GetFontSlot(GetClassFontIndex())) : nullptr;
}

void CLabelShape::StorePosition(CBoxGroupShape* pOwner) {
    if (m_pItem == nullptr)
        return;
    const CPoint origin = pOwner != nullptr ? pOwner->GetBody().TopLeft() : CPoint(0, 0);
    CStatus status;
    m_pItem->SetPosition(status, static_cast<int16_t>(m_rect.left - origin.x),
                         static_cast<int16_t>(m_rect.top - origin.y));
    LogIgnoredStatus(status, "Storing a label's position");
    m_pItem->SetOrigin(status, CodeOfAngle(m_nAngle));
    LogIgnoredStatus(status, "Storing a label's rotation");
}

void CLabelShape::StoreAbsolutePosition() {
    StorePosition(nullptr);
}

int CLabelShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    const int nResult = CDrawText::MoveBy(offset, bWriteBack);
    if (m_pItem == nullptr)
        return nResult;
    CModelObject* pOwner = m_pItem->GetOwner();
    int nKind = pOwner != nullptr ? pOwner->Kind() : 0;
    if (IsPinKind(nKind)) {
        pOwner = PinOwnerOf(pOwner);
        nKind = pOwner != nullptr ? pOwner->Kind() : 0;
    }
    if (IsBodyKind(nKind)) {
        auto* pShape = dynamic_cast<CBoxGroupShape*>(GetObjectShape(pOwner));
        if (pShape != nullptr) {
            pShape->RecalcRect();
            if (bWriteBack)
                StorePosition(pShape);
        }
    } else if (IsPointListKind(nKind)) {
        StoreAbsolutePosition();
    }
    return nResult;
}

int CLabelShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    const int nResult = CDrawText::Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
    if (bWriteBack && m_pItem != nullptr) {
        CStatus status;
        m_pItem->SetOrigin(status, CodeOfAngle(m_nAngle));
        LogIgnoredStatus(status, "Storing a label's rotation");
    }
    return nResult;
}

int CLabelShape::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                        BOOL bWriteBack) {
    const int nResult = CDrawObj::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack);
    if (nResult != 0 && bWriteBack && m_pItem != nullptr) {
        CPoint stored(m_pItem->GetValue1(), m_pItem->GetValue2());
        MirrorPoint(stored, bHorizontal, bVertical, center);
        CStatus status;
        m_pItem->SetPosition(status, static_cast<int16_t>(stored.x), static_cast<int16_t>(stored.y));
        LogIgnoredStatus(status, "Storing a label's position");
    }
    return nResult;
}

int CLabelShape::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    auto* pDesignCache = dynamic_cast<CDesignGdiCache*>(pCache);
    const int nMode = pDesignCache != nullptr ? pDesignCache->m_nColorMode : 0;
    if (nMode == 2)
        pDesignCache->m_nColorMode = 1;
    const int nResult = CDrawText::Draw(pDC, pCache, nZoom);
    if (nMode == 2)
        pDesignCache->m_nColorMode = 2;
    return nResult;
}

CDrawObj* CLabelShape::CloneOffset(CPoint offset, int nReserved) {
    CDrawObj* pClone = CDrawText::CloneOffset(offset, nReserved);
    if (auto* pLabel = dynamic_cast<CLabelShape*>(pClone); pLabel != nullptr && m_pItem != nullptr) {
        CStatus status;
        pLabel->m_strName = m_pItem->GetName(status);
    }
    return pClone;
}

BOOL CLabelShape::WantsSelectionNotice(int, CDrawObjDocument* pDoc) {
    return !(InstanceContextOf(pDoc) != nullptr && m_pObject != nullptr &&
             IsNetElementKind(m_pObject->Kind()));
}

BOOL CLabelShape::Accepts(int) const {
    return IsNetElementKind(GetOwnerKind()) ? FALSE : TRUE;
}

BOOL CLabelShape::EditProperties(int nSelect, int, CDrawObjDocument* pDoc) {
    if (!WantsSelectionNotice(nSelect, pDoc) || m_pItem == nullptr)
        return FALSE;
    CHierarchyContext* pContext = InstanceContextOf(pDoc);
    CModelObject* pTarget = FindMirrorOf(pContext, m_pObject);
    CItemNameRequest request;
    request.pItem = m_pItem;
    request.pTarget = pTarget;
    request.pDoc = AsShapeDocument(pDoc);
    if (CGdiCache* pCache = GetAppGdiCache())
        request.color = pCache->GetColor(GetDefaultColor());
    request.logFont = GetLogFont();
    request.bWritable = Accepts(2) && pContext == nullptr;
    if (!ShapeServices().EditItemName(request))
        return FALSE;
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&m_rect, TRUE, FALSE);
    Reload();
    SetText(request.strText);
    MeasureText(FALSE);
    if (CShapeDocument* pShapeDoc = request.pDoc) {
        if (request.bNameChanged) {
            pShapeDoc->Deselect(this, TRUE, FALSE);
            pShapeDoc->OnLabelChange(m_pItem, pTarget);
        } else {
            pShapeDoc->OnLabelUpdate(m_pItem, pTarget, 1);
        }
        pShapeDoc->OnLabelEditEnd(nullptr);
    }
    return TRUE;
}

const DrawObjCommand* CLabelShape::GetCommandTable() const {
    return kLabelCommands;
}

void CLabelShape::MoveToFirstPoint(CDrawObj* pShape) {
    CPoint first;
    if (auto* pLink = dynamic_cast<CDrawLinkObj*>(pShape)) {
        if (pLink->GetSegmentCount() == 0)
            return;
        first = pLink->GetSegment(0)->m_ptStart;
    } else if (auto* pPolyline = dynamic_cast<CDrawPolyline*>(pShape)) {
        if (pPolyline->GetPointCount() == 0)
            return;
        first = pPolyline->m_points.front();
    } else {
        return;
    }
    MoveBy(CPoint(first.x - m_rect.left, first.y - m_rect.top), TRUE);
}

// ---- Placement ----------------------------------------------------------------------------

void CLabelShape::AutoPlace(CBoxGroupShape* pOwner) {
    if (pOwner == nullptr)
        return;
    const int nKind = m_pObject != nullptr ? m_pObject->Kind() : 0;
    if (nKind == 12 || nKind == 13) {
        pOwner->PlaceLabel(this);
        return;
    }
    const CRect b = pOwner->GetBody();
    CRect l = m_rect;
    l.NormalizeRect();
    const int nWidth = l.Width(), nHeight = l.Height();
    int x = 0, y = 0;
    bool bOverlapPass = true;
    if (IsPinKind(nKind)) {
        if (m_nAngle == 900)
            m_nAngle = 2700;
        else if (m_nAngle == 1800)
            m_nAngle = 0;
        CObjectGroupShape* pPin = pOwner->FindPinShape(m_pObject);
        if (pPin == nullptr)
            return;
        const CRect g = pPin->GetGraphicsRect();
        const std::vector<CPropertyItem*> items = PropertyItemsOf(m_pObject);
        const auto found = std::find(items.begin(), items.end(), m_pItem);
        const int k = found != items.end() ? static_cast<int>(found - items.begin()) : -1;
        switch (pPin->GetSide(pOwner, FALSE)) {
        case 0:
            x = g.right + 2;
            y = g.top + (g.Height() >> 1) + nHeight * (k - 1);
            break;
        case 1:
            x = g.left - nWidth - 2;
            y = g.top + (g.Height() >> 1) - nHeight * k;
            break;
        case 2:
            x = g.left + nWidth * (k - 1);
            y = g.top - nHeight;
            break;
        default:
            x = g.left - nWidth * k;
            y = g.bottom;
            break;
        }
        bOverlapPass = false;
    } else if (nKind >= 26 && nKind <= 28) {
        CObjectGroupShape* pPin = pOwner->FindPinShape(m_pObject);
        if (pPin == nullptr)
            return;
        const CRect g = pPin->GetGraphicsRect();
        switch (pPin->GetSide(pOwner, FALSE)) {
        case 0:
            x = g.right + 2;
            y = g.top + (g.Height() >> 1) - nHeight;
            break;
        case 1:
            x = g.left - nWidth - 2;
            y = g.top + (g.Height() >> 1) - nHeight;
            break;
        case 2:
            x = g.left + (g.Width() >> 1) + 2;
            y = g.top - nHeight;
            break;
        default:
            x = g.left + (g.Width() >> 1) + 2;
            y = g.bottom;
            break;
        }
    } else if (nKind == 24 || (nKind >= 33 && nKind <= 35) || nKind == 64) {
        x = b.right;
        y = b.bottom + 2;
    } else if (nKind == 65) {
        x = b.left;
        y = std::max(0, b.top - nHeight - 2);
    }

    if (bOverlapPass) {
        CDrawGroup* pLabels = pOwner->GetLabelsGroup();
        bool bMoved = true;
        while (bMoved && pLabels != nullptr) {
            bMoved = false;
            for (int i = 0; i < pLabels->GetChildCount(); ++i) {
                auto* pOther = dynamic_cast<CLabelShape*>(pLabels->GetChild(i));
                // The label's own old place is no obstacle.
                if (pOther == nullptr || pOther == this || pOther->m_pObject != m_pObject)
                    continue;
                CRect candidate(x, y, x + nWidth, y + nHeight), other = pOther->m_rect, common;
                other.NormalizeRect();
                if (!common.IntersectRect(candidate, other))
                    continue;
                if (nKind == 65) {
                    if (y == 0)
                        break;
                    y = std::max(0, y - common.Height() - 2);
                } else {
                    y += common.Height() + 2;
                }
                bMoved = true;
                break;
            }
        }
    }
    MoveBy(CPoint(x - m_rect.left, y - m_rect.top), TRUE);
}

// ---- Inside a symbol ----------------------------------------------------------------------

void CLabelShape::CreateElement(CBoxGroupShape* pOwner) {
    if (!m_bPending || pOwner == nullptr)
        return;
    m_pObject = pOwner->GetDesignObject();
    CStatus status(WD_E_GENERAL);
    CPropertyItem* pItem = nullptr;
    if (m_pObject != nullptr)
        pItem = AddPropertyItemTo(m_pObject, status, m_strName, GetLogFont(), kColorDefaultValue);
    if (pItem == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    m_pItem = pItem;
    pItem->SetPosition(status, static_cast<int16_t>(m_rect.left), static_cast<int16_t>(m_rect.top));
    LogIgnoredStatus(status, "Storing a label's position");
    pItem->SetOrigin(status, CodeOfAngle(m_nAngle));
    LogIgnoredStatus(status, "Storing a label's rotation");
    m_strName.Empty();
}

void CLabelShape::WritePosition(CBoxGroupShape* pOwner) {
    StorePosition(pOwner);
}

void CLabelShape::RemoveElement(CBoxGroupShape*) {
    if (m_pObject != nullptr && m_pItem != nullptr) {
        CStatus status;
        RemovePropertyItemFrom(m_pObject, status, m_pItem);
        if (status.IsFailure())
            ThrowStatusException(status);
    }
    m_pItem = nullptr;
    m_pObject = nullptr;
}

// ---- Creation by type ---------------------------------------------------------------------

int GetPropertyItemType(CPropertyItem* pItem) {
    if (pItem == nullptr || pItem->GetOwner() == nullptr)
        return WD_TYPE_TEXT;
    CStatus status;
    const CPropertyDesc* pDesc = pItem->GetOwner()->FindBuiltinProperty(pItem->GetName(status), status);
    return pDesc != nullptr ? pDesc->nType : WD_TYPE_TEXT;
}

CLabelShape* CreatePropertyLabelShape(CPropertyItem* pItem, CModelObject* pObject, int dx, int dy,
                                      CHierarchyContext* pContext) {
    if (pItem == nullptr)
        return nullptr;
    switch (GetPropertyItemType(pItem)) {
    case 2:
        return new CTypeLabelShape2(pItem, pObject, dx, dy, pContext);
    case 6:
        return new CTypeLabelShape6(pItem, pObject, dx, dy, pContext);
    case 7:
        return new CTypeLabelShape7(pItem, pObject, dx, dy, pContext);
    case 8:
        return new CTypeLabelShape8(pItem, pObject, dx, dy, pContext);
    case 9:
        return new CTypeLabelShape9(pItem, pObject, dx, dy, pContext);
    case 11:
        return new CTypeLabelShape11(pItem, pObject, dx, dy, pContext);
    case 12:
        return new CTypeLabelShape12(pItem, pObject, dx, dy, pContext);
    case 14:
        return new CTypeLabelShape14(pItem, pObject, dx, dy, pContext);
    default: {
        auto* pLabel = new CLabelShape();
        CStatus status;
        pLabel->Init(pItem->GetValueText(status), pItem, pObject, dx, dy, kLabelFontIndex, nullptr);
        return pLabel;
    }
    }
}
