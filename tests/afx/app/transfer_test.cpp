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
    int drops = -1;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("xy"); },
        [&] {
            auto* pFrame = static_cast<CNoteFrame*>(MainFrame()->GetActiveFrame());
            CWnd* pLeft = pFrame->m_wndSplitter.GetPane(0, 0);
            CWnd* pRight = pFrame->m_wndSplitter.GetPane(0, 1);
            POINT from{30, 30}, to{40, 60};
            pLeft->ClientToScreen(&from);
            pRight->ClientToScreen(&to);
            Display().MoveMouse(from);
            Display().PressButton(from, display::MouseButton::Left);
            for (int i = 1; i <= 4; ++i)
                Display().MoveMouse(
                    POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
            Display().ReleaseButton(to, display::MouseButton::Left);
        },
        [&] {
            auto* pFrame = static_cast<CNoteFrame*>(MainFrame()->GetActiveFrame());
            drops = static_cast<CNoteScrollView*>(pFrame->m_wndSplitter.GetPane(0, 1))->m_nDrops;
            text = ActiveNote()->m_text;
            WdScriptMessageBoxAnswers({IDNO});
        },
    });
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(text, CString("xy[xy]"));
}

} // namespace
} // namespace wd::test
