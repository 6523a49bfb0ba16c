// CTableElement: the element that places a definition (a container of graphics held by the
// database) on a drawing page, with a page-unique id, a frame, a position, an orientation in
// quarter turns, a mirror flag, a display byte, a name and the placement's own property items.
// Kinds 30 and 54 are plain table elements; the block-bound classes and the instance, net and
// kind-65 elements derive from it.
//
// A definition with an empty name belongs to the element alone (stored inside its record and
// deleted with it); a named one is shared and lives in a collection of a document.
//
// Records (after the base part), first layout: int16 name atom index, int16 source-name atom
// index, 4 reserved bytes, the definition's name (counted text), the 20-byte block {int32 id,
// int16 frame top, left, bottom, right, int16 x, y, uint16 placement word, uint8 kind, 1 reserved
// byte}, int16 property item count, the items, uint8 definition kind, and for an unnamed
// definition its own record. The second layout writes the element's name, the source name and
// the definition's name as texts, then the same block, the items in their second layout, the
// definition's kind and always the definition's own second-layout record.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_enumerator.h"
#include "foundation/short_array.h"
#include "platform/win/gdi_types.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class CDrawingPage;
class CPropertyItem;

// Placement word: display byte in bits 0-7, orientation in bits 8-9, mirrored in bit 10.
constexpr uint16_t WD_PLACEMENT_DISPLAY_MASK = 0x00FF;
constexpr uint16_t WD_PLACEMENT_ORIENTATION_MASK = 0x0300;
constexpr uint16_t WD_PLACEMENT_MIRRORED = 0x0400;
constexpr int WD_DEFAULT_DISPLAY_BYTE = 48;

// What table elements ask of the definition classes and of the document's copies of other
// documents' definitions. A part left null answers as stated.
struct CDefinitionServices {
    // The definition's bounding rectangle; null: all zero.
    void (*pfnGetBounds)(CModelObject* pDefinition, RECT& rect) = nullptr;
    // Its own source text when set, else the name of its document; null: empty.
    CString (*pfnGetSourceText)(CModelObject* pDefinition) = nullptr;
    // A new iterator over the definition's property items; null: none.
    CDbIterator* (*pfnCreatePropertyItemIterator)(CModelObject* pDefinition, CStatus& status) = nullptr;
    // The document's copy of a definition of another document (found or made); null: the
    // definition itself is used.
    CModelObject* (*pfnImportCopy)(CModelDocument* pDocument, CModelObject* pDefinition,
                                   const CString& source, const CString& name, CStatus& status) = nullptr;
    // An empty definition of the kind for the document, to read an element's own definition.
    CModelObject* (*pfnNewDefinition)(CModelDocument* pDocument, int nKind) = nullptr;
    // The document's object for a named definition of a stored element; null: not found.
    CModelObject* (*pfnResolveExternal)(CModelDocument* pDocument, int nKind, const CString& source,
                                        const CString& name, CStatus& status) = nullptr;
    // Reads a stored definition record and answers the document's object for it.
    CModelObject* (*pfnReadStoredDefinition)(CModelDocument* pDocument, CFile* pStream,
                                             CStatus& status) = nullptr;
};

// The definition services over the database's containers, drawings and titled drawings and the
// document's copy caches, installed unless something installs others (definition_services.cpp).
CDefinitionServices DatabaseDefinitionServices();

class CTableElement : public CModelObject {
public:
    static void InstallDefinitionServices(const CDefinitionServices& services);
    static const CDefinitionServices& DefinitionServices();

    // The readers' form, filled by Load or Load2.
    CTableElement(CDrawingPage* pPage, int nKind);
    // The frame comes from the definition; a named definition is replaced by the document's copy
    // of it, and the definition's property items are copied.
    CTableElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition,
                  int nKind);
    ~CTableElement() override;

    // --- Model object ---
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override { Load2(result, pStream, TRUE); }
    void Load2(CStatus& result, CFile* pStream, BOOL bIntern);
    void Save2(CStatus& result, CFile* pStream) override;
    void NotifyChanged(CStatus& status) override;
    // The element's own record, for the kinds placed on a page (11 to 13, the net elements, the
    // block-bound kinds 54 to 63 and kind 65); other kinds record nothing.
    void NotePropertyItemChange(CStatus& status) override;
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    BOOL HasUserProperties(CStatus& status) const override;
    void NoteUserPropertyChange() override;
    // A user property, else a built-in one of the kind, else the definition's.
    CString GetUserPropertyText(const CString& name, CStatus& status) const override;
    // The name, or for an unnamed element its id as text (in one shared text).
    CString GetName(CStatus& status) const override;
    // The element's user properties, its listed built-in ones, then the definition's user
    // properties, each name once (the first wins).
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override;

    // --- Element operations ---
    virtual CDbIterator* CreatePropertyItemIterator(CStatus& status);
    virtual CString GetSourceName(CStatus& status);
    virtual RECT GetBounds(CStatus& status);
    virtual void SetPosition(CStatus& result, int32_t x, int32_t y);
    virtual void MoveBy(CStatus& result, int32_t dx, int32_t dy);
    virtual void SetOrientation(CStatus& result, int nQuarterTurns);
    virtual void SetDisplayByte(CStatus& result, int nValue);
    virtual void SetMirrored(CStatus& result, int nFlag);
    // A new name is noted as a change first (a rename is reverted with the rest of an edit and
    // marks the page modified); the status of the interning.
    virtual void SetName(CStatus& result, const CString& name);
    void Offset(CStatus& result, int32_t dx, int32_t dy);
    void SetDefinition(CStatus& result, CModelObject* pDefinition);
    // The definition as stored in the document it was copied from, loaded there; that document
    // stays open with the engine, since it owns the answer. Null with 0x80050c83 when the source
    // cannot be opened or the definition's kind is not one of a stored definition.
    CModelObject* LoadSourceDefinition(CStatus& status);
    // The definition a copy of the element is to be made from: a named one is shared; the
    // element's own (unnamed) one is duplicated, since each element deletes its own. Null with a
    // status when it cannot be duplicated; the caller owns a duplicate until an element takes it.
    CModelObject* GetDefinitionForCopy(CStatus& status);
    CPropertyItem* AddPropertyItem(CStatus& status, const CString& name, int16_t nValue1, int16_t nValue2,
                                   int nOrigin, const LOGFONT& font, uint8_t nExtra);
    CPropertyItem* AddPropertyItemCopy(CStatus& status, CPropertyItem& item);
    void RemovePropertyItem(CStatus& result, CPropertyItem* pItem);

    void SetKind(CStatus& result, int nKind);
    RECT GetFrame(CStatus& status) const;
    void SetFrame(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A point of the definition's coordinates on the page.
    POINT GetAnchor(int32_t px, int32_t py, CStatus& status);
    // Position, orientation and mirrored bit stored without a change notice: for the page's
    // creators before the element is listed, and for setters that noted the change themselves.
    void PlaceAt(int32_t x, int32_t y, int nQuarterTurns, int nMirrored);

    // --- Fields ---
    CDrawingPage* GetPage() const { return m_pPage; }
    int32_t GetElementId() const { return m_nId; }
    void SetElementId(int32_t nId) { m_nId = nId; }
    int16_t GetX() const { return m_x; }
    int16_t GetY() const { return m_y; }
    uint16_t GetPlacement() const { return m_nPlacement; }
    int GetOrientation() const { return (m_nPlacement & WD_PLACEMENT_ORIENTATION_MASK) >> 8; }
    int IsMirrored() const { return m_nPlacement >> 10; }
    int GetDisplayByte() const { return m_nPlacement & WD_PLACEMENT_DISPLAY_MASK; }
    CModelObject* GetDefinition() const { return m_pDefinition; }
    const CShortPtrArray& GetPropertyItems() const { return m_propertyItems; }
    const CString* GetNameAtom() const { return m_pName; }
    void* GetShapeLink() const { return m_pShape; }
    void SetShapeLink(void* pShape) { m_pShape = pShape; }

protected:
    // Runs a first-layout record body, guarded, with the element's document (and a status for its
    // calls); without a document the record is refused with 0x80050c81.
    CStatus RunWithDocument(const std::function<CStatus(CModelDocument*, CStatus&)>& body);
    // The element's change record with its page's edit capture, before anything changes.
    void NoteChange();
    bool OwnsDefinition() const;
    // Placement without a change record, for constructors and for classes that record the
    // change themselves.
    void StorePosition(int32_t x, int32_t y) {
        m_x = static_cast<int16_t>(x);
        m_y = static_cast<int16_t>(y);
    }
    void StorePlacement(uint16_t nPlacement) { m_nPlacement = nPlacement; }
    // An element whose own definition could not be read takes a new one (owned when unnamed).
    void StoreDefinition(CModelObject* pDefinition) {
        m_pDefinition = pDefinition;
        m_bOwnsDefinition = DefinitionIsUnnamed();
    }

private:
    void Construct(int nKind);
    const CString* Intern(const CString& text, CStatus& status);
    CModelObject* ImportDefinition(CModelObject* pDefinition, const CString& source, const CString& name,
                                   CStatus& status);
    void WriteBlock(CFile* pStream) const;
    CStatus WriteTail(CFile* pStream, bool bSecondLayout);
    CStatus ReadTail(CFile* pStream, const CString& source, bool bSecondLayout);
    void ReadBlock(CFile* pStream);
    // Reads the item count and that many items; a negative count, or one the stream cannot hold,
    // is a damaged record.
    CStatus ReadItems(CFile* pStream, bool bSecondLayout);
    CStatus ReadOwnDefinition(CFile* pStream, int nKind, bool bSecondLayout);
    void DeleteItems();
    bool DefinitionIsUnnamed() const;

    CDrawingPage* m_pPage;
    int32_t m_nId = 0;
    int16_t m_frameTop = 0;
    int16_t m_frameLeft = 0;
    int16_t m_frameBottom = 0;
    int16_t m_frameRight = 0;
    int16_t m_x = 0;
    int16_t m_y = 0;
    uint16_t m_nPlacement = WD_DEFAULT_DISPLAY_BYTE;
    uint8_t m_nKind = 0;
    const CString* m_pName = nullptr;
    CModelObject* m_pDefinition = nullptr;
    // The element's own definition (read from its record, or unnamed when it was given), which
    // it deletes with itself; its record may carry any name, so the name does not decide.
    bool m_bOwnsDefinition = false;
    CShortPtrArray m_propertyItems; // owned CPropertyItem*
    uint32_t m_nSpare = 0;
    void* m_pShape = nullptr;
};

class CTableElementEnumerator : public CPropertyEnumerator {
public:
    explicit CTableElementEnumerator(CTableElement* pElement) : CPropertyEnumerator(pElement) {}
    ~CTableElementEnumerator() override;

    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override;

private:
    bool m_bDefinitionPhase = false;
    CUserPropertyIterator* m_pDefinitionIter = nullptr;
    std::set<std::string> m_delivered;
};

// The element's property items in order.
class CPropertyItemIter : public CDbIterator {
public:
    explicit CPropertyItemIter(CTableElement* pElement) : CDbIterator(47, pElement) {}
    CModelObject* Next(CStatus& status) override;

private:
    int m_nPosition = 0;
};

// The property rows that table-element kinds share (name, position, display byte, orientation,
// mirrored), for the tables of the element classes. The position setters go through
// SetPosition, so that the change is recorded and the element's own placement follows.
namespace wd_table_rows {
inline constexpr PropTextGetter Name = WdMemberText<&CTableElement::GetName>;
inline constexpr PropTextSetter SetName = WdMemberSetText<&CTableElement::SetName>;
inline constexpr PropIntGetter PositionX = WdMemberInt<&CTableElement::GetX>;
inline constexpr PropIntGetter PositionY = WdMemberInt<&CTableElement::GetY>;
// The other coordinate is kept.
void SetPositionX(CStatus& result, CModelObject* pObject, int32_t value);
void SetPositionY(CStatus& result, CModelObject* pObject, int32_t value);
inline constexpr PropEnumGetter DisplayByte = WdMemberEnum<&CTableElement::GetDisplayByte>;
inline constexpr PropEnumSetter SetDisplayByte = WdMemberSetEnum<&CTableElement::SetDisplayByte>;
inline constexpr PropEnumGetter Orientation = WdMemberEnum<&CTableElement::GetOrientation>;
inline constexpr PropEnumSetter SetOrientation = WdMemberSetEnum<&CTableElement::SetOrientation>;
inline constexpr PropIntGetter Mirrored = WdMemberInt<&CTableElement::IsMirrored>;
inline constexpr PropIntSetter SetMirrored = WdMemberSetInt<&CTableElement::SetMirrored>;
// The name of the element's definition; empty without one.
CString DefinitionName(CModelObject* pObject, CStatus& status);
} // namespace wd_table_rows

// The orientation, display byte and mirrored rows of a table element's kind table, and the same
// after the position rows for the kinds that keep a position.
#define WD_TABLE_TURN_ROWS                                                                                   \
    WdEnumProperty(3456, WD_TYPE_ENUM12, 0, wd_table_rows::Orientation, wd_table_rows::SetOrientation),      \
        WdEnumProperty(3435, WD_TYPE_ENUM4, 1, wd_table_rows::DisplayByte, wd_table_rows::SetDisplayByte),   \
        WdIntProperty(3457, WD_TYPE_BOOL, 0, wd_table_rows::Mirrored, wd_table_rows::SetMirrored)
#define WD_TABLE_PLACEMENT_ROWS                                                                              \
    WdIntProperty(3454, WD_TYPE_INT_B, 0, wd_table_rows::PositionX, wd_table_rows::SetPositionX),            \
        WdIntProperty(3455, WD_TYPE_INT_B, 0, wd_table_rows::PositionY, wd_table_rows::SetPositionY),        \
        WD_TABLE_TURN_ROWS
