/*
 * Hands out copies of global-memory blocks, keyed by clipboard format, through the clipboard or a
 * mouse drag inside the program. DoDragDrop drives a drag: the drop source first waits for it to
 * begin, then a message loop looks up the target under the pointer in a map from window to target,
 * keeps that target's answer as the current effect and asks the source after each message whether
 * to go on. The target reads through a data object that borrows the dragging source; the same
 * class can read the clipboard instead. A target is found only while it is registered for a
 * window.
 */
#include "platform/afx/ole/data_transfer.h"

#include "platform/afx/core/win_app.h"
#include "platform/afx/ole/shared_file.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/sync.h"

#include <cstring>
#include <map>

IMPLEMENT_DYNAMIC(COleDropSource, CObject)
IMPLEMENT_DYNAMIC(COleDataSource, CObject)
IMPLEMENT_DYNAMIC(COleDropTarget, CObject)

namespace {

// The copy takes the size GlobalSize reports, which may exceed what was first asked for. The
// caller owns the result, which is null when the source cannot be locked or memory runs out.
HGLOBAL CopyBlock(HGLOBAL hSource) {
    SIZE_T size = GlobalSize(hSource);
    auto* from = static_cast<const char*>(GlobalLock(hSource));
    if (!from)
        return nullptr;
    HGLOBAL hCopy = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    // After a failed allocation the null handle cannot be locked, so the copy is skipped, the
    // source is still unlocked and null is returned.
    if (auto* to = static_cast<char*>(GlobalLock(hCopy))) {
        std::memcpy(to, from, size);
        GlobalUnlock(hCopy);
    }
    GlobalUnlock(hSource);
    return hCopy;
}

std::map<HWND, COleDropTarget*>& Targets() {
    static std::map<HWND, COleDropTarget*> s_targets;
    return s_targets;
}

// GetKeyState sets the top bit of its SHORT while a key is down, hence the test for a negative
// value. It follows the messages taken from the queue, so it agrees with the message being
// handled.
DWORD KeyState() {
    DWORD state = 0;
    if (::GetKeyState(VK_LBUTTON) < 0)
        state |= MK_LBUTTON;
    if (::GetKeyState(VK_RBUTTON) < 0)
        state |= MK_RBUTTON;
    if (::GetKeyState(VK_MBUTTON) < 0)
        state |= MK_MBUTTON;
    if (::GetKeyState(VK_SHIFT) < 0)
        state |= MK_SHIFT;
    if (::GetKeyState(VK_CONTROL) < 0)
        state |= MK_CONTROL;
    return state;
}

// The effect the user asks for with the keys, within what the target offers and the source allows.
DROPEFFECT FilterEffect(DROPEFFECT effect, DWORD allowed) {
    // The scroll bit passes whatever the source allows. With only copy (1) allowed, a target that
    // answers move (2) yields 2 & 1 = 0, no drop.
    effect &= allowed | DROPEFFECT_SCROLL;
    return effect;
}

} // namespace

// --- The drop source ---

COleDropSource::COleDropSource() : m_rectStartDrag(0, 0, 0, 0) {}

// Waits in a loop of its own under capture, taking just mouse and key messages from the queue, so
// paints and timers stay queued meanwhile. If another window takes the capture, the wait ends.
BOOL COleDropSource::OnBeginDrag(CWnd* pWnd) {
    m_bDragStarted = FALSE;
    if (!pWnd || !pWnd->m_hWnd)
        return FALSE;
    DWORD start = ::GetTickCount();
    pWnd->SetCapture();
    while (!m_bDragStarted && ::GetCapture() == pWnd->m_hWnd) {
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
            ::PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_MBUTTONUP)
                break;
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
                break;
            // An empty rectangle (all zeros, the constructor's value) turns off starting by
            // movement. msg.pt is in screen coordinates, so the rectangle must be too.
            if (msg.message == WM_MOUSEMOVE && !m_rectStartDrag.IsRectNull())
                m_bDragStarted = !m_rectStartDrag.PtInRect(msg.pt);
        } else {
            ::WaitMessage();
        }
        // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives
        // 0x20, 32 ms.
        if (::GetTickCount() - start > static_cast<DWORD>(::GetDoubleClickTime()))
            m_bDragStarted = TRUE;
    }
    // Released only if still held here; otherwise the capture would be taken from the window that
    // has it now.
    if (::GetCapture() == pWnd->m_hWnd)
        ::ReleaseCapture();
    return m_bDragStarted;
}

// Cancelling is tested first, so it wins over a button release in the same message. With
// m_dwButtonCancel at its default of zero, just bEscapePressed cancels.
SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    if (bEscapePressed || (m_dwButtonCancel && (dwKeyState & m_dwButtonCancel)))
        return DRAGDROP_S_CANCEL;
    if (!(dwKeyState & m_dwButtonDrop))
        return DRAGDROP_S_DROP;
    return S_OK;
}

// A scroll bit alone still shows the "no" cursor, since nothing could be dropped.
SCODE COleDropSource::GiveFeedback(DROPEFFECT dropEffect) {
    ::SetCursor(
        ::LoadCursorA(nullptr, (dropEffect & ~DROPEFFECT_SCROLL) == DROPEFFECT_NONE ? IDC_NO : IDC_ARROW));
    return S_OK;
}

// --- The data source ---

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() {
    Empty();
}

// m_formats and m_blocks run in parallel, one index for both, so they are cleared together. The
// source can be filled again afterwards.
void COleDataSource::Empty() {
    for (HGLOBAL block : m_blocks)
        if (block)
            GlobalFree(block);
    m_blocks.clear();
    m_formats.clear();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, void* lpFormatEtc) {
    (void)lpFormatEtc;
    for (size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i] == cfFormat) {
            // Caching the same handle again must not free it, as it stays in use.
            if (m_blocks[i] && m_blocks[i] != hGlobal)
                GlobalFree(m_blocks[i]);
            m_blocks[i] = hGlobal;
            return;
        }
    m_formats.push_back(cfFormat);
    m_blocks.push_back(hGlobal);
}

BOOL COleDataSource::HasFormat(CLIPFORMAT cfFormat) const {
    for (CLIPFORMAT format : m_formats)
        if (format == cfFormat)
            return TRUE;
    return FALSE;
}

// An entry cached with a null handle counts for HasFormat but gives null here.
HGLOBAL COleDataSource::CopyGlobalData(CLIPFORMAT cfFormat) const {
    for (size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i] == cfFormat && m_blocks[i])
            return CopyBlock(m_blocks[i]);
    return nullptr;
}

void COleDataSource::SetClipboard() {
    CWnd* pMain = AfxGetMainWnd();
    if (::OpenClipboard(pMain ? pMain->m_hWnd : nullptr)) {
        ::EmptyClipboard();
        // A block the clipboard accepts belongs to the system and must not be freed; one it
        // rejects is still ours. Copies are used because the destructor frees the originals.
        for (size_t i = 0; i < m_formats.size(); ++i)
            if (m_blocks[i])
                if (HGLOBAL copy = CopyBlock(m_blocks[i]); copy && !::SetClipboardData(m_formats[i], copy))
                    GlobalFree(copy);
        ::CloseClipboard();
    }
    // Runs even when the clipboard could not be opened, so the caller must not touch the source
    // after this call.
    delete this;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource) {
    COleDropSource defaultSource;
    if (!pDropSource)
        pDropSource = &defaultSource;
    // With neither a capture nor a focus window pWnd is null, and the default OnBeginDrag then
    // refuses the drag.
    CWnd* pWnd = CWnd::GetCapture();
    if (!pWnd)
        pWnd = CWnd::GetFocus();
    if (lpRectStartDrag) {
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    } else {
        // Around where the button went down (the pointer may have moved on since).
        DWORD pos = ::GetMessagePos();
        // Screen coordinates can be negative left of or above the main monitor: the word 0xFFF6
        // must become -10, not 65526.
        POINT pt{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
        // A press at (100, 50) gives 98..102 by 48..52. PtInRect leaves out the right and bottom
        // edges, so x = 102 already starts the drag, and so does x = 97.
        pDropSource->m_rectStartDrag.SetRect(pt.x - 2, pt.y - 2, pt.x + 2, pt.y + 2);
    }
    if (!pDropSource->OnBeginDrag(pWnd))
        return DROPEFFECT_NONE;

    // Lives on the stack for this drag, so a target must not keep its address after the calls it
    // receives.
    COleDataObject dataObject;
    dataObject.Attach(this);
    COleDropTarget* pTarget = nullptr;
    CWnd* pTargetWnd = nullptr;
    DROPEFFECT effect = DROPEFFECT_NONE;
    // The drag holds the mouse; the window it holds it for is the source's.
    HWND hCapture = pWnd ? pWnd->m_hWnd : nullptr;
    // OnBeginDrag released the capture, so it is taken again for the drag itself.
    if (hCapture)
        ::SetCapture(hCapture);
    SCODE result = S_OK;
    POINT pt{0, 0};
    // Moves the drag to a screen point: on a change of target or window the old one hears
    // OnDragLeave before the new one hears OnDragEnter; otherwise the same target hears
    // OnDragOver.
    auto track = [&](POINT screen) {
        CWnd* pOverWnd = nullptr;
        COleDropTarget* pOver = COleDropTarget::FromPoint(screen, &pOverWnd);
        CPoint client = screen;
        if (pOverWnd)
            pOverWnd->ScreenToClient(&client);
        if (pOver != pTarget || pOverWnd != pTargetWnd) {
            if (pTarget)
                pTarget->OnDragLeave(pTargetWnd);
            pTarget = pOver;
            pTargetWnd = pOverWnd;
            effect =
                pTarget ? pTarget->OnDragEnter(pTargetWnd, &dataObject, KeyState(), client) : DROPEFFECT_NONE;
        } else if (pTarget) {
            effect = pTarget->OnDragOver(pTargetWnd, &dataObject, KeyState(), client);
        }
        // The filtered value is what is kept, so the cursor shown and the later drop agree.
        effect = FilterEffect(effect, dwEffects);
        pDropSource->GiveFeedback(effect);
    };
    ::GetCursorPos(&pt);
    // Tells a target already under the pointer before any message arrives.
    track(pt);
    while (result == S_OK) {
        MSG msg;
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            // GetMessage took WM_QUIT out of the queue; it is posted again so that the outer loop
            // ends as well.
            result = DRAGDROP_S_CANCEL;
            break;
        }
        BOOL escape = FALSE;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            escape = TRUE;
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            // Moves come coalesced: the button's own message may be the first at the drop point.
            pt = msg.pt;
            track(pt);
        } else if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) {
            ::DispatchMessageA(&msg); // paint and timers go on during the drag
        }
        // Losing the capture counts as Escape, because button messages might no longer arrive
        // here.
        if (msg.message == WM_CANCELMODE || (hCapture && ::GetCapture() != hCapture))
            escape = TRUE;
        DWORD keys = KeyState();
        // The button named by the message counts as up whatever KeyState says, so its release is
        // not missed.
        if (msg.message == WM_LBUTTONUP)
            keys &= ~MK_LBUTTON;
        else if (msg.message == WM_RBUTTONUP)
            keys &= ~MK_RBUTTON;
        result = pDropSource->QueryContinueDrag(escape, keys);
    }
    // The mouse is freed before OnDrop, whose handler may need it.
    if (hCapture && ::GetCapture() == hCapture)
        ::ReleaseCapture();
    DROPEFFECT dropped = DROPEFFECT_NONE;
    // The last target hears either OnDrop or OnDragLeave, not both. A target that refuses in
    // OnDrop leaves the result at DROPEFFECT_NONE.
    if (pTarget) {
        if (result == DRAGDROP_S_DROP && (effect & ~DROPEFFECT_SCROLL) != DROPEFFECT_NONE) {
            CPoint client = pt;
            if (pTargetWnd)
                pTargetWnd->ScreenToClient(&client);
            if (pTarget->OnDrop(pTargetWnd, &dataObject, effect & ~DROPEFFECT_SCROLL, client))
                dropped = effect & ~DROPEFFECT_SCROLL;
        } else {
            pTarget->OnDragLeave(pTargetWnd);
        }
    }
    return dropped;
}

// --- The data object ---

BOOL COleDataObject::AttachClipboard() {
    Release();
    m_bClipboard = TRUE;
    return TRUE;
}

void COleDataObject::Attach(COleDataSource* pDataSource) {
    Release();
    m_pDataSource = pDataSource;
}

void COleDataObject::Release() {
    m_bClipboard = FALSE;
    m_pDataSource = nullptr;
    m_enum.clear();
    m_nEnum = 0;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const {
    if (m_pDataSource)
        return m_pDataSource->HasFormat(cfFormat);
    return m_bClipboard && ::IsClipboardFormatAvailable(cfFormat);
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const {
    if (m_pDataSource)
        return m_pDataSource->CopyGlobalData(cfFormat);
    if (!m_bClipboard)
        return nullptr;
    CWnd* pMain = AfxGetMainWnd();
    if (!::OpenClipboard(pMain ? pMain->m_hWnd : nullptr))
        return nullptr;
    HGLOBAL copy = nullptr;
    // The handle stays the clipboard's and is only usable while it is open, so it is copied before
    // closing.
    if (HANDLE data = ::GetClipboardData(cfFormat))
        copy = CopyBlock(static_cast<HGLOBAL>(data));
    ::CloseClipboard();
    return copy;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat) const {
    HGLOBAL block = GetGlobalData(cfFormat);
    if (!block)
        return nullptr;
    auto* pFile = new CSharedFile;
    // TRUE makes the file the block's owner, so deleting the file also frees the block.
    pFile->SetHandle(block, TRUE);
    return pFile;
}

// Takes a snapshot of the formats, so GetNextFormat need not hold the clipboard open. If it cannot
// be opened the list is empty.
void COleDataObject::BeginEnumFormats() {
    m_enum.clear();
    m_nEnum = 0;
    if (m_pDataSource) {
        m_enum = m_pDataSource->Formats();
    } else if (m_bClipboard) {
        CWnd* pMain = AfxGetMainWnd();
        if (::OpenClipboard(pMain ? pMain->m_hWnd : nullptr)) {
            for (UINT format = ::EnumClipboardFormats(0); format; format = ::EnumClipboardFormats(format))
                m_enum.push_back(static_cast<CLIPFORMAT>(format));
            ::CloseClipboard();
        }
    }
}

BOOL COleDataObject::GetNextFormat(CLIPFORMAT* pFormat) {
    if (m_nEnum >= m_enum.size())
        return FALSE;
    *pFormat = m_enum[m_nEnum++];
    return TRUE;
}

// --- The drop target ---

COleDropTarget::~COleDropTarget() {
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd)
        return FALSE;
    // A target serves one window at a time; registering again gives up the earlier one.
    Revoke();
    m_hWnd = pWnd->m_hWnd;
    Targets()[m_hWnd] = this;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd)
        return;
    auto it = Targets().find(m_hWnd);
    // Another target may have registered for this window since; its entry must stay.
    if (it != Targets().end() && it->second == this)
        Targets().erase(it);
    m_hWnd = nullptr;
}

// Climbs from the innermost window through its parents, so the nearest registered one wins.
COleDropTarget* COleDropTarget::FromPoint(POINT screen, CWnd** ppWnd) {
    *ppWnd = nullptr;
    for (HWND hWnd = ::WindowFromPoint(screen); hWnd; hWnd = ::GetParent(hWnd)) {
        auto it = Targets().find(hWnd);
        if (it != Targets().end() && ::IsWindow(hWnd)) {
            *ppWnd = CWnd::FromHandle(hWnd);
            return it->second;
        }
    }
    return nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                       CPoint point) {
    // A window that is not a CView accepts nothing unless a derived target overrides these
    // handlers.
    auto* pView = dynamic_cast<CView*>(pWnd);
    return pView ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                      CPoint point) {
    auto* pView = dynamic_cast<CView*>(pWnd);
    return pView ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd) {
    if (auto* pView = dynamic_cast<CView*>(pWnd))
        pView->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    auto* pView = dynamic_cast<CView*>(pWnd);
    return pView && pView->OnDrop(pDataObject, dropEffect, point);
}
