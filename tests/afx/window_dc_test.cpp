// The DCs of windows, regions, metafile DCs and the colours a control chooses for itself.
#include "platform/afx/gdi/metafile_dc.h"
#include "platform/afx/gdi/rgn.h"
#include "platform/afx/windows/window_dc.h"
#include "tests/afx/window_fixture.h"

#include <vector>

namespace wd::test {
namespace {

// A view that paints its client area red, with a CPaintDC.
class CRedWnd : public CWnd {
public:
    // Update rectangle of the latest paint, in client coordinates; it stays all zero until OnPaint
    // has run.
    RECT m_painted{};
    void OnPaint() {
        // CPaintDC calls BeginPaint here and EndPaint on leaving the scope. BeginPaint validates
        // the update region; without it the window would stay invalid and WM_PAINT would keep
        // coming.
        CPaintDC dc(this);
        m_painted = dc.m_ps.rcPaint;
        CBrush red(RGB(255, 0, 0));
        RECT client;
        GetClientRect(&client);
        // The fill names the whole client area, but the paint DC clips it to the invalid part.
        dc.FillRect(&client, &red);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRedWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// A static control that chooses its own colours (reflected WM_CTLCOLORSTATIC), and one that leaves
// them to its parent (a null brush).
class CColoredStatic : public CStatic {
public:
    // A member, not a local in CtlColor: the handle is used after the handler returns, so the
    // brush must outlive the call.
    CBrush m_brush{RGB(0, 0, 255)};
    BOOL m_own = TRUE;
    // 99 is none of the CTLCOLOR_ codes, so a handler that never ran can be told from one asked
    // for any kind.
    UINT m_kind = 99;
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
        m_kind = nCtlColor;
        // The kind is already noted above, so m_kind is set even when the control declines to
        // choose.
        if (!m_own)
            return nullptr;
        pDC->SetTextColor(RGB(255, 255, 0));
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColoredStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
public:
    CBrush m_brush{RGB(0, 255, 0)};
    std::vector<UINT> m_kinds;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        // Noted before any choice is made, so requests passed to the base class are counted as
        // well.
        m_kinds.push_back(nCtlColor);
        if (nCtlColor == CTLCOLOR_EDIT)
            return m_brush;
        // A static's own choice comes back through this base call. Returning a brush here without
        // calling it would keep the control from being asked, as happens for edits above.
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

using WindowDcTest = AfxWindowTest;

TEST_F(WindowDcTest, APaintDcPaintsTheInvalidAreaAndValidatesIt) {
    CRedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AFX_WND, "red", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr, nullptr));
    wnd.UpdateWindow();
    // A WS_POPUP window without border or caption is all client area, so the first paint covers
    // the full 60 x 40.
    EXPECT_EQ(CRect(wnd.m_painted), CRect(0, 0, 60, 40));
    RECT update;
    EXPECT_FALSE(wnd.GetUpdateRect(&update));
    {
        CClientDC dc(&wnd);
        EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
        // FromHandle must find the attached object itself, not make a temporary wrapper.
        EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
    }
    // A window DC counts from the window's corner, which here is also the client's, so (59, 39) is
    // the last pixel of 60 x 40.
    CWindowDC whole(&wnd);
    EXPECT_EQ(whole.GetPixel(59, 39), RGB(255, 0, 0));
}

TEST_F(WindowDcTest, RegionsCombineAndClip) {
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 20, 20));
    // CombineRgn writes into a region that must already exist; an empty one will do.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    // 0..10 and 5..20 overlap in 5..10 on both axes, a single rectangle, hence SIMPLEREGION.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_TRUE(a.PtInRegion(9, 9));
    // Right and bottom edges are exclusive: (9, 9) is the last point inside.
    EXPECT_FALSE(a.PtInRegion(10, 10));
    // Two squares that overlap only at a corner form no single rectangle, so the union is complex.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(CRgn::FromHandle(static_cast<HRGN>(a.m_hObject)), &a);

    CRedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AFX_WND, "clip", WS_POPUP | WS_VISIBLE, 10, 10, 40, 40, nullptr, nullptr));
    // Paints the window red first, so that pixels the clipped fill leaves alone have a known
    // colour.
    wnd.UpdateWindow();
    CClientDC dc(&wnd);
    CRgn clip;
    clip.CreateRectRgn(0, 0, 10, 10);
    dc.SelectClipRgn(&clip);
    CBrush blue(RGB(0, 0, 255));
    CRect all(0, 0, 40, 40);
    dc.FillRect(&all, &blue);
    // Outside its clip a DC reads nothing; another DC of the window sees what was left alone.
    EXPECT_EQ(dc.GetPixel(20, 20), CLR_INVALID);
    CClientDC reader(&wnd);
    EXPECT_EQ(reader.GetPixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(reader.GetPixel(20, 20), RGB(255, 0, 0));
}

TEST_F(WindowDcTest, AMetafileDcRecordsForPlayback) {
    CMetaFileDC meta;
    ASSERT_TRUE(meta.Create());
    CBrush green(RGB(0, 255, 0));
    CRect square(2, 2, 8, 8);
    meta.FillRect(&square, &green);
    // Close ends the recording and gives up the DC. The handle now belongs to the test, which
    // deletes it at the end.
    HMETAFILE recorded = meta.Close();
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(meta.m_hDC, nullptr);

    CRedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AFX_WND, "play", WS_POPUP | WS_VISIBLE, 10, 10, 20, 20, nullptr, nullptr));
    wnd.UpdateWindow();
    CClientDC dc(&wnd);
    EXPECT_TRUE(dc.PlayMetaFile(recorded));
    // (5, 5) lies in the recorded 2..8 square; (10, 10) lies outside it and keeps the window's
    // red.
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 0, 0));
    ::DeleteMetaFile(recorded);
}

TEST_F(WindowDcTest, AControlChoosesItsColoursBeforeItsParentDoes) {
    CParentWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AFX_WND, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CColoredStatic own, leaves;
    leaves.m_own = FALSE;
    ASSERT_TRUE(own.Create("own", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1));
    ASSERT_TRUE(leaves.Create("leaves", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &parent, 2));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(60, 0, 120, 20), &parent, 3));

    CClientDC dc(&parent);
    // Sends the parent what a control sends before it paints: the DC in wParam, its window in
    // lParam. The answer is the background brush.
    auto ask = [&](UINT message, CWnd& control) {
        return reinterpret_cast<HBRUSH>(parent.SendMessage(message, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                           reinterpret_cast<LPARAM>(control.m_hWnd)));
    };
    // Drops whatever was asked while the controls were being created, leaving just the three
    // requests below.
    parent.m_kinds.clear();
    EXPECT_EQ(ask(WM_CTLCOLORSTATIC, own), static_cast<HBRUSH>(own.m_brush));
    EXPECT_EQ(own.m_kind, UINT(CTLCOLOR_STATIC));
    EXPECT_EQ(::GetTextColor(dc.m_hDC), RGB(255, 255, 0));
    // A control that gives no brush gets the default colours of its parent's window procedure.
    EXPECT_EQ(ask(WM_CTLCOLORSTATIC, leaves),
              reinterpret_cast<HBRUSH>(::DefWindowProcA(parent.m_hWnd, WM_CTLCOLORSTATIC,
                                                        reinterpret_cast<WPARAM>(dc.m_hDC),
                                                        reinterpret_cast<LPARAM>(leaves.m_hWnd))));
    EXPECT_EQ(ask(WM_CTLCOLOREDIT, edit), static_cast<HBRUSH>(parent.m_brush));
    // Both statics are listed, even the one that chose for itself: the parent's handler hears the
    // request first. The direct DefWindowProcA call bypasses the handler and adds nothing.
    EXPECT_EQ(parent.m_kinds, (std::vector<UINT>{CTLCOLOR_STATIC, CTLCOLOR_STATIC, CTLCOLOR_EDIT}));
}

TEST_F(WindowDcTest, TemporaryDcsAndGdiObjectsGoWithTheWindowObjects) {
    HBRUSH stock = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    // No object was made for this stock brush, so the lookup creates a temporary one, and the
    // second lookup must return the same.
    CBrush* temporary = CBrush::FromHandle(stock);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CBrush::FromHandle(stock), temporary);
    // From here on the pointer in temporary dangles and must not be used; only the handle may be.
    EXPECT_TRUE(AfxDeleteTempMaps());
    EXPECT_NE(::GetObjectType(stock), 0u); // the handle itself stays
}

} // namespace
} // namespace wd::test
