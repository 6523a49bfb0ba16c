// CPropertyItem (kind 39): shows one named property of its owner on the drawing: the property's
// name, two position values, a font, an orientation (origin) and a colour. Owners (drawings, wires,
// table elements) keep their items and store them with themselves.
//
// Flags word: bits 0-13 the item's own font as an index into the document's font table (0: none,
// the document's default font slot for the item applies); bits 14-15 the origin (0..3).
//
// Record, first layout: base part, int16 name atom (of the owner's document), then 8 bytes:
// int16 value 1, int16 value 2, uint16 flags, uint8 colour, one spare byte (0).
// Second layout: base part, the name (string), the same 8 bytes, and when the flags carry a font
// the 60-byte LOGFONT.
#pragma once

#include "dbcore/objects/model_object.h"
#include "foundation/short_array.h"
#include "platform/win/gdi_types.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr int WD_PROPERTY_ITEM_FONT_MASK = 0x3FFF;

class CPropertyItem : public CModelObject {
public:
    // The readers' form: empty name, values and flags 0.
    explicit CPropertyItem(CModelObject* pOwner);
    // The font goes into the owner's document font table; without a document the item has none.
    CPropertyItem(const CString& name, CModelObject* pOwner, int16_t nValue1, int16_t nValue2,
                  const LOGFONT& font, int nOrigin, uint8_t nColour);
    // A copy of the source for a new owner; the font is found or added in the new document.
    CPropertyItem(CModelObject* pOwner, CPropertyItem& source);

    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    // The owner's change notice and edit-capture record.
    void NotifyChanged(CStatus& status) override;
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;

    // An atom of the owner's document; without a document a text of the item's own.
    void SetName(CStatus& result, const CString& name);
    // The owner's text of the property; when that is empty, a fixed text naming the property.
    const CString& GetValueText(CStatus& status);
    const CString& GetValueTextOf(CModelObject* pObject, CStatus& status);
    CString GetPropertyTextOf(CModelObject* pObject, CStatus& status);
    // Without a document: the default font and 0x80050c83.
    const LOGFONT* GetFont(int nDefaultSlot, CStatus& status);
    // An all-zero font changes nothing. A document font table that has no index left for the font
    // (indexes have 14 bits) refuses it with 0x80050c82 and the item keeps its font.
    void SetFont(CStatus& result, const LOGFONT& font);
    void SetOrigin(CStatus& result, int nOrigin);
    void SetExtraValue(CStatus& result, uint8_t nColour);
    void SetPosition(CStatus& result, int16_t nValue1, int16_t nValue2);
    // The document font slot that applies when the item has no font of its own.
    int DefaultFontSlot(CStatus& status) const;

    CModelObject* GetOwner() const { return m_pOwner; }
    // A wire joined into another or cut in two hands its items to the wire that keeps them.
    void SetOwner(CModelObject* pOwner) { m_pOwner = pOwner; }
    int16_t GetValue1() const { return m_nValue1; }
    int16_t GetValue2() const { return m_nValue2; }
    uint16_t GetFlags() const { return m_nFlags; }
    int GetFontIndex() const { return m_nFlags & WD_PROPERTY_ITEM_FONT_MASK; }
    int GetOrigin() const { return m_nFlags >> 14; }
    uint8_t GetColour() const { return m_nColour; }

private:
    CModelDocument* OwnerDocument() const;
    void SaveFixed(CFile* pStream) const;
    // The index of the font in the owner's document, -1 when the table has no room for it.
    int FontIndexFor(const LOGFONT& font) const;

    CModelObject* m_pOwner;
    const CString* m_pName = nullptr; // an atom of the document, or m_ownName
    CString m_ownName;
    int16_t m_nValue1 = 0;
    int16_t m_nValue2 = 0;
    uint16_t m_nFlags = 0;
    uint8_t m_nColour = 0;
};

// The 60-byte LOGFONT record of the stored layouts.
void WriteLogFontRecord(CFile* pStream, const LOGFONT& font);
void ReadLogFontRecord(CFile* pStream, LOGFONT& font);

// The label lists drawings and signals store: an int16 count, then each item in the record's
// layout. Reading and writing throw at the first failure.
using PropertyItemList = std::vector<std::unique_ptr<CPropertyItem>>;
void ReadPropertyItemList(CFile* pStream, CModelObject* pOwner, bool bSecondLayout, PropertyItemList& items);
void WritePropertyItemList(CFile* pStream, const CShortPtrArray& items, bool bSecondLayout);
// Deletes the items the array owns and takes the read ones in their order.
void ReplacePropertyItems(CShortPtrArray& items, PropertyItemList& from);

// One item of the owner read in the layout; null, with the failure in status, when its record does
// not read.
CPropertyItem* LoadPropertyItem(CModelObject* pOwner, CFile* pStream, bool bSecondLayout, CStatus& status);
