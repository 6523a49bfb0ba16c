// The definitions that hold graphic elements: CGraphicContainer, an ordered array of graphic
// elements with a name, a library name (the document it was taken from), a colour and its
// document; CDrawing (kinds 33 to 35, 64, 75, 76 and the titled drawing's 24), a container with
// bounds, numbered signal slots (CSignalItem) and labels (property items); and the six drawing
// classes, one per kind, that the model document makes (CDrawing::CreateOfKind is the one place
// that maps a kind to its class). The containers own their elements, signals and labels and
// delete them with themselves.
#pragma once

#include "dbcore/drawings/graphic_element.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_item.h"
#include "foundation/short_array.h"
#include "platform/win/gdi_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGraphicContainer;

constexpr int WD_MAX_SIGNAL_SLOTS = 32767; // what a slot array and its record can hold

constexpr int32_t WD_CONTAINER_COLOUR = 48; // the colour of a new container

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
    // Callers pass colour 48 and kind 2, or the drawing kind through CDrawing. The private bodies
    // of block-bound elements take no user properties.
    CGraphicContainer(CModelDocument* pDocument, const CString& name, int32_t nColour = WD_CONTAINER_COLOUR,
                      int nKind = WD_KIND_GRAPHIC_CONTAINER, BOOL bTakesUserProperties = TRUE);
    ~CGraphicContainer() override;

    // The container record: the base part, name, library name, colour (its low 16 bits), two
    // reserved bytes, the element count and each element as its kind byte and its own record. A
    // load that fails leaves the container as it was.
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    // The 8-bit kind field: 2 for a plain container, else the drawing kind.
    int GetKind(CStatus& status) const override;
    // Loaders tell the container the kind it was stored as.
    void OnStoredKind(CStatus& result, int nKind) override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;
    void SetCollectionName(const CString& name) override;
    // The document's change notice and the flag of the container's entry in its collection.
    void NotifyChanged(CStatus& status) override;
    // The user properties, the colour and a copy of each source element appended to the ones
    // held; the name and the library name are kept. A failing copy adds nothing.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    // A plain container has no bounds: (0, 0, 0, 0).
    virtual RECT GetBounds(CStatus& status) const;
    // Deletes every element and every user property, then the change notice.
    virtual void Clear(CStatus& result);

    // Stored without a change notice.
    void SetKind(CStatus& status, int nKind);
    int32_t GetColour() const { return m_nColour; }
    void SetColour(CStatus& status, int32_t nColour);

    // The library name when set, else the path of the container's document.
    CString GetLibraryName(CStatus& status) const;
    CString GetSourceText(CStatus& status) const { return GetLibraryName(status); }
    const CString& GetSource() const { return m_source; }
    void SetSource(const CString& source) { m_source = source; }
    // Renames the container in its document's collection (RenameElement's status).
    void Rename(CStatus& result, const CString& newName);
    // Whether the document's collection of the container's kind holds this very container.
    BOOL IsRegistered(CStatus& status) const;

    std::unique_ptr<CElementIter> CreateElementIterator(CStatus& status, int nFilter);
    // Takes the element as the last one in drawing order (loaders and the factories).
    CGraphicElement* AppendElement(std::unique_ptr<CGraphicElement> pElement);
    // The element, found by identity, is deleted; absent: 0x80050c92.
    void RemoveElement(CStatus& result, CGraphicElement* pElement);
    int GetElementCount() const { return m_elements.GetSize(); }
    CGraphicElement* GetElement(int nIndex) const {
        return static_cast<CGraphicElement*>(m_elements.GetAt(nIndex));
    }

    // The name string itself.
    const CString& Name() const { return m_name; }
    CModelObject* GetOwner(CStatus& status) const;

protected:
    // What a record holds beyond the base part, read whole before any of it is taken. Each class
    // of the family extends it with its own fields.
    struct CRecordParts {
        virtual ~CRecordParts() = default;
        CString name;
        CString source;
        int32_t nColour = WD_CONTAINER_COLOUR;
        std::vector<std::unique_ptr<CGraphicElement>> elements;
    };
    // The record in either layout; with bKeepStoredName FALSE the container keeps its own name.
    void LoadRecord(CStatus& result, CFile* pStream, bool bSecondLayout, BOOL bKeepStoredName);
    void SaveRecord(CStatus& result, CFile* pStream, bool bSecondLayout);
    // The fields after the base part. The readers and writers throw on a failure (record_io.h);
    // TakeParts cannot fail.
    // Whether a record stored as the kind can be this object's: the kind is the class's answer.
    virtual bool AcceptsStoredKind(int nKind) const;
    virtual std::unique_ptr<CRecordParts> NewRecordParts() const;
    virtual void ReadParts(CFile* pStream, bool bSecondLayout, CRecordParts& parts);
    virtual void TakeParts(CRecordParts& parts);
    virtual void WriteParts(CFile* pStream, bool bSecondLayout);

    CModelDocument* m_pDocument;
    CModelObject* m_pOwner;
    CString m_name;
    CString m_source;
    CShortPtrArray m_elements; // owned CGraphicElement, drawing order
    int32_t m_nColour;
    BYTE m_nKind;
};

class CDrawing : public CGraphicContainer {
public:
    CDrawing(CModelDocument* pDocument, const CString& name, int nKind);
    ~CDrawing() override;

    static bool IsDrawingKind(int nKind);
    CDrawing* AsDrawing() override { return this; }
    // The drawing class of the kind; null for a kind that is no drawing (kind 24 included: the
    // titled drawing is its own class).
    static std::unique_ptr<CDrawing> CreateOfKind(CModelDocument* pDocument, const CString& name, int nKind);
    // The factory of the drawing kinds in the kind table.
    static CModelObject* CreateElement(const CElementArgs& args);

    // The container part, the bounds, a copy of each signal slot (empty slots kept) and of each
    // label.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    RECT GetBounds(CStatus& status) const override;
    // The container's clear, then every signal and label is deleted.
    void Clear(CStatus& result) override;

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

    // Stored as given; the records keep 16 bits of each.
    void SetBounds(CStatus& status, int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom);

    // --- Signals: numbered slots, a slot may be empty ---
    // The slot's signal (null for an empty slot); past the slots null with 0x80050c92.
    CSignalItem* GetSignalAt(int nIndex, CStatus& status) const;
    int GetSlotCount() const { return m_signals.GetSize(); }
    // The occupied slots (the second argument is not used).
    int CountSignals(CStatus& status, int nIgnored = 0) const;
    // The slot of the signal; -1 with 0x80050c92.
    int IndexOfSignal(const CSignalItem* pSignal, CStatus& status) const;
    // The first signal in slot order whose display name is the text (exactly); null, 0x80050c92.
    CSignalItem* FindSignalByName(const CString& name, CStatus& status) const;
    // The first signal in slot order whose second point is (x, y); null with 0x80050c92.
    CSignalItem* FindSignalAt(int32_t x, int32_t y, CStatus& status) const;
    // New signals. A single signal refuses a range name (0x80050d2d), a range signal a name
    // without a range (0x80050cad); the Ex form of a single signal refuses an empty name first
    // (0x80050d2b), that of a range signal checks no name. A negative slot takes the first empty
    // one or one past the last; a slot that holds a signal refuses (0x80050f0b), as does one past
    // what a slot array can hold (0x80050c82).
    CSignalItem* AddSignal(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1, int32_t y1,
                           int32_t x2, int32_t y2, int nVisible, int nSlot);
    CSignalItem* AddRangeSignal(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                int32_t y1, int32_t x2, int32_t y2, int nVisible, int nSlot);
    CSignalItem* AddSignalEx(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                             int32_t y1, int32_t x2, int32_t y2, const CSignalFlags& flags, int nVisible,
                             int nSlot);
    CSignalItem* AddRangeSignalEx(CStatus& status, const CString& name, int32_t nSignalType, int32_t x1,
                                  int32_t y1, int32_t x2, int32_t y2, const CSignalFlags& flags, int nVisible,
                                  int nSlot);
    // Deletes the signal and removes its slot: later signals move down one number.
    void RemoveSignal(CStatus& result, CSignalItem* pSignal);
    // Removes the slot (later ones move down); an empty slot gives 0x80050c92 after its removal.
    void RemoveSignalAt(CStatus& result, int nIndex);
    // Deletes the slot's signal and leaves the slot empty: the other numbers stay.
    void ClearSignalSlot(CStatus& result, int nIndex);
    // The signal moves to the slot (the array grows as needed), its old slot left empty; a slot
    // that holds another signal refuses (0x80050f0b).
    void MoveSignal(CStatus& result, CSignalItem* pSignal, int nNewIndex);
    // Kind 10: the occupied slots in order.
    std::unique_ptr<CDbIterator> CreateSignalIterator(CStatus& status, int32_t nValue);

    // --- Labels: property items owned by the drawing ---
    CPropertyItem* AddLabel(CStatus& status, const CString& name, int16_t nValue1, int16_t nValue2,
                            int nOrigin, const LOGFONT& font, uint8_t nExtra);
    CPropertyItem* AddLabelCopy(CStatus& status, CPropertyItem& source);
    void RemoveLabel(CStatus& result, CPropertyItem* pLabel);
    int GetLabelCount() const { return m_labels.GetSize(); }
    CPropertyItem* GetLabel(int nIndex) const { return static_cast<CPropertyItem*>(m_labels.GetAt(nIndex)); }
    // Kind 11: the labels in order.
    std::unique_ptr<CDbIterator> CreateLabelIterator(CStatus& status);

protected:
    // The record: the container record, then int16 bounds left, top, right, bottom, the slot count
    // and each slot (a signal record, or one zero byte for an empty slot), the label count and
    // the labels.
    struct CDrawingParts : CRecordParts {
        RECT bounds{};
        std::vector<std::unique_ptr<CSignalItem>> signals; // null for an empty slot
        std::vector<std::unique_ptr<CPropertyItem>> labels;
    };
    bool AcceptsStoredKind(int nKind) const override;
    std::unique_ptr<CRecordParts> NewRecordParts() const override;
    void ReadParts(CFile* pStream, bool bSecondLayout, CRecordParts& parts) override;
    void TakeParts(CRecordParts& parts) override;
    void WriteParts(CFile* pStream, bool bSecondLayout) override;
    // The drawing copy of CopyFrom (titled drawings add their own fields to it).
    void CopyDrawing(CStatus& result, CModelObject* pSource);

private:
    CGraphicElement* Append(CStatus& status, std::unique_ptr<CGraphicElement> pElement);
    CPropertyItem* AppendLabel(CStatus& status, std::unique_ptr<CPropertyItem> pLabel);
    CSignalItem* PlaceSignal(CStatus& status, std::unique_ptr<CSignalItem> pSignal, int32_t nSignalType,
                             int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CSignalFlags* pFlags,
                             int nVisible, int nSlot);

    RECT m_bounds{};
    CShortPtrArray m_signals; // owned CSignalItem, null for an empty slot
    CShortPtrArray m_labels;  // owned CPropertyItem
};

// The occupied signal slots of a drawing (iterator kind 10).
class CDrawingIter : public CDbIterator {
public:
    CDrawingIter(CDrawing* pDrawing, int32_t nValue) : CDbIterator(10, pDrawing), m_nValue(nValue) {}
    CModelObject* Next(CStatus& status) override;
    int32_t GetValue() const { return m_nValue; }

private:
    int32_t m_nValue;
};

// The labels of a drawing by index (iterator kind 11).
using CDrawingLabelIter = CLabelIter<CDrawing, 11>;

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
