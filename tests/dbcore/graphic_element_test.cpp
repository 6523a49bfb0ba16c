/*
 * Exercises CGraphicElement through its public calls: creation by kind, moves, point lists,
 * copies, groups, property rows and style fields. Elements are made under an owner that counts the
 * change notices reaching it, and tests take that count before and after a call to see how often
 * it reported. Stored fields are mostly compared as one whole list, so a write to a neighbouring
 * field shows up as well. A status equal to 0 means success, and many refusal checks also confirm
 * that the values or the notice count stayed put.
 */
#include "graphic_fixture.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/properties/property_desc.h"

#include <functional>

namespace {

using Values = std::vector<int32_t>;

// The length comes from GetValueCount, so comparing two of these lists also compares how many
// fields the elements keep.
Values ValuesOf(const CGraphicElement& g) {
    Values values;
    for (int i = 0; i < g.GetValueCount(); ++i)
        values.push_back(g.GetValue(i));
    return values;
}

// Call this just for a kind that has points: CreatePointIter gives null for others, and the result
// is used unchecked. An empty list is fine, as the first Next then reports the end and the loop
// body is skipped.
std::vector<std::pair<LONG, LONG>> PointsOf(const CGraphicElement& g) {
    std::vector<std::pair<LONG, LONG>> points;
    CStatus s;
    std::unique_ptr<CPointIter> pIter = g.CreatePointIter(s);
    POINT pt{};
    for (pIter->Next(s, pt); s == 0; pIter->Next(s, pt))
        points.emplace_back(pt.x, pt.y);
    // The loop stops on any nonzero status, so this tells a walk that ran to its end from one that
    // failed halfway.
    EXPECT_EQ(s.GetCode(), WD_E_END_OF_ITERATION);
    return points;
}

// An owner of a kind of its own with the notices it got, in a document.
class COwnerOfKind : public CTestObject {
public:
    // Passing the kind through lets a test choose what an element sees when it asks its owner's
    // kind, as the default font does.
    COwnerOfKind(int nKind, CModelDocument* pDocument) : CTestObject(nKind, FALSE, pDocument) {}
};

class GraphicElementTest : public GraphicTest {
protected:
    // The values go in stored order, coordinates first and styles after them, one for each field
    // of the kind: eight for 40, six for 41, ten for 42, four for 83. The element keeps reporting
    // to m_owner, so its changes count in Notices().
    std::unique_ptr<CGraphicElement> WithValues(int nKind, Values values) {
        return std::make_unique<CGraphicElement>(&m_owner, nKind, std::move(values));
    }
};

TEST_F(GraphicElementTest, CreateForLoadMakesAnEmptyElementOfEveryStoredKindAndNothingElse) {
    for (int nKind : {40, 41, 42, 43, 44, 45, 46, 47, 48, 83}) {
        SCOPED_TRACE(nKind);
        std::unique_ptr<CGraphicElement> p = Make(nKind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Kind(), nKind);
        EXPECT_EQ(p->GetOwnerObject(m_status), &m_owner);
        EXPECT_FALSE(p->TakesUserProperties());
    }
    // A fresh element is not all zeros: the third value of kind 44 starts at 1.
    EXPECT_EQ(Make(44)->GetValue(2), 1); // no fill
    EXPECT_EQ(Notices(), 0);
    // The refused numbers include the neighbours of the valid ones, 39 and 49, 82 and 84. 296 is
    // 256 + 40, so it would pass as kind 40 if the kind were cut to one byte before the check.
    for (int nKind : {0, 2, 39, 49, 82, 84, 85, -1, 296})
        EXPECT_EQ(Make(nKind), nullptr) << nKind;
}

// Elements made under a block scope share its allocation yet each goes by itself, in any order,
// before or after the scope: those past its count, those of a scope inside it, a group's children.
TEST_F(GraphicElementTest, ElementsOfABlockLiveAndGoEachByItself) {
    std::vector<std::unique_ptr<CGraphicElement>> elements;
    {
        // Room is announced for three, and the loop makes five, so the last two go past the count.
        // Each element's first value is its running number, which identifies it later.
        CGraphicElement::CBlockScope block(3);
        for (int i = 0; i < 5; ++i)
            elements.push_back(WithValues(41, {i, 1, 2, 3, 4, 5}));
        {
            // The inner scope announces two, but the line made inside the group is a third
            // element. It carries number 6, following the 5 of the element before it.
            CGraphicElement::CBlockScope inner(2);
            elements.push_back(WithValues(83, {5, 7, 1, 0}));
            elements.push_back(Make(48));
            elements.back()->AddLine(m_status, 6, 0, 1, 1, 0, 1);
        }
        elements.erase(elements.begin() + 1); // one of the block's while its scope lives
    }
    // With number 1 gone already, removing number 0 leaves 2, 3, 4, 5 and the group holding 6,
    // which is why position i must hold i + 2 below.
    elements.erase(elements.begin());
    // Whatever the freed slots went to, the rest keep their values.
    std::vector<std::unique_ptr<CGraphicElement>> others;
    // These newcomers may reuse freed slots. Were one placed over a living element, that element
    // would read -1 instead of its number.
    for (int i = 0; i < 8; ++i)
        others.push_back(WithValues(41, {-1, -1, -1, -1, -1, -1}));
    ASSERT_EQ(elements.size(), 5u);
    for (size_t i = 0; i < elements.size(); ++i) {
        // The group's own first value is its position, so the number is read from the line inside
        // it.
        CGraphicElement* p = elements[i]->Kind() == 48 ? elements[i]->GetChild(0) : elements[i].get();
        EXPECT_EQ(p->GetValue(0), static_cast<int32_t>(i + 2)) << i;
    }
    // Position 3 holds number 5, the element made directly in the inner scope. It goes first, and
    // clear then takes the rest, the group with its child among them.
    elements.erase(elements.begin() + 3);
    elements.clear();
}

TEST_F(GraphicElementTest, MoveByShiftsEveryCoordinateWithEachKindsNotices) {
    struct Case {
        int nKind;
        Values before;
        Values after; // moved by (10, -1)
        int nNotices;
    };
    // Values after the coordinates, the 7s and 9s, are styles and must come through a move
    // unchanged. The last row pins wraparound at 32 bits: INT32_MAX + 10 becomes INT32_MIN + 9,
    // and INT32_MIN - 1 becomes INT32_MAX.
    const std::vector<Case> cases = {
        {40, {5, 1, 0, 0, 7, 7, 7, 7}, {15, 0, 10, -1, 7, 7, 7, 7}, 3},
        {41, {1, 2, 3, 4, 7, 7}, {11, 1, 13, 3, 7, 7}, 3},
        {42, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, {11, 1, 13, 3, 15, 5, 17, 7, 9, 9}, 4},
        {43, {1, 2, 3, 4, 7, 7, 7, 7}, {11, 1, 13, 3, 7, 7, 7, 7}, 2},
        {83, {1, 2, 7, 7}, {11, 1, 7, 7}, 2},
        {40, {INT32_MAX, INT32_MIN, 0, 0, 0, 0, 0, 0}, {INT32_MIN + 9, INT32_MAX, 10, -1, 0, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        auto p = WithValues(c.nKind, c.before);
        const int n = Notices();
        // Starting from an error proves that a successful MoveBy resets the status itself.
        CStatus result(WD_E_GENERAL);
        p->MoveBy(result, 10, -1);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ValuesOf(*p), c.after);
        EXPECT_EQ(Notices() - n, c.nNotices);
        // A move by nothing still notifies.
        p->MoveBy(result, 0, 0);
        EXPECT_EQ(ValuesOf(*p), c.after);
        // The count is still taken from n, before the first move, so two moves must give twice the
        // kind's number.
        EXPECT_EQ(Notices() - n, 2 * c.nNotices);
    }
}

// The ellipse and the text notify before they change, the others after.
TEST_F(GraphicElementTest, EllipseAndTextNotifyBeforeTheyMove) {
    // Records one field of the watched element at the moment of each notice, which makes the order
    // of notice and change visible. m_pWatched must be set after the element is built and before
    // its first change, since a notice reads through it.
    class CWatcher : public CTestObject {
    public:
        CWatcher() : CTestObject(2, FALSE) {}
        void NotifyChanged(CStatus& status) override {
            status.Clear();
            m_seen.push_back(m_pWatched->GetValue(m_nIndex));
        }
        CGraphicElement* m_pWatched = nullptr;
        int m_nIndex = 0;
        Values m_seen;
    } watcher;
    CGraphicElement ellipse(&watcher, 43, {1, 2, 3, 4, 0, 0, 0, 0});
    watcher.m_pWatched = &ellipse;
    ellipse.MoveBy(m_status, 5, 5);
    // The first notice still sees x at 1, and by the second it is already 6. Had the ellipse
    // notified after each change, the old value would not appear.
    EXPECT_EQ(watcher.m_seen, (Values{1, 6}));
    CGraphicElement text(&watcher, RECT{1, 2, 3, 4}, 10, 20, 0, CString("t"));
    watcher.m_pWatched = &text;
    // A text's first four values are its rectangle, which a move leaves alone, so the watcher
    // looks at value 4, the x of its position.
    watcher.m_nIndex = 4;
    watcher.m_seen.clear();
    text.MoveBy(m_status, 5, 5);
    EXPECT_EQ(watcher.m_seen, (Values{10, 15}));
    EXPECT_EQ(ValuesOf(text), (Values{1, 2, 3, 4, 15, 25})); // the rectangle stays
    CGraphicElement rect(&watcher, 40, {1, 2, 3, 4, 0, 0, 0, 0});
    watcher.m_pWatched = &rect;
    watcher.m_nIndex = 0;
    watcher.m_seen.clear();
    rect.MoveBy(m_status, 5, 5);
    // All three notices see x already at 6, so the first of them comes after the x change.
    EXPECT_EQ(watcher.m_seen, (Values{6, 6, 6}));
}

TEST_F(GraphicElementTest, PicturesAndGroupsDoNotMove) {
    for (int nKind : {47, 48}) {
        auto p = Make(nKind);
        const Values before = ValuesOf(*p);
        p->MoveBy(m_status, 1, 1);
        // Pictures and groups refuse a move as a whole, even though both have positions that can
        // be set in other ways.
        EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
        EXPECT_EQ(ValuesOf(*p), before);
    }
    EXPECT_EQ(Notices(), 0);
}

TEST_F(GraphicElementTest, PointsArePackedInsertedAndWalked) {
    auto p = Make(44);
    EXPECT_TRUE(PointsOf(*p).empty());
    p->InsertPoint(m_status, 3, 5, 0);
    EXPECT_EQ(m_status, 0);
    // x takes the upper 16 bits and y the lower: 3 * 65536 + 5 is 0x00030005.
    EXPECT_EQ(p->GetPackedPoint(0), 0x00030005u);
    p->InsertPoint(m_status, 7, 8, 1);          // appends
    p->InsertPoint(m_status, 1, 1, 0);          // in front
    p->InsertPoint(m_status, 65536 + 2, -1, 5); // past the end: (0, 0) fills the gap; 16 bits kept
    using P = std::pair<LONG, LONG>;
    // Before the last insert the list held three points, so index 5 needs fillers at 3 and 4. In
    // 16 bits, 65538 becomes 2 and -1 becomes 65535.
    EXPECT_EQ(PointsOf(*p), (std::vector<P>{{1, 1}, {3, 5}, {7, 8}, {0, 0}, {0, 0}, {2, 65535}}));
    // Four inserts give four notices; the two filler points are not reported separately.
    EXPECT_EQ(Notices(), 4);
    // The walk reads the list live.
    std::unique_ptr<CPointIter> pIter = p->CreatePointIter(m_status);
    POINT pt{};
    pIter->Next(m_status, pt);
    // The walk has passed position 0, so a point put at position 1 is the next one it returns, in
    // place of (3, 5).
    p->InsertPoint(m_status, 9, 9, 1);
    pIter->Next(m_status, pt);
    EXPECT_EQ(pt.x, 9);
    // Refused: a negative index, a kind without points.
    for (auto& [nKind, nIndex] : std::vector<std::pair<int, int>>{{44, -1}, {41, 0}, {46, 0}}) {
        // The first case takes over p with its six points, so the negative index is tried on a
        // filled list. p is empty from here on, and 44 may appear in this list just once.
        auto q = nKind == 44 ? std::move(p) : Make(nKind);
        const int nCount = q->GetPointCount();
        q->InsertPoint(m_status, 1, 1, nIndex);
        EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG) << nKind;
        EXPECT_EQ(q->GetPointCount(), nCount);
    }
    EXPECT_EQ(Make(41)->CreatePointIter(m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
}

TEST_F(GraphicElementTest, APointListHoldsWhatItsRecordCanCount) {
    auto p = Make(45);
    // Inserting at 32766 into an empty list makes 32766 filler points and the point itself, 32767
    // in all, the largest signed 16-bit number.
    p->InsertPoint(m_status, 0, 0, 32766);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(p->GetPointCount(), 32767);
    // A full list refuses an insert at the front too, so the limit is on the count and not just on
    // the index.
    p->InsertPoint(m_status, 0, 0, 0);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(p->GetPointCount(), 32767);
    auto pBack = Make(45);
    EXPECT_EQ(LoadBytes(*pBack, SaveBytes(*p)), 0);
    EXPECT_EQ(pBack->GetPointCount(), 32767);
}

TEST_F(GraphicElementTest, PointListsMoveWithinSixteenBitsAndClear) {
    auto p = Make(45);
    p->InsertPoint(m_status, 65530, 100, 0);
    p->InsertPoint(m_status, 0, 65535, 1);
    const int n = Notices();
    p->MoveBy(m_status, 10, 300);
    using P = std::pair<LONG, LONG>;
    // Each half wraps by itself, with no carry from y into x: 65530 + 10 - 65536 is 4, and 65535 +
    // 300 - 65536 is 299.
    EXPECT_EQ(PointsOf(*p), (std::vector<P>{{4, 400}, {10, 299}}));
    // Moving a point list sends one notice for the whole list, however many points it has.
    EXPECT_EQ(Notices() - n, 1);
    p->ClearPoints(m_status);
    EXPECT_EQ(p->GetPointCount(), 0);
    EXPECT_EQ(Notices() - n, 2);
}

TEST_F(GraphicElementTest, CopyingPointsPutsTheSourcesFirstWithANoticeEach) {
    auto pSource = WithValues(44, {1, 2, 3, 4});
    pSource->InsertPoint(m_status, 1, 1, 0);
    pSource->InsertPoint(m_status, 2, 2, 1);
    auto pCopy = Make(44);
    pCopy->InsertPoint(m_status, 9, 9, 0);
    const int n = Notices();
    pCopy->CopyFrom(m_status, pSource.get());
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(ValuesOf(*pCopy), (Values{1, 2, 3, 4}));
    using P = std::pair<LONG, LONG>;
    // The copy adds to the target's points and does not replace them: (9, 9) is pushed behind the
    // two from the source. The plain values, by contrast, are overwritten.
    EXPECT_EQ(PointsOf(*pCopy), (std::vector<P>{{1, 1}, {2, 2}, {9, 9}}));
    // Both notices belong to the two points; overwriting the four values adds none.
    EXPECT_EQ(Notices() - n, 2);
    // Another kind is refused.
    auto pLine = Make(45);
    pLine->CopyFrom(m_status, pSource.get());
    // A mismatched kind gives WD_E_GENERAL here, unlike the WD_E_INVALID_ARG of most refusals in
    // these tests.
    EXPECT_EQ(m_status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(pLine->GetPointCount(), 0);
}

TEST_F(GraphicElementTest, TheDefaultTextFontFollowsTheOwnersKind) {
    CStatus s;
    // The two slots get different faces so that the name alone tells which slot a font index of 0
    // was resolved through: 14 under an owner of kind 64, 13 under m_owner.
    m_pDocument->SetFontSlot(s, 13, TestFont("Slot13", 8));
    m_pDocument->SetFontSlot(s, 14, TestFont("Slot14", 8));
    COwnerOfKind drawing64(64, m_pDocument.get());
    CGraphicElement under64(&drawing64, RECT{}, 0, 0, 0, CString());
    CGraphicElement underOther(&m_owner, RECT{}, 0, 0, 0, CString());
    EXPECT_STREQ(under64.GetFont(s)->lfFaceName, "Slot14");
    EXPECT_STREQ(underOther.GetFont(s)->lfFaceName, "Slot13");
    underOther.SetFont(s, TestFont("Own", 10));
    EXPECT_EQ(s, 0);
    EXPECT_STREQ(underOther.GetFont(s)->lfFaceName, "Own");
    EXPECT_EQ(m_owner.m_nNotices, 1);
    // An empty face name is the default font.
    underOther.SetFont(s, TestFont("", 10));
    EXPECT_EQ(underOther.GetFontIndex(), 0);
    // An index past the table reads as font 0.
    CGraphicElement stray(&m_owner, RECT{}, 0, 0, 999, CString());
    EXPECT_EQ(stray.GetFont(s), m_pDocument->GetFont(0));
}

TEST_F(GraphicElementTest, CopyingATextCarriesItsFontIntoTheOtherDocument) {
    CGraphicElement source(&m_owner, RECT{1, 2, 3, 4}, 5, 6, m_pDocument->AddFont(TestFont("Serif", 12)),
                           CString("T"));
    CModelDocument other(&m_engine, "mem:other");
    CTestObject otherOwner(2, FALSE, &other);
    const int nSourceFonts = m_pDocument->GetFontCount();
    const int nFonts = other.GetFontCount();
    std::unique_ptr<CGraphicElement> pCopy = source.CopyFor(&otherOwner, m_status);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetText(), "T");
    // The font index is not among a text's values, so this equality holds even if the two
    // documents keep the font at different places in their tables.
    EXPECT_EQ(ValuesOf(*pCopy), ValuesOf(source));
    // The copy adds the missing font to the receiving document and leaves the source's table as it
    // was. The new owner gets no notice for being copied to.
    EXPECT_EQ(other.GetFontCount(), nFonts + 1);
    EXPECT_EQ(m_pDocument->GetFontCount(), nSourceFonts);
    EXPECT_STREQ(pCopy->GetFont(m_status)->lfFaceName, "Serif");
    EXPECT_EQ(otherOwner.m_nNotices, 0);
    // The default font stays the default font.
    CGraphicElement plain(&m_owner, RECT{}, 0, 0, 0, CString());
    EXPECT_EQ(plain.CopyFor(&otherOwner, m_status)->GetFontIndex(), 0);
    // A full font table refuses the copy.
    for (int i = other.GetFontCount(); i < 16384; ++i)
        ASSERT_GE(other.AddFont(TestFont("Fill", i + 1)), 0);
    // The font is new to the full table, so the copy has nowhere to put it. It must fail outright
    // rather than return a text with some other font.
    CGraphicElement newFont(&m_owner, RECT{}, 0, 0, m_pDocument->AddFont(TestFont("New", 3)), CString());
    EXPECT_EQ(newFont.CopyFor(&otherOwner, m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
}

TEST_F(GraphicElementTest, APictureCopyOwnsItsOwnBytes) {
    const BYTE data[] = {9, 8, 7};
    auto pSource = std::make_unique<CGraphicElement>(&m_owner, RECT{1, 2, 3, 4}, 5, 6, 7, 8, 3, data);
    auto pCopy = pSource->CopyFor(&m_owner, m_status);
    ASSERT_NE(pCopy, nullptr);
    // The source is destroyed before the copy's bytes are read, so a copy that merely pointed at
    // them would be caught.
    pSource.reset();
    EXPECT_EQ(pCopy->GetPicture(), (Bytes{9, 8, 7}));
    EXPECT_EQ(ValuesOf(*pCopy), (Values{1, 2, 3, 4, 5, 6, 7, 8}));
    const BYTE more[] = {1};
    // SetData replaces the old bytes entirely, three becoming one, and sends no notice; neither
    // did the copy.
    pCopy->SetData(more, 1);
    EXPECT_EQ(pCopy->GetPicture(), (Bytes{1}));
    EXPECT_EQ(Notices(), 0);
}

TEST_F(GraphicElementTest, GroupFactoriesDeleteAndIterate) {
    auto pGroup = Make(48);
    const BYTE data[] = {1};
    // The order matters: entry i must make kind 40 + i, as the loop below checks, and later lines
    // pick children by these positions.
    const std::vector<std::function<CGraphicElement*(CStatus&)>> adds = {
        [&](CStatus& s) { return pGroup->AddRect(s, 1, 2, 3, 4, 5, 6, 7, 8); },
        [&](CStatus& s) { return pGroup->AddLine(s, 1, 2, 3, 4, 5, 6); },
        [&](CStatus& s) {
            return pGroup->AddArc(s, RECT{1, 2, 3, 4}, 5, 6, 7, 8, 9, 10);
        },
        [&](CStatus& s) {
            return pGroup->AddEllipse(s, RECT{1, 2, 3, 4}, 5, 6, 7, 8);
        },
        [&](CStatus& s) { return pGroup->AddPolygon(s, 1, 2, 3, 4); },
        [&](CStatus& s) { return pGroup->AddPolyline(s, 1, 2); },
        [&](CStatus& s) {
            return pGroup->AddText(s, "x", RECT{1, 2, 3, 4}, 5, 6, TestFont("Serif", 5));
        },
        [&](CStatus& s) {
            return pGroup->AddPicture(s, RECT{1, 2, 3, 4}, 5, 6, 7, 8, 1, data);
        },
        [&](CStatus& s) { return pGroup->AddGroup(s, 1, 2); },
    };
    std::vector<CGraphicElement*> children;
    for (size_t i = 0; i < adds.size(); ++i) {
        CStatus s(WD_E_GENERAL);
        children.push_back(adds[i](s));
        ASSERT_NE(children.back(), nullptr);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(children.back()->Kind(), 40 + static_cast<int>(i));
        // A child's owner is the group and not the group's own owner. Notices therefore climb one
        // level at a time.
        EXPECT_EQ(children.back()->GetOwnerObject(s), pGroup.get());
    }
    // Each of the nine adds notified once, passed on by the group to m_owner.
    EXPECT_EQ(Notices(), 9);
    EXPECT_EQ(ValuesOf(*children[2]), (Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_STREQ(children[6]->GetFont(m_status)->lfFaceName, "Serif");
    // A change deep in the nest reaches the owner.
    children[8]->AddLine(m_status, 0, 0, 0, 0, 0, 0)->SetPoint1(m_status, 1, 1);
    EXPECT_EQ(Notices(), 11);

    // Deleting a child sends no notice. It also ends the life of children[1], so that entry is
    // dropped before the lists are compared.
    pGroup->DeleteChild(m_status, children[1]);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(Notices(), 11);
    // Kind 0 walks all children, in the order they were added.
    CKindIter iter(pGroup.get(), 0);
    std::vector<CGraphicElement*> walked;
    for (CGraphicElement* p = iter.Next(m_status); p != nullptr; p = iter.Next(m_status))
        walked.push_back(p);
    EXPECT_EQ(m_status.GetCode(), WD_E_END_OF_ITERATION);
    children.erase(children.begin() + 1);
    EXPECT_EQ(walked, children);
    // After the erase the inner group has moved from position 8 to 7. Its line is refused because
    // DeleteChild looks at direct children alone, and the eight that are left stay.
    pGroup->DeleteChild(m_status, children[7]->GetChild(0)); // a grandchild is no child
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(pGroup->GetChildCount(), 8);
    EXPECT_EQ(CKindIter(pGroup.get(), 14).Next(m_status), children[0]);
    EXPECT_EQ(CKindIter(pGroup.get(), 3).Next(m_status), nullptr);
    // Only a group makes children.
    EXPECT_EQ(Make(40)->AddLine(m_status, 0, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
}

TEST_F(GraphicElementTest, AGroupCopyIsDeep) {
    auto pSource = Make(48);
    pSource->SetPosition(m_status, 3, 4);
    CGraphicElement* pPolygon = pSource->AddPolygon(m_status, 1, 2, 3, 4);
    pPolygon->InsertPoint(m_status, 5, 5, 0);
    pSource->AddGroup(m_status, 7, 8)->AddPolyline(m_status, 1, 1)->InsertPoint(m_status, 6, 6, 0);
    CTestObject otherOwner(2, FALSE, m_pDocument.get());
    auto pCopy = pSource->CopyFor(&otherOwner, m_status);
    ASSERT_NE(pCopy, nullptr);
    // Comparing the saved bytes covers the whole nest at once, including the points of the inner
    // polyline.
    EXPECT_EQ(SaveBytes(*pCopy), SaveBytes(*pSource));
    EXPECT_EQ(ValuesOf(*pCopy), (Values{3, 4}));
    ASSERT_EQ(pCopy->GetChildCount(), 2);
    EXPECT_NE(pCopy->GetChild(0), pPolygon);
    // The nested polyline must belong to the copied inner group; an owner still pointing into the
    // source would send its notices to the wrong place.
    EXPECT_EQ(pCopy->GetChild(1)->GetChild(0)->GetOwnerObject(m_status), pCopy->GetChild(1));
    // Growing the copy's polygon must leave the source's at one point, which shows that the lists
    // are separate.
    pCopy->GetChild(0)->InsertPoint(m_status, 1, 1, 0);
    EXPECT_EQ(pPolygon->GetPointCount(), 1);
}

TEST_F(GraphicElementTest, AGroupTakesANameWithANoticeAndNoOtherKindDoes) {
    auto pGroup = Make(48);
    const int nBefore = Notices();
    pGroup->SetGroupName(m_status, "Ground");
    EXPECT_EQ(m_status.GetCode(), 0u);
    EXPECT_EQ(pGroup->GetName(m_status), CString("Ground"));
    EXPECT_EQ(Notices(), nBefore + 1);
    auto pLine = Make(41);
    pLine->SetGroupName(m_status, "x");
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    // The refused name on a line sends no notice.
    EXPECT_EQ(Notices(), nBefore + 1);
}

// --- Property tables ---

std::vector<UINT> IdsOf(int nKind) {
    std::vector<UINT> ids;
    // A table has no stored length; it ends at the row whose type is WD_TYPE_NONE.
    for (const CPropertyDesc* p = CKindTable::Get(nKind).pProperties; p->nType != WD_TYPE_NONE; ++p)
        ids.push_back(p->nNameId);
    return ids;
}

// The order counts as much as the content, and it does not follow the ids: 3469 comes before 3468
// where a kind has both.
TEST_F(GraphicElementTest, EachKindListsItsPropertiesInOrder) {
    EXPECT_EQ(IdsOf(40), (std::vector<UINT>{3463, 3464, 3465, 3466, 3467, 3469, 3468, 3470}));
    EXPECT_EQ(IdsOf(41), (std::vector<UINT>{3471, 3472, 3473, 3474, 3467, 3469}));
    EXPECT_EQ(IdsOf(42), (std::vector<UINT>{3475, 3476, 3477, 3478, 3471, 3472, 3473, 3474, 3467, 3469}));
    EXPECT_EQ(IdsOf(43), (std::vector<UINT>{3475, 3476, 3477, 3478, 3467, 3469, 3468, 3470}));
    EXPECT_EQ(IdsOf(44), (std::vector<UINT>{3467, 3469, 3468, 3470}));
    EXPECT_EQ(IdsOf(45), (std::vector<UINT>{3467, 3469}));
    EXPECT_EQ(IdsOf(46), (std::vector<UINT>{3475, 3476, 3477, 3478, 3479, 3819, 3820, 3482}));
    EXPECT_EQ(IdsOf(47), (std::vector<UINT>{3475, 3476, 3477, 3478, 3454, 3455}));
    EXPECT_EQ(IdsOf(48), (std::vector<UINT>{3454, 3455}));
}

// Gives null when the kind does not list the id. The callers use the result at once, so they must
// ask for ids from the kind's own table.
const CPropertyDesc* Row(int nKind, UINT nId) {
    for (const CPropertyDesc* p = CKindTable::Get(nKind).pProperties; p->nType != WD_TYPE_NONE; ++p) {
        if (p->nNameId == nId)
            return p;
    }
    return nullptr;
}

TEST_F(GraphicElementTest, PropertiesReadAndSetTheirFields) {
    auto pRect = WithValues(40, {1, 2, 3, 4, 5, 6, 7, 8});
    auto pArc = WithValues(42, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    auto pPicture = std::make_unique<CGraphicElement>(&m_owner, RECT{10, 20, 30, 40}, 5, 6, 7, 8, 0, nullptr);
    auto pGroup = WithValues(48, {3, 4});
    auto pText = std::make_unique<CGraphicElement>(&m_owner, RECT{1, 2, 3, 4}, 5, 6, 0, CString("a"));
    CStatus s;
    // Coordinates of the shapes are read-only.
    Row(40, 3463)->SetIntB(s, pRect.get(), 99);
    EXPECT_EQ(s.GetCode(), WD_E_READ_ONLY_PROPERTY);
    EXPECT_EQ(pRect->GetValue(0), 1);
    // Ids run left, right, top, bottom, while the values are stored left, top, right, bottom. So
    // 3476 reads value 2 and 3477 reads value 1.
    EXPECT_EQ(Row(42, 3476)->GetIntB(pArc.get(), s), 3);      // right
    EXPECT_EQ(Row(42, 3477)->GetIntB(pArc.get(), s), 2);      // top
    EXPECT_EQ(Row(42, 3473)->GetIntB(pArc.get(), s), 7);      // end x
    EXPECT_EQ(Row(40, 3468)->GetEnum(10, pRect.get(), s), 7); // fill style
    Row(40, 3470)->SetEnum(s, 11, pRect.get(), 12);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(pRect->GetValue(7), 12);
    // The picture's rectangle takes any value, also an inverted one.
    const int n = Notices();
    // The right edge goes to 0 while the left stays at 10, and nothing swaps or clamps them.
    Row(47, 3476)->SetIntB(s, pPicture.get(), 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(ValuesOf(*pPicture), (Values{10, 20, 0, 40, 5, 6, 7, 8}));
    Row(47, 3455)->SetIntB(s, pPicture.get(), -1);
    EXPECT_EQ(pPicture->GetValue(5), -1);
    // The group's offset.
    Row(48, 3454)->SetIntB(s, pGroup.get(), 10);
    EXPECT_EQ(ValuesOf(*pGroup), (Values{10, 4}));
    Row(48, 3455)->SetIntB(s, pGroup.get(), 11);
    EXPECT_EQ(ValuesOf(*pGroup), (Values{10, 11}));
    // Two sets on the picture and two on the group, one notice each.
    EXPECT_EQ(Notices() - n, 4);
    // The text and its font.
    pText->SetPropertyText(s, "Text", "changed");
    EXPECT_EQ(s, 0);
    EXPECT_EQ(pText->GetText(), "changed");
    const LOGFONT mono = TestFont("Mono", 9);
    Row(46, 3482)->SetLogFont(s, pText.get(), &mono);
    EXPECT_EQ(s, 0);
    EXPECT_STREQ(Row(46, 3482)->GetLogFont(pText.get(), s)->lfFaceName, "Mono");
    Row(46, 3819)->SetIntB(s, pText.get(), 1);
    // The text's position is read-only through its property row, yet SetCoordinate can change it,
    // as the next test does with 3820.
    EXPECT_EQ(s.GetCode(), WD_E_READ_ONLY_PROPERTY);
    EXPECT_EQ(Row(46, 3478)->GetIntB(pText.get(), s), 4); // bottom
}

TEST_F(GraphicElementTest, SetCoordinateReplacesOneValueThroughItsSetter) {
    struct Case {
        int nKind;
        UINT nId;
        int nIndex;
    };
    // nIndex is the value that the id must land on. The right edge 3476 goes to value 2 and the
    // top 3477 to value 1.
    const std::vector<Case> cases = {
        {40, 3463, 0}, {40, 3466, 3}, {41, 3471, 0}, {41, 3474, 3}, {42, 3475, 0},
        {42, 3476, 2}, {42, 3477, 1}, {42, 3478, 3}, {42, 3472, 5}, {42, 3473, 6},
        {43, 3476, 2}, {46, 3820, 5}, {47, 3475, 0}, {47, 3454, 4}, {48, 3455, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nKind << " " << c.nId);
        auto p = Make(c.nKind);
        Values expected = ValuesOf(*p);
        // Just the one expected value is changed, so a setter that disturbed the other coordinates
        // while rewriting them would fail the comparison.
        expected[static_cast<size_t>(c.nIndex)] = -77;
        const int n = Notices();
        p->SetCoordinate(m_status, c.nId, -77);
        EXPECT_EQ(m_status, 0);
        EXPECT_EQ(ValuesOf(*p), expected);
        EXPECT_EQ(Notices() - n, 1);
    }
    // Being listed among a kind's properties is not enough: 3475 is in the text's table and 3467
    // in the polygon's, and both are refused here. The other two are coordinates of a different
    // kind.
    for (auto [nKind, nId] :
         std::vector<std::pair<int, UINT>>{{41, 3463}, {40, 3475}, {46, 3475}, {44, 3467}}) {
        auto p = Make(nKind);
        p->SetCoordinate(m_status, nId, 1);
        EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG) << nKind << " " << nId;
    }
}

TEST_F(GraphicElementTest, FillPointSettersAndTheirRefusals) {
    auto p = WithValues(83, {1, 2, 3, 4});
    p->SetPosition(m_status, 5, 6);
    p->SetFillStyle(m_status, 7);
    p->SetFillPattern(m_status, 8);
    EXPECT_EQ(ValuesOf(*p), (Values{5, 6, 7, 8}));
    // SetPosition writes both coordinates but notifies once, so three setters make three notices.
    // The two refused calls below add none.
    EXPECT_EQ(Notices(), 3);
    p->SetPenStyle(m_status, 1);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    p->SetRect(m_status, 1, 1, 1, 1);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(ValuesOf(*p), (Values{5, 6, 7, 8}));
    EXPECT_EQ(Notices(), 3);
}

} // namespace

TEST_F(GraphicElementTest, StyleFieldsReadAsTheyAreSetAndAnOwnersColourComesFromItsContainer) {
    // Kinds keep the fields they keep; another reads 0.
    auto pRect = WithValues(WD_KIND_GRAPHIC40, {0, 0, 9, 9, 1, 2, 3, 4});
    auto pLine = WithValues(WD_KIND_GRAPHIC41, {0, 0, 9, 9, 1, 2});
    // Fields 1 to 4 are the styles that follow the four coordinates, filled here with 1 to 4 so
    // that each field reads its own number. The line keeps two of them, and asking for 3 or 4
    // gives 0 and not an error.
    for (int nField = 1; nField <= 4; ++nField) {
        EXPECT_EQ(pRect->GetField(nField), nField);
        EXPECT_EQ(pLine->GetField(nField), nField <= 2 ? nField : 0) << nField;
    }
    EXPECT_EQ(pRect->GetField(5), 0);
    // Through its groups, an element takes its container's colour; other owners give the default.
    CDrawing drawing(m_pDocument.get(), "D", 33);
    CStatus status;
    drawing.SetColour(status, 7);
    CGraphicElement* pGroup = drawing.AddElement48(status, 0, 0);
    ASSERT_NE(pGroup, nullptr);
    CGraphicElement* pInner = pGroup->AddGroup(status, 0, 0);
    ASSERT_NE(pInner, nullptr);
    CGraphicElement* pDeep = pInner->AddLine(status, 0, 0, 1, 1, 0, 0);
    ASSERT_NE(pDeep, nullptr);
    // The search climbs from the line through two groups to the drawing, whose colour was set to
    // 7.
    EXPECT_EQ(pDeep->GetOwnerColour(), 7);
    EXPECT_EQ(pRect->GetOwnerColour(), WD_CONTAINER_COLOUR) << "an owner that is no container";
}
