// Design tree nodes: linking by construction, the sibling order of every class pair, renames in
// the database, the archive form, bitmaps by type, and the indexed and sorted node arrays.
#include "dbcore/named_lists/named_list.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"
#include "tests/documents/design_tree_fixture.h"

#include <memory>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

// The constructor alone does the linking: passing a parent sets the child's level and parent and
// chains it behind the previous last child. No separate insertion call is made here.
TEST(TreeNodeTest, ANodeWithAParentBecomesItsLastChildOneLevelDeeper) {
    CTreeNode parent("P", "P", kNodeContainer, nullptr, 0, nullptr, FALSE);
    EXPECT_EQ(parent.GetLevel(), 0);
    EXPECT_EQ(parent.GetParent(), nullptr);
    EXPECT_EQ(parent.GetNextSibling(), nullptr);
    EXPECT_TRUE(parent.HasConnector());
    std::vector<std::unique_ptr<CTreeNode>> children;
    for (const char* pszName : {"A", "B", "C", "D"})
        children.push_back(
            std::make_unique<CTreeNode>(pszName, pszName, kNodeItem, &parent, 0, nullptr, FALSE));
    EXPECT_EQ(parent.GetFirstChild(), children[0].get());
    // C was built before D existed, so this link can only have been set while D was being
    // constructed. Building a node therefore also changes its older sibling.
    EXPECT_EQ(children[2]->GetNextSibling(), children[3].get());
    EXPECT_EQ(children[3]->GetNextSibling(), nullptr);
    EXPECT_EQ(children[3]->GetLevel(), 1);
    EXPECT_EQ(children[3]->GetParent(), &parent);
    EXPECT_EQ(parent.GetLastChild(), children[3].get());
}

// The class order: items, containers, every other class, library roots; one class by text.
TEST(TreeNodeTest, SiblingsOrderByClassThenByText) {
    // The nodes need no project or database object: comparing them here uses their class and text.
    // Null is passed for both.
    CItemNode item("M", "M", kNodeItem, nullptr, 0, nullptr, FALSE);
    CContainerNode container("Z", "Z", kNodeContainer, nullptr, 0, nullptr, FALSE);
    CNamedListNode list(nullptr, "A", "A", kNodeNamedList, nullptr, 0, nullptr, FALSE);
    CDrawingNode drawing(nullptr, "B", "B", kNodeDrawing33, nullptr, 0, nullptr, FALSE);
    CModelLibraryRootNode root("L", "L", kNodeLibraryClosed, nullptr, 0, nullptr, FALSE);
    CNamedListNode list2(nullptr, "C", "C", kNodeNamedList, nullptr, 0, nullptr, FALSE);
    struct Case {
        CTreeNode* a;
        CTreeNode* b;
        int nMode;
        int nSign;
    };
    // The row of container Z before list A shows that class outranks text, which alone would put A
    // first. A named list and a drawing share one rank: by class they compare as 0, and by name A
    // comes before B.
    const Case cases[] = {
        {&item, &container, kCompareName, -1}, {&container, &item, kCompareName, 1},
        {&container, &list, kCompareName, -1}, {&list, &container, kCompareName, 1},
        {&list, &root, kCompareName, -1},      {&root, &drawing, kCompareName, 1},
        {&list, &drawing, kCompareClass, 0},   {&list, &list2, kCompareName, -1},
        {&list2, &list, kCompareName, 1},      {&list, &list2, kCompareClass, 0},
        {&drawing, &list, kCompareName, 1},
    };
    for (const Case& c : cases) {
        const int n = c.a->Compare(c.b, c.nMode);
        // Reduces the result to its sign, as only the direction of Compare counts: 5 gives 1 - 0 =
        // 1, -3 gives 0 - 1 = -1, and 0 stays 0.
        EXPECT_EQ((n > 0) - (n < 0), c.nSign) << static_cast<LPCSTR>(c.a->GetText()) << " vs "
                                              << static_cast<LPCSTR>(c.b->GetText()) << " mode " << c.nMode;
    }
}

TEST(TreeNodeTest, CollapsedAndExpandedContainerTypesPair) {
    // The loop relies on the collapsed container types being consecutive values, with each
    // expanded type exactly four above its collapsed one. Renumbering the node types must keep
    // that distance.
    for (int nType = kNodeContainer; nType <= kNodeTopInstance; ++nType) {
        EXPECT_EQ(CContainerNode::ExpandedType(nType), nType + 4);
        EXPECT_EQ(CContainerNode::CollapsedType(nType + 4), nType);
    }
    // A type outside the container range comes back unchanged in both directions, so callers may
    // pass the type of another node.
    EXPECT_EQ(CContainerNode::ExpandedType(kNodeItem), kNodeItem);
    EXPECT_EQ(CContainerNode::CollapsedType(kNodeItem), kNodeItem);
}

// The class takes part in the choice as well as the type: kNodeContainer gives 4094 in a grey
// container node but 0 in an item node, which has no bitmap for that type.
TEST(TreeNodeTest, BitmapsFollowTheTypeAndTheGreyFlagOfContainers) {
    struct Case {
        std::unique_ptr<CTreeNode> pNode;
        UINT nBitmap;
    };
    // A plain array, because the cases own their nodes through unique_ptr and cannot be copied, as
    // filling a vector from an initializer list would require.
    Case cases[] = {
        {std::make_unique<CTreeNode>("", "", kNodePlainObject, nullptr, 0, nullptr, TRUE), 4088},
        {std::make_unique<CTreeNode>("", "", kNodeItem, nullptr, 0, nullptr, FALSE), 4090},
        {std::make_unique<CContainerNode>("", "", kNodeOwnContainer, nullptr, 0, nullptr, FALSE), 4100},
        {std::make_unique<CContainerNode>("", "", kNodeTopInstanceOpen, nullptr, 0, nullptr, FALSE), 4133},
        {std::make_unique<CContainerNode>("", "", kNodeContainer, nullptr, 0, nullptr, TRUE), 4094},
        {std::make_unique<CItemNode>("", "", kNodeInstanceItem, nullptr, 0, nullptr, TRUE), 4175},
        {std::make_unique<CItemNode>("", "", 15, nullptr, 0, nullptr, FALSE), 4071},
        {std::make_unique<CItemNode>("", "", kNodeContainer, nullptr, 0, nullptr, FALSE), 0},
        {std::make_unique<CNamedListNode>(nullptr, "", "", kNodeNamedString, nullptr, 0, nullptr, FALSE),
         4197},
        {std::make_unique<CDrawingNode>(nullptr, "", "", kNodeDrawing76, nullptr, 0, nullptr, FALSE), 4021},
        {std::make_unique<CDrawingNode>(nullptr, "", "", kNodeDrawing64, nullptr, 0, nullptr, FALSE), 4092},
        {std::make_unique<CAltDocumentNode>("", "", kNodeAltDocCollapsed, nullptr, 0, nullptr, FALSE), 4073},
        {std::make_unique<CAltDocumentNode>("", "", kNodeAltDocExpanded, nullptr, 0, nullptr, FALSE), 4072},
        {std::make_unique<CModelDocumentNode>("", "", kNodeModelDocCollapsed, nullptr, 0, nullptr, FALSE),
         4069},
        {std::make_unique<CModelDocumentNode>("", "", kNodeModelDocExpanded, nullptr, 0, nullptr, FALSE),
         4068},
        {std::make_unique<CAltLibraryRootNode>("", "", kNodeLibraryOpen, nullptr, 0, nullptr, FALSE), 4097},
        {std::make_unique<CModelLibraryRootNode>("", "", kNodeLibraryClosed, nullptr, 0, nullptr, FALSE),
         4098},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pNode->GetBitmapId(), c.nBitmap)
            << c.pNode->GetRuntimeClass()->m_lpszClassName << " type " << c.pNode->GetType();
}

// A line draws in a font of its own and puts back the device context's font and colour.
TEST(TreeNodeTest, DrawingALineLeavesTheContextsFontAndColourAsTheyWere) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(200, kTreeLineHeight, 1, 32, nullptr));
    // A new memory device context holds a one-pixel monochrome bitmap, so a colour bitmap of the
    // line's size has to be selected before drawing. The old one is kept for the end of the test.
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, 1, 0, "DejaVu Serif"));
    CFont* pOldFont = dc.SelectObject(&font);
    // Blue text and a large bold font differ from a device context's defaults. A Draw that merely
    // reset the defaults, instead of restoring what it found, would fail the checks below.
    dc.SetTextColor(RGB(0, 0, 255));
    CTreeNode node("Line", "", kNodeItem, nullptr, 0, nullptr, TRUE);
    node.Draw(&dc, 0, 0);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
    // The font and the bitmap are destroyed before the device context, being declared after it.
    // GDI objects must not be deleted while selected, so the old ones go back in first.
    dc.SelectObject(pOldFont);
    dc.SelectObject(pOldBitmap);
}

// A line's text stands upright: the stem of an "l" covers the same columns from its top to its
// foot.
TEST(TreeNodeTest, ALinesTextStandsUpright) {
    constexpr int kWidth = 80;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(kWidth, kTreeLineHeight, 1, 32, nullptr));
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    // The bitmap is created without initial bits, so its content is undefined. The white fill
    // provides the background against which the scan below recognises ink.
    dc.FillSolidRect(0, 0, kWidth, kTreeLineHeight, RGB(255, 255, 255));
    CTreeNode node("l", "", kNodeItem, nullptr, 0, nullptr, TRUE);
    node.Draw(&dc, 0, 0);
    // The text starts past the line's bitmap; each row's inked columns.
    std::vector<std::pair<int, int>> rows;
    for (int y = 0; y < kTreeLineHeight; ++y) {
        int nFirst = -1;
        int nLast = -1;
        for (int x = 30; x < kWidth; ++x) {
            // The first inked column is kept and the last one moves along: ink at columns 34, 35
            // and 36 gives the pair (34, 36). Rows without ink add no pair, so front and back are
            // the top and the foot of the letter.
            if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                nFirst = nFirst < 0 ? x : nFirst;
                nLast = x;
            }
        }
        if (nFirst >= 0)
            rows.emplace_back(nFirst, nLast);
    }
    // An assertion that stops the test, since front and back must not be called on an empty
    // vector.
    ASSERT_GE(rows.size(), 4u) << "the stem is drawn";
    // In slanted text the top of the stem would lie to the right of its foot, for example (36, 37)
    // over (34, 35). Only these two rows are compared.
    EXPECT_EQ(rows.front(), rows.back());
    dc.SelectObject(pOldBitmap);
}

// A library root also answers yes to the document test of its own family, and no to that of the
// other. Code that must tell a root from a document node therefore has to ask for the root as
// well.
TEST(TreeNodeTest, PredicatesOfTheLibraryRootsIncludeTheirFamilysDocumentTest) {
    CAltLibraryRootNode alt("", "", kNodeLibraryOpen, nullptr, 0, nullptr, FALSE);
    CModelLibraryRootNode model("", "", kNodeLibraryOpen, nullptr, 0, nullptr, FALSE);
    EXPECT_TRUE(alt.IsLibraryRoot() && alt.IsAltLibraryRoot() && alt.IsAltDocumentNode());
    EXPECT_FALSE(alt.IsModelLibraryRoot() || alt.IsModelDocumentNode() || alt.CanRename());
    EXPECT_TRUE(model.IsLibraryRoot() && model.IsModelLibraryRoot() && model.IsModelDocumentNode());
    EXPECT_FALSE(model.IsAltLibraryRoot() || model.IsAltDocumentNode());
    // What the enumerators ask.
    CContainerNode container("", "", kNodeContainer, nullptr, 0, nullptr, FALSE);
    CItemNode item("", "", kNodeItem, nullptr, 0, nullptr, FALSE);
    EXPECT_TRUE(alt.IsGroupNode() && container.IsBound() && item.IsCollected());
    EXPECT_FALSE(container.IsGroupNode() || item.IsBound() || container.IsCollected());
}

TEST(TreeNodeTest, TheArchiveFormKeepsTextKeyAndTypeOnly) {
    CMemFile file;
    {
        // The inner scope ends the storing archive before the file is measured. An archive buffers
        // its output and flushes it when closed, so the length taken earlier could be too short.
        CNamedListNode node(nullptr, "Text é", "Key", 0xFFF1, nullptr, 0, nullptr, TRUE);
        CArchive ar(&file, CArchive::store);
        node.Serialize(ar);
    }
    // Text and key each take a length byte and their bytes, the type two bytes. The text counts 7
    // because é is two bytes in UTF-8, so the whole is 8 + 4 + 2 = 14 bytes.
    EXPECT_EQ(file.GetLength(), 1u + 7u + 1u + 3u + 2u);
    file.SeekToBegin();
    CNamedListNode loaded;
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetText(), "Text é");
    EXPECT_EQ(loaded.GetKey(), "Key");
    // Stored in 16 bits, 0xFFF1 would read back as -15 if it were widened as a signed value. It
    // must return as 65521.
    EXPECT_EQ(loaded.GetType(), 0xFFF1) << "the type widens without sign";
    // The stored node was grey. The flag is not part of the archive form, so the loaded node keeps
    // the value its default constructor gave it.
    EXPECT_FALSE(loaded.IsGrey());
}

TEST(TreeNodeTest, IndexedArrayKeepsThirtyTwoBitKeysInOrder) {
    CIndexedObArray array;
    CStringTextItem a("a"), b("b"), c("c"), d("d");
    EXPECT_EQ(array.Add(&a, 70000), 0);
    // 70000 - 65536 = 4464, so keys cut to 16 bits would collide here. With whole keys the smaller
    // one is inserted in front and moves 70000 to index 1.
    EXPECT_EQ(array.Add(&b, 4464), 0) << "70000 and 4464 agree in their low 16 bits";
    EXPECT_EQ(array.Add(&c, 65536), 1);
    // A key already present is refused with -1 and the array stays at three entries; the first
    // object keeps the key.
    EXPECT_EQ(array.Add(&d, 65536), -1);
    EXPECT_EQ(array.GetSize(), 3);
    uint32_t nKey = 0;
    EXPECT_EQ(array.GetAt(2, &nKey), &a);
    EXPECT_EQ(nKey, 70000u);
    EXPECT_EQ(array.Find(70000), 2);
    EXPECT_EQ(array.Find(4464), 0);
    // The low 16 bits of 65536 are 0, so a search on shortened keys would wrongly find that entry.
    EXPECT_EQ(array.Find(0), -1);
    // Unlike Add, Append puts the entry at the end whatever its key, here 1 after 70000. The array
    // is out of key order from here until Sort is called.
    EXPECT_EQ(array.Append(&d, 1), 3);
    EXPECT_EQ(array.KeyOf(&d), 1u);
    array.Sort();
    EXPECT_EQ(array.GetAt(0), &d);
}

TEST(TreeNodeTest, SortedNodeArrayInsertsItsNodesInTextOrderAndRelinksThemLeavingTheDesignUnmodified) {
    TreeProject project;
    CSortedNodeArray nodes;
    // The nodes go in through their CTextItem base, and GetAt's result is taken back through the
    // same base before it is cast down to CTreeNode. The names are added out of order on purpose,
    // with one capital among them.
    for (const char* pszName : {"b", "C", "a", "d"})
        nodes.Add(static_cast<CTextItem*>(
            new CTreeNode(pszName, pszName, kNodePlainObject, nullptr, 0, nullptr, TRUE)));
    // A node taken out before the insertion is not chained after the last one.
    std::unique_ptr<CTreeNode> pTakenOut(static_cast<CTreeNode*>(static_cast<CTextItem*>(nodes.GetAt(3))));
    // The node "d" stands at index 3 both in the order of adding and in text order. It no longer
    // goes to the project with the others, so pTakenOut owns and frees it.
    nodes.RemoveAt(3);
    CTreeNode* pFirst = nullptr;
    CTreeNode* pLast = nullptr;
    // Three nodes inserted from row 0 give 2, the row of the last one. The empty array further
    // down gives -1 for the same start row.
    EXPECT_EQ(nodes.InsertRows(&project, 0, &pFirst, &pLast, TRUE), 2);
    // The capital C comes before a, so the text order distinguishes case and puts capitals first.
    EXPECT_EQ(project.Lines(), (std::vector<std::string>{"23 C", "23 a", "23 b"}));
    EXPECT_EQ(pFirst, project.GetNode(0));
    EXPECT_EQ(pLast, project.GetNode(2));
    EXPECT_EQ(pFirst->GetNextSibling(), project.GetNode(1));
    EXPECT_EQ(pLast->GetNextSibling(), nullptr);
    EXPECT_FALSE(project.IsModified()) << "the tree's lines are not the design's data";
    CSortedNodeArray empty;
    EXPECT_EQ(empty.InsertRows(&project, 0, &pFirst, &pLast, TRUE), -1);
    // pFirst still held a node from the first insertion. An empty insertion must overwrite it with
    // null, so that the caller does not take an old node for a new one.
    EXPECT_EQ(pFirst, nullptr);
}

// A run of sibling lines sorted in place: every line moves with its sub-tree, lines that compare
// equal keep their order (five lines are enough for the shell sort alone to swap two of them), and
// whatever pointed at the run's first line points at the new first one.
TEST(TreeNodeTest, SortedObjectListSortsARunWithItsSubTreesAndKeepsEqualLinesInOrder) {
    TreeProject project;
    const auto add = [&](const char* pszText, CTreeNode* pParent) {
        auto* pNode = new CTreeNode(pszText, pszText, kNodePlainObject, pParent, 0, nullptr, TRUE);
        project.AppendObject(pNode, FALSE, FALSE);
        return pNode;
    };
    CTreeNode* pBefore = add("Z", nullptr);
    // The inner call runs first, so "a" becomes row 1 and its child "p" row 2. The finished rows
    // are Z, a, p, a, q, b, a, r, a, s, numbered 0 to 9, and the children's letters tell the equal
    // lines apart.
    add("p", add("a", nullptr));
    add("a", nullptr);
    add("q", project.GetNode(3));
    CTreeNode* pB = add("b", nullptr);
    add("a", nullptr);
    add("r", project.GetNode(6));
    add("a", nullptr);
    add("s", project.GetNode(8));
    // Lines without a parent are chained by hand.
    const int chain[] = {0, 1, 3, 5, 6, 8};
    // Links rows 0 to 1, 1 to 3, 3 to 5, 5 to 6 and 6 to 8, skipping the children. Row 8 gets no
    // link, so its null next sibling ends the run.
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        project.GetNode(chain[i])->SetNextSibling(project.GetNode(chain[i + 1]));

    // The sort starts at row 1, which leaves Z out of the run although it is a sibling. Only "b"
    // has to move: it goes from row 5 to the end, and the four equal lines close up with their
    // children.
    CSortedObjectList(&project, 1, kCompareName).SortSiblings();
    EXPECT_EQ(project.Lines(), (std::vector<std::string>{"23 Z", "23 a", "  23 p", "23 a", "  23 q", "23 a",
                                                         "  23 r", "23 a", "  23 s", "23 b"}));
    EXPECT_EQ(pBefore->GetNextSibling(), project.GetNode(1));
    // Each "a" brings one child along, so its next sibling stands two rows further down. This
    // checks the links separately from the row order, since both must change together.
    for (int i : {1, 3, 5})
        EXPECT_EQ(project.GetNode(i)->GetNextSibling(), project.GetNode(i + 2)) << i;
    EXPECT_EQ(project.GetNode(7)->GetNextSibling(), pB);
    EXPECT_EQ(pB->GetNextSibling(), nullptr);

    // Children of one line: the parent's first child follows.
    TreeProject children;
    // The constructor links each child under P, while AppendObject gives it a row. Both are
    // needed, as the sort has to keep the tree links and the project's rows in step.
    auto* pParent = new CTreeNode("P", "P", kNodePlainObject, nullptr, 0, nullptr, TRUE);
    children.AppendObject(pParent, FALSE, FALSE);
    for (const char* pszText : {"c", "b", "a"})
        children.AppendObject(new CTreeNode(pszText, pszText, kNodePlainObject, pParent, 0, nullptr, TRUE),
                              FALSE, FALSE);
    CSortedObjectList(&children, 1, kCompareName).SortSiblings();
    EXPECT_EQ(children.Lines(), (std::vector<std::string>{"23 P", "  23 a", "  23 b", "  23 c"}));
    EXPECT_EQ(pParent->GetFirstChild(), children.GetNode(1));
    EXPECT_EQ(children.GetNode(3)->GetNextSibling(), nullptr);
    // A run after a sibling of its own: that sibling's link follows the new first line.
    CTreeNode* pOld = children.GetNode(1);
    CTreeNode* pSecond = children.GetNode(2);
    // Changing the text does not move the line. Sorting from row 2 then covers just b and c, so d
    // stays ahead of them although it is greater.
    pOld->SetText("d");
    CSortedObjectList(&children, 2, kCompareName).SortSiblings();
    EXPECT_EQ(children.Lines(), (std::vector<std::string>{"23 P", "  23 d", "  23 b", "  23 c"}));
    // Now the run from row 2 holds e and c, which change places. The link of d must move from the
    // former first line to c, while the parent's first child stays d because the run does not
    // begin there.
    pSecond->SetText("e");
    CSortedObjectList(&children, 2, kCompareName).SortSiblings();
    EXPECT_EQ(children.Lines(), (std::vector<std::string>{"23 P", "  23 d", "  23 c", "  23 e"}));
    EXPECT_EQ(pOld->GetNextSibling(), children.GetNode(2));
    EXPECT_EQ(pParent->GetFirstChild(), pOld);

    // Row 9 is past the four existing lines, and the sort must throw instead of returning quietly.
    EXPECT_THROW(
        {
            try {
                CSortedObjectList(&children, 9, kCompareName).SortSiblings();
            } catch (CException* pException) {
                // Framework exceptions are thrown as pointers and have to be released with Delete.
                // Throwing an int afterwards gives EXPECT_THROW a type to match without leaking
                // the exception object.
                pException->Delete();
                throw 1;
            }
        },
        int);
}

// ---- Nodes over a design ----------------------------------------------------------------

TEST_F(DesignTreeTest, ContainersOrderOwnContainerFirstThenByTrailingNumber) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"X10", {}}, {"X2", {}}});
    CContainerNode own("MAIN", "MAIN", kNodeOwnContainer, nullptr, 0, Container(pDesign, "MAIN"), FALSE);
    CContainerNode ten("X10", "X10", kNodeContainer, nullptr, 0, Container(pDesign, "X10"), FALSE);
    CContainerNode two("X2", "X2", kNodeContainer, nullptr, 0, Container(pDesign, "X2"), FALSE);
    EXPECT_LT(own.Compare(&ten, kCompareName), 0);
    EXPECT_GT(ten.Compare(&own, kCompareName), 0);
    // Compared as plain text, X10 would come before X2, because 1 is less than 2. The trailing
    // digits count as a number, so 2 comes before 10.
    EXPECT_LT(two.Compare(&ten, kCompareName), 0);
    // In class mode neither the name nor its number is looked at, so two ordinary containers are
    // equal.
    EXPECT_EQ(two.Compare(&ten, kCompareClass), 0);
}

TEST_F(DesignTreeTest, ItemsInStoredOrderModeFollowTheContainerNotTheirNames) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"Z", "A", "B2", "B10"}}});
    // The items below are built without a database object. Their stored positions and their
    // objects can therefore be reached only through this parent, which is bound to the container.
    CContainerNode main("MAIN", "MAIN", kNodeOwnContainer, nullptr, 0, Container(pDesign, "MAIN"), FALSE);
    CItemNode z("Z", "Z", kNodeItem, &main, 0, nullptr, FALSE);
    CItemNode a("A", "A", kNodeItem, &main, 0, nullptr, FALSE);
    CItemNode b10("B10", "B10", kNodeItem, &main, 0, nullptr, FALSE);
    CItemNode unknown("B2x", "B2x", kNodeItem, &main, 0, nullptr, FALSE);
    CItemNode unknown2("B2y", "B2y", kNodeItem, &main, 0, nullptr, FALSE);
    // The container stores Z, A, B2, B10. Z is therefore less than A in stored mode and greater by
    // name, which shows that the mode decides.
    EXPECT_LT(z.Compare(&a, kCompareStored), 0);
    EXPECT_GT(z.Compare(&a, kCompareName), 0);
    EXPECT_LT(a.Compare(&b10, kCompareStored), 0);
    // Names at the same position (none) fall back to the natural order.
    EXPECT_LT(unknown.Compare(&unknown2, kCompareStored), 0);
    // The class rank holds in stored mode too: an item comes before a container, whatever their
    // positions.
    EXPECT_LT(z.Compare(&main, kCompareStored), 0);
    // The node was given no object, so GetObject looks it up by name in the parent's container.
    EXPECT_EQ(z.GetObject(), Item(pDesign, "MAIN", "Z"));
    CItemNode missing("Q", "Q", kNodeItem, &main, 0, nullptr, FALSE);
    EXPECT_THROW(
        {
            try {
                missing.GetObject();
            } catch (CException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);
    // A failed lookup leaves the cached object null. GetCachedObject reports that without
    // throwing, whereas GetObject throws for a missing item.
    EXPECT_EQ(missing.GetCachedObject(), nullptr);
    // The items are declared after main and are destroyed before it. Clearing the link keeps main
    // from being destroyed while it still points at them.
    main.SetFirstChild(nullptr);
}

TEST_F(DesignTreeTest, RenamesReachTheDatabaseAndAFailedRenameKeepsTheText) {
    CAltFormatDocument* pDesign = MakeAltDesign({{"MAIN", {"S1", "S2"}}, {"BOX", {}}});
    CContainerNode box("BOX", "BOX", kNodeContainer, nullptr, 0, Container(pDesign, "BOX"), FALSE);
    // A successful rename changes three things together: the node's text, its key and the
    // container's name in the design. Later lookups go by name, so a stale key would no longer
    // find the container.
    box.Rename("CRATE");
    EXPECT_EQ(box.GetText(), "CRATE");
    EXPECT_EQ(box.GetKey(), "CRATE");
    EXPECT_NE(Container(pDesign, "CRATE"), nullptr);
    CContainerNode main("MAIN", "MAIN", kNodeOwnContainer, nullptr, 0, Container(pDesign, "MAIN"), FALSE);
    CItemNode s1("S1", "S1", kNodeItem, &main, 0, nullptr, FALSE);
    s1.Rename("FIRST");
    EXPECT_NE(Item(pDesign, "MAIN", "FIRST"), nullptr);
    EXPECT_THROW(
        {
            try {
                // S2 is the name of the other item in the same container, so the database refuses
                // it and Rename throws.
                s1.Rename("S2");
            } catch (CException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);
    // The node still shows FIRST, the name from the rename that succeeded. Text and key may change
    // only once the database has accepted the new name, or the node would stand for another item.
    EXPECT_EQ(s1.GetText(), "FIRST");
    EXPECT_EQ(s1.GetKey(), "FIRST");
    main.SetFirstChild(nullptr);
}

TEST_F(DesignTreeTest, PlainObjectsAndDrawingsRenameThroughTheirDocumentAndDrawingsResolveAtOnce) {
    CAltFormatDocument* pDesign = MakeAltDesign({});
    CStatus status;
    CString plainName("PLAIN");
    CModelObject* pPlain = pDesign->CreateKind8Item(status, plainName, "", "");
    ASSERT_NE(pPlain, nullptr);
    CTreeNode plain("PLAIN", "PLAIN", kNodePlainObject, nullptr, 0, pPlain, TRUE);
    plain.Rename("FLAT");
    EXPECT_EQ(plain.GetText(), "FLAT");
    // The plain object is found under its new name among the item containers, so the rename went
    // through the document and did not stop at the node's text.
    EXPECT_NE(pDesign->GetItemContainers()->Find("FLAT", status), nullptr);
    CModelObject* pDrawing = pDesign->CreateDrawing(status, WD_KIND_DRAWING35, "SYM");
    ASSERT_NE(pDrawing, nullptr);
    // The design must be attached before the drawing nodes are built, because their constructor
    // looks up the object through the project.
    m_project.AttachAlt(pDesign, 1);
    CDrawingNode drawing(&m_project, "SYM", "SYM", kNodeDrawing35, nullptr, 0, nullptr, FALSE);
    EXPECT_EQ(drawing.GetCachedObject(), pDrawing);
    drawing.Rename("GATE");
    EXPECT_EQ(drawing.GetKey(), "GATE");
    EXPECT_NE(pDesign->GetDrawings()->Find("GATE", status), nullptr);
    CDrawingNode missing(&m_project, "NONE", "NONE", kNodeDrawing35, nullptr, 0, nullptr, FALSE);
    // A drawing name that the design does not hold is no error at construction: the node exists
    // with a null object.
    EXPECT_EQ(missing.GetCachedObject(), nullptr);
}

TEST_F(DesignTreeTest, NamedListNodesResolveLoadedListsAtOnceAndDoNotRenameUnderALibrary) {
    CModelDocument* pDesign = MakeModelDesign();
    CStatus status;
    CModelObject* pList = pDesign->CreateNamedList(status, "LIST");
    pDesign->AddNamedString(status, pList, "LABEL");
    m_project.AttachModel(pDesign);
    CNamedListNode list(&m_project, "LIST", "LIST", kNodeNamedList, nullptr, 0, nullptr, FALSE);
    EXPECT_EQ(list.GetCachedObject(), pList);
    CNamedListNode label(&m_project, "LABEL", "LABEL", kNodeNamedString, nullptr, 0, nullptr, FALSE);
    // Unlike a list, a named string is not looked up by the constructor. Its object stays null
    // until GetObject is first called.
    EXPECT_EQ(label.GetCachedObject(), nullptr);
    EXPECT_EQ(label.GetObject(), pList) << "a named string resolves to its list";
    label.Rename("TAG");
    // Renaming the label renames the member inside its list: TAG now belongs to LIST and LABEL has
    // no owner. The list itself keeps its name until its own node is renamed below.
    const CString* pOwner = pDesign->FindMemberOwner("TAG");
    ASSERT_NE(pOwner, nullptr);
    EXPECT_EQ(*pOwner, "LIST");
    EXPECT_EQ(pDesign->FindMemberOwner("LABEL"), nullptr);
    list.Rename("LIST2");
    EXPECT_NE(pDesign->GetNamedLists()->Find("LIST2", status), nullptr);
    CModelLibraryRootNode root("L", "L", kNodeLibraryOpen, nullptr, 0, pDesign, FALSE);
    // This node is handed the list itself but stands under a library root. That parent alone makes
    // Rename do nothing: it does not throw, the text stays COPY and the design still holds LIST2.
    CNamedListNode copy(&m_project, "COPY", "COPY", kNodeNamedList, &root, 0, pList, FALSE);
    copy.Rename("OTHER");
    EXPECT_EQ(copy.GetText(), "COPY");
    EXPECT_NE(pDesign->GetNamedLists()->Find("LIST2", status), nullptr);
    // The copy is destroyed before the root, as it was declared later, so the root must let go of
    // it first.
    root.SetFirstChild(nullptr);
}

} // namespace
} // namespace wd::test
