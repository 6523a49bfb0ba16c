// The definitions that hold graphic elements: CGraphicContainer, an ordered array of graphic
// elements with a name, a source-document field and its document; CDrawing (kinds 33 to 35, 64,
// 75, 76), a container with a frame rectangle, an item array and property items; and the six
// drawing classes, one per kind, that the model document makes (CDrawing::CreateOfKind is the one
// place that maps a kind to its class). The containers own their elements, items and property
// items and delete them with themselves.
#pragma once

#include "dbcore/db_iterator.h"
#include "dbcore/graphic_element.h"
#include "dbcore/model_object.h"
#include "foundation/short_array.h"
#include "platform/win/gdi_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGraphicContainer;
class CPropertyItem;

// The walk over a container's graphic elements in drawing order. A filter of 0 or 10 to 18 lets
// every element through (the kinds are not compared); any other filter yields nothing.
struct CElementIter {
    CElementIter(CGraphicContainer* pContainer, int nFilter) : m_pContainer(pContainer), m_nFilter(nFilter) {}

    // The next element with status 0; past the last one null and 0x80050c93.
    CGraphicElement* Next(CStatus& status);

    CGraphicContainer* m_pContainer;
    int m_nFilter;
    int m_nPosition = 0;
};

class CGraphicContainer : public CModelObject {
public:
    CGraphicContainer(CModelDocument* pDocument, const CString& name);
    ~CGraphicContainer() override;

    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;
    void SetCollectionName(const CString& name) override;
    // Flags the container's entry in its document's collection.
    void NotifyChanged(CStatus& status) override;
    // User properties, source field, flag and copies of the source container's elements.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;

    // The source-document field when set, else the path of the container's document.
    CString GetSourceText(CStatus& status) const;
    const CString& GetSource() const { return m_source; }
    void SetSource(const CString& source) { m_source = source; }

    std::unique_ptr<CElementIter> CreateElementIterator(CStatus& status, int nFilter);
    // Takes the element as the last one in drawing order (loaders and the factories).
    CGraphicElement* AppendElement(std::unique_ptr<CGraphicElement> pElement);
    int GetElementCount() const { return m_elements.GetSize(); }
    CGraphicElement* GetElement(int nIndex) const {
        return static_cast<CGraphicElement*>(m_elements.GetAt(nIndex));
    }

    // The name string itself.
    const CString& Name() const { return m_name; }
    CModelObject* GetOwner(CStatus& status) const;
    BYTE GetFlag(CStatus& status) const;
    void SetFlag(CStatus& status, int nValue);

protected:
    CModelDocument* m_pDocument;
    CModelObject* m_pOwner;
    CString m_name;
    CString m_source;
    CShortPtrArray m_elements; // owned CGraphicElement, drawing order
    BYTE m_nFlag = 0;
};

class CDrawing : public CGraphicContainer {
public:
    CDrawing(CModelDocument* pDocument, const CString& name, int nKind);
    ~CDrawing() override;

    static bool IsDrawingKind(int nKind);
    // The drawing class of the kind; null for a kind that is no drawing.
    static std::unique_ptr<CDrawing> CreateOfKind(CModelDocument* pDocument, const CString& name, int nKind);
    // The factory of the drawing kinds in the kind table.
    static CModelObject* CreateElement(const CElementArgs& args);

    int GetKind(CStatus& status) const override;
    // The container part, the frame and copies of the property items. Items are not copied.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;

    // Element factories: the new element, owned by the drawing, is appended to its elements and
    // the drawing is marked changed.
    CGraphicElement* AddElement40(CStatus& status, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5,
                                  int32_t v6, int32_t v7, int32_t v8);
    CGraphicElement* AddElement41(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  int32_t nStyle1, int32_t nStyle2);
    CGraphicElement* AddElement42(CStatus& status, const RECT& rect, int32_t x1, int32_t y1, int32_t x2,
                                  int32_t y2, int32_t nStyle1, int32_t nStyle2);
    CGraphicElement* AddElement43(CStatus& status, const RECT& rect, int32_t nStyle1, int32_t nStyle2,
                                  int32_t nStyle3, int32_t nStyle4);
    CGraphicElement* AddElement44(CStatus& status, int32_t nStyle1, int32_t nStyle2, int32_t nStyle3,
                                  int32_t nStyle4);
    CGraphicElement* AddElement45(CStatus& status, int32_t nStyle1, int32_t nStyle2);
    // The font goes into the document's font table; a table with no index left refuses the
    // element (0x80050c82, nothing added).
    CGraphicElement* AddElement46(CStatus& status, const RECT& rect, int32_t nAnchorX, int32_t nAnchorY,
                                  const LOGFONT& font, const CString& text);
    CGraphicElement* AddElement47(CStatus& status, const RECT& geometry, std::vector<BYTE> picture);
    CGraphicElement* AddElement48(CStatus& status, int32_t v1, int32_t v2);
    CGraphicElement* AddElement83(CStatus& status, int32_t v1, int32_t v2, int32_t v3, int32_t v4);

    RECT GetFrame(CStatus& status) const;
    void SetFrame(CStatus& status, int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom);

    // Items: slots that may be empty (null).
    CModelObject* GetItemAt(int nIndex, CStatus& status) const;
    int GetItemCount() const { return m_items.GetSize(); }
    // Takes the item, or an empty slot for null, as the last slot (loaders).
    void AppendItem(std::unique_ptr<CModelObject> pItem);

    CPropertyItem* AddPropertyItem(CStatus& status, const CString& name, int16_t nValue1, int16_t nValue2,
                                   const LOGFONT& font, int nOrigin, uint8_t nExtra);
    CPropertyItem* AddPropertyItemCopy(CStatus& status, CPropertyItem& source);
    int GetPropertyItemCount() const { return m_propertyItems.GetSize(); }
    CPropertyItem* GetPropertyItem(int nIndex) const {
        return static_cast<CPropertyItem*>(m_propertyItems.GetAt(nIndex));
    }

    // Kind 10: the occupied item slots in order; kind 11: the property items in order.
    std::unique_ptr<CDbIterator> CreateIterator10(CStatus& status, int32_t nValue);
    std::unique_ptr<CDbIterator> CreateIterator11(CStatus& status);

private:
    CGraphicElement* Append(CStatus& status, std::unique_ptr<CGraphicElement> pElement);
    CPropertyItem* AppendPropertyItem(CStatus& status, std::unique_ptr<CPropertyItem> pItem);

    int m_nKind;
    RECT m_frame{};
    CShortPtrArray m_items;         // owned CModelObject, null for an empty slot
    CShortPtrArray m_propertyItems; // owned CPropertyItem
};

// The occupied item slots of a drawing (iterator kind 10).
class CDrawingIter : public CDbIterator {
public:
    CDrawingIter(CDrawing* pDrawing, int32_t nValue) : CDbIterator(10, pDrawing), m_nValue(nValue) {}
    CModelObject* Next(CStatus& status) override;
    int32_t GetValue() const { return m_nValue; }

private:
    int32_t m_nValue;
};

// The property items of a drawing by index (iterator kind 11).
class CDrawingPropertyItemIter : public CDbIterator {
public:
    explicit CDrawingPropertyItemIter(CDrawing* pDrawing) : CDbIterator(11, pDrawing) {}
    CModelObject* Next(CStatus& status) override;
};

class CDrawingKindBase : public CDrawing {
public:
    using CDrawing::CDrawing;
};

class CDrawing33 : public CDrawingKindBase {
public:
    CDrawing33(CModelDocument* pDocument, const CString& name) : CDrawingKindBase(pDocument, name, 33) {}
};
class CDrawing34 : public CDrawingKindBase {
public:
    CDrawing34(CModelDocument* pDocument, const CString& name) : CDrawingKindBase(pDocument, name, 34) {}
};
class CDrawing35 : public CDrawingKindBase {
public:
    CDrawing35(CModelDocument* pDocument, const CString& name) : CDrawingKindBase(pDocument, name, 35) {}
};
class CDrawing75 : public CDrawingKindBase {
public:
    CDrawing75(CModelDocument* pDocument, const CString& name) : CDrawingKindBase(pDocument, name, 75) {}
};
class CDrawing76 : public CDrawingKindBase {
public:
    CDrawing76(CModelDocument* pDocument, const CString& name) : CDrawingKindBase(pDocument, name, 76) {}
};
class CDrawing64 : public CDrawing {
public:
    CDrawing64(CModelDocument* pDocument, const CString& name) : CDrawing(pDocument, name, 64) {}
};
