// Reference numbering of generated hierarchical designs through the project document: the parts
// the tests place (references set to R? first), their units, the title blocks, the page order,
// and runs that fail or are cancelled leaving the design as it was.
#include "connect/instance_item.h"
#include "converters/common/converter_host.h"
#include "converters/common/property_text.h"
#include "converters/numbering/numbering_strings.h"
#include "converters/numbering/reference_numbering.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/design/design_doc.h"
#include "documents/object_list/object_list_view.h"
#include "documents/tree/tree_node.h"
#include "elements/blocks/kind65_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "storage/stored_item_container.h"
#include "tests/documents/converter_files.h"
#include "tests/documents/hierarchy_project_fixture.h"
#include "tests/generator/hierarchy_generator.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Polls still to be answered with "go on" before one is answered with "cancel". A negative value
// means no cancelling, which is how SetUp leaves it. The hook is a plain function pointer and
// can't carry state, so the count has to be at file scope.
int s_nPollsBeforeCancel = -1;

// The decrement comes after the comparison, so a count of n cancels on poll n + 1. With 1, the
// first poll compares 1 with 0, answers FALSE and leaves 0; the second answers TRUE and leaves -1.
// From then on the first test fails and the count is no longer touched, so one setting cancels one
// poll and then switches itself off.
BOOL CancelAfterPolls() {
    return s_nPollsBeforeCancel >= 0 && s_nPollsBeforeCancel-- == 0;
}

// Drops the status, so a failed read is seen by the caller as whatever text came back. Tests that
// need to know the object exists must check the pointer first.
std::string Text(CModelObject* pObject, UINT nNameId) {
    CStatus status;
    return GetPropertyTextById(pObject, nNameId, status).GetString();
}

class ReferenceNumberingTest : public HierarchyProjectTest {
protected:
    // Builds the generated project first, then installs the progress hook, then looks up the
    // symbol, the string list item and the list entry that Place and MakeUnits draw on.
    void SetUp() override {
        HierarchyProjectTest::SetUp();
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 2;
        shape.nInstances = 4;
        // A block a page: three pages in the top container.
        shape.nRowLength = 1;
        shape.nRowsPerPage = 1;
        Open(shape, "numbering.dsn");
        // A fatal assertion inside Open returns from Open alone, so without this check the code
        // below would go on with a project that was not opened.
        if (HasFatalFailure())
            return;
        // The tests index m_pages[0] and m_pages[1] without checking.
        ASSERT_GE(m_pages.size(), 2u);
        CConverterHooks hooks;
        hooks.pfnCheckProgress = &CancelAfterPolls;
        // The hooks are shared by the process, so the previous ones are kept here and put back in
        // TearDown; otherwise later tests would still be polling CancelAfterPolls.
        m_oldHooks = SetConverterHooks(hooks);
        // The counter outlives a test, so a count left over from an earlier one must not cancel
        // the first run here.
        s_nPollsBeforeCancel = -1;
        CStatus status;
        CAltFormatDocument* pDocument = m_project->GetAltDocument();
        m_pSymbol = pDocument->FindTitledDrawing("BLOCK", status);
        m_pItems = pDocument->FindStringListItem("blocks", status);
        auto* pBlocks = static_cast<CNamedList*>(pDocument->LoadNamedList("BLOCKS", status));
        ASSERT_NE(pBlocks, nullptr);
        // Entry 0 of BLOCKS is what Place uses for a part that is given no unit list of its own.
        m_pBlockEntry = pBlocks->GetItem(0, status);
        ASSERT_NE(m_pSymbol, nullptr);
        ASSERT_NE(m_pItems, nullptr);
        ASSERT_NE(m_pBlockEntry, nullptr);
    }
    void TearDown() override {
        SetConverterHooks(m_oldHooks);
        HierarchyProjectTest::TearDown();
    }

    // A list of units of the names, for the parts of several units: all drawn by the one symbol
    // set (uniform units, given in list order), or each by a set of its own.
    CNamedList* MakeUnits(const char* pszName, const std::vector<const char*>& units, bool bUniform) {
        CStatus status;
        CAltFormatDocument* pDocument = m_project->GetAltDocument();
        auto* pList = static_cast<CNamedList*>(pDocument->CreateNamedList(status, pszName));
        EXPECT_NE(pList, nullptr);
        for (const char* pszUnit : units) {
            // In the uniform case the entries all point at the same item, so the units differ in
            // name alone. That is what lets a run hand a part another unit than the one it was
            // placed with.
            CModelObject* pTarget = m_pItems;
            if (!bUniform) {
                // The item's name joins list and unit, for example "DUAL" and "A" give "DUALA", so
                // the units of one list get items of different names, all holding the BLOCK
                // drawing.
                auto* pItems = static_cast<CStringListItem*>(
                    pDocument->CreateStringListItem(status, (std::string(pszName) + pszUnit).c_str()));
                pItems->AddDrawing(status, static_cast<CDrawing*>(m_pSymbol));
                pTarget = pItems;
            }
            // Position -1 puts the entry at the end, so entry i is units[i]. Place relies on this
            // when it takes nUnit as an index.
            EXPECT_NE(pList->InsertEntry(pszUnit, -1, pTarget, status), nullptr) << pszUnit;
        }
        return pList;
    }
    // A leaf part (state 1) of the symbol BLOCK with the reference, on the page at (x, y).
    CKind13Element* Place(CDrawingPage* pPage, const char* pszReference, int32_t x, int32_t y,
                          CNamedList* pUnits = nullptr, int nUnit = 0, const char* pszKey = nullptr) {
        CStatus status;
        // nUnit counts from 0 in the order given to MakeUnits and is ignored when there is no
        // list.
        CModelObject* pEntry = pUnits != nullptr ? pUnits->GetItem(nUnit, status) : m_pBlockEntry;
        // The name lookup has a status of its own, so the one passed to AddInstanceElement, whose
        // code is printed on failure, carries nothing from it.
        CStatus named;
        const CString listName = pUnits != nullptr ? pUnits->GetName(named) : CString("BLOCKS");
        auto* pPart = static_cast<CKind13Element*>(
            pPage->AddInstanceElement(status, CString(), listName, m_pSymbol, pEntry, x, y, 0, 0, 48));
        // ASSERT_NE can't be used in a function that returns a value, so the failure is recorded
        // here and null goes back to the caller.
        EXPECT_NE(pPart, nullptr) << status.GetCode();
        if (pPart == nullptr)
            return nullptr;
        pPart->SetState(status, 1);
        pPart->SetText(status, pszReference);
        // Without a key the property stays as the new element has it. The tests of several units
        // pass the same key to the parts that are to share a number.
        if (pszKey != nullptr)
            pPart->SetPropertyTextById(status, WD_IDS_NUM_KEY, pszKey);
        return pPart;
    }
    std::vector<CKind65Element*> TitleBlocks(CDrawingPage* pPage) {
        std::vector<CKind65Element*> blocks;
        CStatus status;
        // Title blocks are read from the page's list of kind 40, while the placed parts are in the
        // list of kind 29. The caller owns the iterator, and the cast drops objects of that list
        // that are no title block.
        std::unique_ptr<CDbIterator> pIter(pPage->CreatePageListIterator(40, 0, status));
        while (CModelObject* pObject = pIter->Next(status)) {
            if (auto* pBlock = dynamic_cast<CKind65Element*>(pObject))
                blocks.push_back(pBlock);
        }
        return blocks;
    }
    // Mode 0 numbers the open references and keeps the others, mode 1 numbers all of them afresh,
    // and mode 2 takes the numbers away. Mind the argument order: the key comes last here but
    // before the two flags in RunReferenceNumbering.
    CNumberingResult Number(int nMode, BOOL bReset = FALSE, BOOL bKeepOrder = FALSE,
                            const char* pszKey = "") {
        return RunReferenceNumbering(*m_project, FALSE, nMode, pszKey, bReset, bKeepOrder);
    }
    // Every property text of every element and title block of every page, and the pages' order.
    std::map<std::string, std::string> Snapshot() {
        // Keys are built from positions, for example "0:NAME" for the first page and
        // "0:NAME/29.3/Prop" for a property of its fourth element of kind 29. Pages or elements
        // that change places therefore make two snapshots differ even if no text changed.
        std::map<std::string, std::string> values;
        int nPage = 0;
        CTypedEnumerator pages(m_project, 3);
        while (CModelObject* pObject = pages.Next()) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            if (pPage == nullptr)
                continue;
            // The count goes up for drawing pages alone, since other objects of the walk are
            // skipped above, so it is the page's place in the document's order.
            const std::string page = std::to_string(nPage++) + ":" + pPage->GetPageName().GetString();
            values[page] = "page";
            CStatus status;
            for (int nKind : {29, 40}) {
                std::unique_ptr<CDbIterator> pIter(pPage->CreatePageListIterator(nKind, 0, status));
                int nElement = 0;
                while (CModelObject* pElement = pIter->Next(status)) {
                    // An element may give no enumerator; it then adds no entries, but still takes
                    // its number in the list so that the keys after it stay in step.
                    std::unique_ptr<CPropertyEnumerator> pProperties(
                        pElement->CreatePropertyEnumerator(status));
                    CString name;
                    CString value;
                    int nType = 0;
                    BOOL bSettable = FALSE;
                    while (pProperties != nullptr &&
                           !pProperties->Next(name, value, nType, bSettable).IsFailure())
                        values[page + "/" + std::to_string(nKind) + "." + std::to_string(nElement) + "/" +
                               name.GetString()] = value.GetString();
                    ++nElement;
                }
            }
        }
        return values;
    }

    // The hooks that were installed before SetUp, for TearDown to restore.
    CConverterHooks m_oldHooks;
    CModelObject* m_pSymbol = nullptr;
    CModelObject* m_pItems = nullptr;
    CModelObject* m_pBlockEntry = nullptr;
};

TEST_F(ReferenceNumberingTest, EdgeCasesOfTheModes) {
    struct Case {
        const char* what;
        std::vector<const char*> references; // in ascending y on the first page
        // Passed to Number with its other arguments at their defaults: no reset, page order not
        // kept, empty key.
        int nMode;
        std::vector<const char*> expected;
        int nWarnings;
    };
    // "prefixes apart" shows that a prefix is searched for its highest number before any is given
    // out: R9 stands below R?, yet R? becomes R10, while C has no number and starts at C1. In
    // "digits alone warned", "12?" and "?" have no prefix, so both keep their text and give a
    // warning apiece, and R? is still numbered.
    const Case cases[] = {
        {"open after R1, R2", {"R1", "R2", "R?"}, 0, {"R1", "R2", "R3"}, 0},
        {"renumbered upper-cased", {"r5", "R7", "R?"}, 1, {"R1", "R2", "R3"}, 0},
        {"unnumbered", {"R12", "R", "R?", "C3"}, 2, {"R?", "R?", "R?", "C?"}, 0},
        {"prefixes apart", {"C?", "R?", "C?", "R9"}, 0, {"C1", "R10", "C2", "R9"}, 0},
        {"empty left alone", {"", "R?"}, 1, {"", "R1"}, 0},
        {"eight digits", {"R12345678", "R?"}, 0, {"R12345678", "R12345679"}, 0},
        {"digits alone warned", {"12?", "?", "R?"}, 0, {"12?", "?", "R1"}, 2},
        {"digits alone unnumbered", {"12", "R4"}, 2, {"12", "R?"}, 1},
    };
    for (const Case& c : cases) {
        std::vector<CKind13Element*> parts;
        // Starts again for each case, so four references stand at (3000, 2100), (3020, 2200),
        // (3040, 2300) and (3060, 2400). The expected texts are in this order.
        int32_t y = 2000;
        for (const char* pszReference : c.references) {
            y += 100;
            parts.push_back(Place(m_pages[0], pszReference, 3000 + (y % 7) * 10, y));
        }
        // The checks on the result come before those on the texts: a warning, unlike an error,
        // must not keep the run from being applied.
        const CNumberingResult result = Number(c.nMode);
        EXPECT_EQ(result.nErrors, 0) << c.what;
        EXPECT_TRUE(result.bApplied) << c.what;
        EXPECT_EQ(result.nWarnings, c.nWarnings) << c.what;
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i]->GetText(), c.expected[i]) << c.what << " #" << i;
        // Emptied references take no part in later cases.
        CStatus status;
        for (CKind13Element* pPart : parts)
            pPart->SetText(status, "");
    }
}

TEST_F(ReferenceNumberingTest, ResetStartsEveryPageAtOneAndUnitsSharePackages) {
    // One part on the first page and two on the second. With reset the count restarts on the
    // second page, giving R1, then R1 and R2; without it the count runs on, giving R1, then R2 and
    // R3.
    CKind13Element* pFirst = Place(m_pages[0], "R?", 3000, 2000);
    CKind13Element* pSecond = Place(m_pages[1], "R?", 3000, 2000);
    CKind13Element* pThird = Place(m_pages[1], "R?", 3000, 2100);
    Number(1, TRUE);
    EXPECT_EQ(pFirst->GetText(), "R1");
    EXPECT_EQ(pSecond->GetText(), "R1");
    EXPECT_EQ(pThird->GetText(), "R2");
    // Mode 1 again, because the parts now carry numbers and mode 0 would keep the doubled R1.
    Number(1, FALSE);
    EXPECT_EQ(pSecond->GetText(), "R2");
    EXPECT_EQ(pThird->GetText(), "R3");

    // Four units of one symbol and one key take one number, units 1 to 4; a fifth the next.
    CNamedList* pUniform = MakeUnits("QUAD", {"A", "B", "C", "D"}, true);
    // All five are placed as unit A. With uniform units this is no clash, since the run may deal
    // out the units itself: the first four fill package U1 and the fifth opens U2.
    std::vector<CKind13Element*> gates;
    for (int i = 0; i < 5; ++i)
        gates.push_back(Place(m_pages[0], "U?", 3400, 2000 + 100 * i, pUniform, 0, "NAND"));
    const CNumberingResult uniform = Number(0);
    EXPECT_EQ(uniform.nErrors, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gates[static_cast<size_t>(i)]->GetText(), "U1") << i;
    EXPECT_EQ(gates[4]->GetText(), "U2");

    // Units of symbols of their own under one key each keep their unit and share a number.
    CNamedList* pDistinct = MakeUnits("DUAL", {"A", "B"}, false);
    // B stands above A on the page, so it is reached first, yet it must not be turned into unit A:
    // with a symbol of its own, a unit is fixed by what was placed.
    CKind13Element* pB = Place(m_pages[0], "V?", 3600, 2000, pDistinct, 1, "OPAMP");
    CKind13Element* pA = Place(m_pages[0], "V?", 3600, 2100, pDistinct, 0, "OPAMP");
    EXPECT_EQ(Number(0).nErrors, 0);
    EXPECT_EQ(pB->GetText(), "V1");
    EXPECT_EQ(pA->GetText(), "V1");
    CStatus status;
    EXPECT_EQ(pA->GetEntryName(status), "A");
    EXPECT_EQ(pB->GetEntryName(status), "B");
}

TEST_F(ReferenceNumberingTest, AFailingOrCancelledRunChangesNothing) {
    // Thirty parts, fifteen to a page, give a run plenty to write before it meets the clash, so
    // writing as it goes would show in the snapshot.
    for (int i = 0; i < 30; ++i)
        Place(m_pages[i % 2], "R?", 3000 + 10 * i, 2000 + 100 * i);
    CNamedList* pDistinct = MakeUnits("DUAL", {"A", "B"}, false);
    Place(m_pages[0], "V?", 3600, 2000, pDistinct, 0, "OPAMP");
    // Unit A of the OPAMP key once more, as on the first page. These units have symbols of their
    // own, so the run can't solve the clash by making one of them B.
    CKind13Element* pTwice = Place(m_pages[1], "V?", 3600, 2100, pDistinct, 0, "OPAMP");
    const auto before = Snapshot();

    // The same unit twice under one key (7066): found on the last page, after the others.
    CNumberingResult failed = Number(1);
    EXPECT_EQ(failed.nErrors, 1);
    EXPECT_FALSE(failed.bApplied);
    // The snapshot covers texts and page order, so neither may have been touched by the failed
    // run.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(WasLogged("given twice"));

    // A prefix at the 32-bit limit cannot take another number.
    CStatus status;
    // 4294967295 is the largest 32-bit unsigned value. Mode 0 keeps it, and the open V? on the
    // first page would need 4294967296.
    pTwice->SetText(status, "V4294967295");
    failed = Number(0);
    EXPECT_EQ(failed.nErrors, 1);
    EXPECT_EQ(pTwice->GetText(), "V4294967295");
    // Puts back the text the snapshot was taken with, or the comparisons below would fail for a
    // reason that has nothing to do with cancelling.
    pTwice->SetText(status, "V?");

    // Cancels at the first, second and fourth poll, so a run over this design must poll at least
    // four times. The clash of the two V? units is still there, but the run has to report the
    // cancelling. The counter returns to -1 by itself after each.
    for (int nPolls : {0, 1, 3}) {
        s_nPollsBeforeCancel = nPolls;
        const CNumberingResult cancelled = Number(1);
        EXPECT_TRUE(cancelled.bCancelled) << nPolls;
        EXPECT_FALSE(cancelled.bApplied) << nPolls;
        EXPECT_EQ(Snapshot(), before) << nPolls;
    }
}

TEST_F(ReferenceNumberingTest, ASecondRunChangesNothingAndTitleBlocksCarryTheSheets) {
    for (int i = 0; i < 6; ++i)
        Place(m_pages[i % 2], "R?", 3000, 2000 + 100 * i);
    const CNumberingResult first = Number(0);
    EXPECT_GT(first.nChanged, 0);
    const auto after = Snapshot();
    // Clears the mark left so far, so that the check below tells whether the second run alone
    // modified the document.
    m_project->GetAltDocument()->SetModifiedFlag(FALSE);
    const CNumberingResult second = Number(0);
    EXPECT_EQ(second.nChanged, 0);
    EXPECT_EQ(Snapshot(), after);
    EXPECT_FALSE(m_project->GetAltDocument()->IsModified());

    // Every page's title block: its sheet number (7014) in page order and the count (7013).
    std::vector<CDrawingPage*> pages;
    CTypedEnumerator walk(m_project, 3);
    while (CModelObject* pObject = walk.Next()) {
        if (auto* pPage = dynamic_cast<CDrawingPage*>(pObject))
            pages.push_back(pPage);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        for (CKind65Element* pBlock : TitleBlocks(pages[i])) {
            EXPECT_EQ(Text(pBlock, WD_IDS_NUM_SHEET_NUMBER), std::to_string(i + 1));
            EXPECT_EQ(Text(pBlock, WD_IDS_NUM_SHEET_COUNT), std::to_string(pages.size()));
        }
    }
    // Unnumbering sets the sheet numbers to 0, unless the page order is kept.
    Number(2, FALSE, TRUE);
    EXPECT_EQ(Text(TitleBlocks(pages[0]).at(0), WD_IDS_NUM_SHEET_NUMBER), "1");
    Number(2);
    EXPECT_EQ(Text(TitleBlocks(pages[0]).at(0), WD_IDS_NUM_SHEET_NUMBER), "0");
}

TEST_F(ReferenceNumberingTest, PagesGoInSheetNumberOrderThoseWithoutLast) {
    // The top container's pages: the first without a number, the second numbered 5.
    CDrawingPage* pFirst = m_pages[0];
    // Takes the last other page with the same owner, since the loop does not stop at the first
    // match. Pages are put in order within their container, so a page of another one would be no
    // use here.
    CDrawingPage* pSecond = nullptr;
    for (CDrawingPage* pPage : m_pages) {
        if (pPage != pFirst && pPage->GetOwner() == pFirst->GetOwner())
            pSecond = pPage;
    }
    if (pSecond == nullptr) {
        CString name;
        CStatus status;
        auto* pContainer = static_cast<CStoredItemContainer*>(pFirst->GetOwner());
        pSecond = pContainer->InsertItem(status, name, -1);
        ASSERT_NE(pSecond, nullptr);
        pContainer->CommitItem(status, pSecond);
    }
    CStatus status;
    // 0 counts as having no sheet number, the same value that unnumbering writes.
    TitleBlocks(pFirst).at(0)->SetPropertyTextById(status, WD_IDS_NUM_SHEET_NUMBER, "0");
    // A loop, where the first page uses at(0): a page that was just inserted may have no title
    // block, and at(0) would throw.
    for (CKind65Element* pBlock : TitleBlocks(pSecond))
        pBlock->SetPropertyTextById(status, WD_IDS_NUM_SHEET_NUMBER, "5");
    auto* pContainer = static_cast<CStoredItemContainer*>(pFirst->GetOwner());
    // The wrong order must hold before the run, or the opposite check after it would pass without
    // any page having moved.
    ASSERT_LT(pContainer->IndexOfItemName(pFirst->GetPageName(), status),
              pContainer->IndexOfItemName(pSecond->GetPageName(), status));
    EXPECT_TRUE(Number(0).bApplied);
    EXPECT_GT(pContainer->IndexOfItemName(pFirst->GetPageName(), status),
              pContainer->IndexOfItemName(pSecond->GetPageName(), status));
    // The 5 decided the order and was then replaced: the page now comes first and is sheet 1.
    EXPECT_EQ(CNumberingRun::GetSheetNumber(pSecond), 1u);
}

TEST_F(ReferenceNumberingTest, ManyPrefixesAndTheSummary) {
    std::vector<CKind13Element*> parts;
    // The number in the middle belongs to the prefix: "P12X?" has the prefix "P12X" and becomes
    // "P12X1". That makes 1667 prefixes with one part each, laid out 40 to a row, the last at
    // (3260, 2410).
    for (int i = 0; i < 1667; ++i) {
        const std::string reference = "P" + std::to_string(i) + "X?";
        parts.push_back(Place(m_pages[0], reference.c_str(), 3000 + (i % 40) * 10, 2000 + (i / 40) * 10));
    }
    EXPECT_TRUE(Number(0).bApplied);
    EXPECT_EQ(parts[0]->GetText(), "P0X1");
    EXPECT_EQ(parts[1666]->GetText(), "P1666X1");
    // Looks for the line of the last prefix, which a summary that stopped early would lack.
    EXPECT_NE(std::find(Logged().begin(), Logged().end(), "  P1666X1"), Logged().end());
}

// In the instance tree every instance of a definition numbers its own copy of the definition's
// parts.
TEST_F(ReferenceNumberingTest, HierarchyInstancesTakeTheirOwnNumbers) {
    // Found by following the first element of the first page to its definition. It stays null if
    // that element is no instance or its definition no container, and the assertion below catches
    // both.
    CStoredItemContainer* pLeaf = nullptr;
    CStatus found;
    std::unique_ptr<CDbIterator> pBlocks(m_pages[0]->CreatePageListIterator(29, 0, found));
    if (auto* pBlock = dynamic_cast<CElementItem*>(pBlocks->Next(found)))
        pLeaf = dynamic_cast<CStoredItemContainer*>(pBlock->ResolveDefinition(found));
    ASSERT_NE(pLeaf, nullptr);
    CStatus status;
    CDrawingPage* pLeafPage = pLeaf->LoadItem(0, status);
    ASSERT_NE(pLeafPage, nullptr);
    // The part goes into the definition once, and is committed before the tree is switched and
    // rebuilt, so that the instances are built from a page that already has it.
    Place(pLeafPage, "R?", 3000, 2000);
    pLeaf->CommitItem(status, pLeafPage);
    ASSERT_TRUE(m_project->SwitchTreeMode(2));
    m_project->RebuildTree(FALSE);
    const CNumberingResult result = Number(0);
    EXPECT_EQ(result.nErrors, 0);
    EXPECT_GE(result.nChanged, 2) << "one copy per instance of the leaf";

    std::vector<std::string> references;
    CTypedEnumerator pages(m_project, 3);
    CModelObject* pFlag = nullptr;
    // The walk gives the same leaf page object again for another instance; pFlag tells which
    // instance the visit belongs to. Comparing pages alone could not tell the visits apart.
    while (CModelObject* pObject = pages.Next(&pFlag)) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        auto* pInstance = dynamic_cast<CInstanceItem*>(pFlag);
        if (pPage != pLeafPage || pInstance == nullptr)
            continue;
        std::unique_ptr<CDbIterator> pIter(pPage->CreatePageListIterator(29, 0, status));
        while (CModelObject* pElement = pIter->Next(status)) {
            // The page holds the master element; the number of this instance is on its copy, so
            // the text is read from there. Elements without a copy in this instance are passed
            // over.
            CStatus found;
            if (CInstanceItem* pCopy = pInstance->FindInMapByMaster(pElement, found))
                references.push_back(Text(pCopy, WD_IDS_NUM_REFERENCE));
        }
        // Each instance's own copy of the title block counts the pages of the run.
        for (CKind65Element* pBlock : TitleBlocks(pPage)) {
            CStatus found;
            // Copies of title blocks are looked up in the instance's list, those of parts in its
            // map.
            CModelObject* pCopy = pInstance->FindInListByMaster(pBlock, found);
            ASSERT_NE(pCopy, nullptr);
            EXPECT_NE(Text(pCopy, WD_IDS_NUM_SHEET_COUNT), "");
            EXPECT_EQ(Text(pBlock, WD_IDS_NUM_SHEET_COUNT), "") << "the master's is left alone";
        }
    }
    // With fewer than two references the loop below could not show that instances are numbered
    // separately. They are compared in the order of the walk: R1 for the first instance visited,
    // R2 for the next.
    ASSERT_GE(references.size(), 2u);
    for (size_t i = 0; i < references.size(); ++i)
        EXPECT_EQ(references[i], "R" + std::to_string(i + 1));
}

// The sample's package of four NAND units (one symbol for all, U2A to U2D): taken away, every unit
// goes back to the first; numbered again, the four share one number and take one unit each.
class SampleNumberingTest : public EditorTest {
protected:
    // The project and parts files must be on disk before the document is opened. Message boxes are
    // switched off last and, in TearDown, released before the base class takes the application
    // down.
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(WriteSampleProject(TempPath("sample.wdp"), TempPath("parts.wdd")));
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("sample.wdp").c_str()));
        ASSERT_NE(m_project, nullptr);
        m_boxesOff = std::make_unique<CMessageBoxesOff>();
    }
    void TearDown() override {
        m_boxesOff.reset();
        EditorTest::TearDown();
    }
    // The package's units: reference and unit of each, by their unit names before the run.
    std::map<CModelObject*, std::string> Gates() {
        // Keyed by the object, not by its text, so four entries stay four even while all of them
        // read "U?A". A value joins reference and unit, for example "U2" and "A" to "U2A".
        std::map<CModelObject*, std::string> gates;
        CTypedEnumerator pages(m_project, 3);
        while (CModelObject* pObject = pages.Next()) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            CStatus status;
            // An object that is no drawing page gives a null iterator, and the loop below then
            // ends at once.
            std::unique_ptr<CDbIterator> pIter(pPage != nullptr ? pPage->CreatePageListIterator(29, 0, status)
                                                                : nullptr);
            while (CModelObject* pPart = pIter != nullptr ? pIter->Next(status) : nullptr) {
                if (Text(pPart, WD_IDS_NUM_KEY) == "74HC00")
                    gates[pPart] = Text(pPart, WD_IDS_NUM_REFERENCE) + Text(pPart, WD_IDS_NUM_UNIT);
            }
        }
        return gates;
    }

    CDesignDoc* m_project = nullptr;
    std::unique_ptr<CMessageBoxesOff> m_boxesOff;
};

TEST_F(SampleNumberingTest, APackagesUnitsShareTheirNumber) {
    const auto before = Gates();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(RunReferenceNumbering(*m_project, FALSE, 2, "", FALSE, FALSE).nErrors, 0);
    // A set, so the four units fold into one entry if they agree; {"A"} means all of them went
    // back to the first unit.
    std::set<std::string> units;
    for (const auto& [pGate, text] : Gates()) {
        EXPECT_EQ(Text(pGate, WD_IDS_NUM_REFERENCE), "U?");
        units.insert(Text(pGate, WD_IDS_NUM_UNIT));
    }
    EXPECT_EQ(units, std::set<std::string>{"A"});
    const CNumberingResult result = RunReferenceNumbering(*m_project, FALSE, 0, "", FALSE, FALSE);
    EXPECT_EQ(result.nErrors, 0);
    std::set<std::string> numbered;
    for (const auto& [pGate, text] : Gates())
        numbered.insert(Text(pGate, WD_IDS_NUM_REFERENCE) + Text(pGate, WD_IDS_NUM_UNIT));
    // Four distinct texts mean that no unit was given twice. It also has to be fatal, because the
    // next line reads the first entry of the set.
    ASSERT_EQ(numbered.size(), 4u);
    // Cuts off the unit letter, for example "U2A" to "U2". The test does not fix which number the
    // package gets, only that its four units share it.
    const std::string number = numbered.begin()->substr(0, numbered.begin()->size() - 1);
    EXPECT_EQ(numbered, (std::set<std::string>{number + "A", number + "B", number + "C", number + "D"}));
}

// The object list beside the tree follows a run: the rows it shows from the selected container
// name the references the run wrote, without another selection.
TEST_F(SampleNumberingTest, TheObjectListShowsTheReferencesARunWrote) {
    auto* pList = dynamic_cast<CObjectListView*>(m_project->GetObjectListView());
    ASSERT_NE(pList, nullptr);
    // Stays -1 until the node is found, which also ends the loop; the index is needed for the
    // selection below.
    int nCore = -1;
    for (int i = 0; i < m_project->GetCount() && nCore < 0; ++i)
        nCore = m_project->GetNode(i)->GetText() == "CORE" ? i : -1;
    ASSERT_GE(nCore, 0);
    m_project->ClearSelection();
    m_project->SelectRange(nCore, -3, -2);
    // Table and filter are globals that another test may have changed, and a filter left on could
    // hide the rows counted here.
    g_currentTable = 0;
    g_tableFilterPattern = g_szDefaultTablePattern;
    g_tableFilterActive = 0;
    // The one time the list is told to follow the selection. The counts after the runs therefore
    // depend on the run itself bringing the list up to date.
    pList->FollowTreeSelection();
    // Counts rows with a question mark in cell 1, the sign of a reference without a number.
    auto unnumbered = [&] {
        int n = 0;
        for (int i = 0; i < pList->GetRowCount(); ++i)
            n += pList->GetRow(i)->m_cells[1].Find('?') >= 0 ? 1 : 0;
        return n;
    };
    ASSERT_GT(pList->GetRowCount(), 0);
    // Starting from none, the four or more found after unnumbering can come from that run alone.
    ASSERT_EQ(unnumbered(), 0);
    ASSERT_EQ(RunReferenceNumbering(*m_project, FALSE, 2, "", FALSE, FALSE).nErrors, 0);
    EXPECT_GE(unnumbered(), 4) << "the package's units among them";
    ASSERT_EQ(RunReferenceNumbering(*m_project, FALSE, 0, "", FALSE, FALSE).nErrors, 0);
    EXPECT_EQ(unnumbered(), 0);
    // An emptied list would also count no unnumbered rows, so the rows must still be there.
    EXPECT_GT(pList->GetRowCount(), 0);
}

} // namespace
} // namespace wd::test
