// CLibraryBrowserDlg (template 4205): the chooser of a stored circuit (a kind-36 element) out of
// the library design files of g_libraryPaths, for the sheet view's place from library. It lists
// the files, the stored circuits of the selected files whose names match a wildcard pattern, and
// previews the circuit under the cursor. The module keeps the titles selected at the last OK.
#pragma once

#include "graphics/library/preview_wnd.h"
#include "platform/afx/collections/list.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

#include <memory>

class CDrawGroup;
class CModelDocument;
class CModelObject;

// The library titles selected when the browser last closed with OK.
extern CStringList g_chosenLibraries;

class CLibraryBrowserDlg : public CDialog {
    DECLARE_DYNAMIC(CLibraryBrowserDlg)
public:
    static constexpr UINT kTemplate = 4205;
    static constexpr UINT kPreviewPlace = 5010;
    static constexpr UINT kRemoveButton = 5012;
    static constexpr UINT kAddButton = 5013;
    static constexpr UINT kLibraryList = 5020;
    static constexpr UINT kItemList = 5733;
    static constexpr UINT kNameEdit = 5734;

    // The element preselects its library and row; the pattern (null: every name) filters the
    // list; a null parent means the main window.
    CLibraryBrowserDlg(CModelObject* pSelected, LPCSTR lpszPattern, CWnd* pParentWnd);
    ~CLibraryBrowserDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // What ResolveTypedName answers.
    enum EResolved { kFound = 0, kSeveral = 1, kNone = 2 };
    // The typed name's element: found (and loaded into m_pSelected), in several rows, or none.
    int ResolveTypedName();

    CString m_strFilter;
    // After IDOK the chosen element; it stays in its library document, which stays open.
    CModelObject* m_pSelected;

    CListBox m_itemList;
    CListBox m_libraryList;
    CPreviewWnd m_preview;

    // The preview's group (null while nothing is shown).
    CDrawGroup* GetPreviewObject() const { return m_pPreviewObject.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void FillLibraryList();
    void FillItemList();
    void FreeItemRecords();
    // The element of the row, loaded from its library (a failed load throws).
    CModelObject* LoadRow(int nRow);
    void BuildPreview();
    void ClearPreviewUnlessSelected();
    CString ReadNameEdit() const;

    void OnSelectItem();
    void OnDblClkItem();
    void OnLibrarySelectionChange();
    void OnNameChange();
    void OnAddLibrary();
    void OnRemoveLibraries();
    void OnDestroy();

    std::unique_ptr<CDrawGroup> m_pPreviewObject;

    DECLARE_MESSAGE_MAP()
};
