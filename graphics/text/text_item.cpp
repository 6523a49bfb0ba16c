/*
 * Draws, measures, marks and hit-tests the text of one row, and keeps the done state of rows that
 * stand for undoable steps. The base class gives neutral answers, so a derived item overrides just
 * what it supports. For string items HitTestChar turns a mouse x into a byte offset, ExtendToWord
 * widens a pair of such offsets to whole words, and DrawRange inverts the pixels they cover; an
 * end offset names the start of the last character included, not the position after it. Step items
 * add Execute, which passes states 0 and 1 on to SetDoneState.
 */
#include "graphics/text/text_item.h"

#include "platform/win/kernel/text.h"
#include "platform/win/user/message_queue.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTextItem, CObject)
IMPLEMENT_DYNAMIC(CStringTextItem, CTextItem)
IMPLEMENT_DYNAMIC(CControlTextItem, CStringTextItem)
IMPLEMENT_DYNAMIC(CMessageTextItem, CControlTextItem)

namespace {

// The estimated width of a character: the average width and the external leading.
int EstimatedWidth(const TEXTMETRIC& tm) {
    // HitTestChar divides by this width, so it must not reach 0.
    return std::max(1, static_cast<int>(tm.tmAveCharWidth + tm.tmExternalLeading));
}

// Byte offsets of the characters of a UTF-8 text, and its length at the end.
std::vector<int> CharStarts(const CString& text) {
    std::vector<int> starts;
    const int n = text.GetLength();
    // Relies on a size of at least 1 for each character, or the loop would not advance. An empty
    // text gives an empty vector, which HitTestChar answers with kAfterLast.
    for (int i = 0; i < n;) {
        starts.push_back(i);
        i += static_cast<int>(WdCharSizeUtf8(static_cast<LPCSTR>(text) + i, static_cast<size_t>(n - i)));
    }
    return starts;
}

BOOL IsLetterAt(const CString& text, int nAt) {
    char32_t cp = 0;
    WdDecodeUtf8(static_cast<LPCSTR>(text) + nAt, static_cast<size_t>(text.GetLength() - nAt), &cp);
    return WdIsLetter(cp);
}

} // namespace

// ---- CTextItem --------------------------------------------------------------------------

int CTextItem::Draw(CDC*, int, int) {
    return 0;
}

void CTextItem::ExtendToWord(int&, int&) {}

void CTextItem::DrawRange(CDC*, CPoint, int, int) {}

void CTextItem::DrawMark(CDC* pDC, CPoint point) {
    DrawRange(pDC, point, -1, -1);
}

int CTextItem::HitTestChar(CDC*, const int*) {
    return -1;
}

BOOL CTextItem::GetVisibleRect(CDC* pDC, CPoint point, CRect* pRect) {
    CRect clip;
    pDC->GetClipBox(&clip);
    CSize extent;
    GetExtent(&extent, pDC);
    // The row is taken to be as wide as the clip box, and only its height is measured, so a short
    // text still yields the whole row. With a clip box of (0, 0, 200, 100), a point of (10, 90)
    // and a height of 16, the result is (10, 90, 200, 100).
    const CRect item(point.x, point.y, point.x + clip.right, point.y + extent.cy);
    pRect->SetRect(std::max(item.left, clip.left), std::max(item.top, clip.top),
                   std::min(item.right, clip.right), std::min(item.bottom, clip.bottom));
    if (pRect->left >= pRect->right || pRect->top >= pRect->bottom) {
        pRect->SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}

CSize CTextItem::GetExtent(CSize* pSize, CDC*) {
    *pSize = CSize(0, 0);
    return *pSize;
}

int CTextItem::GetLength() const {
    return 0;
}

int CTextItem::GetClassCode() const {
    return 128;
}

CString CTextItem::GetText() const {
    return CString();
}

// ---- CStringTextItem --------------------------------------------------------------------

int CStringTextItem::Draw(CDC* pDC, int x, int y) {
    return pDC->TextOut(x, y, m_strText);
}

CSize CStringTextItem::GetExtent(CSize* pSize, CDC* pDC) {
    *pSize = pDC->GetTextExtent(m_strText);
    return *pSize;
}

int CStringTextItem::GetLength() const {
    return m_strText.GetLength();
}

int CStringTextItem::GetClassCode() const {
    return 7;
}

CString CStringTextItem::GetText() const {
    return m_strText;
}

void CStringTextItem::DrawRange(CDC* pDC, CPoint point, int nStart, int nEnd) {
    // A range after the last character, or one ending before the first (at kBeforeFirst, or at a
    // column stepped back from the first), marks nothing.
    if (nStart == kAfterLast || (nEnd < 0 && nEnd != kAfterLast))
        return;
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int nHeight = tm.tmHeight;
    const int nEstimate = EstimatedWidth(tm);
    const int nLength = m_strText.GetLength();
    LPCSTR text = m_strText;
    // A start inside the text is measured; one past its end is placed by the estimated width,
    // since there are no characters to measure. With a length of 3 and an estimate of 10, the
    // range 5 to 7 starts at 50 and is 30 wide.
    int nLeft = 0;
    if (nStart == kBeforeFirst)
        nStart = 0;
    else if (nStart < nLength)
        nLeft = pDC->GetTextExtent(text, std::max(nStart, 0)).cx;
    else
        nLeft = nStart * nEstimate;
    int nWidth = 0;
    if (nEnd == kAfterLast) {
        CRect clip;
        pDC->GetClipBox(&clip);
        nWidth = clip.right + 1 - (point.x + nLeft);
    } else if (nEnd < nLength) {
        // Through the whole character at the end.
        const int nStop =
            nEnd + static_cast<int>(WdCharSizeUtf8(text + nEnd, static_cast<size_t>(nLength - nEnd)));
        // nStart can still be negative here, so it is clamped before it is added to the text
        // pointer.
        const int nFrom = std::clamp(nStart, 0, nLength);
        nWidth = pDC->GetTextExtent(text + nFrom, std::max(0, nStop - nFrom)).cx;
    } else {
        nWidth = (nEnd - nStart + 1) * nEstimate;
    }
    const CRect mark(point.x + nLeft, point.y, point.x + nLeft + nWidth, point.y + nHeight);
    pDC->InvertRect(&mark);
}

// Guesses a character from the estimated width, measures up to its right edge, then walks left or
// right one character at a time until x falls between two edges. The estimate affects only how
// many steps are taken, not the answer.
int CStringTextItem::HitTestChar(CDC* pDC, const int* pX) {
    if (pX == nullptr)
        return -1;
    const int x = *pX;
    const std::vector<int> starts = CharStarts(m_strText);
    if (starts.empty())
        return kAfterLast;
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    LPCSTR text = m_strText;
    const int nLength = m_strText.GetLength();
    auto charEnd = [&](size_t k) { return k + 1 < starts.size() ? starts[k + 1] : nLength; };
    auto charWidth = [&](size_t k) {
        return pDC->GetTextExtent(text + starts[k], charEnd(k) - starts[k]).cx;
    };
    // With an estimate of 10, characters 8 wide and x at 35, the guess is k = 3 with its right
    // edge at 33. That is left of x, so k becomes 4 with edges 33 and 41, and starts[4] is
    // returned.
    size_t k =
        static_cast<size_t>(std::clamp(x / EstimatedWidth(tm), 0, static_cast<int>(starts.size()) - 1));
    int nRight = pDC->GetTextExtent(text, charEnd(k)).cx + 1;
    int nWidth = charWidth(k);
    for (;;) {
        if (nRight < x) {
            if (k + 1 >= starts.size())
                return kAfterLast;
            ++k;
            nWidth = charWidth(k);
            nRight += nWidth;
            continue;
        }
        // The walk cannot swing back and forth: after a step to the right, this left edge is the
        // old right edge, already known to be less than x.
        const int nLeft = nRight - nWidth;
        if (nLeft < x)
            return starts[k];
        if (k == 0)
            return kBeforeFirst;
        nRight = nLeft;
        --k;
        nWidth = charWidth(k);
    }
}

// Tests only the neighbours of the range, not the characters at rStart and rEnd themselves. In "ab
// cd" with both at 4, rStart moves to 3 and stops at the space, while rEnd stays at 4, the start
// of the last character.
void CStringTextItem::ExtendToWord(int& rStart, int& rEnd) {
    const int nLength = m_strText.GetLength();
    LPCSTR text = m_strText;
    if (rStart != kBeforeFirst) {
        while (rStart > 0 && rStart <= nLength) {
            const int nPrev = static_cast<int>(WdCharPrevUtf8(text, text + rStart) - text);
            if (!IsLetterAt(m_strText, nPrev))
                break;
            rStart = nPrev;
        }
    }
    if (rEnd != kAfterLast) {
        while (rEnd >= 0 && rEnd < nLength) {
            const int nNext =
                rEnd + static_cast<int>(WdCharSizeUtf8(text + rEnd, static_cast<size_t>(nLength - rEnd)));
            if (nNext >= nLength || !IsLetterAt(m_strText, nNext))
                break;
            rEnd = nNext;
        }
    }
}

// ---- Steps ------------------------------------------------------------------------------

CControlTextItem::CControlTextItem(LPCSTR lpszText, CObject* pParam, BOOL bDone, LONG nRedoValue,
                                   LONG nUndoValue)
    : CStringTextItem(lpszText), m_pParam(pParam), m_bDone(bDone), m_nUndoValue(nUndoValue),
      m_nRedoValue(nRedoValue) {}

// The value moves between the two fields, and the field it leaves becomes 0. With m_nValue at 5,
// state 1 gives redo 5 and undo 0; state 0 then gives undo 5 and redo 0. A second state 0 in a row
// would copy the 0.
LONG CControlTextItem::SetDoneState(int nState) {
    if (nState == 1) {
        m_bDone = TRUE;
        m_nUndoValue = 0;
        m_nRedoValue = m_nValue;
        return m_nRedoValue;
    }
    if (nState == 0) {
        m_bDone = FALSE;
        m_nUndoValue = m_nRedoValue;
        m_nRedoValue = 0;
        return m_nUndoValue;
    }
    return nState;
}

LONG CControlTextItem::Execute(int nState) {
    return SetDoneState(nState);
}

CMessageTextItem::CMessageTextItem(LPCSTR lpszText, HWND hTarget, UINT nMessage, CObject* pParam, BOOL bDone,
                                   LONG nRedoValue, LONG nUndoValue)
    : CControlTextItem(lpszText, pParam, bDone, nRedoValue, nUndoValue), m_hTarget(hTarget),
      m_nMessage(nMessage) {}

// SendMessageA returns only after the window has handled the message, so the handler runs while
// the item still has its previous state. The item keeps ownership of the parameter block. The
// window's result is returned only for states other than 0 and 1.
LONG CMessageTextItem::Execute(int nState) {
    const LRESULT nResult = SendMessageA(m_hTarget, m_nMessage, static_cast<WPARAM>(nState),
                                         reinterpret_cast<LPARAM>(m_pParam.get()));
    if (nState == 0 || nState == 1)
        return SetDoneState(nState);
    return static_cast<LONG>(nResult);
}
