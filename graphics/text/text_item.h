// Text items: the rows of list views (the message log, the design tree, step lists). An item
// draws itself, marks a range of its characters, finds the character under the mouse and
// extends a selection to whole words. Positions are byte offsets of whole UTF-8 characters,
// with -3 before the first character and -2 after the last.
#pragma once

#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"
#include "platform/afx/gdi/dc.h"

#include <memory>

constexpr int kBeforeFirst = -3;
constexpr int kAfterLast = -2;

class CTextItem : public CObject {
    DECLARE_DYNAMIC(CTextItem)
public:
    CTextItem() = default;

    virtual int Draw(CDC* pDC, int x, int y);
    virtual void ExtendToWord(int& rStart, int& rEnd);
    // Inverts the range: drawing it twice removes the mark.
    virtual void DrawRange(CDC* pDC, CPoint point, int nStart, int nEnd);
    virtual void DrawMark(CDC* pDC, CPoint point);
    // x null: -1.
    virtual int HitTestChar(CDC* pDC, const int* pX);
    virtual BOOL GetVisibleRect(CDC* pDC, CPoint point, CRect* pRect);
    virtual CSize GetExtent(CSize* pSize, CDC* pDC);
    virtual int GetLength() const;
    virtual int GetClassCode() const;
    virtual CString GetText() const;
};

class CStringTextItem : public CTextItem {
    DECLARE_DYNAMIC(CStringTextItem)
public:
    explicit CStringTextItem(LPCSTR lpszText) : m_strText(lpszText) {}

    CString m_strText;

    int Draw(CDC* pDC, int x, int y) override;
    void ExtendToWord(int& rStart, int& rEnd) override;
    void DrawRange(CDC* pDC, CPoint point, int nStart, int nEnd) override;
    int HitTestChar(CDC* pDC, const int* pX) override;
    CSize GetExtent(CSize* pSize, CDC* pDC) override;
    int GetLength() const override;
    int GetClassCode() const override;
    CString GetText() const override;
};

// A string item that is also a step that can be done, undone and redone.
class CControlTextItem : public CStringTextItem {
    DECLARE_DYNAMIC(CControlTextItem)
public:
    // Owns pParam.
    CControlTextItem(LPCSTR lpszText, CObject* pParam, BOOL bDone, LONG nRedoValue, LONG nUndoValue);

    std::unique_ptr<CObject> m_pParam;
    BOOL m_bDone;
    LONG m_nUndoValue;
    LONG m_nRedoValue;
    LONG m_nValue = 0;

    // 1: done or redone; 0: undone; any other state changes nothing. Answers the value handed on.
    LONG SetDoneState(int nState);
    virtual LONG Execute(int nState);
};

// A step that a window carries out: the state and the parameter block go to it as a message.
class CMessageTextItem : public CControlTextItem {
    DECLARE_DYNAMIC(CMessageTextItem)
public:
    CMessageTextItem(LPCSTR lpszText, HWND hTarget, UINT nMessage, CObject* pParam, BOOL bDone,
                     LONG nRedoValue, LONG nUndoValue);

    HWND m_hTarget;
    UINT m_nMessage;

    LONG Execute(int nState) override;
};
