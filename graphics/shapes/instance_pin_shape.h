// CGroupShapeEx: a shown pin of a placed instance, an object group shape drawn from the pin's
// stroke with its name and number, an optional net-name box beside its connection point, and a
// connection mark (a square or a cross, by property 3827) that shows while the pin is unconnected.
//
// CNetSymbolGroupShape: a plain group for a connection element of kind 23, 37 or 38, built from
// its definition's graphics.
#pragma once

#include "graphics/objects/group.h"
#include "graphics/shapes/object_group_shape.h"

#include <memory>

// Net symbol groups answer the code of the symbol boxes; class questions go by run-time class.
constexpr int kTypeSymbolBoxShape = 65521; // 0xfff1

class CHierarchyContext;
class CInstanceShape;
class CNetElement;
class CPin;
class CSymbolNameText;

class CGroupShapeEx : public CObjectGroupShape {
    DECLARE_SERIAL(CGroupShapeEx)
public:
    CGroupShapeEx();
    CGroupShapeEx(CPin* pPin, CInstanceShape* pOwner, CHierarchyContext* pContext);
    ~CGroupShapeEx() override;
    CGroupShapeEx(const CGroupShapeEx&) = delete;
    CGroupShapeEx& operator=(const CGroupShapeEx&) = delete;

    CPin* GetPin() const { return m_pPin; }
    CDrawGroup* GetMark() const { return m_pMark.get(); }
    CSymbolNameText* GetNetName() const { return m_pNetName.get(); }

    // The pin as the hierarchy shows it: its mirror inside the owner's mirror, else the pin.
    CModelObject* GetContextPin(CHierarchyContext* pContext) const;
    // The texts for the owner's rebuild: properties 3495 and 3496 of the context pin.
    CString GetNameText(CHierarchyContext* pContext) const;
    CString GetNumberText(CHierarchyContext* pContext) const;

    // Whether the pin has a connection or a connectable object at its point.
    BOOL IsConnected() const;
    void RemoveMark();
    void ShowMark();
    // The mark by the connection state: shown while unconnected.
    void RefreshMark();
    void RefreshTexts(CDrawObjDocument* pDoc);
    void SetNetName(LPCSTR lpszText, CDrawObjDocument* pDoc);

    void BuildTexts(LPCSTR lpszName, LPCSTR lpszNumber, CBoxGroupShape* pOwner) override;
    void GetNameFont(LOGFONT* pFont) override;
    void GetNumberFont(LOGFONT* pFont) override;

    int GetType() const override { return kTypeInstancePinShape; }
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    int ClearSelection() override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawMarks(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int RecalcRect() override;
    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    // Tells the other running copies which connection the pin is on (while the option is on);
    // the document is neither flushed nor written.
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override;
    // Deletes the children and the mark.
    void Clear();
    // Rebinds the shape to another pin (a structural copy's).
    void SetPin(CPin* pPin) { m_pPin = pPin; }

private:
    CModelDocument* PinDocument() const;
    // Bit 0 of the owner instance's definition flags: pin names are shown.
    BOOL DefinitionShowsNames() const;

    CPin* m_pPin = nullptr;
    std::unique_ptr<CSymbolNameText> m_pNetName;
    std::unique_ptr<CDrawGroup> m_pMark;
};

class CNetSymbolGroupShape : public CDrawGroup {
    DECLARE_SERIAL(CNetSymbolGroupShape)
public:
    CNetSymbolGroupShape() = default;
    CNetSymbolGroupShape(CPoint point, CNetElement* pElement, int nColor);

    CNetElement* GetElement() const { return m_pElement; }
    // 65529 for kind 23, 65518 for 37, 65517 for 38, else 0.
    int GetSymbolType() const;

    // The same code as the symbol box shapes; class questions go by run-time class.
    int GetType() const override { return kTypeSymbolBoxShape; }
    int GetDefaultColor() const override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;

private:
    CNetElement* m_pElement = nullptr;
};
