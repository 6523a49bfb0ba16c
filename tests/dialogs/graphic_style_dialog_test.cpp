// The graphic style dialogs on every kind they handle: what they show, what OK writes (a placed
// graphic its colour byte and its block's pen and fill, a graphic of a symbol its own pen and fill
// and never a colour, since it is drawn in its owner's), and that Cancel and kinds the dialog does
// not handle write nothing.
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dialogs/graphic_style_dialog.h"
#include "elements/blocks/block_element.h"
#include "foundation/message_log.h"
#include "params/items/enum_prop_item.h"
#include "params/items/list_prop_item.h"
#include "tests/app/frame_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/when_idle.h"

#include <map>
#include <string>
#include <vector>

namespace wd::test {
namespace {

constexpr int kSymbolColour = 9;
constexpr int kPlacedColour = 3;
// What every graphic starts with: a thin dashed pen and a cross hatch.
constexpr int kPenStyle = PS_DASH, kPenWidth = 0, kFillType = 2, kHatch = HS_CROSS;
// What the tests choose: entries of the colour, pen and fill lists.
constexpr int kChosenColourEntry = 5, kChosenPenEntry = 6, kChosenFillEntry = 3;

bool IsFilled(int nKind) {
    return nKind == 40 || nKind == 43 || nKind == 44 || nKind == 55 || nKind == 58 || nKind == 59;
}

HWND Dialog() {
    return ::GetActiveWindow();
}

int Selected(UINT nList) {
    return static_cast<int>(::SendDlgItemMessageA(Dialog(), static_cast<int>(nList), CB_GETCURSEL, 0, 0));
}

void Choose(UINT nList, int nEntry) {
    ::SendDlgItemMessageA(Dialog(), static_cast<int>(nList), CB_SETCURSEL, static_cast<WPARAM>(nEntry), 0);
}

int ColourOfEntry(int nEntry) {
    CColorPropItem colours("", BYTE{0}, 0);
    BYTE nValue = 0;
    colours.GetValueAt(nEntry, nValue);
    return nValue;
}

int EntryOfColour(int nColour) {
    return CColorPropItem("", BYTE{0}, 0).IndexOfValue(static_cast<BYTE>(nColour));
}

// What a graphic holds, to compare before and after.
struct Values {
    int nColour, nPenStyle, nPenWidth, nFillType, nHatch;
    bool operator==(const Values&) const = default;
};

class GraphicStyleDialog : public FrameTest {
protected:
    GraphicStyleDialog() : m_design(wd_gen::GraphicsSheet()) {}

    void SetUp() override {
        FrameTest::SetUp();
        CStatus status;
        m_pSymbol = static_cast<CDrawing*>(m_design.Document().CreateDrawing(status, 33, "SYM"));
        ASSERT_NE(m_pSymbol, nullptr);
        m_pSymbol->SetColour(status, kSymbolColour);
        const RECT r{0, 0, 20, 10};
        m_symbol[40] = m_pSymbol->AddElement40(status, 0, 0, 20, 10, kPenStyle, kPenWidth, kFillType, kHatch);
        m_symbol[41] = m_pSymbol->AddElement41(status, 0, 0, 20, 10, kPenStyle, kPenWidth);
        m_symbol[42] = m_pSymbol->AddElement42(status, r, 20, 5, 0, 5, kPenStyle, kPenWidth);
        m_symbol[43] = m_pSymbol->AddElement43(status, r, kPenStyle, kPenWidth, kFillType, kHatch);
        m_symbol[44] = m_pSymbol->AddElement44(status, kPenStyle, kPenWidth, kFillType, kHatch);
        m_symbol[45] = m_pSymbol->AddElement45(status, kPenStyle, kPenWidth);
        const int fields[] = {kPenStyle, kPenWidth, kFillType, kHatch};
        for (int nKind = 55; nKind <= 60; ++nKind) {
            Placed(nKind)->SetDisplayByte(status, kPlacedColour);
            for (int nField = 1; nField <= 4; ++nField)
                Placed(nKind)->SetField(status, nField, fields[nField - 1]);
        }
    }

    CBlockElement* Placed(int nKind) {
        return static_cast<CBlockElement*>(m_design.m_graphics.at(static_cast<size_t>(nKind - 55)));
    }
    // The element a dialog is opened on.
    CModelObject* Element(int nKind) {
        return nKind < 55 ? static_cast<CModelObject*>(m_symbol.at(nKind)) : Placed(nKind);
    }
    Values ValuesOf(int nKind) {
        const CGraphicElement* pValues =
            nKind < 55 ? m_symbol.at(nKind) : static_cast<CGraphicElement*>(Placed(nKind)->GetBlock());
        const int nColour = nKind < 55 ? m_pSymbol->GetColour() : Placed(nKind)->GetDisplayByte();
        return {nColour, pValues->GetField(1), pValues->GetField(2), pValues->GetField(3),
                pValues->GetField(4)};
    }
    // Runs the dialog of the kind's figure; the steps act in it before it ends with nEnd.
    BOOL Run(int nKind, std::function<void()> act, int nEnd) {
        std::unique_ptr<CGraphicStyleDlg> pDialog;
        if (IsFilled(nKind))
            pDialog = std::make_unique<CObjectListDlg>(Element(nKind), nullptr);
        else
            pDialog = std::make_unique<CObjectListDlg2>(Element(nKind), nullptr);
        Steps({[act, nEnd] {
            act();
            ::PostMessageA(Dialog(), WM_COMMAND, static_cast<WPARAM>(nEnd), 0);
        }});
        return pDialog->IsValid();
    }

    wd_gen::CGeneratedDesign m_design;
    CDrawing* m_pSymbol = nullptr;
    std::map<int, CGraphicElement*> m_symbol;
};

TEST_F(GraphicStyleDialog, OkWritesTheChosenStyleIntoTheElementByKind) {
    const CPairRecord& pen = g_pairTableA.pRecords[kChosenPenEntry];
    const CPairRecord& fill = g_pairTableB.pRecords[kChosenFillEntry];
    for (int nKind : {40, 41, 42, 43, 44, 45, 55, 56, 57, 58, 59, 60}) {
        SCOPED_TRACE(nKind);
        const bool bOwnerColour = nKind < 55;
        const bool bFilled = IsFilled(nKind);
        int nShownColour = -1, nShownPen = -1, nShownFill = -1;
        BOOL bColourEnabled = FALSE;
        HWND hFill = nullptr;
        const BOOL bOk = Run(
            nKind,
            [&] {
                nShownColour = Selected(CGraphicStyleDlg::kColorList);
                nShownPen = Selected(CGraphicStyleDlg::kPenList);
                hFill = ::GetDlgItem(Dialog(), CGraphicStyleDlg::kFillList);
                nShownFill = hFill != nullptr ? Selected(CGraphicStyleDlg::kFillList) : -1;
                bColourEnabled = ::IsWindowEnabled(::GetDlgItem(Dialog(), CGraphicStyleDlg::kColorList));
                Choose(CGraphicStyleDlg::kColorList, kChosenColourEntry);
                Choose(CGraphicStyleDlg::kPenList, kChosenPenEntry);
                if (hFill != nullptr)
                    Choose(CGraphicStyleDlg::kFillList, kChosenFillEntry);
            },
            IDOK);
        ASSERT_TRUE(bOk);
        // Shown: the owner's colour or the element's own, the pen and the fill of the element.
        EXPECT_EQ(nShownColour, EntryOfColour(bOwnerColour ? kSymbolColour : kPlacedColour));
        EXPECT_EQ(bColourEnabled, !bOwnerColour) << "an owner's colour cannot be chosen here";
        EXPECT_EQ(nShownPen, 1) << "thin, dashed";
        EXPECT_EQ(hFill != nullptr, bFilled);
        if (bFilled) {
            EXPECT_EQ(nShownFill, 6) << "cross hatch";
        }
        // Written: the chosen pen (and fill); the colour only where it is the element's own.
        const Values after = ValuesOf(nKind);
        EXPECT_EQ(after.nColour, bOwnerColour ? kSymbolColour : ColourOfEntry(kChosenColourEntry));
        EXPECT_EQ(after.nPenWidth, pen.nFirst);
        EXPECT_EQ(after.nPenStyle, pen.nSecond);
        if (bFilled) {
            EXPECT_EQ(after.nFillType, fill.nFirst);
            EXPECT_EQ(after.nHatch, fill.nSecond);
        }
    }
}

TEST_F(GraphicStyleDialog, CancelWritesNothing) {
    for (int nKind : {40, 45, 55, 60}) {
        SCOPED_TRACE(nKind);
        const Values before = ValuesOf(nKind);
        EXPECT_FALSE(Run(
            nKind,
            [] {
                Choose(CGraphicStyleDlg::kColorList, kChosenColourEntry);
                Choose(CGraphicStyleDlg::kPenList, kChosenPenEntry);
            },
            IDCANCEL));
        EXPECT_EQ(ValuesOf(nKind), before);
    }
}

TEST_F(GraphicStyleDialog, AKindTheDialogDoesNotHandleGetsNoValuesAndNothingWritten) {
    struct Case {
        CModelObject* pElement;
        int nValuesOf;
        bool bFilledDialog;
    };
    for (const Case c : {Case{Placed(56), 56, true}, Case{Placed(55), 55, false},
                         Case{m_symbol[41], 41, true}, Case{Placed(61), 0, true}, Case{nullptr, 0, false}}) {
        std::unique_ptr<CGraphicStyleDlg> pDialog;
        if (c.bFilledDialog)
            pDialog = std::make_unique<CObjectListDlg>(c.pElement, nullptr);
        else
            pDialog = std::make_unique<CObjectListDlg2>(c.pElement, nullptr);
        EXPECT_FALSE(pDialog->HandlesElement());
        EXPECT_EQ(pDialog->GetPenItem()->GetValue(), 0) << "no values";
        const Values before = c.nValuesOf != 0 ? ValuesOf(c.nValuesOf) : Values{};
        Steps({[] {
            Choose(CGraphicStyleDlg::kColorList, kChosenColourEntry);
            Choose(CGraphicStyleDlg::kPenList, kChosenPenEntry);
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        EXPECT_TRUE(pDialog->IsValid());
        if (c.nValuesOf != 0) {
            EXPECT_EQ(ValuesOf(c.nValuesOf), before) << c.nValuesOf;
        }
    }
}

TEST_F(GraphicStyleDialog, APairThatNoEntryHoldsOpensOnTheEntryOfItsWidthAndFillType) {
    // A medium dotted pen draws solid, and a solid fill shows no hatch: the entries say so.
    CStatus status;
    CBlockElement* pRect = Placed(55);
    pRect->SetField(status, 1, PS_DOT);
    pRect->SetField(status, 2, 1);
    pRect->SetField(status, 3, 0);
    pRect->SetField(status, 4, HS_CROSS);
    ASSERT_TRUE(Run(
        55, [] {}, IDOK));
    const Values after = ValuesOf(55);
    EXPECT_EQ(after.nPenWidth, 1);
    EXPECT_EQ(after.nPenStyle, PS_SOLID);
    EXPECT_EQ(after.nFillType, 0) << "the fill stays solid";
    EXPECT_EQ(after.nColour, kPlacedColour);
}

// A line's dialog has no fill to choose: OK writes a line's pen and nothing it does not hold, so the
// message log stays empty.
std::vector<std::string> g_logged;

TEST_F(GraphicStyleDialog, ALinesDialogWritesNoFillTheLineCannotHold) {
    const LogSinkProc pfnOld =
        SetLogSink([](const CString& text) { g_logged.emplace_back(text.GetString()); });
    for (int nKind : {41, 56}) {
        SCOPED_TRACE(nKind);
        g_logged.clear();
        EXPECT_TRUE(Run(
            nKind, [] { Choose(CGraphicStyleDlg::kPenList, kChosenPenEntry); }, IDOK));
        EXPECT_EQ(ValuesOf(nKind).nPenWidth, g_pairTableA.pRecords[kChosenPenEntry].nFirst);
        EXPECT_TRUE(g_logged.empty()) << g_logged.front();
    }
    SetLogSink(pfnOld);
}

} // namespace
} // namespace wd::test
