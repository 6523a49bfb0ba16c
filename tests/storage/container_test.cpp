// Stored item containers: pages in the order and the item registry, their states from insertion
// to save, the sub-storage they write and read, and the pages read on first use.
#include "tests/storage/container_fixture.h"

#include "dbcore/document/external_copy.h"
#include "storage/container_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace wd_test;

namespace {

// Copies the names out, so that a whole order can be compared in one expectation and a copy taken
// earlier is not affected by later changes.
std::vector<std::string> Order(const CStoredItemContainer& container) {
    std::vector<std::string> names;
    for (int i = 0; i < container.GetOrder().GetSize(); ++i)
        names.emplace_back(container.GetOrder()[i].GetString());
    return names;
}

using Names = std::vector<std::string>;

TEST_F(ContainerFileTest, PagesSaveAndComeBackInOrderWithTheirContent) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    std::vector<std::string> contents;
    // The heights are 100, 110 and 120, from the number of contents gathered so far, so pages read
    // back in each other's place would not match. The slash in "Power/Supply" cannot stand in a
    // storage element name and also tests the escaping.
    for (const char* pszName : {"Main", "Power/Supply", "IO"})
        contents.push_back(PageContent(*AddPage(pContainer, pszName, 100 + 10 * int(contents.size()))));
    const int32_t nIds = pContainer->GetIdCounter();
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);

    CStoredItemContainer* pRead = Container(Reopen(), "BOARD");
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(Order(*pRead), (Names{"Main", "Power/Supply", "IO"}));
    EXPECT_EQ(pRead->GetIdCounter(), nIds);
    for (int i = 0; i < 3; ++i) {
        // Reading the container gives the names alone: the entry is stored but has no object until
        // LoadItem reads the page and turns "00010" into "10010".
        EXPECT_EQ(EntryState(*pRead, pRead->GetOrder()[i]), "00010");
        CStatus status;
        CDrawingPage* pPage = pRead->LoadItem(i, status);
        ASSERT_NE(pPage, nullptr) << std::hex << status.GetCode();
        EXPECT_EQ(PageContent(*pPage), contents[i]);
        EXPECT_EQ(pPage->GetPageName(), pRead->GetOrder()[i]);
        EXPECT_EQ(EntryState(*pRead, pRead->GetOrder()[i]), "10010");
    }
}

TEST_F(ContainerFileTest, APageIsReadOnceAndKeptFromThen) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "Main");
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    CStoredItemContainer* pRead = Container(Reopen(), "BOARD");
    CStatus status;
    CDrawingPage* pFirst = pRead->LoadItem(0, status);
    ASSERT_NE(pFirst, nullptr);
    // Without the file a second read would fail.
    ASSERT_EQ(std::remove(m_path), 0);
    EXPECT_EQ(pRead->LoadItem(0, status), pFirst);
    EXPECT_EQ(status.GetCode(), 0u);
    // Looking the page up by name gives the same object as loading it by index, still without the
    // file.
    EXPECT_EQ(pRead->FindItem("Main", status), pFirst);
    // Indexes start at 0, so 1 is already past the end of an order with one page.
    EXPECT_EQ(pRead->LoadItem(1, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(ContainerFileTest, AFailedPageLoadIsTriedAgainLater) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "Main");
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    CStoredItemContainer* pRead = Container(Reopen(), "BOARD");
    const std::string moved = std::string(m_path) + ".away";
    // With the file moved away the load has nothing to open. The entry must stay "00010", without
    // a half-made object, or the second attempt would return that object instead of reading the
    // page.
    ASSERT_EQ(std::rename(m_path, moved.c_str()), 0);
    CStatus status;
    EXPECT_EQ(pRead->LoadItem(0, status), nullptr);
    EXPECT_TRUE(status.IsFailure());
    EXPECT_EQ(EntryState(*pRead, "Main"), "00010");
    ASSERT_EQ(std::rename(moved.c_str(), m_path), 0);
    EXPECT_NE(pRead->LoadItem(0, status), nullptr);
}

// The states of a page name from its insertion to its save, and back from the file.
TEST_F(ContainerFileTest, APageNameGoesThroughItsStates) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CStatus status;
    CString name("Main");
    CDrawingPage* pPage = pContainer->InsertItem(status, name, 0);
    EXPECT_EQ(EntryState(*pContainer, "Main"), "10000"); // new
    // Two lines go into the saved version and a third is added after the save, so the count at the
    // end tells the saved page from the edited one.
    pPage->AddLineElement(status, POINT{0, 0}, POINT{0, 50}, 48);
    pPage->AddLineElement(status, POINT{50, 0}, POINT{50, 50}, 48);
    pPage->NotifyChanged(status);
    EXPECT_EQ(EntryState(*pContainer, "Main"), "11000"); // changed
    pContainer->CommitItem(status, pPage);
    EXPECT_EQ(EntryState(*pContainer, "Main"), "11100"); // committed
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    // Save has written the stream: changed and touched are cleared, stored is set, and the page
    // stays loaded.
    EXPECT_EQ(EntryState(*pContainer, "Main"), "10010"); // loaded and stored

    pPage->AddLineElement(status, POINT{0, 90}, POINT{50, 90}, 48);
    pPage->NotifyChanged(status);
    EXPECT_EQ(EntryState(*pContainer, "Main"), "11010");
    // Allowed because the new change was not committed. The revert drops the loaded page but keeps
    // its entry, as the file still has a version; pPage is invalid from here until LoadItem gives
    // a new one.
    pContainer->RevertItem(status, pPage);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(EntryState(*pContainer, "Main"), "00010"); // in file only
    pPage = pContainer->LoadItem(0, status);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetList(CDrawingPage::kPolylines).GetSize(), 2); // the saved version

    pContainer->DeleteItem(status, pPage);
    // The name leaves the order at once, but the entry stays with its stored and deleted flags
    // until the save has removed the stream. The deletion must also mark the container as touched
    // in the document, since Save passes over untouched ones.
    EXPECT_EQ(EntryState(*pContainer, "Main"), "01011"); // deleted
    EXPECT_EQ(Order(*pContainer), Names{});
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    EXPECT_EQ(EntryState(*pContainer, "Main"), "none");
    EXPECT_EQ(StreamBytes("BOARD", "Main"), "<no stream>");
}

TEST_F(ContainerFileTest, TheQueriesOfPageNames) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CDrawingPage* pStored = AddPage(pContainer, "Stored");
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    // New and Gone are added after the save, so of the three pages just Stored has a stream in the
    // file.
    CDrawingPage* pNew = AddPage(pContainer, "New", 200, false);
    CDrawingPage* pGone = AddPage(pContainer, "Gone", 300, false);
    CStatus status;
    pContainer->DeleteItem(status, pGone);
    EXPECT_TRUE(pContainer->IsItemStored(pStored, status));
    EXPECT_FALSE(pContainer->IsItemStored(pNew, status));
    EXPECT_TRUE(pContainer->IsNameStored("Stored", status));
    // A name with an entry but no stream and a name without an entry get the same answer.
    EXPECT_FALSE(pContainer->IsNameStored("New", status));
    EXPECT_FALSE(pContainer->IsNameStored("Nothing", status));
    EXPECT_FALSE(pContainer->IsItemChanged(pStored, status));
    EXPECT_TRUE(pContainer->IsItemChanged(pNew, status));
    // Names are found in any letter case, while a deleted page no longer counts as present even if
    // its entry is still there.
    EXPECT_TRUE(pContainer->HasItem("STORED", status));
    EXPECT_FALSE(pContainer->HasItem("Gone", status));
    // The names by their place in the order; a place outside it names nothing.
    ASSERT_EQ(pContainer->GetStoredItemCount(status), 2);
    EXPECT_EQ(pContainer->GetStoredItemName(0, status), "Stored");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pContainer->GetStoredItemName(1, status), "New");
    // One place before the first and one past the last of the two names.
    for (int nIndex : {-1, 2}) {
        EXPECT_TRUE(pContainer->GetStoredItemName(nIndex, status).IsEmpty()) << nIndex;
        EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND) << nIndex;
    }
    // The live names in registry order.
    Names live;
    POSITION pos = pContainer->GetItemRegistry().GetStartPosition();
    // The walk ends with a null pointer and the end-of-iteration status, which is therefore
    // expected here and no failure. Gone is passed over.
    while (const CString* pName = pContainer->NextItemName(pos, status))
        live.emplace_back(pName->GetString());
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    // Sorted because the registry's order is not the page order and the test should not depend on
    // it.
    std::sort(live.begin(), live.end());
    EXPECT_EQ(live, (Names{"New", "Stored"}));
}

// A name taken in other letter case, also by a page deleted since the last save, is passed over:
// the registry would refuse it.
TEST_F(ContainerFileTest, AGeneratedNameFollowsTheSeries) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "sheet 2");
    CStatus status;
    // Deleted without a save in between, so its entry still occupies the name.
    pContainer->DeleteItem(status, AddPage(pContainer, "SHEET 3"));
    // The series goes up from 1. "Sheet 1" is free; on the next insertion 1, 2 and 3 are occupied,
    // which gives "Sheet 4", and then "Sheet 5". InsertItem writes the chosen name back into the
    // empty string passed to it.
    for (const char* pszExpected : {"Sheet 1", "Sheet 4", "Sheet 5"}) {
        CString name;
        ASSERT_NE(pContainer->InsertItem(status, name, -1), nullptr);
        EXPECT_STREQ(name, pszExpected);
    }
}

// The copies of other documents commit the pages they change through the page services.
TEST_F(ContainerFileTest, APageTouchedThroughThePageServicesIsCommitted) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "Kept");
    CDrawingPage* pDraft = AddPage(pContainer, "Draft", 200, false);
    // The two states must differ beforehand, "11000" against "11100", or the comparison at the end
    // would prove nothing.
    ASSERT_NE(EntryState(*pContainer, "Draft"), EntryState(*pContainer, "Kept"));
    const CDesignPageServices& services = GetDesignPageServices();
    ASSERT_NE(services.pfnTouchItem, nullptr);
    CStatus status;
    services.pfnTouchItem(status, pContainer, pDraft);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(EntryState(*pContainer, "Draft"), EntryState(*pContainer, "Kept"));
}

TEST_F(ContainerFileTest, ACommittedPageCannotBeReverted) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CDrawingPage* pPage = AddPage(pContainer, "Main");
    CStatus status;
    // A commit hands the page over to the next save, so the revert is refused and page and flags
    // stay as they were.
    pContainer->RevertItem(status, pPage);
    EXPECT_EQ(status.GetCode(), WD_E_UNSAVED_CHANGES);
    EXPECT_EQ(EntryState(*pContainer, "Main"), "11100");
}

TEST_F(ContainerFileTest, RevertingAPageNeverStoredRemovesIt) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CDrawingPage* pPage = AddPage(pContainer, "Draft", 100, false);
    CStatus status;
    // The file has no version to go back to, so the page loses its entry and its place in the
    // order as well.
    pContainer->RevertItem(status, pPage);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(EntryState(*pContainer, "Draft"), "none");
    EXPECT_EQ(Order(*pContainer), Names{});
}

TEST_F(ContainerFileTest, AnUncommittedPageIsNotWritten) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    // This committed page makes the save write the container at all; Draft is then passed over
    // within it.
    AddPage(pContainer, "Kept");
    AddPage(pContainer, "Draft", 200, false);
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    EXPECT_EQ(StreamBytes("BOARD", "Draft"), "<no stream>");
    EXPECT_EQ(EntryState(*pContainer, "Draft"), "11000"); // still changed, still unwritten
    // The written order leaves Draft out too, though the container in memory still lists it.
    // Otherwise the reopened container would name a page without a stream.
    EXPECT_EQ(Order(*Container(Reopen(), "BOARD")), Names{"Kept"});
}

// A page deleted before it was ever written has no stream to destroy: the save goes on.
TEST_F(ContainerFileTest, APageDeletedBeforeItsFirstSaveIsNoFailure) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "Kept");
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    // Committed and then deleted, so the save meets an entry whose stream was never made.
    AddPage(pContainer, "Never");
    CStatus status;
    pContainer->DeleteItem(status, pContainer->FindItem("Never", status));
    EXPECT_EQ(Save(*m_pDocument).GetCode(), 0u) << EntryState(*pContainer, "Never");
    EXPECT_EQ(Order(*Container(Reopen(), "BOARD")), Names{"Kept"});
}

// A stored page deleted and then inserted again under its name reuses the deleted entry; the old
// stream must still go at the save, whatever becomes of the new page.
TEST_F(ContainerFileTest, APageDeletedAndInsertedAgainNeverBringsBackTheStoredOne) {
    // What becomes of the new page "A" before the second save: it stays uncommitted, is reverted,
    // or is committed.
    enum class Then { Keep, Revert, Commit };
    const struct {
        const char* pszContainer;
        Then then;
    } cases[] = {{"KEEP", Then::Keep}, {"REVERT", Then::Revert}, {"COMMIT", Then::Commit}};
    std::string newContent[std::size(cases)];
    for (const auto& c : cases) {
        CStoredItemContainer* pContainer = NewContainer(c.pszContainer);
        AddPage(pContainer, "First");
        AddPage(pContainer, "A", 100);
    }
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // On the first document this returns the live container, so no file is read here.
        CStoredItemContainer* pContainer = Container(*m_pDocument, cases[i].pszContainer);
        CStatus status;
        pContainer->DeleteItem(status, pContainer->FindItem("A", status));
        ASSERT_EQ(status.GetCode(), 0u);
        // The height of 500 makes the new page differ from the stored one at 100, so the old
        // content coming back would show.
        CDrawingPage* pNew = AddPage(pContainer, "A", 500, cases[i].then == Then::Commit);
        ASSERT_NE(pNew, nullptr);
        // Taken before the revert below, after which pNew can no longer be used.
        newContent[i] = PageContent(*pNew);
        if (cases[i].then == Then::Revert) {
            pContainer->RevertItem(status, pNew);
            EXPECT_EQ(status.GetCode(), 0u);
        }
    }
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);

    CModelDocument& reopened = Reopen();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].pszContainer);
        CStoredItemContainer* pRead = Container(reopened, cases[i].pszContainer);
        CStatus status;
        // A committed page replaces the stored one: it comes last in the order, where it was
        // inserted again, and has the new content.
        if (cases[i].then == Then::Commit) {
            EXPECT_EQ(Order(*pRead), (Names{"First", "A"}));
            CDrawingPage* pPage = pRead->FindItem("A", status);
            ASSERT_NE(pPage, nullptr);
            EXPECT_EQ(PageContent(*pPage), newContent[i]);
            continue;
        }
        // In the other two cases nothing was committed under the name, so neither the old stream
        // nor a place in the order may remain.
        EXPECT_EQ(StreamBytes(cases[i].pszContainer, "A"), "<no stream>");
        EXPECT_EQ(Order(*pRead), Names{"First"});
        EXPECT_EQ(EntryState(*pRead, "A"), "none");
        // The name must be free again in the reopened container, which a leftover entry would
        // prevent.
        CString name("A");
        EXPECT_NE(pRead->InsertItem(status, name, -1), nullptr) << std::hex << status.GetCode();
    }
}

TEST_F(ContainerFileTest, AnUnloadedPageSurvivesASaveByteForByte) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "One");
    AddPage(pContainer, "Two", 300);
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    const std::string before = StreamBytes("BOARD", "Two");

    // The reopened document changes one page and saves into the same file.
    CModelDocument& reopened = Reopen();
    CStoredItemContainer* pRead = Container(reopened, "BOARD");
    CStatus status;
    // Just "One" is loaded. "Two" stays in the file, and the container must save without reading
    // it or losing its stream.
    CDrawingPage* pOne = pRead->LoadItem(0, status);
    ASSERT_NE(pOne, nullptr);
    pOne->AddLineElement(status, POINT{0, 0}, POINT{0, 80}, 48);
    // The commit alone is enough for the page to be written; no NotifyChanged comes before it.
    pRead->CommitItem(status, pOne);
    ASSERT_EQ(Save(reopened).GetCode(), 0u);
    EXPECT_EQ(EntryState(*pRead, "Two"), "00010");
    EXPECT_EQ(StreamBytes("BOARD", "Two"), before);
    // The third document gets the container's name from the first one, but its order from the file
    // that the second one wrote.
    EXPECT_EQ(Order(*Container(Reopen(), "BOARD")), (Names{"One", "Two"}));
}

TEST_F(ContainerFileTest, ARenamedPageIsWrittenUnderItsNewName) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CDrawingPage* pPage = AddPage(pContainer, "Old");
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    CStatus status;
    pContainer->RenameItem(status, pPage, "New");
    ASSERT_EQ(status.GetCode(), 0u);
    // A rename leaves the old name behind as a deleted entry, so that the save removes the old
    // stream. The new entry is loaded, changed and touched, which makes the same save write the
    // page under its new name.
    EXPECT_EQ(EntryState(*pContainer, "Old"), "01011");
    EXPECT_EQ(EntryState(*pContainer, "New"), "11110");
    EXPECT_EQ(Order(*pContainer), Names{"New"});
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    EXPECT_EQ(EntryState(*pContainer, "Old"), "none");
    EXPECT_EQ(StreamBytes("BOARD", "Old"), "<no stream>");
    CStoredItemContainer* pRead = Container(Reopen(), "BOARD");
    EXPECT_EQ(Order(*pRead), Names{"New"});
    EXPECT_NE(pRead->FindItem("New", status), nullptr);
}

TEST_F(ContainerFileTest, RenamesRefuseTakenAndUnstorableNames) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CDrawingPage* pOne = AddPage(pContainer, "One");
    AddPage(pContainer, "Two");
    struct Case {
        const char* pszName;
        DWORD dwStatus;
    };
    // "TWO" collides with "Two" despite the letter case. The exclamation mark is not allowed in a
    // storage element name and, unlike the slash, is refused instead of escaped. Renaming a page
    // to the name it already has succeeds and changes nothing.
    for (const Case& c : {Case{"TWO", WD_E_PAGE_NAME_TAKEN}, Case{"Bang!", WD_E_NAME_NOT_STORABLE},
                          Case{"D\xe9", WD_E_NAME_NOT_STORABLE}, Case{"D\x81\x5c", WD_E_NAME_NOT_STORABLE},
                          Case{"A name of more than thirty-one chars", WD_E_NAME_TOO_LONG}, Case{"One", 0}}) {
        CStatus status;
        pContainer->RenameItem(status, pOne, c.pszName);
        EXPECT_EQ(status.GetCode(), c.dwStatus) << c.pszName;
        EXPECT_EQ(Order(*pContainer), (Names{"One", "Two"})) << c.pszName;
    }
    // A page of another container is none of this one's.
    CDrawingPage* pStranger = AddPage(NewContainer("OTHER"), "Stranger");
    CStatus status;
    pContainer->RenameItem(status, pStranger, "Three");
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(Order(*pContainer), (Names{"One", "Two"}));
}

TEST_F(ContainerFileTest, InsertionNamesAndPositions) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "Sheet 1");
    AddPage(pContainer, "Sheet 2");
    AddPage(pContainer, "Gone");
    CStatus status;
    // Not saved afterwards, so the deleted entry still holds the exact spelling "Gone" for the
    // last cases below.
    pContainer->DeleteItem(status, pContainer->FindItem("Gone", status));
    struct Case {
        const char* pszName;
        int nPosition;
        DWORD dwStatus;
        const char* pszGiven; // the name the page gets
    };
    const Case cases[] = {
        {"sheet 1", 0, WD_E_PAGE_NAME_TAKEN, nullptr},
        {"A name of more than thirty-one chars", 0, WD_E_NAME_TOO_LONG, nullptr},
        {"A name of exactly thirty-one ch", 0, 0, "A name of exactly thirty-one ch"},
        {"With!", 0, WD_E_NAME_NOT_STORABLE, nullptr},
        {"D\xe9", 0, WD_E_NAME_NOT_STORABLE, nullptr},
        {"D\x81\x5c", 0, WD_E_NAME_NOT_STORABLE, nullptr},
        // A deleted name in other letter case would leave the page without an entry.
        {"GONE", 0, WD_E_PAGE_NAME_TAKEN, nullptr},
        {"", 99, 0, "Sheet 3"},
        {"Gone", 0, 0, "Gone"},
    };
    // The cases run on the same container and build on each other: a page inserted by one is part
    // of the order the next one starts from. A refusal must leave that order untouched.
    for (const Case& c : cases) {
        const Names before = Order(*pContainer);
        CString name(c.pszName);
        CDrawingPage* pPage = pContainer->InsertItem(status, name, c.nPosition);
        EXPECT_EQ(status.GetCode(), c.dwStatus) << c.pszName;
        if (c.pszGiven == nullptr) {
            EXPECT_EQ(pPage, nullptr);
            EXPECT_EQ(Order(*pContainer), before) << c.pszName;
            continue;
        }
        ASSERT_NE(pPage, nullptr);
        EXPECT_STREQ(name, c.pszGiven);
        // IndexOfItemName counts from 1, so a page inserted at position 0 is found at 1. Position
        // 99 lies past the end and appends: three pages are there before "Sheet 3", which is then
        // found at 4.
        EXPECT_EQ(pContainer->IndexOfItemName(name, status), c.nPosition == 99 ? int(before.size()) + 1 : 1);
        // This also holds for "Gone", which takes over the deleted entry: its deleted flag must be
        // cleared for the page to count as new.
        EXPECT_EQ(EntryState(*pContainer, name), "10000");
    }
}

TEST(PageNameFormat, OnlyOneIntegerConversionIsTaken) {
    struct Case {
        const char* pszFormat;
        bool bValid;
        const char* pszSeven;
    };
    // The accepted formats have exactly one plain %d or %i, and %% is allowed beside it, so "%d%%
    // done" gives "7% done" for 7. Conversions such as %s and %n would treat the integer as an
    // address. A width, as in "%08d", is refused too.
    for (const Case& c :
         {Case{"Sheet %d", true, "Sheet 7"}, Case{"%d%% done", true, "7% done"}, Case{"P%i", true, "P7"},
          Case{"%s", false, ""}, Case{"%d-%d", false, ""}, Case{"Sheet", false, ""}, Case{"%n%d", false, ""},
          Case{"%08d", false, ""}, Case{"trailing %", false, ""}}) {
        const wd_storage::CPageNameFormat format(c.pszFormat);
        EXPECT_EQ(format.IsValid(), c.bValid) << c.pszFormat;
        if (c.bValid) {
            EXPECT_STREQ(format.Format(7), c.pszSeven);
        }
    }
    // The format behind the generated names has to pass the same check.
    EXPECT_TRUE(wd_storage::GeneratedPageNameFormat().IsValid());
}

TEST(StoredElementNames, AreUnescapedAndAnElementNameThatIsNoTextIsRefused) {
    CString name("kept");
    // The unit 2 is the stored form of a slash, so the units A, 2, B are read as "A/B".
    const OLECHAR escaped[] = {u'A', 2, u'B', 0};
    EXPECT_TRUE(wd_storage::ElementNameToText(escaped, name));
    EXPECT_STREQ(name, "A/B");
    // 0xD800 is the first half of a surrogate pair and has no second half here, so it stands for
    // no character. The name is replaced on success alone, which is why it still holds "A/B" after
    // both refusals.
    const OLECHAR loneSurrogate[] = {u'A', 0xD800, 0};
    EXPECT_FALSE(wd_storage::ElementNameToText(loneSurrogate, name));
    EXPECT_FALSE(wd_storage::ElementNameToText(nullptr, name));
    EXPECT_STREQ(name, "A/B") << "a refusal leaves the name";
}

TEST_F(ContainerFileTest, MovingAPageToTheEnd) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    CDrawingPage* pA = AddPage(pContainer, "A");
    AddPage(pContainer, "B");
    CDrawingPage* pC = AddPage(pContainer, "C");
    CStatus status;
    // Moving the last page changes nothing; moving the first one shifts the others up, from A, B,
    // C to B, C, A.
    pContainer->MoveItemToEnd(status, pC);
    EXPECT_EQ(Order(*pContainer), (Names{"A", "B", "C"}));
    pContainer->MoveItemToEnd(status, pA);
    EXPECT_EQ(Order(*pContainer), (Names{"B", "C", "A"}));
    CStoredItemContainer* pOther = NewContainer("OTHER");
    // A page that belongs to another container is refused and does not enter this order.
    pOther->MoveItemToEnd(status, pA);
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(Order(*pOther), Names{});
}

TEST_F(ContainerFileTest, ARenamedContainerReadsItsOldSubStorageUntilSaved) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "Main");
    AddPage(pContainer, "Two");
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    CModelDocument& reopened = Reopen();
    CStoredItemContainer* pRead = Container(reopened, "BOARD");
    CStatus status;
    // The pages were unloaded up to here. The rename loads them and marks them touched, because
    // their streams must be written into a sub-storage with the new name.
    reopened.RenameElement(status, pRead, "RENAMED");
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(pRead->GetStorageName(), "BOARD");
    // Every page was read from the old sub-storage and is written at the next save.
    EXPECT_EQ(EntryState(*pRead, "Main"), "10110");
    EXPECT_EQ(EntryState(*pRead, "Two"), "10110");
    ASSERT_EQ(Save(reopened).GetCode(), 0u);
    // After the save the old name is no longer needed: an empty storage name means that the
    // container is found under its own.
    EXPECT_STREQ(pRead->GetStorageName(), "");
    EXPECT_NE(StreamBytes("RENAMED", "Two"), "<no stream>");
}

TEST_F(ContainerFileTest, AnEmptyContainerWritesAnEmptyOrder) {
    NewContainer("EMPTY");
    CStatus status;
    // No page is committed that would mark the container, so it is marked by hand. Otherwise Save
    // would pass over it, its entry would not become stored, and Reopen would not take it over.
    m_pDocument->MarkContainerChanged(status, Container(*m_pDocument, "EMPTY"));
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    CStoredItemContainer* pRead = Container(Reopen(), "EMPTY");
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(Order(*pRead), Names{});
    EXPECT_EQ(pRead->GetItemRegistry().GetCount(), 0);
}

TEST_F(ContainerFileTest, RemovingAContainerWaitsForItsSave) {
    CStoredItemContainer* pContainer = NewContainer("BOARD");
    AddPage(pContainer, "Main");
    CStatus status;
    EXPECT_TRUE(m_pDocument->ContainsElement(pContainer, status));
    // The committed page has not been written yet, so the removal is refused and the container
    // stays registered and usable. After the save the same call succeeds and takes the entry out
    // of the collection; pContainer must not be used from then on.
    m_pDocument->RemoveItemContainer(status, pContainer);
    EXPECT_EQ(status.GetCode(), WD_E_UNSAVED_CHANGES);
    ASSERT_EQ(Save(*m_pDocument).GetCode(), 0u);
    m_pDocument->RemoveItemContainer(status, pContainer);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(m_pDocument->GetItemContainers()->Lookup("BOARD"), nullptr);
}

} // namespace
