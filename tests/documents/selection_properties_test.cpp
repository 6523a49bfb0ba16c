// The properties of several selected parts in one editor: a property whose values differ shows as
// varied, one they share shows its value; a value typed there is written into every part on OK;
// Cancel writes nothing and leaves the sheet unmodified. The same editor as a window that stays
// open beside the sheet: OK writes, Cancel does not, and a change of the selection or the sheet's
// end closes it without writing.
#include "dbcore/objects/model_object.h"
#include "dialogs/item_edit_dialog.h"
#include "documents/drawing/selection_properties.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "foundation/app_exception.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/property_items.h"
#include "graphics/shapes/shape_types.h"
#include "params/items/linked_prop_item.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/documents/documents_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/dialog_input.h"
#include "tests/support/when_idle.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// A sheet that can be made to refuse the edit a write of properties is recorded in, or to tell of
// a selection change when it starts one.
class CRefusingSheet : public CSheetDoc {
public:
    CEditCommand* NewObjectEditCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) override {
        if (m_bRefuseEdits)
            ThrowStatusException(CStatus(WD_E_GENERAL));
        if (m_bEditsNotify)
            NotifySelectionChanged();
        return CSheetDoc::NewObjectEditCommand(pFirst, bRepeatable, bUndoable);
    }
    BOOL m_bRefuseEdits = FALSE;
    BOOL m_bEditsNotify = FALSE;
};

std::string ThirdText(CModelObject* pPart) {
    CStatus status;
    return pPart->GetPropertyText("Third text", status).GetString();
}

class SelectionPropertiesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        wd_gen::CDesignShape shape;
        shape.nDivisor = 50;
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        m_pDoc = std::make_unique<CRefusingSheet>();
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
    // OK on the editor with a third text typed, after what happens first, writes nothing: one message
    // says so, no part has the text, the sheet stays unmodified and the OK is no edit that was applied.
    void ExpectAnOkThatWritesNothing(const std::function<void()>& first) {
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK, IDOK});
        Steps({[&] {
            SelectListRow(CItemEditDialog::kPropertyList, "Third text");
            ::SetWindowTextA(DialogItem(CItemEditDialog::kValueField), "T9");
            first();
            ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
        }});
        EXPECT_FALSE(EditSelectedObjectsProperties(m_pDoc.get(), nullptr));
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
        WdResetMessageBoxScript();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(ThirdText(m_design->m_parts[i]), "") << i;
        EXPECT_FALSE(m_pDoc->IsModified());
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
    std::unique_ptr<CRefusingSheet> m_pDoc;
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
        BOOL bExtraShown = FALSE;
        Steps({[&] {
            rows = ListRows(CItemEditDialog::kPropertyList);
            bExtraShown = ::IsWindowVisible(DialogItem(CItemEditDialog::kExtraButton));
            SelectListRow(CItemEditDialog::kPropertyList, "Third text");
            ::SetWindowTextA(DialogItem(CItemEditDialog::kValueField), "T9");
            ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(nButton), 0);
        }});
        EXPECT_EQ(EditSelectedObjectsProperties(m_pDoc.get(), nullptr), nButton == IDOK);
        EXPECT_EQ(RowOf(rows, "Name"), CLinkedPropItem::s_szVariedText);
        EXPECT_EQ(RowOf(rows, "Fixed"), "No");
        EXPECT_TRUE(bExtraShown) << "the editor offers its extra buttons";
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

// A part that leaves the selection while the editor is open may be gone.
TEST_F(SelectionPropertiesTest, AnOkAfterAPartLeftTheSelectionWritesNothingAndSaysSo) {
    ExpectAnOkThatWritesNothing(
        [&] { m_pDoc->Deselect(GetObjectShape(m_design->m_parts[0]), FALSE, FALSE); });
}

// A write that fails (the sheet refuses the edit that records it) is reported once and goes no
// further.
TEST_F(SelectionPropertiesTest, AFailedWriteIsReportedOnceAndGoesNoFurther) {
    m_pDoc->m_bRefuseEdits = TRUE;
    ExpectAnOkThatWritesNothing([] {});
}

// With the third text shown as a label of each part, a write that makes the label longer or
// shorter leaves the selection's bounds around the shapes as they are now, and repaints both
// where the selection stood and where it stands.
TEST_F(SelectionPropertiesTest, AWriteThatResizesShownLabelsRepaintsTheOldAndNewBounds) {
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"T", "A LONGER THIRD TEXT"}, {"A LONGER THIRD TEXT", "T"}};
    LOGFONT font{};
    font.lfHeight = 10;
    CStatus status;
    for (size_t i = 0; i < 3; ++i)
        ASSERT_NE(AddPropertyItemTo(m_design->m_parts[i], status, "Third text", font, 0), nullptr);
    const auto shapeBounds = [this] {
        CRect bounds;
        for (size_t i = 0; i < 3; ++i)
            bounds.UnionRect(bounds, GetObjectShape(m_design->m_parts[i])->m_rect);
        bounds.InflateRect(4, 4);
        return bounds;
    };
    const auto repainted = [this](const CRect& area) {
        return std::any_of(m_pView->m_hints.begin(), m_pView->m_hints.end(), [&](const RecordedHint& hint) {
            CRect both;
            return hint.lHint == kHintRepaintRect && both.UnionRect(hint.rect, area) && both == hint.rect;
        });
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        for (size_t i = 0; i < 3; ++i) {
            m_design->m_parts[i]->SetPropertyText(status, "Third text", c.from);
            static_cast<CBoxGroupShape*>(GetObjectShape(m_design->m_parts[i]))
                ->RebuildLabels(m_design->m_parts[i], m_pDoc.get());
        }
        m_pDoc->GetSelectionSet().RecalcBounds();
        CRect before;
        m_pDoc->GetSelectionSet().GetBounds(before);
        m_pView->m_hints.clear();
        Steps({[&] {
            SelectListRow(CItemEditDialog::kPropertyList, "Third text");
            ::SetWindowTextA(DialogItem(CItemEditDialog::kValueField), c.to);
            ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_TRUE(EditSelectedObjectsProperties(m_pDoc.get(), nullptr));
        CRect after;
        m_pDoc->GetSelectionSet().GetBounds(after);
        EXPECT_NE(after, before) << "the labels changed the shapes' size";
        EXPECT_EQ(after, shapeBounds());
        EXPECT_TRUE(repainted(before));
        EXPECT_TRUE(repainted(after));
    }
}

class SelectionPropertiesWindowTest : public SelectionPropertiesTest {
protected:
    void SetUp() override {
        SelectionPropertiesTest::SetUp();
        WdResetMessageBoxScript();
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        SelectionPropertiesTest::TearDown();
    }
    // Opens the window on the selection and types the value; the window stays open.
    HWND OpenAndType(LPCSTR lpszValue) {
        CItemEditDialog* pEditor = m_pDoc->GetPropertiesWindow().Open();
        if (pEditor == nullptr)
            return nullptr;
        HWND hEditor = pEditor->m_hWnd;
        m_rows = ListRows(CItemEditDialog::kPropertyList, hEditor);
        SelectListRow(CItemEditDialog::kPropertyList, "Third text", hEditor);
        ::SetDlgItemTextA(hEditor, CItemEditDialog::kValueField, lpszValue);
        return hEditor;
    }
    BOOL AnyPartWritten() const {
        for (size_t i = 0; i < 3; ++i)
            if (!ThirdText(m_design->m_parts[i]).empty())
                return TRUE;
        return FALSE;
    }

    std::vector<std::string> m_rows;
};

TEST_F(SelectionPropertiesWindowTest, OpensOnTheSelectionWritesOnOkAndNothingOnCancel) {
    for (const int nButton : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nButton);
        HWND hEditor = OpenAndType("T9");
        ASSERT_NE(hEditor, nullptr);
        EXPECT_EQ(RowOf(m_rows, "Name"), CLinkedPropItem::s_szVariedText);
        // A second open brings the same window forward.
        ASSERT_NE(m_pDoc->GetPropertiesWindow().Open(), nullptr);
        EXPECT_EQ(m_pDoc->GetPropertiesWindow().Open()->m_hWnd, hEditor);
        EXPECT_EQ(CItemEditDialog::GetOpenEditorCount(), 1);
        EXPECT_EQ(m_pDoc->GetPropertiesWindow().GetItem(), nullptr) << "the set is lent to the editor";
        ::SendMessageA(hEditor, WM_COMMAND, static_cast<WPARAM>(nButton), 0);
        EXPECT_FALSE(::IsWindow(hEditor));
        EXPECT_EQ(m_pDoc->GetPropertiesWindow().GetEditor(), nullptr);
        EXPECT_EQ(m_pDoc->GetPropertiesWindow().GetItem(), nullptr) << "the window holds no set";
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(ThirdText(m_design->m_parts[i]), nButton == IDOK ? "T9" : "");
        EXPECT_EQ(m_pDoc->IsModified(), nButton == IDOK);
    }
    EXPECT_EQ(ThirdText(m_design->m_parts[3]), "");
    // Once closed it opens again on the selection, with the written value.
    ASSERT_NE(OpenAndType("T9"), nullptr);
    EXPECT_EQ(RowOf(m_rows, "Third text"), "T9");
}

TEST_F(SelectionPropertiesWindowTest, ASelectionChangeOrTheSheetsEndClosesItWithoutWriting) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"deselect all", [this] { m_pDoc->DeselectAll(FALSE, FALSE, FALSE); }},
        {"one more part",
         [this] { m_pDoc->Select(GetObjectShape(m_design->m_parts[3]), kHitFigure, FALSE, FALSE, FALSE); }},
        {"the sheet closes", [this] { m_pDoc->OnCloseDocument(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < 3; ++i)
            m_pDoc->Select(GetObjectShape(m_design->m_parts[i]), kHitFigure, FALSE, FALSE, TRUE);
        HWND hEditor = OpenAndType("T9");
        ASSERT_NE(hEditor, nullptr);
        c.change();
        EXPECT_FALSE(::IsWindow(hEditor));
        EXPECT_EQ(CItemEditDialog::GetOpenEditorCount(), 0);
        EXPECT_FALSE(AnyPartWritten());
    }
}

TEST_F(SelectionPropertiesWindowTest, AnObjectThatLeftTheSelectionQuietlyIsNotWritten) {
    HWND hEditor = OpenAndType("T9");
    ASSERT_NE(hEditor, nullptr);
    // A quiet change sends no notice: the window stays, and its OK is refused with a report.
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    ASSERT_TRUE(::IsWindow(hEditor));
    WdScriptMessageBoxAnswers({IDOK});
    ::SendMessageA(hEditor, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_FALSE(AnyPartWritten());
    EXPECT_FALSE(m_pDoc->IsModified());
    ::DestroyWindow(hEditor);
}

// A write whose edit tells of a selection change still writes every part; the window closes after it.
TEST_F(SelectionPropertiesWindowTest, AWriteThatTellsOfASelectionChangeWritesEveryPart) {
    m_pDoc->m_bEditsNotify = TRUE;
    HWND hEditor = OpenAndType("T9");
    ASSERT_NE(hEditor, nullptr);
    ::SendMessageA(hEditor, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(::IsWindow(hEditor));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ThirdText(m_design->m_parts[i]), "T9") << i;
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(SelectionPropertiesWindowTest, NothingSelectedWithPropertiesOpensNothing) {
    EXPECT_TRUE(HasSelectedProperties(m_pDoc.get())) << "the parts selected have properties";
    m_pDoc->DeselectAll(FALSE, FALSE, FALSE);
    EXPECT_FALSE(HasSelectedProperties(m_pDoc.get()));
    EXPECT_EQ(m_pDoc->GetPropertiesWindow().Open(), nullptr);
    EXPECT_EQ(CItemEditDialog::GetOpenEditorCount(), 0);
}

} // namespace
} // namespace wd::test
