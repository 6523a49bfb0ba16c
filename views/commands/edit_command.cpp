/*
 * Implements the single undoable command that a drawing document keeps for its last edit. A
 * constructor passes the operation's values to Init, which fills the object list from one given
 * object or from the target's selection. In the derived classes that override them, Undo and Redo
 * first call the base version, which checks and swaps the two state flags, then reselect the
 * listed objects and let the document do the work on its selection. For add, duplicate and delete
 * commands, m_bRedoable also tells who owns the listed objects, so flag and list must change
 * together. Repeat either acts directly on the current selection or the list, or posts a menu
 * command to the main window.
 */
#include "views/commands/edit_command.h"

#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/selection_set.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/objects/line.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/wnd.h"
#include "views/tools/selection_tools.h"

#include <vector>

IMPLEMENT_DYNAMIC(CEditCommand, CObject)
IMPLEMENT_DYNAMIC(CAddObjectsCommand, CEditCommand)
IMPLEMENT_DYNAMIC(CDeleteObjectsCommand, CEditCommand)
IMPLEMENT_DYNAMIC(CDuplicateObjectsCommand, CEditCommand)
IMPLEMENT_DYNAMIC(CTranslateObjectsCommand, CEditCommand)
IMPLEMENT_DYNAMIC(CResizeByHandleCommand, CEditCommand)
IMPLEMENT_DYNAMIC(CRotateObjectsCommand, CEditCommand)
IMPLEMENT_DYNAMIC(CMirrorObjectsCommand, CEditCommand)
IMPLEMENT_DYNAMIC(CObjectEditCommand, CEditCommand)

namespace {

// The description strings by command type; types 7, 8 and others have none.
UINT DescriptionId(int nType) {
    switch (nType) {
    case kCommandAdd:
        return 61208;
    case kCommandDelete:
        return 61206;
    case kCommandDuplicate:
        return 61211;
    case kCommandTranslate:
        return 61209;
    case kCommandResize:
        return 61212;
    case kCommandRotate:
        return 61207;
    case kCommandMirror:
        return 61210;
    default:
        return 0;
    }
}

// The cast is unchecked, so nothing but CDrawObj pointers may ever enter the lists.
CDrawObj* AsDrawObj(CObject* pObject) {
    return static_cast<CDrawObj*>(pObject);
}

} // namespace

// ---- The enable probe ---------------------------------------------------------------------

void CEnableProbeCmdUI::Enable(BOOL bOn) {
    // Only the state is noted, since the probe has no menu item or button behind it. The inherited
    // changed flag records that a handler has decided.
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

// An update handler may also set a check or radio mark; with no control to show it, the call must
// do nothing.
void CEnableProbeCmdUI::SetCheck(int) {}

void CEnableProbeCmdUI::SetRadio(BOOL) {}

// Runs the normal command update against a probe instead of a real menu item. The probe starts
// disabled, so the answer is TRUE only if the update calls Enable with TRUE; a command that
// nothing enables counts as disabled.
BOOL IsCommandEnabled(UINT nID) {
    if (nID == 0)
        return FALSE;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr)
        return FALSE;
    CEnableProbeCmdUI probe;
    probe.m_nID = nID;
    probe.m_nIndexMax = 1;
    probe.DoUpdate(pMainWnd, FALSE);
    return probe.m_bEnabled;
}

// ---- CEditCommand --------------------------------------------------------------------------

CEditCommand::CEditCommand() = default;

// Forgets the pointers without deleting the objects. Derived destructors run earlier and must
// already have deleted whatever the command owned.
CEditCommand::~CEditCommand() {
    m_objects.RemoveAll();
}

// Call this from the body of the most derived constructor, not from a base constructor: AddObject
// and CollectSelection are virtual, and only there do the overrides of that class run.
void CEditCommand::Init(int nType, CDrawingDoc* pTarget, CDrawObj* pFirst, int nValue1, int nValue2,
                        BOOL bRepeatable, BOOL bUndoable) {
    m_nType = nType;
    m_pTarget = pTarget;
    m_nValue1 = nValue1;
    m_nValue2 = nValue2;
    m_bRepeatable = bRepeatable;
    m_bUndoable = bUndoable;
    m_bRedoable = FALSE;
    // The list is filled last because the overrides read fields set above: CollectSelection needs
    // the target, and the resize command compares the two values with the object's size.
    if (pFirst != nullptr)
        AddObject(pFirst);
    else
        CollectSelection();
}

// Only swaps the flags; overrides call it first and do the actual work after TRUE. An undo is thus
// possible once until a Redo or Repeat sets m_bUndoable again.
BOOL CEditCommand::Undo() {
    if (!m_bUndoable)
        return FALSE;
    m_bUndoable = FALSE;
    m_bRedoable = TRUE;
    return TRUE;
}

BOOL CEditCommand::Redo() {
    if (!m_bRedoable)
        return FALSE;
    m_bUndoable = TRUE;
    m_bRedoable = FALSE;
    return TRUE;
}

// An undone command cannot be repeated here. The base id is 0, which is never enabled, so a class
// that overrides neither GetCommandId nor CanRepeat is not repeatable, whatever m_bRepeatable
// says.
BOOL CEditCommand::CanRepeat() {
    return !m_bRedoable && m_bRepeatable && IsCommandEnabled(GetCommandId());
}

// The message is posted, not sent, so the command runs after this returns, on whatever is selected
// by then. TRUE does not mean that it has run, and the flags and list here stay as they were.
BOOL CEditCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->PostMessage(WM_COMMAND, GetCommandId(), 0);
    return TRUE;
}

void CEditCommand::AddObject(CDrawObj* pObject) {
    m_objects.AddTail(pObject);
}

// Removes the first matching entry and does not delete the object; an object that is not listed is
// ignored.
void CEditCommand::RemoveObject(CDrawObj* pObject) {
    POSITION pos = m_objects.Find(pObject);
    if (pos != nullptr)
        m_objects.RemoveAt(pos);
}

// Adds through the virtual AddObject, so a delete command ends up with copies, or with nothing
// when it keeps the objects themselves.
void CEditCommand::CollectSelection() {
    m_objects.RemoveAll();
    if (m_pTarget == nullptr)
        return;
    for (CDrawObj* pObject : m_pTarget->GetSelection())
        AddObject(pObject);
}

UINT CEditCommand::GetCommandId() const {
    return 0;
}

void CEditCommand::OnShapesRebuilt() {}

BOOL CEditCommand::TakeRemoved(CDrawObj*) {
    return FALSE;
}

CString CEditCommand::GetDescription() const {
    CString text;
    const UINT nId = DescriptionId(m_nType);
    if (nId != 0)
        text.LoadString(nId);
    return text;
}

// The list is emptied before the argument is read, so the argument must not be this command's own
// m_objects.
void CEditCommand::SetObjects(const CObList& objects) {
    m_objects.RemoveAll();
    POSITION pos = objects.GetHeadPosition();
    while (pos != nullptr)
        AddObject(AsDrawObj(objects.GetNext(pos)));
}

// The old selection goes first, as the document's operations act on everything selected. The
// listed objects must be in the document at this point, except in a repeat of an undone duplicate,
// which selects its own copies briefly.
void CEditCommand::SelectObjects() {
    m_pTarget->DeselectAll(TRUE, FALSE, FALSE);
    POSITION pos = m_objects.GetHeadPosition();
    while (pos != nullptr)
        m_pTarget->Select(AsDrawObj(m_objects.GetNext(pos)), 2, TRUE, FALSE, FALSE);
}

// Swaps the listed objects for copies: with A and B listed, A' and B' are made first, A and B are
// deleted by the document, and the list then holds A' and B', owned by the command. Cloning has to
// come first because the originals do not survive the deletion. An object whose clone is null
// drops out of the list and cannot be put back later.
BOOL CEditCommand::TakeOutListed() {
    if (m_objects.IsEmpty())
        return FALSE;
    CObList copies(10);
    POSITION pos = m_objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObj* pCopy = AsDrawObj(m_objects.GetNext(pos))->CloneOffset(CPoint(0, 0), 0);
        if (pCopy != nullptr)
            copies.AddTail(pCopy);
    }
    SelectObjects();
    m_pTarget->DeleteSelection();
    m_objects.RemoveAll();
    // This overload appends the elements of the other list, not the list itself, so the local list
    // can go out of scope.
    m_objects.AddTail(&copies);
    return TRUE;
}

// The list keeps its pointers although ownership passes to the document, so that the next opposite
// step can find the same objects.
void CEditCommand::PutBackListed() {
    POSITION pos = m_objects.GetHeadPosition();
    while (pos != nullptr)
        m_pTarget->AddObject(AsDrawObj(m_objects.GetNext(pos)), TRUE, FALSE, TRUE);
    SelectObjects();
}

// Call this only while the command owns the objects. GetNext moves the position on before the
// object is deleted, so the loop never reads a freed entry.
void CEditCommand::DeleteListed() {
    POSITION pos = m_objects.GetHeadPosition();
    while (pos != nullptr)
        delete m_objects.GetNext(pos);
    m_objects.RemoveAll();
}

// Works on its own vector and changes neither selection nor list, so CanRepeat can be asked at any
// time. One failing object rejects the whole repeat. The template is defined here, so other source
// files cannot instantiate it.
template <class Test>
BOOL CEditCommand::RepeatTargetsPass(Test test) {
    std::vector<CDrawObj*> objects = m_pTarget->GetSelection();
    if (objects.empty()) {
        POSITION pos = m_objects.GetHeadPosition();
        while (pos != nullptr)
            objects.push_back(AsDrawObj(m_objects.GetNext(pos)));
    }
    if (objects.empty())
        return FALSE;
    for (CDrawObj* pObject : objects) {
        if (!test(pObject))
            return FALSE;
    }
    return TRUE;
}

// Taking the selection into the list makes a later Undo act on the objects of the repeat rather
// than on the earlier ones.
void CEditCommand::SelectRepeatTargets() {
    if (m_pTarget->GetSelectionCount() != 0)
        CollectSelection();
    else
        SelectObjects();
}

// Clearing m_bRedoable matters for ownership too: the list now names objects in the document, and
// add and duplicate commands delete their list on destruction while the flag is set.
BOOL CEditCommand::EndRepeat() {
    m_bUndoable = TRUE;
    m_bRedoable = FALSE;
    return TRUE;
}

void CEditCommand::MoveListed(CPoint offset) {
    SelectObjects();
    m_pTarget->MoveSelectionBy(offset);
}

void CEditCommand::RotateListed(int nAngle, int nFlag) {
    SelectObjects();
    m_pTarget->RotateSelection(nAngle, GetValues(), nFlag);
}

void CEditCommand::MirrorListed(BOOL bHorizontal, BOOL bVertical) {
    SelectObjects();
    m_pTarget->MirrorSelection(bHorizontal, bVertical, GetValues(), 0);
}

// ---- Add and duplicate: the list holds the new objects --------------------------------------

CAddObjectsCommand::CAddObjectsCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bRepeatable,
                                       BOOL bUndoable) {
    Init(kCommandAdd, pTarget, pFirst, 0, 0, bRepeatable, bUndoable);
}

// While redoable, the list holds the copies made by TakeOutListed, which nobody else will delete.
// Otherwise the objects are the document's and must be left alone.
CAddObjectsCommand::~CAddObjectsCommand() {
    if (m_bRedoable)
        DeleteListed();
}

BOOL CAddObjectsCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    return TakeOutListed();
}

BOOL CAddObjectsCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    PutBackListed();
    return TRUE;
}

// Unlike the base version, this does not ask the command routing, because Repeat does the work
// itself. After an Undo the listed copies are outside the document, so there is nothing to
// duplicate from.
BOOL CAddObjectsCommand::CanRepeat() {
    return !m_bRedoable && !m_objects.IsEmpty() && m_bRepeatable;
}

BOOL CAddObjectsCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    SelectObjects();
    m_pTarget->DuplicateSelectionBy(CPoint(30, 30));
    // The list moves on to the new copies, so Undo removes just these and another Repeat starts
    // from them: the second set lies at (60, 60) from the original.
    CollectSelection();
    return EndRepeat();
}

CDuplicateObjectsCommand::CDuplicateObjectsCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst,
                                                   BOOL bRepeatable, BOOL bUndoable) {
    Init(kCommandDuplicate, pTarget, pFirst, dx, dy, bRepeatable, bUndoable);
}

CDuplicateObjectsCommand::~CDuplicateObjectsCommand() {
    if (m_bRedoable)
        DeleteListed();
}

BOOL CDuplicateObjectsCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    return TakeOutListed();
}

BOOL CDuplicateObjectsCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    PutBackListed();
    return TRUE;
}

// There is no test of m_bRedoable, so an undone duplicate can still be repeated, from its own
// copies if nothing is selected.
BOOL CDuplicateObjectsCommand::CanRepeat() {
    if (!m_bRepeatable)
        return FALSE;
    return RepeatTargetsPass([](CDrawObj* pObject) { return pObject->CanDuplicate(); });
}

BOOL CDuplicateObjectsCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    // An undone duplicate owns its copies: the repeat's copies replace them.
    const BOOL bOwnsListed = m_bRedoable;
    if (m_pTarget->GetSelectionCount() == 0)
        SelectObjects();
    m_pTarget->DuplicateSelectionBy(GetValues());
    if (bOwnsListed) {
        // Still selected when the document made no copies.
        POSITION pos = m_objects.GetHeadPosition();
        // Every owned copy must leave the selection before DeleteListed frees it, or the selection
        // and the CollectSelection below would hold dangling pointers.
        while (pos != nullptr) {
            CDrawObj* pObject = AsDrawObj(m_objects.GetNext(pos));
            if (m_pTarget->GetSelectionSet().FindEntry(pObject) != nullptr)
                m_pTarget->Deselect(pObject, FALSE, FALSE);
        }
        DeleteListed();
    }
    CollectSelection();
    return EndRepeat();
}

// ---- Delete: the list holds copies of the deleted objects -----------------------------------

CDeleteObjectsCommand::CDeleteObjectsCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bUndoable,
                                             BOOL bKeepsObjects)
    : m_bKeepsObjects(bKeepsObjects) {
    // m_bKeepsObjects is set in the initializer list, before Init reaches the AddObject override
    // that reads it.
    Init(kCommandDelete, pTarget, pFirst, 0, 0, TRUE, bUndoable);
}

CDeleteObjectsCommand::~CDeleteObjectsCommand() {
    // The copies are the document's only after an Undo; an inert command (made not undoable)
    // owns them as much as a done one.
    if (!m_bRedoable)
        DeleteListed();
}

// An object whose clone is null is not listed, so Undo cannot bring it back.
void CDeleteObjectsCommand::AddObject(CDrawObj* pObject) {
    if (m_bKeepsObjects)
        return;
    CDrawObj* pCopy = pObject->CloneOffset(CPoint(0, 0), 0);
    if (pCopy != nullptr)
        m_objects.AddTail(pCopy);
}

// Refusing an object that is already listed prevents a double entry, which DeleteListed would
// delete twice.
BOOL CDeleteObjectsCommand::TakeRemoved(CDrawObj* pObject) {
    if (!m_bKeepsObjects || m_objects.Find(pObject) != nullptr)
        return FALSE;
    m_objects.AddTail(pObject);
    return TRUE;
}

BOOL CDeleteObjectsCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    if (m_objects.IsEmpty())
        return FALSE;
    PutBackListed();
    return TRUE;
}

BOOL CDeleteObjectsCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    if (m_bKeepsObjects) {
        // The document hands the same objects over again, as it removes them.
        SelectObjects();
        // The order is essential: SelectObjects still needs the list, but it must be empty before
        // DeleteSelection, since TakeRemoved refuses listed objects and the document would then
        // not hand them over.
        m_objects.RemoveAll();
        m_pTarget->DeleteSelection();
        return TRUE;
    }
    TakeOutListed();
    return TRUE;
}

UINT CDeleteObjectsCommand::GetCommandId() const {
    return kCmdDeleteSelection;
}

// ---- Translate --------------------------------------------------------------------------------

CTranslateObjectsCommand::CTranslateObjectsCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst,
                                                   BOOL bRepeatable, BOOL bUndoable) {
    Init(kCommandTranslate, pTarget, pFirst, dx, dy, bRepeatable, bUndoable);
}

BOOL CTranslateObjectsCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    if (m_objects.IsEmpty())
        return FALSE;
    // The reverse of a move is the negated offset: (10, -5) is undone by (-10, 5).
    ApplyOffset(CPoint(-m_nValue1, -m_nValue2));
    return TRUE;
}

BOOL CTranslateObjectsCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    ApplyOffset(GetValues());
    return TRUE;
}

BOOL CTranslateObjectsCommand::CanRepeat() {
    if (!m_bRepeatable)
        return FALSE;
    return RepeatTargetsPass([](CDrawObj* pObject) { return pObject->CanMove(); });
}

// After moving A by (10, 0), a Repeat with B selected moves B and lists only B. Undo then moves B
// back and leaves A where it is.
BOOL CTranslateObjectsCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    SelectRepeatTargets();
    m_pTarget->MoveSelectionBy(GetValues());
    return EndRepeat();
}

void CTranslateObjectsCommand::ApplyOffset(CPoint offset) {
    MoveListed(offset);
}

// ---- Resize by a handle -------------------------------------------------------------------------

CResizeByHandleCommand::CResizeByHandleCommand(CDrawingDoc* pTarget, int nHandle, int dx, int dy,
                                               const CPoint* pSecondDelta, BOOL bConstrained,
                                               CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable)
    : m_nHandle(nHandle), m_bConstrained(bConstrained) {
    if (pSecondDelta != nullptr)
        m_secondDelta = *pSecondDelta;
    Init(kCommandResize, pTarget, pFirst, dx, dy, bRepeatable, bUndoable);
    // Needed for the case of a given first object: Init then calls AddObject, not
    // CollectSelection, and the flips would stay unset.
    UpdateFlips();
}

void CResizeByHandleCommand::CollectSelection() {
    CEditCommand::CollectSelection();
    UpdateFlips();
}

// Must see the rectangle as it is before the drag, which is why Repeat collects the selection
// before it resizes. With several objects, or a handle that is not a corner, both flips stay
// FALSE.
void CResizeByHandleCommand::UpdateFlips() {
    m_bFlipX = FALSE;
    m_bFlipY = FALSE;
    if (m_objects.GetCount() != 1)
        return;
    const CRect& rect = AsDrawObj(m_objects.GetHead())->m_rect;
    const int dx = m_nValue1;
    const int dy = m_nValue2;
    // A corner passes the opposite edge when the offset is larger than the extent toward it.
    const BOOL bLeftCorner = m_nHandle == kHandleTopLeft || m_nHandle == kHandleBottomLeft;
    const BOOL bTopCorner = m_nHandle == kHandleTopLeft || m_nHandle == kHandleTopRight;
    switch (m_nHandle) {
    case kHandleTopLeft:
    case kHandleTopRight:
    case kHandleBottomLeft:
    case kHandleBottomRight:
        // For an object from x = 0 to 100, a left corner dragged by 120 flips (100 < 120), and so
        // does a right corner dragged by -120 (-100 > -120). A drag of exactly 100 does not flip,
        // as the comparisons are strict.
        m_bFlipX = bLeftCorner ? rect.right - rect.left < dx : rect.left - rect.right > dx;
        m_bFlipY = bTopCorner ? rect.bottom - rect.top < dy : rect.top - rect.bottom > dy;
        break;
    default:
        break;
    }
}

// Example: the top left corner of an object from x = 0 to 100 is dragged by 120 in x. The object
// then spans 100 to 120 and the dragged edge is its right one, so Undo must pull the top right
// corner by -120 to get 0 to 100 again.
int CResizeByHandleCommand::GetEffectiveHandle() const {
    if (!m_bFlipX && !m_bFlipY)
        return m_nHandle;
    // Corners 3 4 / 5 6: a flip in x swaps the columns, a flip in y the rows.
    int nHandle = m_nHandle;
    if (nHandle < kHandleTopLeft || nHandle > kHandleBottomRight)
        return nHandle;
    // Bit 0 of the index is the column and bit 1 the row. Handle 3 has index 0: a flip in x gives
    // 1, handle 4; flips in both directions give 3, handle 6.
    int nIndex = nHandle - kHandleTopLeft;
    if (m_bFlipX)
        nIndex ^= 1;
    if (m_bFlipY)
        nIndex ^= 2;
    return kHandleTopLeft + nIndex;
}

// For a single arc the result is computed anew for the offset passed in, so Undo and Redo each get
// their own value. In all other cases the value stored at construction is returned, which may be
// empty.
std::optional<CPoint> CResizeByHandleCommand::GetSecondDelta(CPoint offset) const {
    if (m_objects.GetCount() == 1) {
        auto* pArc = dynamic_cast<CDrawArc*>(static_cast<CDrawObj*>(m_objects.GetHead()));
        if (pArc != nullptr)
            return HandleDistance(pArc, m_nHandle, offset);
    }
    return m_secondDelta;
}

void CResizeByHandleCommand::ResizeListed(int nHandle, CPoint offset) {
    SelectObjects();
    const std::optional<CPoint> second = GetSecondDelta(offset);
    // A null pointer tells the document that there is no second movement; otherwise the pointer
    // refers to a local that lives only for this call.
    m_pTarget->ResizeSelection(nHandle, offset, second ? &*second : nullptr, m_bConstrained);
}

BOOL CResizeByHandleCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    if (m_objects.IsEmpty())
        return FALSE;
    ResizeListed(GetEffectiveHandle(), CPoint(-m_nValue1, -m_nValue2));
    return TRUE;
}

BOOL CResizeByHandleCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    // Undo has restored the original orientation, so the stored handle is right again and no flip
    // applies.
    ResizeListed(m_nHandle, GetValues());
    return TRUE;
}

BOOL CResizeByHandleCommand::CanRepeat() {
    if (!m_bRepeatable)
        return FALSE;
    const int nHandle = m_nHandle;
    return RepeatTargetsPass([nHandle](CDrawObj* pObject) { return pObject->IsHandleValid(nHandle); });
}

BOOL CResizeByHandleCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    // ResizeListed selects the list itself, so only the list needs updating here. The overridden
    // CollectSelection also recomputes the flips for the new object.
    if (m_pTarget->GetSelectionCount() != 0)
        CollectSelection();
    ResizeListed(m_nHandle, GetValues());
    return EndRepeat();
}

void CResizeByHandleCommand::ApplyHandle(int nHandle, CPoint offset) {
    ResizeListed(nHandle, offset);
}

// ---- Rotate and mirror --------------------------------------------------------------------------

CRotateObjectsCommand::CRotateObjectsCommand(CDrawingDoc* pTarget, int nAngle, int x, int y, int nFlag,
                                             CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable)
    : m_nAngle(nAngle), m_nFlag(nFlag) {
    Init(kCommandRotate, pTarget, pFirst, x, y, bRepeatable, bUndoable);
}

BOOL CRotateObjectsCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    if (m_objects.IsEmpty())
        return FALSE;
    // The centre lies in the two stored values and is not negated: turning back by the opposite
    // angle about the same point restores the position.
    ApplyAngle(-m_nAngle);
    return TRUE;
}

BOOL CRotateObjectsCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    ApplyAngle(m_nAngle);
    return TRUE;
}

// The inherited Repeat posts this id alone; the stored angle, centre and flag do not travel with
// it.
UINT CRotateObjectsCommand::GetCommandId() const {
    return kCmdRotateSelection;
}

void CRotateObjectsCommand::ApplyAngle(int nAngle) {
    RotateListed(nAngle, m_nFlag);
}

CMirrorObjectsCommand::CMirrorObjectsCommand(CDrawingDoc* pTarget, BOOL bHorizontal, BOOL bVertical, int x,
                                             int y, CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable)
    : m_bHorizontal(bHorizontal), m_bVertical(bVertical) {
    Init(kCommandMirror, pTarget, pFirst, x, y, bRepeatable, bUndoable);
}

BOOL CMirrorObjectsCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    if (m_objects.IsEmpty())
        return FALSE;
    ApplyMirror();
    return TRUE;
}

BOOL CMirrorObjectsCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    ApplyMirror();
    return TRUE;
}

// Anything that is not horizontal counts as vertical, including the case where both arguments are
// FALSE.
UINT MirrorCommandId(BOOL bHorizontal, BOOL bVertical) {
    if (bHorizontal && bVertical)
        return kCmdMirrorBoth;
    return bHorizontal ? kCmdMirrorHorizontal : kCmdMirrorVertical;
}

UINT CMirrorObjectsCommand::GetCommandId() const {
    return MirrorCommandId(m_bHorizontal, m_bVertical);
}

void CMirrorObjectsCommand::ApplyMirror() {
    MirrorListed(m_bHorizontal, m_bVertical);
}

CObjectEditCommand::CObjectEditCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bRepeatable,
                                       BOOL bUndoable) {
    // Undo and Redo are the inherited ones, which swap flags and change no object. GetCommandId
    // stays 0, so CanRepeat returns FALSE even when bRepeatable is TRUE.
    Init(kCommandObjectEdit, pTarget, pFirst, 0, 0, bRepeatable, bUndoable);
}
