// The instance dialog (4107) on a part of a generated sheet: what it shows of the part, the texts,
// state, flag and entry written on OK only, an empty name or title refused with the dialog kept
// open and nothing written, the choice of the entry's normal or alternate drawing, and the two
// texts written from their own dialog.
#include "app/editor_placed_services.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/instance_dialog.h"
#include "dialogs/text_dialogs.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/resource_text.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/dialogs/fake_sheet.h"
#include "tests/generator/design_generator.h"
#include "tests/support/when_idle.h"

#include <functional>
#include <memory>
#include <string>

namespace wd::test {
namespace {

// Each test gets a newly generated design and works on its first part. Run drives the dialog
// modally and leaves what it saw in the m_shown and m_b members, which describe the latest run
// only.
class InstanceDialog : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        WdResetMessageBoxScript();
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(wd_gen::CDesignShape{});
        ASSERT_FALSE(m_design->m_parts.empty());
        m_pPart = m_design->m_parts.front();
    }
    void TearDown() override {
        // The design owns the part that m_pPart points to, so the pointer is dead after this line.
        // The design is released while the frame still exists.
        m_design.reset();
        FrameTest::TearDown();
    }
    // Reads at most 255 characters, and a longer text comes back cut off.
    static std::string Text(HWND hDialog, UINT nId) {
        char text[256] = "";
        ::GetDlgItemTextA(hDialog, static_cast<int>(nId), text, sizeof text);
        return text;
    }
    // Properties are looked up by name, and the names come from the string table. In these tests
    // 3401 is the text in the name edit, 3448 the one in the reference edit, and 3494 the third
    // text. The status is dropped, so a failed read is not told apart from the text returned.
    CString Property(UINT nName) {
        CString name;
        name.LoadString(nName);
        CStatus status;
        return m_pPart->GetPropertyText(name, status);
    }
    // Runs the dialog: the edit on the shown dialog, then the button; a dialog still open after
    // it is noted and cancelled.
    int Run(const std::function<void(HWND)>& edit, UINT nButton) {
        // No sheet is passed, so the part is edited directly and not through an instance.
        CDialog4107 dialog(m_pPart, nullptr, nullptr);
        return Run(dialog, edit, nButton);
    }
    // Takes a dialog owned by the caller, for tests that read its members after it has closed. The
    // steps are queued before DoModal because DoModal does not return until the dialog ends.
    int Run(CDialog4107& dialog, const std::function<void(HWND)>& edit, UINT nButton) {
        HWND hDialog = nullptr;
        m_bStayed = false;
        Steps({[&] {
                   hDialog = ::GetActiveWindow();
                   // Everything shown is captured before the edit runs, so the m_shown members
                   // hold what the dialog opened with and not what the test typed.
                   m_shownName = Text(hDialog, CDialog4107::kNameEdit);
                   m_shownTitle = Text(hDialog, CDialog4107::kReferenceEdit);
                   m_shownEntry = Text(hDialog, CDialog4107::kEntryCombo);
                   m_shownCount = Text(hDialog, CDialog4107::kEntryCount);
                   m_bOnChecked = ::IsDlgButtonChecked(hDialog, CDialog4107::kModeOn) == BST_CHECKED;
                   m_bDefaultChecked =
                       ::IsDlgButtonChecked(hDialog, CDialog4107::kModeDefault) == BST_CHECKED;
                   m_bModesEnabled = ::IsWindowEnabled(::GetDlgItem(hDialog, CDialog4107::kModeOn));
                   m_bEntryEnabled = ::IsWindowEnabled(::GetDlgItem(hDialog, CDialog4107::kEntryCombo));
                   for (UINT nRadio : {CDialog4107::kNormalRadio, CDialog4107::kAlternateRadio}) {
                       // Index 0 stands for the normal drawing and index 1 for the alternate one,
                       // in both radio arrays.
                       const int i = nRadio == CDialog4107::kAlternateRadio;
                       m_bRadioEnabled[i] =
                           ::IsWindowEnabled(::GetDlgItem(hDialog, static_cast<int>(nRadio)));
                       m_bRadioChecked[i] = ::IsDlgButtonChecked(hDialog, nRadio) == BST_CHECKED;
                   }
                   edit(hDialog);
                   ::PostMessageA(hDialog, WM_COMMAND, nButton, 0);
               },
               [&] {
                   // The dialog is still there only if it refused the button. It is then
                   // cancelled, since DoModal would otherwise never return. A refused OK therefore
                   // shows up as IDCANCEL together with m_bStayed being true.
                   m_bStayed = ::IsWindow(hDialog) && ::GetActiveWindow() == hDialog;
                   if (m_bStayed)
                       ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
               }});
        return static_cast<int>(dialog.DoModal());
    }
    // Changes every field the tests check, all with acceptable values. CheckDlgButton does not
    // clear the other buttons of a group, so the default mode is unchecked explicitly when the On
    // mode is checked.
    static void Edit(HWND hDialog) {
        ::SetDlgItemTextA(hDialog, CDialog4107::kNameEdit, "U99");
        ::SetDlgItemTextA(hDialog, CDialog4107::kReferenceEdit, "Second title");
        ::CheckDlgButton(hDialog, CDialog4107::kModeOn, BST_CHECKED);
        ::CheckDlgButton(hDialog, CDialog4107::kModeDefault, BST_UNCHECKED);
        ::CheckDlgButton(hDialog, CDialog4107::kFlagCheck, BST_CHECKED);
    }

    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    CKind13Element* m_pPart = nullptr;
    std::string m_shownName, m_shownTitle, m_shownEntry, m_shownCount;
    bool m_bOnChecked = false, m_bDefaultChecked = false, m_bStayed = false;
    bool m_bModesEnabled = false, m_bEntryEnabled = false;
    bool m_bRadioEnabled[2] = {}, m_bRadioChecked[2] = {};
};

// A bound part whose entry has a normal and an alternate drawing, placed showing the normal one.
class InstanceRepresentation : public InstanceDialog {
protected:
    // The design comes from the base SetUp, so that has to run first. The part placed here then
    // replaces the generated one in m_pPart, and the inherited Run and Property work on it
    // unchanged.
    void SetUp() override {
        InstanceDialog::SetUp();
        CStatus status;
        CModelDocument& document = m_design->Document();
        m_pNormal = document.CreateTitledDrawing(status, "GATE.Normal");
        m_pAlternate = document.CreateTitledDrawing(status, "GATE.Alternate");
        // One list item carries both drawings and is attached to the entry below. This is what
        // gives the entry a normal and an alternate drawing to offer.
        auto* pViews = static_cast<CStringListItem*>(document.CreateStringListItem(status, "gate views"));
        pViews->AddDrawing(status, m_pNormal);
        pViews->AddDrawing(status, m_pAlternate);
        auto* pList = static_cast<CNamedList*>(document.CreateNamedList(status, "G"));
        m_pEntry = pList->InsertEntry("GATE", -1, pViews, status);
        m_pPart = static_cast<CKind13Element*>(m_design->Page().AddInstanceElement(
            status, CString(), "G", m_pNormal, m_pEntry, 900, 900, 0, 0, 48));
        ASSERT_NE(m_pPart, nullptr);
        ASSERT_EQ(m_pPart->GetEntry(), m_pEntry);
        // Bound: it names the library and drawing it was placed from.
        m_pPart->SetLibraryName(status, "gates");
        m_pPart->SetDefinitionName(status, "GATE.Normal");
        // The tests that follow depend on this: an unbound part has its modes and entry list
        // disabled and shows no third text.
        ASSERT_FALSE(m_pPart->IsUnbound(status));
    }
    // Drawings are compared by name. The pointer is used without a check, so the tests assert that
    // a chosen definition is not null before they come here.
    static std::string NameOf(CModelObject* pObject) {
        CStatus status;
        return static_cast<LPCSTR>(pObject->GetName(status));
    }
    CModelObject* m_pNormal = nullptr;
    CModelObject* m_pAlternate = nullptr;
    CListEntry* m_pEntry = nullptr;
};

TEST_F(InstanceDialog, ShowsThePartAndWritesItsEditsOnOkOnly) {
    const CString name = Property(3401), title = Property(3448);
    const int nState = m_pPart->GetState();
    ASSERT_FALSE(name.IsEmpty());
    // Edit sets state 1 and the flag. Had the part started with either, a written value could not
    // be told from an untouched one.
    ASSERT_NE(nState, 1);
    ASSERT_FALSE(m_pPart->GetStateFlag());

    // Cancel is run first on the same part. The checks up to the next run show that the identical
    // edits were discarded, so the later changes can come only from OK.
    EXPECT_EQ(Run(Edit, IDCANCEL), IDCANCEL);
    EXPECT_FALSE(m_bModesEnabled || m_bEntryEnabled) << "an unbound part keeps its modes and entry";
    EXPECT_EQ(m_shownName, std::string(name));
    EXPECT_EQ(m_shownTitle, std::string(title));
    CStatus status;
    EXPECT_FALSE(m_shownEntry.empty());
    EXPECT_EQ(m_shownEntry, std::string(m_pPart->GetEntryName(status)));
    // State 2 is the one the default button stands for, so that button is checked exactly when the
    // part is in state 2.
    EXPECT_EQ(m_bDefaultChecked, nState == 2);
    EXPECT_FALSE(m_bOnChecked);
    EXPECT_EQ(Property(3401), name) << "Cancel writes nothing";
    EXPECT_EQ(m_pPart->GetState(), nState);
    EXPECT_FALSE(m_pPart->GetStateFlag());

    EXPECT_EQ(Run(Edit, IDOK), IDOK);
    EXPECT_EQ(Property(3401), CString("U99"));
    EXPECT_EQ(Property(3448), CString("Second title"));
    EXPECT_EQ(m_pPart->GetState(), 1);
    EXPECT_TRUE(m_pPart->GetStateFlag());
    EXPECT_EQ(m_pPart->GetEntryName(status), CString(m_shownEntry.c_str())) << "the entry shown is kept";
}

// The dialog opens on the name with all of it selected: what is typed first replaces it.
TEST_F(InstanceDialog, WhatIsTypedOnOpeningReplacesTheWholeName) {
    ASSERT_FALSE(Property(3401).IsEmpty());
    // DoModal is called directly because Run edits through SetDlgItemText, which replaces the
    // whole text whatever is selected. Only typed keys show whether the old name was selected on
    // opening.
    CDialog4107 dialog(m_pPart, nullptr, nullptr);
    std::string typed;
    Steps({[] { Display().TypeText("U7"); },
           [&] {
               typed = Text(::GetActiveWindow(), CDialog4107::kNameEdit);
               ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(typed, "U7");
}

// The mode buttons write their state on OK: on 1, off 0, the default 2.
TEST_F(InstanceDialog, EachModeButtonWritesItsStateOnOk) {
    struct Case {
        UINT nButton;
        int nState;
    };
    // The cases share one part and write 0, 2, 1 and 0 in turn. Neighbouring cases differ, so from
    // the second on each state has to be really written, and the last one shows that state 0 can
    // be reached again from 1.
    for (const Case& c : {Case{CDialog4107::kModeOff, 0}, Case{CDialog4107::kModeDefault, 2},
                          Case{CDialog4107::kModeOn, 1}, Case{CDialog4107::kModeOff, 0}}) {
        SCOPED_TRACE(c.nButton);
        EXPECT_EQ(Run(
                      [&](HWND hDialog) {
                          ::SetDlgItemTextA(hDialog, CDialog4107::kReferenceEdit, "Gate");
                          // All three buttons are set in each case, since checking one this way
                          // leaves the others as they were and two modes could end up checked.
                          for (UINT nMode :
                               {CDialog4107::kModeOn, CDialog4107::kModeOff, CDialog4107::kModeDefault})
                              ::CheckDlgButton(hDialog, static_cast<int>(nMode),
                                               nMode == c.nButton ? BST_CHECKED : BST_UNCHECKED);
                      },
                      IDOK),
                  IDOK);
        EXPECT_EQ(m_pPart->GetState(), c.nState);
    }
}

// An instance whose copy of the part is the mirror given (none for null).
class MirrorContext : public CHierarchyContext {
public:
    // Both objects are borrowed and must outlive the context.
    MirrorContext(CModelObject* pMaster, CModelObject* pMirror) : m_pMaster(pMaster), m_pMirror(pMirror) {}
    CModelObject* FindInMapByMaster(CModelObject* pMaster, CStatus& status) override {
        // Having no copy is not an error: the status stays 0 and the null pointer alone says so. A
        // master other than the one given also answers null.
        status = 0;
        return pMaster == m_pMaster ? m_pMirror : nullptr;
    }

private:
    CModelObject* m_pMaster;
    CModelObject* m_pMirror;
};

// Seen through an instance, the dialog shows and writes the instance's copy of the part, or the
// part itself where the instance has no copy of it; the modes belong to the master sheet.
TEST_F(InstanceDialog, ThroughAnInstanceTheNameAndTitleAreTheMirrorsOrThePartsOwn) {
    ASSERT_GE(m_design->m_parts.size(), 2u);
    // A second part of the same design plays the instance's copy. The two titles set below differ,
    // so the title shown tells which of the parts the dialog read.
    CKind13Element* pMirror = m_design->m_parts[1];
    CStatus status;
    m_pPart->SetPropertyText(status, LoadText(3448), "Master title");
    pMirror->SetPropertyText(status, LoadText(3448), "Mirror title");
    for (const bool bMirrored : {true, false}) {
        SCOPED_TRACE(bMirrored);
        MirrorContext context(m_pPart, bMirrored ? pMirror : nullptr);
        FakeSheet sheet(&context);
        CKind13Element* pShown = bMirrored ? pMirror : m_pPart;
        CKind13Element* pOther = bMirrored ? m_pPart : pMirror;
        // Read anew in each pass, because the first pass renames the mirror, which is the
        // untouched part of the second pass.
        const CString otherName = pOther->GetPropertyText(LoadText(3401), status);
        const CString shownTitle = pShown->GetPropertyText(LoadText(3448), status);
        CDialog4107 dialog(m_pPart, &sheet, nullptr);
        EXPECT_EQ(Run(
                      dialog, [](HWND hDialog) { ::SetDlgItemTextA(hDialog, CDialog4107::kNameEdit, "U77"); },
                      IDOK),
                  IDOK);
        EXPECT_EQ(m_shownTitle, std::string(shownTitle));
        // Holds in both passes: looking through an instance is enough to disable the modes,
        // whether or not it has a copy of the part.
        EXPECT_FALSE(m_bModesEnabled);
        EXPECT_EQ(pShown->GetPropertyText(LoadText(3401), status), CString("U77"));
        EXPECT_EQ(pOther->GetPropertyText(LoadText(3401), status), otherName);
    }
}

TEST_F(InstanceDialog, AnEmptyNameOrTitleIsRefusedAndTheDialogStaysOpen) {
    const CString name = Property(3401), title = Property(3448);
    for (UINT nField : {CDialog4107::kNameEdit, CDialog4107::kReferenceEdit}) {
        SCOPED_TRACE(nField);
        WdScriptMessageBoxAnswers({IDOK});
        // IDCANCEL is the expected result although OK was pressed: OK is refused, and the second
        // step of Run then cancels the dialog that stayed open.
        EXPECT_EQ(Run(
                      [nField](HWND hDialog) {
                          // Fills in acceptable values first and then empties the one field under
                          // test. Only that field can cause the refusal, and the other pending
                          // edits would reveal a partial write.
                          Edit(hDialog);
                          ::SetDlgItemTextA(hDialog, static_cast<int>(nField), "");
                      },
                      IDOK),
                  IDCANCEL);
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
        EXPECT_TRUE(m_bStayed);
        EXPECT_EQ(Property(3401), name) << "nothing written";
        EXPECT_EQ(Property(3448), title);
        EXPECT_FALSE(m_pPart->GetStateFlag());
        // Clears the recorded boxes, so the count of one starts over for the second field.
        WdResetMessageBoxScript();
    }
}

TEST_F(InstanceRepresentation, OffersTheEntrysDrawingsAndNamesTheOneChosenOnOk) {
    struct Case {
        const char* name;
        UINT nButton;
        UINT nRadio;
        int nResult;
        int nChosen; // 0 the normal drawing, 1 the alternate one
    };
    // The three cases share one part. This works because the dialog only reports the chosen
    // drawing and leaves the part's definition alone, so each case opens on the normal drawing
    // again, even after the alternate one was chosen.
    for (const Case& c : {Case{"kept", IDOK, CDialog4107::kNormalRadio, IDOK, 0},
                          Case{"alternate", IDOK, CDialog4107::kAlternateRadio, IDOK, 1},
                          Case{"cancelled", IDCANCEL, CDialog4107::kAlternateRadio, IDCANCEL, -1}}) {
        SCOPED_TRACE(c.name);
        CDialog4107 dialog(m_pPart, nullptr, nullptr);
        EXPECT_EQ(Run(
                      dialog,
                      [&](HWND hDialog) {
                          ::SetDlgItemTextA(hDialog, CDialog4107::kReferenceEdit, "Gate");
                          ::CheckRadioButton(hDialog, CDialog4107::kNormalRadio, CDialog4107::kAlternateRadio,
                                             static_cast<int>(c.nRadio));
                      },
                      c.nButton),
                  c.nResult);
        EXPECT_TRUE(m_bRadioEnabled[0] && m_bRadioEnabled[1]);
        EXPECT_EQ(m_shownCount, "1") << "the entries of the part's list";
        EXPECT_TRUE(m_bModesEnabled && m_bEntryEnabled) << "a bound part outside an instance is edited";
        EXPECT_TRUE(m_bRadioChecked[0]) << "the part shows its normal drawing";
        EXPECT_FALSE(m_bRadioChecked[1]);
        // A cancelled dialog makes no choice to look at; its case carries -1 and skips these
        // checks.
        if (c.nChosen >= 0) {
            ASSERT_NE(dialog.m_pDefinition, nullptr);
            EXPECT_EQ(NameOf(dialog.m_pDefinition), c.nChosen == 1 ? "GATE.Alternate" : "GATE.Normal");
            EXPECT_EQ(dialog.m_pSelectedEntry, m_pEntry);
        }
        EXPECT_EQ(NameOf(m_pPart->GetDefinition()), "GATE.Normal") << "the dialog itself replaces nothing";
    }
}

// Choosing an entry after typing keeps what was typed and chosen so far: the name and the
// alternate drawing are still the ones taken on OK.
TEST_F(InstanceRepresentation, AnEntryChosenAfterTheEditsKeepsThem) {
    CDialog4107 dialog(m_pPart, nullptr, nullptr);
    EXPECT_EQ(Run(
                  dialog,
                  [](HWND hDialog) {
                      ::SetDlgItemTextA(hDialog, CDialog4107::kNameEdit, "U42");
                      ::SetDlgItemTextA(hDialog, CDialog4107::kReferenceEdit, "Gate");
                      ::CheckRadioButton(hDialog, CDialog4107::kNormalRadio, CDialog4107::kAlternateRadio,
                                         CDialog4107::kAlternateRadio);
                      // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the notification is
                      // sent by hand. It is sent and not posted, which lets the dialog handle it
                      // before Run posts OK.
                      HWND hCombo = ::GetDlgItem(hDialog, CDialog4107::kEntryCombo);
                      ::SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
                      ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(CDialog4107::kEntryCombo, CBN_SELCHANGE),
                                     reinterpret_cast<LPARAM>(hCombo));
                  },
                  IDOK),
              IDOK);
    EXPECT_EQ(Property(3401), CString("U42"));
    ASSERT_NE(dialog.m_pDefinition, nullptr);
    EXPECT_EQ(NameOf(dialog.m_pDefinition), "GATE.Alternate");
}

// The third text is shown and written for a bound part; an unbound part shows none and keeps
// its own on OK.
TEST_F(InstanceRepresentation, TheThirdTextIsWrittenForABoundPartOnly) {
    // The bound pass comes first, because the second pass unbinds the same part by emptying its
    // library name.
    for (const bool bBound : {true, false}) {
        SCOPED_TRACE(bBound);
        CStatus status;
        if (!bBound)
            m_pPart->SetLibraryName(status, "");
        ASSERT_EQ(m_pPart->IsUnbound(status), !bBound);
        // Written again in each pass, since the bound pass leaves "New third" behind. The check
        // below shows that the unbound part does hold a text, so the empty edit is the dialog's
        // doing.
        m_pPart->SetPropertyText(status, LoadText(3494), "Old third");
        ASSERT_EQ(Property(3494), CString("Old third"));
        std::string shown;
        EXPECT_EQ(Run(
                      [&](HWND hDialog) {
                          shown = Text(hDialog, CDialog4107::kThirdTextEdit);
                          ::SetDlgItemTextA(hDialog, CDialog4107::kReferenceEdit, "Gate");
                          ::SetDlgItemTextA(hDialog, CDialog4107::kThirdTextEdit, "New third");
                      },
                      IDOK),
                  IDOK);
        EXPECT_EQ(shown, bBound ? "Old third" : "");
        EXPECT_EQ(Property(3494), CString(bBound ? "New third" : "Old third"));
    }
}

// A part whose drawing is gone offers no other entry, even bound to a list that would.
TEST_F(InstanceRepresentation, APartWithoutItsDrawingOffersNoEntry) {
    CStatus status;
    // Only the drawing is removed. The part keeps the library name and the entry it got in SetUp,
    // so the missing drawing is what disables the entry list.
    m_pPart->SetDefinition(status, nullptr);
    ASSERT_EQ(m_pPart->GetDefinition(), nullptr);
    EXPECT_EQ(Run([](HWND) {}, IDCANCEL), IDCANCEL);
    EXPECT_FALSE(m_bEntryEnabled);
}

TEST_F(InstanceDialog, AnEntryWithoutRepresentationsOffersNeitherAndChoosesNone) {
    CDialog4107 dialog(m_pPart, nullptr, nullptr);
    EXPECT_EQ(Run(dialog, Edit, IDOK), IDOK);
    EXPECT_FALSE(m_bRadioEnabled[0] || m_bRadioEnabled[1]);
    EXPECT_FALSE(m_bRadioChecked[0] || m_bRadioChecked[1]);
    // Null here means that no drawing was chosen, even though OK was pressed and the other edits
    // were taken.
    EXPECT_EQ(dialog.m_pDefinition, nullptr) << "the part keeps its definition";
}

TEST_F(InstanceDialog, TheTextsButtonWritesBothTextsAtOnceAndItsCancelNothing) {
    CStatus status;
    // Set once, before the loop, which is why the cancelled pass has to come first: after the
    // confirmed pass the inner dialog would open on "new first".
    m_pPart->SetText(status, "first");
    for (UINT nInner : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nInner);
        CDialog4107 dialog(m_pPart, nullptr, nullptr);
        HWND hOuter = nullptr;
        std::string shownFirst;
        // Starting from 1 and 0 keeps the selection check honest: if EM_GETSEL were never
        // answered, these values could not pass for the expected 0 to 5, the length of "first".
        DWORD dwStart = 1, dwEnd = 0;
        bool bStayed = false;
        // Each step posts its button and returns, so the message loop can open or close the inner
        // dialog before the next step looks for the active window.
        Steps({[&] {
                   hOuter = ::GetActiveWindow();
                   ::PostMessageA(hOuter, WM_COMMAND, MAKEWPARAM(CDialog4107::kTextsButton, BN_CLICKED), 0);
               },
               [&] {
                   HWND hInner = ::GetActiveWindow();
                   shownFirst = Text(hInner, CTwoTextDlg4108::kFirstTextEdit);
                   ::SendDlgItemMessageA(hInner, CTwoTextDlg4108::kFirstTextEdit, EM_GETSEL,
                                         reinterpret_cast<WPARAM>(&dwStart),
                                         reinterpret_cast<LPARAM>(&dwEnd));
                   ::SetDlgItemTextA(hInner, CTwoTextDlg4108::kFirstTextEdit, "new first");
                   ::SetDlgItemTextA(hInner, CTwoTextDlg4108::kSecondTextEdit, "new second");
                   ::PostMessageA(hInner, WM_COMMAND, nInner, 0);
               },
               [&] {
                   bStayed = ::IsWindow(hOuter) && ::GetActiveWindow() == hOuter;
                   if (::IsWindow(hOuter))
                       ::PostMessageA(hOuter, WM_COMMAND, IDCANCEL, 0);
               }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(bStayed) << "the part's dialog stays open";
        EXPECT_EQ(shownFirst, "first");
        EXPECT_EQ(dwStart, 0u);
        EXPECT_EQ(dwEnd, 5u) << "the first text opens selected";
        const bool bWritten = nInner == IDOK;
        // The texts are stored when the inner dialog is confirmed, so cancelling the part's dialog
        // afterwards does not take them back.
        EXPECT_EQ(m_pPart->GetText(), CString(bWritten ? "new first" : "first"))
            << "kept after the outer Cancel";
        EXPECT_EQ(m_pPart->GetAlternateName() == CString("new second"), bWritten);
    }
}

// The file reference is written as soon as its dialog is confirmed, and the part's dialog stays
// open; its Cancel writes nothing. Its dialog opens with the reference selected.
TEST_F(InstanceDialog, TheFileButtonWritesTheReferenceOnItsOkAndTheDialogStays) {
    CString fileName;
    fileName.LoadString(3836);
    for (UINT nInner : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nInner);
        CStatus status;
        // Restored in each pass, so both open on the same seven characters that the selection
        // check counts.
        m_pPart->SetPropertyText(status, fileName, "old.wdd");
        CDialog4107 dialog(m_pPart, nullptr, nullptr);
        HWND hOuter = nullptr;
        std::string shown;
        DWORD dwStart = 1, dwEnd = 0;
        // Set only if the outer window still exists and is active again once the inner dialog has
        // closed. The step then cancels it, so that DoModal can return.
        bool bStayed = false;
        Steps({[&] {
                   hOuter = ::GetActiveWindow();
                   ::PostMessageA(hOuter, WM_COMMAND, MAKEWPARAM(CDialog4107::kFileButton, BN_CLICKED), 0);
               },
               [&] {
                   HWND hInner = ::GetActiveWindow();
                   shown = Text(hInner, COneTextDlg4078::kTextEdit);
                   ::SendDlgItemMessageA(hInner, COneTextDlg4078::kTextEdit, EM_GETSEL,
                                         reinterpret_cast<WPARAM>(&dwStart),
                                         reinterpret_cast<LPARAM>(&dwEnd));
                   ::SetDlgItemTextA(hInner, COneTextDlg4078::kTextEdit, "new.wdd");
                   ::PostMessageA(hInner, WM_COMMAND, nInner, 0);
               },
               [&] {
                   bStayed = ::IsWindow(hOuter) && ::GetActiveWindow() == hOuter;
                   if (::IsWindow(hOuter))
                       ::PostMessageA(hOuter, WM_COMMAND, IDCANCEL, 0);
               }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, "old.wdd");
        EXPECT_EQ(dwStart, 0u);
        EXPECT_EQ(dwEnd, 7u) << "the reference opens selected, to be typed over";
        EXPECT_TRUE(bStayed);
        EXPECT_EQ(m_pPart->GetPropertyText(fileName, status),
                  CString(nInner == IDOK ? "new.wdd" : "old.wdd"));
    }
}

// A part that refuses every write of its file reference.
class RefusingPart : public CKind13Element {
public:
    using CKind13Element::CKind13Element;
    // Refuses through the status and leaves the stored text alone. Other properties go on to the
    // base class, so the file reference is the only write that fails.
    void SetPropertyText(CStatus& result, const CString& name, const CString& text) override {
        if (name == LoadText(3836)) {
            result = WD_E_READ_ONLY_PROPERTY;
            return;
        }
        CKind13Element::SetPropertyText(result, name, text);
    }
};

// A file reference that cannot be written is reported once, and the failure ends the part's dialog
// there instead of going on to the window's own report.
TEST_F(InstanceDialog, AFileReferenceThatCannotBeWrittenIsReportedAndEndsTheDialog) {
    // Declared before the dialog, which works on this part through a pointer, and so destroyed
    // after it.
    RefusingPart part(&m_design->Page());
    CDialog4107 dialog(&part, nullptr, nullptr);
    // Two answers are supplied although one box is expected. A second report would then be
    // answered and counted, and the check on the number of boxes would catch it.
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    HWND hOuter = nullptr;
    Steps({[&] {
               hOuter = ::GetActiveWindow();
               ::PostMessageA(hOuter, WM_COMMAND, MAKEWPARAM(CDialog4107::kFileButton, BN_CLICKED), 0);
           },
           [&] {
               HWND hInner = ::GetActiveWindow();
               ::SetDlgItemTextA(hInner, COneTextDlg4078::kTextEdit, "new.wdd");
               ::PostMessageA(hInner, WM_COMMAND, IDOK, 0);
           },
           [&] {
               // The failed write should already have ended the dialog. If it has not, this closes
               // it so that the test can finish, and the result is IDCANCEL either way.
               if (::IsWindow(hOuter))
                   ::PostMessageA(hOuter, WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
}

// A part none of whose properties can be read.
class UnreadablePart : public CKind13Element {
public:
    using CKind13Element::CKind13Element;
    // Fails for whatever name is asked, so the dialog already meets the error while it collects
    // the values to show.
    CString GetPropertyText(const CString&, CStatus& status) override {
        status = WD_E_READ_ONLY_PROPERTY;
        return CString();
    }
};

// A part whose values cannot be read is reported once and the dialog does not open.
TEST_F(InstanceDialog, APartThatCannotBeReadIsReportedAndTheDialogCancelled) {
    UnreadablePart part(&m_design->Page());
    CDialog4107 dialog(&part, nullptr, nullptr);
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    // Starts at 0, which differs from IDCANCEL, so the check passes only if DoModal really
    // returned that value. No steps are queued because no dialog is expected to open.
    INT_PTR nResult = 0;
    EXPECT_NO_THROW(nResult = dialog.DoModal());
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
}

// The properties button opens the part's properties editor over the dialog.
TEST_F(InstanceDialog, ThePropertiesButtonOpensThePartsPropertiesEditor) {
    CDialog4107 dialog(m_pPart, nullptr, nullptr);
    HWND hDialog = nullptr;
    bool bEditorShown = false;
    Steps({[&] {
               hDialog = ::GetActiveWindow();
               ::PostMessageA(
                   hDialog, WM_COMMAND, MAKEWPARAM(CDialog4107::kPropertiesButton, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, CDialog4107::kPropertiesButton)));
           },
           [&] {
               HWND hActive = ::GetActiveWindow();
               // Any active window other than the part's dialog counts as the editor. Cancelling
               // the active window closes the editor, or the dialog itself if no editor came up,
               // which is why the last step checks that the dialog still exists.
               bEditorShown = hActive != hDialog;
               ::PostMessageA(hActive, WM_COMMAND, IDCANCEL, 0);
           },
           [&] {
               if (::IsWindow(hDialog))
                   ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bEditorShown);
}

// A double click on one of the part's pins edits the pin's properties: OK answers TRUE, Cancel
// FALSE.
TEST_F(InstanceDialog, APinOfThePartIsEditedInItsPropertiesDialog) {
    CEditorPlacedServices services;
    ASSERT_GT(m_pPart->GetPinCount(), 0);
    // Remembered so that the idle work can tell a newly opened dialog from the window that was
    // active before.
    const HWND hBefore = ::GetActiveWindow();
    for (UINT nButton : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nButton);
        bool bShown = false;
        // Queued before the call to EditInstancePin, which returns only after its dialog has been
        // closed.
        WhenIdle([&] {
            HWND hDialog = ::GetActiveWindow();
            bShown = hDialog != hBefore;
            ::PostMessageA(hDialog, WM_COMMAND, nButton, 0);
        });
        EXPECT_EQ(services.EditInstancePin(m_pPart->GetPin(0), nullptr), nButton == IDOK);
        EXPECT_TRUE(bShown);
        // The queued work refers to variables of this pass, so nothing of it may remain when the
        // next pass begins.
        ResetIdleWork();
    }
}

} // namespace
} // namespace wd::test
