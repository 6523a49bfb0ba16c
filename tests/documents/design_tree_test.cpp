// The design tree of a project: the three tree modes built from designs of both families (texts,
// types and order), expanding and collapsing containers and library roots, the open action on a
// line, single-line inserts and removals, deleting objects with their lines, and trees of more
// lines than a 16-bit index can name.
#include "connect/instance_item.h"
#include "dbcore/named_lists/named_list.h"
#include "foundation/app_exception.h"
#include "platform/afx/collections/array.h"
#include "platform/ole/storage.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/documents/design_tree_fixture.h"
#include "tests/elements/page_test_fixture.h"
#include "tests/generator/hierarchy_generator.h"
#include "tests/generator/project_generator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace wd::test {
namespace {

using Lines = std::vector<std::string>;

// A null object answers -1, so a failed lookup shows up as a plain mismatch in an EXPECT_EQ on the
// kind instead of a crash. The status is local and dropped: a caller that needs the reason of a
// failure has to ask GetKind itself.
int KindOfObject(const CModelObject* pObject) {
    CStatus status;
    return pObject != nullptr ? pObject->GetKind(status) : -1;
}

// ---- Building -------------------------------------------------------------------------------

TEST_F(DesignTreeTest, FirstFamilyTreeShowsOwnContainerFirstThenContainersByTrailingNumberAndLibraryLast) {
    // The containers are handed over as B10, B2, A and must come out as A, B2, B10. B2 precedes
    // B10 because the trailing numbers compare as 2 < 10; a plain text compare would put B10
    // first. MAIN, B10 and B2 have an item and show a "with items" type, A has none and shows 9.
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1"}}, {"B10", {"X"}}, {"B2", {"Y"}}, {"A", {}}});
    CStatus status;
    CString plainName("PLAIN");
    // The plain object has to exist before Build, which takes the lines from what the design holds
    // at that moment.
    ASSERT_NE(pDesign->CreateKind8Item(status, plainName, "", ""), nullptr);
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    // Own container (7), containers with items (5) and without (11/9), the plain object (23, grey),
    // and the collapsed library root (25) last.
    EXPECT_EQ(m_project.Lines(), (Lines{"7 MAIN", "9 A", "5 B2", "5 B10", "23 PLAIN", "25 Library"}));
    EXPECT_TRUE(m_project.GetNode(4)->IsGrey());
    EXPECT_FALSE(m_project.GetNode(0)->IsGrey());
    EXPECT_TRUE(m_project.GetNode(5)->IsAltLibraryRoot());
    // The top-level lines form one chain in line order.
    CTreeNode* pLine = m_project.GetNode(0);
    for (int i = 1; i < 5; ++i) {
        pLine = pLine->GetNextSibling();
        EXPECT_EQ(pLine, m_project.GetNode(i));
    }
    EXPECT_EQ(pLine->GetNextSibling(), nullptr);
}

TEST_F(DesignTreeTest, InstanceTreeShowsTheHierarchyWithoutContainersAndItemsOfTypeFourteen) {
    wd_gen::CHierarchyShape shape;
    shape.nLevels = 3;
    shape.nInstances = 7;
    wd_gen::CGeneratedHierarchy hierarchy(m_engine, shape, "tmp:tree-hierarchy");
    ASSERT_NE(hierarchy.Document(), nullptr);
    m_project.AttachAlt(hierarchy.Document(), 2);
    m_project.Build();
    const Lines lines = m_project.Lines();
    // Fatal on purpose of the indexing that follows: lines[0] and lines[i] would read past the end
    // of a shorter tree.
    ASSERT_EQ(static_cast<int>(lines.size()), shape.nInstances);
    EXPECT_EQ(lines[0], "8 DEF0");
    EXPECT_FALSE(m_project.GetNode(0)->IsGrey());
    for (int i = 1; i < m_project.GetCount(); ++i) {
        CTreeNode* pLine = m_project.GetNode(i);
        EXPECT_FALSE(pLine->IsGrey()) << lines[i];
        EXPECT_TRUE(pLine->IsContainerNode()) << lines[i];
        EXPECT_EQ(pLine->GetType(), kNodeInstance) << lines[i];
        EXPECT_GT(pLine->GetLevel(), 0) << lines[i];
        EXPECT_EQ(KindOfObject(pLine->GetCachedObject()), WD_KIND_INSTANCE) << lines[i];
    }
    // The key is the instance's path; the children follow their parent, one level deeper.
    EXPECT_EQ(m_project.GetNode(1)->GetParent(), m_project.GetNode(0));
    EXPECT_EQ(m_project.GetNode(1)->GetText(), "DEF1");
    // No library root and no container lines in this mode.
    EXPECT_EQ(m_project.LibraryRootLine(nullptr), nullptr);
    CTreeNode* pTop = m_project.GetNode(0);
    ASSERT_TRUE(m_project.ExpandLine(pTop, 0, nullptr));
    EXPECT_EQ(pTop->GetType(), kNodeTopInstanceOpen);
    ASSERT_TRUE(m_project.GetNode(1)->IsItemNode());
    EXPECT_EQ(m_project.GetNode(1)->GetType(), kNodeInstanceItem);
    // The cast relies on the IsItemNode check above. An item line of mode 2 knows the instance it
    // was opened under, here the top one; in mode 1 the same call answers null.
    EXPECT_EQ(static_cast<CItemNode*>(m_project.GetNode(1))->GetInstanceObject(), pTop->GetCachedObject());
}

// Builds the tree of a second-family design that holds one of each sort of object, so the expected
// list shows both the type number each gets and how the sorts mix.
TEST_F(DesignTreeTest, SecondFamilyTreeShowsContainersListsStringsAndDrawingsWithTheLibraryLast) {
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelObject* pList = pDesign->CreateNamedList(status, "LIST");
    ASSERT_NE(pList, nullptr);
    pDesign->AddNamedString(status, pList, "LABEL");
    ASSERT_FALSE(status.IsFailure());
    // Kinds 33, 34, 35 and 64 become the line types 19, 20, 21 and 22. The creation of kind 75 is
    // asserted as well, so its absence from the lines comes from the build and not from a drawing
    // that was never made.
    for (int nKind : {33, 34, 35, 64, 75})
        ASSERT_NE(pDesign->CreateDrawing(status, nKind, CString("D") + std::to_string(nKind).c_str()),
                  nullptr);
    CString containerName("BOX");
    ASSERT_NE(pDesign->CreateItemContainer(status, containerName), nullptr);
    m_project.AttachModel(pDesign);
    m_project.Build();
    // Containers come first; then the other lines by name; kind 75 gets no line.
    EXPECT_EQ(m_project.Lines(),
              (Lines{"9 BOX", "19 D33", "20 D34", "21 D35", "22 D64", "18 LABEL", "17 LIST", "25 Library"}));
    EXPECT_FALSE(m_project.GetNode(5)->HasConnector());
    EXPECT_TRUE(m_project.GetNode(6)->HasConnector());
    for (int i = 0; i < m_project.GetCount(); ++i)
        EXPECT_FALSE(m_project.GetNode(i)->IsGrey()) << m_project.Line(i);
    EXPECT_TRUE(m_project.GetNode(7)->IsModelLibraryRoot());
    // AttachModel takes no mode argument, unlike AttachAlt; a second-family design puts the
    // project into mode 3 by itself.
    EXPECT_EQ(m_project.GetTreeMode(), 3);
    // The named list was loaded (made here): its line has its object at once.
    EXPECT_EQ(m_project.GetNode(6)->GetCachedObject(), pList);
}

// The selection holds a kind when one of its lines shows an object of it; a named string's line
// is a named list's line as well.
TEST_F(DesignTreeTest, TheSelectionHoldsTheKindsOfItsLines) {
    // One design holds a container, a list with a string, and a drawing; each line is then
    // selected alone and asked for four kinds. LABEL is the one row with two TRUE entries, since a
    // string's line answers for the list kind too.
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelObject* pList = pDesign->CreateNamedList(status, "LIST");
    ASSERT_NE(pList, nullptr);
    pDesign->AddNamedString(status, pList, "LABEL");
    ASSERT_NE(pDesign->CreateDrawing(status, WD_KIND_DRAWING33, "D33"), nullptr);
    CString containerName("BOX");
    ASSERT_NE(pDesign->CreateItemContainer(status, containerName), nullptr);
    m_project.AttachModel(pDesign);
    m_project.Build();
    constexpr int kNamedString = 49;
    const int kinds[] = {WD_KIND_ITEM_CONTAINER, WD_KIND_NAMED_LIST, kNamedString, WD_KIND_DRAWING33};
    const struct {
        const char* pszLine;
        std::vector<BOOL> held; // for each of the kinds
    } cases[] = {
        {"BOX", {TRUE, FALSE, FALSE, FALSE}},
        {"LIST", {FALSE, TRUE, FALSE, FALSE}},
        {"LABEL", {FALSE, TRUE, TRUE, FALSE}},
        {"D33", {FALSE, FALSE, FALSE, TRUE}},
    };
    // The selection is cleared per case, as SelectRange adds to what is selected; without that the
    // kinds of earlier rows would still be held. The line is looked up by its text, so the table
    // does not depend on the order of the build.
    for (const auto& c : cases) {
        m_project.ClearSelection();
        for (int i = 0; i < m_project.GetCount(); ++i)
            if (m_project.GetNode(i)->GetText() == c.pszLine)
                m_project.SelectRange(i, -3, -2);
        for (size_t k = 0; k < std::size(kinds); ++k)
            EXPECT_EQ(m_project.SelectionHasKind(kinds[k]), c.held[k]) << c.pszLine << " " << kinds[k];
    }
    // With an empty selection no kind is held, so the answer does not fall back to some default
    // line.
    m_project.ClearSelection();
    for (int nKind : kinds)
        EXPECT_FALSE(m_project.SelectionHasKind(nKind)) << nKind;
}

// Opens and closes the library root by the same action, ActivateLine on its line. The root keeps
// its node throughout; its type and the lines below it change.
TEST_F(DesignTreeTest, LibraryRootShowsTheCopiesTakenFromLibrariesAndCollapsesAgain) {
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    // The library is a second document in the same engine. The copy made from its list belongs to
    // the design and is filed under the library name and the object name passed to the import,
    // which are also the keys that find it again.
    CModelDocument* pLibrary = m_engine.CreateModelDocument("mem:tree-library", status);
    CModelObject* pSource = pLibrary->CreateNamedList(status, "PART");
    ASSERT_NE(pSource, nullptr);
    ASSERT_NE(pDesign->ImportNamedListCopy(pSource, "lib.dsn", "PART"), nullptr);
    m_project.AttachModel(pDesign);
    m_project.Build();
    int nRoot = -1;
    CTreeNode* pRoot = m_project.LibraryRootLine(&nRoot);
    ASSERT_NE(pRoot, nullptr);
    // The hints recorded by the build are taken out and dropped here, so what is read after the
    // action comes from the action alone.
    m_view->Take();
    m_project.ActivateLine(0, nRoot, 0);
    EXPECT_EQ(pRoot->GetType(), kNodeLibraryOpen);
    // The root was the last line, so the count was nRoot + 1; its one copy makes it nRoot + 2.
    ASSERT_EQ(m_project.GetCount(), nRoot + 2);
    CTreeNode* pCopy = m_project.GetNode(nRoot + 1);
    EXPECT_EQ(m_project.Line(nRoot + 1), "  17 PART");
    EXPECT_TRUE(pCopy->IsUnderLibraryRoot());
    EXPECT_FALSE(pCopy->CanRename());
    EXPECT_TRUE(m_project.IsInLibrary(nRoot + 1));
    // The last line is now the copy and not the root, so the search has to get from a line under
    // the root back to the root itself.
    EXPECT_EQ(m_project.LibraryRootLine(nullptr), pRoot);
    auto hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().lHint, kHintRedrawLines);
    // A selection that holds the root says so; one of its copy alone does not.
    for (const int nLine : {nRoot, nRoot + 1}) {
        // Each round selects a single line after clearing, since a selection that still held the
        // root would answer TRUE for the copy as well.
        m_project.ClearSelection();
        m_project.SelectRange(nLine, kBeforeFirst, kAfterLast);
        EXPECT_EQ(m_project.SelectionHasLibraryRoot(), nLine == nRoot) << nLine;
    }
    m_project.ActivateLine(0, nRoot, 0);
    EXPECT_EQ(pRoot->GetType(), kNodeLibraryClosed);
    EXPECT_EQ(m_project.GetCount(), nRoot + 1);
}

// Designs saved to files of both families and opened again by another engine: the trees of modes 1
// and 2 of the first family's file and of mode 3 of the second's, whose lines load their objects
// from the file on first use.
class DesignFileTreeTest : public DesignTreeTest {
protected:
    // The base's set-up runs first. mkdtemp writes the unique name over the X characters in place,
    // so the pattern has to be a writable string, and m_folder takes it only after the call
    // succeeded.
    void SetUp() override {
        DesignTreeTest::SetUp();
        std::string pattern = std::filesystem::temp_directory_path().string() + "/design_tree_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    // The folder goes last, after the base has taken down what it set up. A derived fixture that
    // keeps a file open in it closes that file before calling this.
    void TearDown() override {
        DesignTreeTest::TearDown();
        std::filesystem::remove_all(m_folder);
    }
    std::string Path(const char* pszName) const { return m_folder + "/" + pszName; }

    std::string m_folder;
    // A separate engine from the one that writes the files, so nothing is loaded in it beforehand
    // and an object seen in the tree was read from disk. As a member of the derived class it is
    // destroyed before the inherited project, which is why the tests detach the project before
    // closing a document of this engine.
    CModelEngine m_reader;
};

// The same file is shown in two modes. Three instances over two levels are DEF0 with DEF1 placed
// twice: mode 1 lists the container DEF1 once, mode 2 has a line for each of its two instances.
TEST_F(DesignFileTreeTest, AFirstFamilyFileShowsItsContainersInModeOneAndItsInstancesInModeTwo) {
    wd_gen::CHierarchyShape shape;
    shape.nLevels = 2;
    shape.nInstances = 3;
    wd_gen::CGeneratedHierarchy hierarchy(m_engine, shape, Path("hier.dsn").c_str());
    ASSERT_NE(hierarchy.Document(), nullptr);
    ASSERT_EQ(m_engine.SaveAltFormatDocument(hierarchy.Document()), 0);
    CStatus status;
    CAltFormatDocument* pDesign = m_reader.OpenAltFormatDocument(Path("hier.dsn").c_str(), status);
    ASSERT_NE(pDesign, nullptr) << std::hex << status.GetCode();
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    EXPECT_EQ(m_project.Lines(), (Lines{"7 DEF0", "5 DEF1", "25 Library"}));
    m_project.ActivateLine(0, 1, 0);
    ASSERT_TRUE(m_project.GetNode(2)->IsItemNode());
    // GetCachedObject answers what the line already has and loads nothing; GetObject is the call
    // that reads. The order matters here: asked the other way round, the cached object would
    // already be there.
    EXPECT_EQ(m_project.GetNode(2)->GetCachedObject(), nullptr);
    CModelObject* pPage = m_project.GetNode(2)->GetObject();
    ASSERT_NE(pPage, nullptr) << "read from the file on first use";
    EXPECT_EQ(KindOfObject(pPage), WD_KIND_PAGE);

    // Changing the mode does not remake the lines by itself, so Build follows. The item line
    // opened in mode 1 is gone with the old tree.
    m_project.SetTreeMode(2);
    m_project.Build();
    EXPECT_EQ(m_project.Lines(), (Lines{"8 DEF0", "  6 DEF1", "  6 DEF1"}));
    // The project lets go of the design before the reader closes it, because its lines still refer
    // to objects of that document.
    m_project.Detach();
    m_reader.CloseAltDocument(pDesign);
}

// The generated project files of the end-to-end runs: every line's type and text in each mode.
TEST_F(DesignFileTreeTest, GeneratedProjectFilesShowTheirTreesInAllThreeModes) {
    wd_gen::CProjectShape shape;
    ASSERT_FALSE(wd_gen::WriteProjectFile(m_engine, Path("design.wdp").c_str(), shape).IsFailure());
    // One shape writes both files. As it comes, the file opens through OpenAltFormatDocument; with
    // bSecondFormat cleared, the same content opens through OpenDocument as a second-family
    // design.
    shape.bSecondFormat = false;
    ASSERT_FALSE(wd_gen::WriteProjectFile(m_engine, Path("library.wdd").c_str(), shape).IsFailure());
    CStatus status;
    CAltFormatDocument* pDesign = m_reader.OpenAltFormatDocument(Path("design.wdp").c_str(), status);
    ASSERT_NE(pDesign, nullptr) << std::hex << status.GetCode();
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    m_project.ActivateLine(0, 3, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"11 CORE", "  13 CORE_S1", "  13 CORE_S2", "9 IO", "  13 IO_S1",
                                        "  13 IO_S2", "25 Library"}));
    // The instance tree: the top instance over the own container; no nested definitions here.
    // A tree of the top instance alone is still a tree built.
    m_project.SetTreeMode(2);
    EXPECT_TRUE(m_project.RebuildTree(FALSE));
    EXPECT_EQ(m_project.Lines(), (Lines{"8 CORE"}));
    // Opening the top instance turns type 8 into 12 and lists the sheets as type 14, where mode 1
    // gives the same sheets type 13.
    m_project.ActivateLine(0, 0, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"12 CORE", "  14 CORE_S1", "  14 CORE_S2"}));
    m_project.Detach();
    m_reader.CloseAltDocument(pDesign);
    CModelDocument* pModel = m_reader.OpenDocument(Path("library.wdd").c_str(), status);
    ASSERT_NE(pModel, nullptr) << std::hex << status.GetCode();
    // The same project object takes the second-family design after the first one is detached. That
    // family's tree has no own container, so CORE shows as an ordinary closed container of type 5
    // here and not as 7.
    m_project.AttachModel(pModel);
    m_project.Build();
    EXPECT_EQ(m_project.Lines(), (Lines{"5 CORE", "5 IO", "17 PARTS", "25 Library"}));
    m_project.Detach();
    m_reader.CloseDocument(pModel);
}

// Writes a design with one engine and reads it with the other, to show that the lines are complete
// without the objects being loaded, and that a list and a drawing load when their lines are asked.
TEST_F(DesignFileTreeTest, ASecondFamilyFileShowsModeThreeAndLoadsItsListOnFirstUse) {
    CStatus status;
    CModelDocument* pDesign = m_engine.CreateModelDocument(Path("model.dsn").c_str(), status);
    ASSERT_NE(pDesign, nullptr);
    CModelObject* pList = pDesign->CreateNamedList(status, "PARTS");
    pDesign->AddNamedString(status, pList, "R1");
    pDesign->TouchNamedList(status, pList);
    ASSERT_NE(pDesign->CreateDrawing(status, WD_KIND_DRAWING34, "SYM"), nullptr);
    // Both containers get a sheet, so they must come back as type 5, closed with items. InsertItem
    // hands back the new item, which is committed in the same statement; position -1 puts it at
    // the end.
    for (const char* pszName : {"CPU", "IO"}) {
        CString name(pszName);
        auto* pContainer = static_cast<CStoredItemContainer*>(pDesign->CreateItemContainer(status, name));
        CString page("P1");
        pContainer->CommitItem(status, pContainer->InsertItem(status, page, -1));
    }
    // The save is preceded by marking everything changed, as in the other tests that write a file
    // by hand; both calls answer 0 on success.
    ASSERT_EQ(m_engine.MarkAllChanged(pDesign), 0);
    ASSERT_EQ(m_engine.SaveDocument(pDesign), 0);
    CModelDocument* pOpened = m_reader.OpenDocument(Path("model.dsn").c_str(), status);
    ASSERT_NE(pOpened, nullptr) << std::hex << status.GetCode();
    m_project.AttachModel(pOpened);
    m_project.Build();
    EXPECT_EQ(m_project.Lines(), (Lines{"5 CPU", "5 IO", "17 PARTS", "18 R1", "20 SYM", "25 Library"}));
    CTreeNode* pListLine = m_project.GetNode(2);
    EXPECT_EQ(pListLine->GetCachedObject(), nullptr) << "not loaded yet";
    CModelObject* pLoaded = pListLine->GetObject();
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(KindOfObject(pLoaded), WD_KIND_NAMED_LIST);
    EXPECT_EQ(KindOfObject(m_project.GetNode(4)->GetObject()), WD_KIND_DRAWING34);
    m_project.Detach();
    m_reader.CloseDocument(pOpened);
}

// A first-family file of the own container MAIN (one sheet) and the containers given with their
// sheets, written by the test's engine and opened again by the reader; the tree is built.
class ContainerLinesTest : public DesignFileTreeTest {
protected:
    using Containers = std::vector<std::pair<std::string, std::vector<std::string>>>;

    // Creates the file with one engine, closes it there and opens it through Reopen with the
    // other. The containers may be given in any order and without sheets; MAIN with the sheet M1
    // is added here and need not be listed. On success the tree is already built in mode 1.
    CAltFormatDocument* WriteAndOpen(const Containers& containers) {
        CStatus status;
        const std::string path = Path("lines.wdp");
        CAltFormatDocument* pWritten =
            m_engine.CreateDocument(status, path.c_str(), "MAIN", WD_KIND_ITEM_CONTAINER);
        EXPECT_NE(pWritten, nullptr);
        // ASSERT macros return without a value and so cannot be used in a function that returns a
        // pointer; the failure is recorded by the EXPECT above and the null goes to the caller,
        // who asserts on it.
        if (pWritten == nullptr)
            return nullptr;
        Containers all = containers;
        // MAIN goes into a copy of the list, as the parameter is const. With a sheet of its own it
        // shows as "7 MAIN" in the expected lines of these tests.
        all.insert(all.begin(), {"MAIN", {"M1"}});
        for (const auto& [name, items] : all) {
            // The document was created with MAIN as its own container, so a container is looked up
            // first and made only when it is not there; creating a name already in use is refused.
            CStoredItemContainer* pContainer = Container(pWritten, name.c_str());
            if (pContainer == nullptr) {
                CString containerName(name.c_str());
                pContainer =
                    static_cast<CStoredItemContainer*>(pWritten->CreateItemContainer(status, containerName));
            }
            // Items are appended one after another, so the order given by the test is the stored
            // order, and with it the order of the item lines.
            for (const std::string& item : items) {
                CString itemName(item.c_str());
                pContainer->CommitItem(status, pContainer->InsertItem(status, itemName, -1));
            }
        }
        EXPECT_EQ(m_engine.MarkAllChanged(pWritten), 0);
        EXPECT_EQ(m_engine.SaveAltFormatDocument(pWritten), 0);
        // Closed in the writing engine before the reader opens the path, so that the file alone
        // carries the content across.
        m_engine.CloseAltDocument(pWritten);
        return Reopen();
    }
    // Usable both for the first opening and after the file was changed on disk: a document still
    // open is detached and closed first. The lines, nodes and containers a test got before the
    // call must not be used after it.
    CAltFormatDocument* Reopen() {
        if (m_pOpened != nullptr) {
            m_project.Detach();
            m_reader.CloseAltDocument(m_pOpened);
        }
        CStatus status;
        // The member takes the result even when the open fails. It is then null, and TearDown has
        // nothing to close.
        m_pOpened = m_reader.OpenAltFormatDocument(Path("lines.wdp").c_str(), status);
        EXPECT_NE(m_pOpened, nullptr) << std::hex << status.GetCode();
        if (m_pOpened != nullptr) {
            m_project.AttachAlt(m_pOpened, 1);
            m_project.Build();
        }
        return m_pOpened;
    }
    bool IsLoaded(const char* pszContainer) const {
        CStatus status;
        // Looks among the containers already in memory and reads nothing, so the question does not
        // change its own answer. A document must be open, as m_pOpened is used unchecked.
        return m_pOpened->FindLoaded(WD_KIND_ITEM_CONTAINER, pszContainer, status) != nullptr;
    }
    // The container of the line, read when the line has not read it yet.
    CStoredItemContainer* ContainerOfLine(const char* pszContainer) {
        // Goes through the line and not the document, so the line itself has the container
        // afterwards. Null comes back when no line has the name, when the container does not read,
        // or when the object is of another class.
        const int nLine = m_project.FindLineByName(pszContainer, WD_KIND_ITEM_CONTAINER, nullptr);
        return nLine >= 0 ? dynamic_cast<CStoredItemContainer*>(m_project.GetNode(nLine)->GetObject())
                          : nullptr;
    }
    // The document is closed before the base's teardown removes the folder its file lies in, and
    // detached from the project before that.
    void TearDown() override {
        if (m_pOpened != nullptr) {
            m_project.Detach();
            m_reader.CloseAltDocument(m_pOpened);
        }
        DesignFileTreeTest::TearDown();
    }

    // The document the tree shows, opened by m_reader and closed through it. It is null whenever
    // nothing is open; a test that closes the document itself must set it to null, or Reopen and
    // TearDown would close it again.
    CAltFormatDocument* m_pOpened = nullptr;
};

// The closed lines already differ, 5 for FULL and 9 for EMPTY, while neither container is in
// memory: whether a container has sheets is answered without reading it.
TEST_F(ContainerLinesTest, TheTreeOfAFileReadsNoContainerAndShowsWhichOnesHaveSheets) {
    ASSERT_NE(WriteAndOpen({{"FULL", {"P1", "P2"}}, {"EMPTY", {}}}), nullptr);
    EXPECT_EQ(m_project.Lines(), (Lines{"7 MAIN", "9 EMPTY", "5 FULL", "25 Library"}));
    EXPECT_FALSE(IsLoaded("FULL"));
    EXPECT_FALSE(IsLoaded("EMPTY"));
    auto* pFullLine = static_cast<CContainerNode*>(m_project.GetNode(2));
    EXPECT_TRUE(pFullLine->IsUnresolved());
    // Opening the line reads its container.
    m_project.ActivateLine(0, 2, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"7 MAIN", "9 EMPTY", "9 FULL", "  13 P1", "  13 P2", "25 Library"}));
    EXPECT_TRUE(IsLoaded("FULL"));
    CStatus status;
    // The line holds the very object the document has loaded, not a second one read for the line.
    EXPECT_EQ(pFullLine->GetCachedObject(), m_pOpened->FindLoaded(WD_KIND_ITEM_CONTAINER, "FULL", status));
    // Activating the empty container changes nothing in the lines. Type 9 stands for both cases
    // here: EMPTY has no sheets, FULL is open with its two.
    m_project.ActivateLine(0, 1, 0);
    EXPECT_EQ(m_project.Line(1), "9 EMPTY");
    EXPECT_EQ(m_project.Line(2), "9 FULL");
}

// The two containers swap roles, FULL losing its sheet and EMPTY gaining one, and the same four
// lines are expected in four states: in memory, saved, unloaded and reopened.
TEST_F(ContainerLinesTest, LinesFollowAContainerEmptiedAndOneFilledThroughSavesUnloadsAndReopens) {
    ASSERT_NE(WriteAndOpen({{"FULL", {"P1"}}, {"EMPTY", {}}}), nullptr);
    CStoredItemContainer* pFull = ContainerOfLine("FULL");
    CStoredItemContainer* pEmpty = ContainerOfLine("EMPTY");
    ASSERT_NE(pFull, nullptr);
    ASSERT_NE(pEmpty, nullptr);
    CStatus status;
    // P1 is the only sheet, so deleting item 0 empties the container; the item has to be loaded to
    // be handed to DeleteItem.
    pFull->DeleteItem(status, pFull->LoadItem(0, status));
    CString name("N1");
    pEmpty->CommitItem(status, pEmpty->InsertItem(status, name, -1));
    // The order stays by name while the types swap: EMPTY goes from 9 to 5 and FULL from 5 to 9.
    const Lines changed{"7 MAIN", "5 EMPTY", "9 FULL", "25 Library"};
    // Built again before the save: the containers in memory differ from the file at this point,
    // and the lines must follow memory.
    m_project.Build();
    EXPECT_EQ(m_project.Lines(), changed) << "in memory";
    ASSERT_EQ(m_reader.SaveAltFormatDocument(m_pOpened), 0);
    m_project.Build();
    EXPECT_EQ(m_project.Lines(), changed) << "saved";
    // Unloaded after the save, they are answered from the saved file, not the one first opened.
    m_project.Detach();
    // The project was detached first because its lines hold these two containers. After the unload
    // the pointers pFull and pEmpty are no longer to be used.
    m_pOpened->UnloadItemContainer(status, pFull);
    ASSERT_EQ(status, 0);
    m_pOpened->UnloadItemContainer(status, pEmpty);
    ASSERT_EQ(status, 0);
    m_project.AttachAlt(m_pOpened, 1);
    m_project.Build();
    EXPECT_EQ(m_project.Lines(), changed) << "unloaded";
    // Asked after the build, these show that the types came from the file without the containers
    // being loaded back.
    EXPECT_FALSE(IsLoaded("FULL"));
    EXPECT_FALSE(IsLoaded("EMPTY"));
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(m_project.Lines(), changed) << "reopened";
    EXPECT_FALSE(IsLoaded("EMPTY"));
}

// A line keeps the type it was made with until something refreshes it. Deleting the sheet through
// the container does not touch the line, so it goes on showing 5.
TEST_F(ContainerLinesTest, ALineThatShowsSheetsItNoLongerHasShowsEmptyOnceOpened) {
    ASSERT_NE(WriteAndOpen({{"FULL", {"P1"}}}), nullptr);
    CStoredItemContainer* pFull = ContainerOfLine("FULL");
    ASSERT_NE(pFull, nullptr);
    CStatus status;
    pFull->DeleteItem(status, pFull->LoadItem(0, status));
    EXPECT_EQ(m_project.Line(1), "5 FULL") << "the line as it was made";
    // Opening reads the container anew, finds no item and adds no line; the type is put right to 9
    // on the way.
    m_project.ActivateLine(0, 1, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"7 MAIN", "9 FULL", "25 Library"}));
}

// The walk over the containers once stopped at the first one that did not read, and the
// containers after it had no lines.
TEST_F(ContainerLinesTest, AContainerThatDoesNotReadLeavesTheOthersTheirLinesAndSaysSoWhenOpened) {
    // BAD sorts before FULL and ZED, so a walk that ended at the container that does not read
    // would lose both of them.
    ASSERT_NE(WriteAndOpen({{"BAD", {"B1"}}, {"FULL", {"P1"}}, {"ZED", {"Z1"}}}), nullptr);
    // The reader has to let the file go before the storage is opened below, since that asks for
    // exclusive access. m_pOpened is set to null because Reopen would otherwise close the document
    // a second time.
    m_project.Detach();
    m_reader.CloseAltDocument(m_pOpened);
    m_pOpened = nullptr;
    {
        // The container's header stream cut to one byte.
        IStorage* pRoot = nullptr;
        // Opened without STGM_TRANSACTED, so the storages work in direct mode and the change needs
        // no Commit to reach the file.
        ASSERT_EQ(StgOpenStorage(Path("lines.wdp").c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                 nullptr, 0, &pRoot),
                  S_OK);
        IStorage* pCollection = nullptr;
        IStorage* pContainer = nullptr;
        IStream* pHeader = nullptr;
        const DWORD grfMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        // From here on the checks are EXPECTs with null guards. An ASSERT would leave the function
        // with the root still open, and its exclusive hold on the file with it. The path down is
        // the collection, the container by its name, then its header stream.
        EXPECT_EQ(pRoot->OpenStorage(u"ItemContainers", nullptr, grfMode, nullptr, 0, &pCollection), S_OK);
        if (pCollection != nullptr) {
            EXPECT_EQ(pCollection->OpenStorage(u"BAD", nullptr, grfMode, nullptr, 0, &pContainer), S_OK);
        }
        if (pContainer != nullptr) {
            EXPECT_EQ(pContainer->OpenStream(u"Header", nullptr, grfMode, 0, &pHeader), S_OK);
        }
        if (pHeader != nullptr) {
            ULARGE_INTEGER size{};
            // One byte is left: the stream still exists and opens, but the header in it is cut
            // short.
            size.QuadPart = 1;
            EXPECT_EQ(pHeader->SetSize(size), S_OK);
            pHeader->Release();
        }
        // Released from the inside out, the root last; with the root gone the file is free for
        // Reopen.
        for (IStorage* pStorage : {pContainer, pCollection, pRoot})
            if (pStorage != nullptr)
                pStorage->Release();
    }
    ASSERT_NE(Reopen(), nullptr);
    // BAD still shows as 5, since the build asks whether there are sheets without reading the
    // container's header.
    const Lines all{"7 MAIN", "5 BAD", "5 FULL", "5 ZED", "25 Library"};
    EXPECT_EQ(m_project.Lines(), all);
    // The scripted answers are kept outside the test, so they are reset before use and again at
    // the end, and other tests start with none. One IDOK answers the one box expected.
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    // The failed opening tells the user once and leaves the tree as it was; the line remains
    // unresolved, with no half-read container in it.
    m_project.ActivateLine(0, 1, 0);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(m_project.Lines(), all);
    EXPECT_TRUE(static_cast<CContainerNode*>(m_project.GetNode(1))->IsUnresolved());
    m_project.ActivateLine(0, 2, 0);
    EXPECT_EQ(m_project.Line(3), "  13 P1");
    WdResetMessageBoxScript();
}

TEST_F(DesignTreeTest, TheLibraryRootListsItsCopiesByNameAndLeavesOutDrawingsOfKinds75And76) {
    // Covers the library root of a design that has nothing of its own, first by opening and
    // closing it, then through RefreshLibraryRoot in its different states as the copies are taken
    // away and added again.
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelDocument* pLibrary = m_engine.CreateModelDocument("mem:tree-parts", status);
    // Imported as ZETA, ALPHA, KAPPA and listed by name. Lists and drawings share one order, so
    // the drawing MID ends up between KAPPA and ZETA.
    for (const char* pszName : {"ZETA", "ALPHA", "KAPPA"})
        ASSERT_NE(
            pDesign->ImportNamedListCopy(pLibrary->CreateNamedList(status, pszName), "lib.dsn", pszName),
            nullptr);
    ASSERT_NE(pDesign->ImportDrawingCopy(pLibrary->CreateDrawing(status, 33, "MID"), "lib.dsn", "MID"),
              nullptr);
    // The copy of kind 75 is made successfully and still gets no line, so five lines are expected
    // for the root and its five copies less this one.
    ASSERT_NE(pDesign->ImportDrawingCopy(pLibrary->CreateDrawing(status, 75, "SKIP"), "lib.dsn", "SKIP"),
              nullptr);
    m_project.AttachModel(pDesign);
    m_project.Build();
    int nRoot = -1;
    CTreeNode* pRoot = m_project.LibraryRootLine(&nRoot);
    ASSERT_EQ(nRoot, 0);
    m_view->Take();
    m_project.ActivateLine(0, nRoot, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"24 Library", "  17 ALPHA", "  17 KAPPA", "  19 MID", "  17 ZETA"}));
    for (int i = 1; i < m_project.GetCount(); ++i)
        EXPECT_FALSE(m_project.GetNode(i)->IsGrey()) << m_project.Line(i);
    EXPECT_EQ(pRoot->GetFirstChild(), m_project.GetNode(1));
    // The copies form a sibling chain of their own under the root, in line order.
    EXPECT_EQ(m_project.GetNode(3)->GetNextSibling(), m_project.GetNode(4));
    EXPECT_EQ(m_project.LibraryRootLine(nullptr), pRoot) << "the last line is under the root";
    EXPECT_FALSE(m_project.IsInLibrary(0)) << "a library root at line 0";
    EXPECT_TRUE(m_project.IsInLibrary(2));
    auto hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    // The two values are the first and last line to redraw: the root at 0 and ZETA at 4.
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{0, 4}));
    m_project.ActivateLine(0, nRoot, 0);
    hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    // A single line is left, yet the range still ends at 4, because the places where the removed
    // lines stood have to be painted over.
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{0, 4})) << "the range up to the old last line";
    EXPECT_EQ(m_project.Lines(), (Lines{"25 Library"}));

    // Refreshing: a collapsed root with content is marked open; an open one with bReopen is
    // filled again; once the content is gone it closes.
    m_project.RefreshLibraryRoot(pRoot, 0, FALSE);
    EXPECT_EQ(pRoot->GetType(), kNodeLibraryOpen);
    EXPECT_EQ(m_project.GetCount(), 1);
    m_project.RefreshLibraryRoot(pRoot, 0, TRUE);
    EXPECT_EQ(m_project.GetCount(), 5);
    m_project.RefreshLibraryRoot(pRoot, 0, FALSE);
    EXPECT_EQ(pRoot->GetType(), kNodeLibraryClosed);
    EXPECT_EQ(m_project.GetCount(), 1);
    // SKIP is forgotten along with the four copies that had lines, so that no copy at all is left
    // in the design.
    for (const char* pszName : {"ZETA", "ALPHA", "KAPPA", "MID", "SKIP"}) {
        // The kind is chosen by the first letter: MID is a drawing of kind 33, SKIP one of kind
        // 75. The value 31 marks the named lists, whose result from the drawing lookup is replaced
        // by that of the list lookup.
        const int nKind = pszName[0] == 'M' ? 33 : (pszName[0] == 'S' ? 75 : 31);
        CModelObject* pCopy = pDesign->ResolveExternalDrawing("lib.dsn", pszName, nKind);
        if (nKind == 31)
            pCopy = pDesign->ResolveExternalNamedList("lib.dsn", pszName);
        ASSERT_NE(pCopy, nullptr) << pszName;
        pDesign->ForgetExternalCopy(status, pCopy, nullptr);
    }
    // Closed, without content and asked to reopen: it stays closed, unlike the same call while
    // there were copies.
    m_project.RefreshLibraryRoot(pRoot, 0, TRUE);
    EXPECT_EQ(pRoot->GetType(), kNodeLibraryClosed);
    EXPECT_EQ(m_project.GetCount(), 1);
    // The type is set by hand to get a root that is marked open with nothing below it, a state the
    // next refresh has to correct.
    pRoot->SetType(kNodeLibraryOpen);
    m_project.RefreshLibraryRoot(pRoot, 0, TRUE);
    EXPECT_EQ(pRoot->GetType(), kNodeLibraryClosed) << "open with nothing to show";
    // A list alone is content: the root fills, and the views hear of the lines it spans.
    ASSERT_NE(pDesign->ImportNamedListCopy(pLibrary->CreateNamedList(status, "SOLO"), "lib.dsn", "SOLO"),
              nullptr);
    m_view->Take();
    m_project.RefreshLibraryRoot(pRoot, 0, TRUE);
    EXPECT_EQ(m_project.Lines(), (Lines{"24 Library", "  17 SOLO"}));
    hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{0, 1}));
    m_project.RefreshLibraryRoot(pRoot, 0, FALSE);
    hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{0, 1})) << "up to the old last line";
    // SOLO is taken away again, so the drawing imported next is the only content the root can
    // have.
    pDesign->ForgetExternalCopy(status, pDesign->ResolveExternalNamedList("lib.dsn", "SOLO"), nullptr);
    // A drawing alone is content too.
    ASSERT_NE(pDesign->ImportDrawingCopy(pLibrary->CreateDrawing(status, 34, "ONLY"), "lib.dsn", "ONLY"),
              nullptr);
    // ONLY is a drawing of kind 34 and shows as type 20, the same type it would have as a line of
    // the design itself.
    m_project.RefreshLibraryRoot(pRoot, 0, TRUE);
    EXPECT_EQ(m_project.Lines(), (Lines{"24 Library", "  20 ONLY"}));
    EXPECT_FALSE(m_project.GetNode(1)->IsGrey());
}

// Type 3 is the closed document line and 4 the open one. The design's lines appear one level below
// it, between it and the line that followed.
TEST_F(DesignTreeTest, ADocumentLineOpensTheDesignBelowItAndClosesAgain) {
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    ASSERT_NE(pDesign->CreateNamedList(status, "LIST"), nullptr);
    CString containerName("BOX");
    ASSERT_NE(pDesign->CreateItemContainer(status, containerName), nullptr);
    // Attached but not built: the tree starts empty and holds just the two lines appended by hand.
    m_project.AttachModel(pDesign);
    // The appended node is handed over to the project and is not deleted by the test.
    m_project.AppendObject(
        new CModelDocumentNode("design", "design", kNodeModelDocCollapsed, nullptr, 0, pDesign, FALSE), FALSE,
        FALSE);
    m_project.AppendObject(new CTreeNode("after", "after", kNodePlainObject, nullptr, 0, nullptr, TRUE),
                           FALSE, FALSE);
    m_view->Take();
    m_project.ActivateLine(0, 0, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"4 design", "  9 BOX", "  17 LIST", "23 after"}));
    EXPECT_EQ(m_project.GetNode(1)->GetParent(), m_project.GetNode(0));
    // Drawn anew from the document line down to the last line there is, and no further.
    auto hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().lHint, kHintRedrawLines);
    // Four lines are there after opening, so the range ends at 3.
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{0, 3}));
    m_project.ActivateLine(0, 0, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"3 design", "23 after"}));
    // Closed: down to the last line there was.
    hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    // Two lines remain after closing, but the range ends at 3 again, covering the places the lines
    // BOX and LIST have left.
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{0, 3}));
}

TEST_F(DesignTreeTest, AFirstFamilyDocumentLineOpensItsContainersBelowIt) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1"}}, {"B", {}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.AppendObject(new CTreeNode("before", "before", kNodePlainObject, nullptr, 0, nullptr, TRUE),
                           FALSE, FALSE);
    m_project.AppendObject(
        new CAltDocumentNode("design", "design", kNodeAltDocCollapsed, nullptr, 0, pDesign, FALSE), FALSE,
        FALSE);
    m_project.ActivateLine(0, 1, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"23 before", "2 design", "  7 MAIN", "  9 B"}));
    m_project.ActivateLine(0, 1, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"23 before", "1 design"}));
    // A parent that is no first-family document line builds nothing.
    EXPECT_EQ(m_project.BuildAltTree(pDesign, m_project.GetNode(0)), nullptr);
    EXPECT_EQ(m_project.GetCount(), 2);
}

// The symbol editor comes with its template; a design without it, of either family, opens none,
// and a symbol of no design has no placed views to refresh.
TEST_F(DesignTreeTest, WithoutItsTemplateNoSymbolEditorOpens) {
    // The list is tried first with its own design attached and then with a first-family one. The
    // second attach replaces the first without a Detach between them, and both attempts answer
    // null.
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelObject* pList = pDesign->CreateNamedList(status, "LIST");
    ASSERT_NE(pList, nullptr);
    m_project.AttachModel(pDesign);
    EXPECT_EQ(m_project.OpenDesignTypeDocument(pList), nullptr);
    m_project.AttachAlt(MakeAltDesign({{"MAIN", {"S1"}}}), 1);
    EXPECT_EQ(m_project.OpenDesignTypeDocument(pList), nullptr);
    EXPECT_FALSE(m_project.RefreshPlacedViews(nullptr));
}

TEST_F(DesignTreeTest, QualifiedNamesOfContainersAndItemsCarryTheirDocument) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1"}}});
    CStatus status;
    // The document's name is asked for and not written out, as the expected texts are made from
    // it: document::container for a container and document::container/item for an item.
    const CString document = pDesign->GetName(status);
    EXPECT_EQ(m_project.QualifiedName(Container(pDesign, "MAIN")), document + "::MAIN");
    EXPECT_EQ(m_project.QualifiedName(Item(pDesign, "MAIN", "S1")), document + "::MAIN/S1");
    // A document has no qualified name of this form, and neither has a null object; both give an
    // empty text and no failure.
    EXPECT_EQ(m_project.QualifiedName(pDesign), "");
    EXPECT_EQ(m_project.QualifiedName(nullptr), "");
}

// ---- Expanding and collapsing -----------------------------------------------------------

TEST_F(DesignTreeTest, OpeningAContainerShowsItsItemsInStoredOrderAndAgainCollapsesThem) {
    // S9, S10, A1 is neither the order by name nor by number, so finding it in the lines shows
    // that items are not sorted as containers are.
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S9", "S10", "A1"}}, {"EMPTY", {}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    ASSERT_EQ(m_project.Line(0), "7 MAIN");
    m_project.ActivateLine(0, 0, 0);
    EXPECT_EQ(m_project.Lines(),
              (Lines{"11 MAIN", "  13 S9", "  13 S10", "  13 A1", "9 EMPTY", "25 Library"}));
    // The node is used throughout the test: opening and closing changes the lines below MAIN, not
    // MAIN's own node.
    CTreeNode* pMain = m_project.GetNode(0);
    EXPECT_EQ(pMain->GetFirstChild(), m_project.GetNode(1));
    EXPECT_EQ(m_project.GetNode(3)->GetNextSibling(), nullptr);
    EXPECT_FALSE(m_project.GetNode(1)->HasConnector());
    // Item nodes resolve their item by key through the container line; no instance outside mode 2.
    EXPECT_EQ(m_project.GetNode(2)->GetObject(), Item(pDesign, "MAIN", "S10"));
    EXPECT_EQ(static_cast<CItemNode*>(m_project.GetNode(2))->GetInstanceObject(), nullptr);
    m_project.ActivateLine(0, 0, 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"7 MAIN", "9 EMPTY", "25 Library"}));
    EXPECT_EQ(pMain->GetFirstChild(), nullptr);
    // Only a line with item lines collapses.
    EXPECT_FALSE(m_project.CollapseLine(pMain, 0, nullptr));
    ASSERT_TRUE(m_project.ExpandLine(pMain, 0, nullptr));
    // Collapsing fills this array with the keys of the items that were resolved, and expanding
    // reads it to resolve the same ones. One pair of calls thus carries the loaded state over
    // although the item lines in between are gone.
    CStringArray loaded;
    // Resolves S10 alone; S9 and A1 stay unread and must not turn up among the keys.
    m_project.GetNode(2)->GetObject();
    EXPECT_TRUE(m_project.CollapseLine(pMain, 0, &loaded));
    ASSERT_EQ(loaded.GetSize(), 1);
    EXPECT_EQ(loaded.GetAt(0), "S10") << "the keys of the items that were resolved";
    // Lines not in the array, or a start past the end, are not found.
    CTreeNode stray("X", "X", kNodePlainObject, nullptr, 0, nullptr, TRUE);
    EXPECT_EQ(m_project.IndexOfObject(&stray, 0), -1);
    EXPECT_EQ(m_project.IndexOfObject(pMain, 0), 0);
    EXPECT_EQ(m_project.IndexOfObject(pMain, 1), -1);
    EXPECT_EQ(m_project.IndexOfObject(m_project.GetNode(2), 99), -1);
    // Expanded with those keys, the same items are resolved again, and only they.
    ASSERT_TRUE(m_project.ExpandLine(pMain, 0, &loaded));
    EXPECT_EQ(m_project.GetNode(1)->GetCachedObject(), nullptr);
    EXPECT_EQ(m_project.GetNode(2)->GetCachedObject(), Item(pDesign, "MAIN", "S10"));
}

// The refusal leaves the tree untouched, and the container is asked anew on the next attempt, so
// an item added in between makes the same call on the same line succeed.
TEST_F(DesignTreeTest, AContainerWithoutItemsOpensOnlyOnceItHasOne) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"EMPTY", {}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    const int nEmpty = m_project.FindLineByName("EMPTY", WD_KIND_ITEM_CONTAINER, nullptr);
    ASSERT_GE(nEmpty, 0);
    CTreeNode* pLine = m_project.GetNode(nEmpty);
    const Lines before = m_project.Lines();
    EXPECT_FALSE(m_project.ExpandLine(pLine, nEmpty, nullptr));
    EXPECT_EQ(m_project.Lines(), before);
    CStatus status;
    CString name("NEW");
    // The insertion is enough for the line to open; the item is not committed here.
    ASSERT_NE(Container(pDesign, "EMPTY")->InsertItem(status, name, -1), nullptr);
    EXPECT_TRUE(m_project.ExpandLine(pLine, nEmpty, nullptr));
    EXPECT_EQ(m_project.Line(nEmpty + 1), "  13 NEW");
}

// An open container with an item in use must not close, since a sheet window still shows that
// item. The same action on the same line closes it once the item is released.
TEST_F(DesignTreeTest, ToggleKeepsAContainerOpenWhileASheetShowsOneOfItsItems) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    ASSERT_EQ(m_project.GetCount(), 4);
    m_project.GetNode(2)->GetObject();
    // A bare document stands in the role of the sheet: MarkInUse takes it as the user of the item
    // and nothing more is asked of it here.
    CDocument sheet;
    m_project.MarkInUse(Item(pDesign, "MAIN", "S2"), &sheet);
    m_project.ActivateLine(0, 0, 0);
    // The four lines are MAIN, S1, S2 and the library root. Without the item in use the toggle
    // would leave MAIN and the root, the two counted at the end.
    EXPECT_EQ(m_project.GetCount(), 4) << "the container of a shown item stays open";
    m_project.UnmarkInUse(Item(pDesign, "MAIN", "S2"));
    m_project.ActivateLine(0, 0, 0);
    EXPECT_EQ(m_project.GetCount(), 2) << "nothing in use: it collapses";
}

TEST_F(DesignTreeTest, RebuildingOpenContainersWithoutToggleKeepsLoadedItemsResolved) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    // S2 is resolved and S1 is not, so the rebuild below has one item of each sort to deal with.
    CModelObject* pS2 = m_project.GetNode(2)->GetObject();
    CIndexedObArray lines;
    lines.Append(m_project.GetNode(0), 0);
    // With FALSE the container is filled anew and stays open; with TRUE, as other tests pass it,
    // the call opens or closes it. The array carries each line together with its index.
    m_project.ToggleContainers(lines, FALSE);
    ASSERT_EQ(m_project.Lines(), (Lines{"11 MAIN", "  13 S1", "  13 S2", "25 Library"}));
    EXPECT_EQ(m_project.GetNode(1)->GetCachedObject(), nullptr);
    EXPECT_EQ(m_project.GetNode(2)->GetCachedObject(), pS2) << "a loaded item stays resolved";
}

// A toggle keeps the selection on its line, and redraws from the first line it changed or the
// selected line it restored, whichever comes first, down to the end.
TEST_F(DesignTreeTest, SelectionSurvivesATogglePointingAtTheSameLineAndIsRedrawn) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2"}}, {"Z", {"Q"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    ASSERT_EQ(m_project.Line(1), "5 Z");
    m_project.SelectRange(1, kBeforeFirst, kAfterLast);
    m_project.ActivateLine(0, 0, 0);
    const std::vector<CTreeNode*> selected = m_project.SelectedLines();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->GetText(), "Z");

    m_project.ClearSelection();
    m_project.SelectRange(0, kBeforeFirst, kAfterLast);
    m_view->Take();
    // Looks for Z from the end, as its index has changed by the opening above. The library root is
    // the last line, so the loop steps back at least once.
    int nZ = m_project.GetCount() - 1;
    while (nZ > 0 && m_project.GetNode(nZ) != selected[0])
        --nZ;
    ASSERT_GT(nZ, 0);
    CIndexedObArray lines;
    lines.Append(selected[0], static_cast<uint32_t>(nZ));
    m_project.ToggleContainers(lines, TRUE);
    auto hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().lHint, kHintRedrawLines);
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{0, static_cast<DWORD>(m_project.GetCount() - 1)}));
    // Taken in again: the lines are drawn anew down to the last one there was, and no further.
    const int nOldLast = m_project.GetCount() - 1;
    // The same array serves again: Q went in below Z, so Z's index still holds. Closing takes the
    // last line from 5 to 4, while the range has to reach the old 5.
    m_project.ToggleContainers(lines, TRUE);
    ASSERT_LT(m_project.GetCount() - 1, nOldLast);
    hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().lHint, kHintRedrawLines);
    ASSERT_EQ(hints.back().values.size(), 2u);
    EXPECT_EQ(hints.back().values[1], static_cast<DWORD>(nOldLast));
}

// ---- Line edits -------------------------------------------------------------------------

TEST_F(DesignTreeTest, ANewTopLevelContainerGoesToItsSortedPlaceNeverAfterTheLibraryRoot) {
    // MAIN was not listed and is there all the same as the design's own container. Having no items
    // it shows type 11, the number that an opened own container has too.
    CAltFormatDocument* pDesign = MakeAltDesign({{"B", {}}, {"D", {}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    ASSERT_EQ(m_project.Lines(), (Lines{"11 MAIN", "9 B", "9 D", "25 Library"}));
    CStatus status;
    // C has to go between two lines and Z behind the last container, which is the place right
    // before the library root. Both are added to the tree that stands, without a rebuild.
    for (const char* pszName : {"C", "Z"}) {
        CString name(pszName);
        CModelObject* pContainer = pDesign->CreateItemContainer(status, name);
        ASSERT_NE(pContainer, nullptr);
        m_view->Take();
        m_project.AddTopLevelObject(pContainer);
        const auto hints = m_view->Take();
        // The check below reads the last two hints, so there must be two. Their order counts as
        // well: the views hear of the inserted line before they are asked to redraw.
        ASSERT_GE(hints.size(), 2u);
        EXPECT_EQ(hints[hints.size() - 2].lHint, kHintLineInserted);
        EXPECT_EQ(hints.back().lHint, kHintRedrawLines);
        // The lines above the new one are repainted too: the one before a new last line now
        // leads on to it.
        EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [](const TreeHintView::Hint& hint) {
            return hint.lHint == kHintRedrawAll;
        })) << pszName;
    }
    EXPECT_EQ(m_project.Lines(), (Lines{"11 MAIN", "9 B", "9 C", "9 D", "9 Z", "25 Library"}));
    EXPECT_TRUE(m_project.IsModified());
    // The chain takes the new lines in their places.
    EXPECT_EQ(m_project.GetNode(2)->GetNextSibling(), m_project.GetNode(3));
    EXPECT_EQ(m_project.GetNode(4)->GetNextSibling(), nullptr);
}

// In the second tree mode the containers sort by their class alone: each new one is listed
// before those already there, all of them before the design's top.
TEST_F(DesignTreeTest, InTheSecondModeANewContainerIsListedFirst) {
    // The tree starts with the top instance alone, shown as 12 because its definition has no
    // items.
    CAltFormatDocument* pDesign = MakeAltDesign({{"B", {}}, {"D", {}}});
    m_project.AttachAlt(pDesign, 2);
    m_project.Build();
    ASSERT_EQ(m_project.Lines(), (Lines{"12 MAIN"}));
    CStatus status;
    for (const char* pszName : {"C", "A", "E"}) {
        CString name(pszName);
        CModelObject* pContainer = pDesign->CreateItemContainer(status, name);
        ASSERT_NE(pContainer, nullptr);
        m_project.AddTopLevelObject(pContainer);
    }
    EXPECT_EQ(m_project.Lines(), (Lines{"9 E", "9 A", "9 C", "12 MAIN"}));
}

TEST_F(DesignTreeTest, ANewTopLevelLineThatSortsFirstLeadsTheChain) {
    CStatus status;
    CModelDocument* pDesign = m_engine.CreateModelDocument("mem:first-line", status);
    ASSERT_NE(pDesign, nullptr);
    for (const char* pszName : {"B", "D"}) {
        CString name(pszName);
        ASSERT_NE(pDesign->CreateItemContainer(status, name), nullptr);
    }
    m_project.AttachModel(pDesign);
    m_project.Build();
    const std::vector<std::string> before = m_project.Lines();
    ASSERT_GE(before.size(), 2u);
    // The old first line has to be B, so that A really sorts before it; otherwise the expected
    // index 0 would prove nothing.
    ASSERT_NE(before[0].find(" B"), std::string::npos) << ::testing::PrintToString(before);
    CTreeNode* pOldFirst = m_project.GetNode(0);
    CString name("A");
    CModelObject* pContainer = pDesign->CreateItemContainer(status, name);
    ASSERT_NE(pContainer, nullptr);
    // This form answers the index the new line got, where AddTopLevelObject is called without
    // looking at a result.
    EXPECT_EQ(m_project.AddTopLevelObjectAt(pContainer), 0);
    EXPECT_EQ(m_project.GetNode(0)->GetText(), "A");
    EXPECT_EQ(m_project.GetNode(0)->GetNextSibling(), pOldFirst);
    EXPECT_EQ(m_project.GetNode(0)->GetLevel(), pOldFirst->GetLevel());
    // New lines show as the lines of the build do, a drawing's too.
    CModelObject* pDrawing = pDesign->CreateDrawing(status, WD_KIND_DRAWING34, "SYM");
    ASSERT_NE(pDrawing, nullptr);
    const int nDrawing = m_project.AddTopLevelObjectAt(pDrawing);
    ASSERT_GE(nDrawing, 0);
    // The container's line is still at 0 after the drawing was added, since the drawing sorts
    // behind it. Both lines were inserted one by one and must not be grey.
    for (int nLine : {0, nDrawing})
        EXPECT_FALSE(m_project.GetNode(nLine)->IsGrey()) << m_project.Line(nLine);
    EXPECT_TRUE(m_project.GetNode(nDrawing)->IsDrawingNode());
}

// In a design with nothing but the library, the first new line goes before the library's root.
TEST_F(DesignTreeTest, TheFirstLineOfAnEmptyDesignGoesBeforeTheLibrary) {
    // The library root is the sole line, so there is no top-level line to sort the new one
    // against; it still has to go in at 0 and push the root to 1.
    CStatus status;
    CModelDocument* pDesign = m_engine.CreateModelDocument("mem:empty", status);
    ASSERT_NE(pDesign, nullptr);
    m_project.AttachModel(pDesign);
    m_project.Build();
    ASSERT_EQ(m_project.Lines(), (Lines{"25 Library"}));
    CString name("A");
    CModelObject* pContainer = pDesign->CreateItemContainer(status, name);
    ASSERT_NE(pContainer, nullptr);
    EXPECT_EQ(m_project.AddTopLevelObjectAt(pContainer), 0);
    EXPECT_EQ(m_project.Lines(), (Lines{"9 A", "25 Library"}));
}

TEST_F(DesignTreeTest, AnItemLineGoesAfterTheItemsBeforeItInStoredOrder) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S3"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    CStatus status;
    CString name("S2");
    // Position 1 puts S2 between S1 and S3 in the container. The container does not tell the tree;
    // the line is inserted by the separate call below.
    CModelObject* pItem = Container(pDesign, "MAIN")->InsertItem(status, name, 1);
    ASSERT_NE(pItem, nullptr);
    CTreeNode* pLine = nullptr;
    // The answer is the index of the new line: MAIN is at 0 and S1 at 1, so S2 gets 2. The node
    // itself comes back through the pointer argument.
    EXPECT_EQ(m_project.InsertLineForObject(pItem, m_project.GetNode(0), nullptr, &pLine, 0, CString()), 2);
    EXPECT_EQ(m_project.Lines(), (Lines{"11 MAIN", "  13 S1", "  13 S2", "  13 S3", "25 Library"}));
    // Both links are needed: S1 must lead to the new line and the new line to S3, or S3 would drop
    // out of its parent's chain.
    EXPECT_EQ(m_project.GetNode(1)->GetNextSibling(), pLine);
    EXPECT_EQ(pLine->GetNextSibling(), m_project.GetNode(3));
    EXPECT_EQ(pLine->GetLevel(), 1);
    EXPECT_FALSE(pLine->HasConnector()) << "as the item lines of the build";
}

TEST_F(DesignTreeTest, TheFirstItemLineOfAnEmptyContainerGoesOneLevelBelowIt) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1"}}, {"EMPTY", {}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    // The line is looked up by name because its place depends on the sort order of the containers.
    const int nEmpty = m_project.FindLineByName("EMPTY", WD_KIND_ITEM_CONTAINER, nullptr);
    ASSERT_GE(nEmpty, 0);
    CTreeNode* pEmpty = m_project.GetNode(nEmpty);
    ASSERT_EQ(pEmpty->GetFirstChild(), nullptr);
    CStatus status;
    CString name("S1");
    CModelObject* pItem = Container(pDesign, "EMPTY")->InsertItem(status, name, 0);
    ASSERT_NE(pItem, nullptr);
    CTreeNode* pLine = nullptr;
    // Without item lines there is no sibling to go behind and no level to copy: the line goes
    // right below its container, becomes its first child and takes the parent's level plus one.
    EXPECT_EQ(m_project.InsertLineForObject(pItem, pEmpty, nullptr, &pLine, 0, CString()), nEmpty + 1);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pEmpty->GetFirstChild(), pLine);
    EXPECT_EQ(pLine->GetLevel(), pEmpty->GetLevel() + 1);
}

TEST_F(DesignTreeTest, FindingLinesByNameKindAndContainer) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1"}}, {"OTHER", {"S1"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 1, 0); // OTHER
    m_project.ActivateLine(0, 0, 0); // MAIN
    ASSERT_EQ(m_project.Lines(), (Lines{"11 MAIN", "  13 S1", "9 OTHER", "  13 S1", "25 Library"}));
    // Two lines are named S1, so an item is found only together with its container's name; without
    // one the answer is -1 and not the first match. A container is found by name alone.
    EXPECT_EQ(m_project.FindLineByName("S1", WD_KIND_PAGE, "OTHER"), 3);
    EXPECT_EQ(m_project.FindLineByName("S1", WD_KIND_PAGE, nullptr), -1);
    EXPECT_EQ(m_project.FindLineByName("OTHER", WD_KIND_ITEM_CONTAINER, nullptr), 2);
    // The name is there but the kind is another, so the line does not count as a match.
    EXPECT_EQ(m_project.FindLineByName("OTHER", WD_KIND_NAMED_LIST, nullptr), -1);
    EXPECT_EQ(m_project.IndexOfItemOwner(Container(pDesign, "OTHER")), 2);
    // The root of an item line is its container's line. A top-level line has no root and answers
    // null, not itself.
    EXPECT_EQ(m_project.RootOf(m_project.GetNode(3)), m_project.GetNode(2));
    EXPECT_EQ(m_project.RootOf(m_project.GetNode(2)), nullptr);
    EXPECT_EQ(m_project.LastDescendant(m_project.GetNode(0)), m_project.GetNode(1));
    EXPECT_FALSE(m_project.IsInLibrary(0));
    // A drop below the last line goes to the design, not to the library that ends the tree.
    EXPECT_FALSE(m_project.IsInLibrary(99));
    EXPECT_FALSE(m_project.IsInLibrary(-1));
    // An item line, a top line and an index past the end take insertions; -1 does not. The
    // second-family question is refused because the attached design is of the first.
    EXPECT_TRUE(m_project.CanInsertIntoAltDesign(1));
    EXPECT_TRUE(m_project.CanInsertIntoAltDesign(0));
    EXPECT_TRUE(m_project.CanInsertIntoAltDesign(99));
    EXPECT_FALSE(m_project.CanInsertIntoAltDesign(-1));
    EXPECT_FALSE(m_project.CanInsertIntoModelDesign(1));
    // A top line takes insertions in either tree of its design's family only.
    for (int nMode : {3, 2, 1}) {
        m_project.SetTreeMode(nMode);
        EXPECT_EQ(m_project.CanInsertIntoAltDesign(0), nMode != 3) << nMode;
    }
}

TEST_F(DesignTreeTest, RemovingLinesRelinksTheChainAndLeavesStrayLinesAlone) {
    // Works through the chain of MAIN's three items: taking out the first and the last, then lines
    // that are not properly linked, and at the end the remaining child through RemoveChildLines.
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2", "S3"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    CTreeNode* pMain = m_project.GetNode(0);
    CTreeNode* pS2 = m_project.GetNode(2);
    // With -1 the line's index is looked up. S1 is the first child, so the parent's own link has
    // to move on to S2.
    m_project.RemoveLine(m_project.GetNode(1), -1);
    EXPECT_EQ(pMain->GetFirstChild(), pS2);
    m_project.RemoveLine(m_project.GetNode(2), 2);
    EXPECT_EQ(pS2->GetNextSibling(), nullptr);
    EXPECT_EQ(m_project.Lines(), (Lines{"11 MAIN", "  13 S2", "25 Library"}));
    // Only the tree changed: a save's release of an element the file no longer holds takes its
    // line out this way and must leave the design saved.
    EXPECT_FALSE(m_project.IsModified());
    // A line that its parent's chain does not hold stays.
    auto* pStray = new CItemNode("X", "X", kNodeItem, nullptr, 0, nullptr, FALSE);
    // Sets the upward link alone: the stray line names MAIN as its parent, but MAIN's chain does
    // not lead to it.
    pStray->SetParent(pMain);
    m_project.InsertObject(2, pStray, FALSE, FALSE);
    m_project.RemoveLine(pStray, 2);
    EXPECT_EQ(m_project.GetNode(2), pStray);
    // So does one whose parent has no children at all.
    auto* pOrphan = new CItemNode("Y", "Y", kNodeItem, nullptr, 0, nullptr, FALSE);
    pOrphan->SetParent(pStray);
    m_project.InsertObject(3, pOrphan, FALSE, FALSE);
    m_project.RemoveLine(pOrphan, 3);
    EXPECT_EQ(m_project.GetNode(3), pOrphan);
    m_project.RemoveObject(3, FALSE, FALSE);
    delete pOrphan;
    m_project.RemoveObject(2, FALSE, FALSE);
    delete pStray;
    // A child that is not in the array is refused.
    auto* pMissing = new CItemNode("M", "M", kNodeItem, pMain, 0, nullptr, FALSE);
    EXPECT_THROW(
        {
            try {
                // The exception is thrown as a pointer and has to be released with Delete, which
                // EXPECT_THROW would not do. It is caught here, released and turned into an int
                // that the macro can match.
                m_project.RemoveChildLines(pMain, 0);
            } catch (CException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);
    // The link from S2 to the missing node is cut before the node is deleted; the last
    // RemoveChildLines walks this chain and would follow it to freed memory.
    pS2->SetNextSibling(nullptr);
    delete pMissing;
    // An index that no longer names the line is looked up again: the children go all the same.
    m_project.RemoveChildLines(pMain, 1);
    EXPECT_EQ(m_project.Lines(), (Lines{"11 MAIN", "25 Library"}));
    EXPECT_EQ(pMain->GetFirstChild(), nullptr);
}

// ---- Deleting ---------------------------------------------------------------------------

// How many of the hints are of the kind.
long CountHints(const std::vector<TreeHintView::Hint>& hints, LPARAM lHint) {
    return std::count_if(hints.begin(), hints.end(),
                         [&](const TreeHintView::Hint& h) { return h.lHint == lHint; });
}

TEST_F(DesignTreeTest, DeletingAContainerAndOneOfItsItemsDeletesTheContainerOnce) {
    // The selection and the lines to delete overlap on purpose of the case: I1 is both selected
    // and named beside its own container, which is to be deleted as a whole.
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1"}}, {"BOX", {"I1", "I2"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    const int nBox = m_project.FindLineByName("BOX", WD_KIND_ITEM_CONTAINER, nullptr);
    m_project.ActivateLine(0, nBox, 0);
    ASSERT_EQ(m_project.Lines(), (Lines{"7 MAIN", "9 BOX", "  13 I1", "  13 I2", "25 Library"}));
    m_project.SelectRange(2, kBeforeFirst, kAfterLast);
    CIndexedObArray lines;
    // The container and its item are both in the list. Deleting BOX takes I1 with it, so I1 must
    // not be deleted a second time; I2 is not listed and goes too.
    lines.Add(m_project.GetNode(1), 1);
    lines.Add(m_project.GetNode(2), 2);
    m_view->Take();
    EXPECT_TRUE(m_project.DeleteLines(lines, TRUE, nullptr));
    EXPECT_EQ(Container(pDesign, "BOX"), nullptr);
    EXPECT_EQ(m_project.Lines(), (Lines{"7 MAIN", "25 Library"}));
    // The selection on a deleted line falls back to line 0; one hint 18 for the range.
    const std::vector<CTreeNode*> selected = m_project.SelectedLines();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], m_project.GetNode(0));
    const auto hints = m_view->Take();
    const auto deleted = std::count_if(
        hints.begin(), hints.end(), [](const TreeHintView::Hint& h) { return h.lHint == kHintLinesDeleted; });
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{0, 4}));
}

TEST_F(DesignTreeTest, DeletingANamedListTakesItsStringsAndTheirLines) {
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelObject* pList = pDesign->CreateNamedList(status, "LIST");
    for (const char* pszName : {"L1", "L2", "L3"})
        pDesign->AddNamedString(status, pList, pszName);
    CModelObject* pOther = pDesign->CreateNamedList(status, "OTHER");
    ASSERT_NE(pOther, nullptr);
    m_project.AttachModel(pDesign);
    m_project.Build();
    ASSERT_EQ(m_project.Lines(), (Lines{"18 L1", "18 L2", "18 L3", "17 LIST", "17 OTHER", "25 Library"}));
    CIndexedObArray lines;
    lines.Add(m_project.GetNode(3), 3);
    m_view->Take();
    EXPECT_TRUE(m_project.DeleteLines(lines, TRUE, nullptr));
    EXPECT_EQ(m_project.Lines(), (Lines{"17 OTHER", "25 Library"}));
    // The strings are gone from the design as well: no list is named as the owner of L2 any more.
    EXPECT_EQ(pDesign->FindMemberOwner("L2"), nullptr);
    EXPECT_EQ(pDesign->GetNamedLists()->Find("LIST", status), nullptr);
    // The views hear of the deleted range once, and of no redraw of everything per line.
    const auto hints = m_view->Take();
    EXPECT_EQ(std::count_if(hints.begin(), hints.end(),
                            [](const TreeHintView::Hint& h) { return h.lHint == kHintLinesDeleted; }),
              1);
    EXPECT_EQ(std::count_if(hints.begin(), hints.end(),
                            [](const TreeHintView::Hint& h) { return h.lHint == kHintRedrawAll; }),
              0);
}

TEST_F(DesignTreeTest, DeletingALoneStringLineTakesTheStringOutOfItsList) {
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelObject* pList = pDesign->CreateNamedList(status, "LIST");
    for (const char* pszName : {"L1", "L2"})
        pDesign->AddNamedString(status, pList, pszName);
    m_project.AttachModel(pDesign);
    m_project.Build();
    ASSERT_EQ(m_project.Lines(), (Lines{"18 L1", "18 L2", "17 LIST", "25 Library"}));
    CIndexedObArray lines;
    lines.Add(m_project.GetNode(1), 1);
    EXPECT_TRUE(m_project.DeleteLines(lines, TRUE, nullptr));
    EXPECT_EQ(m_project.Lines(), (Lines{"18 L1", "17 LIST", "25 Library"}));
    EXPECT_EQ(pDesign->FindMemberOwner("L2"), nullptr);
    // FindMemberOwner answers the name of the list that holds the string, or null. L1 still has
    // its list, so only the one string was taken out.
    const CString* pOwner = pDesign->FindMemberOwner("L1");
    ASSERT_NE(pOwner, nullptr);
    EXPECT_EQ(*pOwner, "LIST");
}

TEST_F(DesignTreeTest, DeleteObjectsFindsTheirLinesAndAnswersFalseForNothing) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2"}}, {"BOX", {"I1"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    // An empty array is answered with FALSE, which tells it apart from a deletion that was carried
    // out.
    CPtrArray none;
    EXPECT_FALSE(m_project.DeleteObjects(none, TRUE));
    CPtrArray objects;
    // The objects are passed without line indices. BOX is closed, so a single line goes for it; S2
    // has its line under the open MAIN.
    objects.Add(Container(pDesign, "BOX"));
    objects.Add(Item(pDesign, "MAIN", "S2"));
    EXPECT_TRUE(m_project.DeleteObjects(objects, TRUE));
    EXPECT_EQ(Container(pDesign, "BOX"), nullptr);
    EXPECT_EQ(Item(pDesign, "MAIN", "S2"), nullptr);
    EXPECT_NE(Item(pDesign, "MAIN", "S1"), nullptr);
    EXPECT_EQ(m_project.Lines(), (Lines{"11 MAIN", "  13 S1", "25 Library"}));
    // An item without a line is deleted from its container all the same, and no line goes.
    CPtrArray unlisted;
    unlisted.Add(Item(pDesign, "MAIN", "S1"));
    // Closes MAIN, which takes away the line of S1. The container now has an item that no line
    // shows.
    m_project.ActivateLine(0, 0, 0);
    m_view->Take();
    EXPECT_TRUE(m_project.DeleteObjects(unlisted, TRUE));
    EXPECT_EQ(Item(pDesign, "MAIN", "S1"), nullptr);
    const auto hints = m_view->Take();
    EXPECT_EQ(CountHints(hints, kHintLinesDeleted), 0);
}

// A page that belongs to no item container cannot be deleted: the failure is told in one box.
TEST_F(DesignTreeTest, DeleteObjectsOfAPageOfNoContainerFailsInOneBox) {
    CModelDocument* pDesign = MakeModelDesign();
    m_project.AttachModel(pDesign);
    m_project.Build();
    const Lines before = m_project.Lines();
    // Ties the page to the design without putting it into a container, which is what makes its
    // deletion fail.
    wd_test::CDocumentRefOwner owner(pDesign);
    // The page lives on the stack and after its owner, so it is destroyed first. The refused
    // deletion must leave the object alone.
    CDrawingPage page(&owner, "LOOSE");
    CPtrArray objects;
    objects.Add(&page);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    // The failure is reported by the FALSE, by one box answered from the script, and by nothing in
    // the tree.
    EXPECT_FALSE(m_project.DeleteObjects(objects, TRUE));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(m_project.Lines(), before);
    WdResetMessageBoxScript();
}

TEST_F(DesignTreeTest, DeleteObjectsThatKeepTheLinesDeleteOnlyTheObjects) {
    // A paste that replaces an object refreshes the tree itself: the old object's line stays.
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    const Lines before = m_project.Lines();
    ASSERT_EQ(before, (Lines{"11 MAIN", "  13 S1", "  13 S2", "25 Library"}));
    CPtrArray objects;
    objects.Add(Item(pDesign, "MAIN", "S2"));
    m_project.ClearSelection();
    m_project.SelectRange(1, kBeforeFirst, kAfterLast);
    m_view->Take();
    // With FALSE the object goes from its container but its line stays, still showing S2 until the
    // caller refreshes the tree.
    EXPECT_TRUE(m_project.DeleteObjects(objects, FALSE));
    EXPECT_EQ(Item(pDesign, "MAIN", "S2"), nullptr);
    EXPECT_EQ(m_project.Lines(), before);
    const auto hints = m_view->Take();
    EXPECT_EQ(CountHints(hints, kHintLinesDeleted), 0);
    // The selection stays where it was.
    const std::vector<CTreeNode*> selected = m_project.SelectedLines();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->GetText(), "S1");
}

TEST_F(DesignTreeTest, DeleteObjectsTakesListsAndDrawingsWithOrWithoutLines) {
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelObject* pList = pDesign->CreateNamedList(status, "ALIST");
    CModelObject* pShown = pDesign->CreateDrawing(status, WD_KIND_DRAWING33, "D1");
    CModelObject* pUnshown = pDesign->CreateDrawing(status, WD_KIND_DRAWING33, "D2");
    ASSERT_TRUE(pList != nullptr && pShown != nullptr && pUnshown != nullptr);
    m_project.AttachModel(pDesign);
    m_project.Build();
    ASSERT_EQ(m_project.Lines(), (Lines{"17 ALIST", "19 D1", "19 D2", "25 Library"}));
    // Takes out the line of D2 and leaves the drawing itself in the design, so the call below gets
    // one list with a line, one drawing with a line and one drawing without.
    m_project.RemoveLine(m_project.GetNode(2), 2);
    CPtrArray objects;
    objects.Add(pList);
    objects.Add(pShown);
    objects.Add(pUnshown);
    EXPECT_TRUE(m_project.DeleteObjects(objects, TRUE));
    EXPECT_EQ(m_project.Lines(), (Lines{"25 Library"}));
    EXPECT_EQ(pDesign->GetNamedLists()->Find("ALIST", status), nullptr);
    EXPECT_EQ(pDesign->GetDrawings()->Find("D1", status), nullptr);
    EXPECT_EQ(pDesign->GetDrawings()->Find("D2", status), nullptr) << "deleted without a line";
}

// A copy taken from a library is shown under the library root only: its deletion keeps that line.
TEST_F(DesignTreeTest, DeleteObjectsKeepsTheLineOfACopyUnderTheLibraryRoot) {
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelDocument* pLibrary = m_engine.CreateModelDocument("mem:delete-library", status);
    CModelObject* pSource = pLibrary->CreateNamedList(status, "PART");
    ASSERT_NE(pSource, nullptr);
    CModelObject* pCopy = pDesign->ImportNamedListCopy(pSource, "lib.dsn", "PART");
    ASSERT_NE(pCopy, nullptr);
    m_project.AttachModel(pDesign);
    m_project.Build();
    int nRoot = -1;
    ASSERT_NE(m_project.LibraryRootLine(&nRoot), nullptr);
    m_project.ActivateLine(0, nRoot, 0);
    const Lines before = m_project.Lines();
    ASSERT_EQ(before, (Lines{"24 Library", "  17 PART"}));
    CPtrArray objects;
    objects.Add(pCopy);
    m_view->Take();
    // The result is not looked at; what counts is that the line under the root stays and that no
    // hint of deleted lines goes out.
    m_project.DeleteObjects(objects, TRUE);
    EXPECT_EQ(m_project.Lines(), before);
    EXPECT_EQ(CountHints(m_view->Take(), kHintLinesDeleted), 0);
}

TEST_F(DesignTreeTest, DeletingALoneItemLineDeletesTheItemFromItsContainer) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    CIndexedObArray lines;
    lines.Add(m_project.GetNode(1), 1);
    EXPECT_TRUE(m_project.DeleteLines(lines, TRUE, nullptr));
    EXPECT_EQ(Item(pDesign, "MAIN", "S1"), nullptr);
    EXPECT_NE(Item(pDesign, "MAIN", "S2"), nullptr);
    EXPECT_EQ(m_project.Lines(), (Lines{"11 MAIN", "  13 S2", "25 Library"}));
}

// ---- Trees of more lines than 16 bits count -----------------------------------------------

class LargeTreeTest : public DesignTreeTest {
protected:
    // More than 65536, so that a line behind the filler has an index that loses its high part when
    // cut to 16 bits.
    static constexpr int kFiller = 70000;
    // The line moves to the end, behind kFiller plain lines: its index passes 65535.
    int MovePastFiller(int nLine) {
        // The pointer is kept because RemoveObject does not delete the node, and the same node is
        // appended again at the end. The lines that stood behind it move up by one.
        CTreeNode* pLine = m_project.GetNode(nLine);
        m_project.RemoveObject(nLine, FALSE, FALSE);
        for (int i = 0; i < kFiller; ++i)
            m_project.AppendObject(
                new CTreeNode("filler", "filler", kNodePlainObject, nullptr, 0, nullptr, TRUE), FALSE, FALSE);
        m_project.AppendObject(pLine, FALSE, FALSE);
        return m_project.GetCount() - 1;
    }
};

TEST_F(LargeTreeTest, ToggleOpensTheContainerAtItsOwnLinePastSixteenBits) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    CTreeNode* pMain = m_project.GetNode(0);
    const int nMain = MovePastFiller(0);
    ASSERT_GT(nMain, 65535);
    CIndexedObArray lines;
    lines.Add(pMain, static_cast<uint32_t>(nMain));
    m_project.ToggleContainers(lines, TRUE);
    // MAIN was the last line, so the count was nMain + 1; two items make it nMain + 3.
    ASSERT_EQ(m_project.GetCount(), nMain + 3);
    EXPECT_EQ(m_project.Line(nMain), "11 MAIN");
    EXPECT_EQ(m_project.Line(nMain + 1), "  13 S1");
    EXPECT_EQ(m_project.Line(nMain + 2), "  13 S2");
    EXPECT_EQ(m_project.Line(nMain % 65536 + 1), "23 filler");
}

TEST_F(LargeTreeTest, DeletingALinePastSixteenBitsRemovesThatLineAndReportsItsRange) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1"}}, {"BOX", {"I1"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    const int nBox = m_project.FindLineByName("BOX", WD_KIND_ITEM_CONTAINER, nullptr);
    CTreeNode* pBox = m_project.GetNode(nBox);
    const int nAt = MovePastFiller(nBox);
    ASSERT_GT(nAt, 65535);
    CIndexedObArray lines;
    lines.Add(pBox, static_cast<uint32_t>(nAt));
    m_project.SelectRange(0, kBeforeFirst, kAfterLast);
    m_view->Take();
    const int nBefore = m_project.GetCount();
    EXPECT_TRUE(m_project.DeleteLines(lines, TRUE, nullptr));
    EXPECT_EQ(m_project.GetCount(), nBefore - 1);
    EXPECT_EQ(Container(pDesign, "BOX"), nullptr);
    // 70002 cut to 16 bits is 4466. That line and the one before it are both filler and must still
    // read the same.
    EXPECT_EQ(m_project.Line(nAt % 65536), m_project.Line(nAt % 65536 - 1)) << "the filler stays";
    const auto hints = m_view->Take();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().lHint, kHintLinesDeleted);
    EXPECT_EQ(hints.back().values, (std::vector<DWORD>{static_cast<DWORD>(nAt), static_cast<DWORD>(nAt)}));
}

TEST_F(DesignTreeTest, ANewItemNodeHangsUnderItsParentOneLevelDeeperAndByTheTreeMode) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"CORE", {"S1"}}});
    for (int nMode : {1, 2}) {
        m_project.AttachAlt(pDesign, nMode);
        m_project.Build();
        CTreeNode* pParent = m_project.GetNode(0);
        ASSERT_NE(pParent, nullptr);
        CModelObject* pItem = Item(pDesign, "CORE", "S1");
        // The node hangs under its parent but is not among the project's lines, so the test owns
        // it and the unique_ptr deletes it.
        std::unique_ptr<CTreeNode> pNode(m_project.NewDocItem("S9", pParent, pItem));
        EXPECT_EQ(pNode->GetType(), nMode == 2 ? 14 : 13);
        // The text is the one passed in, S9, although the object is the item S1: the name is not
        // taken from the object.
        EXPECT_EQ(pNode->GetText(), CString("S9"));
        EXPECT_EQ(pNode->GetParent(), pParent);
        EXPECT_EQ(pNode->GetLevel(), pParent->GetLevel() + 1);
        EXPECT_EQ(pNode->GetNextSibling(), nullptr);
        EXPECT_TRUE(pNode->IsItemNode());
        m_project.Detach();
    }
}

TEST_F(DesignTreeTest, ANewContainerGetsItsFirstSheetAndARefusedNameIsThrown) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"CORE", {"S1"}}});
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    CString name("NEWC");
    CModelObject* pChild = nullptr;
    // With TRUE the container gets a first sheet, which comes back through the pointer argument;
    // the call below passes FALSE and takes no child.
    CModelObject* pContainer = m_project.NewItemContainer(name, TRUE, FALSE, &pChild, FALSE);
    ASSERT_NE(pContainer, nullptr);
    EXPECT_EQ(Container(pDesign, "NEWC"), pContainer);
    EXPECT_NE(pChild, nullptr) << "its first sheet";

    CString duplicate("NEWC");
    // Set in the handler alone, so it stays FALSE both when nothing is thrown and when the
    // exception is of another class than CStatusException.
    bool bThrown = false;
    try {
        m_project.NewItemContainer(duplicate, FALSE, FALSE, nullptr, FALSE);
    } catch (CException* pException) {
        // The class is checked before Delete, as the object is gone afterwards.
        bThrown = dynamic_cast<CStatusException*>(pException) != nullptr;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown) << "a name in use";
    m_project.Detach();
}

} // namespace
} // namespace wd::test
