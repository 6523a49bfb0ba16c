#include "dialogs/graphic_style_dialog.h"

#include "dbcore/drawings/graphic_element.h"
#include "dialogs/owner_draw_lists.h"
#include "elements/blocks/block_element.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "graphics/shapes/shape_services.h"
#include "params/items/enum_prop_item.h"
#include "params/items/list_prop_item.h"
#include "platform/afx/dialogs/data_exchange.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGraphicStyleDlg, CDialog)
IMPLEMENT_DYNAMIC(CObjectListDlg, CGraphicStyleDlg)
IMPLEMENT_DYNAMIC(CObjectListDlg2, CGraphicStyleDlg)

namespace {

constexpr int kFilledOwnerKinds[] = {WD_KIND_GRAPHIC40, WD_KIND_GRAPHIC43, WD_KIND_POLYGON};
constexpr int kFilledPlacedKinds[] = {55, 58, 59};
constexpr int kLineOwnerKinds[] = {WD_KIND_GRAPHIC41, WD_KIND_GRAPHIC42, WD_KIND_POLYLINE_GRAPHIC};
constexpr int kLinePlacedKinds[] = {56, 57, 60};

// The graphic element's value fields that SetField numbers.
enum : int { kPenStyleField = 1, kPenWidthField = 2, kFillTypeField = 3, kHatchField = 4 };

CString ItemName(UINT nId) {
    CString name;
    name.LoadString(nId);
    return name;
}

bool IsOneOf(int nKind, const int (&nKinds)[3]) {
    return std::find(std::begin(nKinds), std::end(nKinds), nKind) != std::end(nKinds);
}

COLORREF CacheColor(int nIndex) {
    const CGdiCache* pCache = GetAppGdiCache();
    return pCache != nullptr ? pCache->GetColor(nIndex) : 0;
}

} // namespace

CGraphicStyleDlg::CGraphicStyleDlg(UINT nIDTemplate, CModelObject* pElement, CWnd* pParentWnd, BOOL bFill,
                                   const int (&nOwnerKinds)[3], const int (&nOwnKinds)[3])
    : CDialog(nIDTemplate, pParentWnd), m_bFill(bFill) {
    CStatus status;
    const int nKind = pElement != nullptr ? pElement->GetKind(status) : 0;
    if (IsOneOf(nKind, nOwnerKinds))
        m_pGraphic = dynamic_cast<CGraphicElement*>(pElement);
    else if (IsOneOf(nKind, nOwnKinds))
        m_pPlaced = dynamic_cast<CBlockElement*>(pElement);
    m_bColorFromOwner = m_pGraphic != nullptr;
    m_bHandled = m_pGraphic != nullptr || m_pPlaced != nullptr;

    int nColor = 0;
    if (m_pGraphic != nullptr)
        nColor = m_pGraphic->GetOwnerColour();
    else if (m_pPlaced != nullptr)
        nColor = m_pPlaced->GetDisplayByte();
    const CGraphicElement* pValues = ValueHolder();
    auto value = [pValues](int nField) { return pValues != nullptr ? pValues->GetField(nField) : 0; };

    m_pColorItem = new CColorPropItem(ItemName(kColorItemId), static_cast<BYTE>(nColor & 0xFF),
                                      static_cast<int>(kColorItemId));
    m_items.AddItem(m_pColorItem, FALSE);
    // The value set last wins where no entry holds the pair: the pen keeps its width (a wider pen
    // draws solid) and the fill its type (only a hatched fill shows a hatch).
    m_pPenItem = new CListPropItemA(ItemName(kPenItemId), 0, static_cast<int>(kPenItemId));
    m_pPenItem->SetPenStyle(value(kPenStyleField));
    m_pPenItem->SetPenWidth(value(kPenWidthField));
    m_items.AddItem(m_pPenItem, FALSE);
    if (m_bFill) {
        m_pFillItem = new CListPropItemB(ItemName(kFillItemId), 0, static_cast<int>(kFillItemId));
        m_pFillItem->SetHatchStyle(value(kHatchField));
        m_pFillItem->SetFillType(value(kFillTypeField));
        m_items.AddItem(m_pFillItem, FALSE);
    }
}

CGraphicStyleDlg::~CGraphicStyleDlg() = default;

CGraphicElement* CGraphicStyleDlg::ValueHolder() const {
    if (m_pPlaced != nullptr)
        return dynamic_cast<CGraphicElement*>(m_pPlaced->GetBlock());
    return m_pGraphic;
}

BOOL CGraphicStyleDlg::IsValid() {
    return DoModal() == IDOK;
}

void CGraphicStyleDlg::AttachList(std::unique_ptr<COwnerDrawList>& pList, UINT nControl, CPropItem* pItem) {
    pList = std::make_unique<COwnerDrawList>();
    if (pList->GetSubclassedDlgItem(nControl, this))
        pList->m_pItem = pItem;
    else
        pList.reset();
}

BOOL CGraphicStyleDlg::OnInitDialog() {
    AttachList(m_pColorList, kColorList, m_pColorItem);
    AttachList(m_pPenList, kPenList, m_pPenItem);
    if (m_bFill)
        AttachList(m_pFillList, kFillList, m_pFillItem);
    if (m_pColorList != nullptr && m_bColorFromOwner)
        m_pColorList->EnableWindow(FALSE);
    return CDialog::OnInitDialog();
}

void CGraphicStyleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    COwnerDrawList* lists[] = {m_pColorList.get(), m_pPenList.get(), m_pFillList.get()};
    if (!pDX->m_bSaveAndValidate) {
        for (COwnerDrawList* pList : lists)
            if (pList != nullptr)
                pList->FillFromItem();
        m_pColorItem->SetColor(CacheColor(m_bColorFromOwner ? kOwnerColorIndex : kElementColorIndex));
        return;
    }
    for (COwnerDrawList* pList : lists)
        if (pList != nullptr)
            pList->ApplySelection();
    WriteBack(m_pColorItem->GetValue());
}

void CGraphicStyleDlg::WriteBack(int nColor) {
    if (!m_bHandled)
        return;
    struct Field {
        int nField;
        int nValue;
    };
    const Field fields[] = {{kPenStyleField, m_pPenItem->GetPenStyle()},
                            {kPenWidthField, m_pPenItem->GetPenWidth()},
                            {kFillTypeField, m_pFillItem != nullptr ? m_pFillItem->GetFillType() : 0},
                            {kHatchField, m_pFillItem != nullptr ? m_pFillItem->GetHatchStyle() : 0}};
    const int nFields = m_bFill ? 4 : 2;
    CStatus status;
    // A graphic drawn in its owner's colour has no colour of its own to write.
    if (m_pPlaced != nullptr) {
        m_pPlaced->SetDisplayByte(status, nColor);
        LogIgnoredStatus(status, "Writing the colour of a graphic");
    }
    for (int i = 0; i < nFields; ++i) {
        if (m_pPlaced != nullptr)
            m_pPlaced->SetField(status, fields[i].nField, fields[i].nValue);
        else
            m_pGraphic->SetField(status, fields[i].nField, fields[i].nValue);
        LogIgnoredStatus(status, "Writing the style of a graphic");
    }
}

CObjectListDlg::CObjectListDlg(CModelObject* pElement, CWnd* pParentWnd)
    : CGraphicStyleDlg(2071, pElement, pParentWnd, TRUE, kFilledOwnerKinds, kFilledPlacedKinds) {}

CObjectListDlg2::CObjectListDlg2(CModelObject* pElement, CWnd* pParentWnd)
    : CGraphicStyleDlg(2501, pElement, pParentWnd, FALSE, kLineOwnerKinds, kLinePlacedKinds) {}
