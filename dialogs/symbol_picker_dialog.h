// CSymbolPickerDlg (template 4156): the chooser of a symbol part out of the library design files
// of g_libraryPaths. It lists the files, the named lists of the selected files (filtered by a
// wildcard pattern), the entries of the chosen list and whether the part's main or alternate view
// is placed, with a live preview. Its drawing, entry and name make the instance tool's
// CPlacementRef. The module keeps the library list and the titles selected at the last OK.
#pragma once

#include "graphics/library/preview_wnd.h"
#include "platform/afx/collections/list.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

#include <memory>

class CDrawObj;
class CDrawing;
class CListEntry;
class CModelDocument;

// The file titles selected when the picker last closed with OK.
extern CStringList g_selectedLibraryTitles;
// The directory the add-file dialog opens in; empty until the first add.
extern CString g_lastLibraryDir;
// Between a list name and a file title in the name list.
extern const CString g_pickerSeparator;

// g_libraryPaths by paths compared without regard to case: added when absent; the remove answers
// whether one went.
void AddLibraryPath(LPCSTR lpszPath);
BOOL RemoveLibraryPath(LPCSTR lpszPath);
// The add button of a list of g_libraryPaths: the open-file dialog of design files (texts 4708,
// 4709, 7048) in g_lastLibraryDir, the program's library folder until a first add; a picked file
// whose title no row carries is opened, its path added and its row made the only one selected.
// g_lastLibraryDir becomes the file's folder. TRUE when a row was added.
BOOL AddPickedLibrary(CListBox& list, CWnd* pParent);
// Takes the documents of the list's selected rows off g_libraryPaths.
void RemoveSelectedLibraries(const CListBox& list);
// The text without one leading '-'.
CString StripLeadingDash(LPCSTR lpszText);

class CSymbolPickerDlg : public CDialog {
    DECLARE_DYNAMIC(CSymbolPickerDlg)
public:
    static constexpr UINT kTemplate = 4156;
    static constexpr UINT kPreviewPlace = 5010;
    static constexpr UINT kOpenButton = 5011;
    static constexpr UINT kRemoveButton = 5012;
    static constexpr UINT kAddButton = 5013;
    static constexpr UINT kNameEdit = 5019;
    static constexpr UINT kFileList = 5020;
    static constexpr UINT kNameList = 5021;
    static constexpr UINT kCountText = 5023;
    static constexpr UINT kEntryCombo = 5026;
    static constexpr UINT kMainView = 5628;
    static constexpr UINT kAlternateView = 5629;
    // Flag bit 0 hides the open button.
    static constexpr int kHideOpen = 1;

    // The name and filter may be null (a null filter lists every name); a null parent means the
    // main window.
    CSymbolPickerDlg(int nFlags, CDrawing* pDrawing, CListEntry* pEntry, LPCSTR lpszName, LPCSTR lpszFilter,
                     CWnd* pParentWnd);
    ~CSymbolPickerDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // 0 main view, 1 alternate view, -1 none.
    int m_nVariant = 0;
    // In: from the caller; out after IDOK: the named list's name, the drawing and the entry.
    CString m_strName;
    CString m_strFilter;
    int m_nFlags;
    CDrawing* m_pDrawing;
    CListEntry* m_pEntry;
    // The views of the current entry's part, null when it has none.
    CDrawing* m_pMainDrawing = nullptr;
    CDrawing* m_pAlternateDrawing = nullptr;
    int m_nCurrentEntry = -1;
    int m_nCurrentName = -1;

    CListBox m_fileList;
    CListBox m_nameList;
    CComboBox m_entryCombo;
    CPreviewWnd m_preview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void FillFileList();
    void FillNameList();
    void UpdateControls();
    // 0 with the three answers, 1 when the typed name is in several selected files, 2 no match.
    int ResolveSelection(CDrawing*& rpDrawing, CListEntry*& rpEntry, CString& rName);
    void UpdatePreview();
    void FreeNameRecords();
    void ExchangeVariant(BOOL bSaveAndValidate);
    void TakeVariantDrawing();
    CString ReadNameEdit() const;

    void OnSelChangeFiles();
    void OnSelChangeName();
    void OnSelChangeEntry();
    void OnVariant();
    void OnDblClkName();
    void OnEditChangeName();
    void OnOpenDesign();
    void OnRemoveFiles();
    void OnAddFile();
    void OnDestroy();

    std::unique_ptr<CDrawObj> m_pPreviewShape;

    DECLARE_MESSAGE_MAP()
};
