// The design type view: pasting the document's own content reads the block whole before it
// replaces anything; a block that does not read leaves the content and the last command.
#include "platform/afx/documents/create_context.h"
#include "platform/afx/files/mem_file.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/commands/edit_command.h"
#include "views/design_type_view.h"

#include <cstring>
#include <vector>

namespace wd::test {
namespace {

std::vector<BYTE> RecordsOf(CDrawingPage& page) {
    CMemFile file;
    CStatus status;
    page.SaveElementContainer(status, &file);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(hBlock), bytes.data(), bytes.size());
    ::GlobalUnlock(hBlock);
    return hBlock;
}

class DesignTypeView : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        OpenSheet();
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        context.m_pNewViewClass = RUNTIME_CLASS(CDesignTypeViewBase);
        m_pDesignView =
            static_cast<CDesignTypeViewBase*>(m_frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
        ASSERT_NE(m_pDesignView, nullptr);
    }
    CDesignTypeViewBase* m_pDesignView = nullptr;
};

TEST_F(DesignTypeView, ABlockThatDoesNotReadLeavesTheContentAndItsUndo) {
    const std::vector<BYTE> before = RecordsOf(Page());
    m_doc->SetLastCommand(m_doc->NewAddCommand(nullptr, TRUE, TRUE));
    CEditCommand* pCommand = m_doc->GetLastCommand();
    ASSERT_NE(pCommand, nullptr);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> cut(before.begin(), before.begin() + before.size() / 2);
    std::vector<BYTE> foreign = {0x4d, 0x5a, 0x90, 0x00, 1, 2, 3, 4};
    for (const Case& c : {Case{"cut in half", cut}, Case{"another kind", foreign}}) {
        HGLOBAL hBlock = BlockOf(c.bytes);
        CStatus status;
        EXPECT_FALSE(m_pDesignView->ReplaceContent(hBlock, status)) << c.what;
        ::GlobalFree(hBlock);
        EXPECT_TRUE(RecordsOf(Page()) == before) << c.what << ": the old content stays";
        EXPECT_EQ(m_doc->GetLastCommand(), pCommand) << c.what << ": Undo stays";
    }
    // A whole block of the same kind replaces the content; the last command goes with the old.
    HGLOBAL hBlock = BlockOf(before);
    CStatus status;
    EXPECT_TRUE(m_pDesignView->ReplaceContent(hBlock, status));
    ::GlobalFree(hBlock);
    EXPECT_EQ(m_doc->GetLastCommand(), nullptr);
}

} // namespace
} // namespace wd::test
