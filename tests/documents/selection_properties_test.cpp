// The properties of several selected parts in one editor: a property whose values differ shows as
// varied, one they share shows its value; a value typed there is written into every part on OK;
// Cancel writes nothing and leaves the sheet unmodified.
#include "dbcore/objects/model_object.h"
#include "dialogs/item_edit_dialog.h"
#include "documents/drawing/selection_properties.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/shapes/shape_types.h"
#include "params/items/linked_prop_item.h"
#include "platform/win/controls/controls.h"
#include "tests/app/frame_fixture.h"
#include "tests/documents/documents_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/dialog_input.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

class SelectionPropertiesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        wd_gen::CDesignShape shape;
        shape.nDivisor = 50;
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        m_pDoc = std::make_unique<CSheetDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pDoc->SetGdiCache(&m_cache);
        m_pView = new HintView;
        m_pDoc->AddView(m_pView);
        CShapeRef ref(&m_design->Page(), nullptr, nullptr);
        ASSERT_TRUE(m_pDoc->OnOpenRequest(CDocOpenRequest(&ref)));
        ASSERT_GE(m_design->m_parts.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            m_pDoc->Select(GetObjectShape(m_design->m_parts[i]), kHitFigure, FALSE, FALSE, FALSE);
        ASSERT_EQ(m_pDoc->GetSelectionCount(), 3);
        m_pDoc->SetModifiedFlag(FALSE);
    }
    void TearDown() override {
        m_pDoc->RemoveView(m_pView);
        delete m_pView;
        m_pDoc.reset();
        m_design.reset();
        FrameTest::TearDown();
    }

    SelectionApp m_app;
    CGdiCache m_cache{15};
    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    std::unique_ptr<CSheetDoc> m_pDoc;
    HintView* m_pView = nullptr;
};

std::string RowOf(const std::vector<std::string>& rows, const std::string& name) {
    for (const std::string& row : rows)
        if (row.rfind(name + "\t", 0) == 0)
            return row.substr(name.size() + 1, row.find('\t', name.size() + 1) - name.size() - 1);
    return "<missing>";
}

TEST_F(SelectionPropertiesTest, VariedValuesShowAsSuchAndATypedValueReachesEveryPartOnOk) {
    for (const int nButton : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nButton);
        std::vector<std::string> rows;
        Steps({[&] {
            rows = ListRows(CItemEditDialog::kPropertyList);
            SelectListRow(CItemEditDialog::kPropertyList, "Third text");
            ::SetWindowTextA(DialogItem(CItemEditDialog::kValueField), "T9");
            ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(nButton), 0);
        }});
        EXPECT_EQ(EditSelectedObjectsProperties(m_pDoc.get(), nullptr), nButton == IDOK);
        EXPECT_EQ(RowOf(rows, "Name"), CLinkedPropItem::s_szVariedText);
        EXPECT_EQ(RowOf(rows, "Fixed"), "No");
        for (size_t i = 0; i < 3; ++i) {
            CStatus status;
            EXPECT_EQ(std::string(m_design->m_parts[i]->GetPropertyText("Third text", status).GetString()),
                      nButton == IDOK ? "T9" : "");
        }
        EXPECT_EQ(m_pDoc->IsModified(), nButton == IDOK);
    }
    // A part that was not selected keeps its text.
    CStatus status;
    EXPECT_EQ(m_design->m_parts[3]->GetPropertyText("Third text", status), CString());
}

} // namespace
} // namespace wd::test
