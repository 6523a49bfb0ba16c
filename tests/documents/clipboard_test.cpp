// Copy of the selection: a metafile picture on the clipboard that shows the selection from (0, 0),
// sized in tenths of a millimetre, and the objects as they were afterwards, also when one of them
// fails to draw.
#include "tests/documents/documents_fixture.h"

#include "platform/afx/gdi/gdi_object.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"

namespace wd::test {
namespace {

class ClipboardCopy : public DrawingDocTest {
protected:
    void SetUp() override {
        DrawingDocTest::SetUp();
        // The clipboard outlives a single test, so it is emptied; a picture left by an earlier
        // test would otherwise satisfy, or spoil, the checks for CF_METAFILEPICT.
        WdResetMessageBoxScript();
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    void TearDown() override {
        WdResetMessageBoxScript();
        DrawingDocTest::TearDown();
    }
    // The picture on the clipboard, played into a white bitmap of its size in pixels.
    std::vector<std::string> PlayedPicture(int cx, int cy, METAFILEPICT& rPicture) {
        // Stays empty, with rPicture untouched, when the clipboard cannot be opened or holds no
        // picture.
        std::vector<std::string> rows;
        if (!::OpenClipboard(nullptr))
            return rows;
        HANDLE hData = ::GetClipboardData(CF_METAFILEPICT);
        auto* pPicture = hData != nullptr ? static_cast<METAFILEPICT*>(GlobalLock(hData)) : nullptr;
        if (pPicture != nullptr) {
            // Copies the header only: the metafile behind hMF still belongs to the clipboard and
            // is not deleted here.
            rPicture = *pPicture;
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CBitmap bitmap;
            bitmap.CreateCompatibleBitmap(nullptr, cx, cy);
            CGdiObject* pOld = dc.SelectObject(&bitmap);
            dc.PatBlt(0, 0, cx, cy, WHITENESS);
            PlayMetaFile(dc.m_hDC, pPicture->hMF);
            for (int y = 0; y < cy; ++y) {
                std::string row;
                for (int x = 0; x < cx; ++x)
                    row += dc.GetPixel(x, y) == RGB(255, 255, 255) ? '.' : '#';
                rows.push_back(row);
            }
            // The bitmap is declared after the dc and so destroyed before it; it must be out of
            // the dc by then.
            dc.SelectObject(pOld);
            GlobalUnlock(hData);
        }
        ::CloseClipboard();
        return rows;
    }
};

TEST_F(ClipboardCopy, ThePictureShowsTheSelectionFromTheOrigin) {
    // The two frames span x 1000 to 1012 and y 500 to 506, hence 12 by 6 pixels. The second starts
    // at column 1008 - 1000 = 8 and row 502 - 500 = 2 of the picture.
    TestObj* pA = Add(CRect(1000, 500, 1006, 504));
    TestObj* pB = Add(CRect(1008, 502, 1012, 506));
    Add(CRect(0, 0, 50, 50)); // not selected: not in the picture
    // The two selection codes differ, so the checks at the end would notice a copy that gives
    // every object the same one.
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pB, 5, FALSE, FALSE, TRUE);
    m_doc->CopySelection();
    METAFILEPICT picture{};
    const std::vector<std::string> expected = {
        "######......", "#....#......", "#....#..####", "######..#..#", "........#..#", "........####",
    };
    EXPECT_EQ(PlayedPicture(12, 6, picture), expected);
    EXPECT_EQ(picture.mm, MM_ANISOTROPIC);
    // 12 by 6 pixels of the screen in tenths of a millimetre.
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    // Multiplied before dividing, to keep the integer division from losing the fraction: on a
    // screen 320 mm and 1280 pixels wide, 12 * 320 * 10 / 1280 = 30 tenths. The comparison allows
    // 1 for rounding.
    const int nTenthsX = 12 * screen.GetDeviceCaps(HORZSIZE) * 10 / screen.GetDeviceCaps(HORZRES);
    const int nTenthsY = 6 * screen.GetDeviceCaps(VERTSIZE) * 10 / screen.GetDeviceCaps(VERTRES);
    EXPECT_NEAR(picture.xExt, nTenthsX, 1);
    EXPECT_NEAR(picture.yExt, nTenthsY, 1);
    // Catches an extent left in pixels.
    EXPECT_GT(picture.xExt, 12);
    // Codes and places as they were.
    EXPECT_EQ(pA->m_nSelect, 2);
    EXPECT_EQ(pB->m_nSelect, 5);
    EXPECT_EQ(pA->m_rect, CRect(1000, 500, 1006, 504));
    EXPECT_EQ(pB->m_rect, CRect(1008, 502, 1012, 506));
}

TEST_F(ClipboardCopy, AnObjectThatFailsToDrawLeavesEveryObjectAsItWas) {
    TestObj* pA = Add(CRect(10, 10, 20, 20));
    TestObj* pB = Add(CRect(30, 10, 40, 20));
    pB->m_nThrowAfterDraws = 0;
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pB, 3, FALSE, FALSE, TRUE);
    // The failure is reported in one message box, which the script answers with OK.
    WdScriptMessageBoxAnswers({IDOK});
    m_doc->CopySelection();
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_EQ(pA->m_rect, CRect(10, 10, 20, 20));
    EXPECT_EQ(pB->m_rect, CRect(30, 10, 40, 20));
    EXPECT_EQ(pA->m_nSelect, 2);
    EXPECT_EQ(pB->m_nSelect, 3);
}

TEST_F(ClipboardCopy, NothingSelectedGivesAnEmptyPictureAndCutDeletes) {
    m_doc->CopySelection();
    METAFILEPICT picture{};
    // Only the header matters here, so the rows are dropped; the size merely gives the bitmap some
    // pixels.
    PlayedPicture(2, 2, picture);
    EXPECT_EQ(picture.xExt, 0);
    EXPECT_EQ(picture.yExt, 0);

    TestObj* pA = Add(CRect(10, 10, 20, 20));
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    m_doc->CutSelection();
    EXPECT_EQ(m_doc->CountObjects(), 0);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_METAFILEPICT));
    // A single undo brings the object back, so the cut counts as one step.
    EXPECT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(m_doc->CountObjects(), 1);
}

} // namespace
} // namespace wd::test
