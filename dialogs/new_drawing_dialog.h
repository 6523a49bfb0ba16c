// CNewDrawingDlg4130 (template 4130): the name and kind of a new drawing of a model document. The
// kind is one of four radio buttons (33, 34, 35, 64); OK refuses an empty name (the focus goes
// back to the field) and a name over 31 characters (message 0xE812, the text selected).
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CModelDocument;

class CNewDrawingDlg4130 : public CDialog {
    DECLARE_DYNAMIC(CNewDrawingDlg4130)
public:
    static constexpr UINT kTemplate = 4130;
    static constexpr UINT kNameEdit = 5105;
    static constexpr UINT kKind33Button = 5106;
    static constexpr UINT kKind35Button = 5107;
    static constexpr UINT kKind34Button = 5108;
    static constexpr UINT kKind64Button = 5109;
    static constexpr UINT kNameTooLong = 0xE812;
    // A leading '~' marks the program's own drawings (the design check's markers).
    static constexpr UINT kReservedName = 59430;
    // Database names are at most 31 characters; the field is read up to 127 with its zero.
    static constexpr int kMaxNameChars = 31;
    static constexpr int kReadLimit = 127;

    CNewDrawingDlg4130(CModelDocument* pModelDoc, CWnd* pParentWnd = nullptr);
    ~CNewDrawingDlg4130() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString GetName() const { return m_strName; }
    int GetKind() const { return m_nKind; }
    CModelDocument* GetModelDocument() const { return m_pModelDoc; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nKind = 33;
    CString m_strName;
    CModelDocument* m_pModelDoc;
    // In the order 33, 34, 35, 64.
    CButton m_kind33;
    CButton m_kind34;
    CButton m_kind35;
    CButton m_kind64;
    CEdit m_nameEdit;
};
