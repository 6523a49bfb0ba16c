// Blocks: the block record bound to a block and unbound as the tool's template, the block dialog
// (an empty name keeps it open on the name field; it deletes only a record of its own).
#include "dbcore/typed_value.h"
#include "dialog_fixture.h"
#include "elements/edit_session.h"
#include "elements/kind12_element.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/shape_classes.h"
#include "platform/afx/files/mem_file.h"
#include "tests/generator/design_generator.h"

namespace {

using wd::test::Steps;

std::vector<BYTE> RecordOf(CModelObject* pElement) {
    CMemFile file;
    CStatus status;
    pElement->Save(status, &file);
    EXPECT_FALSE(status.IsFailure());
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

CString Property(CModelObject* p, unsigned nId) {
    CStatus status;
    return p->GetPropertyText(AttrPropertyName(nId), status);
}

wd_gen::CDesignShape QuickShape() {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 1000;
    return shape;
}

class BlockTest : public ShapeDialogTest {
protected:
    BlockTest() : m_design(QuickShape()) {
        RegisterShapeClasses();
        CStatus status;
        const int32_t bounds[4] = {0, 0, 100, 60};
        m_pBlock = static_cast<CKind12Element*>(
            m_design.Page().AddKind12ElementAt(status, "B1", bounds, 1000, 1000, 0, 0, 48));
        EXPECT_NE(m_pBlock, nullptr);
    }
    // The page's element of kinds 12 and 13 with the id (a replay may have put another object in
    // the place of the one there was).
    CModelObject* InstanceById(int32_t nId) {
        const CShortPtrArray& list = m_design.Page().GetList(CDrawingPage::kInstances);
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* p = dynamic_cast<CTableElement*>(static_cast<CModelObject*>(list.GetAt(i))))
                if (p->GetElementId() == nId)
                    return p;
        return nullptr;
    }

    wd_gen::CGeneratedDesign m_design;
    CKind12Element* m_pBlock = nullptr;
};

// A record that tells when it is deleted.
class CWatchedRecord : public CNamedRecord {
public:
    CWatchedRecord(BOOL* pDeleted) : CNamedRecord(CString(), 2), m_pDeleted(pDeleted) {}
    ~CWatchedRecord() override { *m_pDeleted = TRUE; }
    BOOL* m_pDeleted;
};

} // namespace

TEST_F(BlockTest, ARecordLoadsTheBlocksValuesAndAppliesThemBack) {
    CStatus status;
    m_pBlock->SetPropertyText(status, AttrPropertyName(kBlockFirstTextProperty), "DEF");
    CNamedRecord record(m_pBlock);
    EXPECT_TRUE(record.IsBound());
    EXPECT_EQ(record.m_firstText, CString("DEF"));
    record.m_name = "ALU";
    record.m_nKindValue = 1;
    record.m_secondText = "LIB";
    record.m_thirdText = "see sheet 3";
    record.Apply();
    EXPECT_EQ(Property(m_pBlock, kBlockNameProperty), CString("ALU"));
    EXPECT_EQ(m_pBlock->GetBuiltinPropertyValue(AttrPropertyName(kBlockKindProperty), status).GetEnumValue(),
              1);
    EXPECT_EQ(Property(m_pBlock, kBlockSecondTextProperty), CString("LIB"));
    EXPECT_EQ(Property(m_pBlock, kBlockThirdTextProperty), CString("see sheet 3"));

    CNamedRecord again(m_pBlock);
    EXPECT_EQ(again.m_name, CString("ALU"));
    EXPECT_EQ(again.m_nKindValue, 1);
    EXPECT_EQ(again.m_thirdText, CString("see sheet 3"));

    // A copy is unbound; a tool record applied to a new block gives it its values.
    CNamedRecord copy(again);
    EXPECT_FALSE(copy.IsBound());
    CStatus s;
    const int32_t bounds[4] = {0, 0, 40, 40};
    auto* pNew = m_design.Page().AddKind12ElementAt(s, "B2", bounds, 200, 200, 0, 0, 48);
    copy.SetObject(pNew);
    EXPECT_EQ(Property(pNew, kBlockThirdTextProperty), CString("see sheet 3"));
    EXPECT_EQ(copy.m_pProperties, nullptr);
}

TEST_F(BlockTest, AnApplyInsideAnEditSessionIsUndoneByteForByte) {
    const int32_t nId = m_pBlock->GetElementId();
    const std::vector<BYTE> before = RecordOf(m_pBlock);
    CStatus status;
    CEditSession::Begin(&m_design.Page(), status);
    ASSERT_EQ(status.GetCode(), 0u);
    CNamedRecord record(m_pBlock);
    record.m_name = "CPU";
    record.m_nKindValue = 0;
    record.m_thirdText = "note";
    record.Apply();
    const std::vector<BYTE> after = RecordOf(m_pBlock);
    ASSERT_NE(after, before);
    CEditSession::ProcessRecords(&m_design.Page(), status);
    CModelObject* pBack = InstanceById(nId);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(RecordOf(pBack), before);
    EXPECT_NE(Property(pBack, kBlockNameProperty), CString("CPU"));
    CEditSession::ProcessRecords(&m_design.Page(), status);
    EXPECT_EQ(RecordOf(InstanceById(nId)), after);
    CEditSession::End(&m_design.Page(), status);
}

TEST_F(BlockTest, TheDialogKeepsAnEmptyNameOpenWithTheFocusOnItAndAppliesAName) {
    const CString before = Property(m_pBlock, kBlockNameProperty);
    CBlockDlg dialog(m_pBlock, nullptr, nullptr);
    BOOL bOpenAfterEmpty = FALSE;
    int nFocus = 0;
    CString shownName;
    int nShownKind = -1;
    Steps({
        [&] {
            char text[64];
            ::GetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, text, sizeof text);
            shownName = text;
            for (int i = 0; i < 3; ++i)
                if (::IsDlgButtonChecked(dialog.m_hWnd, static_cast<int>(kBlockKindRadio) + i))
                    nShownKind = i;
            ::SetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, "");
            ::SetFocus(::GetDlgItem(dialog.m_hWnd, kBlockKindRadio));
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&] {
            bOpenAfterEmpty = ::IsWindow(dialog.m_hWnd) && ::IsWindowVisible(dialog.m_hWnd);
            nFocus = ::GetDlgCtrlID(::GetFocus());
            Screenshot(dialog.m_hWnd, "graphics_block_dialog.png");
            ::SetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, "REGS");
            ::CheckRadioButton(dialog.m_hWnd, kBlockKindRadio, kBlockKindRadio + 2, kBlockKindRadio + 1);
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownName, before);
    EXPECT_NE(nShownKind, -1);
    EXPECT_TRUE(bOpenAfterEmpty);
    EXPECT_EQ(nFocus, static_cast<int>(kBlockNameEdit));
    EXPECT_EQ(Property(m_pBlock, kBlockNameProperty), CString("REGS"));
    CStatus status;
    EXPECT_EQ(m_pBlock->GetBuiltinPropertyValue(AttrPropertyName(kBlockKindProperty), status).GetEnumValue(),
              1);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(BlockTest, TheToolsRecordShowsTheDefaultsTakesTheValuesAndStaysTheCallers) {
    BOOL bDeleted = FALSE;
    auto* pRecord = new CWatchedRecord(&bDeleted);
    CString shownName;
    int nShownKind = -1;
    {
        CBlockDlg dialog(pRecord, nullptr);
        Steps({
            [&] {
                char text[64];
                ::GetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, text, sizeof text);
                shownName = text;
                for (int i = 0; i < 3; ++i)
                    if (::IsDlgButtonChecked(dialog.m_hWnd, static_cast<int>(kBlockKindRadio) + i))
                        nShownKind = i;
                ::SetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, "NEWBLK");
                ::CheckRadioButton(dialog.m_hWnd, kBlockKindRadio, kBlockKindRadio + 2, kBlockKindRadio);
                dialog.SendMessage(WM_COMMAND, IDOK, 0);
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_FALSE(shownName.IsEmpty()) << "the default name";
    EXPECT_EQ(nShownKind, 2);
    ASSERT_FALSE(bDeleted) << "the record belongs to the tool";
    EXPECT_EQ(pRecord->m_name, CString("NEWBLK"));
    EXPECT_EQ(pRecord->m_nKindValue, 0);
    delete pRecord;
    EXPECT_TRUE(bDeleted);
}
