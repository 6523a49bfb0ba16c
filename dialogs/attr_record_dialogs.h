// The dialogs of a pin's attribute record: CObjectDlg4053 (template 4053) edits every setting of
// a record (name and number texts, whether the name is a member range, whether the name is shown,
// the line form and the electrical type); CTextDlg4129 (template 4129) edits a block pin's name,
// range switch and type. Both open the record's properties in the item dialog. A record bound to
// a pin is applied by the caller (4053) or by the dialog's OK (4129, second form).
#pragma once

#include "platform/afx/dialogs/dialog.h"

#include <memory>

class CAttrRecordBase;
class CBlockPinRecord;
class CDrawObj;
class CModelObject;
class CObjectGroupShape;
class CShapeDocument;

// Control ids that both dialogs share.
enum : UINT {
    WD_ATTR_PLAIN_NAME = 5070,
    WD_ATTR_RANGE_NAME = 5342,
    WD_ATTR_NAME_SHOWN = 5009,
    WD_ATTR_NAME_FIELD = 5069,
    WD_ATTR_NUMBER_FIELD = 5013,
    WD_ATTR_UNUSED_BUTTON = 5014,
    WD_ATTR_TYPE_LIST = 5016,
    WD_ATTR_STYLE_LIST = 5017,
    WD_ATTR_PROPERTIES = 5015,
};

// The value of a style entry, from a record's line form; and the line form an entry gives.
int StyleValueOf(const CAttrRecordBase& record);
void ApplyStyleValue(CAttrRecordBase& record, int nValue);
// Fills a style list (its entries' values as item data) and selects the record's entry.
void FillStyleList(HWND hList, const CAttrRecordBase& record);
// Fills a type list with the electrical types up to nLast (values as item data), the record's
// type selected.
void FillTypeList(HWND hList, int nType, int nLast);
// The item data of a list's selection, or -1 without a selection.
int SelectedListValue(HWND hList);
// The line form (5017) and the type (5016) of a dialog into the record, where one is selected.
void ReadStyleAndType(HWND hDialog, CAttrRecordBase& record);

class CObjectDlg4053 : public CDialog {
    DECLARE_DYNAMIC(CObjectDlg4053)
public:
    static constexpr UINT kTemplate = 4053;
    // The texts can be edited only without an owner shape or for an attribute text shape
    // (type 0xFFEF).
    CObjectDlg4053(CAttrRecordBase* pRecord, CDrawObj* pOwnerShape, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnProperties();
    void OnSelChangeType();

    BOOL IsEditable() const { return m_bEditable; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowRecord();
    void ReadRecordControls();

    CAttrRecordBase* m_pRecord; // not owned
    BOOL m_bEditable;
};

class CTextDlg4129 : public CDialog {
    DECLARE_DYNAMIC(CTextDlg4129)
public:
    static constexpr UINT kTemplate = 4129;
    // A record the caller keeps (caption 6924).
    explicit CTextDlg4129(CBlockPinRecord* pRecord, CWnd* pParent = nullptr);
    // A new record bound to the pin, which OK applies to the target shape (caption 6925).
    CTextDlg4129(CModelObject* pPin, CObjectGroupShape* pTarget, CShapeDocument* pDoc,
                 CWnd* pParent = nullptr);
    ~CTextDlg4129() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnProperties();

    CBlockPinRecord* GetRecord() const { return m_pRecord; }

    CString m_strName;
    int m_nChoice = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    void ReadRecordControls();

    std::unique_ptr<CBlockPinRecord> m_pOwnedRecord;
    CBlockPinRecord* m_pRecord;
    CShapeDocument* m_pDoc = nullptr;
    CObjectGroupShape* m_pTarget = nullptr;
    CString m_strCaption;
};
