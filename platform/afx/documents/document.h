// CDocument: the data of one open file (or of a new one), shown by its views. It keeps the
// modified flag and asks before changes are lost; opening and saving run through CArchive and
// Serialize; a save writes a new file beside the target and renames it over the old one, so the
// user's file is never half written.
#pragma once

#include "platform/afx/archive/archive.h"
#include "platform/afx/collections/list.h"
#include "platform/afx/core/cmd_target.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/core/string.h"
#include "platform/afx/files/file.h"

class CDocTemplate;
class CView;
class CFrameWnd;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The title becomes the file's name; with bAddToMRU the path goes to the recent-file list.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const {
        return static_cast<CView*>(m_viewList.GetNext(rPosition));
    }
    // Every view but pSender gets OnUpdate with the hint.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // After a view came or went: a document that lost its last view closes (when it deletes itself).
    virtual void OnChangedViewList();

    // The document's life.
    virtual void DeleteContents() {}
    // Called when the application is idle (through the template).
    virtual void OnIdle() {}
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    // Destroys the frames of its views, empties the document and, with m_bAutoDelete, deletes it.
    virtual void OnCloseDocument();
    virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    virtual CFile* GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

    // Closing: whether the frame may go (the last frame of a modified document asks to save).
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Asks whether to save changes: FALSE when the user cancelled or the save failed.
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd* pFrame) { (void)pFrame; }

    // Saving under a name: with none the user is asked for one (bReplace: Save As, else Save a Copy).
    virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    // Commands offered to the document, then to its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    BOOL m_bAutoDelete = TRUE; // deleted when its last view goes
    BOOL m_bEmbedded = FALSE;

    DECLARE_MESSAGE_MAP()

protected:
    // Asks whether to save the changes of the document called name (untitled when empty); Yes
    // saves. FALSE when the user cancelled or the save failed.
    BOOL AskToSave(CString name);

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;

    friend class CDocTemplate;
    friend class CMultiDocTemplate;
};
