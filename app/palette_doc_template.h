// The document templates of the editor. CPaletteDocTemplate gives each document type a settings
// collection kept in the profile (under the type's file-new name), an optional tool palette with
// a stored shown or hidden setting, a recent-file flag, a broadcast of settings changes to its
// documents' views, and the editor's own open sequence. Its documents get no shared menu: their
// frames load a menu of their own. CPaletteDocTemplateEx serves a document that exists once per
// program (the message log); CRecordDocTemplate serves documents that are only ever opened from
// a record (a sheet of a design, a new symbol), never from a path.
//
// What a template opens is a CDocOpenRequest: a path, a record, or nothing (a new document). A
// record is never passed as a path.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/afx/documents/doc_template.h"

#include <memory>

class CDocument;
class CNamedCollection;
class CView;
class CWnd;

class CDocOpenRequest {
public:
    // A new, untitled document.
    CDocOpenRequest() = default;
    // A file; a null or empty path is a new document.
    explicit CDocOpenRequest(LPCSTR lpszPath) : m_strPath(lpszPath) {}
    // A record that names what the document shows; not owned.
    explicit CDocOpenRequest(CObject* pRecord) : m_pRecord(pRecord) {}

    BOOL HasPath() const { return !m_strPath.IsEmpty(); }
    BOOL HasRecord() const { return m_pRecord != nullptr; }
    BOOL IsNew() const { return !HasPath() && !HasRecord(); }
    const CString& GetPath() const { return m_strPath; }
    CObject* GetRecord() const { return m_pRecord; }

private:
    CString m_strPath;
    CObject* m_pRecord = nullptr;
};

class CPaletteDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CPaletteDocTemplate)
public:
    CPaletteDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                        CRuntimeClass* pViewClass, BOOL bAddToRecent);
    // Stores the settings into the profile first.
    ~CPaletteDocTemplate() override;

    // Every document of the template updates all its views with the three values.
    virtual void OnSettingsChanged(CView* pSender, LPARAM lHint, CObject* pHint);
    // The settings collection, named after document string 2 (the file-new name).
    virtual void CreateSettings();
    // Adds the palette-shown item 2307 (initially on); derived templates add theirs and call it.
    virtual void FillSettings();
    virtual void StoreSettings();
    virtual void LoadSettings();
    virtual CNamedCollection* GetSettingsCollection() const { return m_pSettings.get(); }
    // The template's tool palette; the base has none.
    virtual CWnd* CreatePaletteBar() { return nullptr; }
    virtual void SetPaletteBar(CWnd* pBar);
    // The document the palette acts on; derived templates bring their palette up to date first.
    virtual void SetExtraObject(CDocument* pDoc) { m_pExtraObject = pDoc; }
    CDocument* GetExtraObject() const { return m_pExtraObject; }

    // With bSet the palette setting is switched on first; nothing shows while it is off.
    void ShowPaletteBar(BOOL bSet, CDocument* pDoc);
    // With bClear the palette setting is switched off as well.
    void HidePaletteBar(BOOL bClear);
    BOOL IsPaletteEnabled() const;
    BOOL IsPaletteVisible();
    // Made on first use; null for a template without a palette.
    CWnd* GetPaletteBar();

    BOOL AddsToRecentFiles() const { return m_bAddToRecent; }
    // The template's document that has the file open, or null: MatchDocType's yesAlreadyOpen
    // without the rest of its work (a template that reads the file to match it does not here).
    virtual CDocument* FindDocumentOf(LPCSTR lpszPathName);

    // The editor's open sequence; null on failure, with nothing left open.
    virtual CDocument* OpenDocument(const CDocOpenRequest& request, BOOL bMakeVisible = TRUE);
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // An open document matches by its normalised path (case kept).
    Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) override;

protected:
    void SetPaletteSetting(BOOL bOn);

    BOOL m_bAddToRecent;
    std::unique_ptr<CNamedCollection> m_pSettings;
    std::unique_ptr<CWnd> m_pPaletteBar;
    CDocument* m_pExtraObject = nullptr;
};

// A template whose one document the program makes itself and shows on request.
class CPaletteDocTemplateEx : public CPaletteDocTemplate {
    DECLARE_DYNAMIC(CPaletteDocTemplateEx)
public:
    CPaletteDocTemplateEx(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                          CRuntimeClass* pViewClass, BOOL bAddToRecent, BOOL bProgramName);

    // Activates the frame of the first document (made when there is none), or gives it a frame.
    virtual CDocument* ShowDocument(DWORD dwIgnored = 0);
    // A new document, titled after its default path when it has no title of its own.
    virtual CDocument* CreateDocument();
    // The program's file name with the program-name flag, else the document name (or "Untitled").
    virtual void GetDefaultPath(CString& rPath);
    // A match counts only from the native extension up.
    Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) override;

protected:
    BOOL m_bProgramName;
};

// The message log's template.
class CLogDocTemplate : public CPaletteDocTemplateEx {
    DECLARE_DYNAMIC(CLogDocTemplate)
public:
    CLogDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass)
        : CPaletteDocTemplateEx(nIDResource, pDocClass, pFrameClass, pViewClass, TRUE, TRUE) {}

    // The log lives until the program ends: losing its last window does not close it.
    CDocument* CreateDocument() override;
};

// The templates of documents that open from records only (sheets, symbols, drawings of a
// design): no path is theirs, so the application never hands them a file.
class CRecordDocTemplate : public CPaletteDocTemplate {
    DECLARE_DYNAMIC(CRecordDocTemplate)
public:
    using CPaletteDocTemplate::CPaletteDocTemplate;

    Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) override;
};

// The first CPaletteDocTemplate of the application with that resource number, or null.
CPaletteDocTemplate* LookupTemplateById(UINT nIDResource);
// The first CPaletteDocTemplate whose documents are of that class, or null.
CPaletteDocTemplate* LookupTemplateByDocClass(CRuntimeClass* pDocClass);
// The document that has the file open, or null; the path may be relative or use either separator.
CDocument* FindOpenDocument(LPCSTR lpszPath);
CDocument* GetFirstDocument(CDocTemplate* pTemplate);
// The key under which two paths are one file: the absolute path made by text alone (both
// separators, "." and ".." resolved), case kept. FALSE, with the path unchanged, for an empty one.
BOOL NormalizePath(CString& rResult, LPCSTR lpszPath);

// The item of every template's settings that says whether its palette shows.
constexpr UINT kPaletteShownItem = 2307;
