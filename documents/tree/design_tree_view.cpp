#include "documents/tree/design_tree_view.h"

#include "app/main_frame.h"
#include "documents/design/design_doc.h"
#include "documents/tree/tree_node.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/list_ids.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNCREATE(CDesignTreeView, CItemView)

BEGIN_MESSAGE_MAP(CDesignTreeView, CItemView)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
ON_COMMAND(ID_TREE_PRINT, OnTreePrint)
ON_COMMAND(ID_TREE_PRINT_DIRECT, OnTreePrintDirect)
ON_COMMAND(ID_TREE_PRINT_PREVIEW, OnTreePrintPreview)
ON_COMMAND(ID_FILE_PRINT, OnTreePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnTreePrintDirect)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnTreePrintPreview)
END_MESSAGE_MAP()

namespace {

// Which format may go on which line class from which source (format * 6 + class * 2 + source):
// containers, named lists and drawings only come in from another design, and nothing goes on a
// library line.
constexpr int kDropTable[24] = {
    0, 1, 0, 1, 0, 0, // containers
    1, 1, 1, 1, 0, 0, // items
    0, 1, 0, 0, 0, 0, // named lists
    0, 1, 0, 0, 0, 0, // drawings
};

} // namespace

CDesignTreeView::CDesignTreeView() {
    std::copy(std::begin(kDropTable), std::end(kDropTable), m_dropTable);
}

CDesignTreeView::~CDesignTreeView() {
    // Documents a print run opened are closed with it.
    m_pPrinter.reset();
    if (TransferState().pTransferred == &m_transferred)
        TransferState().pTransferred = nullptr;
    m_transferred.RemoveAll();
    m_dropTarget.Revoke();
}

CDesignDoc* CDesignTreeView::GetDesignDocument() const {
    return dynamic_cast<CDesignDoc*>(GetDocument());
}

CTreeTransferState& CDesignTreeView::TransferState() {
    static CTreeTransferState s_state;
    return s_state;
}

int CDesignTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CItemView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_dropTarget.Register(this);
    return 0;
}

CSize CDesignTreeView::GetCellSize(CDC* pDC) {
    return CSize(CItemView::GetCellSize(pDC).cx, kTreeLineHeight);
}

void CDesignTreeView::GetTotalSize(CSize* pSize, CDC* pDC) {
    CDesignDoc* pProject = GetDesignDocument();
    const int nCount = pProject != nullptr ? pProject->GetCount() : 0;
    const int nChar = CItemView::GetCellSize(pDC).cx;
    int nWidest = 0;
    for (int i = 0; i < nCount; ++i)
        if (const CTreeNode* pLine = pProject->GetNode(i))
            nWidest = std::max(nWidest, 20 * pLine->GetLevel() + 37 + pLine->GetLength() * nChar);
    *pSize = CSize(nWidest, nCount);
}

void CDesignTreeView::OnDraw(CDC* pDC) {
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        return;
    BeginDraw(pDC);
    CRect clip;
    pDC->GetClipBox(&clip);
    const int h = GetItemSize(pDC).cy;
    const int sx = pDC->IsPrinting() ? 0 : GetScrollPos(SB_HORZ);
    const int sy = pDC->IsPrinting() ? 0 : GetScrollPos(SB_VERT);
    const int nFirst = std::max(clip.top / h + sy, 0);
    const int nEnd = std::min((clip.bottom + h - 1) / h + sy, pProject->GetCount());
    const int yFirst = clip.top - clip.top % h;
    int nDrawnEnd = nFirst;
    for (int i = nFirst; i < nEnd; ++i, ++nDrawnEnd) {
        CTreeNode* pLine = pProject->GetNode(i);
        if (pLine == nullptr)
            break;
        pLine->Draw(pDC, -sx, yFirst + (i - nFirst) * h);
    }
    const COwningObjectSet& selection = pProject->GetReferences();
    POSITION pos = selection.GetStartPosition();
    while (pos != nullptr) {
        CObject* pObject = nullptr;
        selection.GetNext(pos, pObject);
        auto* pRef = static_cast<CDocObjectRef*>(pObject);
        const int nIndex = pRef->GetIndex();
        if (nIndex >= nFirst && nIndex < nDrawnEnd)
            pRef->DrawObject(pDC, CPoint(0, (nIndex - sy) * h));
    }
    DrawFocusMark(pDC);
    EndDraw(pDC);
}

void CDesignTreeView::DrawFocusMark(CDC* pDC) {
    (void)pDC;
}

void CDesignTreeView::SetStatusText(LPCSTR lpszText) {
    auto* pFrame = dynamic_cast<CMainFrameBase*>(AfxGetMainWnd());
    if (pFrame != nullptr && pFrame->GetStatusBar().m_hWnd != nullptr)
        pFrame->GetStatusBar().SetPaneText(0, lpszText, TRUE);
}

BOOL CDesignTreeView::IsDropAllowed(int nFormat, int nLineClass, int nSource) const {
    if (nFormat < 0 || nFormat > 3 || nLineClass < 0 || nLineClass > 2 || nSource < 0 || nSource > 1)
        return FALSE;
    return m_dropTable[nFormat * 6 + nLineClass * 2 + nSource] == 1;
}

int CDesignTreeView::DropLineClass(int nLine) const {
    CDesignDoc* pProject = GetDesignDocument();
    if (pProject == nullptr)
        return -1;
    if (pProject->IsInLibrary(nLine))
        return kDropLineLibrary;
    if (pProject->CanInsertIntoAltDesign(nLine))
        return kDropLineAlt;
    if (pProject->CanInsertIntoModelDesign(nLine))
        return kDropLineModel;
    return -1;
}
