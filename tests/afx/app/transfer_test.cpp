// Data transfer in the test application: copy and paste carry the notes' private clipboard
// format, and a drag from one pane of a note to the other drops it there.
#include "tests/afx/app/app_fixture.h"

#include "platform/win/clipboard/clipboard.h"
#include "platform/win/kernel/global_memory.h"

namespace wd::test {
namespace {

using Transfer = AppTest;

TEST_F(Transfer, CopyAndPasteCarryThePrivateFormatBetweenDocuments) {
    CString pasted;
    BOOL available = FALSE;
    UINT pasteState = 0;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("abc"); },
        [&] { Command(ID_EDIT_COPY); },
        [&] {
            available = ::IsClipboardFormatAvailable(NoteClipboardFormat());
            Command(ID_FILE_NEW);
        },
        [&] {
            CToolBar& bar = MainFrame()->m_wndToolBar;
            pasteState = bar.GetButtonStyle(bar.CommandToIndex(ID_EDIT_PASTE));
            ClickToolButton(ID_EDIT_PASTE);
        },
        [&] {
            pasted = ActiveNote()->m_text;
            WdScriptMessageBoxAnswers({IDNO, IDNO});
        },
    });
    EXPECT_TRUE(available);
    EXPECT_FALSE(pasteState & TBBS_DISABLED);
    EXPECT_EQ(pasted, CString("abc"));
}

TEST_F(Transfer, ABlockCachedAgainForItsFormatStaysAndADragNeedsAWindow) {
    COleDataSource source;
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(hBlock, nullptr);
    source.CacheGlobalData(CF_TEXT, hBlock);
    source.CacheGlobalData(CF_TEXT, hBlock);
    EXPECT_EQ(::GlobalSize(hBlock), 8u) << "the block the source holds is not freed";
    HGLOBAL hOther = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    source.CacheGlobalData(CF_TEXT, hOther);
    EXPECT_EQ(::GlobalSize(hOther), 4u);

    COleDropSource dropSource;
    EXPECT_FALSE(dropSource.OnBeginDrag(nullptr));
}

TEST_F(Transfer, ADragFromOnePaneDropsTheNoteIntoTheOther) {
    CString text;
    int enters = -1, overs = -1, leaves = -1, drops = -1;
    HWND hCaptureAfter = nullptr;
    POINT from{30, 30}, to{40, 60};
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("xy"); },
        [&] {
            auto* pFrame = static_cast<CNoteFrame*>(MainFrame()->GetActiveFrame());
            pFrame->m_wndSplitter.GetPane(0, 0)->ClientToScreen(&from);
            pFrame->m_wndSplitter.GetPane(0, 1)->ClientToScreen(&to);
            Display().MoveMouse(from);
            Display().PressButton(from, display::MouseButton::Left);
            // Out of the start rectangle but still over the source pane: the drag begins.
            Display().MoveMouse(POINT{from.x + 10, from.y});
        },
        // Each later step runs inside the drag, so the moves reach it one by one.
        [&] { Display().MoveMouse(to); },
        [&] { Display().ReleaseButton(to, display::MouseButton::Left); },
        [&] {
            hCaptureAfter = ::GetCapture();
            auto* pFrame = static_cast<CNoteFrame*>(MainFrame()->GetActiveFrame());
            auto* pTarget = static_cast<CNoteScrollView*>(pFrame->m_wndSplitter.GetPane(0, 1));
            enters = pTarget->m_nEnters;
            overs = pTarget->m_nOvers;
            leaves = pTarget->m_nLeaves;
            drops = pTarget->m_nDrops;
            text = ActiveNote()->m_text;
            WdScriptMessageBoxAnswers({IDNO});
        },
    });
    // The pane is entered by the move onto it, hears the release over it, and the drop ends the
    // drag without a leave.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(text, CString("xy[xy]"));
    EXPECT_EQ(hCaptureAfter, nullptr) << "the drag gives the mouse back";
}

} // namespace
} // namespace wd::test
