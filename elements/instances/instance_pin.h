// The pins of a placed definition: CPin (kind 15) holds what every pin of an element with pins
// has (position, owner, property items, the signed pin number); CInstancePin (kind 16) reads its
// signal's properties, on every query, from the signal of the owner's definition that it stands
// for; CRangePin (kind 17) is the pin of a range signal and owns one CRangeMemberPin (kind 84) per
// member of its range.
//
// The pin number's magnitude minus one is the index of the pin's signal in the definition; its
// sign is the pin's mirror flag. Pins are attached at their position on the owner's page by the
// owner (instance_element.h); the link to the wire or bus a pin touches and its connection item
// are the page connectivity's (page_connectivity.h).
//
// Pin record (after the base part, either layout): int16 pin number, int16 x, int16 y, int32 the
// id of the linked wire or bus (0 none; in the first layout -1 for an unlinked pin of a
// connection item whose point node lists two or more objects), int32 the connection item's
// number when unlinked (else 0), int16 property item count, the items in the same layout.
#pragma once

#include "dbcore/drawings/signal_item.h"
#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_enumerator.h"
#include "foundation/hash_map.h"
#include "foundation/short_array.h"
#include "platform/win/gdi_types.h"

#include <cstdint>
#include <string>

class CDrawingPage;
class CListEntry;
struct CPropertyDesc;
class CElementItem;
class CGraphicItem;
class CPolylineElement;
class CPropertyItem;

// What pins and elements with pins ask of a definition's signal slots and of its signals (kinds
// 26 and 27). The drawings' own (CDrawing, CSignalItem, CTitledDrawing) are installed from the
// start; tests put stand-ins. A part left null answers as stated.
struct CSignalServices {
    // The number of signal slots; null: 0.
    int (*pfnSlotCount)(CModelObject* pDefinition) = nullptr;
    // The signal of a slot (null for an empty slot); outside the slots null with 0x80050c92.
    CModelObject* (*pfnSignalAt)(CModelObject* pDefinition, int nIndex, CStatus& status) = nullptr;
    // The signal's slot; null: -1.
    int (*pfnIndex)(CModelObject* pSignal) = nullptr;
    // Its name when set, else its slot formatted; null: empty.
    CString (*pfnDisplayName)(CModelObject* pSignal, CStatus& status) = nullptr;
    // The same text appended from the signal's bytes; null: pfnDisplayName's text appended.
    void (*pfnAppendDisplayName)(CModelObject* pSignal, std::string& text) = nullptr;
    POINT (*pfnFirstPoint)(CModelObject* pSignal) = nullptr;
    // The anchor offsets at which the pin sits.
    POINT (*pfnSecondPoint)(CModelObject* pSignal) = nullptr;
    uint16_t (*pfnFlags)(CModelObject* pSignal) = nullptr;
    int32_t (*pfnSignalType)(CModelObject* pSignal) = nullptr;
    // Texts 1 to 4 and the flags word of a titled drawing; null: empty, 0.
    CString (*pfnDefinitionText)(CModelObject* pDefinition, int nText) = nullptr;
    uint16_t (*pfnDefinitionFlags)(CModelObject* pDefinition) = nullptr;
};

namespace wd_signal {
void Install(const CSignalServices& services);
// Back to the drawings' own.
void InstallDrawingSignals();
const CSignalServices& Services();
int SlotCount(CModelObject* pDefinition);
CModelObject* SignalAt(CModelObject* pDefinition, int nIndex, CStatus& status);
int IndexOf(CModelObject* pSignal);
CString DisplayName(CModelObject* pSignal);
void AppendDisplayName(CModelObject* pSignal, std::string& text);
POINT FirstPoint(CModelObject* pSignal);
POINT SecondPoint(CModelObject* pSignal);
uint16_t Flags(CModelObject* pSignal);
int32_t SignalType(CModelObject* pSignal);
CString DefinitionText(CModelObject* pDefinition, int nText);
uint16_t DefinitionFlags(CModelObject* pDefinition);
} // namespace wd_signal

// Signal flag bits that the pins read (besides WD_SIGNAL_EXCLUDED, bit 10 of signal_item.h; bit 5
// is the signal's visible bit and says nothing about attaching).
constexpr uint16_t WD_SIGNAL_GLOBAL_NAME = 0x0100; // bit 8: the pin's name alone names its net
constexpr uint16_t WD_SIGNAL_NO_ATTACH = 0x0200;   // bit 9: the pin does not attach to a point list

constexpr int WD_KIND_PIN = 15;
constexpr int WD_KIND_INSTANCE_PIN = 16;
constexpr int WD_KIND_RANGE_PIN = 17;
constexpr int WD_KIND_RANGE_MEMBER_PIN = 84;

class CPin : public CModelObject {
public:
    // Pin number = the signal's index + 1; the position is the signal's anchor on the owner's page.
    CPin(CElementItem* pOwner, CModelObject* pSignal);
    // The readers' form: number and position 0.
    explicit CPin(CElementItem* pOwner);
    ~CPin() override;

    // --- Model object ---
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override { return GetPinName(status); }
    // The owner element records the change: a pin's capture record is its element's.
    void NoteUserPropertyChange() override;
    void NoteAttributeChange(CStatus& status) override;

    // --- Pin queries ---
    virtual CString GetPinName(CStatus& status) const;
    // Appends GetPinName's text from the bytes of the signal (or member) that holds it, the pin's
    // signal (GetSignal's) given.
    virtual void AppendPinName(std::string& text, CModelObject* pSignal) const;
    // Whether GetPropertyText reads the pin's name and number properties (3495, 3496) through the
    // pins' table, as AppendPinName and AppendNumberText give them: no user property of the pin
    // is in the way and it reads its properties by the pin rule. A reader of every pin of a page
    // (the table export) then reads them with the signal its walk found, not by name.
    bool ReadsNameAndNumberByRows() const {
        return GetUserPropertyChain() == nullptr && GetPropertyRule() == kSignalPropertyRule;
    }
    // Appends GetPropertyText's text of the number property of such a pin: its owner's entry's
    // value, else its signal's (GetSignal's, given) property of that name.
    void AppendNumberText(std::string& text, CModelObject* pSignal) const;
    // GetPinName's text for a caller that holds the pin's signal (GetSignal's), not looked up
    // again.
    virtual CString GetPinNameWithSignal(CModelObject* pSignal) const;
    // |pin number| - 1.
    virtual int GetIndex(CStatus& status) const;
    virtual POINT GetConnectionPoint(CStatus& status) const;
    virtual BOOL IsExcluded(CStatus& status) const;
    // IsExcluded with the pin's signal (GetSignal's) at hand: a walk that reads the signal too
    // looks it up once.
    BOOL IsExcludedWithSignal(CModelObject* pSignal) const;
    // The same with the signal's flags (wd_signal::Flags's) at hand: a walk over many pins of the
    // same signals reads them once.
    virtual BOOL IsExcludedWithFlags(uint16_t nSignalFlags) const;
    virtual BOOL IsAttachable(CStatus& status) const;
    virtual BOOL HasGlobalName(CStatus& status) const;
    // The signal of the owner's definition the pin stands for; null with a status.
    CModelObject* GetSignal(CStatus& status) const;

    // The sign of the pin number, its magnitude kept (16-bit: -32768 stays -32768 both ways, the
    // one number whose magnitude has no positive form).
    void SetMirrorFlag(CStatus& result, BOOL bMirrored);
    BOOL IsMirrorFlagSet() const { return m_nNumber < 0; }

    // The connection item the pin belongs to: its wire's or bus's when linked, else the one the
    // page's connectivity finds for it; null with a status.
    virtual CGraphicItem* ResolveConnection(CStatus& status) const;
    // The name of that connection item; without one an empty text and 0x80050ca8.
    CString GetNetName(CStatus& status) const;
    // The pin's number text: the value at the pin's index in the list entry of a kind-13 or
    // kind-14 owner; for other owners an empty text and 0x80050c92.
    CString GetDefinitionText(CStatus& status) const;
    // Appends the same text from the entry's value.
    void AppendDefinitionText(std::string& text, CStatus& status) const;
    // The list entry whose value at the pin's index is its number text: a kind-13 or kind-14
    // owner's; null for any other owner and for an owner without one.
    CListEntry* GetOwnerEntry() const;
    // The code at the pin's index in the owner's list entry; 0 for a kind-12 owner (and for an
    // owner without an entry, with 0x80050c92).
    int GetDefinitionCode(CStatus& status) const;
    // Stores the number text as the user property named like the number property (3496).
    void SetNumberText(CStatus& result, const CString& text);
    // The page point of the signal's first point through the owner's placement; also kept in one
    // process-wide point that the next call overwrites.
    POINT GetSignalPoint(CStatus& status) const;
    static const POINT& GetLastSignalPoint();
    // A user property of the name, else a built-in property of the pin's class, else the
    // signal's property of that name.
    CString GetPropertyText(const CString& name, CStatus& status) override;
    EPropertyRule GetPropertyRule() const override { return kSignalPropertyRule; }
    CPin* AsPin() override { return this; }
    // The pin's user properties, its class's built-in ones, then its signal's (each name once).
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override;
    // The pin of a kind-12 element renames its signal (the owner noted first; the signal's
    // status). Any other pin keeps the name as its user property named like its name property;
    // a range name is refused (0x80050d2d) unless the pin is a range pin.
    void SetName(CStatus& result, const CString& name);

    // --- Setters of a kind-12 element's own signals (kind12_element.cpp) ---
    // The setter of the signal of the owner's private drawing that the pin stands for, the
    // owner's change noted first. A pin of any other element: 0 and no change. No signal at the
    // pin's slot: the drawing's lookup status and no change.
    void ForwardSetFlag2(CStatus& result, BOOL bValue);
    void ForwardSetFlag4(CStatus& result, BOOL bValue);
    void ForwardSetFlag8(CStatus& result, BOOL bValue);
    void ForwardSetFlag10(CStatus& result, BOOL bValue);
    void ForwardSetValueField(CStatus& result, int32_t nValue);
    void ForwardSetFirstPoint(CStatus& result, int32_t x, int32_t y);
    // The second point (the pin's anchor): the pin leaves its old point and is attached at the
    // new one. A pin of any other element: 0x80050caa and no change.
    void ForwardSetSecondPoint(CStatus& result, int32_t x, int32_t y);
    void ForwardSetName(CStatus& result, const CString& name);

    // --- Property items ---
    CPropertyItem* AddPropertyItem(CStatus& status, CPropertyItem& source);
    void RemovePropertyItem(CStatus& result, CPropertyItem* pItem);
    // Deletes every item, last first, and leaves the list empty.
    void DeletePropertyItems();
    const CShortPtrArray& GetPropertyItems() const { return m_propertyItems; }

    // --- Fields ---
    CElementItem* GetOwner() const { return m_pOwner; }
    CDrawingPage* GetPage() const;
    int16_t GetNumber() const { return m_nNumber; }
    void SetNumber(int16_t nNumber) { m_nNumber = nNumber; }
    int16_t GetX() const { return m_x; }
    int16_t GetY() const { return m_y; }
    // The wire or bus the pin is attached to (the page's connectivity sets it); null when none.
    CPolylineElement* GetLink() const { return m_pLink; }
    // Whether the pin says it is connected: attached to a wire or bus (a pin that meets another
    // pin or a net element at its point is connected through its page's connection item).
    BOOL IsPinConnected() const { return m_pLink != nullptr; }
    void SetLink(CPolylineElement* pLink) { m_pLink = pLink; }
    // Stores the point (two 16-bit words); no change record, nothing attached.
    void StorePosition(POINT point);

protected:
    // Notes the owner element's change with its page's capture.
    void NoteOwnerChange() const;

    CShortPtrArray& PropertyItems() { return m_propertyItems; }

    // Range members are never attached at a point, so they have nothing to detach.
    bool m_bDetachOnDelete = true;

private:
    void LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    int32_t StoredLinkId(bool bSecondLayout) const;

    CElementItem* m_pOwner;
    CPolylineElement* m_pLink = nullptr;
    int16_t m_x = 0;
    int16_t m_y = 0;
    CShortPtrArray m_propertyItems; // owned CPropertyItem
    int16_t m_nNumber = 0;
};

class CInstancePin : public CPin {
public:
    using CPin::CPin;

    int GetKind(CStatus& status) const override;
    CString GetPinName(CStatus& status) const override;

    BOOL IsNumberNegative(CStatus& status) const;
    POINT GetPosition(CStatus& status) const { return GetConnectionPoint(status); }
    CString GetSignalName(CStatus& status) const;
    int32_t GetSignalValue(CStatus& status) const;
    POINT GetSignalAnchor(CStatus& status) const;
    POINT GetSignalFirstPoint(CStatus& status) const;
    // Bits 0 to 4, 6 and 7 of the signal's flags word.
    BOOL GetSignalFlag(int nBit, CStatus& status) const;

    // Over the pin's property items (iterator kind 48); the caller deletes it.
    CDbIterator* CreateAttributeIterator(CStatus& status);
    // The owner's change is noted before the item is made.
    CPropertyItem* AddAttribute(CStatus& status, const CString& name, int16_t nValue1, int16_t nValue2,
                                const LOGFONT& font, int nOrigin, uint8_t nExtra);
};

class CRangeMemberPin;

class CRangePin : public CInstancePin {
public:
    CRangePin(CElementItem* pOwner, CModelObject* pSignal);
    // The readers' form, with an empty member array.
    explicit CRangePin(CElementItem* pOwner);
    ~CRangePin() override;

    void Load(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    int GetKind(CStatus& status) const override;

    // One member per member name of the pin's range name, in order (the old ones go).
    void BuildMembers();
    int GetMemberCount() const { return m_members.GetSize(); }
    // Null and 0x80050c92 outside 0 .. count - 1.
    CRangeMemberPin* GetMember(int nIndex, CStatus& status) const;
    // The member's position, -1 for a pin that is not one of its members.
    int IndexOfMember(const CRangeMemberPin* pMember) const;

private:
    void DeleteMembers();

    CShortPtrArray m_members; // owned CRangeMemberPin
};

class CRangeMemberPin : public CInstancePin {
public:
    CRangeMemberPin(const CString& memberName, CRangePin* pParent);
    ~CRangeMemberPin() override = default;

    int GetKind(CStatus& status) const override;
    CString GetPinName(CStatus& status) const override;
    void AppendPinName(std::string& text, CModelObject* pSignal) const override;
    CString GetPinNameWithSignal(CModelObject* pSignal) const override;
    int GetIndex(CStatus& status) const override;
    BOOL IsExcluded(CStatus& status) const override;
    BOOL IsExcludedWithFlags(uint16_t nSignalFlags) const override;
    BOOL IsAttachable(CStatus& status) const override;
    BOOL HasGlobalName(CStatus& status) const override;
    // The member item of the parent's bus connection at this member's position; null when the
    // parent has no connection item, null and 0x80050c92 when that entry is missing.
    CGraphicItem* ResolveConnection(CStatus& status) const override;
    // The member name for the pin's name property (3495); every other property is the parent's.
    CString GetPropertyText(const CString& name, CStatus& status) override;
    EPropertyRule GetPropertyRule() const override { return kOwnPropertyRule; }

    CRangePin* GetParent() const { return m_pParent; }
    const CString& GetMemberName() const { return m_memberName; }

private:
    CRangePin* m_pParent;
    CString m_memberName;
};

// The properties of a pin: its user properties, the built-in properties of its class, then the
// properties of its signal; a name already given is passed over.
class CPinPropertyEnumerator : public CPropertyEnumerator {
public:
    explicit CPinPropertyEnumerator(CPin* pPin);
    ~CPinPropertyEnumerator() override;
    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override;

private:
    CNameMap m_given;
    CPropertyEnumerator* m_pSignalEnum = nullptr;
    bool m_bSignalPhase = false;
};

// The pin's property items in order (iterator kind 48).
class CPinItemIter : public CDbIterator {
public:
    explicit CPinItemIter(CPin* pPin) : CDbIterator(48, pPin) {}
    CModelObject* Next(CStatus& status) override;
};

// A new pin of the class a stored kind byte names: 16 and 84 an instance pin, 17 a range pin with
// no members yet, any other a plain pin.
CPin* NewPinOfStoredKind(CElementItem* pOwner, int nKind);
// The pin's text of one of the pins' built-in rows as CPropertyDesc::GetAsText reads it, for a
// reader that holds the pin's signal (GetSignal's): the name row reads the signal's name without
// looking the signal up again.
CString GetPinRowText(const CPropertyDesc& row, CPin* pPin, CModelObject* pSignal, CStatus& status);
