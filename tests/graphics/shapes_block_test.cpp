// Blocks: the block record bound to a block and unbound as the tool's template, the block dialog
// (an empty name keeps it open on the name field; it deletes only a record of its own).
#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/objects/typed_value.h"
#include "dialog_fixture.h"
#include "elements/instances/instance_pin.h"
#include "elements/instances/kind12_element.h"
#include "elements/pages/edit_session.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/text/draw_text.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"
#include "shape_stand_ins.h"
#include "tests/generator/design_generator.h"

#include <functional>
#include <string>

#include <utility>

namespace {

using wd::test::Steps;

// Saves the element into a memory file and returns the bytes, so that two states of a block can be
// compared whole, including fields no test reads by name. A failed save is counted as a failure
// here but does not stop the caller.
std::vector<BYTE> RecordOf(CModelObject* pElement) {
    CMemFile file;
    CStatus status;
    pElement->Save(status, &file);
    EXPECT_FALSE(status.IsFailure());
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Saving leaves the file position after the last byte written. Without the rewind the read
    // would get nothing and the vector would keep its zeros, so that any two records of equal
    // length would compare equal.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Reads a property's text by its id, turned into the property's name. The status is dropped, so a
// failed read shows up only as a text that differs from the expected one.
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
    // Puts one block on the page: a box 100 wide and 60 high, placed at (1000, 1000). The sheet
    // points in the tests follow from this: (1100, 1020) lies on the right edge 20 below the top,
    // and (1030, 1060) on the bottom edge 30 from the left.
    BlockTest() : m_design(QuickShape()) {
        RegisterShapeClasses();
        CStatus status;
        const int32_t bounds[4] = {0, 0, 100, 60};
        m_pBlock = static_cast<CKind12Element*>(
            m_design.Page().AddKind12ElementAt(status, "B1", bounds, 1000, 1000, 0, 0, 48));
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_NE(m_pBlock, nullptr);
    }
    // The page's element of kinds 12 and 13 with the id (a replay may have put another object in
    // the place of the one there was).
    CModelObject* InstanceById(int32_t nId) {
        // The list holds untyped pointers, so each entry is first taken as the common base and
        // then tested with dynamic_cast; entries of other classes are skipped.
        const CShortPtrArray& list = m_design.Page().GetList(CDrawingPage::kInstances);
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* p = dynamic_cast<CTableElement*>(static_cast<CModelObject*>(list.GetAt(i))))
                if (p->GetElementId() == nId)
                    return p;
        // Null means that no instance has the id, so callers check the result before they use it.
        return nullptr;
    }

    // A pin shape P1 added to the block's shape: the block's pin it makes.
    CPin* AddPinShape(CPlacedShape& shape) {
        CBlockPinRecord record("P1", "", 0, 4);
        shape.AddBlockChild(new CBlockPinShape(1100, 1020, record), nullptr);
        // This is the pin at place 0, so the result is the new pin only if the block had none
        // before the call.
        return m_pBlock->GetPin(0);
    }

    wd_gen::CGeneratedDesign m_design;
    // Points at the block in m_design's page and is never deleted by the fixture. After an edit
    // session has replayed its records it may no longer be the block on the page; tests that
    // replay look the block up again by its id.
    CKind12Element* m_pBlock = nullptr;
};

// A record that tells when it is deleted.
class CWatchedRecord : public CNamedRecord {
public:
    // Starts with an empty name and kind value 2, which the dialog test below relies on. The flag
    // must outlive the record, since the destructor writes through the pointer.
    CWatchedRecord(BOOL* pDeleted) : CNamedRecord(CString(), 2), m_pDeleted(pDeleted) {}
    ~CWatchedRecord() override { *m_pDeleted = TRUE; }
    BOOL* m_pDeleted;
};

} // namespace

TEST_F(BlockTest, ARecordLoadsTheBlocksValuesAndAppliesThemBack) {
    CStatus status;
    // Written before the record is made, because the record reads the block's values when it is
    // constructed.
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

    // A second record made from the same block reads back what the first one applied, so loading
    // and applying are shown to use the same properties.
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
    // SetObject binds the copy and applies it in one step: no call to Apply follows, yet the new
    // block has the text.
    copy.SetObject(pNew);
    EXPECT_EQ(Property(pNew, kBlockThirdTextProperty), CString("see sheet 3"));
    EXPECT_EQ(copy.m_pProperties, nullptr);
}

// A copy of the tool's record carries a copy of its property list, not the list itself.
TEST_F(BlockTest, ACopyOfARecordHasItsOwnCopyOfThePropertyList) {
    // The text lives in the derived class, so code that knows just the base class can carry it
    // from one list to another only through the virtual Serialize.
    class TextList : public CUserPropertyList {
    public:
        void Serialize(CArchive& ar) override {
            if (ar.IsStoring())
                ar << m_text;
            else
                ar >> m_text;
        }
        CString m_text;
    };
    class ListServices : public CShapeServices {
    public:
        std::unique_ptr<CUserPropertyList> CreateDesignList(CModelObject*) override {
            // A new list on each call, so a record and its copy can each have one. It starts with
            // an empty text; "VCC=5" in the copy must therefore have come from the source's list.
            return std::make_unique<TextList>();
        }
    } services;
    // Set before the first record is made, since a tool record gets its list from the services in
    // its constructor. Declared after the services object, the scope is also destroyed before it.
    ShapeServicesScope scope(&services);
    CNamedRecord tool(CString("ALU"), 1);
    ASSERT_NE(tool.m_pProperties, nullptr);
    static_cast<TextList*>(tool.m_pProperties.get())->m_text = "VCC=5";
    CNamedRecord copy(tool);
    ASSERT_NE(copy.m_pProperties, nullptr);
    EXPECT_NE(copy.m_pProperties.get(), tool.m_pProperties.get());
    EXPECT_EQ(static_cast<TextList*>(copy.m_pProperties.get())->m_text, CString("VCC=5"));
    // A record bound to a block has no list even while the services would supply one, so its copy
    // has none either.
    CNamedRecord bound(m_pBlock);
    EXPECT_EQ(CNamedRecord(bound).m_pProperties, nullptr) << "a record without a list copies none";
}

// A property list the block refuses stops the apply, which puts back the values it had written.
TEST_F(BlockTest, ARefusedPropertyListPutsBackWhatTheApplyHadWritten) {
    // Refuses every object it is applied to. The record's own values are fine, so the list is the
    // one thing that can make the apply fail.
    class RefusedList : public CUserPropertyList {
    public:
        CStatus ApplyToObject(CModelObject*, CHierarchyContext*) override {
            return CStatus(WD_E_INVALID_ARG);
        }
    };
    class RefusingServices : public CShapeServices {
    public:
        std::unique_ptr<CUserPropertyList> CreateDesignList(CModelObject*) override {
            return std::make_unique<RefusedList>();
        }
    } services;
    // The services are a local object, so the old ones have to be put back before the test ends.
    // That happens after the try block, where it is reached whether or not the apply throws.
    CShapeServices* pOld = SetShapeServices(&services);
    CStatus status;
    // Two of the texts get known values that are not empty, so that putting the old values back
    // can be told from merely clearing them.
    m_pBlock->SetPropertyText(status, AttrPropertyName(kBlockFirstTextProperty), "DEF");
    m_pBlock->SetPropertyText(status, AttrPropertyName(kBlockThirdTextProperty), "old note");
    // The five properties a record writes. Their texts are taken before the apply and compared one
    // by one after it; the tool record below holds a new value for each text property.
    const unsigned properties[] = {kBlockNameProperty, kBlockKindProperty, kBlockFirstTextProperty,
                                   kBlockSecondTextProperty, kBlockThirdTextProperty};
    std::vector<CString> before;
    for (unsigned nId : properties)
        before.push_back(Property(m_pBlock, nId));
    CNamedRecord tool(CString("ALU"), 1);
    tool.m_firstText = "GHI";
    tool.m_secondText = "LIB";
    tool.m_thirdText = "new note";
    bool bThrown = false;
    try {
        // Binding also applies, so the list's refusal comes out of this call as an exception
        // thrown by pointer.
        tool.SetObject(m_pBlock);
    } catch (CException* e) {
        // MFC exceptions are released with Delete, which knows whether the object was allocated on
        // the heap; a plain delete would not.
        e->Delete();
        bThrown = true;
    }
    SetShapeServices(pOld);
    EXPECT_TRUE(bThrown);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Property(m_pBlock, properties[i]), before[i]) << properties[i];
}

TEST_F(BlockTest, AnApplyInsideAnEditSessionIsUndoneByteForByte) {
    // Taken while m_pBlock is surely the block on the page. After a replay the id is the way to
    // find the block again.
    const int32_t nId = m_pBlock->GetElementId();
    const std::vector<BYTE> before = RecordOf(m_pBlock);
    CStatus status;
    // The session has to be open before the record is applied, so that the changes are noted and
    // can be undone.
    CEditSession::Begin(&m_design.Page(), status);
    ASSERT_EQ(status.GetCode(), 0u);
    CNamedRecord record(m_pBlock);
    record.m_name = "CPU";
    record.m_nKindValue = 0;
    record.m_thirdText = "note";
    record.Apply();
    const std::vector<BYTE> after = RecordOf(m_pBlock);
    // Stops the test if the apply changed nothing; the comparison after the undo would then hold
    // without proving anything.
    ASSERT_NE(after, before);
    // The first call takes the edit back: the block is looked up anew and its bytes must equal
    // those saved before the session's change.
    CEditSession::ProcessRecords(&m_design.Page(), status);
    CModelObject* pBack = InstanceById(nId);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(RecordOf(pBack), before);
    EXPECT_NE(Property(pBack, kBlockNameProperty), CString("CPU"));
    // The same call once more plays the edit forward again, so the two calls act as undo and redo.
    // The bytes must now equal those taken right after the apply.
    CEditSession::ProcessRecords(&m_design.Page(), status);
    EXPECT_EQ(RecordOf(InstanceById(nId)), after);
    CEditSession::End(&m_design.Page(), status);
}

TEST_F(BlockTest, TheDialogKeepsAnEmptyNameOpenWithTheFocusOnItAndAppliesAName) {
    CStatus named;
    // A name of known length, so that the selection read from the edit field can be checked: three
    // characters selected is the range 0 to 3.
    m_pBlock->SetPropertyText(named, AttrPropertyName(kBlockNameProperty), "ALU");
    const CString before = Property(m_pBlock, kBlockNameProperty);
    CBlockDlg dialog(m_pBlock, nullptr, nullptr);
    BOOL bOpenAfterEmpty = FALSE;
    int nFirstFocus = 0;
    int nFocus = 0;
    CString shownName;
    std::pair<DWORD, DWORD> nameSelection;
    int nShownKind = -1;
    // The steps are handed over before DoModal, which does not return until the dialog closes.
    // They run while it is open, so they only gather values into the locals above; most checks
    // come after DoModal has returned.
    Steps({
        [&] {
            // Read first, before the step itself moves the focus.
            nFirstFocus = ::GetDlgCtrlID(::GetFocus());
            char text[64];
            ::GetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, text, sizeof text);
            shownName = text;
            // EM_GETSEL stores the start and the end of the selection through the two pointers it
            // is given.
            DWORD nStart = 0, nEnd = 0;
            ::SendDlgItemMessageA(dialog.m_hWnd, kBlockNameEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart),
                                  reinterpret_cast<LPARAM>(&nEnd));
            nameSelection = {nStart, nEnd};
            // The three radio buttons have consecutive ids, and a button's distance from the first
            // is the kind value. If none is checked, nShownKind stays -1.
            for (int i = 0; i < 3; ++i)
                if (::IsDlgButtonChecked(dialog.m_hWnd, static_cast<int>(kBlockKindRadio) + i))
                    nShownKind = i;
            ::SetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, "");
            ::SetFocus(::GetDlgItem(dialog.m_hWnd, kBlockKindRadio));
            // The name has just been emptied and the focus moved to a radio button. When the next
            // step finds the focus on the name again, it must be the refused OK that put it there.
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&] {
            // Runs after the refused OK: the window must still exist and be visible, since a
            // dialog that had closed could not take the second name.
            bOpenAfterEmpty = ::IsWindow(dialog.m_hWnd) && ::IsWindowVisible(dialog.m_hWnd);
            nFocus = ::GetDlgCtrlID(::GetFocus());
            Screenshot(dialog.m_hWnd, "graphics_block_dialog.png");
            ::SetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, "REGS");
            ::CheckRadioButton(dialog.m_hWnd, kBlockKindRadio, kBlockKindRadio + 2, kBlockKindRadio + 1);
            // This OK has a name and the second radio button checked, so the dialog closes and the
            // block gets "REGS" and kind value 1.
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownName, CString("ALU"));
    // The test never sets the kind, so it asks only that some button is checked, not which one.
    EXPECT_NE(nShownKind, -1);
    EXPECT_EQ(nFirstFocus, static_cast<int>(kBlockNameEdit)) << "the dialog opens on the name";
    EXPECT_EQ(nameSelection, (std::pair<DWORD, DWORD>{0, 3})) << "the name is selected: typing replaces it";
    EXPECT_TRUE(bOpenAfterEmpty);
    EXPECT_EQ(nFocus, static_cast<int>(kBlockNameEdit));
    EXPECT_EQ(Property(m_pBlock, kBlockNameProperty), CString("REGS"));
    CStatus status;
    EXPECT_EQ(m_pBlock->GetBuiltinPropertyValue(AttrPropertyName(kBlockKindProperty), status).GetEnumValue(),
              1);
    // Lists message boxes that came up without a scripted answer. An empty text shows that the
    // empty name was refused without a box.
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A block's properties count as edited only when its dialog is confirmed.
TEST_F(BlockTest, ABlocksPropertiesAreEditedOnlyWhenItsDialogIsConfirmed) {
    CStatus status;
    m_pBlock->SetPropertyText(status, AttrPropertyName(kBlockNameProperty), "ALU");
    CPlacedShape shape(m_pBlock, nullptr);
    for (const int nButton : {IDCANCEL, IDOK}) {
        // A fresh step for each pass, since each pass opens its own dialog. EditProperties creates
        // the dialog itself and the test has no handle to it, so the step sends the button to the
        // active window.
        Steps({
            [&] { ::SendMessageA(::GetActiveWindow(), WM_COMMAND, static_cast<WPARAM>(nButton), 0); },
        });
        EXPECT_EQ(shape.EditProperties(0, 0, nullptr), nButton == IDOK) << nButton;
    }
    // Confirmed in a sheet, the block's labels are made again from its properties.
    LOGFONT font{};
    font.lfHeight = 10;
    ASSERT_NE(m_pBlock->AddPropertyItem(status, "Value", 10, 10, 0, font, 48), nullptr);
    // Made after the property item was added, because the shape builds its labels from the block
    // when it is constructed. The earlier shape would not serve here.
    CPlacedShape labelled(m_pBlock, nullptr);
    ASSERT_EQ(labelled.GetLabelsGroup()->GetChildCount(), 1);
    // Kept for its address alone. Once the properties are confirmed the label is replaced, so this
    // pointer may be compared but must not be followed.
    CDrawObj* pOld = labelled.GetLabelsGroup()->GetChild(0);
    StandInSheetDocument doc;
    Steps({[&] { ::SendMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); }});
    EXPECT_TRUE(labelled.EditProperties(0, 0, &doc));
    // The document is told to deselect the old label, and just that one, so that its selection
    // does not go on naming a label that has been replaced.
    EXPECT_EQ(doc.m_deselected, std::vector<CDrawObj*>{pOld});
    EXPECT_EQ(labelled.GetLabelsGroup()->GetChildCount(), 1);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// The properties button: for a block, its editor's accepted changes show in the dialog and a
// cancelled editor's do not; for the tool's record, the name typed so far goes into the record.
TEST_F(BlockTest, ThePropertiesButtonShowsWhatItsEditorChanged) {
    StandInServices services;
    ShapeServicesScope scope(&services);
    CStatus status;
    m_pBlock->SetPropertyText(status, AttrPropertyName(kBlockNameProperty), "ALU");
    std::vector<CString> shown;
    {
        CBlockDlg dialog(m_pBlock, nullptr, nullptr);
        Steps({
            [&] {
                // What the property editor would write into the block.
                CStatus s;
                // Written straight into the block while the dialog is open. The edit field goes on
                // showing "ALU" until the dialog reads the block again.
                m_pBlock->SetPropertyText(s, AttrPropertyName(kBlockNameProperty), "REGS");
                // The cancelled answer has to come first: after an accepted one the field already
                // shows "REGS", and a cancel that wrongly refreshed it could not be seen.
                for (int nAnswer : {0, 1}) {
                    services.m_nPropAnswer = nAnswer;
                    dialog.SendMessage(WM_COMMAND, kBlockPropertiesButton, 0);
                    char text[64];
                    ::GetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, text, sizeof text);
                    shown.emplace_back(text);
                }
                // Cancelling does not take the new name out of the block, since it was written
                // there directly and not by the dialog.
                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(shown, (std::vector<CString>{"ALU", "REGS"})) << "cancelled, then accepted";

    CNamedRecord tool(CString("Block"), 2);
    CBlockDlg dialog(&tool, nullptr);
    Steps({
        [&] {
            ::SetDlgItemTextA(dialog.m_hWnd, kBlockNameEdit, "TYPED");
            dialog.SendMessage(WM_COMMAND, kBlockPropertiesButton, 0);
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The dialog itself was cancelled, so the typed name can have reached the record only when the
    // properties button was pressed.
    EXPECT_EQ(tool.m_name, CString("TYPED"));
}

// A properties editor that fails with something other than the application's own exceptions is
// reported under the button's message, in a box, and the dialog stays open.
TEST_F(BlockTest, AFailedPropertiesEditorIsReportedInABoxAndTheDialogStays) {
    // A file error, and one of the application's own, which reports itself.
    class FailingEditor : public CDesignPropEditor {
    public:
        explicit FailingEditor(bool bApplication) : m_bApplication(bApplication) {}
        BOOL IsValid() override { return TRUE; }
        // Leaves by an exception on both paths and never returns an answer. The flag picks the
        // application's status exception or an MFC file exception.
        int Edit() override {
            if (m_bApplication)
                ThrowStatusException(CStatus(WD_E_GENERAL));
            AfxThrowFileException(CFileException::genericException);
        }
        bool m_bApplication;
    };
    class FailingServices : public StandInServices {
    public:
        std::unique_ptr<CDesignPropEditor> CreateDesignPropItem(CModelObject*, CShapeDocument*,
                                                                CModelDocument*, CHierarchyContext*,
                                                                int) override {
            return std::make_unique<FailingEditor>(m_bApplication);
        }
        bool m_bApplication = false;
    } services;
    ShapeServicesScope scope(&services);
    for (const bool bApplication : {false, true}) {
        // Set anew for each pass and read when the button asks for an editor, so one services
        // object serves both kinds of failure.
        services.m_bApplication = bApplication;
        // Clears what the pass before left behind; otherwise the second pass would count two boxes
        // and not one.
        WdResetMessageBoxScript();
        CBlockDlg dialog(m_pBlock, nullptr, nullptr);
        BOOL bOpenAfter = FALSE;
        WdScriptMessageBoxAnswers({IDOK});
        Steps({
            [&] {
                // SendMessage returns only after the button's handler is done, box and answer
                // included. The visibility read next is therefore the state after the failure.
                dialog.SendMessage(WM_COMMAND, kBlockPropertiesButton, 0);
                bOpenAfter = ::IsWindowVisible(dialog.m_hWnd);
                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(bOpenAfter) << bApplication;
        const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << bApplication;
        // Both kinds of failure must show the button's own message. Only a part of the text is
        // looked for, as the box may say more than that.
        EXPECT_NE(boxes[0].text.find("could not be edited"), std::string::npos) << boxes[0].text;
    }
}

TEST_F(BlockTest, TheToolsRecordShowsTheDefaultsTakesTheValuesAndStaysTheCallers) {
    BOOL bDeleted = FALSE;
    auto* pRecord = new CWatchedRecord(&bDeleted);
    CString shownName;
    int nShownKind = -1;
    {
        // The inner scope destroys the dialog before bDeleted is read, so a dialog that deleted
        // the caller's record, even in its destructor, would be caught.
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
                // The first radio button was checked above, which stands for kind value 0. It
                // differs from the initial 2, so the check on the record shows that the value was
                // taken over.
                dialog.SendMessage(WM_COMMAND, IDOK, 0);
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // The record was made with an empty name, so a text in the field must be a default that was
    // filled in for it.
    EXPECT_FALSE(shownName.IsEmpty()) << "the default name";
    EXPECT_EQ(nShownKind, 2);
    ASSERT_FALSE(bDeleted) << "the record belongs to the tool";
    EXPECT_EQ(pRecord->m_name, CString("NEWBLK"));
    EXPECT_EQ(pRecord->m_nKindValue, 0);
    // The test frees its own record. The flag turning TRUE also proves that the watch works,
    // without which the earlier check for FALSE would mean nothing.
    delete pRecord;
    EXPECT_TRUE(bDeleted);
}

// ---- Block shapes -------------------------------------------------------------------------

namespace {

// The signal behind a pin, as the class that has the points and flags. The place must be valid,
// because the pin is followed without a check, and the cast trusts that the signal is a
// CSignalItem.
CSignalItem* SignalOf(CKind12Element* pBlock, int nPin) {
    CStatus status;
    return static_cast<CSignalItem*>(pBlock->GetPin(nPin)->GetSignal(status));
}

} // namespace

TEST(BlockPinSide, ARectangleOnAnEdgeOfTheBodyNamesThatSide) {
    const CRect body(0, 0, 100, 60);
    // Sides are numbered 0 right, 1 left, 2 top and 3 bottom, and -1 is a rectangle that touches
    // no edge. A point counts too: (100, 30) lies on the right edge. The corner (0, 0) touches
    // both left and top, and left wins. The last row has its left and right, and its top and
    // bottom, swapped and still gives the left side.
    const struct {
        CRect pin;
        int nSide;
    } cases[] = {
        {{0, 20, 10, 22}, 1},    {{90, 20, 100, 22}, 0}, {{40, 0, 42, 10}, 2},  {{40, 50, 42, 60}, 3},
        {{100, 30, 100, 30}, 0}, {{0, 0, 0, 0}, 1},      {{30, 60, 30, 60}, 3}, {{40, 20, 50, 22}, -1},
        {{10, 0, 12, 10}, 2},    {{10, 22, 0, 20}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PinSide(c.pin, body), c.nSide) << c.pin.left << "," << c.pin.top;
}

TEST_F(BlockTest, ABlockGetsItsShapeWithTheBoxAsItsFirstGraphic) {
    CShapeMakeContext context;
    // The maker returns a plain pointer that the caller owns, hence the unique_ptr around it.
    std::unique_ptr<CDrawObj> pShape(MakeShapeForElement(m_pBlock, context));
    auto* pPlaced = dynamic_cast<CPlacedShape*>(pShape.get());
    ASSERT_NE(pPlaced, nullptr);
    EXPECT_EQ(pPlaced->GetType(), 65514);
    ASSERT_NE(pPlaced->GetBodyShape(), nullptr);
    // The body is in sheet coordinates: the block's place (1000, 1000) plus its bounds of 100 by
    // 60. The centre follows as (1050, 1030).
    EXPECT_EQ(pPlaced->GetBody(), CRect(1000, 1000, 1100, 1060));
    POINT centre;
    pPlaced->GetBodyCentre(&centre);
    EXPECT_EQ(CPoint(centre), CPoint(1050, 1030));
    RecordingDC rec;
    pPlaced->Draw(&rec.m_dc, m_pCache.get(), 100);
    const auto calls = rec.Calls();
    EXPECT_EQ(CallsOf(calls, META_LINETO).size(), 4u) << "the box's four sides";
    CPoint corner(1100, 1060);
    EXPECT_EQ(pPlaced->HitTestHandle(corner, 100), kHandleBottomRight);
    CPoint inside(1050, 1030);
    EXPECT_EQ(pPlaced->HitTestHandle(inside, 100), kHitFigure);
    // Only the four corners resize the box.
    const std::pair<int, BOOL> handles[] = {{kHitFigure, FALSE}, {3, TRUE}, {6, TRUE}, {7, FALSE}};
    for (auto [nHandle, bValid] : handles)
        EXPECT_EQ(pPlaced->IsHandleValid(nHandle), bValid) << nHandle;
}

TEST_F(BlockTest, PinsAddedOnTheEdgesAreWrittenAtTheirPlaceWithDiamondFlags) {
    CPlacedShape shape(m_pBlock, nullptr);
    CBlockPinRecord tool("P1", "", 0, 4);
    auto* pRight = new CBlockPinShape(1100, 1020, tool);
    shape.AddBlockChild(pRight, nullptr);
    ASSERT_EQ(m_pBlock->GetPinCount(), 1);
    CSignalItem* pSignal = SignalOf(m_pBlock, 0);
    // The signal keeps its points relative to the block, so the sheet point (1100, 1020) is stored
    // as (100, 20). Both ends get the same point.
    EXPECT_EQ(CPoint(pSignal->GetFirstPoint()), CPoint(100, 20));
    EXPECT_EQ(CPoint(pSignal->GetSecondPoint()), CPoint(100, 20));
    // The mask 0x1E takes the four bits 0x02, 0x04, 0x08 and 0x10. Of these, 0x08 and 0x10 must be
    // set, which makes 0x18, and the other two clear.
    EXPECT_EQ(pSignal->GetFlags() & 0x1E, 0x18) << "diamonds set, wedge and dot clear";
    EXPECT_EQ(pRight->GetPin(), m_pBlock->GetPin(0));
    EXPECT_EQ(m_design.Page().CountObjectsAtPoint(1100, 1020), 1) << "attached at the edge";

    CBlockPinRecord second("P2", "", 0, 4);
    auto* pBottom = new CBlockPinShape(1030, 1060, second);
    shape.AddBlockChild(pBottom, nullptr);
    ASSERT_EQ(m_pBlock->GetPinCount(), 2);
    EXPECT_EQ(CPoint(SignalOf(m_pBlock, 1)->GetFirstPoint()), CPoint(30, 60));

    // Off the 10-grid across or down: the block snaps by 1.
    EXPECT_EQ(shape.PinsOnGrid(), 1);
    EXPECT_EQ(shape.GetGridStep(), PlacedShapeServices().GetSheetGridFactor());
    CStatus status;
    // Each point breaks the grid in one direction only: 65 is off it down and 15 is off it across.
    // A check of just one coordinate would miss one of the two.
    for (const CPoint off : {CPoint(30, 65), CPoint(15, 60)}) {
        // Moves the pin in the block without telling the shape, so PinsOnGrid has to look at the
        // pins as they are now and not at a remembered answer.
        m_pBlock->GetPin(1)->ForwardSetFirstPoint(status, off.x, off.y);
        EXPECT_EQ(shape.PinsOnGrid(), 0) << off.x << "," << off.y;
    }
    EXPECT_EQ(shape.GetGridStep(), 1);

    // Removing a pin shape deletes its pin.
    shape.RemoveBlockChild(pBottom, nullptr);
    delete pBottom;
    EXPECT_EQ(m_pBlock->GetPinCount(), 1);
}

// A pin's mark inside the box is hit before the box: its handle is the pin's place in the block,
// counted from -1, so that a drag there takes the pin and not the body.
TEST_F(BlockTest, APinIsHitBeforeTheBoxAndAnswersItsIndex) {
    CPlacedShape shape(m_pBlock, nullptr);
    CBlockPinRecord first("P1", "", 0, 4), second("P2", "", 0, 4);
    shape.AddBlockChild(new CBlockPinShape(1100, 1020, first), nullptr);
    shape.AddBlockChild(new CBlockPinShape(1030, 1060, second), nullptr);
    ASSERT_EQ(shape.GetPinCount(), 2);
    CShapeMakeContext context;
    // A second shape built from the block alone. It must answer hits exactly like the first, whose
    // pins were added one at a time.
    std::unique_ptr<CDrawObj> pNext(MakeShapeForElement(m_pBlock, context));
    ASSERT_NE(pNext, nullptr);
    // The first pin's mark reaches from 1080 to 1090 across, so (1085, 1020) hits it although the
    // point is also inside the box. Place 0 gives handle -1 and place 1 gives -2, for the mark
    // above the bottom edge. (1060, 1030) is on no mark and hits the body.
    const struct {
        CPoint point;
        int nHandle;
    } cases[] = {{{1085, 1020}, -1}, {{1030, 1045}, -2}, {{1060, 1030}, kHitFigure}};
    for (CDrawObj* pShape : {static_cast<CDrawObj*>(&shape), pNext.get()})
        for (const auto& c : cases) {
            // The table row is const, and the hit test is given a point of its own to work on.
            CPoint at = c.point;
            EXPECT_EQ(pShape->HitTestHandle(at, 100), c.nHandle) << c.point.x << "," << c.point.y;
        }
}

// Inside an instance a pin's record edits the instance's mirror of the pin: the one in the map,
// else the one the instance owns; elsewhere the pin itself.
TEST_F(BlockTest, APinRecordEditsThePinsMirrorInsideAnInstance) {
    CPlacedShape shape(m_pBlock, nullptr);
    CPin* pPin = AddPinShape(shape);
    ASSERT_NE(pPin, nullptr);
    // Any two different objects would do as mirrors. Only which pointer the record picks is
    // compared, never what the object holds.
    CModelObject* pMapped = m_pBlock;
    CModelObject* pOwned = SignalOf(m_pBlock, 0);
    // The rows go down the order of choice. Without a context the pin itself is the source; with
    // one, the mapped object wins even when an owned one is there as well, then the owned one, and
    // the pin again when there is neither.
    const struct {
        bool bContext;
        CModelObject* pMapped;
        CModelObject* pOwned;
        CModelObject* pSource;
    } cases[] = {{false, nullptr, nullptr, pPin},
                 {true, pMapped, pOwned, pMapped},
                 {true, nullptr, pOwned, pOwned},
                 {true, nullptr, nullptr, pPin}};
    for (const auto& c : cases) {
        StandInMirrors mirrors;
        mirrors.m_pMapped = c.pMapped;
        mirrors.m_pOwned = c.pOwned;
        StandInSheetDocument doc;
        doc.m_pContext = c.bContext ? &mirrors : nullptr;
        EXPECT_EQ(CBlockPinRecord(pPin, &doc).GetSource(), c.pSource);
    }
    EXPECT_EQ(CBlockPinRecord(pPin, nullptr).GetSource(), pPin) << "no document";
    EXPECT_EQ(CBlockPinRecord(pPin, nullptr).m_nRanged, 0) << "an instance pin: a plain name";
}

// A bound pin record writes its direction as the pin's mirror flag, and reads it back.
TEST_F(BlockTest, APinRecordsDirectionIsThePinsMirrorFlag) {
    CPlacedShape shape(m_pBlock, nullptr);
    CPin* pPin = AddPinShape(shape);
    ASSERT_NE(pPin, nullptr);
    // Set, cleared and set again, so the flag is seen to change both ways, whatever it was at the
    // start.
    for (int nDirection : {1, 0, 1}) {
        CBlockPinRecord record(pPin, nullptr);
        record.m_nDirection = nDirection;
        record.Apply(nullptr, nullptr);
        EXPECT_EQ(pPin->IsMirrorFlagSet() != 0, nDirection != 0) << nDirection;
        // A new record is made from the pin for this check, so the direction is read back from the
        // pin and not from the record that wrote it.
        EXPECT_EQ(CBlockPinRecord(pPin, nullptr).m_nDirection, nDirection);
    }
}

// A block's shape shows the pins whose signals are shown: a pin the tool adds is one of them, so
// that it is there again when the sheet is opened anew.
TEST_F(BlockTest, APinAddedWithTheToolIsShownByTheBlocksNextShape) {
    {
        // The inner scope ends this shape before the next is made. What the next one shows can
        // therefore come only from what was written into the block.
        CPlacedShape shape(m_pBlock, nullptr);
        CBlockPinRecord tool("P1", "", 0, 4);
        shape.AddBlockChild(new CBlockPinShape(1100, 1020, tool), nullptr);
        // The third argument is 1 here, which goes with a range name; the same name with 0 is
        // refused, as a later test shows.
        CBlockPinRecord ranged("D[0:3]", "", 1, 4);
        shape.AddBlockChild(new CBlockPinShape(1000, 1020, ranged), nullptr);
    }
    ASSERT_EQ(m_pBlock->GetPinCount(), 2);
    CShapeMakeContext context;
    std::unique_ptr<CDrawObj> pShape(MakeShapeForElement(m_pBlock, context));
    auto* pPlaced = dynamic_cast<CPlacedShape*>(pShape.get());
    ASSERT_NE(pPlaced, nullptr);
    ASSERT_EQ(pPlaced->GetPinCount(), 2);
    // The shape's pins keep the order of the block's pins, so place i means the same pin in both.
    // The hit test's handles depend on that.
    for (int i = 0; i < 2; ++i) {
        auto* pPinShape = dynamic_cast<CBlockPinShape*>(pPlaced->GetPin(i));
        ASSERT_NE(pPinShape, nullptr) << i;
        EXPECT_EQ(pPinShape->GetPin(), m_pBlock->GetPin(i)) << i;
    }
}

// A pin made with the tool on any edge stands where the block's next shape shows it, its name
// upright, on a block turned or not.
TEST_F(BlockTest, APinAddedWithTheToolStandsAsTheBlocksNextShapeShowsIt) {
    // Collects the rectangles of everything drawn for a pin, walking down through nested groups.
    // They are turned into texts so that a mismatch prints readable numbers.
    const auto rects = [](CDrawObj* pObj) {
        std::vector<std::string> out;
        // A std::function, because the walk calls itself and a lambda held in auto cannot name
        // itself in its own body.
        std::function<void(CDrawObj*)> walk = [&](CDrawObj* p) {
            const CRect r = p->m_rect;
            out.push_back(std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                          std::to_string(r.right) + "," + std::to_string(r.bottom));
            if (auto* pGroup = dynamic_cast<CDrawGroup*>(p))
                for (int i = 0; i < pGroup->GetChildCount(); ++i)
                    if (pGroup->GetChild(i) != nullptr)
                        walk(pGroup->GetChild(i));
        };
        // The pin's children: its own bounds take in its mark.
        for (int i = 0; i < static_cast<CDrawGroup*>(pObj)->GetChildCount(); ++i)
            walk(static_cast<CDrawGroup*>(pObj)->GetChild(i));
        return out;
    };
    CStatus status;
    // Turns the pin names on. With the names hidden their texts would be empty, and their places
    // would hardly be tested.
    m_pBlock->GetDrawing()->SetDrawingFlagBit0(status, 1);
    for (int nTurns : {0, 1, 2, 3})
        for (int nEdge = 0; nEdge < 4; ++nEdge) {
            SCOPED_TRACE(testing::Message() << nTurns << " turns, edge " << nEdge);
            // The turn has to be set before the shape is made, since the shape takes its body from
            // the block at that moment.
            m_pBlock->SetOrientation(status, nTurns);
            CPlacedShape shape(m_pBlock, nullptr);
            const CRect b = shape.GetBody();
            // One drop point per edge, in the order right, left, top, bottom. They are taken from
            // the shape's body and not from fixed numbers, because an odd number of quarter turns
            // swaps the body's width and height.
            const CPoint drops[] = {
                {b.right, b.top + 20}, {b.left, b.top + 20}, {b.left + 20, b.top}, {b.left + 20, b.bottom}};
            CBlockPinRecord record("P1", "", 0, 4);
            shape.AddBlockChild(new CBlockPinShape(drops[nEdge].x, drops[nEdge].y, record), nullptr);
            ASSERT_EQ(shape.GetPinCount(), 1);
            CShapeMakeContext context;
            std::unique_ptr<CDrawObj> pNext(MakeShapeForElement(m_pBlock, context));
            auto* pPlaced = dynamic_cast<CPlacedShape*>(pNext.get());
            ASSERT_NE(pPlaced, nullptr);
            ASSERT_EQ(pPlaced->GetPinCount(), 1);
            // On the right edge its diamond stands inside the box where the pin was dropped.
            if (nEdge == 0) {
                // For the block not turned the right edge is at 1100 and the pin at y 1020, so the
                // diamond is (1080, 1015, 1090, 1025): 10 by 10, centred on the pin's height and
                // ending 10 inside the edge.
                EXPECT_EQ(pPlaced->GetPin(0)->GetGraphicsRect(),
                          CRect(b.right - 20, b.top + 15, b.right - 10, b.top + 25));
                // A diamond has no wedge to make room for: the name ends 5 before it.
                EXPECT_EQ(pPlaced->GetPin(0)->GetNameText()->m_rect.right, b.right - 25);
            }
            EXPECT_EQ(rects(shape.GetPin(0)), rects(pPlaced->GetPin(0)));
            EXPECT_EQ(shape.GetPin(0)->GetNameText()->m_nAngle, 0);
            // Each pass starts from a block without pins. If this one stayed, the next pass would
            // find two and its count of one would fail.
            m_pBlock->RemoveSignalPin(status, m_pBlock->GetPin(0));
        }
}

TEST_F(BlockTest, PinsShowTheirNamesOnlyWhileTheBlocksDrawingSaysSo) {
    {
        CPlacedShape shape(m_pBlock, nullptr);
        CBlockPinRecord tool("P1", "", 0, 4);
        shape.AddBlockChild(new CBlockPinShape(1100, 1020, tool), nullptr);
    }
    for (int nShown : {1, 0}) {
        CStatus status;
        // The flag belongs to the block's drawing and is set before the shape is made; a new shape
        // is built for each value.
        m_pBlock->GetDrawing()->SetDrawingFlagBit0(status, nShown);
        CShapeMakeContext context;
        std::unique_ptr<CDrawObj> pShape(MakeShapeForElement(m_pBlock, context));
        auto* pPlaced = dynamic_cast<CPlacedShape*>(pShape.get());
        ASSERT_NE(pPlaced, nullptr);
        ASSERT_EQ(pPlaced->GetPinCount(), 1);
        // A hidden name still has its text object, only with an empty string in it, so the text
        // can be asked for in both cases.
        EXPECT_EQ(pPlaced->GetPin(0)->GetNameText()->m_strText, nShown ? "P1" : "") << nShown;
    }
}

TEST_F(BlockTest, ARefusedPinLeavesTheBlockAsItWasAndIsReported) {
    CPlacedShape shape(m_pBlock, nullptr);
    CBlockPinRecord tool("D[0:3]", "", 0, 4); // a range name on a scalar pin
    auto* pPin = new CBlockPinShape(1100, 1020, tool);
    // One answer is scripted for the one box expected. The check at the end that none is left over
    // proves that the box really came up.
    WdScriptMessageBoxAnswers({IDOK});
    // The exception arrives as a pointer that has to be released. The inner catch does that and
    // throws an int in its place, which gives EXPECT_THROW a type to match and leaks nothing.
    EXPECT_THROW(
        {
            try {
                shape.AddBlockChild(pPin, nullptr);
            } catch (CException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
    // The refused shape was not taken into the block's shape, so it still belongs to the test. Had
    // the shape kept it, this would delete it twice.
    delete pPin;
    EXPECT_EQ(m_pBlock->GetPinCount(), 0);
    EXPECT_EQ(shape.GetPinsGroup()->GetChildCount(), 0);
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u) << "reported in a box";
}

// A selector names a pin (-1 the first), a label (from the label base on) or nothing.
TEST_F(BlockTest, SelectorsNameAPinALabelOrNothing) {
    CStatus status;
    LOGFONT font{};
    font.lfHeight = 10;
    ASSERT_NE(m_pBlock->AddPropertyItem(status, "Value", 10, 10, 0, font, 48), nullptr);
    CPlacedShape shape(m_pBlock, nullptr);
    CBlockPinRecord tool("P1", "", 0, 4);
    shape.AddBlockChild(new CBlockPinShape(1100, 1020, tool), nullptr);
    ASSERT_GT(shape.GetLabelsGroup()->GetChildCount(), 0);
    // Selector -1 is place 0. With one pin on the block, -2 is already past the end and gives
    // null, just as 0 does, which names neither a pin nor a label.
    EXPECT_EQ(shape.GetSelectedChild(-1), shape.GetPin(0));
    EXPECT_EQ(shape.GetSelectedChild(-2), nullptr);
    EXPECT_EQ(shape.GetSelectedChild(0), nullptr);
    EXPECT_EQ(shape.GetSelectedChild(kLabelHandleBase), shape.GetLabelsGroup()->GetChild(0));
    // One past the last label, which must give null and not read beyond the group.
    EXPECT_EQ(shape.GetSelectedChild(kLabelHandleBase + shape.GetLabelsGroup()->GetChildCount()), nullptr);
    EXPECT_TRUE(shape.WantsSelectionNotice(0, nullptr)) << "the other views hear of a selected block";
}

// A made pin dragged off the body's edges is written at the outline point nearest where it stands,
// not where the pin tool once dropped it.
TEST_F(BlockTest, APinDraggedOffTheEdgesGoesToTheOutlineNearestItsPlace) {
    CPlacedShape shape(m_pBlock, nullptr);
    CBlockPinRecord tool("P1", "", 0, 4);
    auto* pPin = new CBlockPinShape(1100, 1020, tool);
    shape.AddBlockChild(pPin, nullptr);
    ASSERT_NE(pPin->GetPin(), nullptr);
    // The mark stood at (1080, 1015, 1090, 1025), so it moves to (1030, 975, 1040, 985), above the
    // body's top at 1000.
    pPin->MoveBy(CPoint(-50, -40), FALSE);
    const CRect g = pPin->GetGraphicsRect();
    ASSERT_LT(g.bottom, shape.GetBody().top) << "above the body, on no edge";
    pPin->WritePosition();
    // The expected place is worked out here in the same way: the mark's centre (1035, 980) goes to
    // (1035, 1000) on the top edge, which is (35, 0) relative to the block. The old drop point
    // would have given (100, 20).
    CPoint onOutline = g.CenterPoint();
    shape.ProjectToOutline(onOutline);
    ASSERT_EQ(onOutline.y, shape.GetBody().top);
    CStatus status;
    const POINT stored = wd_signal::FirstPoint(pPin->GetPin()->GetSignal(status));
    EXPECT_EQ(CPoint(stored), CPoint(onOutline.x - shape.GetBody().left, 0)) << "on the top edge";
}

// A pin is made only by a shape that has both a block to make it in and a record to make it from,
// and deleted only by one that has a block.
TEST_F(BlockTest, APinShapeWithoutABlockOrARecordMakesOrDeletesNoPin) {
    CBlockPinRecord tool("P1", "", 0, 4);
    // Has a record but no owner, and so no block to make the pin in. The call must do nothing.
    CBlockPinShape unowned(1100, 1020, tool);
    unowned.CreatePinElement(nullptr);
    EXPECT_EQ(unowned.GetPin(), nullptr);
    CPlacedShape shape(m_pBlock, nullptr);
    CBlockPinShape bare;
    // The opposite case: an owner with a block, but a shape made without a record, so there is
    // nothing to make the pin from.
    bare.SetOwner(&shape);
    bare.CreatePinElement(nullptr);
    EXPECT_EQ(bare.GetPin(), nullptr);
    EXPECT_EQ(m_pBlock->GetPinCount(), 0);

    // Nor does one without a block delete its pin.
    shape.AddBlockChild(new CBlockPinShape(1100, 1020, tool), nullptr);
    ASSERT_EQ(m_pBlock->GetPinCount(), 1);
    {
        // Names a real pin of the block but has no owner. Deleting through it must leave the
        // block's pin where it is.
        CBlockPinShape ownerless(m_pBlock->GetPin(0), nullptr, nullptr);
        ownerless.DeletePinElement();
        EXPECT_EQ(m_pBlock->GetPinCount(), 1);
        // Nor is it rebuilt, having no body to stand on.
        const int nChildren = ownerless.GetChildCount();
        ownerless.Rebuild();
        EXPECT_EQ(ownerless.GetChildCount(), nChildren);
    }

    // One with both deletes it, and its record no longer names it.
    auto* pMade = dynamic_cast<CBlockPinShape*>(shape.GetPin(0));
    ASSERT_NE(pMade, nullptr);
    ASSERT_TRUE(pMade->HasRecord());
    // Deletes the pin in the block while the shape itself stays in its group.
    pMade->DeletePinElement();
    EXPECT_EQ(m_pBlock->GetPinCount(), 0);
    // Both the shape and its record must let go of the pin; a pointer left in either would name a
    // deleted object.
    EXPECT_EQ(pMade->GetPin(), nullptr);
    EXPECT_EQ(pMade->GetRecord()->m_pPin, nullptr);
}

// A copy of a pin shape has a record of its own, like its source's; a copy of one without a
// record has none.
TEST_F(BlockTest, ACopiedPinShapeHasARecordOfItsOwn) {
    // The number is given as well as the name, so a copy that took over only the name would be
    // noticed.
    CBlockPinRecord tool("P1", "7", 0, 4);
    CBlockPinShape source(1100, 1020, tool);
    ASSERT_TRUE(source.HasRecord());
    CBlockPinShape copy;
    copy.CopyFrom(&source);
    ASSERT_TRUE(copy.HasRecord());
    // Two separate records: a change to the copy's record must not show in the source.
    EXPECT_NE(copy.GetRecord(), source.GetRecord());
    EXPECT_EQ(copy.GetRecord()->m_name, CString("P1"));
    EXPECT_EQ(copy.GetRecord()->m_number, CString("7"));
    CBlockPinShape none;
    CBlockPinShape noneCopy;
    noneCopy.CopyFrom(&none);
    EXPECT_FALSE(noneCopy.HasRecord());
}

// A pin edited in its dialog is rebuilt, and the sheet redraws both where it stood and where it
// stands now. The dialog is opened for the sheet the edit comes from.
TEST_F(BlockTest, AnEditedPinRedrawsItsOldAndItsNewPlace) {
    CPlacedShape shape(m_pBlock, nullptr);
    CBlockPinRecord tool("P1", "", 0, 4);
    auto* pPin = new CBlockPinShape(1100, 1020, tool);
    shape.AddBlockChild(pPin, nullptr);
    StandInSheetDocument doc;
    // The services in place by default answer as if the dialog was cancelled, so nothing is
    // rebuilt and the sheet is not asked to redraw.
    EXPECT_FALSE(pPin->EditProperties(0, 0, &doc)) << "the dialog was cancelled";
    EXPECT_TRUE(doc.m_invalidated.empty());
    class Confirming : public CPlacedShapeServices {
    public:
        // Confirms without changing the pin and notes the document it was opened for.
        BOOL EditBlockPin(CModelObject*, CShapeDocument* pDoc) override {
            m_pDoc = pDoc;
            return TRUE;
        }
        CShapeDocument* m_pDoc = nullptr;
    } dialog;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&dialog);
    // Taken by value before the edit, because the rebuild may give the shape a new rectangle.
    const CRect before = pPin->m_rect;
    EXPECT_TRUE(pPin->EditProperties(0, 0, &doc));
    SetPlacedShapeServices(pOld);
    EXPECT_EQ(dialog.m_pDoc, &doc);
    // The old place comes first, then the new. Both are asked for even though this dialog changed
    // nothing, so the two rectangles may be the same.
    EXPECT_EQ(doc.m_invalidated, (std::vector<CRect>{before, pPin->m_rect}));
    using Flags = std::pair<BOOL, BOOL>;
    EXPECT_EQ(doc.m_invalidateFlags, (std::vector<Flags>{{TRUE, TRUE}, {TRUE, TRUE}}));
}

// Selected, a block shows filled squares at the corners of its body; unselected, none.
TEST_F(BlockTest, ASelectedBlockShowsFilledSquaresAtItsBodysCorners) {
    CPlacedShape shape(m_pBlock, nullptr);
    RecordingDC unselected;
    shape.DrawHandles(&unselected.m_dc, m_pCache.get(), 100);
    EXPECT_TRUE(CallsOf(unselected.Calls(), META_RECTANGLE).empty());
    // Set directly on the shape, with no selection made through a document; DrawHandles goes by
    // this value.
    shape.m_nSelect = 1;
    RecordingDC selected;
    shape.DrawHandles(&selected.m_dc, m_pCache.get(), 100);
    const auto calls = selected.Calls();
    const auto squares = CallsOf(calls, META_RECTANGLE);
    ASSERT_EQ(squares.size(), 4u);
    const CRect body = shape.GetBodyShape()->m_rect;
    // A metafile stores a rectangle's corners in reverse: parameter 0 is the bottom, 1 the right,
    // 2 the top and 3 the left. The first square lies at the top left corner and the third at the
    // bottom right, each reaching 4 beyond the body. For this block that is 996 and 996, then 1104
    // and 1064.
    EXPECT_EQ(squares[0].Param(3), body.left - 4);
    EXPECT_EQ(squares[0].Param(2), body.top - 4);
    EXPECT_EQ(squares[2].Param(1), body.right + 4);
    EXPECT_EQ(squares[2].Param(0), body.bottom + 4);
    const auto brushes = CallsOf(calls, META_CREATEBRUSHINDIRECT);
    ASSERT_FALSE(brushes.empty());
    // The first parameter of the brush record is its style; solid is what makes the squares
    // filled.
    EXPECT_EQ(brushes[0].Param(0), BS_SOLID);
}

TEST_F(BlockTest, ResizingTheBodyWritesTheBlockAndAnEmptyBodyIsRefused) {
    const int32_t nId = m_pBlock->GetElementId();
    const std::vector<BYTE> before = RecordOf(m_pBlock);
    CStatus status;
    CEditSession::Begin(&m_design.Page(), status);
    {
        CPlacedShape shape(m_pBlock, nullptr);
        // Moving the corner by (-100, -60) would shrink the 100 by 60 body to nothing. The call
        // returns 0 and the body stays as it was.
        EXPECT_EQ(shape.SetRectFromHandle(kHandleBottomRight, CPoint(-100, -60), nullptr, 1, TRUE), 0);
        EXPECT_EQ(shape.GetBody(), CRect(1000, 1000, 1100, 1060));
        // The point is a distance and not a place: 1100 + 40 and 1060 + 20 give the new corner
        // (1140, 1080). The drawing gets the size alone, as 0, 0, 140, 80.
        EXPECT_EQ(shape.SetRectFromHandle(kHandleBottomRight, CPoint(40, 20), nullptr, 1, TRUE), 1);
        EXPECT_EQ(shape.GetBody(), CRect(1000, 1000, 1140, 1080));
        const RECT bounds = m_pBlock->GetDrawing()->GetBounds(status);
        EXPECT_EQ(CRect(bounds), CRect(0, 0, 140, 80));
    }
    // Guards the undo check below, which would prove nothing if the resize had not reached the
    // block. The shape is already gone here, so it does not outlive a block that the replay may
    // replace.
    ASSERT_NE(RecordOf(m_pBlock), before);
    CEditSession::ProcessRecords(&m_design.Page(), status);
    CModelObject* pBack = InstanceById(nId);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(RecordOf(pBack), before);
    // Built from the block found by its id after the undo, to show that the old size is there for
    // a new shape too.
    CPlacedShape rebuilt(static_cast<CKind12Element*>(pBack), nullptr);
    EXPECT_EQ(rebuilt.GetBody(), CRect(1000, 1000, 1100, 1060));
    CEditSession::End(&m_design.Page(), status);
}

// A turned block's resized body is written into its drawing unturned, as a proper rectangle.
TEST_F(BlockTest, ResizingATurnedBlockWritesItsDrawingUnturned) {
    CStatus status;
    const int32_t bounds[4] = {0, 0, 100, 60};
    auto* pTurned = static_cast<CKind12Element*>(
        m_design.Page().AddKind12ElementAt(status, "B2", bounds, 2000, 1000, 1, 0, 48));
    ASSERT_NE(pTurned, nullptr);
    CPlacedShape shape(pTurned, nullptr);
    const CRect body = shape.GetBody();
    // Turned once, the 100 by 60 drawing stands 60 wide and 100 high on the sheet.
    ASSERT_EQ(body.Size(), CSize(60, 100));
    EXPECT_EQ(shape.SetRectFromHandle(kHandleBottomRight, CPoint(20, 40), nullptr, 1, TRUE), 1);
    EXPECT_EQ(shape.GetBody().Size(), CSize(80, 140));
    // On the sheet the body grew from 60 by 100 to 80 by 140. Turned back, that is 140 wide and 80
    // high, starting again at (0, 0) and not at a negative corner.
    EXPECT_EQ(CRect(pTurned->GetDrawing()->GetBounds(status)), CRect(0, 0, 140, 80));
}

TEST_F(BlockTest, ACopyIsMadeInThePageAndAMoveWritesThePlace) {
    CPlacedShape shape(m_pBlock, nullptr);
    const int nBefore = m_design.Page().GetList(CDrawingPage::kInstances).GetSize();
    // The copy is made as a new instance in the page and not handed back as a shape, so null is
    // the expected result here and no sign of failure. The list's size shows that the copy exists.
    EXPECT_EQ(shape.CloneOffset(CPoint(0, 200), 0), nullptr);
    EXPECT_EQ(m_design.Page().GetList(CDrawingPage::kInstances).GetSize(), nBefore + 1);
    // With TRUE the move is also written into the block: 1000 + 10 and 1000 + 20. The body's
    // centre moves by the same amount, from (1050, 1030) to (1060, 1050).
    shape.MoveBy(CPoint(10, 20), TRUE);
    EXPECT_EQ(CPoint(m_pBlock->GetX(), m_pBlock->GetY()), CPoint(1010, 1020));
    POINT centre;
    shape.GetBodyCentre(&centre);
    EXPECT_EQ(CPoint(centre), CPoint(1060, 1050));
    EXPECT_EQ(shape.GetBodyHighlight(), 0);
    // The highlight is kept in the body's own shape, so it can be read both there and through the
    // block's shape.
    shape.SetBodyHighlight(1);
    EXPECT_EQ(shape.GetBodyShape()->m_nHighlighted, 1);
    EXPECT_EQ(shape.GetBodyHighlight(), 1);
}
