// The document bases of the editor. CDocBase ties a document to its CPaletteDocTemplate (its
// settings and tool palette) and opens it from a CDocOpenRequest. CDocBase2 is a line document:
// an ordered array of text items, a selection of references to whole lines or character ranges,
// a document font, and the lines read and written as a plain text file. The message log and the
// project document are line documents; their views are item views (rows of character cells).
//
// View hints of line documents: 0 redraw all; 1 the font changed; 2 redraw lines, the hint a
// CDWordArray of one line or of the first and last line of a range.
#pragma once

#include "app/doc_object_ref.h"
#include "foundation/hint.h"
#include "foundation/object_set.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/documents/document.h"
#include "platform/win/gdi/gdi.h"

class CCmdUI;
class CDocOpenRequest;
class CNamedCollection;
class CPaletteDocTemplate;
class CTextItem;

enum : LPARAM { kHintRedrawAll = 0, kHintFontChanged = 1, kHintRedrawLines = 2 };

class CDocBase : public CDocument {
    DECLARE_DYNAMIC(CDocBase)
public:
    CDocBase() = default;

    // The template when it is a CPaletteDocTemplate, else null.
    virtual CPaletteDocTemplate* GetPaletteTemplate() const;
    CNamedCollection* GetSettingsCollection() const;
    void SetDocTemplate(CDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

    // Opens what the request names: a path through OnOpenDocument; a record only in documents
    // that know it (the base refuses it).
    virtual BOOL OnOpenRequest(const CDocOpenRequest& request);

    // A document that does not delete itself keeps living when its frames close.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;

    void OnTogglePalette();
    void OnUpdateTogglePalette(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

class CDocBase2 : public CDocBase {
    DECLARE_DYNAMIC(CDocBase2)
public:
    CDocBase2() = default;
    ~CDocBase2() override;

    // ---- Lines ----
    // Appends at the end; the line's index. The document owns the line.
    int AppendObject(CTextItem* pLine, BOOL bUpdate, BOOL bModified);
    void InsertObject(int nIndex, CTextItem* pLine, BOOL bUpdate, BOOL bModified);
    // Takes the line out of the array without deleting it.
    void RemoveObject(int nIndex, BOOL bUpdate, BOOL bModified);
    int FindObject(const CObject* pLine) const;
    int GetCount() const { return static_cast<int>(m_lines.GetSize()); }
    // The line at the index, or null outside the array.
    CTextItem* GetLine(int nIndex) const;
    // The widest line seen so far, in characters.
    int GetColumnCount() const { return m_nWidest; }
    // Deletes every line, empties the selection; marks the document modified.
    void ClearAll();
    // The same, and the document unmodified afterwards.
    void DeleteAllObjects();

    // ---- Font ----
    // The document's font, or the default font while it has none.
    virtual void GetFont(LOGFONT& rFont) const;
    void SetFont(const LOGFONT& font);

    // ---- Selection ----
    // Selection kinds (kSelectLine, kSelectWord, kSelectRange) that both the lines added so far
    // and the document allow; 0 when nothing can be selected.
    int GetSelectionMode() const { return m_nKindsPresent & m_nKindsAllowed; }
    int GetKindsAllowed() const { return m_nKindsAllowed; }
    // Selects a range of a line (start -3: its start, end -2: its end); 0, or the error of a
    // line that takes no selection of the allowed kinds.
    int SelectRange(int nLine, int nStart, int nEnd);
    // Starts a selection at a line; with both values 0 the old selection goes first.
    void SetAnchor(int nLine, int nPosition, int nValue1, int nValue2);
    // Selects from the anchor to the position and ends the selection.
    void ExtendSelection(int nLine, int nPosition);
    // Replaces the reference at a position of a line by the one the allowed kinds give it.
    void ToggleReference(int nLine, int nPosition);
    void ClearSelection();
    void DeselectLine(int nLine);
    // Smallest and largest selected line; both -1 and FALSE when nothing is selected.
    BOOL GetSelectedRange(int& rFirst, int& rLast) const;
    BOOL HasSelection() const { return !m_references.IsEmpty(); }
    int GetAnchorLine() const { return m_nAnchorLine; }
    int GetAnchorPosition() const { return m_nAnchorPosition; }
    // The selection: CDocObjectRef objects, owned by the set.
    const COwningObjectSet& GetReferences() const { return m_references; }
    BOOL IsValidReference(const CDocObjectRef& ref) const {
        return ref.GetIndex() >= 0 && ref.GetIndex() < GetCount();
    }

    // What the item view tells its document: a press at a cell, the release that ends a drag, and
    // a double click.
    virtual void OnSelectCell(int nLine, int nPosition);
    virtual void OnEndSelectCell(int nLine, int nPosition);
    virtual void OnActivateCell(int nLine, int nPosition);

    // ---- Files: one text line per line ----
    void Serialize(CArchive& ar) override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    void DeleteContents() override;
    // The title becomes the file title of the path in upper case.
    void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    // Yes saves under the path, or asks for a name when there is none; only Cancel (or a save
    // that did not happen) keeps the document.
    BOOL SaveModified() override;

    void OnChooseFont();

    // Longest line read from a text file; the rest of a longer line starts the next one.
    static constexpr int kMaxReadLine = 1023;

protected:
    // Keeps the kinds present and the widest line up to date.
    virtual void OnLineAdded(CTextItem* pLine);
    // Called after a file was opened, with its path.
    virtual void OnPathOpened(LPCSTR lpszPathName) { (void)lpszPathName; }
    // Called when the lines were deleted by DeleteAllObjects.
    virtual void OnCleared() {}
    // Redraws lines nFirst..nLast (one line when they are equal).
    void UpdateLines(int nFirst, int nLast);
    void AddReference(CDocObjectRef* pRef);

    CObArray m_lines;
    COwningObjectSet m_references;
    LOGFONT m_font{};
    int m_nKindsPresent = 0;
    int m_nKindsAllowed = kSelectLine | kSelectWord | kSelectRange | 8;
    int m_nWidest = 80;
    int m_nAnchorLine = -1;
    int m_nAnchorPosition = -1;
    int m_nAnchorValue1 = 0;
    int m_nAnchorValue2 = 0;

    DECLARE_MESSAGE_MAP()
};

// A hint that names a document; its text is the document's path.
class CDocPathHint : public CHint {
    DECLARE_DYNAMIC(CDocPathHint)
public:
    explicit CDocPathHint(CDocument* pDocument) : m_pDocument(pDocument) {}

    void GetName(CString& rName) const override;
    CObject* GetObject() const override { return m_pDocument; }

    CDocument* m_pDocument;
};
