// CNamedRecord: the five user-facing properties of a block (kind 12) and its user properties,
// outside the database: bound to a block to edit it, or unbound as the block tool's option object
// whose values new blocks receive.
//
// CBlockDlg (template 4126): edits a record: the name (5120), the kind (radio group 5130..5132,
// one button per instance state), two buttons for the further texts and one for the properties.
// OK with an empty name keeps the dialog open with the focus on the name. The dialog deletes only
// the record it made itself; a record handed in belongs to the caller.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/afx/dialogs/dialog.h"

#include <memory>

class CUserPropertyList;
class CDrawObjDocument;
class CHierarchyContext;
class CModelObject;
class CNamedCollection;

// Property names of the block's values (string-table texts).
constexpr unsigned kBlockNameProperty = 3401;
constexpr unsigned kBlockKindProperty = 3450;
constexpr unsigned kBlockFirstTextProperty = 3451;
constexpr unsigned kBlockSecondTextProperty = 3452;
constexpr unsigned kBlockThirdTextProperty = 3836;

constexpr UINT kBlockDialogTemplate = 4126;
constexpr UINT kBlockNameEdit = 5120;
constexpr UINT kBlockKindRadio = 5130;
constexpr UINT kBlockTextsButton = 5140;
constexpr UINT kBlockNoteButton = 5141;
constexpr UINT kBlockPropertiesButton = 5142;

class CNamedRecord : public CObject {
public:
    // Unbound, with empty texts and an empty property list.
    CNamedRecord(const CString& name, int nKindValue);
    // Bound to the object and loaded from it.
    explicit CNamedRecord(CModelObject* pObject);
    CNamedRecord(const CNamedRecord& other);
    CNamedRecord& operator=(const CNamedRecord&) = delete;
    ~CNamedRecord() override;

    CModelObject* m_pObject = nullptr;
    std::unique_ptr<CUserPropertyList> m_pProperties;
    CString m_name;
    CString m_firstText;
    CString m_secondText;
    CString m_thirdText;
    int m_nKindValue = 2;

    BOOL IsBound() const { return m_pObject != nullptr; }
    void CopyFrom(const CNamedRecord& other);
    // From the bound object; nothing without one.
    void Load();
    // Into the bound object; a refused value throws and the object keeps all its old values.
    void Apply(CHierarchyContext* pContext = nullptr);
    // Binds, applies, then drops the list (a block made from the tool's record).
    void SetObject(CModelObject* pObject);
};

class CBlockDlg : public CDialog {
public:
    // The tool's record (not owned).
    CBlockDlg(CNamedRecord* pRecord, CWnd* pParent);
    // A record of the dialog's own for the block (or its mirror in the document's instance
    // context).
    CBlockDlg(CModelObject* pBlock, CDrawObjDocument* pDoc, CWnd* pParent);
    ~CBlockDlg() override;

    CNamedRecord* m_pRecord = nullptr;
    // The record made here for a block; a record handed in is the caller's.
    std::unique_ptr<CNamedRecord> m_pOwnedRecord;
    CDrawObjDocument* m_pExtra = nullptr;
    CString m_title;
    CString m_nameText;
    int m_nKindIndex = 2;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTexts();
    void OnNote();
    void OnProperties();
    // The record's values in the controls.
    void ShowRecord();
    DECLARE_MESSAGE_MAP()
};
