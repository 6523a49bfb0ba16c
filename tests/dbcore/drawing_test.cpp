/*
 * Takes drawings through their life in a document: making them by kind, appending and walking
 * graphic elements, bounds, labels, copying and deletion. Drawings are made through the document,
 * which keeps an entry with a changed flag for each by name; MarksChanged clears that flag, runs a
 * step and reads it again. The kind table is shared by the whole program, so the fixture registers
 * the real creators before it makes its first drawing. Elements, fonts and labels are then checked
 * from the drawing's side and from the document's.
 */
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_item.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <typeinfo>

namespace {

// The kinds that CDrawing::CreateElement is registered for. The tests use 36 and 24 as examples of
// kinds that are refused.
const int s_kinds[] = {33, 34, 35, 64, 75, 76};

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other tests of this program put test objects in the drawing kinds' slots.
        for (int nKind : s_kinds)
            CKindTable::SetCreator(nKind, CDrawing::CreateElement);
        m_pDocument = std::make_unique<CModelDocument>(&m_engine, "mem:test");
        m_pDrawing = MakeDrawing(33, "D1");
        // A fatal failure in SetUp keeps gtest from running the test body, which uses m_pDrawing
        // without checking it.
        ASSERT_NE(m_pDrawing, nullptr);
    }
    CDrawing* MakeDrawing(int nKind, const char* name) {
        CModelObject* p = m_pDocument->CreateDrawing(m_status, nKind, name);
        // ASSERT macros need a function returning void, so this one goes on after a failure and
        // the caller checks the pointer. The cast below gives null for an object of another class
        // as well.
        EXPECT_EQ(m_status, 0);
        return dynamic_cast<CDrawing*>(p);
    }
    // Entries are found by name, so a drawing that is not in the document's collection must not be
    // passed to MarksChanged or used here.
    CNameRegistryEntry* Entry(const CDrawing* pDrawing) {
        return m_pDocument->GetDrawings()->Lookup(pDrawing->Name());
    }
    // Clears the drawing's pending flag, runs the step and answers whether it set the flag again.
    bool MarksChanged(const std::function<void()>& step) {
        // Clearing the flag has its own status, so that m_status afterwards holds the result of
        // the step.
        CStatus s;
        m_pDocument->GetDrawings()->ClearFlag(s, m_pDrawing->Name());
        step();
        return Entry(m_pDrawing)->changed != 0;
    }

    // Members are destroyed in reverse order: the document goes before the engine it was given.
    CModelEngine m_engine;
    std::unique_ptr<CModelDocument> m_pDocument;
    // Owned by the document, not by the fixture.
    CDrawing* m_pDrawing = nullptr;
    CStatus m_status;
};

LOGFONT Font(const char* face, LONG height) {
    LOGFONT lf = DefaultLogFont();
    // The name is zeroed first because strncpy adds no terminator when it fills its limit; copying
    // at most LF_FACESIZE - 1 characters then leaves a zero at the end.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = height;
    return lf;
}

// RECT has no comparison of its own. The tests call this inside EXPECT_TRUE, since gtest's
// templates would not find an operator in this unnamed namespace.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Compares just the height and the face name; a null font, as for an unknown index, is unequal.
bool SameFont(const LOGFONT* a, const LOGFONT& b) {
    return a != nullptr && a->lfHeight == b.lfHeight && std::strcmp(a->lfFaceName, b.lfFaceName) == 0;
}

std::vector<int32_t> ValuesOf(const CGraphicElement* p) {
    std::vector<int32_t> values;
    for (int i = 0; i < p->GetValueCount(); ++i)
        values.push_back(p->GetValue(i));
    return values;
}

// An element of kind 48 that counts its living objects. The count is static and runs across tests,
// so each user must bring it back to 0.
class CCountedGraphic : public CGraphicElement {
public:
    explicit CCountedGraphic(CModelObject* pOwner) : CGraphicElement(pOwner, 48, {1, 2}) { ++s_nLive; }
    ~CCountedGraphic() override { --s_nLive; }
    static inline int s_nLive = 0;
};

TEST_F(DrawingTest, EachKindIsMadeAsItsClassThroughTheCollection) {
    const std::vector<std::pair<int, const std::type_info*>> cases = {
        {33, &typeid(CDrawing33)}, {34, &typeid(CDrawing34)}, {35, &typeid(CDrawing35)},
        {64, &typeid(CDrawing64)}, {75, &typeid(CDrawing75)}, {76, &typeid(CDrawing76)}};
    for (const auto& [nKind, pType] : cases) {
        SCOPED_TRACE(nKind);
        CString name;
        name.Format("K%d", nKind);
        CDrawing* p = MakeDrawing(nKind, name);
        ASSERT_NE(p, nullptr);
        // typeid on the dereferenced pointer gives the class of the object itself, not CDrawing.
        EXPECT_EQ(typeid(*p), *pType);
        // Kind 64 is the one drawing class that does not derive from CDrawingKindBase.
        EXPECT_EQ(dynamic_cast<CDrawingKindBase*>(p) != nullptr, nKind != 64);
        EXPECT_EQ(p->Kind(), nKind);
        EXPECT_EQ(p->GetName(m_status), name);
        EXPECT_EQ(p->GetDocument(m_status), m_pDocument.get());
        EXPECT_EQ(p->GetOwner(m_status), m_pDocument.get());
        EXPECT_EQ(Entry(p)->object, p);
        EXPECT_EQ(p->GetElementCount(), 0);
        EXPECT_EQ(m_pDocument->FindLoaded(nKind, name, m_status), p);
    }
    EXPECT_EQ(CDrawing::CreateOfKind(m_pDocument.get(), "X", 36), nullptr);
    EXPECT_EQ(m_pDocument->CreateDrawing(m_status, 24, "T"), nullptr);
}

TEST_F(DrawingTest, APlainContainerReadsOnlyTheKindsAContainerIsStoredAs) {
    CGraphicContainer container(m_pDocument.get(), "C");
    // The first byte of a saved container is its kind. One good record is patched there for each
    // case, so nothing but the kind differs between them.
    const Bytes record = WriteToBytes([&](CFile* pFile) { container.Save(m_status, pFile); });
    ASSERT_EQ(record.at(0), WD_KIND_GRAPHIC_CONTAINER);
    for (BYTE nKind : {BYTE{2}, BYTE{30}, BYTE{1}, BYTE{24}, BYTE{33}, BYTE{40}, BYTE{84}}) {
        SCOPED_TRACE(int(nKind));
        Bytes bytes = record;
        bytes[0] = nKind;
        CGraphicContainer read(m_pDocument.get(), "R");
        const bool bContainerKind = nKind == 2 || nKind == 30;
        CBytesFile file(bytes);
        read.Load(m_status, &file);
        EXPECT_EQ(m_status.GetCode(), bContainerKind ? 0u : WD_E_BAD_KIND_LOADED);
        // A refused record leaves the reader with the kind it was made with, 2.
        EXPECT_EQ(read.Kind(), bContainerKind ? nKind : 2);
    }
}

TEST_F(DrawingTest, EachFactoryAppendsItsElementWithItsValues) {
    const RECT r{1, 2, 3, 4};
    struct Case {
        int nKind;
        std::function<CGraphicElement*(CStatus&)> add;
        std::vector<int32_t> values;
    };
    CDrawing& d = *m_pDrawing;
    // The elements are appended in this order, which the checks after the loop count on: index 6
    // is the text element and 7 the picture.
    const std::vector<Case> cases = {
        {40, [&](CStatus& s) { return d.AddElement40(s, 1, 2, 3, 4, 5, 6, 7, 8); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {41, [&](CStatus& s) { return d.AddElement41(s, -1, -2, 3, 4, 5, 6); }, {-1, -2, 3, 4, 5, 6}},
        {42,
         [&](CStatus& s) { return d.AddElement42(s, r, 5, 6, 7, 8, 9, 10); },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {43, [&](CStatus& s) { return d.AddElement43(s, r, 5, 6, 7, 8); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {44, [&](CStatus& s) { return d.AddElement44(s, 9, 8, 7, 6); }, {9, 8, 7, 6}},
        {45, [&](CStatus& s) { return d.AddElement45(s, INT32_MIN, INT32_MAX); }, {INT32_MIN, INT32_MAX}},
        {46,
         [&](CStatus& s) { return d.AddElement46(s, r, 20, 30, Font("Serif", 12), "U1"); },
         {1, 2, 3, 4, 20, 30}},
        {47,
         [&](CStatus& s) {
             // The picture bytes are kept apart from the values and read through GetPicture; the
             // four values after the rectangle stay 0.
             return d.AddElement47(s, r, {0xAB, 0xCD});
         },
         {1, 2, 3, 4, 0, 0, 0, 0}},
        {48, [&](CStatus& s) { return d.AddElement48(s, 11, 12); }, {11, 12}},
        {83, [&](CStatus& s) { return d.AddElement83(s, 13, 14, 15, 16); }, {13, 14, 15, 16}},
    };
    int nCount = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        CGraphicElement* p = nullptr;
        CStatus status;
        // Starts as an error, so the 0 expected below shows that the factory sets the status on
        // success too.
        status = WD_E_GENERAL;
        EXPECT_TRUE(MarksChanged([&] { p = c.add(status); }));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(status, 0);
        ASSERT_EQ(d.GetElementCount(), ++nCount);
        EXPECT_EQ(d.GetElement(nCount - 1), p);
        EXPECT_EQ(p->Kind(), c.nKind);
        EXPECT_EQ(ValuesOf(p), c.values);
        EXPECT_EQ(p->GetOwnerObject(m_status), &d);
        EXPECT_EQ(p->GetDocument(m_status), m_pDocument.get());
    }
    // Text, font and picture do not appear among the numeric values, so they are read through
    // their own getters.
    const CGraphicElement* pText = d.GetElement(6);
    EXPECT_EQ(pText->GetText(), "U1");
    EXPECT_TRUE(SameFont(m_pDocument->GetFont(pText->GetFontIndex()), Font("Serif", 12)));
    RECT rText{};
    pText->GetRect(rText);
    EXPECT_TRUE(rText == r);
    EXPECT_EQ(d.GetElement(7)->GetPicture(), (std::vector<BYTE>{0xAB, 0xCD}));
}

TEST_F(DrawingTest, TextGraphicsShareTheDocumentFontTable) {
    const RECT r{0, 0, 10, 10};
    CGraphicElement* p1 = m_pDrawing->AddElement46(m_status, r, 0, 0, Font("Mono", 9), "A");
    CGraphicElement* p2 = m_pDrawing->AddElement46(m_status, r, 0, 0, Font("Mono", 9), "B");
    CGraphicElement* p3 = m_pDrawing->AddElement46(m_status, r, 0, 0, Font("Mono", 11), "C");
    EXPECT_EQ(p1->GetFontIndex(), p2->GetFontIndex());
    EXPECT_NE(p1->GetFontIndex(), p3->GetFontIndex());
    // Two of the three are "Mono" 9 and "Mono" 11; the remaining one was in the table before. "A"
    // and "B" share an entry because their fonts are equal.
    EXPECT_EQ(m_pDocument->GetFontCount(), 3);
}

TEST_F(DrawingTest, TextGraphicRefusedWhenTheFontTableIsFull) {
    // The heights differ for each font because an equal one would reuse an entry and not fill the
    // table, whose limit is 16384.
    for (int i = m_pDocument->GetFontCount(); i < 16384; ++i)
        ASSERT_GE(m_pDocument->AddFont(Font("Fill", i + 1)), 0);
    CStatus status;
    // Height -5 matches no entry, so it would need a new one. The refusal comes without an element
    // being appended, as the count shows.
    EXPECT_EQ(m_pDrawing->AddElement46(status, RECT{}, 0, 0, Font("Fill", -5), "X"), nullptr);
    EXPECT_EQ(status, WD_E_INVALID_ARG);
    EXPECT_EQ(m_pDrawing->GetElementCount(), 0);
}

TEST_F(DrawingTest, ElementIteratorYieldsInDrawingOrderThenEnds) {
    CGraphicElement* a = m_pDrawing->AddElement48(m_status, 1, 1);
    CGraphicElement* b = m_pDrawing->AddElement41(m_status, 0, 0, 1, 1, 0, 0);
    CGraphicElement* c = m_pDrawing->AddElement83(m_status, 0, 0, 0, 0);
    // Each of these filter values lets the three elements through, although they are of different
    // kinds.
    for (int nFilter : {0, 10, 14, 18}) {
        SCOPED_TRACE(nFilter);
        std::unique_ptr<CElementIter> pIter = m_pDrawing->CreateElementIterator(m_status, nFilter);
        EXPECT_EQ(m_status, 0);
        CStatus s;
        EXPECT_EQ(pIter->Next(s), a);
        EXPECT_EQ(pIter->Next(s), b);
        EXPECT_EQ(pIter->Next(s), c);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(pIter->Next(s), nullptr);
        EXPECT_EQ(s, WD_E_END_OF_ITERATION);
        // Asking again after the end keeps answering null; the iterator does not start over.
        EXPECT_EQ(pIter->Next(s), nullptr);
    }
    for (int nFilter : {1, 9, 19, -1}) {
        SCOPED_TRACE(nFilter);
        CStatus s;
        // A filter that selects nothing still gives an iterator, which ends at once, so the result
        // can be used without a null check.
        EXPECT_EQ(m_pDrawing->CreateElementIterator(m_status, nFilter)->Next(s), nullptr);
        EXPECT_EQ(s, WD_E_END_OF_ITERATION);
    }
}

TEST_F(DrawingTest, BoundsKindAndSource) {
    EXPECT_TRUE(m_pDrawing->GetBounds(m_status) == (RECT{0, 0, 0, 0}));
    EXPECT_TRUE(MarksChanged([&] { m_pDrawing->SetBounds(m_status, -10, 20, 300, 400); }));
    EXPECT_TRUE(m_pDrawing->GetBounds(m_status) == (RECT{-10, 20, 300, 400}));

    CGraphicContainer plain(m_pDocument.get(), "C");
    EXPECT_EQ(plain.Kind(), WD_KIND_GRAPHIC_CONTAINER);
    EXPECT_EQ(plain.GetColour(), 48);
    EXPECT_TRUE(plain.GetBounds(m_status) == (RECT{0, 0, 0, 0}));
    // 0x11E cut to 8 bits is 0x1E, which is 30, the other kind a container is stored as.
    plain.SetKind(m_status, 0x11E); // stored in 8 bits
    EXPECT_EQ(plain.Kind(), 0x1E);

    // Until a source is set, the library name is the path of the drawing's document.
    EXPECT_EQ(m_pDrawing->GetLibraryName(m_status), "mem:test");
    m_pDrawing->SetSource("other.dsn");
    EXPECT_EQ(m_pDrawing->GetLibraryName(m_status), "other.dsn");
}

TEST_F(DrawingTest, Labels) {
    CStatus s;
    // A drawing without labels still answers an iterator, one that ends on the first call.
    std::unique_ptr<CDbIterator> pEmpty = m_pDrawing->CreateLabelIterator(s);
    EXPECT_EQ(pEmpty->GetIteratorKind(), 11);
    EXPECT_EQ(pEmpty->Next(s), nullptr);
    EXPECT_EQ(s, WD_E_END_OF_ITERATION);

    CPropertyItem* pItem = nullptr;
    EXPECT_TRUE(MarksChanged(
        [&] { pItem = m_pDrawing->AddLabel(m_status, "Value", 5, -6, 2, Font("Sans", 14), 3); }));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pItem->GetOwner(), m_pDrawing);
    EXPECT_EQ(pItem->GetName(s), "Value");
    EXPECT_EQ(pItem->GetValue1(), 5);
    EXPECT_EQ(pItem->GetValue2(), -6);
    EXPECT_EQ(pItem->GetOrigin(), 2);
    EXPECT_EQ(pItem->GetColour(), 3);
    EXPECT_TRUE(SameFont(m_pDocument->GetFont(pItem->GetFontIndex()), Font("Sans", 14)));

    // The copy is a separate item, appended after the original, as the walk below shows.
    CPropertyItem* pCopy = nullptr;
    EXPECT_TRUE(MarksChanged([&] { pCopy = m_pDrawing->AddLabelCopy(m_status, *pItem); }));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pItem);
    EXPECT_EQ(pCopy->GetName(s), "Value");
    EXPECT_EQ(pCopy->GetFlags(), pItem->GetFlags());

    std::unique_ptr<CDbIterator> pIter = m_pDrawing->CreateLabelIterator(s);
    EXPECT_EQ(pIter->Next(s), pItem);
    EXPECT_EQ(pIter->Next(s), pCopy);
    EXPECT_EQ(pIter->Next(s), nullptr);
    EXPECT_EQ(s, WD_E_END_OF_ITERATION);
}

TEST_F(DrawingTest, DestructorDeletesElementsAndSignals) {
    // CTestObject keeps a live count of its own, which must be unchanged once the drawing and its
    // signal are gone.
    const int nItemsBefore = CTestObject::s_nLive;
    {
        // CreateOfKind gives the drawing to the caller and enters it in no collection, so the end
        // of this block destroys it.
        std::unique_ptr<CDrawing> pDrawing = CDrawing::CreateOfKind(m_pDocument.get(), "Free", 75);
        pDrawing->AppendElement(std::make_unique<CCountedGraphic>(pDrawing.get()));
        pDrawing->AppendElement(std::make_unique<CCountedGraphic>(pDrawing.get()));
        pDrawing->AddSignal(m_status, "S", 4, 0, 0, 1, 1, 1, -1);
        EXPECT_EQ(CCountedGraphic::s_nLive, 2);
    }
    EXPECT_EQ(CCountedGraphic::s_nLive, 0);
    EXPECT_EQ(CTestObject::s_nLive, nItemsBefore);

    // The document's delete takes the drawing and its elements with it.
    m_pDrawing->AppendElement(std::make_unique<CCountedGraphic>(m_pDrawing));
    // This deletes the drawing, so m_pDrawing must not be used after it.
    m_pDocument->RemoveDrawingEntry(m_status, m_pDrawing);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(CCountedGraphic::s_nLive, 0);
}

TEST_F(DrawingTest, CopyTakesElementsBoundsAndLabels) {
    const RECT r{1, 2, 3, 4};
    m_pDrawing->AddElement41(m_status, 1, 2, 3, 4, 5, 6);
    m_pDrawing->AddElement46(m_status, r, 7, 8, Font("Serif", 20), "Text");
    m_pDrawing->SetBounds(m_status, 0, 0, 500, 400);
    m_pDrawing->AddLabel(m_status, "Value", 1, 2, 1, Font("Sans", 9), 0);

    // The copy is entered in the same document under a new name and belongs to it.
    auto* pCopy = dynamic_cast<CDrawing*>(m_pDocument->CopyDrawing(m_pDrawing, "D2", m_status));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(typeid(*pCopy), typeid(CDrawing33));
    ASSERT_EQ(pCopy->GetElementCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Elements are copied one by one: new objects with equal values that name the copy as
        // their owner.
        EXPECT_NE(pCopy->GetElement(i), m_pDrawing->GetElement(i));
        EXPECT_EQ(pCopy->GetElement(i)->GetOwnerObject(m_status), pCopy);
        EXPECT_EQ(ValuesOf(pCopy->GetElement(i)), ValuesOf(m_pDrawing->GetElement(i)));
    }
    EXPECT_EQ(pCopy->GetElement(1)->GetText(), "Text");
    EXPECT_TRUE(pCopy->GetBounds(m_status) == (RECT{0, 0, 500, 400}));
    ASSERT_EQ(pCopy->GetLabelCount(), 1);
    EXPECT_EQ(pCopy->GetLabel(0)->GetOwner(), pCopy);

    // Into another document the text graphic's font is entered in that document's table.
    CModelDocument other(&m_engine, "mem:other");
    // Made by the caller and declared after its document, so it is destroyed before it.
    std::unique_ptr<CDrawing> pForeign = CDrawing::CreateOfKind(&other, "F", 33);
    // Takes a place in the target's table first. A font index carried over unchanged from the
    // source would not lead to "Serif" there; the copy has to enter the font and use the new
    // index.
    other.AddFont(Font("Other", 5));
    pForeign->CopyFrom(m_status, m_pDrawing);
    EXPECT_EQ(m_status, 0);
    ASSERT_EQ(pForeign->GetElementCount(), 2);
    EXPECT_TRUE(SameFont(other.GetFont(pForeign->GetElement(1)->GetFontIndex()), Font("Serif", 20)));
}

} // namespace
