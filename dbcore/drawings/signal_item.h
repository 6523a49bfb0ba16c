// CSignalItem (kinds 26 and 27): a connection point of a drawing. A stroke from the first point to
// the second, the anchor where instance pins and wires attach, with a name, a signal type, a flags
// word and its own property labels. Kind 26 is a single signal; kind 27 a range signal whose name
// is a range name ("D[0:7]"), one signal per member. A drawing keeps its signals in numbered
// slots; the slot index is the signal's number.
//
// Flags word: bits 0 to 4 shown as properties 3498 to 3502; bit 5 the visible bit (3835), kept
// the opposite of bit 7 by the creators and SetVisibleFlag; bits 6 and 8 without a property of
// their own; bit 9 shown inverted (3850); bit 10 excludes the pins of the signal from attaching
// at their point (no creator sets it, so signals stored before it had this meaning have it clear).
//
// Record (both layouts), after the base part: the name (string), int32 x1, y1, x2, y2, uint16
// flags, 2 reserved bytes, int32 signal type, uint8 kind, 3 reserved bytes, int16 label count and
// that many label records.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "foundation/short_array.h"
#include "platform/win/gdi_types.h"

#include <cstdint>
#include <memory>

class CDrawing;
class CPropertyItem;

enum : int {
    WD_KIND_SIGNAL = 26,
    WD_KIND_RANGE_SIGNAL = 27,
};

constexpr DWORD WD_E_SIGNAL_RANGE_NAME = 0x80050d2d;  // a range name given to a single signal
constexpr DWORD WD_E_SIGNAL_EMPTY_NAME = 0x80050d2b;  // an empty name
constexpr DWORD WD_E_SIGNAL_NO_RANGE = 0x80050cad;    // a range signal's name without a range
constexpr DWORD WD_E_SIGNAL_SLOT_IN_USE = 0x80050f0b; // the slot holds another signal

constexpr uint16_t WD_SIGNAL_VISIBLE = 0x0020;   // bit 5
constexpr uint16_t WD_SIGNAL_HIDDEN = 0x0080;    // bit 7
constexpr uint16_t WD_SIGNAL_NOT_SHOWN = 0x0200; // bit 9, shown inverted
constexpr uint16_t WD_SIGNAL_EXCLUDED = 0x0400;  // bit 10: its pins never attach at their point
constexpr uint16_t WD_SIGNAL_NEW_FLAGS = 0x0021; // bits 0 and 5
constexpr int32_t WD_SIGNAL_NEW_TYPE = 4;

// The flag bits 0 to 4 and 6 that the drawing's Ex creators set: a value other than 0 sets.
struct CSignalFlags {
    int nBit0 = 0;
    int nBit1 = 0;
    int nBit2 = 0;
    int nBit3 = 0;
    int nBit4 = 0;
    int nBit6 = 0;
};

class CSignalItem : public CModelObject {
public:
    ~CSignalItem() override;
    CSignalItem* AsSignalItem() override { return this; }

    // A signal of kind 26 or 27 owned by the drawing, not yet in a slot; null for another kind.
    static std::unique_ptr<CSignalItem> Create(CDrawing* pOwner, const CString& name, int nKind);

    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    // Name (the source's display name), points, signal type, the flag bits through their setters
    // (bit 9 and bits 10 to 15 excepted) and copies of the labels.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    // The owner drawing's change notice.
    void NotifyChanged(CStatus& status) override;
    CModelDocument* GetDocument(CStatus& status) override;
    CModelObject* GetOwnerObject(CStatus& status) override;
    CString GetName(CStatus& status) const override;

    // The creators' fields of a signal not yet in a slot, without a change notice: the signal
    // type, both points and the visible bit (bit 7 its opposite).
    void InitFields(int32_t nSignalType, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int nVisible);
    void InitFlags(const CSignalFlags& flags);

    CDrawing* GetOwner() const { return m_pOwner; }
    // The slot index in the owner drawing; -1 with 0x80050c92.
    int GetIndex(CStatus& status) const;
    // The name, or for an unnamed signal its slot number, in one text shared by all signals.
    const CString& GetDisplayName(CStatus& status) const;
    // A single signal refuses a range name (0x80050d2d), a range signal a name without a range
    // (0x80050cad); the name is kept then.
    void SetName(CStatus& result, const CString& name);

    POINT GetFirstPoint() const { return {m_nX1, m_nY1}; }
    POINT GetSecondPoint() const { return {m_nX2, m_nY2}; }
    uint16_t GetFlags() const { return m_nFlags; }
    BOOL GetFlagBit(int nBit) const { return (m_nFlags >> nBit) & 1; }
    int32_t GetSignalType() const { return m_nSignalType; }
    int GetStoredKind() const { return m_nStoredKind; }
    // The length shown to the user: the larger of the two coordinate distances.
    int32_t GetLength() const;

    // Setters: store, then the change notice; result 0. A flag setter sets its bit for a value
    // other than 0 and clears it for 0.
    void SetFlagBit0(CStatus& result, int nValue);
    void SetFlag2(CStatus& result, int nValue);  // bit 1
    void SetFlag4(CStatus& result, int nValue);  // bit 2
    void SetFlag8(CStatus& result, int nValue);  // bit 3
    void SetFlag10(CStatus& result, int nValue); // bit 4
    void SetFlagBit6(CStatus& result, int nValue);
    void SetFlagBit7(CStatus& result, int nValue);
    void SetFlagBit8(CStatus& result, int nValue);
    void SetExcludedFlag(CStatus& result, int nValue); // bit 10
    // Not 0: bit 5 set and bit 7 cleared; 0: the reverse.
    void SetVisibleFlag(CStatus& result, int nValue);
    // Not 0: bit 9 cleared; 0: bit 9 set.
    void SetShownFlag(CStatus& result, int nValue);
    void SetValueField(CStatus& result, int32_t nSignalType);
    void SetFirstPoint(CStatus& result, int32_t x, int32_t y);
    void SetSecondPoint(CStatus& result, int32_t x, int32_t y);

    // Labels: property items owned by the signal.
    CPropertyItem* AddLabel(CStatus& status, const CString& name, int16_t nValue1, int16_t nValue2,
                            int nOrigin, const LOGFONT& font, uint8_t nExtra);
    void RemoveLabel(CStatus& result, CPropertyItem* pLabel);
    int GetLabelCount() const { return m_labels.GetSize(); }
    CPropertyItem* GetLabel(int nIndex) const { return static_cast<CPropertyItem*>(m_labels.GetAt(nIndex)); }
    // Iterator kind 12 over the labels in order.
    std::unique_ptr<CDbIterator> CreateLabelIterator(CStatus& status);

protected:
    CSignalItem(CDrawing* pOwner, const CString& name, int nKind);

private:
    void SetBit(CStatus& result, uint16_t nMask, int nValue);
    void LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout);

    CDrawing* m_pOwner;
    CString m_name;
    CShortPtrArray m_labels; // owned CPropertyItem
    int32_t m_nX1 = 0;
    int32_t m_nY1 = 0;
    int32_t m_nX2 = 0;
    int32_t m_nY2 = 0;
    uint16_t m_nFlags = WD_SIGNAL_NEW_FLAGS;
    int32_t m_nSignalType = WD_SIGNAL_NEW_TYPE;
    uint8_t m_nStoredKind;
};

class CSignalItem26 : public CSignalItem {
public:
    CSignalItem26(CDrawing* pOwner, const CString& name) : CSignalItem(pOwner, name, WD_KIND_SIGNAL) {}
    int GetKind(CStatus& status) const override;
};

class CSignalItem27 : public CSignalItem {
public:
    CSignalItem27(CDrawing* pOwner, const CString& name) : CSignalItem(pOwner, name, WD_KIND_RANGE_SIGNAL) {}
    int GetKind(CStatus& status) const override;
};

// The labels of a signal or a drawing, first to last, as an iterator of the kind given.
template <class TOwner, int nKind>
class CLabelIter : public CDbIterator {
public:
    explicit CLabelIter(TOwner* pOwner) : CDbIterator(nKind, pOwner) {}

    CModelObject* Next(CStatus& status) override {
        const auto* pOwner = static_cast<const TOwner*>(m_pOwner);
        if (m_nPosition >= pOwner->GetLabelCount()) {
            status = WD_E_END_OF_ITERATION;
            return nullptr;
        }
        status.Clear();
        return pOwner->GetLabel(m_nPosition++);
    }
};

using CSignalLabelIter = CLabelIter<CSignalItem, 12>;

// Deletes one of the owner's labels and tells the owner it changed; WD_E_NOT_FOUND for a label
// that the array does not hold.
void RemoveOwnedLabel(CModelObject& owner, CShortPtrArray& labels, CPropertyItem* pLabel, CStatus& result);
