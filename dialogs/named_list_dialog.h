// CNamedListDlg4058 (template 4058): creates or edits a named list (a symbol) through a
// CNamedListEditRecord that the caller owns. A bound record stands for an existing list: OK
// applies it to the database; a database failure is reported (message 6511), the record is
// reloaded and the dialog still ends with IDOK, so that the caller sees what was written. An
// unbound record describes a list to be made: OK only checks and fills it, and the caller makes
// the list and applies the record.
//
// The symbol radios cannot change for an existing list, nor the part count of a list whose parts
// have symbols of their own. The command buttons open the attribute editor (5089), the drawing
// texts (5088, only with a shared symbol), the property value (5090) and the aliases (5091).
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CModelDocument;
class CNamedCollection;
class CNamedListEditRecord;
class CPropItem;

class CNamedListDlg4058 : public CDialog {
    DECLARE_DYNAMIC(CNamedListDlg4058)
public:
    static constexpr UINT kTemplate = 4058;
    static constexpr UINT kNameEdit = 5019;
    static constexpr UINT kFirstTextEdit = 5044;
    static constexpr UINT kSecondTextEdit = 5045;
    static constexpr UINT kDocumentLabel = 5076;
    static constexpr UINT kSharedRadio = 5033;
    static constexpr UINT kOwnSymbolsRadio = 5034;
    static constexpr UINT kCountEdit = 5035;
    static constexpr UINT kCountLabel = 5379;
    static constexpr UINT kAlternateCheck = 5030;
    static constexpr UINT kLettersRadio = 5031;
    static constexpr UINT kNumbersRadio = 5032;
    static constexpr UINT kDrawingTextsButton = 5088;
    static constexpr UINT kAttributesButton = 5089;
    static constexpr UINT kPropertyValueButton = 5090;
    static constexpr UINT kAliasesButton = 5091;

    // A null parent means the main window; the document may be null.
    CNamedListDlg4058(CNamedListEditRecord* pRecord, CModelDocument* pDocument, CWnd* pParentWnd = nullptr);
    ~CNamedListDlg4058() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // An existing list's record is loaded again: a cancel leaves it as the database has it.
    void OnCancel() override;

    // The command handlers.
    void OnAttributes();
    void OnDrawingTexts();
    void OnPropertyValue();
    void OnAliases();
    void OnSharedSymbol();
    void OnOwnSymbols();

    // The record in the controls, and back.
    void RefreshControls();
    void ReadControls();
    // Whether the record's name may be used (shows why not).
    bool ValidateName();

    CNamedListEditRecord* GetRecord() const { return m_pRecord; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    CEdit m_firstTextEdit;
    CEdit m_secondTextEdit;
    CEdit m_nameEdit;
    CStatic m_documentLabel;
    CButton m_sharedRadio;
    CButton m_ownSymbolsRadio;
    CEdit m_countEdit;
    CButton m_alternateCheck;
    CButton m_drawingTextsButton;
    CButton m_lettersRadio;
    CButton m_numbersRadio;
    CNamedListEditRecord* m_pRecord; // not owned
    CModelDocument* m_pDocument;     // not owned, may be null

private:
    bool IsExistingList() const;
    void RefreshTexts();
    void RefreshSymbolRadios();
    void RefreshSuffixRadios();
    void RefreshCount();
    void RefreshAlternate();
    // Selects the whole text of the edit and gives it the focus.
    void FocusEdit(CEdit& edit);
    // The record's attributes and fields as items of the collection, and back.
    void BuildItems(CNamedCollection& items);
    void ReadItems(CNamedCollection& items);
    // An item that is none of the record's fields: into the record's attributes.
    void StoreAttribute(const CPropItem& item);

    DECLARE_MESSAGE_MAP()
};
