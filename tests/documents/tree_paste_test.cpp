// Copy, paste and drop between two projects' design trees: a container copied in one appears in
// the other, duplicates are replaced or skipped as answered, an object open in a sheet is never
// replaced, a moved drag deletes from its source only what the target took, and a transfer block
// that is not ours changes nothing.
#include "dbcore/document/name_registry.h"
#include "dbcore/model_engine.h"
#include "dialogs/entry_dialogs.h"
#include "documents/design/design_doc.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "documents/tree/tree_transfer.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/ole/shared_file.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "storage/stored_item_container.h"
#include "tests/app/frame_fixture.h"
#include "tests/documents/transfer_design.h"
#include "tests/documents/tree_view_fixture.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

using Names = std::vector<std::string>;

// Gives the container's page names in their stored order. An absent container and one without
// pages both give an empty list, so an empty result below means "gone" only because the containers
// used in these tests hold at least one page.
Names Pages(CModelDocument* pDocument, const char* pszContainer) {
    CStatus status;
    auto* pContainer =
        dynamic_cast<CStoredItemContainer*>(pDocument->LoadItemContainer(pszContainer, status));
    Names names;
    if (pContainer != nullptr)
        for (int i = 0; i < pContainer->GetOrder().GetSize(); ++i)
            names.emplace_back(pContainer->GetOrder()[i].GetString());
    return names;
}

// Makes a container with a single page in the model document alone. The project's lines are not
// touched, so callers run Build() afterwards when they need the container to have a line. Returns
// null when the container cannot be created.
CStoredItemContainer* NewContainer(CModelDocument* pDocument, const char* pszName, const char* pszPage) {
    CStatus status;
    CString name(pszName);
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, name));
    if (pContainer != nullptr) {
        CString page(pszPage);
        // Position -1 appends: inserting IO this way into CPU, which holds Core, gives Core, IO.
        pContainer->InsertItem(status, page, -1);
    }
    return pContainer;
}

// Presses the buttons of the duplicate questions, one per question, in order.
void AnswerQuestions(std::vector<UINT> buttons) {
    // The steps are queued before the paste that raises the questions, since the paste does not
    // return until its dialogs are answered.
    std::vector<std::function<void()>> steps;
    for (UINT nButton : buttons)
        steps.push_back([nButton] {
            // The dialog is looked up when the step runs, not when it is queued, because it does
            // not exist yet at that point. The button id is captured by value, as the loop
            // variable is gone by then.
            HWND hDialog = ::GetActiveWindow();
            ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(nButton)), BM_CLICK, 0, 0);
        });
    Steps(steps);
}

// Puts one format's block of the objects on the clipboard, as a copy in another view would.
void ClipBlock(int nFormat, std::initializer_list<CModelObject*> objects) {
    // Allocated on the heap and not deleted here: SetClipboard hands the data source to the
    // clipboard, which keeps a reference to it beyond this function.
    auto* pSource = new COleDataSource;
    CTreeBlockWriter block(nFormat);
    for (CModelObject* pObject : objects)
        block.Write(pObject);
    // The block is cached after the last Write, so it holds all the objects; they stand in it in
    // the order of the argument list.
    block.CacheOn(pSource);
    pSource->SetClipboard();
}

// Two projects side by side, each with its own design, frame and tree view, on one engine. The
// source is filled with the transfer design; the target starts with just the container CPU holding
// the page Core, so anything else found there came from the test or from a paste.
class TreePasteTest : public FrameTest {
protected:
    // Each design is filled before its project's Build(), which makes the lines from it. The
    // target's modified flag is cleared last, so that a later IsModified() speaks of the paste and
    // not of this preparation. The source's flag is not cleared here; tests that expect an
    // unmodified source clear it themselves.
    void SetUp() override {
        FrameTest::SetUp();
        WdResetMessageBoxScript();
        CStatus status;
        m_source.Open(m_engine.CreateModelDocument("mem:source", status), 0);
        m_design = wd_test::FillTransferDesign(m_source.pDesign);
        m_source.project.Build();
        m_target.Open(m_engine.CreateModelDocument("mem:target", status), 320);
        NewContainer(m_target.pDesign, "CPU", "Core");
        m_target.project.Build();
        m_target.project.SetModifiedFlag(FALSE);
    }
    // The unexpected boxes are read before the script is reset, so a test that scripts no answer
    // also asserts that no message box came up. The frames go before their projects are detached,
    // while the documents the views show are still attached. A test may already have closed a
    // frame; resetting it again does nothing.
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        m_source.pFrame.reset();
        m_target.pFrame.reset();
        m_source.project.Detach();
        m_target.project.Detach();
        WdResetMessageBoxScript();
        FrameTest::TearDown();
    }
    // Copies the source's lines of these containers to the clipboard.
    void CopyContainers(std::initializer_list<const char*> names) {
        std::vector<int> lines;
        // Drops what an earlier call or test step selected; otherwise those lines would be copied
        // along.
        m_source.project.ClearSelection();
        for (const char* pszName : names) {
            const int nLine = m_source.Line(pszName, WD_KIND_ITEM_CONTAINER);
            // ASSERT macros return from the enclosing function, which is why this helper returns
            // void.
            ASSERT_GE(nLine, 0) << pszName;
            // Anchor and extension on the same line select that one line. Lines of the names
            // before it stay selected, which is how BOARD and POWER get copied together.
            m_source.project.SetAnchor(nLine, 0, 0, 1);
            m_source.project.ExtendSelection(nLine, 0);
        }
        ASSERT_TRUE(m_source.pView->CanCopy());
        m_source.pView->CopySelection();
    }

    // Declared ahead of the sides and so destroyed after them, since both designs were created by
    // this engine.
    CModelEngine m_engine;
    Side m_source;
    Side m_target;
    // Pointers to objects inside the source's design, used to write blocks directly without going
    // through a selection. They do not own anything and hold only while the object stays in that
    // design.
    wd_test::CTransferDesign m_design;
};

TEST_F(TreePasteTest, AContainerCopiedInOneProjectAppearsInTheOther) {
    // The clipboard is shared with whatever ran before, so it is emptied first; a block left there
    // could make CanPaste() true from the start.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_FALSE(m_target.pView->CanPaste());
    CopyContainers({"BOARD"});
    EXPECT_TRUE(m_target.pView->CanPaste());
    // The tree of the hierarchy's instances takes no paste.
    const int nMode = m_target.project.GetTreeMode();
    // The clipboard still holds a block that was just accepted, so the refusal here can come only
    // from the tree mode. The mode is put back before the paste itself.
    m_target.project.SetTreeMode(2);
    EXPECT_FALSE(m_target.pView->CanPaste());
    m_target.project.SetTreeMode(nMode);
    // The target has no BOARD yet, so the paste has nothing to ask and no answer is prepared.
    m_target.pView->PasteSelection();
    EXPECT_EQ(Pages(m_target.pDesign, "BOARD"), (Names{"Main", "IO"}));
    EXPECT_GE(m_target.Line("BOARD", WD_KIND_ITEM_CONTAINER), 0);
    EXPECT_TRUE(m_target.project.IsModified());
    // The source keeps its container.
    EXPECT_EQ(Pages(m_source.pDesign, "BOARD"), (Names{"Main", "IO"}));
}

TEST_F(TreePasteTest, ReplaceAllReplacesEveryDuplicateAfterOneQuestionAndSkipLeavesTheTargetAlone) {
    NewContainer(m_target.pDesign, "BOARD", "Old");
    NewContainer(m_target.pDesign, "POWER", "Older");
    // Gives the two new containers their lines, so that the check for a second BOARD line at the
    // end is about a tree that already showed one.
    m_target.project.Build();
    CopyContainers({"BOARD", "POWER"});

    // The third button skips one duplicate, so two duplicates take two presses. With every object
    // skipped the paste must not mark the project modified.
    AnswerQuestions({CTwoTextDlg::kThirdButton, CTwoTextDlg::kThirdButton});
    m_target.pView->PasteSelection();
    EXPECT_EQ(Pages(m_target.pDesign, "BOARD"), (Names{"Old"}));
    EXPECT_EQ(Pages(m_target.pDesign, "POWER"), (Names{"Older"}));
    EXPECT_FALSE(m_target.project.IsModified()) << "nothing was inserted";

    // The fourth button replaces this duplicate and the rest: one press is queued for two
    // duplicates, and both end up with the source's pages. The block is still on the clipboard
    // from the copy above, as pasting does not consume it.
    AnswerQuestions({CTwoTextDlg::kFourthButton});
    m_target.pView->PasteSelection();
    EXPECT_EQ(Pages(m_target.pDesign, "BOARD"), (Names{"Main", "IO"}));
    EXPECT_EQ(Pages(m_target.pDesign, "POWER"), (Names{"Supply"}));
    EXPECT_TRUE(m_target.project.IsModified());
    // One line per container.
    EXPECT_EQ(m_target.project.FindLineByName("BOARD", WD_KIND_ITEM_CONTAINER, nullptr,
                                              m_target.Line("BOARD", WD_KIND_ITEM_CONTAINER) + 1),
              -1);
}

TEST_F(TreePasteTest, ASheetOpenInTheTargetIsNeverReplaced) {
    // The target's container CPU holds a sheet IO, open in a sheet document.
    CStatus status;
    auto* pCpu = dynamic_cast<CStoredItemContainer*>(m_target.pDesign->LoadItemContainer("CPU", status));
    CString name("IO");
    CDrawingPage* pOpen = pCpu->InsertItem(status, name, -1);
    ASSERT_NE(pOpen, nullptr);
    CDocument sheet;
    // Ties the page to a sheet document, which is what makes the paste treat it as open.
    m_target.project.MarkInUse(pOpen, &sheet);
    // The source's sheets IO and Main, in that order, as a copy of their lines writes them.
    auto* pSource = new COleDataSource;
    // IO is written first although BOARD keeps Main before it. The refusal then comes before Main
    // is reached, and Main's absence from CPU shows that the paste stopped there instead of going
    // on with the next record.
    CTreeBlockWriter items(WD_TREE_ITEMS);
    items.Write(m_design.pBoard->FindItem("IO", status));
    items.Write(m_design.pBoard->FindItem("Main", status));
    items.CacheOn(pSource);
    pSource->SetClipboard();

    // Sheets need a container to go into; the selected line supplies it.
    m_target.Select({m_target.Line("CPU", WD_KIND_ITEM_CONTAINER)});
    ASSERT_TRUE(m_target.pView->CanPaste());
    WdScriptMessageBoxAnswers({IDOK});
    m_target.pView->PasteSelection();
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("IO is open"), std::string::npos) << boxes[0].text;
    // Compares the pointer and not just the name, since a replacement would also be called IO.
    EXPECT_EQ(pCpu->FindItem("IO", status), pOpen);
    // The rest of the items' block is abandoned.
    EXPECT_EQ(Pages(m_target.pDesign, "CPU"), (Names{"Core", "IO"}));
    // The use refers to the local document, which is destroyed at the end of this test while the
    // project lives on until TearDown, so it is dropped here.
    m_target.project.ForgetUses();
}

// Runs each bad block against the same target. BOARD exists there with other content, so a block
// taken even in part would show as a changed page list, an extra container, another line count or
// a set modified flag.
TEST_F(TreePasteTest, MalformedBlocksChangeNothing) {
    NewContainer(m_target.pDesign, "BOARD", "Old");
    m_target.project.Build();
    m_target.project.SetModifiedFlag(FALSE);
    // A well-formed block with BOARD as its one record, followed by a nine-byte end marker. The
    // damaged variants are made from copies of it, so each differs from a good block in one
    // respect.
    const std::vector<BYTE> good = wd_test::TransferBlock({m_design.pBoard});
    std::vector<BYTE> damaged = good;
    damaged[14 + 12] = 0xff; // the container's page count made negative
    damaged[14 + 13] = 0xff;
    std::vector<BYTE> twoThenCut = good;
    // Puts the first 20 bytes of the record in front of the end marker. The block then starts with
    // a whole record and ends properly, but the second record breaks off. The complete first one
    // must not be inserted either.
    twoThenCut.insert(twoThenCut.end() - 9, good.begin(), good.begin() + 20);
    const std::vector<std::pair<const char*, std::vector<BYTE>>> blocks = {
        {"no end marker", std::vector<BYTE>(good.begin(), good.end() - 9)},
        {"a second record cut short", twoThenCut},
        {"a record that does not read", damaged},
        {"a name past the block", std::vector<BYTE>{1, 0, 0, 0, 0, 0, 1, 0, 'B'}},
        {"an item under the container format",
         wd_test::TransferBlock({m_design.pBoard->FindItem("IO", g_ignoredStatus)})},
    };
    const int nLines = m_target.project.GetCount();
    for (const auto& [what, bytes] : blocks) {
        // Placed on the clipboard as another program would.
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        // Clipboard memory has to be movable. Once SetClipboardData has accepted the handle it
        // belongs to the system, so it is not freed here.
        HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
        std::memcpy(GlobalLock(hBlock), bytes.data(), bytes.size());
        GlobalUnlock(hBlock);
        ::SetClipboardData(GetTreeClipboardFormat(WD_TREE_CONTAINERS), hBlock);
        ::CloseClipboard();
        // One answer for the one message a refused block is expected to raise.
        WdScriptMessageBoxAnswers({IDOK});
        m_target.pView->PasteSelection();
        // Counted before the reset below, which clears the list of shown boxes so that the next
        // block is again measured against one.
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << what;
        WdResetMessageBoxScript();
        EXPECT_EQ(Pages(m_target.pDesign, "BOARD"), (Names{"Old"})) << what;
        // Two containers: CPU from SetUp and the BOARD made above.
        EXPECT_EQ(m_target.pDesign->GetItemContainers()->GetCount(), 2) << what;
        EXPECT_EQ(m_target.project.GetCount(), nLines) << what;
        EXPECT_FALSE(m_target.project.IsModified()) << what;
    }
}

TEST_F(TreePasteTest, ADropOfNoTransferFormatInsertsNothingAndOneAboveTheLinesIsRefused) {
    COleDataSource source;
    // The data source takes over the handle. The four bytes are never filled, as the format alone
    // decides that there is nothing to insert.
    source.CacheGlobalData(CF_TEXT, GlobalAlloc(GMEM_MOVEABLE, 4));
    COleDataObject data;
    data.Attach(&source);
    // A drop on a line counts as handled even when its data holds no known format, hence TRUE
    // without any insertion and without a question.
    EXPECT_TRUE(m_target.pView->OnDrop(&data, DROPEFFECT_COPY, CPoint(5, 5)));
    EXPECT_FALSE(m_target.project.IsModified());
    // Above the first line there is no line to drop on: the drop is refused.
    EXPECT_FALSE(m_target.pView->OnDrop(&data, DROPEFFECT_COPY, CPoint(5, -30)));
}

// The same data object is dropped twice, so a refused drop must leave it usable. POWER does not
// exist in the target, which leaves the confirmation as the one question per drop.
TEST_F(TreePasteTest, ADroppedCopyAsksOnceAndAnsweredNoInsertsNothing) {
    CopyContainers({"POWER"});
    COleDataObject data;
    // The copied block serves as drag data; a drop reads it through the data object just as it
    // would read a dragged one.
    ASSERT_TRUE(data.AttachClipboard());
    WdScriptMessageBoxAnswers({IDNO});
    EXPECT_FALSE(m_target.pView->OnDrop(&data, DROPEFFECT_COPY, CPoint(5, 5)));
    EXPECT_TRUE(Pages(m_target.pDesign, "POWER").empty());
    WdScriptMessageBoxAnswers({IDYES});
    EXPECT_TRUE(m_target.pView->OnDrop(&data, DROPEFFECT_COPY, CPoint(5, 5)));
    EXPECT_EQ(Pages(m_target.pDesign, "POWER"), (Names{"Supply"}));
    EXPECT_TRUE(m_target.project.IsModified());
}

// The source's part of a drag: its selection written as the drag's data.
void StartTestDrag(Side& side, COleDataSource& source) {
    // Filling the source under this flag also records the written objects in the view's
    // m_transferred and points the shared transfer state at them. The flag is lowered again before
    // any drop, so the target's OnDrop runs with no drag marked in the source view.
    side.pView->m_bDragInProgress = 1;
    side.pView->FillDataSource(&source);
    side.pView->m_bDragInProgress = 0;
}

// Plays both halves of a move by hand: the target's OnDrop, then the source's EndDrag with the
// effect the drag ended in. The order matters, because the source can know what to delete only
// after the target has taken or skipped each object.
TEST_F(TreePasteTest, AMovedDropDeletesFromTheSourceOnlyWhatTheTargetTook) {
    NewContainer(m_target.pDesign, "POWER", "Older");
    m_target.project.Build();
    m_source.Select(
        {m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER), m_source.Line("POWER", WD_KIND_ITEM_CONTAINER)});
    COleDataSource source;
    StartTestDrag(m_source, source);
    COleDataObject data;
    data.Attach(&source);
    // Yes confirms the move as a whole; the queued third button then skips POWER, the one name the
    // target already has.
    WdScriptMessageBoxAnswers({IDYES});
    AnswerQuestions({CTwoTextDlg::kThirdButton});
    // Skipping one of the two objects does not make the drop fail.
    EXPECT_TRUE(m_target.pView->OnDrop(&data, DROPEFFECT_MOVE, CPoint(5, 5)));
    m_source.pView->EndDrag(DROPEFFECT_MOVE);
    EXPECT_EQ(Pages(m_target.pDesign, "BOARD"), (Names{"Main", "IO"}));
    EXPECT_EQ(Pages(m_target.pDesign, "POWER"), (Names{"Older"}));
    // BOARD moved; POWER, skipped by the target, stays in the source.
    EXPECT_TRUE(Pages(m_source.pDesign, "BOARD").empty());
    // Had the source gone by the effect alone, POWER would be lost: deleted here and never taken
    // there.
    EXPECT_EQ(Pages(m_source.pDesign, "POWER"), (Names{"Supply"}));
    EXPECT_EQ(m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER), -1);
    EXPECT_TRUE(m_source.project.IsModified());
}

// No tree view's OnDrop runs between the start and the end of this drag, so nothing was marked as
// taken and a reported move must delete nothing.
TEST_F(TreePasteTest, AMoveThatNoTreeViewTookKeepsEverySourceObject) {
    m_source.Select({m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER)});
    COleDataSource source;
    StartTestDrag(m_source, source);
    // Cleared after the drag data is written, so the check below is about EndDrag alone.
    m_source.project.SetModifiedFlag(FALSE);
    m_source.pView->EndDrag(DROPEFFECT_MOVE);
    EXPECT_EQ(Pages(m_source.pDesign, "BOARD"), (Names{"Main", "IO"}));
    EXPECT_FALSE(m_source.project.IsModified());
}

// A window of another kind that takes every drag as a move.
class CMoveTaker : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
    // Accepts the drop without reading the data, so the drag ends as a move although no object was
    // inserted anywhere.
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override {
        ++m_nDrops;
        return TRUE;
    }
    // Lets the test tell a drop that arrived from a drag that never started; in both cases the
    // source would be unchanged.
    int m_nDrops = 0;
};

// The same rule as in the test before, this time with real mouse input through the whole drag
// instead of direct calls.
TEST_F(TreePasteTest, ADraggedMoveThatAnotherWindowTookKeepsEverySourceObject) {
    CFrameWnd other;
    ASSERT_TRUE(other.Create(nullptr, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(640, 0, 940, 400)));
    CMoveTaker taker;
    ASSERT_TRUE(taker.Register(&other));
    m_source.project.SetModifiedFlag(FALSE);
    const int nBoard = m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER);
    auto& display = Display();
    const POINT from = LinePoint(m_source, nBoard);
    // The middle of the other window, which spans 640 to 940 across and 0 to 400 down.
    const POINT to{790, 200};
    display.MoveMouse(from);
    display.PressButton(from, display::MouseButton::Left);
    display.MoveMouse(to);
    display.ReleaseButton(to, display::MouseButton::Left);
    Pump();
    EXPECT_EQ(taker.m_nDrops, 1);
    EXPECT_EQ(Pages(m_source.pDesign, "BOARD"), (Names{"Main", "IO"}));
    // The line number is compared too, so BOARD has neither lost its line nor moved.
    EXPECT_EQ(m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER), nBoard);
    EXPECT_FALSE(m_source.project.IsModified());
    // Ends the registration while the window still exists; both are locals, and the window is
    // destroyed after the taker.
    taker.Revoke();
}

// The last argument of DragLine holds Ctrl down. The confirmation's wording is checked along with
// the result, since it tells the user whether the source will lose the object.
TEST_F(TreePasteTest, ADragBetweenTheTreesCopiesWithCtrlAndMovesWithout) {
    const int nCpu = m_target.Line("CPU", WD_KIND_ITEM_CONTAINER);
    WdScriptMessageBoxAnswers({IDYES});
    DragLine(m_source, m_source.Line("POWER", WD_KIND_ITEM_CONTAINER), m_target, nCpu, true);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("Copy"), std::string::npos);
    EXPECT_EQ(Pages(m_target.pDesign, "POWER"), (Names{"Supply"}));
    EXPECT_EQ(Pages(m_source.pDesign, "POWER"), (Names{"Supply"}));

    // Starts the list of shown boxes afresh; without this the second drag would be counted as the
    // second box and the size check below would fail.
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDYES});
    DragLine(m_source, m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER), m_target, nCpu, false);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("Move"), std::string::npos);
    EXPECT_EQ(Pages(m_target.pDesign, "BOARD"), (Names{"Main", "IO"}));
    EXPECT_TRUE(Pages(m_source.pDesign, "BOARD").empty());
    EXPECT_EQ(m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER), -1);
}

TEST_F(TreePasteTest, SheetsPastedIntoAContainerShowUnderItsLine) {
    CStatus status;
    ClipBlock(WD_TREE_ITEMS, {m_design.pBoard->FindItem("IO", status)});
    m_target.Select({m_target.Line("CPU", WD_KIND_ITEM_CONTAINER)});
    m_target.pView->PasteSelection();
    EXPECT_EQ(Pages(m_target.pDesign, "CPU"), (Names{"Core", "IO"}));
    // Looks for the IO line under CPU. If there were none the search would give -1, which is not
    // greater than CPU's line, so this covers both presence and position.
    EXPECT_GT(m_target.project.FindLineByName("IO", WD_KIND_PAGE, "CPU"),
              m_target.Line("CPU", WD_KIND_ITEM_CONTAINER));
    EXPECT_TRUE(m_target.project.IsModified());
}

// The header's contract: an object without its line is a target too.
TEST_F(TreePasteTest, APasteAtAContainerWithoutItsLineInsertsIntoIt) {
    CStatus status;
    ClipBlock(WD_TREE_ITEMS, {m_design.pBoard->FindItem("IO", status)});
    CModelObject* pCpu = m_target.pDesign->LoadItemContainer("CPU", status);
    ASSERT_NE(pCpu, nullptr);
    // With both leading arguments null, the data is the block on the clipboard and the target is
    // given by the object alone. This path has no line to fall back on, so the container must be
    // found from the object.
    EXPECT_TRUE(m_target.pView->PasteData(nullptr, nullptr, pCpu, DROPEFFECT_NONE, FALSE));
    EXPECT_EQ(m_target.pView->GetInsertedCount(), 1);
    EXPECT_EQ(Pages(m_target.pDesign, "CPU"), (Names{"Core", "IO"}));
}

TEST_F(TreePasteTest, SheetsPastedAtAnObjectThatHoldsNoSheetsAreRefused) {
    CStatus status;
    ClipBlock(WD_TREE_ITEMS, {m_design.pBoard->FindItem("IO", status)});
    // The design itself is passed as the target. It holds containers, not sheets, so the paste is
    // refused before anything is inserted, and without a message box.
    EXPECT_FALSE(m_target.pView->PasteData(nullptr, nullptr, m_target.pDesign, DROPEFFECT_NONE, FALSE));
    EXPECT_EQ(m_target.pView->GetInsertedCount(), 0);
    EXPECT_EQ(Pages(m_target.pDesign, "CPU"), (Names{"Core"}));
    EXPECT_FALSE(m_target.project.IsModified());
}

TEST_F(TreePasteTest, NoDragStartsFromASelectionWithASheetOpenUnderOneOfItsContainers) {
    const int nPower = m_source.Line("POWER", WD_KIND_ITEM_CONTAINER);
    CIndexedObArray power;
    // The array pairs a node with its line number, so the number must be the node's current one.
    power.Add(m_source.project.GetNode(nPower), static_cast<uint32_t>(nPower));
    // Opens POWER so that its sheet has a line of its own below it.
    m_source.project.ToggleContainers(power, FALSE);
    CStatus status;
    CDocument sheet;
    // The open sheet itself is not selected in this test, just its container; the check has to
    // look at what the selected containers hold.
    m_source.project.MarkInUse(m_design.pPower->FindItem("Supply", status), &sheet);
    const int nCpu = m_target.Line("CPU", WD_KIND_ITEM_CONTAINER);
    // Pressed on the open sheet's own container, and on another selected container.
    for (const int nFrom :
         {m_source.Line("POWER", WD_KIND_ITEM_CONTAINER), m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER)}) {
        // Selected anew for each round, because the press that begins a drag may itself change the
        // selection. No answer is scripted, so a drag that got as far as the drop question would
        // also fail in TearDown.
        m_source.Select(
            {m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER), m_source.Line("POWER", WD_KIND_ITEM_CONTAINER)});
        DragLine(m_source, nFrom, m_target, nCpu, false);
        EXPECT_TRUE(Pages(m_target.pDesign, "BOARD").empty()) << nFrom;
        EXPECT_TRUE(Pages(m_target.pDesign, "POWER").empty()) << nFrom;
    }
    EXPECT_EQ(Pages(m_source.pDesign, "BOARD"), (Names{"Main", "IO"}));
    // Dropped while the local sheet document still exists.
    m_source.project.ForgetUses();
}

// A copied list from a library stands below the library root line. It can be taken elsewhere, but
// its own design may neither cut nor delete it.
TEST_F(TreePasteTest, ALibraryCopyIsCopiedButNeverCutOrDeleted) {
    CStatus status;
    CModelDocument* pLibrary = m_engine.CreateModelDocument("mem:paste-library", status);
    CModelObject* pPart = pLibrary->CreateNamedList(status, "PART");
    ASSERT_NE(pPart, nullptr);
    ASSERT_NE(m_source.pDesign->ImportNamedListCopy(pPart, "lib.dsn", "PART"), nullptr);
    m_source.project.Build();
    int nRoot = -1;
    ASSERT_NE(m_source.project.LibraryRootLine(&nRoot), nullptr);
    // Opens the library root, so that its contents get lines; the check after it makes sure that
    // line nRoot + 1 exists before it is selected.
    m_source.project.ActivateLine(0, nRoot, 0);
    ASSERT_GT(m_source.project.GetCount(), nRoot + 1);
    m_source.Select({nRoot + 1});
    EXPECT_TRUE(m_source.pView->CanCopy());
    EXPECT_FALSE(m_source.pView->CanCut());
    EXPECT_FALSE(m_source.pView->CanDelete());
    // The counterpart: an ordinary container in the same view can be cut, so the refusals above
    // come from the library copy and not from the state of the view.
    m_source.Select({m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER)});
    EXPECT_TRUE(m_source.pView->CanCut());
    m_source.project.ClearSelection();
    EXPECT_FALSE(m_source.pView->CanCut());
}

TEST_F(TreePasteTest, ADuplicateThatDoesNotLoadStopsThePasteAndInsertsNothing) {
    // The target lists a drawing Gate that its file does not hold as a drawing.
    CStatus status;
    const FILETIME stamp{};
    // Adds a list entry under the name of the source's drawing. The paste therefore sees a
    // duplicate, but loading the existing one fails.
    ASSERT_NE(m_target.pDesign->GetDrawings()->AddFromStorage("Gate", stamp, stamp, status), nullptr);
    // Counted after the entry is added, so an unchanged count means that the paste neither added a
    // drawing nor removed the broken entry.
    const int nDrawings = m_target.pDesign->GetDrawings()->GetCount();
    ClipBlock(WD_TREE_DRAWINGS, {m_design.pGate});
    WdScriptMessageBoxAnswers({IDOK});
    m_target.pView->PasteSelection();
    // The one box is the load failure. No duplicate question is queued, as the paste must stop
    // before asking.
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(m_target.pDesign->GetDrawings()->GetCount(), nDrawings);
    EXPECT_FALSE(m_target.project.IsModified());
}
TEST_F(TreePasteTest, ACopyOfADesignHeldAsAModelDocumentCarriesItsListsAndDrawings) {
    m_source.Select({m_source.Line("Gate", WD_KIND_DRAWING33), m_source.Line("Logic", WD_KIND_NAMED_LIST),
                     m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER)});
    // Makes sure all three lines were found and selected; otherwise a format absent below could
    // simply mean an unselected line.
    ASSERT_EQ(SelectedLines(m_source.project).size(), 3u);
    COleDataSource source;
    StartTestDrag(m_source, source);
    for (int nFormat : {WD_TREE_CONTAINERS, WD_TREE_NAMED_LISTS, WD_TREE_DRAWINGS})
        EXPECT_TRUE(source.HasFormat(GetTreeClipboardFormat(nFormat))) << nFormat;
    // A format is present only when the selection has an object of its kind, and no sheet is
    // selected.
    EXPECT_FALSE(source.HasFormat(GetTreeClipboardFormat(WD_TREE_ITEMS)));
    EXPECT_EQ(m_source.pView->m_transferred.GetSize(), 3);
    EXPECT_EQ(CDesignTreeView::TransferState().pSourceDesign, m_source.pDesign);
    // The same selection of a design of another tree mode leaves the design's own lists and
    // drawings out.
    m_source.project.SetTreeMode(1);
    // A fresh data source, because the first one already caches the list and drawing formats and
    // would hide their absence.
    COleDataSource other;
    StartTestDrag(m_source, other);
    EXPECT_TRUE(other.HasFormat(GetTreeClipboardFormat(WD_TREE_CONTAINERS)));
    EXPECT_FALSE(other.HasFormat(GetTreeClipboardFormat(WD_TREE_NAMED_LISTS)));
    EXPECT_FALSE(other.HasFormat(GetTreeClipboardFormat(WD_TREE_DRAWINGS)));
    m_source.project.SetTreeMode(3);
}

// The transfer state outlives the views: a closed view that filled it takes its array along,
// one that did not leaves the other's.
TEST_F(TreePasteTest, AClosedTreeViewTakesOnlyItsOwnTransferredObjectsAlong) {
    m_source.Select({m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER)});
    COleDataSource source;
    StartTestDrag(m_source, source);
    // The state is shared by all tree views and holds a pointer into the filling view's own
    // member. It has to be cleared when that view closes, or it would point into a destroyed
    // object.
    CTreeTransferState& state = CDesignTreeView::TransferState();
    ASSERT_EQ(state.pTransferred, &m_source.pView->m_transferred);
    // The target's view did not fill the state, so closing it must leave the source's pointer in
    // place.
    m_target.pFrame.reset();
    EXPECT_EQ(state.pTransferred, &m_source.pView->m_transferred);
    m_source.pFrame.reset();
    EXPECT_EQ(state.pTransferred, nullptr);
}

// Selects a container, a named list and a line of no object class together: the first two are
// deleted, the third is passed over without stopping the others. No answer is scripted, so
// DeleteSelection must not raise a message box.
TEST_F(TreePasteTest, DeleteListsContainersAndNeverTheDesignsOwnLine) {
    const int nBoard = m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER);
    // Takes the first line that is no container, sheet, list or drawing; the loop ends as soon as
    // one is found.
    int nOther = -1;
    for (int i = 0; i < m_source.project.GetCount() && nOther < 0; ++i)
        if (!m_source.project.GetNode(i)->IsContainerNode() && !m_source.project.GetNode(i)->IsItemNode() &&
            !m_source.project.GetNode(i)->IsNamedListNode() && !m_source.project.GetNode(i)->IsDrawingNode())
            nOther = i;
    ASSERT_GE(nOther, 0);
    // The node is kept because its line number may shift when lines above it are deleted;
    // FindObject later searches by the pointer.
    CTreeNode* pOther = m_source.project.GetNode(nOther);
    const int nLogic = m_source.Line("Logic", WD_KIND_NAMED_LIST);
    ASSERT_GE(nLogic, 0);
    m_source.Select({nBoard, nOther, nLogic});
    m_source.pView->DeleteSelection();
    EXPECT_LT(m_source.Line("Logic", WD_KIND_NAMED_LIST), 0) << "the list goes";
    EXPECT_TRUE(Pages(m_source.pDesign, "BOARD").empty());
    EXPECT_EQ(Pages(m_source.pDesign, "POWER"), (Names{"Supply"}));
    EXPECT_GE(m_source.project.FindObject(pOther), 0) << "a line of no object class stays";
    EXPECT_TRUE(m_source.project.IsModified());
}

TEST_F(TreePasteTest, DragOverAnswersByFormatLineAndSourceAndTheKeys) {
    auto over = [](Side& side, COleDataObject& data, int nLine, DWORD dwKeys) {
        return side.pView->OnDragOver(&data, dwKeys, CPoint(40, nLine * kTreeLineHeight + 4));
    };
    // Containers from another design: move, or copy with Ctrl; from this design: nothing.
    m_source.Select({m_source.Line("POWER", WD_KIND_ITEM_CONTAINER)});
    COleDataSource containers;
    StartTestDrag(m_source, containers);
    COleDataObject data;
    data.Attach(&containers);
    const int nCpu = m_target.Line("CPU", WD_KIND_ITEM_CONTAINER);
    EXPECT_EQ(over(m_target, data, nCpu, 0), DROPEFFECT_MOVE);
    EXPECT_EQ(over(m_target, data, nCpu, MK_CONTROL), DROPEFFECT_COPY);
    // A design already holds its own containers, so dragging one within the same tree has no
    // meaning on any container line.
    EXPECT_EQ(over(m_source, data, m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER), 0), DROPEFFECT_NONE);

    // An item of this design: not onto its own line, a sibling or its own container; onto
    // another container of the same design it moves.
    CIndexedObArray lines;
    const int nBoard = m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER);
    lines.Add(m_source.project.GetNode(nBoard), static_cast<uint32_t>(nBoard));
    // Opening BOARD gives its sheets lines and shifts those below, so line numbers used from here
    // on are looked up afterwards.
    m_source.project.ToggleContainers(lines, FALSE);
    const int nIo = m_source.project.FindLineByName("IO", WD_KIND_PAGE, "BOARD");
    const int nMain = m_source.project.FindLineByName("Main", WD_KIND_PAGE, "BOARD");
    ASSERT_GE(nIo, 0);
    ASSERT_GE(nMain, 0);
    m_source.Select({nIo});
    COleDataSource items;
    // A second drag from the same view: the shared transfer state now describes the sheet and no
    // longer the container.
    StartTestDrag(m_source, items);
    COleDataObject itemData;
    itemData.Attach(&items);
    // Set by hand, as no mouse press began this drag. OnDragOver needs it to recognise the sheet's
    // own line, its siblings and its container.
    CDesignTreeView::s_nDragOriginLine = nIo;
    EXPECT_EQ(over(m_source, itemData, nIo, 0), DROPEFFECT_NONE);
    EXPECT_EQ(over(m_source, itemData, nMain, 0), DROPEFFECT_NONE);
    EXPECT_EQ(over(m_source, itemData, m_source.Line("BOARD", WD_KIND_ITEM_CONTAINER), 0), DROPEFFECT_NONE);
    EXPECT_EQ(over(m_source, itemData, m_source.Line("POWER", WD_KIND_ITEM_CONTAINER), 0), DROPEFFECT_MOVE);
    // An item line of another container takes it too.
    const int nPower = m_source.Line("POWER", WD_KIND_ITEM_CONTAINER);
    CIndexedObArray power;
    power.Add(m_source.project.GetNode(nPower), static_cast<uint32_t>(nPower));
    m_source.project.ToggleContainers(power, FALSE);
    const int nSupply = m_source.project.FindLineByName("Supply", WD_KIND_PAGE, "POWER");
    ASSERT_GE(nSupply, 0);
    // Opening POWER may have moved the IO line, so the origin is looked up again; a stale number
    // could name another line.
    CDesignTreeView::s_nDragOriginLine = m_source.project.FindLineByName("IO", WD_KIND_PAGE, "BOARD");
    EXPECT_EQ(over(m_source, itemData, nSupply, MK_CONTROL), DROPEFFECT_COPY);
    // A drawing line neither holds sheets nor stands inside a container, so there is no place for
    // the sheet to go.
    EXPECT_EQ(over(m_source, itemData, m_source.Line("Gate", WD_KIND_DRAWING33), 0), DROPEFFECT_NONE);
}

TEST_F(TreePasteTest, ANamedListArrivesWithItsMemberNamesAndADuplicateNameIsAskedAbout) {
    CStatus status;
    CModelObject* pOther = m_target.pDesign->CreateNamedList(status, "Other");
    ASSERT_NE(pOther, nullptr);
    // CLK is also a member of the source's list Logic, and a member name belongs to one list per
    // design. This is the clash the paste has to ask about.
    m_target.pDesign->AddNamedString(status, pOther, "CLK");
    m_target.project.Build();
    auto* pSource = new COleDataSource;
    CTreeBlockWriter lists(WD_TREE_NAMED_LISTS);
    lists.Write(m_design.pLogic);
    lists.CacheOn(pSource);
    pSource->SetClipboard();

    // Skips the clashing member name, not the list: Logic is still created and RST arrives with
    // it.
    AnswerQuestions({CTwoTextDlg::kThirdButton});
    m_target.pView->PasteSelection();
    CModelObject* pLogic = m_target.pDesign->LoadNamedList("Logic", status);
    ASSERT_NE(pLogic, nullptr) << std::hex << status.GetCode();
    const CString* pOwner = m_target.pDesign->FindMemberOwner("RST");
    ASSERT_NE(pOwner, nullptr);
    EXPECT_STREQ(*pOwner, "Logic");
    // Skipped: CLK stays the other list's.
    pOwner = m_target.pDesign->FindMemberOwner("CLK");
    ASSERT_NE(pOwner, nullptr);
    EXPECT_STREQ(*pOwner, "Other");
    EXPECT_TRUE(m_target.project.IsModified());
}

} // namespace
} // namespace wd::test
