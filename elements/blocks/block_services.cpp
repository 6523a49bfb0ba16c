// The block services over the database's graphic containers (CGraphicContainer) and graphic
// elements (CGraphicElement): what the block-bound elements of a sheet use unless something
// installs others.
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "elements/blocks/block_element.h"

#include <algorithm>
#include <vector>

using namespace wd_block_values;

namespace {

CGraphicElement* AsGraphic(CModelObject* pBlock) {
    return dynamic_cast<CGraphicElement*>(pBlock);
}

// Where each graphic kind keeps the value a property number shows; -1: the kind keeps none.
int ValueIndex(int nKind, UINT nPropertyId) {
    struct Slot {
        UINT nId;
        int nIndex;
    };
    static constexpr Slot kRect[] = {{kLeft, 0}, {kTop, 1}, {kRight, 2}, {kBottom, 3}};
    static constexpr Slot kCorners[] = {{kC1x, 0}, {kC1y, 1}, {kC2x, 2}, {kC2y, 3}};
    static constexpr Slot kEnds[] = {{kX1, 0}, {kY1, 1}, {kX2, 2}, {kY2, 3}};
    static constexpr Slot kStyles[] = {{kS1, 0}, {kS2, 1}, {kS3, 2}, {kS4, 3}};
    auto find = [nPropertyId](const auto& slots, int nOffset, int nCount) {
        for (int i = 0; i < nCount; ++i)
            if (slots[i].nId == nPropertyId)
                return slots[i].nIndex + nOffset;
        return -1;
    };
    auto first = [](std::initializer_list<int> found) {
        for (int n : found)
            if (n >= 0)
                return n;
        return -1;
    };
    switch (nKind) {
    case WD_KIND_GRAPHIC40:
        return first({find(kCorners, 0, 4), find(kStyles, 4, 4)});
    case WD_KIND_GRAPHIC41:
        return first({find(kEnds, 0, 4), find(kStyles, 4, 2)});
    case WD_KIND_GRAPHIC42:
        return first({find(kRect, 0, 4), find(kEnds, 4, 4), find(kStyles, 8, 2)});
    case WD_KIND_GRAPHIC43:
        return first({find(kRect, 0, 4), find(kStyles, 4, 4)});
    case WD_KIND_POLYGON:
        return find(kStyles, 0, 4);
    case WD_KIND_POLYLINE_GRAPHIC:
        return find(kStyles, 0, 2);
    case WD_KIND_TEXT_GRAPHIC:
        return first({find(kRect, 0, 4), nPropertyId == kAnchorX ? 4 : nPropertyId == kAnchorY ? 5 : -1});
    case WD_KIND_PICTURE: // g1 .. g4 are its rectangle
        return first({find(kCorners, 0, 4), find(kRect, 0, 4)});
    default:
        return -1;
    }
}

int StyleField(UINT nPropertyId) {
    switch (nPropertyId) {
    case kS1:
        return 1;
    case kS2:
        return 2;
    case kS3:
        return 3;
    case kS4:
        return 4;
    default:
        return 0;
    }
}

// Unnamed, colour 48, kind 2, no user properties: the private body of one element.
CModelObject* NewContainer(CModelDocument* pDocument) {
    return new CGraphicContainer(pDocument, CString(), WD_CONTAINER_COLOUR, WD_KIND_GRAPHIC_CONTAINER, FALSE);
}

void AddGraphic(CModelObject* pContainer, int nKind, const int32_t* pValues, int nCount, const CString& text,
                const LOGFONT* pFont) {
    auto* pTo = dynamic_cast<CGraphicContainer*>(pContainer);
    int nKept = CGraphicElement::ValueCount(nKind);
    if (pTo == nullptr || nKept == 0)
        return;
    std::vector<int32_t> v(pValues, pValues + std::max(nCount, 0));
    v.resize(static_cast<size_t>(std::max(nKept, 10)), 0);
    std::unique_ptr<CGraphicElement> pGraphic;
    RECT rect{v[0], v[1], v[2], v[3]};
    CStatus status;
    if (nKind == WD_KIND_TEXT_GRAPHIC) {
        pGraphic = std::make_unique<CGraphicElement>(pTo, rect, v[4], v[5], int16_t(0), text);
        if (pFont != nullptr)
            pGraphic->SetFont(status, *pFont);
    } else if (nKind == WD_KIND_PICTURE) {
        // Picture bytes do not travel as construction values: the picture starts without any.
        pGraphic = std::make_unique<CGraphicElement>(pTo, rect, v[4], v[5], v[6], v[7], 0u, nullptr);
    } else {
        v.resize(static_cast<size_t>(nKept));
        pGraphic = std::make_unique<CGraphicElement>(pTo, nKind, std::move(v));
    }
    pTo->AppendElement(std::move(pGraphic));
    pTo->NotifyChanged(status);
}

CModelObject* FirstGraphic(CModelObject* pContainer, int nFilter) {
    auto* pFrom = dynamic_cast<CGraphicContainer*>(pContainer);
    if (pFrom == nullptr)
        return nullptr;
    CStatus status;
    std::unique_ptr<CElementIter> pIter = pFrom->CreateElementIterator(status, nFilter);
    return pIter != nullptr ? pIter->Next(status) : nullptr;
}

CStatus Move(CModelObject* pBlock, int32_t dx, int32_t dy) {
    CStatus result(WD_E_INVALID_ARG);
    if (CGraphicElement* p = AsGraphic(pBlock))
        p->MoveBy(result, dx, dy);
    return result;
}

int32_t GetValue(CModelObject* pBlock, UINT nPropertyId, CStatus& status) {
    CGraphicElement* p = AsGraphic(pBlock);
    int nIndex = p != nullptr ? ValueIndex(p->Kind(), nPropertyId) : -1;
    if (nIndex < 0 || nIndex >= p->GetValueCount()) {
        status = WD_E_INVALID_ARG;
        return 0;
    }
    status = 0;
    return p->GetValue(nIndex);
}

CStatus SetValue(CModelObject* pBlock, UINT nPropertyId, int32_t value) {
    CGraphicElement* p = AsGraphic(pBlock);
    CStatus result(WD_E_INVALID_ARG);
    if (p == nullptr || ValueIndex(p->Kind(), nPropertyId) < 0)
        return result;
    if (int nField = StyleField(nPropertyId)) {
        p->SetField(result, nField, value);
    } else if (p->Kind() == WD_KIND_PICTURE) {
        // The picture's geometry is set whole, with the one value replaced.
        RECT r;
        p->GetRect(r);
        LONG* pEdges[] = {&r.left, &r.top, &r.right, &r.bottom};
        *pEdges[ValueIndex(WD_KIND_PICTURE, nPropertyId)] = value;
        p->SetRect(result, r.left, r.top, r.right, r.bottom);
    } else {
        p->SetCoordinate(result, nPropertyId, value);
    }
    return result;
}

CString GetText(CModelObject* pBlock, CStatus& status) {
    CGraphicElement* p = AsGraphic(pBlock);
    status = p != nullptr && p->Kind() == WD_KIND_TEXT_GRAPHIC ? 0 : WD_E_INVALID_ARG;
    return status == 0 ? p->GetText() : CString();
}

CStatus SetText(CModelObject* pBlock, const CString& text) {
    CStatus result(WD_E_INVALID_ARG);
    if (CGraphicElement* p = AsGraphic(pBlock))
        p->SetText(result, text);
    return result;
}

const LOGFONT* GetFont(CModelObject* pBlock, CStatus& status) {
    CGraphicElement* p = AsGraphic(pBlock);
    if (p == nullptr || p->Kind() != WD_KIND_TEXT_GRAPHIC) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    return p->GetFont(status);
}

CStatus SetFont(CModelObject* pBlock, const LOGFONT& font) {
    CGraphicElement* p = AsGraphic(pBlock);
    CStatus result(WD_E_INVALID_ARG);
    if (p != nullptr && p->Kind() == WD_KIND_TEXT_GRAPHIC)
        p->SetFont(result, font);
    return result;
}

int GetPointCount(CModelObject* pBlock) {
    CGraphicElement* p = AsGraphic(pBlock);
    return p != nullptr ? p->GetPointCount() : 0;
}

POINT GetPoint(CModelObject* pBlock, int nIndex) {
    CGraphicElement* p = AsGraphic(pBlock);
    if (p == nullptr || nIndex < 0 || nIndex >= p->GetPointCount())
        return POINT{0, 0};
    uint32_t nWord = p->GetPackedPoint(nIndex);
    return POINT{static_cast<LONG>(nWord >> 16), static_cast<LONG>(nWord & 0xFFFF)};
}

CStatus InsertPoint(CModelObject* pBlock, int32_t x, int32_t y, int nIndex) {
    CStatus result(WD_E_INVALID_ARG);
    if (CGraphicElement* p = AsGraphic(pBlock))
        p->InsertPoint(result, x, y, nIndex);
    return result;
}

CStatus CopyPicture(CModelObject* pTo, CModelObject* pFrom) {
    CGraphicElement* p = AsGraphic(pTo);
    CGraphicElement* q = AsGraphic(pFrom);
    CStatus result(WD_E_INVALID_ARG);
    if (p != nullptr && q != nullptr && p->Kind() == WD_KIND_PICTURE && q->Kind() == WD_KIND_PICTURE) {
        p->CopyFrom(result, q);
        CStatus ignored;
        p->NotifyChanged(ignored);
    }
    return result;
}

} // namespace

CBlockServices GraphicBlockServices() {
    CBlockServices s;
    s.pfnNewContainer = &NewContainer;
    s.pfnAddGraphic = &AddGraphic;
    s.pfnFirstGraphic = &FirstGraphic;
    s.pfnMove = &Move;
    s.pfnGetValue = &GetValue;
    s.pfnSetValue = &SetValue;
    s.pfnGetText = &GetText;
    s.pfnSetText = &SetText;
    s.pfnGetFont = &GetFont;
    s.pfnSetFont = &SetFont;
    s.pfnGetPointCount = &GetPointCount;
    s.pfnGetPoint = &GetPoint;
    s.pfnInsertPoint = &InsertPoint;
    s.pfnCopyPicture = &CopyPicture;
    return s;
}
