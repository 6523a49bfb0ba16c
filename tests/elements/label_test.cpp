// Labels of wires and buses as the page's own connectivity makes them: their records inside the
// wire's record in both layouts, the name rules of their owner, and their property rows.
#include "dbcore/document/model_document.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "page_test_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Two pages under separate owners, each owner with a document of its own, so that a label can be
// read back in its own document or in a foreign one with another font table.
class LabelTest : public ::testing::Test {
protected:
    LabelTest() {
        // Others' tests may leave their own connectivity installed.
        CPageConnectivity::Install(nullptr);
        // The rest of m_font stays zero from its initialiser; "DejaVu Sans" with its end mark
        // takes 12 of the 32 characters lfFaceName holds.
        std::strcpy(m_font.lfFaceName, "DejaVu Sans");
        m_font.lfHeight = -13;
        m_font.lfWeight = 700;
    }
    // The bounds are in place before a test adds a line, and the vertices these tests use, from
    // (0, 100) to (200, 20), lie inside them.
    void SetUp() override {
        for (CDrawingPage* p : {&m_page, &m_other})
            p->GetPointIndex().SetBounds({0, 0, 10000, 8000});
    }

    // A wire with vertices (10, 20) and (110, 20). The status is tested with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    CPolylineElement* Wire() {
        CStatus status;
        auto* p = static_cast<CPolylineElement*>(m_page.AddLineElement(status, {10, 20}, {110, 20}, 48));
        EXPECT_EQ(status.GetCode(), 0u);
        return p;
    }
    // The entry is taken as a model object first and then checked at run time, so something other
    // than a label comes back as null.
    static CLabel* LabelAt(CPolylineElement* p, int i) {
        return dynamic_cast<CLabel*>(static_cast<CModelObject*>(p->GetLabels().GetAt(i)));
    }
    // Returned as a std::string, so that comparisons look at the letters of the face and not at
    // the address of the font.
    static std::string Face(CLabel* p) {
        CStatus status;
        return p->GetFont(status)->lfFaceName;
    }

    LOGFONT m_font{};
    // The owners are declared ahead of the pages that hold their addresses: they are built first
    // and destroyed last.
    wd_test::CDocumentOwner m_owner;
    wd_test::CDocumentOwner m_otherOwner;
    CDrawingPage m_page{&m_owner, "Sheet 1"};
    CDrawingPage m_other{&m_otherOwner, "Sheet 1"};
};

} // namespace

// The arguments of AddLabel after the font are orientation and colour: RESET gets 1 and 5, CLK
// gets 2 and 7. All differ, so exchanged fields show.
TEST_F(LabelTest, AWiresLabelsRoundTripThroughBothLayouts) {
    CPolylineElement* w = Wire();
    CStatus status;
    // A null font leaves the label at font index 0, which the loop expects again after both loads.
    ASSERT_NE(w->AddLabel(status, "RESET", 20, 25, nullptr, 1, 5), nullptr);
    ASSERT_NE(w->AddLabel(status, "CLK", -30, 40, &m_font, 2, 7), nullptr);
    // The receiving document has another font first, so the index must be bound again there.
    LOGFONT first = m_font;
    std::strcpy(first.lfFaceName, "DejaVu Serif");
    m_otherOwner.m_document.AddFont(first);

    // The first pass is the design layout, read back on the wire's own page; the second is the
    // transfer layout, read on the page of the other document.
    for (bool bSecond : {false, true}) {
        SCOPED_TRACE(bSecond);
        CMemFile file;
        w->SaveInLayout(status, &file, bSecond);
        ASSERT_EQ(status.GetCode(), 0u);
        // Writing leaves the file position at the end, where the load would find nothing.
        file.SeekToBegin();
        // The transfer record goes to another document; the design record stays in its own.
        CWireElement back(bSecond ? &m_other : &m_page);
        back.LoadInLayout(status, &file, bSecond);
        ASSERT_EQ(status.GetCode(), 0u);
        ASSERT_EQ(back.GetLabels().GetSize(), 2);
        for (int i = 0; i < 2; ++i) {
            CLabel* pFrom = LabelAt(w, i);
            CLabel* pBack = LabelAt(&back, i);
            ASSERT_NE(pBack, nullptr);
            // The labels must point to the wire that read them; a pointer to w would stay behind
            // from the source.
            EXPECT_EQ(pBack->GetOwner(), &back);
            EXPECT_FALSE(pBack->TakesUserProperties());
            EXPECT_EQ(std::string(pBack->GetName(status)), std::string(pFrom->GetName(status)));
            EXPECT_EQ(pBack->GetX(), pFrom->GetX());
            EXPECT_EQ(pBack->GetY(), pFrom->GetY());
            EXPECT_EQ(pBack->GetOrientation(), pFrom->GetOrientation());
            EXPECT_EQ(pBack->GetColor(), pFrom->GetColor());
            // Faces are compared here because the index may rightly differ between two documents.
            EXPECT_EQ(Face(pBack), Face(pFrom));
        }
        EXPECT_EQ(LabelAt(&back, 0)->GetFontIndex(), 0);
        EXPECT_EQ(LabelAt(&back, 1)->GetPropertyText("Font", status),
                  LabelAt(w, 1)->GetPropertyText("Font", status));
        // The other document got DejaVu Serif first, so DejaVu Sans comes second there. An index
        // taken over unchanged would name whatever font stands at that place in the other table.
        if (bSecond)
            EXPECT_EQ(LabelAt(&back, 1)->GetFontIndex(), 2) << "the font is found or added in this document";
        else
            EXPECT_EQ(LabelAt(&back, 1)->GetFontIndex(), LabelAt(w, 1)->GetFontIndex())
                << "its own document's";
    }

    // A label without a font of its own shows the document's label font, and its transfer
    // record carries no font.
    LOGFONT labelFont = m_font;
    std::strcpy(labelFont.lfFaceName, "DejaVu Serif");
    // Neither label is touched, yet the first one's face changes: with index 0 the font is looked
    // up in the document at each call.
    m_owner.m_document.SetFontSlot(status, WD_LABEL_FONT_SLOT, labelFont);
    EXPECT_EQ(Face(LabelAt(w, 0)), "DejaVu Serif");
    EXPECT_EQ(Face(LabelAt(w, 1)), "DejaVu Sans") << "one with a font of its own shows its own";
    CMemFile plain, withFont;
    LabelAt(w, 0)->Save2(status, &plain);
    LabelAt(w, 1)->Save2(status, &withFont);
    // The fields both records share cancel out. A LOGFONT is 28 bytes of numbers and a 32-byte
    // face, 60 in all; CLK is two letters shorter than RESET, which leaves 58.
    EXPECT_EQ(withFont.GetLength() - plain.GetLength(), 60u - 2u)
        << "the LOGFONT, and a name two letters shorter";
}

TEST_F(LabelTest, NamesFollowTheOwnersRule) {
    CStatus status;
    auto* b = static_cast<CPolylineElement*>(m_page.AddBusLine(status, 0, 100, 200, 100, 48));
    ASSERT_NE(b, nullptr);
    // A bus takes range names and a wire plain ones, each with its own error code. A refused label
    // is not added to the list, not even without a name.
    EXPECT_EQ(b->AddLabel(status, "DATA", 0, 100, nullptr, 0, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_RANGE_NAME);
    EXPECT_TRUE(b->GetLabels().IsEmpty());
    auto* pBusLabel = dynamic_cast<CLabel*>(b->AddLabel(status, "D[0:7]", 0, 100, nullptr, 0, 0));
    ASSERT_NE(pBusLabel, nullptr);

    CPolylineElement* w = Wire();
    EXPECT_EQ(w->AddLabel(status, "A[0:3]", 0, 0, nullptr, 0, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_RANGE_NAME);
    auto* pWireLabel = dynamic_cast<CLabel*>(w->AddLabel(status, "EN", 0, 0, nullptr, 0, 0));
    ASSERT_NE(pWireLabel, nullptr);

    // The cases run in order on the same two labels, so each "after" builds on the case before:
    // the refused names must leave D[0:7] until A[1:2] replaces it.
    struct Case {
        CLabel* pLabel;
        const char* name;
        DWORD code;
        const char* after;
    } cases[] = {
        {pBusLabel, "DATA", WD_E_NOT_RANGE_NAME, "D[0:7]"},
        {pBusLabel, "", WD_E_NET_NAME_EMPTY, "D[0:7]"},
        {pBusLabel, "A[1:2]", 0, "A[1:2]"},
        {pWireLabel, "", WD_E_NET_NAME_EMPTY, "EN"},
        {pWireLabel, "CS", 0, "CS"},
    };
    for (const Case& c : cases) {
        c.pLabel->SetName(status, c.name);
        // An empty name has its own code, also on a bus, where it would fail the range rule as
        // well. Each call sets the status anew, so a success after a refusal reads 0.
        EXPECT_EQ(status.GetCode(), c.code) << c.name;
        EXPECT_EQ(std::string(c.pLabel->GetName(status)), c.after) << c.name;
    }
}

TEST_F(LabelTest, AFontWithoutAFaceSetsTheDefaultFont) {
    CPolylineElement* w = Wire();
    CStatus status;
    auto* p = dynamic_cast<CLabel*>(w->AddLabel(status, "EN", 20, 25, &m_font, 0, 0));
    ASSERT_NE(p, nullptr);
    // Without an index other than 0 at the start, the last check would hold even if SetFont did
    // nothing.
    ASSERT_NE(p->GetFontIndex(), 0);
    p->SetFont(status, LOGFONT{});
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetFontIndex(), 0);
}

// The rows go through the label's setters: each records its owner with the page's capture first,
// and one coordinate keeps the other.
TEST_F(LabelTest, PropertyRowsSetThroughTheLabel) {
    CPolylineElement* w = Wire();
    CStatus status;
    auto* p = dynamic_cast<CLabel*>(w->AddLabel(status, "EN", 20, 25, nullptr, 0, 0));
    ASSERT_NE(p, nullptr);
    // The label is made before the session begins, so the capture's note of the wire can come only
    // from the property rows.
    CEditSession::Begin(&m_page, status);
    p->SetPropertyText(status, "Position X", "40");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetX(), 40);
    EXPECT_EQ(p->GetY(), 25);
    // The wire is what gets noted, not the label, because the labels are stored inside the wire's
    // record.
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(w));
    p->SetPropertyText(status, "Name", "");
    EXPECT_EQ(status.GetCode(), WD_E_NET_NAME_EMPTY);
    // The row takes the name of the enum value as its text; the name of value 3 must arrive as
    // colour 3.
    p->SetPropertyText(status, "Colour", wd_test::EnumValueName(WD_TYPE_ENUM4, 3));
    EXPECT_EQ(p->GetColor(), 3);
    p->SetPropertyText(status, "Position Y", "-5");
    EXPECT_EQ(p->GetY(), -5);
    EXPECT_EQ(std::string(p->GetPropertyText("Name", status)), "EN");
    EXPECT_FALSE(p->TakesUserProperties());
    CEditSession::End(&m_page, status);
}

// The capture keeps a copy of the wire with its labels, and a revert brings them back as they
// were, font included.
TEST_F(LabelTest, ARevertBringsBackTheLabelsAsTheyWere) {
    CPolylineElement* w = Wire();
    CStatus status;
    auto* p = dynamic_cast<CLabel*>(w->AddLabel(status, "EN", 20, 25, &m_font, 0, 0));
    ASSERT_NE(p, nullptr);
    // The session starts with the label already in place, so the state to return to has it at (20,
    // 25) with its own font.
    CEditSession::Begin(&m_page, status);
    p->SetPosition(status, 1, 2);
    p->SetColor(status, 2);
    // A change to the wire itself joins the two label changes, so one revert has to undo both
    // sorts together.
    w->AddPoint(200, 20, -1);
    CEditSession::ProcessRecords(&m_page, status);
    EXPECT_EQ(status.GetCode(), 0u);
    ASSERT_EQ(m_page.GetList(CDrawingPage::kPolylines).GetSize(), 1);
    // The wire is fetched from the page's list again, since the revert may have put another object
    // in the place of w.
    auto* pBack = static_cast<CPolylineElement*>(m_page.GetList(CDrawingPage::kPolylines).GetAt(0));
    ASSERT_EQ(pBack->GetLabels().GetSize(), 1);
    EXPECT_EQ(LabelAt(pBack, 0)->GetX(), 20);
    EXPECT_EQ(LabelAt(pBack, 0)->GetOwner(), pBack);
    EXPECT_EQ(Face(LabelAt(pBack, 0)), "DejaVu Sans");
}

// A page copy makes the wire's labels afresh on the copy, from what each label shows.
TEST_F(LabelTest, APageCopyMakesTheLabelsAgain) {
    CPolylineElement* w = Wire();
    CStatus status;
    ASSERT_NE(w->AddLabel(status, "CLK", -30, 40, &m_font, 2, 7), nullptr);
    // The two pages have different documents, so the label's font must be found by its content in
    // the receiving one.
    ASSERT_EQ(m_other.CopyPageFrom(status, &m_page).GetCode(), 0u);
    const CShortPtrArray& copies = m_other.GetList(CDrawingPage::kPolylines);
    ASSERT_EQ(copies.GetSize(), 1);
    auto* pCopy = static_cast<CPolylineElement*>(copies.GetAt(0));
    ASSERT_EQ(pCopy->GetLabels().GetSize(), 1);
    CLabel* p = LabelAt(pCopy, 0);
    ASSERT_NE(p, nullptr);
    // A label that still named the source wire as its owner would tie the two pages together.
    EXPECT_EQ(p->GetOwner(), pCopy);
    EXPECT_EQ(std::string(p->GetName(status)), "CLK");
    EXPECT_EQ(p->GetX(), -30);
    EXPECT_EQ(p->GetOrientation(), 2);
    EXPECT_EQ(p->GetColor(), 7);
    EXPECT_EQ(Face(p), "DejaVu Sans");
}
