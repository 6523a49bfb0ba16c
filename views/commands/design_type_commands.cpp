/*
 * Undo in the symbol editor has two routes here. Commands that can move the box read its body
 * rectangle through the document's CSymbolBoxOwner side and later snap the box back to it. Pin
 * drags instead swap captured places with current ones, write the pins to the database and redraw.
 * Documents without a current symbol box pass through the box steps unchanged.
 */
#include "views/commands/design_type_commands.h"

#include "documents/drawing/drawing_doc.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/symbol_box_shape.h"

// The macros name the command base directly, since the TSymbolBoxCommand layer between declares no
// runtime class of its own.
IMPLEMENT_DYNAMIC(CDesignTypeDeleteCommand, CDeleteObjectsCommand)
IMPLEMENT_DYNAMIC(CDesignTypeAddCommand, CAddObjectsCommand)
IMPLEMENT_DYNAMIC(CDesignTypeDuplicateCommand, CDuplicateObjectsCommand)
IMPLEMENT_DYNAMIC(CDesignTypeTranslateCommand, CTranslateObjectsCommand)
IMPLEMENT_DYNAMIC(CDesignTypeResizeCommand, CResizeByHandleCommand)
IMPLEMENT_DYNAMIC(CDesignTypeRotateCommand, CRotateObjectsCommand)
IMPLEMENT_DYNAMIC(CDesignTypeMirrorCommand, CMirrorObjectsCommand)
IMPLEMENT_DYNAMIC(CMovePinsCommand, CEditCommand)

// ---- The kept box -------------------------------------------------------------------------

void CSavedSymbolBox::Take(CDrawingDoc* pDoc) {
    auto* pOwner = dynamic_cast<CSymbolBoxOwner*>(pDoc);
    CSymbolBoxShape* pBox = pOwner != nullptr ? pOwner->GetCurrentSymbolBox() : nullptr;
    if (pBox == nullptr)
        return;
    RECT body;
    pBox->GetBodyRect(&body);
    m_rect = body;
}

void CSavedSymbolBox::GiveBack(CDrawingDoc* pDoc) const {
    auto* pOwner = dynamic_cast<CSymbolBoxOwner*>(pDoc);
    CSymbolBoxShape* pBox = pOwner != nullptr ? pOwner->GetCurrentSymbolBox() : nullptr;
    if (pBox == nullptr)
        return;
    // The box must be back in place before UpdateBounds, which copies its rectangle into the view
    // state.
    pBox->SnapRectToGrid(m_rect, TRUE, FALSE);
    pOwner->UpdateBounds();
}

BOOL CDesignTypeAddCommand::CanRepeat() {
    if (!CAddObjectsCommand::CanRepeat())
        return FALSE;
    POSITION pos = m_objects.GetHeadPosition();
    while (pos != nullptr) {
        // One pin among the added objects is enough to refuse, and IsKindOf also matches classes
        // derived from CSymbolPinShape.
        if (m_objects.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CSymbolPinShape)))
            return FALSE;
    }
    return TRUE;
}

// ---- Pin moves ----------------------------------------------------------------------------

namespace {

// Writes a pin shape's place into the database: the places are rebuilt on the shapes alone.
void WritePin(CObjectGroupShape* pPin) {
    if (auto* pSymbolPin = dynamic_cast<CSymbolPinShape*>(pPin))
        pSymbolPin->PlaceItem();
    else if (auto* pBlockPin = dynamic_cast<CBlockPinShape*>(pPin))
        pBlockPin->WritePosition();
}

} // namespace

CMovePinsCommand::CMovePinsCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst, BOOL bUndoable) {
    // Init goes first because CapturePositions reads the command's object list.
    Init(kCommandTranslate, pTarget, pFirst, dx, dy, FALSE, bUndoable);
    CapturePositions();
}

CMovePinsCommand::~CMovePinsCommand() {
    DiscardPositions();
}

void CMovePinsCommand::DiscardPositions() {
    m_positions.clear();
}

void CMovePinsCommand::CapturePositions() {
    DiscardPositions();
    if (m_objects.IsEmpty())
        return;
    auto capture = [this](CDrawObj* pObject) {
        if (auto* pPin = dynamic_cast<CObjectGroupShape*>(pObject))
            m_positions.push_back(Entry{pPin, std::make_unique<CPinPosition>(pPin, nullptr)});
    };
    // The head alone decides: if it is a group, its direct children are captured and the rest of
    // the list is ignored. Objects that are not a CObjectGroupShape are skipped.
    auto* pFirst = static_cast<CDrawObj*>(m_objects.GetHead());
    if (pFirst->GetType() == kTypeGroup) {
        const auto* pGroup = static_cast<CDrawGroup*>(pFirst);
        for (int i = 0; i < pGroup->GetChildCount(); ++i)
            capture(pGroup->GetChild(i));
        return;
    }
    POSITION pos = m_objects.GetHeadPosition();
    while (pos != nullptr)
        capture(static_cast<CDrawObj*>(m_objects.GetNext(pos)));
}

void CMovePinsCommand::ExchangePositions() {
    // The old entries are moved out first because CapturePositions clears m_positions. For a pin
    // dragged from A to B, Undo holds A, captures B and applies A; Redo then holds B, captures A
    // and applies B.
    std::vector<Entry> captured = std::move(m_positions);
    m_positions.clear();
    CapturePositions();
    for (Entry& entry : captured) {
        // Copied before Apply moves the pin, so that the area it leaves is redrawn.
        const CRect old = entry.pPin->m_rect;
        entry.pPosition->Apply();
        WritePin(entry.pPin);
        m_pTarget->InvalidateRect(&old, TRUE, FALSE);
    }
    // The children have moved, so the group's own rectangle has to be worked out again.
    if (!m_objects.IsEmpty()) {
        auto* pFirst = static_cast<CDrawObj*>(m_objects.GetHead());
        if (pFirst->GetType() == kTypeGroup)
            static_cast<CDrawGroup*>(pFirst)->RecalcRect();
    }
    SelectObjects();
}

BOOL CMovePinsCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    ExchangePositions();
    return TRUE;
}

BOOL CMovePinsCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    ExchangePositions();
    return TRUE;
}
