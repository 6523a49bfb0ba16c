// The symbol document's work on the symbol itself: making a new symbol, making one view of one
// part current, stepping through parts and views, the default texts of a new view, placing pins
// with the clash check and the texts proposed for the next pin, the rule that guards removing
// pieces of the symbol, and the extent that printing uses.
#include "app/symbol_doc.h"

#include "app/wait_cursor_guard.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/named_list_dialog.h"
#include "dialogs/named_list_edit_record.h"
#include "documents/doc_utils.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_records.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/resource_text.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/text.h"
#include "views/tools/drop_formats.h"
#include "views/tools/pin_tool.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr UINT kCreateFailed = 6502;
constexpr UINT kSelectFailed = 6510;
constexpr UINT kPinsClash = 4723;
constexpr UINT kFirstDefaultText = 3600;
constexpr UINT kSecondDefaultText = 3448;
// Side of the square page a new view gets. PlaceDefaultTexts uses the same value to place its two
// texts, so page and texts move together when it changes.
constexpr int kDefaultPageSide = 50;
constexpr int kTypeLabel = 0xfff3;
constexpr int kTypePinRow = 0xfffc;
// The text every view of a new symbol gets unless the dialog changes it.
constexpr UINT kDefaultViewText = 6292;

// Passes a created object through or throws. When the pointer is null but the status holds no
// failure, a general error is thrown instead, so the exception carries a failing code. A failing
// status beside a non-null pointer is not noticed here, which is why BuildSymbol also calls
// ThrowIfFailed after InsertEntry.
template <class T>
T* ThrowIfNull(T* pObject, const CStatus& status) {
    if (pObject == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    return pObject;
}

// The view drawings a part list names, in order; names without a drawing are passed over.
std::vector<CTitledDrawing*> ViewsOf(CStringListItem* pPart) {
    std::vector<CTitledDrawing*> views;
    if (pPart == nullptr)
        return views;
    CModelDocument* pModel = pPart->GetOwner();
    const CStringArray& names = pPart->GetDrawingNames();
    // The model is tested in the loop condition, so a part without an owner gives an empty result.
    for (INT_PTR i = 0; i < names.GetSize() && pModel != nullptr; ++i) {
        // Each name gets a fresh status, so a name that fails to load leaves nothing behind for
        // the next one.
        CStatus status;
        if (auto* pView = dynamic_cast<CTitledDrawing*>(pModel->LoadElement(24, names.GetAt(i), status)))
            views.push_back(pView);
    }
    return views;
}

// Finds a part's view by the text after the last full stop of its name, ignoring case. The first
// match in the part's own order wins. An entry without a target part gives null, because ViewsOf
// then returns an empty list.
CTitledDrawing* FindViewByWord(CListEntry* pEntry, const CString& word) {
    if (pEntry == nullptr)
        return nullptr;
    CStatus status;
    for (CTitledDrawing* pView : ViewsOf(pEntry->GetTarget(status)))
        if (ViewWordOf(pView).CompareNoCase(word) == 0)
            return pView;
    return nullptr;
}

// The pins a placed object stands for: the object itself when it is a pin or pin row, else its
// children; only pin shapes count.
std::vector<CObjectGroupShape*> PlacedPins(CDrawObj* pPlaced) {
    // The argument is used without a null test; CheckPinClash turns null away before it calls
    // this.
    std::vector<CObjectGroupShape*> pins;
    const int nType = pPlaced->GetType();
    if (nType == kListSymbolPin || nType == kTypePinRow) {
        if (auto* pPin = dynamic_cast<CObjectGroupShape*>(pPlaced))
            pins.push_back(pPin);
        return pins;
    }
    for (POSITION pos = pPlaced->GetFirstChild(); pos != nullptr;)
        if (auto* pPin = dynamic_cast<CObjectGroupShape*>(pPlaced->GetNextChild(pos)))
            pins.push_back(pPin);
    return pins;
}

// A view drawing of the symbol with its page, text and default texts.
CTitledDrawing* MakeView(CModelDocument* pModelDoc, CStringListItem* pPart, const CString& name,
                         const CString& viewText, std::vector<CModelObject*>& made) {
    CStatus status;
    auto* pView =
        ThrowIfNull(dynamic_cast<CTitledDrawing*>(pModelDoc->CreateTitledDrawing(status, name)), status);
    // Recorded before the first step that can throw, so that when a later step here fails,
    // BuildSymbol finds the half-finished view in the vector and removes it.
    made.push_back(pView);
    pPart->AddDrawing(status, pView);
    ThrowIfFailed(status);
    pView->SetBounds(status, 0, 0, kDefaultPageSide, kDefaultPageSide);
    ThrowIfFailed(status);
    pView->SetText3(status, viewText);
    ThrowIfFailed(status);
    CDesignTypeDoc::PlaceDefaultTexts(pView);
    return pView;
}

// Creates a part list with one or two views, named after the part with a full stop and the view
// word. ViewWordOf and FindViewByWord depend on this form to find the views again. The first view
// is added before the second.
CStringListItem* MakePart(CModelDocument* pModelDoc, const CString& name, const CNewSymbolLayout& layout,
                          std::vector<CModelObject*>& made) {
    CStatus status;
    auto* pPart =
        ThrowIfNull(dynamic_cast<CStringListItem*>(pModelDoc->CreateStringListItem(status, name)), status);
    // The part goes into the vector ahead of its views. RemoveMadeObjects walks the vector
    // backwards and so deletes the views before the part that names them.
    made.push_back(pPart);
    MakeView(pModelDoc, pPart, name + "." + LoadText(kFirstViewWord), layout.viewText, made);
    if (layout.bSecondView)
        MakeView(pModelDoc, pPart, name + "." + LoadText(kSecondViewWord), layout.viewText, made);
    return pPart;
}

} // namespace

// The view word is what follows the last full stop, so full stops inside the symbol's name do no
// harm: "A.B.Top" gives "Top". A name without a full stop, or one that ends in it, gives an empty
// text, as does a null drawing.
CString ViewWordOf(CModelObject* pDrawing) {
    if (pDrawing == nullptr)
        return CString();
    CStatus status;
    const CString name = pDrawing->GetName(status);
    const int nDot = name.ReverseFind('.');
    return nDot >= 0 ? name.Mid(nDot + 1) : CString();
}

CString SymbolPartSuffix(int nIndex, int nParts, BOOL bLetters) {
    // The one rule of suffixes, also the settings record's when it renumbers the parts.
    return CNamedListEditRecord::EntrySuffix(nIndex, nParts, bLetters != 0);
}

// ---- Making a symbol -------------------------------------------------------------------------

void CDesignTypeDoc::RemoveMadeObjects(CModelDocument* pModelDoc, const std::vector<CModelObject*>& made) {
    // Last made first: the views, then their part lists, the list last.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        // The status is not looked at: an object that cannot be deleted does not stop the removal
        // of those after it.
        CStatus status;
        if ((*it)->Kind() == WD_KIND_NAMED_LIST)
            pModelDoc->DeleteNamedList(status, *it);
        else
            pModelDoc->DeleteElement(status, *it);
    }
}

// Creates the list, then its parts and views, and fills in one entry per part. With shared views a
// single part list is made and every entry points to it: three parts give three entries and one
// part list. Otherwise each entry gets its own part list, named with the symbol's name plus the
// entry's suffix. On failure everything made so far is removed and the exception goes on to the
// caller.
CNamedList* BuildSymbol(CModelDocument* pModelDoc, const CNewSymbolLayout& layout,
                        std::vector<CModelObject*>* pMade) {
    std::vector<CModelObject*> made;
    try {
        CStatus status;
        auto* pList =
            ThrowIfNull(dynamic_cast<CNamedList*>(pModelDoc->CreateNamedList(status, layout.name)), status);
        made.push_back(pList);
        CStringListItem* pShared =
            layout.bSharedViews ? MakePart(pModelDoc, layout.name, layout, made) : nullptr;
        for (int i = 0; i < layout.nParts; ++i) {
            const CString suffix = SymbolPartSuffix(i, layout.nParts, layout.bLetters);
            CStringListItem* pPart =
                pShared != nullptr ? pShared : MakePart(pModelDoc, layout.name + suffix, layout, made);
            ThrowIfNull(pList->InsertEntry(suffix, i, pPart, status), status);
            ThrowIfFailed(status);
        }
        // The caller's vector is filled on success alone. After a failure it stays as it was, so
        // CreateNewSymbol, which also calls RemoveMadeObjects, does not delete again what the
        // handler below has already removed.
        if (pMade != nullptr)
            *pMade = made;
        return pList;
    } catch (...) {
        CDesignTypeDoc::RemoveMadeObjects(pModelDoc, made);
        throw;
    }
}

// Adds two labels at the origin, measures them and then moves them, because their places depend on
// the size of the text. A label that cannot be added throws, while a failed move is ignored and
// the label stays where it was added.
void CDesignTypeDoc::PlaceDefaultTexts(CTitledDrawing* pView) {
    LOGFONT font{};
    CStatus status;
    CPropertyItem* pFirst = pView->AddLabel(status, LoadText(kFirstDefaultText), 0, 0, 0, font, 48);
    ThrowIfNull(pFirst, status);
    CPropertyItem* pSecond = pView->AddLabel(status, LoadText(kSecondDefaultText), 0, 0, 0, font, 48);
    ThrowIfNull(pSecond, status);
    // Builds a temporary shape to learn the label's rectangle; it is freed on return and just the
    // rectangle is kept. If no shape can be built, the size counts as zero.
    const auto measure = [pView](CPropertyItem* pItem) {
        std::unique_ptr<CLabelShape> pShape(CreatePropertyLabelShape(pItem, pView, 0, 0, nullptr));
        return pShape != nullptr ? CRect(pShape->m_rect) : CRect(0, 0, 0, 0);
    };
    const CRect first = measure(pFirst);
    const CRect second = measure(pSecond);
    CStatus ignored;
    // The differences are taken as left minus right and top minus bottom, so they are negative
    // sizes. A first text 10 wide and 8 high gets x = (3 * -10 + 50) >> 1 = 10 and y = -8 - 4 =
    // -12, which is outside the page by its own height plus 4.
    pFirst->SetPosition(ignored,
                        static_cast<int16_t>((3 * (first.left - first.right) - 0 + kDefaultPageSide) >> 1),
                        static_cast<int16_t>((first.top - first.bottom) - 4));
    // Half of what the text leaves free of the page width: a text 20 wide gets x = (-20 + 50) >> 1
    // = 15. The y value is 50 + 4 = 54, which is 4 past the page's far side.
    pSecond->SetPosition(ignored,
                         static_cast<int16_t>(((second.left - second.right) - 0 + kDefaultPageSide) >> 1),
                         static_cast<int16_t>(kDefaultPageSide - 0 + 4));
}

// Asks for the layout, builds the symbol, applies the dialog's record to its first view, and then
// shows it. The document's own symbol pointer is not touched until building and settings have both
// succeeded, so cancelling or failing leaves the document on the symbol it had.
BOOL CDesignTypeDoc::CreateNewSymbol(CModelDocument* pModelDoc) {
    CNewSymbolLayout layout;
    if (pModelDoc == nullptr || !AskNewSymbol(pModelDoc, layout))
        return FALSE;
    CNamedList* pList = nullptr;
    std::vector<CModelObject*> made;
    try {
        // The made objects are kept as pointers, since the settings applied afterwards may still
        // fail and the handler must then be able to remove the finished symbol.
        pList = BuildSymbol(pModelDoc, layout, &made);
        CTitledDrawing* pView = nullptr;
        CListEntry* pEntry = nullptr;
        FindFirstView(pList, pView, pEntry);
        ApplyNewSymbolSettings(pView, pEntry);
    } catch (CException* pException) {
        m_pNewSymbolRecord.reset();
        // Nothing of the attempt stays, whatever the settings changed of it.
        RemoveMadeObjects(pModelDoc, made);
        ReportCommandException(pException, kCreateFailed);
        return FALSE;
    }
    m_pSymbol = pList;
    SetModifiedFlag(TRUE);
    CTitledDrawing* pView = nullptr;
    CListEntry* pEntry = nullptr;
    // Searched afresh, as the pair found inside the try block went out of scope with it. If no
    // first view is found, SelectSheetObject gets a null pointer and takes its not-found path.
    FindFirstView(pList, pView, pEntry);
    return SelectSheetObject(pView, pEntry);
}

// Runs the dialog on a record held by the document and copies the layout out of it. After OK the
// record stays in the member on purpose: ApplyNewSymbolSettings needs it once the symbol exists.
// On cancel it is dropped, so no stale record waits for a later call.
BOOL CDesignTypeDoc::AskNewSymbol(CModelDocument* pModelDoc, CNewSymbolLayout& layout) {
    m_pNewSymbolRecord =
        std::make_unique<CNamedListEditRecord>("", "", LoadText(kDefaultViewText), 1, 1, 0, 1);
    CNamedListDlg4058 dialog(m_pNewSymbolRecord.get(), pModelDoc, nullptr);
    if (dialog.DoModal() != IDOK) {
        m_pNewSymbolRecord.reset();
        return FALSE;
    }
    const CNamedListEditRecord& record = *m_pNewSymbolRecord;
    layout.name = record.m_name;
    layout.viewText = record.m_listText1;
    layout.bLetters = record.m_useLetters != 0;
    layout.bSharedViews = record.m_sharedSymbol != 0;
    layout.bSecondView = record.m_hasAlternate != 0;
    layout.nParts = record.m_entryCount;
    return TRUE;
}

void CDesignTypeDoc::ApplyNewSymbolSettings(CTitledDrawing* pView, CListEntry* pEntry) {
    // Moving the record out empties the member, so the settings are applied at most once, and the
    // record is freed on every way out, including an exception from Apply.
    std::unique_ptr<CNamedListEditRecord> pRecord = std::move(m_pNewSymbolRecord);
    if (pRecord == nullptr || pView == nullptr || pEntry == nullptr)
        return;
    pRecord->SetTarget(pView, pEntry);
    pRecord->Apply();
}

// ---- Making a part current -----------------------------------------------------------------

BOOL CDesignTypeDoc::FindFirstView(CNamedList* pSymbol, CTitledDrawing*& rpDrawing, CListEntry*& rpEntry) {
    rpDrawing = nullptr;
    rpEntry = nullptr;
    if (pSymbol == nullptr)
        return FALSE;
    CStatus status;
    if (pSymbol->GetCount(status) == 0)
        return FALSE;
    rpEntry = pSymbol->GetItem(0, status);
    rpDrawing = FindViewByWord(rpEntry, LoadText(kFirstViewWord));
    return rpEntry != nullptr && rpDrawing != nullptr;
}

// Makes one view of one entry current. A pair that is already current returns at once; pending
// edits of the old view are committed before anything is replaced; then the new shape is built
// inside ShowBuiltShape. Switching to another entry counts as a change even when both entries
// share the same drawing.
BOOL CDesignTypeDoc::SelectSheetObject(CModelObject* pDrawing, CListEntry* pEntry) {
    if (pDrawing != nullptr && pDrawing == m_pCurrentDrawing && pEntry == m_pCurrentPart)
        return TRUE;
    CBoxGroupShape* pShape = GetCurrentShape();
    // Edits are committed only if the shape still belongs to the current drawing and the document
    // is modified. Message boxes are off for that step, which ends with this block.
    if (pShape != nullptr && pShape->GetDesignObject() == m_pCurrentDrawing && IsModified()) {
        CMessageBoxesOff boxesOff;
        CommitCurrentEdit();
    }
    // Must be read before the lambda runs, because the lambda replaces the current shape. It lets
    // the proposed pin texts be set up on the first showing and left alone when the user merely
    // changes view or part.
    const BOOL bFirstShown = pShape == nullptr;
    return ShowBuiltShape(kSelectFailed, [&] {
        CStatus status;
        auto* pView = dynamic_cast<CDrawing*>(pDrawing);
        // Tested ahead of the first assignment, so a missing entry, list or view throws while
        // symbol, model and current part are still the old ones.
        if (pEntry == nullptr || pEntry->GetList() == nullptr || pView == nullptr)
            ThrowStatusException(CStatus(WD_E_NOT_FOUND));
        m_pSymbol = pEntry->GetList();
        m_pModelDoc = ThrowIfNull(pDrawing->GetDocument(status), status);
        UpdateTitle();
        // The old shape is taken away before the current part changes, so it is not left standing
        // beside an entry it was not built for.
        SetCurrentShape(nullptr, nullptr);
        m_pCurrentPart = pEntry;
        m_pCurrentPartEntry = pEntry;
        SetCurrentShape(new CSymbolEntryShape(pView, pEntry, TRUE, FALSE, FALSE), pDrawing);
        if (bFirstShown)
            InitPinTexts();
    });
}

// Proposes the texts for the next pin from the pin whose number text is the greatest in string
// order; its name is taken along with it. With pins numbered 1, 2 and 3, the texts of pin 3 are
// taken and each goes through IncrementTrailingNumber with a step of 1. A shape without pin
// records leaves the proposed texts unchanged.
void CDesignTypeDoc::InitPinTexts() {
    CBoxGroupShape* pShape = GetCurrentShape();
    if (pShape == nullptr)
        return;
    CString first;
    CString second;
    BOOL bFound = FALSE;
    for (int i = 0; i < pShape->GetPinCount(); ++i) {
        auto* pPin = dynamic_cast<CPinShapeRecord*>(pShape->GetPin(i));
        CAttrRecordBase* pRecord = pPin != nullptr ? pPin->GetPinRecord() : nullptr;
        if (pRecord == nullptr)
            continue;
        if (!bFound || lstrcmpA(pRecord->GetNumberText(), second) > 0) {
            first = pRecord->GetNameText();
            second = pRecord->GetNumberText();
            bFound = TRUE;
        }
    }
    if (!bFound)
        return;
    m_nextPinTextB = first;
    m_nextPinTextA = second;
    IncrementTrailingNumber(m_nextPinTextB, 1);
    IncrementTrailingNumber(m_nextPinTextA, 1);
}

// Returns FALSE and leaves the current view as it is when the entry has no view of that word.
BOOL CDesignTypeDoc::SwitchToView(const CString& word, CListEntry* pEntry) {
    CTitledDrawing* pView = FindViewByWord(pEntry, word);
    return pView != nullptr && SelectSheetObject(pView, pEntry);
}

void CDesignTypeDoc::RebuildCurrentView() {
    // Both pointers are copied before the current drawing is forgotten. Forgetting it is what
    // makes SelectSheetObject build the shape again, as it would otherwise return early for the
    // pair already shown.
    CModelObject* pDrawing = m_pCurrentDrawing;
    CListEntry* pEntry = m_pCurrentPart;
    ForgetCurrentDrawing();
    SelectSheetObject(pDrawing, pEntry);
}

// Moves by nStep entries, wrapping at both ends, and keeps the view word, so stepping from a
// second view lands on the next part's second view. If that part has no such view, the current one
// stays.
void CDesignTypeDoc::StepPart(int nStep) {
    CStatus status;
    const int nCount = m_pSymbol != nullptr ? m_pSymbol->GetCount(status) : 0;
    if (nCount < 2)
        return;
    int nIndex = 0;
    while (nIndex < nCount && m_pSymbol->GetItem(nIndex, status) != m_pCurrentPart)
        ++nIndex;
    // A current part that is not in the list counts as the first entry.
    if (nIndex == nCount)
        nIndex = 0;
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: from index 0 with step -1 and 3 parts, (-1 + 3) % 3 = 2, the last
    // part.
    const int nNext = ((nIndex + nStep) % nCount + nCount) % nCount;
    const CString word = GetCurrentViewWord();
    if (auto* pShape = GetCurrentSymbolBox())
        WriteBackLogged(pShape);
    SwitchToView(word, m_pSymbol->GetItem(nNext, status));
}

void CDesignTypeDoc::WriteBackLogged(CSymbolBoxShape* pShape) {
    try {
        pShape->WriteBackAll();
    } catch (CException* pException) {
        // The caller goes on; what could not be stored is in the log.
        if (auto* pApp = dynamic_cast<CAppException*>(pException))
            pApp->ReportId(kSelectFailed, FALSE, nullptr);
        else
            ShowErrorId(kSelectFailed, FALSE, nullptr);
        // The exception ends here instead of being passed on, so this handler has to free it.
        pException->Delete();
    }
}

void CDesignTypeDoc::OnUpdateStepPart(CCmdUI* pCmdUI) {
    CStatus status;
    // Same limit as in StepPart, which does nothing with fewer than two entries.
    pCmdUI->Enable(m_pSymbol != nullptr && m_pSymbol->GetCount(status) > 1);
}

void CDesignTypeDoc::OnShowFirstView() {
    const CString word = LoadText(kFirstViewWord);
    if (GetCurrentViewWord().CompareNoCase(word) != 0)
        SwitchToView(word, m_pCurrentPart);
}

void CDesignTypeDoc::OnShowSecondView() {
    const CString word = LoadText(kSecondViewWord);
    if (GetCurrentViewWord().CompareNoCase(word) != 0)
        SwitchToView(word, m_pCurrentPart);
}

// Counts the view names of the part, without loading the drawings or looking at their view words.
BOOL CDesignTypeDoc::HasSecondViews() const {
    if (m_pCurrentPart == nullptr)
        return FALSE;
    CStatus status;
    CStringListItem* pPart = m_pCurrentPart->GetTarget(status);
    return pPart != nullptr && pPart->GetDrawingNames().GetSize() > 1;
}

void CDesignTypeDoc::OnUpdateShowFirstView(CCmdUI* pCmdUI) {
    const BOOL bShape = GetCurrentShape() != nullptr;
    pCmdUI->Enable(bShape);
    pCmdUI->SetRadio(bShape && GetCurrentViewWord().CompareNoCase(LoadText(kFirstViewWord)) == 0);
}

void CDesignTypeDoc::OnUpdateShowSecondView(CCmdUI* pCmdUI) {
    const BOOL bEnabled = GetCurrentShape() != nullptr && HasSecondViews();
    pCmdUI->Enable(bEnabled);
    pCmdUI->SetRadio(bEnabled && GetCurrentViewWord().CompareNoCase(LoadText(kSecondViewWord)) == 0);
}

// ---- Pins ----------------------------------------------------------------------------------

CEditCommand* CDesignTypeDoc::NewAddCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) {
    return new CDesignTypeAddCommand(this, pFirst, bRepeatable, bUndoable);
}

// Returns TRUE when the object may be placed: there is nothing to clash with, or the user agreed
// and the pins in the way have been removed. It must run before the object is added to the
// document, so that the new pins are not among those searched. On FALSE nothing was removed and
// the placed object still belongs to the caller.
BOOL CDesignTypeDoc::CheckPinClash(CDrawObj* pPlaced) {
    CBoxGroupShape* pShape = GetCurrentShape();
    if (pShape == nullptr || pPlaced == nullptr)
        return TRUE;
    std::vector<CObjectGroupShape*> colliding;
    pShape->CollectPinsAtPositions(PlacedPins(pPlaced), colliding);
    if (colliding.empty())
        return TRUE;
    if (AfxMessageBox(kPinsClash, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return FALSE;
    // A pin under two placed pins is collected twice: it goes once.
    std::vector<CObjectGroupShape*> unique;
    for (CObjectGroupShape* pPin : colliding)
        if (std::find(unique.begin(), unique.end(), pPin) == unique.end())
            unique.push_back(pPin);
    for (CObjectGroupShape* pPin : unique) {
        // Deselected before it is removed, so the selection does not keep a pin that is gone.
        Deselect(pPin, TRUE, FALSE);
        RemoveObject(pPin);
    }
    return TRUE;
}

BOOL CDesignTypeDoc::ResolvePinOverlaps(CDrawGroup* pPins) {
    return CheckPinClash(pPins);
}

// Carries the tool's texts over as they stand, with no increment, unlike InitPinTexts. A tool
// without a template leaves the proposed texts alone.
void CDesignTypeDoc::TakePinTextsFromTool(CAttrRecordBase* pOption) {
    if (pOption == nullptr)
        return;
    m_nextPinTextB = pOption->GetNameText();
    m_nextPinTextA = pOption->GetNumberText();
}

// Handles a finished result of the two pin tools and leaves every other case to the base class. A
// single pin is added itself; a row is split, and copies of its children are added one by one.
// Both go through CheckPinClash first, and a refusal discards the result and sets the template's
// numbering back.
int CDesignTypeDoc::ApplyToolResult(int nZoom, int nFlags) {
    auto* pTool = dynamic_cast<CEdgePinTool*>(GetActiveTool());
    const BOOL bPinTool =
        pTool != nullptr &&
        (pTool->m_nMode == kToolModeCreateObject || pTool->m_nMode == kToolModeCreateConstrained) &&
        (pTool->m_nToolId == static_cast<int>(kPlacePinCommand) ||
         pTool->m_nToolId == static_cast<int>(kPlacePinRowCommand));
    if (!bPinTool || !pTool->HasResult())
        return CDesignTypeDocBase::ApplyToolResult(nZoom, nFlags);
    UpdateAllViews(nullptr, kHintApplyTool, nullptr);
    pTool->SetTracking(FALSE);
    // The selection is emptied first, so that what is selected further down is just what this call
    // adds.
    DeselectAll(TRUE, FALSE, FALSE);
    if (pTool->m_nToolId == static_cast<int>(kPlacePinCommand)) {
        auto* pPinTool = static_cast<CPinTool*>(pTool);
        CDrawObj* pPin = pPinTool->CreateResult(1);
        if (pPin == nullptr)
            return 1;
        if (!CheckPinClash(pPin)) {
            // Until AddObject succeeds the pin belongs to this method, so a refused clash and a
            // failed add both delete it. The template is stepped back by one so that the refused
            // pin does not use up a number.
            delete pPin;
            if (pPinTool->m_pTemplate != nullptr)
                pPinTool->m_pTemplate->StepNumbers(-1);
            return 1;
        }
        SetLastCommand(NewAddCommand(nullptr, TRUE, TRUE));
        if (!AddObject(pPin, FALSE, FALSE, TRUE)) {
            delete pPin;
            return 1;
        }
        Select(pPin, 2, TRUE, TRUE, FALSE);
        TakePinTextsFromTool(pPinTool->m_pTemplate);
        return 1;
    }
    auto* pRowTool = static_cast<CPinRowTool*>(pTool);
    CWaitCursorScope wait(this);
    // The row is just a carrier and is not added to the document, so the smart pointer frees it on
    // every way out.
    std::unique_ptr<CDrawObj> pRow(pRowTool->CreateResult(1));
    if (pRow == nullptr)
        return 1;
    if (!CheckPinClash(pRow.get())) {
        if (pRowTool->m_pTemplate != nullptr)
            pRowTool->m_pTemplate->RewindRow();
        return 1;
    }
    CEditCommand* pCommand = NewAddCommand(nullptr, TRUE, TRUE);
    SetLastCommand(pCommand);
    std::vector<CDrawObj*> children;
    for (POSITION pos = pRow->GetFirstChild(); pos != nullptr;)
        if (CDrawObj* pChild = pRow->GetNextChild(pos))
            children.push_back(pChild);
    for (CDrawObj* pChild : children) {
        CDrawObj* pCopy = pChild->CloneOffset(CPoint(0, 0), 0);
        if (pCopy == nullptr)
            continue;
        // A pin's copy starts without a number; the row's pin keeps the one the row gave it.
        auto* pPinCopy = dynamic_cast<CSymbolPinShape*>(pCopy);
        auto* pRowPin = dynamic_cast<CSymbolPinShape*>(pChild);
        if (pPinCopy != nullptr && pRowPin != nullptr && pPinCopy->GetRecord() != nullptr &&
            pRowPin->GetRecord() != nullptr)
            pPinCopy->GetRecord()->GetNumberText() = pRowPin->GetRecord()->GetNumberText();
        // A copy that cannot be added is freed and passed over; the rest of the row still goes in.
        if (!AddObject(pCopy, FALSE, FALSE, TRUE)) {
            delete pCopy;
            continue;
        }
        Select(pCopy, 2, TRUE, TRUE, FALSE);
    }
    // Comes after the loop, when the copies that were added are selected; called earlier, it would
    // find the selection still empty or incomplete.
    if (pCommand != nullptr)
        pCommand->CollectSelection();
    TakePinTextsFromTool(pRowTool->m_pTemplate);
    return 1;
}

// Rebuilds the pins registered under the pin type and repaints once at the end, rather than once
// per pin.
void CDesignTypeDoc::RebuildPinShapes() {
    if (CObList* pList = GetTypeMap().Lookup(kListSymbolPin)) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            if (auto* pPin = dynamic_cast<CSymbolPinShape*>(static_cast<CObject*>(pList->GetNext(pos)))) {
                pPin->Rebuild();
                pPin->Notify(2);
            }
        }
    }
    InvalidateRect(nullptr, TRUE, FALSE);
}

// ---- The removal rule, data, extent ----------------------------------------------------------

BOOL CDesignTypeDoc::CanRemoveSelection() const {
    const std::vector<CDrawObj*> selected = const_cast<CDesignTypeDoc*>(this)->GetSelection();
    if (selected.empty())
        return FALSE;
    if (AllSelected())
        return TRUE;
    const auto hasType = [&selected](int nType) {
        return std::any_of(selected.begin(), selected.end(),
                           [nType](CDrawObj* pObj) { return pObj->GetType() == nType; });
    };
    if (hasType(kTypeLabel))
        return FALSE;
    const int nFirst = selected.front()->GetType();
    const BOOL bSameType = std::all_of(selected.begin(), selected.end(),
                                       [nFirst](CDrawObj* pObj) { return pObj->GetType() == nFirst; });
    if (!bSameType && hasType(kListSymbolPin))
        return FALSE;
    // A group that contains a pin is refused as well, since removing it would take the pin along
    // and get round the rule above.
    for (CDrawObj* pObj : selected)
        if (pObj->GetType() == 2139 &&
            CDrawGroup::ContainsType(static_cast<CDrawGroup*>(pObj), kListSymbolPin))
            return FALSE;
    return TRUE;
}

BOOL CDesignTypeDoc::CanAcceptData(const COleDataObject* pDataObject) {
    if (pDataObject == nullptr)
        return FALSE;
    return CDesignTypeDocBase::CanPaste(pDataObject) ||
           pDataObject->IsDataAvailable(GetGraphicObjectsFormat()) || IsSheetFormatAvailable(pDataObject);
}

CPoint CDesignTypeDoc::GetPrintExtent() {
    CPoint extent(0, 0);
    POSITION position = GetFirstViewPosition();
    CView* pFirst = position != nullptr ? GetNextView(position) : nullptr;
    // The first view decides: if it offers a grid size, that is used and the current shape is not
    // looked at. With neither, the extent is zero.
    if (auto* pGrid = dynamic_cast<CSymbolGridExtent*>(pFirst)) {
        const CSize size = pGrid->GetTotalGridSize();
        extent = CPoint(size.cx, size.cy);
    } else if (CBoxGroupShape* pShape = GetCurrentShape()) {
        // The right and bottom edges are taken, not width and height, so the extent is measured
        // from the origin and includes any space before the shape.
        extent = CPoint(pShape->m_rect.right, pShape->m_rect.bottom);
    }
    // Whole-number division drops the rest: 505 becomes 50.
    return CPoint(extent.x / 10, extent.y / 10);
}
