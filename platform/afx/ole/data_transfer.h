// Data transfer: a data source holds blocks by clipboard format and goes onto the clipboard or
// into a drag; a data object reads them, from the clipboard or from the data source of a drag in
// progress; a drop source decides when a drag begins and ends; a drop target registered for a
// window (a view) takes the drag over it and the drop. Drag and drop runs inside the program, as a
// loop with the mouse captured.
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/afx/core/object.h"
#include "platform/afx/files/file.h"
#include "platform/afx/views/view.h"
#include "platform/win/clipboard/clipboard.h"

#include <vector>

using CLIPFORMAT = WORD;
using SCODE = LONG;

// What the drop source answers while the drag runs.
#define DRAGDROP_S_DROP 0x00040100L
#define DRAGDROP_S_CANCEL 0x00040101L
#define DRAGDROP_S_USEDEFAULTCURSORS 0x00040102L
#define S_OK 0L

class COleDropSource : public CObject {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();

    // Waits for the pointer to leave the start-drag rectangle (or the drag delay to pass) with
    // the button down; FALSE when the button went up first or Escape was pressed.
    virtual BOOL OnBeginDrag(CWnd* pWnd);
    // DRAGDROP_S_CANCEL on Escape or the other button, DRAGDROP_S_DROP when the button goes up, S_OK
    // to go on.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);

    CRect m_rectStartDrag;
    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = 0;
    DWORD m_dwButtonDrop = MK_LBUTTON;
};

class COleDataSource : public CObject {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source takes the block (a global-memory handle) and frees it.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, void* lpFormatEtc = nullptr);
    void Empty();
    // Puts every block on the clipboard (copies); the source then belongs to the clipboard and is
    // deleted: it must have been made with new.
    void SetClipboard();
    // Runs a drag of this data within the program; the effect of the drop, DROPEFFECT_NONE when
    // it was cancelled, went nowhere or never started.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    BOOL HasFormat(CLIPFORMAT cfFormat) const;
    // A copy of the block (the caller frees it), or null.
    HGLOBAL CopyGlobalData(CLIPFORMAT cfFormat) const;
    const std::vector<CLIPFORMAT>& Formats() const { return m_formats; }

private:
    std::vector<CLIPFORMAT> m_formats;
    std::vector<HGLOBAL> m_blocks;
};

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Reads the clipboard from now on.
    BOOL AttachClipboard();
    // Reads a data source (the one of a drag in progress); it stays the caller's.
    void Attach(COleDataSource* pDataSource);
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
    // A copy of the data (the caller frees it), or null.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;
    // The data as a file (the caller deletes it), or null.
    CFile* GetFileData(CLIPFORMAT cfFormat) const;
    void BeginEnumFormats();
    BOOL GetNextFormat(CLIPFORMAT* pFormat);

private:
    BOOL m_bClipboard = FALSE;
    COleDataSource* m_pDataSource = nullptr;
    std::vector<CLIPFORMAT> m_enum;
    size_t m_nEnum = 0;
};

class COleDropTarget : public CObject {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    // Drags over pWnd (and its children that have no target of their own) come to this target.
    BOOL Register(CWnd* pWnd);
    void Revoke();

    // The default forwards to the window when it is a view.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    // The target of the window under a screen point, with its window.
    static COleDropTarget* FromPoint(POINT screen, CWnd** ppWnd);

    HWND m_hWnd = nullptr;
};
