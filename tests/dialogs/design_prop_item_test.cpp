// A design object's properties as items: what the design property item lists (flags, colours,
// label settings), the item page dialog over them driven as a user would, and what the commit
// writes back into the object and its labels.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/properties/property_enumerator.h"
#include "dbcore/properties/property_item.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/property_labels.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "params/items/design_prop_item.h"
#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/item_page_dlg.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "params/items/text_settings.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/dialogs/fake_sheet.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <memory>
#include <vector>

namespace wd::test {
namespace {

// A palette in which every entry is different, so a colour reveals the index it was taken from:
// entry 237 is RGB(237, 18, 7) and entry 238 is RGB(238, 17, 7).
class PaletteCache : public CGdiCache {
public:
    PaletteCache() : CGdiCache(256) {
        for (int i = 0; i < 256; ++i)
            m_aColors[static_cast<size_t>(i)] = RGB(i, 255 - i, 7);
    }
};

// A graphics host that offers only the palette above. The other calls answer FALSE or do nothing,
// so no test here relies on font metrics or on an editor opened through the host.
class PaletteHost : public CGraphicsHost {
public:
    CGdiCache* GetGdiCache() override { return &m_cache; }
    BOOL GetFontMetrics(const LOGFONT&, TEXTMETRIC*) override { return FALSE; }
    BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
    void UpdateAllDocuments() override {}
    // Public, so the tests can compare an item's colour with the palette entry it should come
    // from.
    PaletteCache m_cache;
};

// An object of any kind, for the rules by kind: it answers the kind and the owner given, and lists
// its user properties only.
class KindDrawing : public CTitledDrawing {
public:
    // The owner is optional and only pointed to; it has to outlive this object.
    KindDrawing(CModelDocument* pDocument, int nKind, CModelObject* pOwner = nullptr)
        : CTitledDrawing(pDocument, "K"), m_nKind(nKind), m_pOwner(pOwner) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return m_nKind;
    }
    CModelObject* GetOwnerObject(CStatus& status) override {
        status = 0;
        return m_pOwner;
    }
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override {
        status = 0;
        return new UserOnly(this);
    }

private:
    // Leaves out the built-in properties, so that an item list made from this object holds just
    // what a test has added.
    class UserOnly : public CPropertyEnumerator {
    public:
        explicit UserOnly(CModelObject* pObject) : CPropertyEnumerator(pObject) {
            CStatus status;
            // The iterator is fetched once, here, so one enumerator makes a single pass over the
            // properties.
            m_pUsers.reset(pObject->CreateUserPropertyIterator(status));
        }
        CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override {
            CStatus status;
            // A missing iterator is treated like an exhausted one: both give a null attribute and
            // end the enumeration.
            CAttribute* pAttribute = m_pUsers != nullptr ? m_pUsers->Next(status) : nullptr;
            if (pAttribute == nullptr)
                return End(rName, rValue, rSettable, rUser);
            return FillUser(pAttribute, rName, rValue, rType, rSettable, rUser);
        }

    private:
        std::unique_ptr<CUserPropertyIterator> m_pUsers;
    };
    int m_nKind;
    CModelObject* m_pOwner;
};

// Carries nothing of its own. Passing one instead of null is enough to make an object count as
// seen through an instance.
class AnyContext : public CHierarchyContext {};

// Looked up anew on each call, so inside a step it means whichever dialog is on top at that
// moment, including one opened from another.
HWND Dialog() {
    return ::GetActiveWindow();
}

HWND Item(UINT nId) {
    return ::GetDlgItem(Dialog(), static_cast<int>(nId));
}

// Selects the property's row as a click would.
void SelectRow(LPCSTR lpszName) {
    // The search starts at the top and matches the beginning of a row, since a row shows more than
    // the name. The selection change is then sent by hand, because LB_SETCURSEL does not notify
    // the dialog and the value field would keep showing the previous property.
    HWND hList = Item(CItemEditDialog::kPropertyList);
    const auto nRow =
        ::SendMessageA(hList, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(lpszName));
    ::SendMessageA(hList, LB_SETCURSEL, nRow, 0);
    ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CItemEditDialog::kPropertyList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(hList));
}

// Sent, so it returns only after the dialog has handled the click. A button that opens another
// modal dialog must be posted instead, or the step would not return until that dialog closes.
void PushButton(UINT nId) {
    ::SendMessageA(Item(nId), BM_CLICK, 0, 0);
}

// Gives each test a drawing with two user properties, of which only VALUE has a label, so the
// cases with and without label settings are both at hand. Message boxes are scripted, and one that
// no test announced fails the teardown.
class DesignPropItemTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        WdResetMessageBoxScript();
        // The host is global, so the previous one is saved here and restored in TearDown, before
        // m_host is destroyed.
        m_pSavedHost = SetGraphicsHost(&m_host);
        CStatus status;
        m_pDrawing = static_cast<CTitledDrawing*>(m_document.CreateTitledDrawing(status, "D1"));
        m_pDrawing->AddUserProperty("VALUE", "10k", status);
        m_pDrawing->AddUserProperty("PART", "R", status);
        LOGFONT font{};
        // The label sits at (40, -20) with origin 2 and colour 9; the tests compare against these
        // numbers. The zeroed font means that the label has none of its own.
        m_pDrawing->AddLabel(status, "VALUE", 40, -20, 2, font, 9);
    }
    void TearDown() override {
        SetGraphicsHost(m_pSavedHost);
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        FrameTest::TearDown();
    }
    CString Property(LPCSTR lpszName) {
        CStatus status;
        return m_pDrawing->GetPropertyText(lpszName, status);
    }
    CPropertyItem* Label(LPCSTR lpszName) {
        // The lookup takes an item and not a name, so a throwaway item with the name serves as the
        // key. The result is null when the drawing has no such label.
        CTextPropItem probe(lpszName, "", -1);
        return FindPropertyLabel(&probe, m_pDrawing);
    }

    PaletteHost m_host;
    CGraphicsHost* m_pSavedHost = nullptr;
    // Declared before the document, which is constructed with its address; members are destroyed
    // in reverse order, so the engine also outlives the document.
    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:design"};
    CTitledDrawing* m_pDrawing = nullptr;
};

TEST_F(DesignPropItemTest, TheListHoldsEachPropertyWithItsFlagsColourAndLabelSettings) {
    CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
    ASSERT_TRUE(link.IsValid());
    CEditBufferItem* pBuffer = link.CreateItem();
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(pBuffer->GetName(), m_pDrawing->GetKindName());

    // The cast is part of the check: a user property must arrive as a text item.
    auto* pValue = dynamic_cast<CTextPropItem*>(pBuffer->LookupByName("VALUE"));
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue->GetValueText(), CString("10k"));
    EXPECT_FALSE(pValue->IsFixed()) << "a user property can be removed";
    EXPECT_FALSE(pValue->IsReadOnly());
    EXPECT_TRUE(pValue->GetOwn());
    POINT position{};
    int nOrigin = 0, nExtra = 0;
    LOGFONT font{}, option{};
    BOOL bNoOwnFont = FALSE;
    // The settings are stored as sub-items of the property's item; this reads them back and is
    // false if they are absent.
    ASSERT_TRUE(ReadTextPropItems(pValue, position, nOrigin, nExtra, font, option, bNoOwnFont))
        << "the label's settings travel with its property";
    EXPECT_EQ(position.x, 40);
    EXPECT_EQ(position.y, -20);
    EXPECT_EQ(nOrigin, 2);
    EXPECT_EQ(nExtra, 9);
    EXPECT_TRUE(bNoOwnFont) << "the label has no font of its own";
    EXPECT_TRUE(pBuffer->LookupByName("PART")->IsEmpty()) << "no label, no settings";

    CString nameText;
    // The built-in name is taken from the string table, as its text is a resource and not a
    // constant of the code.
    nameText.LoadString(3401);
    auto* pName = dynamic_cast<CPropItem*>(pBuffer->LookupByName(nameText));
    ASSERT_NE(pName, nullptr);
    EXPECT_TRUE(pName->IsFixed());
    EXPECT_TRUE(pName->IsReadOnly());
    EXPECT_NE(dynamic_cast<CBoolPropItem*>(pBuffer->LookupByName("Drawing option 1")), nullptr)
        << "a yes/no property is a yes/no item";

    // Kind 24: 3401 gets palette colour 237, 3448 238, anything else 233.
    CString labelText;
    labelText.LoadString(3448);
    EXPECT_EQ(pName->GetItemColor(), m_host.m_cache.GetPaletteColor(237));
    EXPECT_EQ(pValue->GetItemColor(), m_host.m_cache.GetPaletteColor(233));
    // Asked directly, without an item, to cover the second special name. The last check passes no
    // object at all, which gives yet another entry, 228.
    EXPECT_EQ(DefaultPropertyColor(labelText, m_pDrawing), m_host.m_cache.GetPaletteColor(238));
    EXPECT_EQ(DefaultPropertyColor("X", nullptr), m_host.m_cache.GetPaletteColor(228));
}

TEST_F(DesignPropItemTest, WithoutAnObjectOrBuiltInPropertiesThereIsNothingToEdit) {
    // The answer has to be scripted before Edit, since the message box would otherwise count as
    // unexpected.
    WdScriptMessageBoxAnswers({IDOK});
    CDesignPropItem none(nullptr, nullptr, nullptr, nullptr, 1);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Edit(), 0);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "the editor's message 2337, no dialog";
}

TEST_F(DesignPropItemTest, OkWritesTheEditedValuesBackAndCancelChangesNothing) {
    // Cancel has to come first: its round expects the original 10k, which the OK round overwrites.
    for (const INT_PTR nEnd : {IDCANCEL, IDOK}) {
        // Adding properties in SetUp and the previous round may have set the flag, so it is
        // cleared to let each round show its own effect.
        m_document.SetModifiedFlag(FALSE);
        CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
        Steps({[&] {
            SelectRow("VALUE");
            ::SetWindowTextA(Item(CItemEditDialog::kValueField), "22k");
            // Leaving the VALUE row takes over the text typed for it; the title, typed last, is
            // taken by OK itself. Both ways of accepting a value are covered.
            SelectRow("Title");
            ::SetWindowTextA(Item(CItemEditDialog::kValueField), "Power supply");
            ::PostMessageA(Dialog(), WM_COMMAND, static_cast<WPARAM>(nEnd), 0);
        }});
        EXPECT_EQ(link.Edit(), nEnd == IDOK ? 1 : 0);
        EXPECT_EQ(Property("VALUE"), CString(nEnd == IDOK ? "22k" : "10k"));
        EXPECT_EQ(Property("Title"), CString(nEnd == IDOK ? "Power supply" : ""));
        // This property was not touched, but the commit goes over it as well, so its value must
        // survive the conversion to a yes/no item and back.
        EXPECT_EQ(Property("Drawing option 1"), CString("1")) << "a yes/no value goes back as it was";
        EXPECT_EQ(m_document.IsModified() != FALSE, nEnd == IDOK) << "Cancel writes nothing";
    }
    ASSERT_NE(Label("VALUE"), nullptr) << "an unchanged label stays";
    EXPECT_EQ(Label("VALUE")->GetColour(), 9);
}

TEST_F(DesignPropItemTest, DeletingAPropertyRemovesItAndItsLabelOnlyAfterOk) {
    // Again Cancel first, because after the OK round there is no property left to delete.
    for (const INT_PTR nEnd : {IDCANCEL, IDOK}) {
        CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
        Steps({[&] {
            SelectRow("VALUE");
            PushButton(CItemEditDialog::kDeleteButton);
            ::PostMessageA(Dialog(), WM_COMMAND, static_cast<WPARAM>(nEnd), 0);
        }});
        link.Edit();
        CStatus status;
        // Property and label are checked together: both stay after Cancel and both are gone after
        // OK, so no label is left behind without its property.
        EXPECT_EQ(m_pDrawing->FindUserProperty("VALUE", status) != nullptr, nEnd == IDCANCEL);
        EXPECT_EQ(Label("VALUE") != nullptr, nEnd == IDCANCEL);
    }
    CStatus status;
    EXPECT_NE(m_pDrawing->FindUserProperty("PART", status), nullptr);
}

TEST_F(DesignPropItemTest, FixedAndReadOnlyPropertiesRefuseDeletion) {
    WdScriptMessageBoxAnswers({IDOK});
    CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
    // Starts TRUE, so the test fails if the step never reads the button.
    BOOL bDeleteEnabled = TRUE;
    Steps({[&] {
        SelectRow("Name");
        bDeleteEnabled = ::IsWindowEnabled(Item(CItemEditDialog::kDeleteButton));
        // A command that reaches the dialog anyway is refused with the item's message.
        ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CItemEditDialog::kDeleteButton, BN_CLICKED), 0);
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    // The refusal does not end the dialog; the OK posted after it still does, with the normal
    // result.
    EXPECT_EQ(link.Edit(), 1);
    EXPECT_FALSE(bDeleteEnabled);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    CString expected;
    // The expected text is loaded from the same string resource, so the check does not depend on
    // its wording.
    expected.LoadString(2331);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find(expected.GetString()), std::string::npos);
}

TEST_F(DesignPropItemTest, ClearedTextSettingsRemoveTheLabelAndNewOnesMakeOne) {
    CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
    CEditBufferItem* pBuffer = link.CreateItem();
    // Works on the item list directly, without a dialog. Removing the sub-items is how an edit
    // says that the property should have no label any more.
    static_cast<CPropItem*>(pBuffer->LookupByName("VALUE"))->ClearSubItems();
    auto* pPart = static_cast<CPropItem*>(pBuffer->LookupByName("PART"));
    AddTextPropItems(pPart, 10, 20, 1, 5, nullptr, nullptr, FALSE);
    // Release with TRUE is the commit. The item list is not used after it; from here on the
    // results are read from the drawing.
    link.Release(TRUE);
    EXPECT_EQ(Label("VALUE"), nullptr);
    CPropertyItem* pLabel = Label("PART");
    ASSERT_NE(pLabel, nullptr);
    // The values come back in the order they were given above: position 10 and 20, origin 1,
    // colour 5.
    EXPECT_EQ(pLabel->GetValue1(), 10);
    EXPECT_EQ(pLabel->GetValue2(), 20);
    EXPECT_EQ(pLabel->GetOrigin(), 1);
    EXPECT_EQ(pLabel->GetColour(), 5);
}

TEST_F(DesignPropItemTest, AnEditSeenThroughAnInstanceKeepsTheLabelsItWasNotOfferedTheSettingsOf) {
    // Kind 66 with a context passed below makes this the instance case; the same object without a
    // context would be edited as itself.
    KindDrawing drawing(&m_document, 66);
    CStatus status;
    drawing.AddUserProperty("VALUE", "1k", status);
    LOGFONT font{};
    drawing.AddLabel(status, "VALUE", 1, 2, 0, font, 48);
    AnyContext context;
    CDesignPropItem link(&drawing, nullptr, &m_document, &context, 1);
    CEditBufferItem* pBuffer = link.CreateItem();
    auto* pValue = static_cast<CPropItem*>(pBuffer->LookupByName("VALUE"));
    ASSERT_NE(pValue, nullptr);
    EXPECT_FALSE(pValue->GetOwn()) << "seen through an instance";
    EXPECT_TRUE(pValue->IsEmpty()) << "and so without its label's settings";
    // Only the value changes. The item has no settings because none were offered, which must not
    // be taken for the cleared settings that remove a label in the test before.
    pValue->SetValueText("2k");
    link.Release(TRUE);
    EXPECT_EQ(drawing.GetPropertyText("VALUE", status), CString("2k"));
    EXPECT_EQ(drawing.GetLabelCount(), 1) << "no settings offered is no word on the label";
}

TEST_F(DesignPropItemTest, TheTextSettingsCommandEditsOnlyItemsOfTheObjectItself) {
    CNamedCollection items("Items");
    auto* pOwn = new CTextPropItem("OWN", "a", -1);
    auto* pSeen = new CTextPropItem("SEEN", "b", -1);
    // The only difference that matters between the two items, and the one the settings command
    // goes by.
    pSeen->SetOwn(FALSE);
    items.AddItem(pOwn, FALSE);
    items.AddItem(pSeen, FALSE);
    // Edits the caller's collection itself, which is why the results can be read from items after
    // Edit.
    CDesignRefPropItem link(m_pDrawing, &m_document, &items, 0, FALSE);
    HWND hSettings = nullptr;
    Steps({[&] {
               SelectRow("SEEN");
               ::PostMessageA(Item(CItemEditDialog::kSettingsButton), BM_CLICK, 0, 0);
           },
           [&] {
               hSettings = ::GetActiveWindow() != Dialog() ? ::GetActiveWindow() : nullptr;
               SelectRow("OWN");
               // Posted: the settings dialog's own loop runs the next steps.
               ::PostMessageA(Item(CItemEditDialog::kSettingsButton), BM_CLICK, 0, 0);
           },
           [&] {
               // The text settings dialog is up now: confirm it with settings of the item's own.
               ::CheckDlgButton(Dialog(), 2250, BST_CHECKED);
               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
           },
           [&] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
    EXPECT_EQ(link.Edit(), 1);
    EXPECT_EQ(hSettings, nullptr) << "nothing opened for the item seen through another object";
    auto* pEdited = static_cast<CPropItem*>(items.LookupByName("OWN"));
    EXPECT_FALSE(pEdited->IsEmpty()) << "the settings dialog wrote its settings";
    // Not being empty could have other causes; this sub-item is one the text settings dialog
    // writes.
    EXPECT_NE(pEdited->LookupByName(CString(g_szShownSubItemName)), nullptr);
    EXPECT_TRUE(static_cast<CPropItem*>(items.LookupByName("SEEN"))->IsEmpty());
}

TEST_F(DesignPropItemTest, AValueItsPropertyRefusesKeepsThePropertySelectedAndUnchanged) {
    WdScriptMessageBoxAnswers({IDOK});
    CNamedCollection items("Items");
    // The format is for a whole number, so the text abc typed later cannot be converted.
    items.AddItem(new CNumberPropItem("COUNT", 3, "%d", -1), FALSE);
    items.AddItem(new CTextPropItem("NOTE", "x", -1), FALSE);
    CItemRefLink link(&items);
    CString selected;
    Steps({[&] {
        SelectRow("COUNT");
        ::SetWindowTextA(Item(CItemEditDialog::kValueField), "abc");
        // Choosing another row makes the dialog take over the value typed for COUNT first. That
        // fails, so the selection must go back to COUNT, which the row text read next shows.
        SelectRow("NOTE");
        HWND hList = Item(CItemEditDialog::kPropertyList);
        char row[64] = "";
        ::SendMessageA(hList, LB_GETTEXT, ::SendMessageA(hList, LB_GETCURSEL, 0, 0),
                       reinterpret_cast<LPARAM>(row));
        selected = row;
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_FALSE(link.EditItemModal());
    // Just the first five characters are compared, the length of COUNT, because the row continues
    // after the name.
    EXPECT_EQ(selected.Left(5), CString("COUNT")) << "the refused value keeps its property";
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(static_cast<CPropItem*>(items.LookupByName("COUNT"))->GetValueText(), CString("3"));
}

TEST_F(DesignPropItemTest, APointListListsItsOwnersPropertiesAndSeenThroughAnInstanceItsOwnReadOnly) {
    // Kind 21 is the point list of the test's name, and the fixture's drawing is its owner. NET
    // exists only on the list and VALUE only on the owner, so each name tells whose properties are
    // shown.
    KindDrawing wire(&m_document, 21, m_pDrawing);
    CStatus status;
    wire.AddUserProperty("NET", "A", status);
    CDesignPropItem direct(&wire, nullptr, &m_document, nullptr, 1);
    CEditBufferItem* pDirect = direct.CreateItem();
    EXPECT_NE(pDirect->LookupByName("VALUE"), nullptr) << "the owner's properties";
    EXPECT_EQ(pDirect->LookupByName("NET"), nullptr);

    AnyContext context;
    // The same object, now with a context: its own NET appears instead of the owner's properties,
    // but cannot be edited.
    CDesignPropItem seen(&wire, nullptr, &m_document, &context, 1);
    auto* pNet = dynamic_cast<CPropItem*>(seen.CreateItem()->LookupByName("NET"));
    ASSERT_NE(pNet, nullptr) << "without a mirror, the object itself";
    EXPECT_TRUE(pNet->IsReadOnly());
}

TEST_F(DesignPropItemTest, TextSettingsAreOfferedOnlyOnASheetShownByItself) {
    KindDrawing instance(&m_document, 66);
    CStatus status;
    instance.AddUserProperty("VALUE", "1k", status);
    AnyContext context;
    FakeSheet sheet(nullptr);
    struct Case {
        CModelObject* pObject;
        CShapeDocument* pDoc;
        CHierarchyContext* pContext;
        BOOL bOffered;
    };
    // Three combinations: a sheet without a context, which offers the settings; a sheet with a
    // context; and no sheet at all. Neither of the last two offers them.
    for (const Case c : {Case{m_pDrawing, &sheet, nullptr, TRUE}, Case{&instance, &sheet, &context, FALSE},
                         Case{m_pDrawing, nullptr, nullptr, FALSE}}) {
        CDesignPropItem link(c.pObject, c.pDoc, &m_document, c.pContext, 1);
        // Starts at the opposite of the expected state, so a step that never runs cannot pass.
        BOOL bEnabled = !c.bOffered;
        Steps({[&] {
            SelectRow("VALUE");
            bEnabled = ::IsWindowEnabled(Item(CItemEditDialog::kSettingsButton));
            ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(link.Edit(), 0);
        EXPECT_EQ(bEnabled, c.bOffered);
    }
}

TEST_F(DesignPropItemTest, AMemberSeenOnlyThroughAnotherObjectReachesNeitherTheTargetNorItsLabels) {
    KindDrawing drawing(&m_document, 66);
    AnyContext context;
    CDesignPropItem link(&drawing, nullptr, &m_document, &context, 1);
    CEditBufferItem* pBuffer = link.CreateItem();
    // Added to the finished list by hand, as a property of some other object would be: not own,
    // read-only and fixed, yet carrying label settings. Those settings must not lead to a label on
    // the commit.
    auto* pSeen = new CTextPropItem("MASTER", "1", -1);
    pSeen->SetOwn(FALSE);
    pSeen->SetReadOnly(TRUE);
    pSeen->SetFixed(TRUE);
    AddTextPropItems(pSeen, 0, 0, 0, 48, nullptr, nullptr, FALSE);
    pBuffer->AddItem(pSeen, FALSE);
    link.Release(TRUE);
    CStatus status;
    EXPECT_EQ(drawing.FindUserProperty("MASTER", status), nullptr);
    EXPECT_EQ(drawing.GetLabelCount(), 0) << "no label made for it";
}

TEST_F(DesignPropItemTest, ALabelItemEditsItsLabelOnASheetShownByItselfAndOnlyTheTextInAnInstance) {
    CPropertyItem* pLabel = Label("VALUE");
    ASSERT_NE(pLabel, nullptr);
    // Passed to the item as the option font; with it the option settings can be read back a few
    // lines below.
    const LOGFONT option = CComposedPropItem::GetDefaultFont();
    CPropLabelItem item(pLabel, m_pDrawing, RGB(9, 9, 9), &option);
    EXPECT_EQ(item.GetName(), CString("VALUE"));
    EXPECT_EQ(item.GetValueText(), CString("10k"));
    EXPECT_FALSE(item.IsReadOnly());
    LOGFONT font{};
    BOOL bNoOwnFont = FALSE;
    EXPECT_TRUE(ReadOptionItems(&item, font, bNoOwnFont));
    EXPECT_TRUE(bNoOwnFont);

    AnyContext context;
    FakeSheet inInstance(&context);
    // Position unchanged, but origin 2 becomes 1 and colour 9 becomes 3. These settings stay
    // pending in the item and are applied twice, first within an instance and then without a
    // sheet.
    ReplaceTextPropItems(&item, 40, -20, 1, 3, nullptr, nullptr, FALSE);
    item.SetValueText("47k");
    // The sheet has a context, so only the text reaches the object; origin and colour of the label
    // keep their old values.
    item.Apply(&inInstance);
    EXPECT_EQ(Property("VALUE"), CString("47k"));
    EXPECT_EQ(pLabel->GetOrigin(), 2) << "an instance shows the definition's label";
    EXPECT_EQ(pLabel->GetColour(), 9);
    // Without a sheet there is no instance, and the same pending settings are now written to the
    // label.
    item.Apply(nullptr);
    EXPECT_EQ(pLabel->GetOrigin(), 1);
    EXPECT_EQ(pLabel->GetColour(), 3);

    CString nameText;
    nameText.LoadString(3401);
    LOGFONT none{};
    CStatus status;
    // A label on the built-in property of string 3401, which has no setter. Its item must
    // therefore be read-only, unlike that of VALUE above.
    CPropertyItem* pNameLabel = m_pDrawing->AddLabel(status, nameText, 0, 0, 0, none, 48);
    EXPECT_TRUE(CPropLabelItem(pNameLabel, m_pDrawing, 0, nullptr).IsReadOnly())
        << "a property without a setter";
    // Succeeded at the start of the test; the settings that replaced the original ones were given
    // null pointers for the fonts, and no option settings are left to read.
    EXPECT_FALSE(ReadOptionItems(&item, font, bNoOwnFont));
}

} // namespace
} // namespace wd::test
