#include "dialogs/grid_wnd.h"

#include "foundation/app_exception.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGridColumns, CObject)
IMPLEMENT_DYNCREATE(CGridHeaderButton, CButton)
IMPLEMENT_DYNCREATE(CGridWnd, CWnd)
IMPLEMENT_DYNCREATE(CObjectListBox, CListBox)

CGridColumns::CGridColumns(const CStringArray& cells, int32_t nElementId, CDrawingPage* pPage,
                           CInstanceItem* pInstance, int nKind, const CString& extraText)
    : m_nCellCount(static_cast<int>(cells.GetSize())), m_nElementId(nElementId), m_pPage(pPage),
      m_pInstance(pInstance), m_nKind(nKind), m_extraText(extraText) {
    m_cells.Copy(cells);
}

// ---- The header button ----

BEGIN_MESSAGE_MAP(CGridHeaderButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CGridHeaderButton::OnLButtonDown(UINT nFlags, CPoint point) {
    if (auto* pBar = dynamic_cast<CGridWnd*>(GetParent()))
        pBar->OnButtonPressed(nFlags, point.x, point.y, this);
}

void CGridHeaderButton::OnLButtonUp(UINT, CPoint) {}

// ---- The bar ----

BEGIN_MESSAGE_MAP(CGridWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CGridWnd::CGridWnd(int nButtonWidth, int nButtonHeight, const CWordArray& titleIds, int nPushed)
    : m_nButtonWidth(nButtonWidth), m_nButtonHeight(nButtonHeight), m_nPushed(nPushed) {
    m_titleIds.Copy(titleIds);
}

CGridWnd::~CGridWnd() {
    for (auto& pButton : m_buttons)
        if (pButton && pButton->m_hWnd)
            pButton->DestroyWindow();
    m_buttons.clear();
    m_titleIds.RemoveAll();
}

BOOL CGridWnd::CreateBar(CWnd* pParent, const RECT& rect) {
    static LPCSTR s_lpszClass = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW),
                                                    reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // A button that cannot be made throws out of OnCreate; the window procedure reports it and
    // refuses the creation, so the whole bar fails.
    return CWnd::Create(s_lpszClass, "", WS_CHILD | WS_VISIBLE, rect, pParent, 0);
}

int CGridWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    CRect client;
    GetClientRect(&client);
    const int nCount = static_cast<int>(m_titleIds.GetSize());
    m_buttons.clear();
    m_buttons.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        CRect rect(i * m_nButtonWidth, 0, (i + 1) * m_nButtonWidth, m_nButtonHeight);
        if (i == nCount - 1)
            rect.right = client.right;
        const UINT nTitle = m_titleIds[i];
        CString caption;
        caption.LoadString(nTitle);
        auto pButton = std::make_unique<CGridHeaderButton>();
        if (!pButton->Create(caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, this, nTitle))
            ThrowAppError();
        if (i == m_nPushed)
            pButton->SetState(TRUE);
        m_buttons.push_back(std::move(pButton));
    }
    return CWnd::OnCreate(lpCreateStruct);
}

CGridHeaderButton* CGridWnd::GetButton(int nIndex) const {
    return nIndex >= 0 && nIndex < GetButtonCount() ? m_buttons[static_cast<size_t>(nIndex)].get() : nullptr;
}

int CGridWnd::GetPushedIndex() const {
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [](const auto& pButton) {
        return (pButton->GetState() & BST_PUSHED) != 0;
    });
    return found != m_buttons.end() ? static_cast<int>(found - m_buttons.begin()) : -1;
}

void CGridWnd::OnButtonPressed(UINT, int, int, CGridHeaderButton* pButton) {
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(),
                                    [pButton](const auto& pOwn) { return pOwn.get() == pButton; });
    if (found == m_buttons.end())
        return;
    const auto nIndex = static_cast<int>(found - m_buttons.begin());
    for (auto& pOther : m_buttons) {
        if (pOther->GetState() & BST_PUSHED) {
            // Pressing the pushed title again changes nothing and does not sort again.
            if (pOther.get() == pButton)
                return;
            pOther->SetState(FALSE);
            break;
        }
    }
    pButton->SetState(TRUE);
    m_nPushed = nIndex;
    if (auto* pHost = dynamic_cast<CGridHost*>(GetParent())) {
        pHost->SetSortColumn(nIndex);
        pHost->ResortRows();
    }
}

void CGridWnd::ScrollTo(int nOffset, void* pSource) {
    ScrollWindow(m_nOffset - nOffset, 0);
    m_nOffset = nOffset;
    m_pScrollSource = pSource;
    UpdateWindow();
}

void CGridWnd::SetButtonWidth(int nWidth) {
    m_nButtonWidth = nWidth;
    CRect client;
    GetClientRect(&client);
    int x = -m_nOffset;
    for (int i = 0; i < GetButtonCount(); ++i) {
        // The last button reaches at least to the bar's right edge.
        const int width = i == GetButtonCount() - 1 ? std::max(nWidth, client.right - x) : nWidth;
        m_buttons[static_cast<size_t>(i)]->MoveWindow(x, 0, width, m_nButtonHeight, TRUE);
        x += nWidth;
    }
    UpdateWindow();
}

int CGridWnd::Reset() {
    m_nOffset = 0;
    m_pScrollSource = nullptr;
    m_nButtonWidth = 0;
    m_nButtonHeight = 0;
    m_nPushed = -1;
    return 0;
}

// ---- The list box ----

BEGIN_MESSAGE_MAP(CObjectListBox, CListBox)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

void CObjectListBox::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (auto* pHost = dynamic_cast<CGridHost*>(GetParent()))
        pHost->SetHeaderSync(1);
    CListBox::OnHScroll(nSBCode, nPos, pScrollBar);
}
