// The graphic style dialogs of one graphic element: CObjectListDlg (template 2071) edits the
// colour, pen and fill of a closed figure (rectangle, ellipse, polygon), CObjectListDlg2 (2501)
// the colour and pen of a line, arc or polyline.
//
// The element is a graphic placed on a sheet (kinds 55 to 60: its colour byte is its own, the pen
// and fill are the values of its block) or a graphic of a symbol or drawing (kinds 40 to 45),
// which is drawn in its owner's colour: the colour list then shows that colour and stays
// disabled, and the colour is not written. OK writes the values back through the element's
// setters (a placed graphic records the change for undo); Cancel writes nothing, and so does a
// kind the dialog does not handle.
#pragma once

#include "foundation/named_collection.h"
#include "platform/afx/dialogs/dialog.h"

#include <memory>

class CBlockElement;
class CColorPropItem;
class CGraphicElement;
class CListPropItemA;
class CListPropItemB;
class CModelObject;
class COwnerDrawList;
class CPropItem;

class CGraphicStyleDlg : public CDialog {
    DECLARE_DYNAMIC(CGraphicStyleDlg)
public:
    static constexpr UINT kColorList = 2280;
    static constexpr UINT kFillList = 2281;
    static constexpr UINT kPenList = 2282;
    // The items' string ids, which also name them.
    static constexpr UINT kColorItemId = 6219;
    static constexpr UINT kPenItemId = 6221;
    static constexpr UINT kFillItemId = 6222;
    // The GDI cache's colours that the colour list's own entry shows: an owner's colour, an
    // element's.
    static constexpr int kOwnerColorIndex = 233;
    static constexpr int kElementColorIndex = 213;

    ~CGraphicStyleDlg() override;

    // Runs the dialog; TRUE when it was confirmed.
    BOOL IsValid();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Whether the element's kind is one of the dialog's; without one nothing is shown or written.
    BOOL HandlesElement() const { return m_bHandled; }
    BOOL IsColorFromOwner() const { return m_bColorFromOwner; }
    CColorPropItem* GetColorItem() const { return m_pColorItem; }
    CListPropItemA* GetPenItem() const { return m_pPenItem; }
    // Null for the dialog without a fill.
    CListPropItemB* GetFillItem() const { return m_pFillItem; }

protected:
    // nOwnerKinds and nOwnKinds: the three kinds drawn in the owner's colour, and the three
    // placed kinds with a colour byte of their own.
    CGraphicStyleDlg(UINT nIDTemplate, CModelObject* pElement, CWnd* pParentWnd, BOOL bFill,
                     const int (&nOwnerKinds)[3], const int (&nOwnKinds)[3]);

private:
    // The graphic element holding the pen and fill values (the element, or a placed graphic's
    // block); null when there is none.
    CGraphicElement* ValueHolder() const;
    void WriteBack(int nColor);
    void AttachList(std::unique_ptr<COwnerDrawList>& pList, UINT nControl, CPropItem* pItem);

    // One of the two is set when the dialog handles the element's kind.
    CGraphicElement* m_pGraphic = nullptr; // drawn in its owner's colour
    CBlockElement* m_pPlaced = nullptr;    // placed on a sheet, kinds 55 to 60
    BOOL m_bFill;
    BOOL m_bHandled = FALSE;
    BOOL m_bColorFromOwner = FALSE;
    CNamedObList m_items; // owns the items below
    CColorPropItem* m_pColorItem = nullptr;
    CListPropItemA* m_pPenItem = nullptr;
    CListPropItemB* m_pFillItem = nullptr;
    std::unique_ptr<COwnerDrawList> m_pColorList;
    std::unique_ptr<COwnerDrawList> m_pPenList;
    std::unique_ptr<COwnerDrawList> m_pFillList;
};

// Rectangles, ellipses and polygons (kinds 40, 43, 44 and 55, 58, 59).
class CObjectListDlg : public CGraphicStyleDlg {
    DECLARE_DYNAMIC(CObjectListDlg)
public:
    CObjectListDlg(CModelObject* pElement, CWnd* pParentWnd);
};

// Lines, arcs and polylines (kinds 41, 42, 45 and 56, 57, 60).
class CObjectListDlg2 : public CGraphicStyleDlg {
    DECLARE_DYNAMIC(CObjectListDlg2)
public:
    CObjectListDlg2(CModelObject* pElement, CWnd* pParentWnd);
};
