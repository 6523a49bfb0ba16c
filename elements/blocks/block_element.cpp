#include "elements/blocks/block_element.h"

#include "dbcore/properties/property_desc.h"
#include "elements/pages/drawing_page.h"

namespace {

// Made on first use, so that services installed during start-up are never overwritten.
CBlockServices& Blocks() {
    static CBlockServices s_blocks = GraphicBlockServices();
    return s_blocks;
}

// The block-graphic kind and the element iterator filter of an element kind.
int GraphicKindOf(int nKind) {
    return nKind - 15;
}
int FilterOf(int nKind) {
    return nKind - 45;
}

using namespace wd_block_values;

} // namespace

void CBlockElement::InstallBlockServices(const CBlockServices& services) {
    Blocks() = services;
}

const CBlockServices& CBlockElement::Services() {
    return Blocks();
}

CBlockElement::CBlockElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pContainer,
                             int nKind, const int32_t* pValues, int nCount, const CString& text,
                             const LOGFONT* pFont)
    : CTableElement(pPage, nId, name, pContainer, nKind) {
    if (GetDefinition() == nullptr || Blocks().pfnAddGraphic == nullptr)
        return;
    int32_t v[8] = {};
    for (int i = 0; i < nCount && i < 8; ++i)
        v[i] = pValues[i];
    std::vector<int32_t> values;
    switch (nKind) {
    case 55:
    case 58:
        values = {v[0], v[1], v[2], v[3], 0, 0, 1, 0};
        break;
    case 56:
        values = {v[0], v[1], v[2], v[3], 0, 0};
        break;
    case 57:
        values = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 0, 0};
        break;
    case 59:
        values = {0, 0, 1, 0};
        break;
    case 61:
        values = {v[0], v[1], v[2], v[3], v[4], v[5]};
        break;
    case 62:
        values = {v[0], v[1], v[2], v[3], v[2], v[1], v[4], v[5], v[6], v[7]};
        break;
    default: // 60 and 63: two values
        values = {0, 0};
        break;
    }
    Blocks().pfnAddGraphic(GetDefinition(), GraphicKindOf(nKind), values.data(),
                           static_cast<int>(values.size()), text, pFont);
}

CModelObject* CBlockElement::GetBlock() const {
    if (GetDefinition() == nullptr || Blocks().pfnFirstGraphic == nullptr)
        return nullptr;
    return Blocks().pfnFirstGraphic(GetDefinition(), FilterOf(Kind()));
}

void CBlockElement::MoveBy(CStatus& result, int32_t dx, int32_t dy) {
    if (Kind() >= 62) {
        CTableElement::MoveBy(result, dx, dy);
        return;
    }
    CModelObject* pBlock = GetBlock();
    if (pBlock == nullptr || Blocks().pfnMove == nullptr) {
        result = WD_E_END_OF_ITERATION;
        return;
    }
    NoteChange();
    result = Blocks().pfnMove(pBlock, dx, dy);
    if (result.IsFailure())
        return;
    CTableElement::MoveBy(result, dx, dy);
}

void CBlockElement::SetPosition(CStatus& result, int32_t x, int32_t y) {
    if (Kind() != 61) {
        CTableElement::SetPosition(result, x, y);
        return;
    }
    CModelObject* pBlock = GetBlock();
    if (pBlock == nullptr || Blocks().pfnSetValue == nullptr) {
        result = WD_E_END_OF_ITERATION;
        return;
    }
    NoteChange();
    CTableElement::SetPosition(result, x, y);
    result = Blocks().pfnSetValue(pBlock, kAnchorX, x);
    if (!result.IsFailure())
        result = Blocks().pfnSetValue(pBlock, kAnchorY, y);
}

RECT CBlockElement::GetBounds(CStatus& status) {
    if (Kind() != 62)
        return CTableElement::GetBounds(status);
    status = 0;
    CModelObject* pBlock = GetBlock();
    if (pBlock == nullptr || Blocks().pfnGetValue == nullptr)
        return RECT{0, 0, 0, 0};
    CStatus ignored;
    return RECT{Blocks().pfnGetValue(pBlock, kC1x, ignored), Blocks().pfnGetValue(pBlock, kC1y, ignored),
                Blocks().pfnGetValue(pBlock, kC2x, ignored), Blocks().pfnGetValue(pBlock, kC2y, ignored)};
}

void CBlockElement::SetBlockValues(CStatus& result, std::initializer_list<std::pair<UINT, int32_t>> values) {
    CModelObject* pBlock = GetBlock();
    if (pBlock == nullptr || Blocks().pfnSetValue == nullptr) {
        result = WD_E_END_OF_ITERATION;
        return;
    }
    NoteChange();
    result = 0;
    for (const auto& [nId, value] : values) {
        result = Blocks().pfnSetValue(pBlock, nId, value);
        if (result.IsFailure())
            return;
    }
}

void CBlockElement::SetPoint1(CStatus& result, int32_t x, int32_t y) {
    if (Kind() == 55)
        SetBlockValues(result, {{kC1x, x}, {kC1y, y}});
    else
        SetBlockValues(result, {{kX1, x}, {kY1, y}});
}

void CBlockElement::SetPoint2(CStatus& result, int32_t x, int32_t y) {
    if (Kind() == 55)
        SetBlockValues(result, {{kC2x, x}, {kC2y, y}});
    else
        SetBlockValues(result, {{kX2, x}, {kY2, y}});
}

void CBlockElement::SetRect(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (Kind() == 62)
        SetBlockValues(result, {{kC1x, left}, {kC1y, top}, {kC2x, right}, {kC2y, bottom}});
    else
        SetBlockValues(result, {{kLeft, left}, {kTop, top}, {kRight, right}, {kBottom, bottom}});
}

void CBlockElement::SetField(CStatus& result, int nField, int32_t value) {
    static constexpr UINT kFields[] = {kS1, kS2, kS3, kS4};
    if (nField < 1 || nField > 4) {
        result = WD_E_INVALID_ARG;
        return;
    }
    SetBlockValues(result, {{kFields[nField - 1], value}});
}

void CBlockElement::SetText(CStatus& result, const CString& text) {
    CModelObject* pBlock = GetBlock();
    if (pBlock == nullptr || Blocks().pfnSetText == nullptr) {
        result = WD_E_END_OF_ITERATION;
        return;
    }
    NoteChange();
    result = Blocks().pfnSetText(pBlock, text);
}

void CBlockElement::SetFont(CStatus& result, const LOGFONT& font) {
    CModelObject* pBlock = GetBlock();
    if (pBlock == nullptr || Blocks().pfnSetFont == nullptr) {
        result = WD_E_END_OF_ITERATION;
        return;
    }
    NoteChange();
    result = Blocks().pfnSetFont(pBlock, font);
}

int CDrawingPage::TestGroupElement(CModelObject* pElement) const {
    auto* pLine = dynamic_cast<CBlockElement*>(pElement);
    CStatus status;
    if (pLine == nullptr || pLine->GetKind(status) != 56 || Blocks().pfnGetValue == nullptr)
        return 0;
    // A record from an outside file may hold no geometry; a line of no length draws nothing.
    CModelObject* pBlock = pLine->GetBlock();
    if (pBlock == nullptr)
        return 0;
    int32_t values[4] = {};
    const UINT ids[4] = {kX1, kY1, kX2, kY2};
    for (int i = 0; i < 4; ++i) {
        CStatus read;
        values[i] = Blocks().pfnGetValue(pBlock, ids[i], read);
        if (read.IsFailure())
            return 0;
    }
    return values[0] != values[2] || values[1] != values[3] ? 1 : 0;
}

// --- Property tables: block rows read and set the block directly ---

namespace {

CModelObject* BlockOf(CModelObject* pObject, CStatus& status) {
    CModelObject* pBlock = static_cast<CBlockElement*>(pObject)->GetBlock();
    status = pBlock != nullptr ? 0 : WD_E_END_OF_ITERATION;
    return pBlock;
}

template <UINT Id>
int32_t BlockInt(CModelObject* pObject, CStatus& status) {
    CModelObject* pBlock = BlockOf(pObject, status);
    return pBlock != nullptr && Blocks().pfnGetValue != nullptr ? Blocks().pfnGetValue(pBlock, Id, status)
                                                                : 0;
}

template <UINT Id>
int16_t BlockEnum(CModelObject* pObject, CStatus& status) {
    return static_cast<int16_t>(BlockInt<Id>(pObject, status));
}

template <UINT Id>
void SetBlockInt(CStatus& result, CModelObject* pObject, int32_t value) {
    CModelObject* pBlock = BlockOf(pObject, result);
    if (pBlock != nullptr)
        result =
            Blocks().pfnSetValue != nullptr ? Blocks().pfnSetValue(pBlock, Id, value) : CStatus(WD_E_GENERAL);
}

template <UINT Id>
void SetBlockEnum(CStatus& result, CModelObject* pObject, int16_t value) {
    SetBlockInt<Id>(result, pObject, value);
}

CString BlockText(CModelObject* pObject, CStatus& status) {
    CModelObject* pBlock = BlockOf(pObject, status);
    return pBlock != nullptr && Blocks().pfnGetText != nullptr ? Blocks().pfnGetText(pBlock, status)
                                                               : CString();
}

void SetBlockText(CStatus& result, CModelObject* pObject, const CString& text) {
    CModelObject* pBlock = BlockOf(pObject, result);
    if (pBlock != nullptr)
        result = Blocks().pfnSetText != nullptr ? Blocks().pfnSetText(pBlock, text) : CStatus(WD_E_GENERAL);
}

const LOGFONT* BlockFont(CModelObject* pObject, CStatus& status) {
    CModelObject* pBlock = BlockOf(pObject, status);
    return pBlock != nullptr && Blocks().pfnGetFont != nullptr ? Blocks().pfnGetFont(pBlock, status)
                                                               : nullptr;
}

void SetBlockFont(CStatus& result, CModelObject* pObject, const LOGFONT* pFont) {
    CModelObject* pBlock = BlockOf(pObject, result);
    if (pBlock == nullptr)
        return;
    result = pFont != nullptr && Blocks().pfnSetFont != nullptr ? Blocks().pfnSetFont(pBlock, *pFont)
                                                                : CStatus(WD_E_INVALID_ARG);
}

template <UINT Id>
constexpr CPropertyDesc ReadOnly() {
    return WdIntProperty(Id, WD_TYPE_INT_B, 1, BlockInt<Id>);
}
template <UINT Id>
constexpr CPropertyDesc Settable() {
    return WdIntProperty(Id, WD_TYPE_INT_B, 1, BlockInt<Id>, SetBlockInt<Id>);
}
template <UINT Id, int Type>
constexpr CPropertyDesc Style() {
    return WdEnumProperty(Id, Type, 1, BlockEnum<Id>, SetBlockEnum<Id>);
}

using namespace wd_table_rows;

#define WD_BLOCK_SHARED_ROWS                                                                                 \
    WdTextProperty(3402, 1, Name, wd_table_rows::SetName), WdIntProperty(3454, WD_TYPE_INT_B, 1, PositionX), \
        WdIntProperty(3455, WD_TYPE_INT_B, 1, PositionY)
#define WD_BLOCK_DISPLAY_ROW                                                                                 \
    WdEnumProperty(3435, WD_TYPE_ENUM4, 1, DisplayByte, wd_table_rows::SetDisplayByte)
#define WD_BLOCK_STYLE_ROWS_2 Style<kS1, WD_TYPE_ENUM8>(), Style<kS2, WD_TYPE_ENUM9>()
#define WD_BLOCK_STYLE_ROWS_4                                                                                \
    WD_BLOCK_STYLE_ROWS_2, Style<kS3, WD_TYPE_ENUM10>(), Style<kS4, WD_TYPE_ENUM11>()
#define WD_BLOCK_RECT_ROWS ReadOnly<kLeft>(), ReadOnly<kRight>(), ReadOnly<kTop>(), ReadOnly<kBottom>()

const CPropertyDesc s_table55[] = {WD_BLOCK_SHARED_ROWS,  WD_BLOCK_DISPLAY_ROW, ReadOnly<kC1x>(),
                                   ReadOnly<kC1y>(),      ReadOnly<kC2x>(),     ReadOnly<kC2y>(),
                                   WD_BLOCK_STYLE_ROWS_4, WdEndOfProperties()};
const CPropertyDesc s_table56[] = {WD_BLOCK_SHARED_ROWS,  WD_BLOCK_DISPLAY_ROW, ReadOnly<kX1>(),
                                   ReadOnly<kY1>(),       ReadOnly<kX2>(),      ReadOnly<kY2>(),
                                   WD_BLOCK_STYLE_ROWS_2, WdEndOfProperties()};
const CPropertyDesc s_table57[] = {WD_BLOCK_SHARED_ROWS, WD_BLOCK_DISPLAY_ROW,  WD_BLOCK_RECT_ROWS,
                                   ReadOnly<kX1>(),      ReadOnly<kY1>(),       ReadOnly<kX2>(),
                                   ReadOnly<kY2>(),      WD_BLOCK_STYLE_ROWS_2, WdEndOfProperties()};
const CPropertyDesc s_table58[] = {WD_BLOCK_SHARED_ROWS, WD_BLOCK_DISPLAY_ROW, WD_BLOCK_RECT_ROWS,
                                   WD_BLOCK_STYLE_ROWS_4, WdEndOfProperties()};
const CPropertyDesc s_table59[] = {WD_BLOCK_SHARED_ROWS, WD_BLOCK_DISPLAY_ROW, WD_BLOCK_STYLE_ROWS_4,
                                   WdEndOfProperties()};
const CPropertyDesc s_table60[] = {WD_BLOCK_SHARED_ROWS, WD_BLOCK_DISPLAY_ROW, WD_BLOCK_STYLE_ROWS_2,
                                   WdEndOfProperties()};
const CPropertyDesc s_table61[] = {
    WD_BLOCK_SHARED_ROWS,
    WdEnumProperty(3456, WD_TYPE_ENUM12, 0, Orientation, wd_table_rows::SetOrientation),
    WD_BLOCK_DISPLAY_ROW,
    WD_BLOCK_RECT_ROWS,
    WdTextProperty(kText, 1, BlockText, SetBlockText),
    ReadOnly<kAnchorX>(),
    ReadOnly<kAnchorY>(),
    WdFontProperty(kFont, 1, BlockFont, SetBlockFont),
    WdEndOfProperties()};
const CPropertyDesc s_table62[] = {WD_BLOCK_SHARED_ROWS, WD_BLOCK_DISPLAY_ROW, Settable<kC1x>(),
                                   Settable<kC1y>(),     Settable<kC2x>(),     Settable<kC2y>(),
                                   WdEndOfProperties()};
const CPropertyDesc s_table63[] = {WD_BLOCK_SHARED_ROWS, WD_BLOCK_DISPLAY_ROW, WdEndOfProperties()};

const CKindTableRegistrar s_tables[] = {{55, 0, s_table55}, {56, 0, s_table56}, {57, 0, s_table57},
                                        {58, 0, s_table58}, {59, 0, s_table59}, {60, 0, s_table60},
                                        {61, 0, s_table61}, {62, 0, s_table62}, {63, 0, s_table63}};

// --- The page operations of kinds 55 to 63 ---

template <int nBlockKind>
CModelObject* CreateBlockElement(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args,
                                 CStatus& status) {
    CModelObject* pContainer = args.pContainer;
    if (pContainer == nullptr && Blocks().pfnNewContainer != nullptr) {
        CStatus ignored;
        pContainer = Blocks().pfnNewContainer(pPage->GetDocument(ignored));
    }
    auto* pElement = new CBlockElementOf<nBlockKind>(pPage, nId, CString(), pContainer, args.anValues,
                                                     args.nValueCount, args.astrTexts[0], args.pFont);
    CStatus ignored;
    pElement->SetPosition(ignored, args.x, args.y);
    pElement->SetOrientation(ignored, args.nOrientation);
    status = 0;
    return pElement;
}

template <int nBlockKind>
CPageElementOps BlockOps() {
    CPageElementOps ops;
    ops.pfnCreate = &CreateBlockElement<nBlockKind>;
    ops.pfnGetShapeLink = [](CModelObject* p) { return static_cast<CTableElement*>(p)->GetShapeLink(); };
    ops.pfnSetShapeLink = [](CModelObject* p, void* pShape) {
        static_cast<CTableElement*>(p)->SetShapeLink(pShape);
    };
    ops.pfnGetId = [](const CModelObject* p) { return static_cast<const CTableElement*>(p)->GetElementId(); };
    ops.pfnSetId = [](CModelObject* p, int32_t nId) { static_cast<CTableElement*>(p)->SetElementId(nId); };
    return ops;
}

const CPageElementOpsRegistrar s_ops[] = {{55, BlockOps<55>()}, {56, BlockOps<56>()}, {57, BlockOps<57>()},
                                          {58, BlockOps<58>()}, {59, BlockOps<59>()}, {60, BlockOps<60>()},
                                          {61, BlockOps<61>()}, {62, BlockOps<62>()}, {63, BlockOps<63>()}};

} // namespace
