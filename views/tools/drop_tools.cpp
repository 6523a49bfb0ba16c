/*
 * Reads a pasted or dragged block into objects held by the tool, shows them under the mouse and
 * places them in a document. AcceptData has to succeed first: it fills a group of shapes near the
 * anchor, and the other methods do nothing useful without it. DrawFeedback leaves that group where
 * it is and draws it displaced, while CreateResult really moves it and hands its contents over, or
 * copies them, so a tool places its data once. The graphic and pin tools give their own objects to
 * the document; the element tools copy elements out of a record block, whose preview shapes write
 * their moves back into the elements.
 */
#include "views/tools/drop_tools.h"

#include "documents/drawing/drawing_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_records.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "foundation/error_report.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/files/file.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/view.h"
#include "views/commands/design_type_commands.h"
#include "views/tools/drop_formats.h"

#include <algorithm>
#include <limits>

IMPLEMENT_DYNAMIC(CDropTool, CDropToolBase)
IMPLEMENT_DYNAMIC(CDropTool2, CDropToolBase)
IMPLEMENT_DYNAMIC(CDropTool3, CDropToolBase)
IMPLEMENT_DYNAMIC(CDropTool4, CDropTool3)

namespace {

// A point-list shape writes only its points into its wire or bus: the labels on it are moved with
// it here, so that they keep their places on the line.
void MoveLineLabels(CDrawingPage& page, CPoint offset) {
    const CShortPtrArray& lines = page.GetList(CDrawingPage::kPolylines);
    for (int i = 0; i < lines.GetSize(); ++i) {
        // An entry that is not a CPolylineElement has no labels to move here and is passed over.
        auto* pLine = dynamic_cast<CPolylineElement*>(static_cast<CModelObject*>(lines.GetAt(i)));
        if (pLine == nullptr)
            continue;
        const CShortPtrArray& labels = pLine->GetLabels();
        for (int j = 0; j < labels.GetSize(); ++j) {
            auto* pLabel = static_cast<CLabel*>(labels.GetAt(j));
            CStatus status;
            // The move is relative, so this must run exactly once for each move of the preview,
            // with the same offset; a second run would carry the labels off their lines.
            pLabel->SetPosition(status, pLabel->GetX() + offset.x, pLabel->GetY() + offset.y);
        }
    }
}

// Null for a missing view as well as for a document of another class, so callers test one result
// for both.
CDrawingDoc* DocumentOf(CView* pView) {
    return pView != nullptr ? dynamic_cast<CDrawingDoc*>(pView->GetDocument()) : nullptr;
}

void ReportUnreadable() {
    ShowErrorId(kMsgDropUnreadable, TRUE, nullptr);
}

// The whole of a file from its start; FALSE, with the message, when it cannot be read or is too
// large to hold.
BOOL ReadWholeFile(CFile* pFile, std::vector<BYTE>& rBytes) {
    try {
        const ULONGLONG nLength = pFile->GetLength();
        // CFile::Read takes a UINT count, so a longer file cannot be fetched in one call. It falls
        // through to the same report as an exception.
        if (nLength <= std::numeric_limits<UINT>::max()) {
            rBytes.resize(static_cast<size_t>(nLength));
            pFile->SeekToBegin();
            // An empty vector may have a null data pointer, so nothing is read for an empty file.
            // That still counts as success, with no bytes, and the parser decides what to make of
            // it.
            const UINT nRead =
                rBytes.empty() ? 0 : pFile->Read(rBytes.data(), static_cast<UINT>(rBytes.size()));
            // After a short read the vector is cut to the bytes that arrived; otherwise the zeros
            // from the first resize would be parsed as data.
            rBytes.resize(nRead);
            return TRUE;
        }
    } catch (CException* e) {
        // A class-library exception caught by pointer is released through its own Delete, not with
        // the delete operator.
        e->Delete();
    }
    ReportUnreadable();
    return FALSE;
}

// The document's add of a pin: 0, or an exception the document raised, is a refusal.
BOOL TryAddPin(CDrawingDoc* pDoc, CDrawObj* pPin) {
    // Turning an exception into FALSE lets the loop in CDropTool2::CreateResult go on with the
    // remaining pins and delete the refused one.
    try {
        return pDoc->AddObject(pPin, FALSE, FALSE, TRUE);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

} // namespace

int SnapDownToGrid(int nValue, int nStep) {
    // FloorMod keeps the remainder from going negative, so values below zero also snap downwards.
    // With step 10, 17 gives 17 - 7 = 10 and -3 gives -3 - 7 = -10.
    return nValue - FloorMod(nValue, std::max(nStep, 1));
}

int SnapUpToGrid(int nValue, int nStep) {
    // The remainder of the negated value is the distance up to the next multiple. With step 10, 17
    // gives 17 + 3 = 20, and 20 stays 20 because its remainder is 0.
    return nValue + FloorMod(-nValue, std::max(nStep, 1));
}

// ---- CDropTool: graphic objects -----------------------------------------------------------------

CDropTool::CDropTool(COleDataObject* pDataObject, CPoint point, CView* pView)
    : CDropToolBase(pDataObject, point, pView) {}

// Defined here, where CDrawGroup is a complete type: the header only declares it, and unique_ptr
// needs the full class to delete it.
CDropTool::~CDropTool() = default;

BOOL CDropTool::AcceptData(COleDataObject* pDataObject) {
    const CLIPFORMAT cfFormat = GetGraphicObjectsFormat();
    // A missing format, a missing file and an empty list are refused silently; only a block that
    // does not read is reported to the user.
    if (pDataObject == nullptr || !pDataObject->IsDataAvailable(cfFormat))
        return FALSE;
    // GetFileData answers a file on the heap that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CFile> pFile(pDataObject->GetFileData(cfFormat));
    if (pFile == nullptr)
        return FALSE;
    std::vector<std::unique_ptr<CObject>> objects;
    if (!ReadObjectListBlock(pFile.get(), GetGraphicObjectsBase(), objects)) {
        ReportUnreadable();
        return FALSE;
    }
    if (objects.empty())
        return FALSE;
    m_pGroup = std::make_unique<CDrawGroup>();
    // The static_cast relies on ReadObjectListBlock having checked every member against the base
    // class passed to it. Release hands each object from the vector to the group.
    for (auto& pObject : objects)
        m_pGroup->AddChild(static_cast<CDrawObj*>(pObject.release()));
    // The rectangle has to be current before the move, which is worked out from its corner. With
    // the corner at (40, 30) and the anchor at (100, 100), the group moves by (60, 70).
    m_pGroup->RecalcRect();
    m_pGroup->MoveBy(CPoint(m_ptAnchor.x - m_pGroup->m_rect.left, m_ptAnchor.y - m_pGroup->m_rect.top),
                     FALSE);
    return TRUE;
}

void CDropTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!IsTracking() || m_pGroup == nullptr)
        return;
    const CPoint point = pPoint != nullptr ? *pPoint : m_ptCurrent;
    const CPoint offset(point.x - m_ptAnchor.x, point.y - m_ptAnchor.y);
    if (offset == CPoint(0, 0))
        return;
    // The offset is only passed along and the group is not moved. An exclusive-or drawing is
    // erased by drawing it again at the same point, which needs the group unchanged between the
    // two calls.
    m_pGroup->DrawXor(pDC, pCache, nZoom, &offset);
}

BOOL CDropTool::CreateResult(CDrawingDoc* pDoc) {
    if (m_pGroup == nullptr || pDoc == nullptr)
        return FALSE;
    // AcceptData put the group's corner on the anchor, so what remains is the way the mouse has
    // gone since.
    m_pGroup->MoveBy(CPoint(m_ptCurrent.x - m_ptAnchor.x, m_ptCurrent.y - m_ptAnchor.y), FALSE);
    // Counting down keeps the remaining indices valid while DetachChild shortens the list. It also
    // means the last child is added to the document first.
    for (int i = m_pGroup->GetChildCount() - 1; i >= 0; --i) {
        CDrawObj* pChild = m_pGroup->GetChild(i);
        // The child leaves the group before the document gets it, so that it never has two
        // holders.
        m_pGroup->DetachChild(pChild);
        pDoc->AddObject(pChild, TRUE, FALSE, TRUE);
        // The counts shown follow each selection, so that they take in the last one placed.
        pDoc->Select(pChild, 2, TRUE, TRUE, FALSE);
    }
    return TRUE;
}

// ---- CDropTool2: pin records -------------------------------------------------------------------

CDropTool2::CDropTool2(COleDataObject* pDataObject, CPoint point, CView* pView)
    : CDropToolBase(pDataObject, point, pView) {
    // The box is borrowed from the document. If the document does not implement CSymbolBoxOwner,
    // the pointer stays null and AcceptData refuses the data.
    if (auto* pOwner = dynamic_cast<CSymbolBoxOwner*>(DocumentOf(pView)))
        m_pSymbolBox = pOwner->GetCurrentSymbolBox();
}

CDropTool2::~CDropTool2() = default;

BOOL CDropTool2::AcceptData(COleDataObject* pDataObject) {
    const CLIPFORMAT cfFormat = GetPinRecordsFormat();
    if (pDataObject == nullptr || !pDataObject->IsDataAvailable(cfFormat) || m_pSymbolBox == nullptr)
        return FALSE;
    std::unique_ptr<CFile> pFile(pDataObject->GetFileData(cfFormat));
    if (pFile == nullptr)
        return FALSE;
    std::vector<std::unique_ptr<CObject>> objects;
    if (!ReadObjectListBlock(pFile.get(), GetPinRecordsBase(), objects)) {
        ReportUnreadable();
        return FALSE;
    }
    if (objects.empty())
        return FALSE;
    // The records stay in the tool after the pins are built, because GetAttachPoint still reads
    // the first one.
    for (auto& pObject : objects)
        m_records.emplace_back(static_cast<CAttrRecord*>(pObject.release()));
    // All four sides are prepared at once, so crossing to another edge during tracking only picks
    // another group. BuildSideGroup reads the first record, so this must come after the test for
    // an empty list.
    for (int nSide = 0; nSide < 4; ++nSide)
        BuildSideGroup(nSide);
    return TRUE;
}

void CDropTool2::BuildSideGroup(int nSide) {
    // A step of at least 1 keeps two pins of a stack from starting at the same point.
    const int nStep = std::max(1, m_pSymbolBox->GetGridStep());
    CPoint s = m_ptAnchor;
    // Sides 0 and 1 point right and left, sides 2 and 3 up and down. From (100, 100) with a
    // distance of 30, side 0 ends at (130, 100) and side 2 at (100, 70).
    auto outerEnd = [nSide](CPoint start, int d) {
        switch (nSide) {
        case 0:
            return CPoint(start.x + d, start.y);
        case 1:
            return CPoint(start.x - d, start.y);
        case 2:
            return CPoint(start.x, start.y - d);
        default:
            return CPoint(start.x, start.y + d);
        }
    };
    auto pGroup = std::make_unique<CDrawGroup>(s, outerEnd(s, m_records.front()->m_nLabelDistance));
    for (const auto& pRecord : m_records) {
        const CPoint e = outerEnd(s, pRecord->m_nLabelDistance);
        // The corners are passed as start and end, not normalized: for sides 1 and 2 the end lies
        // left of or above the start, and that order is all that tells the pin its direction.
        auto* pPin = new CSymbolPinShape(CRect(s, e), *pRecord);
        pPin->SetOwner(m_pSymbolBox);
        pGroup->AddChild(pPin);
        // Pins on the left and right edges are stacked downwards, those on the other two edges to
        // the right. With step 10 and an anchor of (100, 100), the second pin of side 0 starts at
        // (100, 110).
        if (nSide <= 1)
            s.y += nStep;
        else
            s.x += nStep;
    }
    m_sideGroups[nSide] = std::move(pGroup);
}

CDrawGroup* CDropTool2::GetSideGroup(int nSide) const {
    return nSide >= 0 && nSide < 4 ? m_sideGroups[nSide].get() : nullptr;
}

CPoint CDropTool2::GetAttachPoint(int nSide) const {
    CDrawGroup* pGroup = GetSideGroup(nSide);
    // Only the first pin decides where the stack attaches; the others keep their distance from it.
    // Without a usable first pin the anchor serves, since the stack starts there.
    auto* pFirst = pGroup != nullptr ? dynamic_cast<CObjectGroupShape*>(pGroup->GetChild(0)) : nullptr;
    if (pFirst == nullptr)
        return m_ptAnchor;
    const CRect g = pFirst->GetGraphicsRect();
    // An inner wedge on the first record moves the attach point 3 units into the graphics. For
    // side 0 with left 100, top 96 and bottom 104, the point is (103, 100) instead of (100, 100).
    const int k = m_records.front()->GetInnerWedge() ? 3 : 0;
    switch (nSide) {
    case 0:
        return CPoint(g.left + k, g.top + ((g.bottom - g.top) >> 1));
    case 1:
        return CPoint(g.right - k, g.top + ((g.bottom - g.top) >> 1));
    case 2:
        return CPoint(g.left + ((g.right - g.left) >> 1), g.bottom - k);
    default:
        return CPoint(g.left + ((g.right - g.left) >> 1), g.top + k);
    }
}

int CDropTool2::Project(CPoint& point) const {
    // The caller's point is overwritten with its place on the outline, so callers pass a local
    // copy. They must also have checked that there is a symbol box.
    return m_pSymbolBox->ProjectToOutline(point);
}

void CDropTool2::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!IsTracking() || m_pSymbolBox == nullptr || m_records.empty())
        return;
    CPoint point = pPoint != nullptr ? *pPoint : m_ptCurrent;
    // Project has to run before the offset is taken, because it moves the point onto the outline
    // as well as answering the side.
    const int nSide = Project(point);
    const CPoint attach = GetAttachPoint(nSide);
    const CPoint offset(point.x - attach.x, point.y - attach.y);
    if (offset == CPoint(0, 0))
        return;
    m_sideGroups[nSide]->DrawXor(pDC, pCache, nZoom, &offset);
}

// The preview takes the edge the point projects to: it needs drawing again only when the point moved.
BOOL CDropTool2::NeedsRedraw(int x, int y) {
    return m_pSymbolBox == nullptr || CPoint(x, y) != m_ptCurrent;
}

BOOL CDropTool2::CreateResult(CDrawingDoc* pDoc) {
    auto* pOwner = dynamic_cast<CSymbolBoxOwner*>(pDoc);
    if (pOwner == nullptr || m_pSymbolBox == nullptr || m_records.empty())
        return FALSE;
    CPoint point = m_ptCurrent;
    // Side, attach point and offset are worked out as in DrawFeedback, so the pins land where the
    // preview showed them; a change to one belongs in the other.
    const int nSide = Project(point);
    const CPoint attach = GetAttachPoint(nSide);
    CDrawGroup* pGroup = m_sideGroups[nSide].get();
    // The group is moved first because ResolvePinOverlaps is given the pins at their final places.
    // If it answers FALSE, no pin has been added and the group still holds them.
    pGroup->MoveBy(CPoint(point.x - attach.x, point.y - attach.y), FALSE);
    if (!pOwner->ResolvePinOverlaps(pGroup))
        return FALSE;

    // The pointers are saved before RemoveAllChildren, which lets go of the pins without deleting
    // them. From then on the loop is responsible for each pin: it ends up in the document or is
    // deleted.
    std::vector<CDrawObj*> pins;
    for (int i = 0; i < pGroup->GetChildCount(); ++i)
        pins.push_back(pGroup->GetChild(i));
    pGroup->RemoveAllChildren();
    for (CDrawObj* pObject : pins) {
        auto* pPin = static_cast<CSymbolPinShape*>(pObject);
        BOOL bAdded = FALSE;
        {
            // What the document reports while it tries goes to the log only.
            CMessageBoxesOff boxesOff;
            bAdded = TryAddPin(pDoc, pPin);
        }
        CAttrRecord* pRecord = pPin->GetRecord();
        // A refused pin gets a second try under the default number, but only if its record has no
        // target. This try runs outside the message block above, so whatever the document reports
        // now is shown.
        if (!bAdded && pRecord != nullptr && !pRecord->HasTarget()) {
            const CString number(kDefaultPinNumber);
            pRecord->GetNumberText() = number;
            bAdded = TryAddPin(pDoc, pPin);
        }
        if (bAdded)
            pDoc->Select(pPin, 2, TRUE, TRUE, FALSE);
        else
            delete pPin;
    }
    return TRUE;
}

// ---- CDropTool3: design elements ----------------------------------------------------------------

CDropTool3::CDropTool3(COleDataObject* pDataObject, CPoint point, CView* pView)
    : CDropToolBase(pDataObject, point, pView) {
    CDrawingDoc* pDoc = DocumentOf(pView);
    // Only a sheet document supplies a page and a grid. For any other the page stays null, which
    // makes AcceptBytes refuse, and the grid stays 1.
    if (auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc)) {
        m_pDesignObject = pSheet->GetPage();
        m_nGrid = std::max(GetSheetSetting2304Factor(), 1);
    }
    // The grid must be set before this line. With a grid of 10, a press at (57, 43) gives the
    // anchor (50, 40).
    SetAnchor(CPoint(SnapDownToGrid(point.x, m_nGrid), SnapDownToGrid(point.y, m_nGrid)));
}

CDropTool3::~CDropTool3() {
    // The preview's shapes show the elements that the block owns: they go first.
    m_pPreview.reset();
    m_pBlock.reset();
}

int CDropTool3::GetElementCount() const {
    return m_pBlock != nullptr ? m_pBlock->GetElementCount() : 0;
}

BOOL CDropTool3::AcceptData(COleDataObject* pDataObject) {
    const CLIPFORMAT cfFormat = GetSheetClipboardFormat();
    if (pDataObject == nullptr || !pDataObject->IsDataAvailable(cfFormat))
        return FALSE;
    std::unique_ptr<CFile> pFile(pDataObject->GetFileData(cfFormat));
    if (pFile == nullptr)
        return FALSE;
    std::vector<BYTE> bytes;
    // The bytes are parsed only after a successful read; ReadWholeFile has already reported its
    // own failure.
    return ReadWholeFile(pFile.get(), bytes) && AcceptBytes(bytes);
}

BOOL CDropTool3::AcceptBytes(const std::vector<BYTE>& bytes) {
    if (m_pDesignObject == nullptr)
        return FALSE;
    CStatus status;
    CModelDocument* pModelDoc = m_pDesignObject->GetDocument(status);
    // Block and preview are built in local variables and moved into the members at the very end,
    // so a failure leaves the tool with neither.
    auto pBlock = std::make_unique<CSheetRecordBlock>(pModelDoc);
    status = pBlock->Parse(bytes.data(), bytes.size());
    if (status.IsFailure()) {
        ReportUnreadable();
        return FALSE;
    }
    if (pBlock->GetElementCount() == 0)
        return FALSE;

    auto pPreview = std::make_unique<CDrawGroup>();
    CShapeMakeContext context;
    context.pDoc = DocumentOf(m_pView);
    context.pModelDoc = pModelDoc;
    CDrawingPage& scratch = pBlock->GetScratchPage();
    for (int nList = 0; nList < CDrawingPage::kListCount; ++nList) {
        const CShortPtrArray& list = scratch.GetList(static_cast<CDrawingPage::EList>(nList));
        // Each shape refers to an element that the block owns, so the block has to outlive the
        // preview.
        for (int i = 0; i < list.GetSize(); ++i)
            pPreview->AddChild(MakeShapeForElement(static_cast<CModelObject*>(list[i]), context));
    }
    pPreview->RecalcRect();
    const CRect& rect = pPreview->m_rect;
    // The preview keeps its place relative to the grid and lands just left of and above the
    // anchor; its shapes write the move into the elements they show.
    const CPoint offset(m_ptAnchor.x - SnapUpToGrid(rect.left, m_nGrid),
                        m_ptAnchor.y - SnapUpToGrid(rect.top, m_nGrid));
    pPreview->MoveBy(offset);
    MoveLineLabels(scratch, offset);
    m_pBlock = std::move(pBlock);
    m_pPreview = std::move(pPreview);
    return TRUE;
}

CPoint CDropTool3::FeedbackOffset(CPoint point) const {
    const CRect& rect = m_pPreview->m_rect;
    // Rounding the preview's corner up gives the anchor again: a left edge at 93 rounds to 100, so
    // a point at 120 gives 20, the same distance CreateResult moves by. The caller must have
    // checked m_pPreview.
    return CPoint(point.x - SnapUpToGrid(rect.left, m_nGrid), point.y - SnapUpToGrid(rect.top, m_nGrid));
}

void CDropTool3::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!IsTracking() || m_pPreview == nullptr)
        return;
    const CPoint offset = FeedbackOffset(pPoint != nullptr ? *pPoint : m_ptCurrent);
    if (offset == CPoint(0, 0))
        return;
    m_pPreview->DrawXor(pDC, pCache, nZoom, &offset);
}

BOOL CDropTool3::CreateResult(CDrawingDoc* pDoc) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc);
    if (pSheet == nullptr || m_pBlock == nullptr || m_pBlock->GetElementCount() == 0 ||
        m_pDesignObject == nullptr)
        return FALSE;
    CWaitCursor wait;
    // The preview's shapes carry the elements they show along: the copies lie where those lie.
    const CPoint offset(m_ptCurrent.x - m_ptAnchor.x, m_ptCurrent.y - m_ptAnchor.y);
    // Both moves must come before CopyInto, which takes the elements as they lie in the block.
    m_pPreview->MoveBy(offset);
    MoveLineLabels(m_pBlock->GetScratchPage(), offset);
    const CStatus status = m_pBlock->CopyInto(m_pDesignObject);
    m_pPreview.reset();
    // Whatever was inserted is in the page's capture: the shapes follow, and Undo removes it.
    pSheet->SyncShapes(TRUE);
    if (status.IsFailure()) {
        ShowErrorId(status.GetMessageId(), TRUE, nullptr);
        // After a failed copy the answer rests on the selection left by SyncShapes: FALSE only
        // when the sheet has nothing selected.
        return pSheet->GetSelectionCount() != 0;
    }
    return TRUE;
}

// ---- CDropTool4: design elements from a stream ---------------------------------------------------

CDropTool4::CDropTool4(CFile* pSource, CPoint point, CView* pView)
    : CDropTool3(nullptr, point, pView), m_pSource(pSource) {}

BOOL CDropTool4::AcceptData(COleDataObject*) {
    if (m_pSource == nullptr)
        return FALSE;
    std::vector<BYTE> bytes;
    // The stream is read into memory in one go, and from there the base class works on the bytes
    // alone.
    return ReadWholeFile(m_pSource, bytes) && AcceptBytes(bytes);
}
