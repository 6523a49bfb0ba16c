// The texts of placed objects: a part pin's name, number and signal type under the label of its
// kind, unchanged by Cancel; a symbol's text selected as the dialog opens, its colour in a list
// that shows each colour, both taken on OK and kept on Cancel.
#include "dbcore/objects/model_object.h"
#include "dialogs/object_text_dialogs.h"
#include "dialogs/owner_draw_lists.h"
#include "elements/instances/instance_element.h"
#include "tests/app/frame_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/dialog_input.h"
#include "tests/support/when_idle.h"

#include <string>

namespace wd::test {
namespace {

// Reads at most 255 characters; the buffer starts empty, so a missing control gives "".
std::string Text(UINT nId) {
    char text[256] = "";
    ::GetWindowTextA(DialogItem(nId), text, sizeof text);
    return text;
}

// The property is looked up by a name from the string resources, so the tests name it by its
// resource number and not by a fixed text.
CString Property(CModelObject* pObject, UINT nNameId) {
    CString name;
    name.LoadString(nNameId);
    CStatus status;
    return pObject->GetPropertyText(name, status);
}

class ObjectTextDialogs : public FrameTest {};

TEST_F(ObjectTextDialogs, APinsTextsShowUnderTheLabelOfItsKind) {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 50;
    wd_gen::CGeneratedDesign design(shape);
    CModelObject* pPart = design.m_parts[0]->GetPin(0);
    ASSERT_NE(pPart, nullptr);
    ASSERT_EQ(pPart->Kind(), 16);
    CInstanceTextDlg dialog(pPart, nullptr, nullptr);
    // The texts are copied out while the dialog is open, because its controls are gone once
    // DoModal returns.
    std::string first, second, kind;
    Steps({[&] {
        first = Text(CInstanceTextDlg::kFirstText);
        second = Text(CInstanceTextDlg::kSecondText);
        kind = Text(CInstanceTextDlg::kKindLabel);
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(first, Property(pPart, 3495).GetString());
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(second, Property(pPart, 3496).GetString());
    CString partLabel;
    partLabel.LoadString(2172);
    EXPECT_EQ(kind, partLabel.GetString());
    EXPECT_EQ(dialog.m_strThird, Property(pPart, 3497));
}

TEST_F(ObjectTextDialogs, ASymbolsTextAndColourAreTakenOnOkAndKeptOnCancel) {
    // Both rounds make the same changes in the dialog, so the button alone decides whether they
    // reach its members.
    for (const int nButton : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nButton);
        // The low byte of 0x1203 is 3, the entry expected to be current; the 0x12 above it must
        // not disturb the choice.
        CSymbolTextDlg dialog(0x1203, "GND", nullptr);
        DWORD selection = 0;
        BOOL bColorList = FALSE;
        int nShown = -1;
        Steps({[&] {
            // Read before the text is changed. EM_GETSEL packs the start in the low word and the
            // end in the high word, so "GND" wholly selected gives 0 and 3.
            selection =
                static_cast<DWORD>(::SendMessageA(DialogItem(CSymbolTextDlg::kTextField), EM_GETSEL, 0, 0));
            HWND hList = DialogItem(CSymbolTextDlg::kColorList);
            // Only a window that already has a permanent object is found this way, so a plain
            // combo box without the owner-drawn class would give null here.
            auto* pList = dynamic_cast<COwnerDrawList*>(CWnd::FromHandlePermanent(hList));
            bColorList = pList != nullptr && pList->IsColorList();
            nShown = static_cast<int>(::SendMessageA(hList, CB_GETCURSEL, 0, 0));
            ::SendMessageA(hList, CB_SETCURSEL, 5, 0);
            ::SetWindowTextA(DialogItem(CSymbolTextDlg::kTextField), "VCC");
            ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(nButton), 0);
        }});
        EXPECT_EQ(dialog.DoModal(), nButton);
        EXPECT_EQ(selection, MAKELONG(0, 3)) << "the whole text is selected";
        EXPECT_TRUE(bColorList);
        EXPECT_EQ(nShown, 3) << "the value's low byte";
        EXPECT_EQ(dialog.m_strText, nButton == IDOK ? "VCC" : "GND");
        // OK replaces the whole value: the result is 5, not 0x1205, so the upper byte is not
        // carried over. Cancel leaves all of 0x1203.
        EXPECT_EQ(dialog.m_nValue, nButton == IDOK ? 5 : 0x1203);
    }
}

} // namespace
} // namespace wd::test
