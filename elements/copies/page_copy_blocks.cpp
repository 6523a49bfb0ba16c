// The copies of the block-bound elements (kinds 55 to 63) and of the plain table elements (kinds
// 30 and 54) onto a page.
#include "dbcore/properties/property_item.h"
#include "elements/blocks/block_element.h"
#include "elements/pages/drawing_page.h"

#include <vector>

namespace {

using namespace wd_block_values;

const CBlockServices& Blocks() {
    return CBlockElement::Services();
}

std::vector<int32_t> ValuesOf(CModelObject* pBlock, std::initializer_list<UINT> ids) {
    std::vector<int32_t> values;
    for (UINT nId : ids) {
        CStatus status;
        values.push_back(Blocks().pfnGetValue != nullptr ? Blocks().pfnGetValue(pBlock, nId, status) : 0);
    }
    return values;
}

// The new block takes the source block's values of the ids through the block setters.
void TakeValues(CModelObject* pTo, CModelObject* pFrom, std::initializer_list<UINT> ids) {
    if (Blocks().pfnSetValue == nullptr)
        return;
    std::vector<int32_t> values = ValuesOf(pFrom, ids);
    size_t i = 0;
    for (UINT nId : ids)
        Blocks().pfnSetValue(pTo, nId, values[i++]);
}

void TakePoints(CModelObject* pTo, CModelObject* pFrom) {
    const CBlockServices& blocks = Blocks();
    if (blocks.pfnGetPointCount == nullptr || blocks.pfnGetPoint == nullptr ||
        blocks.pfnInsertPoint == nullptr)
        return;
    for (int i = 0, n = blocks.pfnGetPointCount(pFrom); i < n; ++i) {
        POINT p = blocks.pfnGetPoint(pFrom, i);
        blocks.pfnInsertPoint(pTo, p.x, p.y, i);
    }
}

constexpr std::initializer_list<UINT> kStyles2 = {kS1, kS2};
constexpr std::initializer_list<UINT> kStyles4 = {kS1, kS2, kS3, kS4};

// What every copy takes over once it is listed: the placement, the name, the frame and the user
// properties (in their order); then the property items (the copy's own ones go first).
void TakePlacement(CTableElement* pCopy, CTableElement* pSource) {
    CStatus ignored;
    pCopy->SetDisplayByte(ignored, pSource->GetDisplayByte());
    pCopy->SetOrientation(ignored, pSource->GetOrientation());
    pCopy->SetMirrored(ignored, pSource->IsMirrored());
    const CString* pName = pSource->GetNameAtom();
    if (pName != nullptr && !pName->IsEmpty())
        pCopy->SetName(ignored, *pName);
    RECT frame = pSource->GetFrame(ignored);
    pCopy->SetFrame(ignored, frame.left, frame.top, frame.right, frame.bottom);
    pCopy->CopyUserProperties(ignored, pSource);
}

void TakePropertyItems(CTableElement* pCopy, CTableElement* pSource) {
    CStatus ignored;
    while (pCopy->GetPropertyItems().GetSize() > 0) {
        const CShortPtrArray& items = pCopy->GetPropertyItems();
        pCopy->RemovePropertyItem(ignored, static_cast<CPropertyItem*>(items.GetAt(items.GetSize() - 1)));
    }
    const CShortPtrArray& from = pSource->GetPropertyItems();
    for (int i = 0; i < from.GetSize(); ++i)
        pCopy->AddPropertyItemCopy(ignored, *static_cast<CPropertyItem*>(from.GetAt(i)));
}

// The source's block; null with 0x80050c93 when its container holds none (a damaged record):
// there is nothing to make the copy from.
CModelObject* SourceBlock(CBlockElement* pSource, CStatus& status) {
    CModelObject* pBlock = pSource->GetBlock();
    if (pBlock == nullptr)
        status = WD_E_END_OF_ITERATION;
    return pBlock;
}

// The new element of the source's kind from construction values, at the source's place.
CBlockElement* NewLike(CDrawingPage* pPage, CBlockElement* pSource, const std::vector<int32_t>& values,
                       CStatus& status, const CString& text = CString(), const LOGFONT* pFont = nullptr) {
    return static_cast<CBlockElement*>(pPage->AddBlockElementOfKind(
        status, pSource->Kind(), values.data(), static_cast<int>(values.size()), pSource->GetX(),
        pSource->GetY(), pSource->GetOrientation(), text, pFont));
}

} // namespace

namespace {

// A copy made from the construction values of the ids, that then takes the style values.
CBlockElement* CopyWithValues(CDrawingPage* pPage, CBlockElement* pSource, CStatus& status,
                              std::initializer_list<UINT> construction, std::initializer_list<UINT> styles) {
    CModelObject* pFrom = SourceBlock(pSource, status);
    CBlockElement* pCopy =
        pFrom != nullptr ? NewLike(pPage, pSource, ValuesOf(pFrom, construction), status) : nullptr;
    if (pCopy != nullptr)
        TakeValues(pCopy->GetBlock(), pFrom, styles);
    return pCopy;
}

} // namespace

CBlockElement* CDrawingPage::CopyBlockElement55(CBlockElement* pSource, CStatus& status) {
    return CopyWithValues(this, pSource, status, {kC1x, kC1y, kC2x, kC2y}, kStyles4);
}

CBlockElement* CDrawingPage::CopyBlockElement56(CBlockElement* pSource, CStatus& status) {
    return CopyWithValues(this, pSource, status, {kX1, kY1, kX2, kY2}, kStyles2);
}

CBlockElement* CDrawingPage::CopyBlockElement57(CBlockElement* pSource, CStatus& status) {
    return CopyWithValues(this, pSource, status, {kLeft, kTop, kRight, kBottom, kX1, kY1, kX2, kY2},
                          kStyles2);
}

CBlockElement* CDrawingPage::CopyBlockElement58(CBlockElement* pSource, CStatus& status) {
    return CopyWithValues(this, pSource, status, {kLeft, kTop, kRight, kBottom}, kStyles4);
}

namespace {

// A polygon or polyline: the points in order, then the style values.
CBlockElement* CopyWithPoints(CDrawingPage* pPage, CBlockElement* pSource, CStatus& status,
                              std::initializer_list<UINT> styles) {
    CModelObject* pFrom = SourceBlock(pSource, status);
    CBlockElement* pCopy = pFrom != nullptr ? NewLike(pPage, pSource, {}, status) : nullptr;
    if (pCopy != nullptr) {
        TakePoints(pCopy->GetBlock(), pFrom);
        TakeValues(pCopy->GetBlock(), pFrom, styles);
    }
    return pCopy;
}

} // namespace

CBlockElement* CDrawingPage::CopyBlockElement59(CBlockElement* pSource, CStatus& status) {
    return CopyWithPoints(this, pSource, status, kStyles4);
}

CBlockElement* CDrawingPage::CopyBlockElement60(CBlockElement* pSource, CStatus& status) {
    return CopyWithPoints(this, pSource, status, kStyles2);
}

CBlockElement* CDrawingPage::CopyBlockElement61(CBlockElement* pSource, CStatus& status) {
    CModelObject* pFrom = SourceBlock(pSource, status);
    if (pFrom == nullptr)
        return nullptr;
    CStatus s;
    CString text = Blocks().pfnGetText != nullptr ? Blocks().pfnGetText(pFrom, s) : CString();
    const LOGFONT* pFont = Blocks().pfnGetFont != nullptr ? Blocks().pfnGetFont(pFrom, s) : nullptr;
    LOGFONT font{};
    if (pFont != nullptr)
        font = *pFont;
    CBlockElement* pCopy =
        NewLike(this, pSource, ValuesOf(pFrom, {kLeft, kTop, kRight, kBottom, kAnchorX, kAnchorY}), status,
                text, pFont != nullptr ? &font : nullptr);
    // The creator put the anchor at the element's position; a text read from a file may keep
    // it elsewhere.
    if (pCopy != nullptr)
        TakeValues(pCopy->GetBlock(), pFrom, {kAnchorX, kAnchorY});
    return pCopy;
}

CBlockElement* CDrawingPage::CopyBlockElement62(CBlockElement* pSource, CStatus& status) {
    CModelObject* pFrom = SourceBlock(pSource, status);
    if (pFrom == nullptr)
        return nullptr;
    std::vector<int32_t> values = ValuesOf(pFrom, {kC1x, kC1y, kC2x, kC2y});
    values.resize(8, 0);
    CBlockElement* pCopy = NewLike(this, pSource, values, status);
    if (pCopy != nullptr && Blocks().pfnCopyPicture != nullptr)
        Blocks().pfnCopyPicture(pCopy->GetBlock(), pFrom);
    return pCopy;
}

CModelObject* CDrawingPage::CopyBlockElement(CModelObject* pSource, CStatus& status) {
    status = 0;
    int nKind = wd_elem::KindOf(pSource);
    auto* pFrom = dynamic_cast<CTableElement*>(pSource);
    if (pFrom == nullptr || (nKind != 30 && (nKind < 54 || nKind > 63)) ||
        (nKind >= 55 && dynamic_cast<CBlockElement*>(pSource) == nullptr)) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    CTableElement* pCopy = nullptr;
    if (nKind >= 55 && nKind <= 62) {
        auto* pBlockSource = static_cast<CBlockElement*>(pSource);
        switch (nKind) {
        case 55:
            pCopy = CopyBlockElement55(pBlockSource, status);
            break;
        case 56:
            pCopy = CopyBlockElement56(pBlockSource, status);
            break;
        case 57:
            pCopy = CopyBlockElement57(pBlockSource, status);
            break;
        case 58:
            pCopy = CopyBlockElement58(pBlockSource, status);
            break;
        case 59:
            pCopy = CopyBlockElement59(pBlockSource, status);
            break;
        case 60:
            pCopy = CopyBlockElement60(pBlockSource, status);
            break;
        case 61:
            pCopy = CopyBlockElement61(pBlockSource, status);
            break;
        default:
            pCopy = CopyBlockElement62(pBlockSource, status);
            break;
        }
        if (pCopy == nullptr)
            return nullptr;
    } else {
        // The general path: the copy gets a container of its own that copies the source's, or
        // shares a named one (a named definition belongs to a collection, not to the element).
        CModelObject* pDefinition = pFrom->GetDefinition();
        CModelObject* pContainer = pDefinition;
        CStatus nameStatus;
        if (pDefinition != nullptr && pDefinition->GetName(nameStatus).IsEmpty()) {
            CStatus docStatus;
            pContainer = Blocks().pfnNewContainer != nullptr
                             ? Blocks().pfnNewContainer(GetDocument(docStatus))
                             : nullptr;
            if (pContainer == nullptr) {
                status = WD_E_NOT_AVAILABLE;
                return nullptr;
            }
            pContainer->CopyFrom(status, pDefinition);
            if (status.IsFailure()) {
                delete pContainer;
                return nullptr;
            }
        }
        int32_t nId = TakeElementId();
        if (nKind == 63)
            pCopy = new CBlockElement18(this, nId, CString(), pContainer);
        else
            pCopy = new CTableElement(this, nId, CString(), pContainer, nKind);
        AddCreatedElement(pCopy);
        CStatus ignored;
        pCopy->SetPosition(ignored, pFrom->GetX(), pFrom->GetY());
    }
    TakePlacement(pCopy, pFrom);
    TakePropertyItems(pCopy, pFrom);
    CEditSession::NoteCreated(this, pCopy);
    status = 0;
    return pCopy;
}
