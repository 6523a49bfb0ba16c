// CDrawingPickerDlg (template 4137): the chooser of the drawing a placement tool places. It lists
// the drawings of the wanted kinds in the documents of g_drawingLibraryPaths that the user selects,
// filtered by a wildcard pattern, previews the chosen one and answers it with a text (the placed
// symbol's name). Documents can be added through a file dialog and taken off the list.
#pragma once

#include "graphics/library/preview_wnd.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

#include <memory>

class CDrawObj;
class CDrawing;
class CModelDocument;

// The directory the add-document dialog opens in; empty until the first add.
extern CString g_lastDrawingLibraryDir;

class CDrawingPickerDlg : public CDialog {
    DECLARE_DYNAMIC(CDrawingPickerDlg)
public:
    static constexpr UINT kTemplate = 4137;
    static constexpr UINT kPreviewPlace = 5010;
    static constexpr UINT kAddButton = 5011;
    static constexpr UINT kRemoveButton = 5012;
    static constexpr UINT kDocumentList = 5020;
    static constexpr UINT kNameEdit = 5105;
    static constexpr UINT kDrawingList = 5156;
    static constexpr UINT kTextEdit = 5587;

    // The kind selector's flags.
    static constexpr int kKind64 = 1;
    static constexpr int kKind34 = 2;
    static constexpr int kKind33 = 4;
    static constexpr int kKind33Too = 8;
    static constexpr int kKind35 = 16;
    // The selector a placement command opens the picker with (1, 8, 4, 2, 16); 0 for another.
    static int KindsForCommand(UINT nCommand);
    // Whether a drawing of the kind is listed under the selector.
    static BOOL KindFits(int nKindSelector, int nKind);

    // A null filter lists every name; a null parent means the main window.
    CDrawingPickerDlg(int nKindSelector, CDrawing* pDrawing, LPCSTR lpszFilter, CWnd* pParentWnd);
    ~CDrawingPickerDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // In: the drawing to preselect (or null); out after IDOK: the chosen one.
    CDrawing* m_pDrawing;
    // Out after IDOK: the text chosen with the drawing (the name typed when the text is empty).
    CString m_strText;
    CString m_strFilter;
    int m_nKindSelector;

    CListBox m_documentList;
    CListBox m_drawingList;
    CPreviewWnd m_preview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void FillDocumentList();
    void FillDrawingList();
    // 0 with the drawing, 1 when the typed name is in several selected documents, 2 no match.
    int ResolveName(CDrawing*& rpDrawing);
    void ShowPreview();
    void RefreshPreview();
    // The drawing list's text of a drawing name in a document.
    CString EntryText(const CString& name, CModelDocument* pDocument) const;
    void FreeEntries();

    void OnDrawingSelected();
    void OnDrawingDblClk();
    void OnNameChanged();
    void OnDocumentsChanged();
    void OnAddDocument();
    void OnRemoveDocuments();
    void OnDestroy();

    std::unique_ptr<CDrawObj> m_pPreviewObject;

    DECLARE_MESSAGE_MAP()
};
