// CListHostView: a view whose client area, below a band at the top, is one child list box. The
// view draws nothing itself; a derived view fills the list, uses the band (a header) and chooses
// the two fonts: the view's own and the list's.
#pragma once

#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/controls.h"

#include <memory>

class CListHostView : public CView {
    DECLARE_DYNCREATE(CListHostView)
public:
    static constexpr UINT kDefaultChildId = 2502;
    static constexpr int kListTop = 30;

    CListHostView() = default;
    ~CListHostView() override;

    CListBox* GetList() const { return m_pList.get(); }

    // Runs just before the child list is destroyed (its entries still there).
    virtual void OnDestroyList() {}
    // The band above the list, in pixels.
    virtual int GetListTop() { return kListTop; }
    // The two font descriptions; both the program's default font unless a derived view says.
    virtual void GetViewFont(LOGFONT* pLogFont);
    virtual void GetListFont(LOGFONT* pLogFont);
    // Builds both fonts anew (deleting the earlier ones) and gives the view its font.
    virtual void CreateFonts();
    // Makes the child list over the client area, in the list font; FALSE when it cannot be made.
    virtual BOOL CreateList();

    // The list's own operations, each answering what the list box answers.
    int AddEntry(LPARAM lValue);
    int InsertEntry(int nIndex, LPARAM lValue);
    int DeleteEntry(int nIndex);
    void ResetList();

    void OnDraw(CDC* pDC) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

protected:
    // The client rectangle grown by the border sizes, so that the child's border lies just
    // outside what shows.
    CRect ListFrameRect();
    // The list style: a plain sorted list of texts with extended selection.
    virtual DWORD GetListStyle() const;

    std::unique_ptr<CListBox> m_pList;
    UINT m_nChildId = kDefaultChildId;
    CFont m_viewFont;
    CFont m_listFont;
};
