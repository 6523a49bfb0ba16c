// Copies of block-bound and plain table elements onto a page, through the database's graphic
// containers: single copies, page copies, and the edit capture's revert and redo.
#include "page_test_fixture.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/block_element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace wd_block_values;
using wd_test::PageRecords;

namespace {

// Two objects count as equal in these tests when their saved records match byte for byte. The
// length is read before Detach, because detaching leaves the memory file empty. From then on the
// buffer belongs to the caller, and it is freed with free because CMemFile allocates with malloc
// by default.
std::string Bytes(CModelObject* p) {
    CMemFile file;
    CStatus status;
    p->Save(status, &file);
    EXPECT_EQ(status.GetCode(), 0u);
    ULONGLONG n = file.GetLength();
    BYTE* pBytes = file.Detach();
    std::string bytes(reinterpret_cast<char*>(pBytes), static_cast<size_t>(n));
    std::free(pBytes);
    return bytes;
}

// Both service tables are static state shared by the whole test program. The initializer list
// saves them before the constructor's body installs the database's own, and the destructor puts
// them back, so a test may install other services halfway and end without restoring anything.
class BlockCopyTest : public ::testing::Test {
protected:
    BlockCopyTest()
        : m_saved(CBlockElement::Services()), m_savedDefinitions(CTableElement::DefinitionServices()) {
        // Others' tests may leave their own services installed.
        CBlockElement::InstallBlockServices(GraphicBlockServices());
        CTableElement::InstallDefinitionServices(DatabaseDefinitionServices());
        m_owner.m_names = {"Sheet 1", "Sheet 2"};
    }
    ~BlockCopyTest() override {
        CTableElement::InstallDefinitionServices(m_savedDefinitions);
        CBlockElement::InstallBlockServices(m_saved);
    }

    // The values go to the creator as they stand, and how many a kind takes differs: four for kind
    // 55, eight for kind 57, none for kind 59. The element is placed on m_page with orientation 1.
    CBlockElement* Make(int nKind, std::vector<int32_t> values, int32_t x = 100, int32_t y = 200,
                        const CString& text = CString(), const LOGFONT* pFont = nullptr) {
        // The status starts at 1, so the 0 expected below shows that the creator has really
        // written it.
        CStatus status(1);
        auto* p = static_cast<CBlockElement*>(m_page.AddBlockElementOfKind(
            status, nKind, values.data(), static_cast<int>(values.size()), x, y, 1, text, pFont));
        EXPECT_EQ(status.GetCode(), 0u);
        return p;
    }
    static CGraphicElement* Block(CModelObject* p) {
        // The inner cast is unchecked, so p must be a block element and not null. The outer one
        // gives null when the block is not a graphic element.
        return dynamic_cast<CGraphicElement*>(static_cast<CBlockElement*>(p)->GetBlock());
    }
    // A source of each kind whose block values all differ from what construction gives.
    std::vector<CBlockElement*> MakeOneOfEach() {
        LOGFONT font{};
        font.lfHeight = -17;
        std::strcpy(font.lfFaceName, "DejaVu Serif");
        // Later tests pick sources by index, which is the kind less 55: made[4] is kind 59 and
        // made[7] is kind 62. A new entry has to go at the end to keep that.
        std::vector<CBlockElement*> made = {
            Make(55, {10, 20, 110, 70}),
            Make(56, {1, 2, 3, 4}),
            Make(57, {0, 0, 50, 40, 5, 6, 7, 8}),
            Make(58, {10, 10, 90, 60}),
            Make(59, {}),
            Make(60, {}),
            Make(61, {0, 0, 80, 20, 100, 200}, 100, 200, "Title", &font),
            Make(62, {0, 0, 64, 32, 0, 0, 0, 0}),
        };
        CStatus status;
        // The value tells both field and kind, so a mixed-up field shows. Kind 55 gets 10 * 3 + 5
        // = 35 in field 3, and kind 59 gets 10 * 4 + 9 = 49 in field 4. Other tests expect these
        // very numbers.
        for (int nField = 1; nField <= 4; ++nField)
            for (CBlockElement* p : {made[0], made[3], made[4]})
                p->SetField(status, nField, 10 * nField + p->Kind() % 10);
        // These three kinds are given two fields only, with the values 21 and 22.
        for (CBlockElement* p : {made[1], made[2], made[5]})
            for (int nField = 1; nField <= 2; ++nField)
                p->SetField(status, nField, 20 + nField);
        // Each point is inserted at the index just past the last one, which keeps them in order:
        // (100, 300), (110, 299), (120, 298).
        for (CBlockElement* p : {made[4], made[5]})
            for (int i = 0; i < 3; ++i)
                Block(p)->InsertPoint(status, 100 + 10 * i, 300 - i, i);
        BYTE bits[] = {1, 2, 3, 4, 5};
        Block(made[7])->SetData(bits, sizeof bits);
        // This moves the block itself, not the element. The 9 lands in the block's value 4, which
        // the creator was given as 0.
        Block(made[7])->SetPosition(status, 9, 11);
        for (CBlockElement* p : made) {
            p->SetDisplayByte(status, 51);
            p->SetMirrored(status, 1);
            p->AddUserProperty("Part", "R1", status);
            p->AddUserProperty("Value", "10k", status);
            LOGFONT itemFont{};
            p->AddPropertyItem(status, "Tolerance", 3, 4, 0, itemFont, 0);
        }
        return made;
    }
    // The element's record (its id set aside) and its block's own record.
    static std::string Snapshot(CTableElement* p, int32_t nId) {
        int32_t nOwn = p->GetElementId();
        // The id is part of the saved record, so two elements that differ only by id would never
        // compare equal. The element itself carries the substitute while it is saved and gets its
        // own id back before returning.
        p->SetElementId(nId);
        // Plain table elements share this function, so the kind is tested before the cast: only
        // kinds from 55 up are block elements here. Kind 30 or 54 yields null and the words "no
        // block" in the snapshot.
        CModelObject* pBlock = p->Kind() >= 55 ? static_cast<CBlockElement*>(p)->GetBlock() : nullptr;
        std::string bytes = Bytes(p) + "|" + (pBlock != nullptr ? Bytes(pBlock) : "no block");
        p->SetElementId(nOwn);
        return bytes;
    }
    // Every list's records and, per block element, its block's record.
    static std::vector<std::string> State(CDrawingPage& page) {
        std::vector<std::string> state = PageRecords(page);
        const CShortPtrArray& blocks = page.GetList(CDrawingPage::kBlockElements);
        std::vector<std::pair<int32_t, std::string>> byId;
        for (int i = 0; i < blocks.GetSize(); ++i) {
            auto* p = static_cast<CTableElement*>(blocks.GetAt(i));
            CModelObject* pBlock = p->Kind() >= 55 ? static_cast<CBlockElement*>(p)->GetBlock() : nullptr;
            byId.emplace_back(p->GetElementId(), pBlock != nullptr ? Bytes(pBlock) : "");
        }
        // Pairs compare by id first, so this part of the state does not depend on where an element
        // stands in the page's list. An element taken out and put back elsewhere in the list still
        // gives the same strings here.
        std::sort(byId.begin(), byId.end());
        for (auto& [nId, bytes] : byId)
            state.push_back(std::to_string(nId) + ":" + bytes);
        return state;
    }

    CBlockServices m_saved;
    CDefinitionServices m_savedDefinitions;
    // The owner is declared before the pages because both are built with its address. Members are
    // destroyed in reverse order, so the pages go first, while the owner still exists.
    wd_test::CDocumentOwner m_owner;
    CDrawingPage m_page{&m_owner, "Sheet 1"};
    CDrawingPage m_other{&m_owner, "Sheet 2"};
};

} // namespace

TEST_F(BlockCopyTest, CopiesOfKinds55To62CarryTheBlockValuesPointsAndPlacement) {
    for (CBlockElement* pSource : MakeOneOfEach()) {
        SCOPED_TRACE(pSource->Kind());
        CStatus status(1);
        auto* pCopy = static_cast<CBlockElement*>(m_other.CopyBlockElement(pSource, status));
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(status.GetCode(), 0u);
        EXPECT_EQ(pCopy->Kind(), pSource->Kind());
        EXPECT_EQ(pCopy->GetPage(), &m_other);
        // The copy lies on another page and must still have the higher id. Ids counted page by
        // page would fail here, since the first copy on the second page would get the same id as
        // the first source.
        EXPECT_GT(pCopy->GetElementId(), pSource->GetElementId()) << "a new id";
        EXPECT_NE(pCopy->GetDefinition(), pSource->GetDefinition()) << "a container of its own";
        // With both ids set to 0, the whole of the two records must agree, as must the records of
        // the two blocks.
        EXPECT_EQ(Snapshot(pCopy, 0), Snapshot(pSource, 0));
        EXPECT_EQ(pCopy->GetPlacement(), pSource->GetPlacement());
        EXPECT_EQ(pCopy->GetPropertyItems().GetSize(), 1);
        EXPECT_EQ(pCopy->GetUserPropertyText("Value", status), "10k");
    }
    EXPECT_EQ(m_other.GetList(CDrawingPage::kBlockElements).GetSize(), 8);
}

TEST_F(BlockCopyTest, TheBlockValuesReachTheCopyBeyondItsConstruction) {
    std::vector<CBlockElement*> made = MakeOneOfEach();
    CStatus status;
    // Each call makes a fresh copy on the second page and looks up the installed services anew,
    // which is why the same lambda can be used again after the picture service is taken out.
    auto copy = [&](int i) { return Block(m_other.CopyBlockElement(made[static_cast<size_t>(i)], status)); };
    CGraphicElement* p55 = copy(0);
    EXPECT_EQ(p55->GetValue(0), 10);
    EXPECT_EQ(p55->GetValue(3), 70);
    // For a rectangle the style values follow the four coordinates, so the third one is at index 4
    // + 2 = 6. The polyline of kind 59 has no coordinates in front, and its fourth style value is
    // at index 3.
    EXPECT_EQ(p55->GetValue(6), 35) << "style value s3";
    CGraphicElement* p59 = copy(4);
    ASSERT_EQ(p59->GetPointCount(), 3);
    // A packed point holds x in the high word and y in the low word. The third point was inserted
    // as x = 100 + 20 = 120 and y = 300 - 2 = 298.
    EXPECT_EQ(p59->GetPackedPoint(2), (120u << 16) | 298u);
    EXPECT_EQ(p59->GetValue(3), 49) << "style value s4";
    CGraphicElement* p61 = copy(6);
    EXPECT_EQ(p61->GetText(), "Title");
    EXPECT_EQ(p61->GetFont(status)->lfHeight, -17);
    CGraphicElement* p62 = copy(7);
    EXPECT_EQ(p62->GetPicture(), (std::vector<BYTE>{1, 2, 3, 4, 5}));
    EXPECT_EQ(p62->GetValue(4), 9);

    // Without a picture service the copy is made all the same, without the picture.
    CBlockServices withoutPictures = GraphicBlockServices();
    // Only this local table loses the callback. Installing it changes the shared services for the
    // rest of the test, until the destructor restores the saved ones.
    withoutPictures.pfnCopyPicture = nullptr;
    CBlockElement::InstallBlockServices(withoutPictures);
    CGraphicElement* pBare = copy(7);
    ASSERT_NE(pBare, nullptr);
    EXPECT_TRUE(pBare->GetPicture().empty());
}

TEST_F(BlockCopyTest, AnElementWithoutABlockIsNotCopied) {
    // Built by its constructor alone, the element has not been through the creator that adds a
    // block. The copy must then give null with a status of its own and leave the target list
    // empty.
    CBlockElement10 damaged(&m_page);
    CStatus status;
    EXPECT_EQ(m_other.CopyBlockElement(&damaged, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    EXPECT_EQ(m_other.GetList(CDrawingPage::kBlockElements).GetSize(), 0);
    // Nor is a table element of another family, below the block kinds or above them.
    for (CModelObject* pOther : {m_page.AddKind65Element(status, nullptr, "K"),
                                 m_page.AddKind23Element(status, "N1", nullptr, 10, 20, 0, 0)}) {
        ASSERT_NE(pOther, nullptr);
        EXPECT_EQ(m_other.CopyBlockElement(pOther, status), nullptr) << pOther->Kind();
        // The code differs from the one for a missing block, so a caller can tell an element of
        // the wrong family from a damaged one.
        EXPECT_EQ(status.GetCode(), WD_E_KIND_NOT_HANDLED) << pOther->Kind();
    }
    // The refused kind-23 element must not reach the target page through its own list either.
    EXPECT_EQ(m_other.GetList(CDrawingPage::kKind23List).GetSize(), 0);
}

TEST_F(BlockCopyTest, PlainTableElementsCopyAnOwnContainerAndShareANamedOne) {
    CStatus status;
    // The empty name makes this container the element's own. It is allocated with new and handed
    // over: nothing in the test deletes it.
    auto* pOwn = new CGraphicContainer(&m_owner.m_document, CString());
    pOwn->AppendElement(
        std::make_unique<CGraphicElement>(pOwn, WD_KIND_GRAPHIC41, std::vector<int32_t>{1, 2, 3, 4, 0, 0}));
    auto* p30 = static_cast<CTableElement*>(m_page.AddBlockElement(status, pOwn, 5, 6, 2, 30));
    // A named definition may live on the stack, because the element does not keep this object but
    // takes the document's copy of it, as checked below.
    CGraphicContainer named(&m_owner.m_document, "Logo");
    auto* p54 = static_cast<CTableElement*>(m_page.AddBlockElement(status, &named, 7, 8, 0, 54));
    CBlockElement* p63 = Make(63, {});
    for (CTableElement* p : {p30, p54, static_cast<CTableElement*>(p63)})
        p->SetDisplayByte(status, 60);

    auto* q30 = static_cast<CTableElement*>(m_other.CopyBlockElement(p30, status));
    ASSERT_NE(q30, nullptr);
    auto* pCopied = dynamic_cast<CGraphicContainer*>(q30->GetDefinition());
    ASSERT_NE(pCopied, nullptr);
    // A container of its own has to be copied in depth: another object, with one element whose
    // last coordinate is still 4.
    EXPECT_NE(pCopied, pOwn);
    ASSERT_EQ(pCopied->GetElementCount(), 1);
    EXPECT_EQ(pCopied->GetElement(0)->GetValue(3), 4);
    EXPECT_EQ(q30->GetX(), 5);
    EXPECT_EQ(q30->GetPlacement(), p30->GetPlacement());

    auto* q54 = static_cast<CTableElement*>(m_other.CopyBlockElement(p54, status));
    // A named definition is the document's copy of it, and the element's copy shares it.
    EXPECT_NE(p54->GetDefinition(), &named);
    EXPECT_EQ(q54->GetDefinition(), p54->GetDefinition()) << "a named definition is shared, not copied";

    auto* q63 = dynamic_cast<CBlockElement*>(m_other.CopyBlockElement(p63, status));
    ASSERT_NE(q63, nullptr) << "kind 63 keeps its class";
    // Kind 63 brings a block from its creation. If the copy took over the source's container and
    // then also ran the creator's step, the count would be 2.
    EXPECT_EQ(static_cast<CGraphicContainer*>(q63->GetDefinition())->GetElementCount(), 1)
        << "the copied container gets no second block";
    EXPECT_EQ(Snapshot(q63, 0), Snapshot(p63, 0));
    // Removing an element from its page leaves the object alive, so whoever removes it has to
    // delete it.
    m_page.RemoveBlockElement(p54);
    m_other.RemoveBlockElement(q54);
    delete p54;
    delete q54;
}

// A table element placed on a drawing takes the drawing's labels as property items; its copy is
// placed the same way and must end with the source's items, whatever the user made of them.
TEST_F(BlockCopyTest, ACopyCarriesTheSourcesPropertyItemsNotTheOnesItsDefinitionGives) {
    CStatus status;
    LOGFONT font{};
    auto* pFrame =
        static_cast<CDrawing*>(m_owner.m_document.CreateDrawing(status, WD_KIND_DRAWING33, "Frame"));
    ASSERT_NE(pFrame, nullptr);
    pFrame->AddLabel(status, "Sheet", 1, 2, 0, font, 0);
    // The two kinds are placed by different functions and kept in different lists, yet both take
    // the drawing's label and both must copy by the same rule.
    for (auto* p : {static_cast<CTableElement*>(m_page.AddBlockElement(status, pFrame, 5, 6, 0, 54)),
                    static_cast<CTableElement*>(m_page.AddKind23Element(status, "N1", pFrame, 7, 8, 0, 0))}) {
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->Kind());
        ASSERT_EQ(p->GetPropertyItems().GetSize(), 1) << "the placement takes the drawing's label";
        // The label's item is swapped for one of the user's own.
        p->RemovePropertyItem(status, static_cast<CPropertyItem*>(p->GetPropertyItems().GetAt(0)));
        // Source and drawing now disagree: the element has "Drawn", the drawing still offers
        // "Sheet". A copy that kept what its placement gave would show "Sheet", and one that only
        // added the source's items would hold two.
        p->AddPropertyItem(status, "Drawn", 3, 4, 0, font, 0);

        // The copy function comes from the table entry of the kind, because CopyBlockElement
        // refuses kind 23. Removal below is likewise chosen by kind.
        auto* q = static_cast<CTableElement*>(CPageElementTable::Get(p->Kind()).pfnCopy(&m_other, p, status));
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(q->GetPropertyItems().GetSize(), 1);
        EXPECT_STREQ(static_cast<CPropertyItem*>(q->GetPropertyItems().GetAt(0))->GetName(status), "Drawn");
        m_page.RemoveElementOfKind(p);
        m_other.RemoveElementOfKind(q);
        delete p;
        delete q;
    }
}

TEST_F(BlockCopyTest, APageCopyCopiesEachBlockElementOnce) {
    std::vector<CBlockElement*> made = MakeOneOfEach();
    made.push_back(Make(63, {}));
    CStatus status(1);
    ASSERT_EQ(m_other.CopyPageFrom(status, &m_page).GetCode(), 0u);
    const CShortPtrArray& copies = m_other.GetList(CDrawingPage::kBlockElements);
    // Nine elements are expected, the eight kinds from 55 to 62 and then kind 63. A second pass
    // over the same list would give eighteen.
    ASSERT_EQ(copies.GetSize(), static_cast<int>(made.size()));
    // Copies and sources are compared index by index, so the page copy must also keep the order of
    // the list.
    for (int i = 0; i < copies.GetSize(); ++i)
        EXPECT_EQ(Snapshot(static_cast<CBlockElement*>(copies.GetAt(i)), 0),
                  Snapshot(made[static_cast<size_t>(i)], 0))
            << i;
}

TEST_F(BlockCopyTest, RevertAndRedoRestoreChangedRemovedAndCreatedBlockElements) {
    std::vector<CBlockElement*> made = MakeOneOfEach();
    std::vector<std::string> before = State(m_page);
    CStatus status;
    // The capture has to begin before the first edit, and after the state to return to has been
    // taken.
    ASSERT_EQ(CEditSession::Begin(&m_page, status).GetCode(), 0u);
    made[0]->MoveBy(status, 5, 5);
    // The field held 10 * 3 + 8 = 38 before, so the 77 is a real change that the revert has to
    // undo.
    made[3]->SetField(status, 3, 77);
    made[6]->SetText(status, "Other");
    made[6]->SetPosition(status, 40, 60);
    made[5]->SetDisplayByte(status, 70);
    made[5]->SetName(status, "Outline");
    // The removed elements are not deleted here, unlike in the plain copy test, because reverting
    // the session has to bring them back.
    m_page.RemoveBlockElement(made[4]);
    m_page.RemoveBlockElement(made[7]);
    // An element created during the session is the opposite case: reverting takes it off the page
    // and redoing returns it.
    Make(56, {9, 9, 19, 19});
    std::vector<std::string> after = State(m_page);
    // Without a visible difference the loop below would pass even if nothing were reverted.
    ASSERT_NE(after, before);
    for (int i = 0; i < 2; ++i) {
        // The same call works in both directions: the first run goes back to the state before the
        // edits, the next one forward again. The second round shows that the records survive being
        // turned over more than once.
        CEditSession::ProcessRecords(&m_page, status);
        EXPECT_EQ(State(m_page), before) << i;
        CEditSession::ProcessRecords(&m_page, status);
        EXPECT_EQ(State(m_page), after) << i;
    }
    // Ending the session after an even number of runs must leave the edited state in place.
    CEditSession::End(&m_page, status);
    EXPECT_EQ(State(m_page), after);
}

TEST_F(BlockCopyTest, TheBlockServicesWorkOnTheDatabasesGraphics) {
    CBlockElement* p55 = Make(55, {10, 20, 110, 70});
    auto* pContainer = dynamic_cast<CGraphicContainer*>(p55->GetDefinition());
    ASSERT_NE(pContainer, nullptr);
    CStatus status;
    EXPECT_EQ(pContainer->GetDocument(status), &m_owner.m_document);
    CGraphicElement* pRect = Block(p55);
    ASSERT_NE(pRect, nullptr);
    EXPECT_EQ(pRect->Kind(), WD_KIND_GRAPHIC40);
    EXPECT_EQ(pRect->GetValueCount(), 8);
    // Only four values were passed, so the other four of the eight are the defaults of the style.
    EXPECT_EQ((std::vector<int32_t>{pRect->GetValue(4), pRect->GetValue(5), pRect->GetValue(6),
                                    pRect->GetValue(7)}),
              (std::vector<int32_t>{0, 0, 1, 0}));
    // The move has to reach both the block and the element: 10 + 5 = 15 and 70 + 5 = 75 in the
    // block, 100 + 5 = 105 for the element's own x.
    p55->MoveBy(status, 5, 5);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pRect->GetValue(0), 15);
    EXPECT_EQ(pRect->GetValue(3), 75);
    EXPECT_EQ(p55->GetX(), 105);
    // The second corner is stored in values 2 and 3. One is read from the graphic directly and the
    // other through the services, so both ways must agree on the index.
    p55->SetPoint2(status, 200, 210);
    EXPECT_EQ(pRect->GetValue(2), 200);
    EXPECT_EQ(CBlockElement::Services().pfnGetValue(pRect, kC2y, status), 210);

    CBlockElement* p61 = Make(61, {0, 0, 80, 20, 0, 0}, 30, 40, "Hello");
    CGraphicElement* pText = Block(p61);
    // The last two values passed are 0, 0, yet the anchor is at 30, 40: the element's position
    // wins over them.
    EXPECT_EQ(pText->GetValue(4), 30) << "the creator puts the anchor at the position";
    p61->SetPosition(status, 40, 60);
    EXPECT_EQ(pText->GetValue(4), 40);
    EXPECT_EQ(pText->GetValue(5), 60);
    LOGFONT font{};
    font.lfHeight = -30;
    std::strcpy(font.lfFaceName, "DejaVu Sans Mono");
    p61->SetFont(status, font);
    EXPECT_EQ(pText->GetFont(status)->lfHeight, -30);
    p61->SetText(status, "World");
    EXPECT_EQ(pText->GetText(), "World");
    p61->SetPropertyText(status, "Text", "Row");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pText->GetText(), "Row") << "the text row writes the block's text";
    EXPECT_STREQ(p61->GetPropertyText("Text", status), "Row") << "and reads it";
    const CPropertyDesc* pFontRow = p61->FindBuiltinProperty("Font", status);
    ASSERT_NE(pFontRow, nullptr);
    // Only the height differs from the font set before, so a result of -24 can come only from the
    // property row.
    font.lfHeight = -24;
    pFontRow->SetLogFont(status, p61, &font);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pText->GetFont(status)->lfHeight, -24) << "the font row writes the block's font";
    // A null font is refused with an error in the status.
    pFontRow->SetLogFont(status, p61, nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_INVALID_ARG);

    CBlockElement* p62 = Make(62, {1, 2, 3, 4, 0, 0, 0, 0});
    // The value is written into the block behind the element's back. The bounds follow at once, so
    // they are worked out from the block and not from a copy in the element.
    CBlockElement::Services().pfnSetValue(Block(p62), kC1x, -7);
    RECT bounds = p62->GetBounds(status);
    EXPECT_EQ((std::vector<LONG>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
              (std::vector<LONG>{-7, 2, 3, 4}));
    p62->MoveBy(status, 10, 10);
    EXPECT_EQ(p62->GetBounds(status).left, -7) << "a picture stays where it is";
    // Moving leaves a picture alone, but setting its rectangle outright does replace all four
    // sides.
    p62->SetRect(status, 11, 12, 13, 14);
    bounds = p62->GetBounds(status);
    EXPECT_EQ((std::vector<LONG>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
              (std::vector<LONG>{11, 12, 13, 14}));
    CBlockElement* p57 = Make(57, {0, 0, 50, 40, 5, 6, 7, 8});
    p57->SetRect(status, 1, 2, 3, 4);
    EXPECT_EQ(status.GetCode(), 0u) << "a rectangle takes left, top, right and bottom";
    CGraphicElement* p42 = Block(p57);
    EXPECT_EQ((std::vector<int32_t>{p42->GetValue(0), p42->GetValue(1), p42->GetValue(2), p42->GetValue(3)}),
              (std::vector<int32_t>{1, 2, 3, 4}));

    CBlockElement* p60 = Make(60, {});
    CBlockElement::Services().pfnInsertPoint(Block(p60), 5, 6, 0);
    // The point (5, 6) moves by (1, 1) to (6, 7), so a polyline is moved through its points.
    p60->MoveBy(status, 1, 1);
    EXPECT_EQ(CBlockElement::Services().pfnGetPoint(Block(p60), 0).x, 6);
    EXPECT_EQ(CBlockElement::Services().pfnGetPoint(Block(p60), 0).y, 7);
    // One point exists, at index 0. An index past the end or below zero must give a zero point and
    // not read outside the list.
    EXPECT_EQ(CBlockElement::Services().pfnGetPoint(Block(p60), 1).x, 0) << "past the last point";
    EXPECT_EQ(CBlockElement::Services().pfnGetPoint(Block(p60), -1).x, 0);
    EXPECT_EQ(CBlockElement::Services().pfnGetValue(Block(p60), kLeft, status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_INVALID_ARG) << "a polyline keeps no rectangle";

    // A graphic is added only to a graphic container, and only of a kind that keeps values.
    const int32_t values[] = {0, 0, 10, 10};
    const int nBefore = pContainer->GetElementCount();
    CBlockElement::Services().pfnAddGraphic(pContainer, 99, values, 4, CString(), nullptr);
    EXPECT_EQ(pContainer->GetElementCount(), nBefore) << "a kind without values";
    // The target here is a table element, not a container, so nothing may be added. Together with
    // the refused kind above, only the last of the three calls raises the count, hence the 1
    // expected below.
    CBlockElement::Services().pfnAddGraphic(p55, WD_KIND_GRAPHIC40, values, 4, CString(), nullptr);
    CBlockElement::Services().pfnAddGraphic(pContainer, WD_KIND_GRAPHIC40, values, 4, CString(), nullptr);
    EXPECT_EQ(pContainer->GetElementCount(), nBefore + 1);
}

TEST_F(BlockCopyTest, ABlockElementReadBackFromItsRecordFindsItsBlock) {
    CDefinitionServices definitions;
    // Only this callback is set; it gives a record being read an empty, unnamed container of the
    // asked kind to load into. It is installed before the sources are made, so creation runs under
    // the same services.
    definitions.pfnNewDefinition = [](CModelDocument* pDocument, int nKind) -> CModelObject* {
        return new CGraphicContainer(pDocument, CString(), WD_CONTAINER_COLOUR, nKind, FALSE);
    };
    CTableElement::InstallDefinitionServices(definitions);
    std::vector<CBlockElement*> made = MakeOneOfEach();
    CStatus deleteStatus;
    // Read back, a record's user properties come in the other order: one is enough here.
    for (CBlockElement* p : made)
        p->DeleteUserProperty(deleteStatus, "Part");
    for (bool bSecond : {false, true}) {
        // These four cover the different contents a block can hold: coordinates, a list of points,
        // text with a font, and picture bytes.
        for (CBlockElement* pSource : {made[0], made[4], made[6], made[7]}) {
            SCOPED_TRACE(pSource->Kind());
            CMemFile file;
            CStatus status;
            pSource->SaveInLayout(status, &file, bSecond);
            ASSERT_EQ(status.GetCode(), 0u);
            // Saving leaves the file position at the end, so reading has to start over from the
            // beginning.
            file.SeekToBegin();
            std::unique_ptr<CModelObject> pRead;
            // The element to read into must be of the class that matches the source's kind. Of the
            // four sources only kind 62 reaches the default.
            switch (pSource->Kind()) {
            case 55:
                pRead = std::make_unique<CBlockElement10>(&m_page);
                break;
            case 59:
                pRead = std::make_unique<CBlockElement14>(&m_page);
                break;
            case 61:
                pRead = std::make_unique<CBlockElement16>(&m_page);
                break;
            default:
                pRead = std::make_unique<CBlockElement17>(&m_page);
                break;
            }
            pRead->LoadInLayout(status, &file, bSecond);
            ASSERT_EQ(status.GetCode(), 0u);
            auto* pElement = static_cast<CBlockElement*>(pRead.get());
            // Loading must find the block again inside the container just read, since the
            // constructor alone gives the element none.
            ASSERT_NE(pElement->GetBlock(), nullptr);
            EXPECT_EQ(Bytes(pElement->GetBlock()), Bytes(pSource->GetBlock()));
            EXPECT_EQ(Snapshot(pElement, 0), Snapshot(pSource, 0));
        }
    }
    CTableElement::InstallDefinitionServices(CDefinitionServices());
}

// Placed without a definition, a kind-30 element gets an unnamed container of its own, and its
// records carry that container so that they read back.
TEST_F(BlockCopyTest, AKind30ElementGetsAnOwnContainerThatItsRecordsCarry) {
    CStatus status(1);
    auto* p = static_cast<CTableElement*>(m_page.AddKind30Element(status, 5, 6, 1));
    ASSERT_EQ(status.GetCode(), 0u);
    auto* pContainer = dynamic_cast<CGraphicContainer*>(p->GetDefinition());
    ASSERT_NE(pContainer, nullptr);
    EXPECT_EQ(pContainer->Kind(), WD_KIND_GRAPHIC_CONTAINER);
    // The empty name marks the container as the element's own, so a copy would duplicate it rather
    // than share it.
    EXPECT_TRUE(pContainer->GetName(status).IsEmpty());
    EXPECT_EQ(pContainer->GetColour(), WD_CONTAINER_COLOUR);
    EXPECT_EQ(p->GetX(), 5);
    EXPECT_EQ(p->GetOrientation(), 1);
    for (bool bSecond : {false, true}) {
        SCOPED_TRACE(bSecond);
        CMemFile file;
        p->SaveInLayout(status, &file, bSecond);
        ASSERT_EQ(status.GetCode(), 0u);
        file.SeekToBegin();
        // The reader is built by constructor only and starts without the container. Whatever
        // definition it ends with must have come out of the record, and it must be another object
        // than the source's.
        CTableElement back(&m_page, 30);
        back.LoadInLayout(status, &file, bSecond);
        ASSERT_EQ(status.GetCode(), 0u);
        auto* pRead = dynamic_cast<CGraphicContainer*>(back.GetDefinition());
        ASSERT_NE(pRead, nullptr);
        EXPECT_NE(pRead, pContainer);
        EXPECT_EQ(pRead->Kind(), WD_KIND_GRAPHIC_CONTAINER);
        EXPECT_EQ(back.GetX(), 5);
    }
}

// A page's transfer and storage records bring every block element back as its kind.
TEST_F(BlockCopyTest, APagesRecordsBringEveryBlockKindBack) {
    CStatus status(1);
    ASSERT_NE(m_page.AddKind30Element(status, 5, 6, 1), nullptr);
    // Kind 54 is the plain class too; it is placed with an unnamed container of its own.
    CModelObject* pContainer = CBlockElement::Services().pfnNewContainer(&m_owner.m_document);
    ASSERT_NE(m_page.AddBlockElement(status, pContainer, 7, 8, 0, 54), nullptr);
    MakeOneOfEach();
    ASSERT_NE(Make(63, {}), nullptr);
    const auto kindsOf = [](CDrawingPage& page) {
        std::vector<int> kinds;
        const CShortPtrArray& blocks = page.GetList(CDrawingPage::kBlockElements);
        for (int i = 0; i < blocks.GetSize(); ++i)
            kinds.push_back(static_cast<CModelObject*>(blocks.GetAt(i))->Kind());
        return kinds;
    };
    // The list keeps the order of creation. Checking it first makes sure that the comparisons
    // after loading are not made between two short or empty lists.
    ASSERT_EQ(kindsOf(m_page), (std::vector<int>{30, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63}));
    CMemFile file;
    m_page.SaveElementContainer(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);
    file.SeekToBegin();
    // The transfer record is read into a page that already exists, whose block list was empty
    // until now.
    m_other.LoadElementContainer(status, &file, FALSE);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    EXPECT_EQ(kindsOf(m_other), kindsOf(m_page));
    // And the storage record, each by its own class.
    CMemFile stored;
    m_page.Save(status, &stored);
    ASSERT_EQ(status.GetCode(), 0u);
    stored.SeekToBegin();
    CDrawingPage read(&m_owner, "Sheet 3");
    read.Load(status, &stored);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    EXPECT_EQ(kindsOf(read), kindsOf(m_page));
    const CShortPtrArray& blocks = read.GetList(CDrawingPage::kBlockElements);
    for (int i = 0; i < blocks.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(blocks.GetAt(i));
        // The kind number alone does not prove the class, because the plain table element takes
        // any kind as a constructor argument. From 55 up the object must really be a block
        // element; 30 and 54 are rightly plain.
        if (pElement->Kind() >= 55) {
            EXPECT_NE(dynamic_cast<CBlockElement*>(pElement), nullptr) << "kind " << pElement->Kind();
        }
    }
}
