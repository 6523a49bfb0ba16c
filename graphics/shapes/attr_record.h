// Attribute records: the editable attributes of one pin outside the database (name and number
// texts, electrical type, line form, user properties). They are the pin tools' templates, the
// working copies that pin shapes keep of their pins and what the pin dialogs edit: a record loads
// from its pin and applies itself back.
//
// CAttrRecordBase   the fields of every pin
// CAttrRecord       a pin of a symbol drawing (a signal, kinds 26 and 27) whose number is a value
//                   of a list entry
// CBlockPinRecord   a pin of a block (kind 12); drawn as a diamond, its label 10 units inside
// CPinRowRecord     the pin-row tool's template: a row of pins with numbered names and numbers
//
// Archive form: name and number (CString), type code, ranged, name visible and label distance as
// signed 16-bit words, the property list's own form, then (CAttrRecord and CPinRowRecord) inner
// wedge and dot as words. References to pins, list entries and documents are not archived.
//
// Apply checks what it can before it writes (a number whose slot holds another pin is refused
// with message 6538 before anything changes) and puts the pin's values back when a setter fails
// half-way, so that a refused edit leaves the pin as it was.
#pragma once

#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

#include <memory>

class CUserPropertyList;
class CStatus;
class CHierarchyContext;
class CListEntry;
class CModelObject;
class CObjectGroupShape;
class CPin;
class CShapeDocument;
class CSignalItem;

// Flag bits of a pin in the database.
constexpr int kPinFlagInnerWedge = 0x02;
constexpr int kPinFlagDot = 0x04;
constexpr int kPinFlagDiamondA = 0x08;
constexpr int kPinFlagDiamondB = 0x10;
constexpr int kPinFlagNameVisible = 0x20;

constexpr int kAttrLabelDistance = 30;
constexpr int kBlockPinLabelDistance = -10;

class CAttrRecordBase : public CObject {
    DECLARE_SERIAL(CAttrRecordBase)
public:
    CAttrRecordBase();
    CAttrRecordBase(const CString& name, const CString& number, int nNameVisible, int nRanged, int nTypeCode,
                    int nLabelDistance);
    ~CAttrRecordBase() override;
    CAttrRecordBase(const CAttrRecordBase&) = delete;
    CAttrRecordBase& operator=(const CAttrRecordBase&) = delete;

    CString m_name;
    CString m_number;
    int m_nTypeCode = 4;
    int m_nRanged = 0;
    int m_nNameVisible = 1;
    int m_nLabelDistance = kAttrLabelDistance;
    std::unique_ptr<CUserPropertyList> m_pProperties;

    // The fields and a copy of the other's property list.
    void CopyFrom(const CAttrRecordBase& other);
    // 0 to 7; anything else reads as 0.
    int GetTypeCode() const;
    void SetTypeCode(int nCode) { m_nTypeCode = nCode; }
    // Adds n to the trailing numbers of name and number; nonzero when either has one.
    int StepNumbers(int n);

    // From the bound pin; nothing without one.
    virtual void Load();
    // Into the bound pin; a refused value throws (status or application exception) and leaves
    // the pin as it was. Nothing without a pin.
    virtual void Apply(CObjectGroupShape* pShape, CHierarchyContext* pContext);
    virtual int GetInnerWedge() const { return 0; }
    virtual int GetDot() const { return 0; }
    virtual int GetDiamondA() const { return 0; }
    virtual int GetDiamondB() const { return 0; }
    virtual CString& GetNameText() { return m_name; }
    virtual CString& GetNumberText() { return m_number; }

    void Serialize(CArchive& ar) override;

protected:
    void SerializeProperties(CArchive& ar);
};

class CAttrRecord : public CAttrRecordBase {
    DECLARE_SERIAL(CAttrRecord)
public:
    CAttrRecord() = default;
    CAttrRecord(const CString& name, const CString& number, int nInnerWedge, int nDot, int nNameVisible,
                int nRanged, int nTypeCode, int nLabelDistance);
    // Bound to the pin item and its list entry, and loaded.
    CAttrRecord(CSignalItem* pItem, CListEntry* pEntry);

    int m_nInnerWedge = 0;
    int m_nDot = 0;
    CSignalItem* m_pItem = nullptr;
    CListEntry* m_pEntry = nullptr;

    // Binds; the property list follows the item.
    void SetTarget(CSignalItem* pItem, CListEntry* pEntry);
    BOOL HasTarget() const { return m_pItem != nullptr; }
    // The base copy, inner wedge and dot; the references are cleared.
    void CopyFrom(const CAttrRecord& other);

    void Load() override;
    void Apply(CObjectGroupShape* pShape, CHierarchyContext* pContext) override;
    int GetInnerWedge() const override { return m_nInnerWedge; }
    int GetDot() const override { return m_nDot; }

    void Serialize(CArchive& ar) override;

private:
    // The slot the number text asks for (also where a new number goes).
    int TargetIndex() const;
};

class CBlockPinRecord : public CAttrRecordBase {
    DECLARE_SERIAL(CBlockPinRecord)
public:
    CBlockPinRecord();
    CBlockPinRecord(const CString& name, const CString& number, int nRanged, int nTypeCode);
    // Bound to the pin and the sheet document, and loaded.
    CBlockPinRecord(CPin* pPin, CShapeDocument* pDoc);

    CPin* m_pPin = nullptr;
    CShapeDocument* m_pDoc = nullptr;
    int m_nDirection = 0;

    // Binds; a nonzero direction replaces the stored one; the property list follows the pin.
    void SetTarget(CPin* pPin, CShapeDocument* pDoc, int nDirection);
    // The base copy and the direction; the pin is cleared.
    void CopyFrom(const CBlockPinRecord& other);
    // The object whose properties the record edits: the pin's mirror in the document's instance
    // context, else the pin.
    CModelObject* GetSource() const;
    CString GetDisplayName() const;

    void Load() override;
    void Apply(CObjectGroupShape* pShape, CHierarchyContext* pContext) override;
    int GetDiamondA() const override { return 1; }
    int GetDiamondB() const override { return 1; }
};

class CPinRowRecord : public CAttrRecord {
    DECLARE_SERIAL(CPinRowRecord)
public:
    CPinRowRecord();
    CPinRowRecord(const CString& name, const CString& number, int nCount, int nStep, int nPitch,
                  int nInnerWedge, int nDot, int nNameVisible, int nRanged, int nTypeCode,
                  int nLabelDistance);

    int m_nCount = 1;
    int m_nStep = 1;
    int m_nPitch = 1;
    int m_nRunning = 0;

    void CopyFrom(const CPinRowRecord& other);
    // The first pin of the row: the running index back to 0.
    CString FirstName();
    CString FirstNumber();
    // The next pin of the row (its trailing number increased by index * step), or the end text
    // once the row is complete.
    CString NextName();
    CString NextNumber();
    // The next row continues the numbering; RewindRow takes it back.
    void AdvanceRow();
    void RewindRow();

    static CString EndText();

private:
    CString Stepped(const CString& text) const;
};

// A list of the installed services' kind holding what the other holds (through its archive
// form); null when the services make no lists.
std::unique_ptr<CUserPropertyList> CopyDesignList(CUserPropertyList& other);

// A setter's status kept in g_ignoredStatus; a failure is thrown as a status exception.
void CheckWriteBack(const CStatus& status);

// The property names of the records (string-table texts, loaded on first use).
const CString& AttrPropertyName(unsigned nId);
