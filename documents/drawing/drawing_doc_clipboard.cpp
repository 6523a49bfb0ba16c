// Copy, Cut and Delete of the selection; the picture of the selection as a metafile.
#include "documents/drawing/drawing_doc.h"

#include "foundation/error_report.h"
#include "graphics/host.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/gdi/metafile_dc.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/kernel/global_memory.h"

#include <vector>

namespace {

constexpr UINT kCopyFailed = 2356;
constexpr UINT kCopyOutOfMemory = 2392;

// While the picture is drawn an object shows no handles and stands with its corner at the
// picture's origin; however the drawing ends, it gets its code and its place back.
class CPictureStance {
public:
    CPictureStance(CDrawObj* pObj, CPoint offset) : m_pObj(pObj), m_offset(offset), m_nCode(pObj->m_nSelect) {
        m_pObj->ClearSelection();
        m_pObj->MoveBy(CPoint(-offset.x, -offset.y), FALSE);
    }
    ~CPictureStance() {
        m_pObj->SetSelection(m_nCode, nullptr);
        m_pObj->MoveBy(m_offset, FALSE);
    }
    CPictureStance(const CPictureStance&) = delete;
    CPictureStance& operator=(const CPictureStance&) = delete;

private:
    CDrawObj* m_pObj;
    CPoint m_offset;
    int m_nCode;
};

} // namespace

HGLOBAL CDrawingDoc::CreateSelectionMetafile() {
    const CSelectionSet& selection = GetSelectionSet();
    std::vector<CDrawObj*> objects;
    CRect united(0, 0, 0, 0);
    CPoint origin(32000, 32000);
    POSITION position = selection.GetStartPosition();
    while (position != nullptr) {
        CDrawObj* pObj = selection.GetNextEntry(position)->GetSelectedObject();
        objects.push_back(pObj);
        CRect rect = pObj->m_rect;
        if (IsRectZero(rect))
            continue;
        UnionRectNonEmpty(united, rect);
        origin.x = std::min(origin.x, static_cast<int>(rect.left));
        origin.y = std::min(origin.y, static_cast<int>(rect.top));
    }
    const CSize size(united.Width(), united.Height());

    CMetaFileDC metafile;
    if (!metafile.Create())
        AfxThrowMemoryException();
    metafile.SetWindowOrg(0, 0);
    metafile.SetWindowExt(size.cx, size.cy);
    POSITION viewPosition = GetFirstViewPosition();
    CView* pView = viewPosition != nullptr ? GetNextView(viewPosition) : nullptr;
    CGdiCache* pCache = m_pGdiCache != nullptr ? m_pGdiCache : GetAppGdiCache();
    for (CDrawObj* pObj : objects) {
        CPictureStance stance(pObj, origin);
        pObj->Draw(&metafile, pCache, 100);
    }
    HMETAFILE hMetaFile = metafile.Close();

    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(METAFILEPICT));
    auto* pPicture = hBlock != nullptr ? static_cast<METAFILEPICT*>(GlobalLock(hBlock)) : nullptr;
    if (pPicture == nullptr) {
        if (hBlock != nullptr)
            GlobalFree(hBlock);
        DeleteMetaFile(hMetaFile);
        AfxThrowMemoryException();
    }
    pPicture->mm = MM_ANISOTROPIC;
    // The picture's size in tenths of a millimetre, as the window shows it.
    CClientDC dc(pView != nullptr && pView->m_hWnd != nullptr ? pView : nullptr);
    const int nOldMode = dc.SetMapMode(MM_LOMETRIC);
    CPoint extent(size.cx, size.cy);
    dc.DPtoLP(&extent);
    dc.SetMapMode(nOldMode);
    pPicture->xExt = std::abs(extent.x);
    pPicture->yExt = std::abs(extent.y);
    pPicture->hMF = hMetaFile;
    GlobalUnlock(hBlock);
    return hBlock;
}

void CDrawingDoc::RenderClipboard(COleDataSource* pDataSource) {
    // Systems too old for data sources are not supported: the picture always goes this way.
    pDataSource->CacheGlobalData(CF_METAFILEPICT, CreateSelectionMetafile());
}

void CDrawingDoc::CopySelection() {
    auto* pDataSource = new COleDataSource;
    try {
        RenderClipboard(pDataSource);
        pDataSource->SetClipboard(); // the clipboard takes the source
    } catch (CException* pException) {
        ShowErrorId(pException->IsKindOf(RUNTIME_CLASS(CMemoryException)) ? kCopyOutOfMemory : kCopyFailed,
                    TRUE, nullptr);
        pException->Delete();
        delete pDataSource;
    }
}

void CDrawingDoc::CutSelection() {
    CopySelection();
    DeleteSelectionCommand();
}

void CDrawingDoc::DeleteSelectionCommand() {
    SetLastCommand(NewDeleteCommand(nullptr, TRUE));
    DeleteSelection();
}
