// The pin record dialogs driven as a user would: the range-name check, the type that decides
// whether a name may be hidden, the line forms, texts that cannot be edited for an owner shape, and
// the pin row's three numbers.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/model_engine.h"
#include "dialogs/attr_record_dialogs.h"
#include "dialogs/design_list.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/numbered_record_dialog.h"
#include "elements/instances/instance_pin.h"
#include "elements/instances/kind12_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "graphics/objects/line.h"
#include "graphics/shapes/attr_record.h"
#include "params/items/text_prop_item.h"
#include "params/sets/param_set.h"
#include "platform/afx/core/exception.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Gives whichever window is active when it is called. While an editor is open over a pin dialog
// this is the editor, so a step must not assume which dialog it acts on.
HWND Dialog() {
    return ::GetActiveWindow();
}

// Looked up in the active dialog at each call; null if that dialog has no such control.
HWND Item(UINT nId) {
    return ::GetDlgItem(Dialog(), static_cast<int>(nId));
}

// Reads at most 255 characters. The buffer starts empty, so a missing control gives an empty text.
CString Text(UINT nId) {
    char text[256] = "";
    ::GetWindowTextA(Item(nId), text, sizeof text);
    return text;
}

// Selects the entry whose item data is the value and tells the dialog, as a user's choice would.
void Choose(UINT nList, int nValue) {
    // CB_SETCURSEL sends no notification of its own, so CBN_SELCHANGE is sent by hand afterwards;
    // without it the dialog would not update the controls that depend on the choice. If no entry
    // carries the value, the old selection stays and the notification is sent all the same.
    HWND hList = Item(nList);
    const auto nCount = static_cast<int>(::SendMessageA(hList, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
        if (::SendMessageA(hList, CB_GETITEMDATA, i, 0) == nValue)
            ::SendMessageA(hList, CB_SETCURSEL, i, 0);
    ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(nList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

// Gives the item data of the selected entry, the same value that Choose looks for, and not its
// position in the list.
int Chosen(UINT nList) {
    return SelectedListValue(Item(nList));
}

// A line that reports any type it is given, so that a dialog can be opened on an owner of a chosen
// type without building the real shape.
class TypedShape : public CDrawLine {
public:
    explicit TypedShape(int nType) : m_nType(nType) {}
    int GetType() const override { return m_nType; }
    int m_nType;
};

class AttrRecordDialogs : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Answers and boxes left over from an earlier test would otherwise be counted in this one.
        WdResetMessageBoxScript();
    }
    void TearDown() override {
        // Runs before the base class tears the frame down. A box that no test scripted an answer
        // for fails the test here, even if the test itself never looks at the boxes.
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        FrameTest::TearDown();
    }
    // The signal pin IN of a block B1 placed on the design's page.
    static CPin* BlockPin(wd_gen::CGeneratedDesign& design) {
        CStatus status;
        const int32_t bounds[4] = {0, 0, 100, 60};
        auto* pBlock = static_cast<CKind12Element*>(
            design.Page().AddKind12ElementAt(status, "B1", bounds, 1000, 1000, 0, 0, 48));
        // A block that could not be placed gives a null pin, which the tests assert on before they
        // go on.
        return pBlock != nullptr ? pBlock->AddSignalPin(status, "IN", 2, 0, 0, 0, 0, 1) : nullptr;
    }
};

// The pin dialog opens on the record's form of name: plain or ranged, one of the two checked.
TEST_F(AttrRecordDialogs, ThePinDialogOpensOnTheRecordsFormOfName) {
    for (const int nRanged : {0, 1}) {
        SCOPED_TRACE(nRanged);
        CAttrRecord record("A", "1", 0, 0, 1, 0, 4, kAttrLabelDistance);
        record.m_nRanged = nRanged;
        CObjectDlg4053 dialog(&record, nullptr, nullptr);
        bool bPlain = false, bRange = false;
        char caption[64] = "";
        // The steps are handed over before DoModal, which does not return until the dialog closes.
        // The closing command is posted and not sent, so that the step finishes before the dialog
        // goes away.
        Steps({[&] {
            bPlain = ::IsDlgButtonChecked(Dialog(), WD_ATTR_PLAIN_NAME) == BST_CHECKED;
            bRange = ::IsDlgButtonChecked(Dialog(), WD_ATTR_RANGE_NAME) == BST_CHECKED;
            ::GetWindowTextA(Dialog(), caption, sizeof caption);
            ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_STREQ(caption, "Pin Options") << "a record bound to no pin sets the options of pins to come";
        // Both buttons are compared, so a dialog that checks neither or both fails too.
        EXPECT_EQ(bPlain, nRanged == 0);
        EXPECT_EQ(bRange, nRanged == 1);
    }
}

// The type list opens on the record's type, the first of the list as well as the last.
TEST_F(AttrRecordDialogs, ThePinDialogOpensOnTheRecordsType) {
    for (const int nType : {0, 7}) {
        SCOPED_TRACE(nType);
        CAttrRecord record("A", "1", 0, 0, 1, 0, nType, kAttrLabelDistance);
        CObjectDlg4053 dialog(&record, nullptr, nullptr);
        // No type has this value, so a step that never ran cannot pass for type 0.
        int nShown = -1;
        Steps({[&] {
            nShown = Chosen(WD_ATTR_TYPE_LIST);
            ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(nShown, nType);
    }
}

TEST_F(AttrRecordDialogs, ARangeNameIsCheckedBeforeThePinDialogCloses) {
    // One answer for the one box expected, raised by the name without a range.
    WdScriptMessageBoxAnswers({IDOK});
    CAttrRecord record("A", "1", 0, 0, 1, 0, 4, kAttrLabelDistance);
    CObjectDlg4053 dialog(&record, nullptr, nullptr);
    BOOL bStayed = FALSE;
    HWND hFocus = nullptr, hName = nullptr;
    // The first step asks for the range form with the name "DATA", which has no range, so OK must
    // be refused. CheckDlgButton changes one button only, hence plain is unchecked by hand.
    Steps({[&] {
               ::SetWindowTextA(Item(WD_ATTR_NAME_FIELD), "DATA");
               ::CheckDlgButton(Dialog(), WD_ATTR_PLAIN_NAME, BST_UNCHECKED);
               ::CheckDlgButton(Dialog(), WD_ATTR_RANGE_NAME, BST_CHECKED);
               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               // The second step runs only with the dialog still open; it records that, and where
               // the focus went, before it enters a name with a range and confirms again.
               bStayed = Dialog() != nullptr && Item(WD_ATTR_NAME_FIELD) != nullptr;
               hFocus = ::GetFocus();
               hName = Item(WD_ATTR_NAME_FIELD);
               ::SetWindowTextA(hName, "DATA[0:7]");
               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(hFocus, hName) << "the focus goes back to the name";
    // Exactly one box: the first OK raised it and the second did not.
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(record.m_name, CString("DATA[0:7]"));
    EXPECT_EQ(record.m_nRanged, 1);
}

TEST_F(AttrRecordDialogs, OnlyTheNameTypeMayHideItsNameAndTheLineFormsMapToTheRecord) {
    // Wedge and dot are both set, which the style list shows as value 6, and type 7 starts with
    // its name hidden.
    CAttrRecord record("A", "1", 1, 1, 0, 0, 7, kAttrLabelDistance);
    CObjectDlg4053 dialog(&record, nullptr, nullptr);
    int nShownStyle = -1;
    // Each flag starts opposite to the value expected of it, so a step that is skipped makes the
    // test fail.
    BOOL bEnabledFor7 = FALSE, bEnabledFor4 = TRUE, bCheckedFor4 = FALSE, bNameFormChosen = FALSE;
    Steps({[&] {
        nShownStyle = Chosen(WD_ATTR_STYLE_LIST);
        // A record bound to no object chooses its name's form.
        bNameFormChosen =
            ::IsWindowEnabled(Item(WD_ATTR_PLAIN_NAME)) && ::IsWindowEnabled(Item(WD_ATTR_RANGE_NAME));
        bEnabledFor7 = ::IsWindowEnabled(Item(WD_ATTR_NAME_SHOWN));
        // Leaving type 7 must both disable the check box and check it. The record started with a
        // hidden name, and after OK it is expected to hold a visible one.
        Choose(WD_ATTR_TYPE_LIST, 4);
        bEnabledFor4 = ::IsWindowEnabled(Item(WD_ATTR_NAME_SHOWN));
        bCheckedFor4 = ::IsDlgButtonChecked(Dialog(), WD_ATTR_NAME_SHOWN) == BST_CHECKED;
        // Style 4 stands for no wedge, no dot and a label distance of 10, which the record checks
        // below confirm.
        Choose(WD_ATTR_STYLE_LIST, 4);
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(nShownStyle, 6) << "wedge and dot together";
    EXPECT_TRUE(bNameFormChosen);
    EXPECT_TRUE(bEnabledFor7);
    EXPECT_FALSE(bEnabledFor4);
    EXPECT_TRUE(bCheckedFor4) << "another type always shows its name";
    EXPECT_EQ(record.m_nTypeCode, 4);
    EXPECT_EQ(record.m_nNameVisible, 1);
    EXPECT_EQ(record.m_nInnerWedge, 0);
    EXPECT_EQ(record.m_nDot, 0);
    EXPECT_EQ(record.m_nLabelDistance, 10);

    struct Case {
        int nValue, nWedge, nDot, nDistance;
    };
    // Values 0, 1, 2 and 6 set the wedge and dot in their four combinations and keep the distance
    // at 30; values 4 and 8 clear both and differ in the distance, 10 or 0.
    for (const Case c : {Case{0, 0, 0, 30}, Case{1, 1, 0, 30}, Case{2, 0, 1, 30}, Case{6, 1, 1, 30},
                         Case{4, 0, 0, 10}, Case{8, 0, 0, 0}}) {
        // Starts with wedge and dot set and distance 10, so a value has to clear what it does not
        // want. For value 0 both must go to 0 and the distance to 30.
        CAttrRecord styled("A", "1", 1, 1, 1, 0, 4, 10);
        ApplyStyleValue(styled, c.nValue);
        EXPECT_EQ(styled.m_nInnerWedge, c.nWedge) << c.nValue;
        EXPECT_EQ(styled.m_nDot, c.nDot) << c.nValue;
        EXPECT_EQ(styled.m_nLabelDistance, c.nDistance) << c.nValue;
        // The way back must give the same value; the distance is what tells 0, 4 and 8 apart,
        // since wedge and dot are clear in all three.
        EXPECT_EQ(StyleValueOf(styled), c.nValue);
    }
}

// The plain style, the list's first entry, is shown and taken like any other.
TEST_F(AttrRecordDialogs, ThePlainStyleIsShownAndTakenLikeTheOthers) {
    struct Case {
        int nFrom, nTo;
    };
    // Each direction has the plain style once as the opening value and once as the choice, so a
    // value of 0 must not be mistaken for nothing selected.
    for (const Case c : {Case{0, 6}, Case{6, 0}}) {
        SCOPED_TRACE(c.nFrom);
        CAttrRecord record("A", "1", 1, 1, 1, 0, 4, 30);
        // The record is built in style 6; this puts it into the opening style of the case.
        ApplyStyleValue(record, c.nFrom);
        CObjectDlg4053 dialog(&record, nullptr, nullptr);
        int nShown = -1;
        Steps({[&] {
            nShown = Chosen(WD_ATTR_STYLE_LIST);
            Choose(WD_ATTR_STYLE_LIST, c.nTo);
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(nShown, c.nFrom);
        EXPECT_EQ(StyleValueOf(record), c.nTo);
    }
}

TEST_F(AttrRecordDialogs, TextsOfAnOwnerShapeOtherThanAnAttributeTextStayAsTheyWere) {
    // Only the type 0xFFEF leaves the texts editable; the other stands for any different owner.
    for (const int nType : {0x0001, 0xFFEF}) {
        CAttrRecord record("CLK", "7", 0, 0, 1, 0, 4, kAttrLabelDistance);
        TypedShape owner(nType);
        CObjectDlg4053 dialog(&record, &owner, nullptr);
        BOOL bEnabled = FALSE, bNumberEnabled = FALSE;
        CString shown;
        // SetWindowText works on a disabled control too, so "RST" gets into the field in both
        // cases. For type 0x0001 the record must still keep "CLK" after OK, which shows that the
        // dialog does not take the text back merely because the field holds one.
        Steps({[&] {
            bEnabled = ::IsWindowEnabled(Item(WD_ATTR_NAME_FIELD));
            bNumberEnabled = ::IsWindowEnabled(Item(WD_ATTR_NUMBER_FIELD));
            shown = Text(WD_ATTR_NAME_FIELD);
            ::SetWindowTextA(Item(WD_ATTR_NAME_FIELD), "RST");
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const bool bEditable = nType == 0xFFEF;
        EXPECT_EQ(bEnabled, bEditable);
        EXPECT_EQ(bNumberEnabled, bEditable);
        // A text that cannot be edited is not shown either: the field is empty although the record
        // holds "CLK".
        EXPECT_EQ(shown, CString(bEditable ? "CLK" : ""));
        EXPECT_EQ(record.m_name, CString(bEditable ? "RST" : "CLK"));
    }
}

TEST_F(AttrRecordDialogs, TheBlockPinDialogTakesNameRangeAndTypeWithTypesUpToSix) {
    CBlockPinRecord record("IN", "", 0, 2);
    CTextDlg4129 dialog(&record, nullptr);
    CString caption;
    int nTypes = 0;
    BOOL bPlainAtStart = FALSE;
    Steps({[&] {
        bPlainAtStart = ::IsDlgButtonChecked(Dialog(), WD_ATTR_PLAIN_NAME) == BST_CHECKED;
        char text[64] = "";
        ::GetWindowTextA(Dialog(), text, sizeof text);
        caption = text;
        // The count is taken before anything is chosen; types 0 to 6 make seven entries.
        nTypes = static_cast<int>(::SendMessageA(Item(WD_ATTR_TYPE_LIST), CB_GETCOUNT, 0, 0));
        ::SetWindowTextA(Item(WD_ATTR_NAME_FIELD), "A[1:4]");
        ::CheckDlgButton(Dialog(), WD_ATTR_PLAIN_NAME, BST_UNCHECKED);
        ::CheckDlgButton(Dialog(), WD_ATTR_RANGE_NAME, BST_CHECKED);
        Choose(WD_ATTR_TYPE_LIST, 5);
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CString expected;
    // The expected caption comes from the string resources, so the test follows the text the
    // program really uses.
    expected.LoadString(6924);
    EXPECT_EQ(caption, expected);
    EXPECT_EQ(nTypes, 7);
    EXPECT_TRUE(bPlainAtStart) << "a plain name shows its form";
    EXPECT_EQ(record.m_name, CString("A[1:4]"));
    EXPECT_EQ(record.m_nRanged, 1);
    EXPECT_EQ(record.m_nTypeCode, 5);
}

// After its properties are edited the dialog shows the record again: the range form that was
// chosen before stays chosen.
TEST_F(AttrRecordDialogs, TheBlockPinDialogKeepsTheChosenFormOverAnEditOfItsProperties) {
    CBlockPinRecord record("IN", "", 0, 2);
    auto pList = std::make_unique<CDesignList>(nullptr);
    pList->SetName("Properties");
    pList->AddItem(new CTextPropItem("NOTE", "x", -1), FALSE);
    // The list moves into the record, which owns it from here on; pList is null afterwards.
    record.m_pProperties = std::move(pList);
    CTextDlg4129 dialog(&record, nullptr);
    // Remembered in the first step, because Dialog() gives the active window: a different handle
    // means the editor is in front, the same one means the pin dialog is back.
    HWND hPinDialog = nullptr;
    BOOL bRange = FALSE, bPlain = TRUE;
    CString name;
    // Three steps across two dialogs: change the form and open the editor, confirm the editor,
    // then read the pin dialog. The click on the properties button is posted, so the first step is
    // over before the editor opens and the second can act in it.
    Steps({[&] {
               hPinDialog = Dialog();
               ::SetWindowTextA(Item(WD_ATTR_NAME_FIELD), "A[1:4]");
               ::CheckDlgButton(Dialog(), WD_ATTR_PLAIN_NAME, BST_UNCHECKED);
               ::CheckDlgButton(Dialog(), WD_ATTR_RANGE_NAME, BST_CHECKED);
               ::PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(WD_ATTR_PROPERTIES, BN_CLICKED),
                              reinterpret_cast<LPARAM>(Item(WD_ATTR_PROPERTIES)));
           },
           [&] {
               EXPECT_NE(Dialog(), hPinDialog) << "the properties editor is open";
               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               EXPECT_EQ(Dialog(), hPinDialog);
               // Read before the dialog is cancelled. The record itself still holds the plain name
               // "IN", so a refresh that simply reloaded the form from it would show plain here.
               bRange = ::IsDlgButtonChecked(Dialog(), WD_ATTR_RANGE_NAME) == BST_CHECKED;
               bPlain = ::IsDlgButtonChecked(Dialog(), WD_ATTR_PLAIN_NAME) == BST_CHECKED;
               name = Text(WD_ATTR_NAME_FIELD);
               ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bRange);
    EXPECT_FALSE(bPlain);
    EXPECT_EQ(name, CString("A[1:4]"));
}

// The properties of a pin bound to a symbol's signal are edited through the signal: OK in the
// editor keeps the edit in the record, Cancel leaves the record's list as it was.
TEST_F(AttrRecordDialogs, ABoundPinsPropertiesTakeOnlyAnEditConfirmedInTheEditor) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:design");
    CStatus status;
    auto* pSymbol = static_cast<CDrawing*>(document.CreateDrawing(status, 33, "SYM"));
    ASSERT_NE(pSymbol, nullptr);
    CSignalItem* pSignal = pSymbol->AddSignal(status, "A", 26, 0, 0, 0, 10, 1, -1);
    ASSERT_NE(pSignal, nullptr);
    // Both answers use the same signal but a new record and a new list, so the second round does
    // not start from what the first one left.
    for (const int nAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nAnswer);
        CAttrRecord record(pSignal, nullptr);
        auto pProperties = std::make_unique<CDesignList>(nullptr);
        pProperties->SetName("Properties");
        pProperties->AddItem(new CTextPropItem("NOTE", "x", -1), FALSE);
        // Replaces whatever list the record got from the signal, so that NOTE with the value "x"
        // is known to be there.
        record.m_pProperties = std::move(pProperties);
        CObjectDlg4053 dialog(&record, nullptr, nullptr);
        BOOL bSettings = FALSE, bFormOffered = TRUE;
        Steps({[&bFormOffered] {
                   bFormOffered = ::IsWindowEnabled(Item(WD_ATTR_PLAIN_NAME));
                   ::PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(WD_ATTR_PROPERTIES, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(Item(WD_ATTR_PROPERTIES)));
               },
               [nAnswer, &bSettings] {
                   // Selects the NOTE row. LB_FINDSTRING with -1 searches from the top for an
                   // entry that begins with the text, and LB_SETCURSEL does not notify the dialog,
                   // so LBN_SELCHANGE is sent by hand before the value field is used.
                   HWND hList = Item(CItemEditDialog::kPropertyList);
                   const auto nRow = ::SendMessageA(hList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>("NOTE"));
                   ::SendMessageA(hList, LB_SETCURSEL, nRow, 0);
                   ::SendMessageA(Dialog(), WM_COMMAND,
                                  MAKEWPARAM(CItemEditDialog::kPropertyList, LBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(hList));
                   bSettings = ::IsWindowEnabled(Item(CItemEditDialog::kSettingsButton));
                   ::SetWindowTextA(Item(CItemEditDialog::kValueField), "y");
                   ::PostMessageA(Dialog(), WM_COMMAND, static_cast<WPARAM>(nAnswer), 0);
               },
               [] { ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }});
        // The pin dialog is cancelled in both rounds. The edit is kept or dropped by the answer
        // given in the editor alone, so Cancel here does not undo a confirmed edit.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        const auto* pList = dynamic_cast<const CRegistryItem*>(record.m_pProperties.get());
        ASSERT_NE(pList, nullptr);
        const auto* pNote = FindSetItem<CPropItem>(*pList, "NOTE");
        ASSERT_NE(pNote, nullptr);
        // Confirmed in the editor the value is "y"; cancelled there it is still "x".
        EXPECT_EQ(pNote->GetValueText(), CString(nAnswer == IDOK ? "y" : "x"));
        EXPECT_TRUE(bSettings) << "a pin's own texts offer their settings";
        EXPECT_FALSE(bFormOffered) << "a bound record's form of name is its signal's";
    }
}

// A pin whose record refuses to be applied, by the application's error or by any other: OK
// reports the refusal in a box and closes.
TEST_F(AttrRecordDialogs, ARefusedApplyOfABlockPinIsReportedInABox) {
    wd_gen::CGeneratedDesign design{wd_gen::CDesignShape{}};
    CPin* pPin = BlockPin(design);
    ASSERT_NE(pPin, nullptr);
    class RefusingRecord : public CBlockPinRecord {
    public:
        RefusingRecord(CPin* pPin, bool bAppError) : CBlockPinRecord(pPin, nullptr), m_bAppError(bAppError) {}
        // Fails in one of two ways: with the application's own error, or with a memory exception
        // that a handler for the application's errors alone would let through.
        void Apply(CObjectGroupShape*, CHierarchyContext*) override {
            if (m_bAppError)
                ThrowAppErrorText("refused");
            AfxThrowMemoryException();
        }
        bool m_bAppError;
    };
    for (const bool bAppError : {true, false}) {
        SCOPED_TRACE(bAppError);
        // The shown boxes add up until they are reset; without this the second round would find
        // two and fail the count below.
        WdResetMessageBoxScript();
        RefusingRecord record(pPin, bAppError);
        CTextDlg4129 dialog(&record, nullptr);
        WdScriptMessageBoxAnswers({IDOK});
        Steps({[] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
        // The refusal does not keep the dialog open: it closes with IDOK after the box, unlike a
        // range name that fails its check.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
        EXPECT_NE(WdShownMessageBoxes()[0].text.find("could not be edited"), std::string::npos);
    }
}

// Opened on a placed pin, the dialog shows the pin's own form of name.
TEST_F(AttrRecordDialogs, ThePinDialogOfAPlacedPinShowsItsPlainName) {
    wd_gen::CGeneratedDesign design{wd_gen::CDesignShape{}};
    CPin* pPin = BlockPin(design);
    ASSERT_NE(pPin, nullptr);
    // Built from the pin itself, where the other block pin tests hand the dialog a record.
    CTextDlg4129 dialog(pPin, nullptr, nullptr, nullptr);
    BOOL bPlain = FALSE, bRange = TRUE;
    Steps({[&] {
        bPlain = ::IsDlgButtonChecked(Dialog(), WD_ATTR_PLAIN_NAME) == BST_CHECKED;
        bRange = ::IsDlgButtonChecked(Dialog(), WD_ATTR_RANGE_NAME) == BST_CHECKED;
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bPlain);
    EXPECT_FALSE(bRange);
}

// A block pin's name renamed in its properties editor shows in its dialog once the editor's OK
// has written it. A pin already placed keeps its form of name, and outside an instance its texts
// offer their settings.
TEST_F(AttrRecordDialogs, ABlockPinRenamedInItsPropertiesShowsTheNewName) {
    wd_gen::CGeneratedDesign design{wd_gen::CDesignShape{}};
    CPin* pPin = BlockPin(design);
    ASSERT_NE(pPin, nullptr);
    CBlockPinRecord record(pPin, nullptr);
    CTextDlg4129 dialog(&record, nullptr);
    CString shown;
    BOOL bPlainOffered = TRUE, bRangeOffered = TRUE, bSettings = FALSE;
    // The first step notes that neither form may be chosen and opens the editor, the second
    // renames the signal there and confirms, and the third reads the name back in the pin dialog.
    Steps({[&] {
               bPlainOffered = ::IsWindowEnabled(Item(WD_ATTR_PLAIN_NAME));
               bRangeOffered = ::IsWindowEnabled(Item(WD_ATTR_RANGE_NAME));
               ::PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(WD_ATTR_PROPERTIES, BN_CLICKED),
                              reinterpret_cast<LPARAM>(Item(WD_ATTR_PROPERTIES)));
           },
           [&] {
               HWND hList = Item(CItemEditDialog::kPropertyList);
               const auto nRow = ::SendMessageA(hList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>("Signal name"));
               ::SendMessageA(hList, LB_SETCURSEL, nRow, 0);
               ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CItemEditDialog::kPropertyList, LBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(hList));
               bSettings = ::IsWindowEnabled(Item(CItemEditDialog::kSettingsButton));
               ::SetWindowTextA(Item(CItemEditDialog::kValueField), "OUT");
               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               // Read before Cancel is posted, so the new name must already be in the field when
               // the editor has closed.
               shown = Text(WD_ATTR_NAME_FIELD);
               ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, CString("OUT"));
    EXPECT_FALSE(bPlainOffered);
    EXPECT_FALSE(bRangeOffered);
    EXPECT_TRUE(bSettings);
}

TEST_F(AttrRecordDialogs, ThePinRowTakesItsNumbersInOrderAndStopsAtTheFirstThatIsNone) {
    struct Case {
        const char* pszCount;
        const char* pszStep;
        const char* pszPitch;
        bool bRefused;
        int nCount, nStep, nPitch;
    };
    // Numbers are read pitch first, then step, then count; the record starts at 5, 6, 7.
    for (const Case c : {Case{"4", "2", "3", false, 4, 2, 3}, Case{"4", "2", "x", true, 5, 6, 7},
                         Case{"x", "2", "3", true, 5, 2, 3}, Case{"4", "", "", false, 4, 0, 0},
                         // An empty field takes the number read just before it.
                         Case{"4", "", "3", false, 4, 3, 3}, Case{"", "2", "3", false, 2, 2, 3},
                         Case{" 8", "-1", "12", false, 8, -1, 12}}) {
        CPinRowRecord record("D0", "1", 5, 6, 7, 0, 0, 1, 1, 4, kAttrLabelDistance);
        // Scripted only for a case that should be refused, so a box in an accepted case counts as
        // unexpected.
        if (c.bRefused)
            WdScriptMessageBoxAnswers({IDOK});
        CObjectDlg4056 dialog(&record, nullptr);
        CString shownCount;
        HWND hFocus = nullptr, hExpected = nullptr;
        // The first step fills the fields for every case. The new name "Q0" is there to show
        // whether a refused row takes any text.
        std::vector<std::function<void()>> steps{[&] {
            shownCount = Text(CObjectDlg4056::kCountField);
            ::SetWindowTextA(Item(CObjectDlg4056::kCountField), c.pszCount);
            ::SetWindowTextA(Item(CObjectDlg4056::kStepField), c.pszStep);
            ::SetWindowTextA(Item(CObjectDlg4056::kPitchField), c.pszPitch);
            ::SetWindowTextA(Item(CObjectDlg4056::kNameField), "Q0");
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }};
        // Only a refused row leaves the dialog open, so only then is there a second step, which
        // notes the focus and cancels.
        if (c.bRefused)
            steps.push_back([&] {
                hFocus = ::GetFocus();
                // The focus is expected on the field that could not be read, which is the pitch if
                // it holds "x" and the count in the other refused case.
                hExpected = Item(std::string(c.pszPitch) == "x" ? CObjectDlg4056::kPitchField
                                                                : CObjectDlg4056::kCountField);
                ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
            });
        Steps(steps);
        EXPECT_EQ(dialog.DoModal(), c.bRefused ? IDCANCEL : IDOK)
            << c.pszCount << "/" << c.pszStep << "/" << c.pszPitch;
        EXPECT_EQ(shownCount, CString("5"));
        EXPECT_EQ(record.m_nCount, c.nCount);
        EXPECT_EQ(record.m_nStep, c.nStep);
        EXPECT_EQ(record.m_nPitch, c.nPitch);
        // The name is taken only once all three numbers have been read, so a refused row keeps
        // "D0" even where its pitch and step have already changed.
        EXPECT_EQ(record.m_name, CString(c.bRefused ? "D0" : "Q0"));
        EXPECT_EQ(record.m_nRanged, c.bRefused ? 1 : 0) << "an accepted row always has plain names";
        if (c.bRefused) {
            EXPECT_EQ(hFocus, hExpected);
            ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
            // The mask strips the button bits from the box type and leaves only the icon to
            // compare.
            EXPECT_EQ(WdShownMessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        }
        // Drops the box and answers of this case, so the next one again finds exactly one box if
        // it is refused.
        WdResetMessageBoxScript();
    }
}

} // namespace
} // namespace wd::test
