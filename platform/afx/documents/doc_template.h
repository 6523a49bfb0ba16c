// Document templates: what binds a document class to its frame and view classes and to the
// resources of number m_nIDResource (menu, accelerators, and the document strings
// "window title\ndocument name\nfile-new name\nfilter name\nfilter extension\ntype id\ntype name").
// CMultiDocTemplate opens any number of documents, each in MDI child frames of its own.
#pragma once

#include "platform/afx/collections/list.h"
#include "platform/afx/core/cmd_target.h"
#include "platform/afx/core/string.h"

class CDocument;
class CFrameWnd;
struct CCreateContext;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);

public:
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    // How well a path suits this template; OpenDocumentFile of the application takes the best.
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    // Reads the document strings (and, in derived templates, menu and accelerators).
    virtual void LoadTemplate();
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;

    virtual CDocument* CreateNewDocument();
    // A frame for the document, with the template's view in it; pOther is the frame it comes from.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    // Opens the file (or a new document without a path); null on failure, with nothing left open.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    // yesAlreadyOpen with the document when a document of this template has the file open;
    // yesAttemptNative when the name has the template's extension; yesAttemptForeign otherwise.
    virtual Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch);
    virtual void OnIdle();

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    BOOL m_bAutoDelete = TRUE; // the application deletes it at exit

protected:
    // Fills the context's document, frame, view class and template and loads a new frame of the
    // frame class with it; a derived template passes a context that carries more.
    CFrameWnd* LoadNewFrame(CCreateContext& context, CDocument* pDoc, CFrameWnd* pOther);
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    void LoadTemplate() override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
    CDocument* GetNextDoc(POSITION& rPos) const override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // "<document name><n>", n counting the untitled documents of the template from 1.
    void SetDefaultTitle(CDocument* pDocument) override;

    HMENU m_hMenuShared = nullptr; // the menu bar while one of its documents is active
    HACCEL m_hAccelTable = nullptr;

protected:
    // A new document of the template in a new frame; null for both, with the failure shown and
    // nothing left behind, when either cannot be made.
    CFrameWnd* CreateDocumentAndFrame(CDocument*& rpDocument);

    CPtrList m_docList;
    UINT m_nUntitledCount = 0;
};
