// The edit record of a symbol's named list: what Load reads (suffix form, shared part list,
// second view, aliases), how Apply renames, rewrites the parts of a shared symbol and adds or
// removes second views, and the user attributes written back through the design list.
#include "dbcore/objects/attribute.h"
#include "dbcore/properties/property_item.h"
#include "dialogs/design_list.h"
#include "dialogs/named_list_edit_record.h"
#include "foundation/app_exception.h"
#include "params/items/text_prop_item.h"
#include "tests/dialogs/named_list_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

using Strings = std::vector<std::string>;

std::unique_ptr<CNamedListEditRecord> RecordOf(SymbolDesign& design, CNamedList* pList, int nEntry = 0) {
    CListEntry* pEntry = design.Entry(pList, nEntry);
    return std::make_unique<CNamedListEditRecord>(design.FirstView(pEntry), pEntry);
}

Strings Aliases(const CNamedListEditRecord& record) {
    Strings aliases;
    for (POSITION pos = record.m_aliases.GetHeadPosition(); pos != nullptr;)
        aliases.push_back(record.m_aliases.GetNext(pos).GetString());
    return aliases;
}

// The status a failing Apply throws.
DWORD ApplyStatus(CNamedListEditRecord& record) {
    try {
        record.Apply();
    } catch (CException* e) {
        DWORD code = WD_E_GENERAL;
        if (auto* pStatus = dynamic_cast<CStatusException*>(e))
            code = pStatus->GetStatus().GetCode();
        e->Delete();
        return code;
    }
    return 0;
}

TEST(NamedListRecord, LoadReadsTheSuffixFormSharedPartsSecondViewAndAliases) {
    struct Case {
        Strings suffixes;
        bool bShared;
        bool bAlternate;
        int nEntry;
        int useLetters;
        int sharedSymbol; // one part reads as shared, whatever made it
    };
    for (const Case& c : {Case{{"A", "B"}, true, false, 1, 1, 1}, Case{{"1", "2"}, true, true, 1, 0, 1},
                          Case{{""}, false, false, 0, 0, 1}, Case{{"2A", "X"}, false, true, 0, 0, 0}}) {
        SymbolDesign design;
        CNamedList* pList = design.Symbol("U", c.suffixes, c.bShared, c.bAlternate);
        CStatus status;
        design.Doc().AddNamedString(status, pList, "U_ALIAS");
        pList->SetTexts("view text", "", "comment");
        auto pRecord = RecordOf(design, pList, c.nEntry);
        const std::string what = c.suffixes[static_cast<size_t>(c.nEntry)];
        EXPECT_EQ(pRecord->m_useLetters, c.useLetters) << what;
        EXPECT_EQ(pRecord->m_sharedSymbol, c.sharedSymbol) << what;
        EXPECT_EQ(pRecord->m_hasAlternate, c.bAlternate ? 1 : 0) << what;
        EXPECT_EQ(pRecord->m_entryCount, static_cast<int>(c.suffixes.size())) << what;
        EXPECT_EQ(pRecord->m_name, CString("U"));
        EXPECT_EQ(pRecord->m_listText1, CString("view text"));
        EXPECT_EQ(pRecord->m_listText2, CString("comment"));
        EXPECT_EQ(Aliases(*pRecord), Strings{"U_ALIAS"});
    }
}

TEST(NamedListRecord, ASharedSymbolGetsTheWantedPartsWithTheirSuffixes) {
    struct Case {
        Strings before;
        int nCount;
        int useLetters;
        Strings after;
        int useLettersAfter;
    };
    Strings numbers27;
    for (int i = 1; i <= 27; ++i)
        numbers27.push_back(std::to_string(i));
    for (const Case& c : {Case{{"A", "B", "C", "D", "E"}, 2, 1, {"A", "B"}, 1},
                          Case{{"A", "B"}, 4, 0, {"1", "2", "3", "4"}, 0}, Case{{"A", "B"}, 1, 1, {""}, 1},
                          Case{{"A"}, 27, 1, numbers27, 0}, Case{{"A"}, 26, 1, {}, 1}}) {
        SymbolDesign design;
        CNamedList* pList = design.Symbol("U", c.before, true, false);
        auto pRecord = RecordOf(design, pList);
        CStatus status;
        CStringListItem* pSymbol = design.Entry(pList, 0)->GetTarget(status);
        pRecord->m_entryCount = c.nCount;
        pRecord->m_useLetters = c.useLetters;
        ASSERT_EQ(ApplyStatus(*pRecord), 0u) << c.nCount;
        Strings expected = c.after;
        if (expected.empty())
            for (int i = 0; i < 26; ++i)
                expected.push_back(std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(SymbolDesign::Suffixes(pList), expected) << c.nCount;
        EXPECT_EQ(pRecord->m_useLetters, c.useLettersAfter) << c.nCount;
        for (int i = 0; i < pList->GetCount(status); ++i)
            EXPECT_EQ(design.Entry(pList, i)->GetTarget(status), pSymbol)
                << "entry " << i << " of " << c.nCount;
    }
}

TEST(NamedListRecord, ShrinkingRemovesTheLastEntriesAndKeepsTheFirst) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {"A", "B", "C", "D", "E"}, true, false);
    CListEntry* pFirst = design.Entry(pList, 0);
    CListEntry* pSecond = design.Entry(pList, 1);
    auto pRecord = RecordOf(design, pList);
    pRecord->m_entryCount = 2;
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    CStatus status;
    ASSERT_EQ(pList->GetCount(status), 2);
    EXPECT_EQ(design.Entry(pList, 0), pFirst);
    EXPECT_EQ(design.Entry(pList, 1), pSecond);
}

TEST(NamedListRecord, ApplyRenamesTheTreeAndWritesTheTextsToTheList) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {"A", "B"}, true, false);
    auto pRecord = RecordOf(design, pList);
    pRecord->m_name = "GATE";
    pRecord->m_listText1 = "nand";
    pRecord->m_listText2 = "two inputs";
    pRecord->m_drawingText1 = "first";
    pRecord->m_drawingText2 = "second";
    pRecord->m_propertyValue = "gate.model";
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    CStatus status;
    EXPECT_EQ(pList->GetName(status), CString("GATE"));
    EXPECT_EQ(pList->GetSecondText(), CString("nand"));
    EXPECT_EQ(pList->GetFourthText(), CString("two inputs"));
    CStringListItem* pSymbol = design.Entry(pList, 0)->GetTarget(status);
    ASSERT_NE(pSymbol, nullptr) << "the part list follows the rename";
    EXPECT_EQ(pSymbol->GetName(status), CString("GATE"));
    CTitledDrawing* pView = design.FirstView(design.Entry(pList, 0));
    EXPECT_EQ(pView->GetName(status), CString("GATE.Normal"));
    EXPECT_EQ(pView->GetText3(status), CString("nand"));
    EXPECT_EQ(pView->GetText1(), CString("first"));
    EXPECT_EQ(pView->GetText2(), CString("second"));
    EXPECT_EQ(pView->GetUserPropertyText("Note", status), CString("gate.model"));

    // A second apply finds the property and sets it.
    pRecord->m_propertyValue = "other.model";
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    EXPECT_EQ(pView->GetUserPropertyText("Note", status), CString("other.model"));
    EXPECT_EQ(pView->CountUserProperties(status), 1);
}

TEST(NamedListRecord, OwnSymbolsKeepTheirPartsAndDrawingTextsButFollowTheSecondView) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {"A", "B", "C"}, false, false);
    auto pRecord = RecordOf(design, pList);
    ASSERT_EQ(pRecord->m_sharedSymbol, 0);
    pRecord->m_entryCount = 1;
    pRecord->m_useLetters = 0;
    pRecord->m_drawingText1 = "ignored";
    pRecord->m_listText1 = "view";
    pRecord->m_hasAlternate = 1;
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    EXPECT_EQ(SymbolDesign::Suffixes(pList), (Strings{"A", "B", "C"}));
    CStatus status;
    for (int i = 0; i < 3; ++i) {
        CStringListItem* pItem = design.Entry(pList, i)->GetTarget(status);
        const std::string part = std::string("U") + static_cast<char>('A' + i);
        EXPECT_EQ(SymbolDesign::ViewNames(pItem), (Strings{part + ".Normal", part + ".Alternate"}));
        CTitledDrawing* pView = design.FirstView(design.Entry(pList, i));
        EXPECT_EQ(pView->GetText1(), CString(""));
        EXPECT_EQ(pView->GetText3(status), CString("view"));
    }
    // Applied again with the second view on, the views stay.
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    EXPECT_EQ(SymbolDesign::ViewNames(design.Entry(pList, 1)->GetTarget(status)),
              (Strings{"UB.Normal", "UB.Alternate"}));
    auto* pAlternate = static_cast<CTitledDrawing*>(design.Doc().FindTitledDrawing("UB.Alternate", status));
    ASSERT_NE(pAlternate, nullptr);
    EXPECT_EQ(pAlternate->GetBounds(status).right, 50);
    EXPECT_EQ(pAlternate->GetText3(status), CString("view")) << "every drawing gets the view text";

    pRecord->m_hasAlternate = 0;
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    EXPECT_EQ(SymbolDesign::ViewNames(design.Entry(pList, 1)->GetTarget(status)), Strings{"UB.Normal"});
    EXPECT_EQ(design.Doc().FindTitledDrawing("UB.Alternate", status), nullptr) << "the drawing is deleted";
}

TEST(NamedListRecord, TheSecondViewIsFoundByItsWordIgnoringCase) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {""}, true, false);
    CStatus status;
    CStringListItem* pSymbol = design.Entry(pList, 0)->GetTarget(status);
    // A name without a full stop, one whose stop opens it and one in other letter case: only the
    // last is the view.
    auto* pPlain = design.Doc().CreateTitledDrawing(status, "Alternate");
    pSymbol->AddDrawing(status, pPlain);
    auto* pOpening = design.Doc().CreateTitledDrawing(status, ".Alternate");
    pSymbol->AddDrawing(status, pOpening);
    auto* pUpper = design.Doc().CreateTitledDrawing(status, "U.ALTERNATE");
    pSymbol->AddDrawing(status, pUpper);
    auto pRecord = RecordOf(design, pList);
    ASSERT_EQ(pRecord->m_hasAlternate, 1);
    pRecord->m_hasAlternate = 0;
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    EXPECT_EQ(SymbolDesign::ViewNames(pSymbol), (Strings{"U.Normal", "Alternate", ".Alternate"}));
}

TEST(NamedListRecord, AliasesAreReplacedAndATakenOneFailsWithItsStatus) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {""}, true, false);
    CNamedList* pOther = design.Symbol("V", {""}, true, false);
    CStatus status;
    design.Doc().AddNamedString(status, pList, "OLD");
    design.Doc().AddNamedString(status, pOther, "TAKEN");
    auto pRecord = RecordOf(design, pList);
    pRecord->m_aliases.RemoveAll();
    pRecord->m_aliases.AddTail("NEW1");
    pRecord->m_aliases.AddTail("NEW2");
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    pRecord->Load();
    EXPECT_EQ(Aliases(*pRecord), (Strings{"NEW1", "NEW2"}));
    EXPECT_EQ(design.Doc().FindMemberOwner("OLD"), nullptr);

    pRecord->m_aliases.AddTail("TAKEN");
    EXPECT_EQ(ApplyStatus(*pRecord), 0x80050c97u);
    EXPECT_EQ(g_ignoredStatus.GetCode(), 0x80050c97u);
}

TEST(NamedListRecord, ACopyIsUnboundWithTheValuesAndAttributesButNoAliases) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {"A", "B"}, true, true);
    CStatus status;
    pList->AddUserProperty("VENDOR", "ACME", status);
    design.Doc().AddNamedString(status, pList, "U_ALIAS");
    auto pRecord = RecordOf(design, pList);
    CNamedListEditRecord copy(*pRecord);
    EXPECT_FALSE(copy.IsBound());
    EXPECT_EQ(copy.m_name, CString("U"));
    EXPECT_EQ(copy.m_hasAlternate, 1);
    EXPECT_EQ(copy.m_entryCount, 2);
    EXPECT_TRUE(copy.m_aliases.IsEmpty());
    ASSERT_NE(copy.m_attributes, nullptr);
    EXPECT_NE(copy.m_attributes->LookupByName("VENDOR"), nullptr);
    EXPECT_FALSE(copy.SharesOneSymbol());
    copy.Apply(); // unbound: nothing
    copy.Load();
    EXPECT_EQ(copy.m_name, CString("U"));
}

TEST(NamedListRecord, ANewRecordTakesItsValuesAndItsListWhenBound) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {""}, true, false);
    CStatus status;
    pList->AddUserProperty("VENDOR", "ACME", status);
    CListEntry* pEntry = design.Entry(pList, 0);
    // Without attributes of its own the record takes the list's; with some, it keeps them.
    CNamedListEditRecord plain("U", nullptr, "view", 1, 1, 0, 1);
    EXPECT_EQ(plain.m_name, CString("U"));
    EXPECT_EQ(plain.m_listText2, CString(""));
    EXPECT_EQ(plain.m_listText1, CString("view"));
    EXPECT_FALSE(plain.IsBound());
    CNamedListEditRecord entryOnly(plain);
    entryOnly.SetTarget(nullptr, pEntry);
    EXPECT_FALSE(entryOnly.IsBound());
    EXPECT_EQ(entryOnly.GetList(), nullptr) << "an entry without its drawing binds nothing";
    plain.SetTarget(design.FirstView(pEntry), pEntry);
    EXPECT_EQ(plain.GetList(), pList);
    ASSERT_NE(plain.m_attributes, nullptr);
    EXPECT_NE(plain.m_attributes->LookupByName("VENDOR"), nullptr);

    CNamedListEditRecord edited(nullptr, nullptr, nullptr, 1, 1, 0, 1);
    edited.m_attributes = std::make_unique<CDesignList>(nullptr);
    edited.m_attributes->AddItem(new CTextPropItem("GRADE", "A", -1), FALSE);
    edited.SetTarget(design.FirstView(pEntry), pEntry);
    EXPECT_EQ(edited.m_attributes->LookupByName("VENDOR"), nullptr) << "not refilled";
    EXPECT_EQ(edited.m_attributes->GetObject(), pList);
}

TEST(NamedListRecord, AttributesAreWrittenBackAddedUpdatedAndRemoved) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {""}, true, false);
    CStatus status;
    pList->AddUserProperty("VENDOR", "ACME", status);
    pList->AddUserProperty("PACKAGE", "DIP", status);
    auto pRecord = RecordOf(design, pList);
    CDesignList& attributes = *pRecord->m_attributes;
    ASSERT_EQ(attributes.GetCount(), 2);
    auto* pVendor = dynamic_cast<CPropItem*>(attributes.LookupByName("VENDOR"));
    ASSERT_NE(pVendor, nullptr);
    EXPECT_EQ(pVendor->GetValueText(), CString("ACME"));

    pVendor->SetValueText("OTHER");
    attributes.DeleteByName("PACKAGE");
    attributes.AddItem(new CTextPropItem("GRADE", "A", -1), FALSE);
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    EXPECT_EQ(pList->GetUserPropertyText("VENDOR", status), CString("OTHER"));
    EXPECT_EQ(pList->GetUserPropertyText("GRADE", status), CString("A"));
    EXPECT_EQ(pList->FindUserProperty("PACKAGE", status), nullptr);

    attributes.DeleteAllValues();
    ASSERT_EQ(ApplyStatus(*pRecord), 0u);
    EXPECT_EQ(pList->CountUserProperties(status), 0);
}

TEST(NamedListRecord, ARemovedAttributeTakesItsLabelAlongAndAKeptOneKeepsIt) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {""}, true, false);
    CTitledDrawing* pView = design.FirstView(design.Entry(pList, 0));
    CStatus status;
    for (const char* pszName : {"VENDOR", "GRADE"}) {
        pView->AddUserProperty(pszName, "x", status);
        pView->AddLabel(status, pszName, 10, 20, 0, LOGFONT{}, 48);
    }
    CDesignList list(pView);
    list.DeleteByName("VENDOR");
    ASSERT_EQ(list.ApplyToObject(pView, nullptr).GetCode(), 0u);
    EXPECT_EQ(pView->FindUserProperty("VENDOR", status), nullptr);
    ASSERT_EQ(pView->GetLabelCount(), 1);
    EXPECT_EQ(pView->GetLabel(0)->GetName(status), CString("GRADE"));
}

TEST(NamedListRecord, AnObjectWithoutPropertiesAndAnEmptyListStaysAsItIs) {
    SymbolDesign design;
    CNamedList* pList = design.Symbol("U", {""}, true, false);
    CDesignList list(pList);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.ApplyToObject(pList, nullptr).GetCode(), 0u);
    CStatus status;
    EXPECT_EQ(pList->CountUserProperties(status), 0);
}

} // namespace
} // namespace wd::test
