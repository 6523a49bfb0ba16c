#include "app/doc_base.h"

#include "app/palette_doc_template.h"
#include "dialogs/ui_helpers.h"
#include "graphics/text/text_item.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/editor_ids.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CDocBase, CDocument)
IMPLEMENT_DYNAMIC(CDocBase2, CDocBase)
IMPLEMENT_DYNAMIC(CDocPathHint, CHint)

// ---- CDocBase ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDocBase, CDocument)
ON_COMMAND(ID_VIEW_PALETTE, OnTogglePalette)
ON_UPDATE_COMMAND_UI(ID_VIEW_PALETTE, OnUpdateTogglePalette)
END_MESSAGE_MAP()

CPaletteDocTemplate* CDocBase::GetPaletteTemplate() const {
    return dynamic_cast<CPaletteDocTemplate*>(m_pDocTemplate);
}

CNamedCollection* CDocBase::GetSettingsCollection() const {
    CPaletteDocTemplate* pTemplate = GetPaletteTemplate();
    return pTemplate ? pTemplate->GetSettingsCollection() : nullptr;
}

BOOL CDocBase::OnOpenRequest(const CDocOpenRequest& request) {
    return request.HasPath() ? OnOpenDocument(request.GetPath()) : FALSE;
}

BOOL CDocBase::CanCloseFrame(CFrameWnd* pFrame) {
    return !m_bAutoDelete || CDocument::CanCloseFrame(pFrame);
}

void CDocBase::OnTogglePalette() {
    CPaletteDocTemplate* pTemplate = GetPaletteTemplate();
    if (!pTemplate)
        return;
    if (pTemplate->IsPaletteVisible())
        pTemplate->HidePaletteBar(TRUE);
    else
        pTemplate->ShowPaletteBar(TRUE, this);
}

void CDocBase::OnUpdateTogglePalette(CCmdUI* pCmdUI) {
    CPaletteDocTemplate* pTemplate = GetPaletteTemplate();
    const BOOL bVisible = pTemplate && pTemplate->IsPaletteVisible();
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(bVisible);
}

// ---- CDocBase2: lines -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDocBase2, CDocBase)
ON_COMMAND(ID_VIEW_FONT, OnChooseFont)
END_MESSAGE_MAP()

CDocBase2::~CDocBase2() {
    m_references.DeleteAll();
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
        delete m_lines[i];
}

CTextItem* CDocBase2::GetLine(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return static_cast<CTextItem*>(m_lines[nIndex]);
}

int CDocBase2::AppendObject(CTextItem* pLine, BOOL bUpdate, BOOL bModified) {
    const int nIndex = static_cast<int>(m_lines.Add(pLine));
    OnLineAdded(pLine);
    if (bModified)
        SetModifiedFlag(TRUE);
    if (bUpdate)
        UpdateAllViews(nullptr, kHintRedrawAll);
    return nIndex;
}

void CDocBase2::InsertObject(int nIndex, CTextItem* pLine, BOOL bUpdate, BOOL bModified) {
    m_lines.InsertAt(std::clamp(nIndex, 0, GetCount()), pLine);
    OnLineAdded(pLine);
    if (bModified)
        SetModifiedFlag(TRUE);
    if (bUpdate)
        UpdateAllViews(nullptr, kHintRedrawAll);
}

void CDocBase2::RemoveObject(int nIndex, BOOL bUpdate, BOOL bModified) {
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_lines.RemoveAt(nIndex);
    if (bModified)
        SetModifiedFlag(TRUE);
    if (bUpdate)
        UpdateAllViews(nullptr, kHintRedrawAll);
}

int CDocBase2::FindObject(const CObject* pLine) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_lines[i] == pLine)
            return i;
    return -1;
}

void CDocBase2::OnLineAdded(CTextItem* pLine) {
    m_nKindsPresent |= pLine->GetClassCode();
    m_nWidest = std::max(m_nWidest, pLine->GetLength());
}

void CDocBase2::ClearAll() {
    CDocBase2::DeleteContents();
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, kHintRedrawAll);
}

void CDocBase2::DeleteAllObjects() {
    ClearAll();
    OnCleared();
    SetModifiedFlag(FALSE);
}

void CDocBase2::DeleteContents() {
    m_references.DeleteAll();
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
        delete m_lines[i];
    m_lines.RemoveAll();
    m_nKindsPresent = 0;
    m_nWidest = 0;
    m_nAnchorLine = -1;
    m_nAnchorPosition = -1;
}

// ---- CDocBase2: font --------------------------------------------------------------------

void CDocBase2::GetFont(LOGFONT& rFont) const {
    if (m_font.lfHeight != 0)
        rFont = m_font;
    else
        InitDefaultLogFont(&rFont);
}

void CDocBase2::SetFont(const LOGFONT& font) {
    m_font = font;
    UpdateAllViews(nullptr, kHintFontChanged);
}

void CDocBase2::OnChooseFont() {
    LOGFONT font{};
    GetFont(font);
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    if (dialog.DoModal() == IDOK)
        SetFont(font);
}

// ---- CDocBase2: selection ---------------------------------------------------------------

void CDocBase2::UpdateLines(int nFirst, int nLast) {
    CDWordArray lines;
    lines.Add(static_cast<DWORD>(nFirst));
    if (nLast != nFirst)
        lines.Add(static_cast<DWORD>(nLast));
    UpdateAllViews(nullptr, kHintRedrawLines, &lines);
}

void CDocBase2::AddReference(CDocObjectRef* pRef) {
    m_references.Add(pRef);
}

int CDocBase2::SelectRange(int nLine, int nStart, int nEnd) {
    if (m_nKindsPresent == 0)
        return 0;
    CTextItem* pLine = GetLine(nLine);
    if (!pLine)
        return 1;
    if (nStart >= 0 && nEnd >= 0 && nStart > nEnd)
        std::swap(nStart, nEnd);
    const int nKinds = pLine->GetClassCode() & m_nKindsAllowed;
    if (nKinds & kSelectRange) {
        AddReference(new CDocRangeRef(this, nLine, nStart, nEnd));
    } else if (nKinds & kSelectWord) {
        pLine->ExtendToWord(nStart, nEnd);
        AddReference(new CDocRangeRef(this, nLine, nStart, nEnd));
    } else if (nKinds & kSelectLine) {
        AddReference(new CDocObjectRef(this, nLine));
    } else {
        return 1;
    }
    UpdateLines(nLine, nLine);
    return 0;
}

void CDocBase2::SetAnchor(int nLine, int nPosition, int nValue1, int nValue2) {
    if (m_nKindsPresent == 0 || nLine < 0 || nLine >= GetCount())
        return;
    if (nValue1 == 0 && nValue2 == 0)
        ClearSelection();
    m_nAnchorLine = nLine;
    m_nAnchorPosition = nPosition;
    m_nAnchorValue1 = nValue1;
    m_nAnchorValue2 = nValue2;
}

void CDocBase2::ExtendSelection(int nLine, int nPosition) {
    if (m_nKindsPresent == 0 || nLine < 0 || nLine >= GetCount() || m_nAnchorLine < 0)
        return;
    if (nLine == m_nAnchorLine) {
        SelectRange(nLine, m_nAnchorPosition, nPosition);
    } else {
        int nFirst = m_nAnchorLine;
        int nFirstPos = m_nAnchorPosition;
        int nLast = nLine;
        int nLastPos = nPosition;
        if (nFirst > nLast) {
            std::swap(nFirst, nLast);
            std::swap(nFirstPos, nLastPos);
        }
        SelectRange(nFirst, nFirstPos, kAfterLast);
        for (int i = nFirst + 1; i < nLast; ++i)
            SelectRange(i, kBeforeFirst, kAfterLast);
        SelectRange(nLast, kBeforeFirst, nLastPos);
        UpdateLines(nFirst, nLast);
    }
    m_nAnchorLine = -1;
    m_nAnchorPosition = -1;
}

namespace {

// The first reference of the selection that the test accepts, or null.
template <class TAccepts>
CDocObjectRef* FindReference(const COwningObjectSet& references, TAccepts accepts) {
    POSITION pos = references.GetStartPosition();
    while (pos) {
        CObject* pObject = nullptr;
        references.GetNext(pos, pObject);
        auto* pRef = static_cast<CDocObjectRef*>(pObject);
        if (accepts(*pRef))
            return pRef;
    }
    return nullptr;
}

} // namespace

void CDocBase2::ToggleReference(int nLine, int nPosition) {
    if (m_nKindsPresent == 0)
        return;
    CDocObjectRef* pRef = FindReference(m_references, [&](const CDocObjectRef& ref) {
        return ref.GetIndex() == nLine && ref.ContainsPosition(nPosition);
    });
    if (!pRef)
        return;
    CDocObjectRef* pNext = pRef->Adjust(m_nKindsAllowed);
    if (!pNext)
        return;
    m_references.Remove(pRef);
    delete pRef;
    AddReference(pNext);
    UpdateLines(nLine, nLine);
}

void CDocBase2::ClearSelection() {
    if (m_nKindsPresent == 0)
        return;
    int nFirst = -1;
    int nLast = -1;
    const BOOL bAny = GetSelectedRange(nFirst, nLast);
    m_references.DeleteAll();
    if (bAny)
        UpdateLines(nFirst, nLast);
}

void CDocBase2::DeselectLine(int nLine) {
    if (m_nKindsPresent == 0)
        return;
    if (CDocObjectRef* pRef = FindReference(
            m_references, [nLine](const CDocObjectRef& ref) { return ref.GetIndex() == nLine; })) {
        m_references.DeleteMember(pRef);
        UpdateLines(nLine, nLine);
    }
}

BOOL CDocBase2::GetSelectedRange(int& rFirst, int& rLast) const {
    rFirst = -1;
    rLast = -1;
    POSITION pos = m_references.GetStartPosition();
    while (pos) {
        CObject* pObject = nullptr;
        m_references.GetNext(pos, pObject);
        const int nIndex = static_cast<CDocObjectRef*>(pObject)->GetIndex();
        if (rFirst < 0 || nIndex < rFirst)
            rFirst = nIndex;
        if (nIndex > rLast)
            rLast = nIndex;
    }
    return rFirst >= 0;
}

void CDocBase2::OnSelectCell(int nLine, int nPosition) {
    SetAnchor(nLine, nPosition, 0, 0);
}

void CDocBase2::OnEndSelectCell(int nLine, int nPosition) {
    ExtendSelection(nLine, nPosition);
}

void CDocBase2::OnActivateCell(int, int) {}

// ---- CDocBase2: files -------------------------------------------------------------------

namespace {

constexpr char kLineEnd[] = "\n";
// Where a read line is cut.
BOOL IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

void CDocBase2::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        for (int i = 0; i < GetCount(); ++i) {
            const CString text = GetLine(i)->GetText();
            ar.Write(static_cast<LPCSTR>(text), static_cast<UINT>(text.GetLength()));
            ar.Write(kLineEnd, sizeof kLineEnd - 1);
        }
        return;
    }
    // Lines of at most kMaxReadLine bytes, each cut at its first line-end character; the rest
    // of a longer line is the next one.
    std::string line;
    BOOL bPending = FALSE;
    // A line cut at the limit right before its end: that end closes it, not a new empty line.
    BOOL bCutAtLimit = FALSE;
    auto flush = [&] {
        size_t cut = 0;
        while (cut < line.size() && !IsLineEnd(line[cut]))
            ++cut;
        line.resize(cut);
        auto* pItem = new CStringTextItem(line.c_str());
        m_lines.Add(pItem);
        OnLineAdded(pItem);
        line.clear();
        bPending = FALSE;
    };
    char buffer[512];
    for (;;) {
        const UINT nRead = ar.Read(buffer, sizeof buffer);
        for (UINT i = 0; i < nRead; ++i) {
            if (bCutAtLimit && IsLineEnd(buffer[i])) {
                bCutAtLimit = buffer[i] == '\r';
                continue;
            }
            bCutAtLimit = FALSE;
            line.push_back(buffer[i]);
            bPending = TRUE;
            if (buffer[i] == '\n') {
                flush();
            } else if (static_cast<int>(line.size()) >= kMaxReadLine) {
                flush();
                bCutAtLimit = TRUE;
            }
        }
        if (nRead < sizeof buffer)
            break;
    }
    if (bPending)
        flush();
}

BOOL CDocBase2::OnOpenDocument(LPCSTR lpszPathName) {
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;
    SetPathName(lpszPathName, TRUE);
    OnPathOpened(lpszPathName);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocBase2::OnSaveDocument(LPCSTR lpszPathName) {
    return CDocument::OnSaveDocument(lpszPathName);
}

void CDocBase2::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    CDocument::SetPathName(lpszPathName, bAddToMRU);
    CString title = GetTitle();
    title.MakeUpper();
    SetTitle(title);
}

BOOL CDocBase2::SaveModified() {
    if (!IsModified())
        return TRUE;
    // Without a path Yes asks for a name; cancelling that keeps the document.
    return AskToSave(m_strPathName.IsEmpty() ? m_strTitle : m_strPathName);
}

// ---- CDocPathHint -----------------------------------------------------------------------

void CDocPathHint::GetName(CString& rName) const {
    rName = m_pDocument ? m_pDocument->GetPathName() : CString();
}
