// The small pieces of the item dialogs: the text pair dialog that asks for a new property's name
// and value (template 2050), the value field that types only what its property's value may hold,
// the item property dialog that edits a property set in the controls of any template whose
// control ids are the members' resource ids, and the value type tag of the property factory.
#pragma once

#include "foundation/named_collection.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

#include <memory>

class CItemLink;
class CPropItem;

class CTextPairDialog : public CDialog {
    DECLARE_DYNAMIC(CTextPairDialog)
public:
    static constexpr UINT kTemplate = 2050;
    static constexpr UINT kNameField = 2237;
    static constexpr UINT kValueField = 2238;

    explicit CTextPairDialog(CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A name is needed: without one the dialog stays open with the focus on the name.
    void OnOK() override;

    CString m_strFirst;
    CString m_strSecond;
};

class CValueEdit : public CEdit {
    DECLARE_DYNAMIC(CValueEdit)
public:
    CValueEdit() = default;

    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    void SetItem(CPropItem* pItem) { m_pItem = pItem; }
    CPropItem* GetItem() const { return m_pItem; }

    // The parent hears of a refused character (WM_COMMAND from this field with 0x8000 in the
    // high word of lParam); unless it answers -1, a beep.
    virtual void OnRejectedChar();

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    CPropItem* m_pItem = nullptr; // not owned
    DECLARE_MESSAGE_MAP()
};

// Edits the members of the owner's set that the template has controls for (by resource id).
class CItemPropDialog : public CDialog {
    DECLARE_DYNAMIC(CItemPropDialog)
public:
    CItemPropDialog(CItemLink* pOwner, UINT nIDTemplate, CWnd* pParentWnd);
    ~CItemPropDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // With a set and bApply: the set checks the edits (a message id refuses them: shown, 0),
    // then the set's members of the working members' ids take their values, the set commits and
    // the owner ends the edit. Without a set: 1 when bApply is 0. bReset empties the working
    // list after a 1.
    BOOL CommitEdit(BOOL bApply, BOOL bReset);
    // The check of the working list against the set, then the copy; the copy alone.
    BOOL CheckAndCopy();
    void CopyValues();

    CNamedObList& GetWorkingList() { return *m_pWorking; }
    // Whether the owner lent a set.
    BOOL HasSet() const { return m_pSet != nullptr; }

private:
    CString m_strName;
    CItemLink* m_pOwner;
    CNamedCollection* m_pSet; // not owned
    std::unique_ptr<CNamedObList> m_pWorking;
};

// The value type a property item hands to the property factory.
class CValueType {
public:
    explicit CValueType(int nType) : m_nType(nType) {}
    virtual ~CValueType() = default;
    virtual int Query() const { return 0; }
    virtual void Apply() {}

    int m_nType;
};
