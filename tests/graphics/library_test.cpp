// The graphic library: its 27 graphics, the vector lists they are built from, the scale of a
// placed graphic, placing one into a design object; the chooser dialog and its preview; the group
// edit that replaces a group element by the chosen graphic, or changes nothing when it cannot.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/model_engine.h"
#include "dialog_fixture.h"
#include "foundation/app_exception.h"
#include "foundation/resource_text.h"
#include "graphics/library/graphic_library.h"
#include "graphics/library/library_dialog.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/shape_classes.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/win/controls/list_box.h"
#include "platform/win/user/input.h"
#include "platform/win/user/window.h"

#include <set>

namespace {

using wd::test::Steps;

std::vector<std::vector<CPoint>> Polylines(const CGroupShape& group) {
    std::vector<std::vector<CPoint>> lines;
    for (int i = 0; i < group.GetChildCount(); ++i) {
        auto* pLine = dynamic_cast<CDrawPolyline*>(group.GetChild(i));
        EXPECT_NE(pLine, nullptr);
        std::vector<CPoint> points;
        for (int k = 0; k < pLine->GetPointCount(); ++k)
            points.push_back(pLine->m_points[static_cast<size_t>(k)]);
        lines.push_back(points);
    }
    return lines;
}

// A container that refuses its first change notice once armed, as a design object that cannot take
// the new element would: with a status, or out of memory.
class RefusingContainer : public CGraphicContainer {
public:
    using CGraphicContainer::CGraphicContainer;
    void NotifyChanged(CStatus& status) override {
        if (m_bArmed) {
            m_bArmed = FALSE;
            if (m_bOutOfMemory)
                AfxThrowMemoryException();
            ThrowStatusException(CStatus(WD_E_INVALID_ARG));
        }
        CGraphicContainer::NotifyChanged(status);
    }
    BOOL m_bArmed = FALSE;
    BOOL m_bOutOfMemory = FALSE;
};

class LibraryTest : public GraphicsTest {
protected:
    LibraryTest() { RegisterShapeClasses(); }
};

} // namespace

TEST_F(LibraryTest, VectorListsBuildOnePolylinePerDrawRunFromTheOrigin) {
    using Lines = std::vector<std::vector<CPoint>>;
    const CVectorStep empty[] = {kVectorEnd};
    EXPECT_EQ(Polylines(CGroupShape(empty, "e", CPoint(5, 5), 48)), Lines{});
    // Moves accumulate; a move between draw runs starts a second polyline.
    const CVectorStep two[] = {VectorMove(10, 0), VectorMove(0, 20),  VectorDraw(5, 0), VectorDraw(0, 5),
                               VectorMove(-5, 0), VectorDraw(0, -10), kVectorEnd};
    EXPECT_EQ(Polylines(CGroupShape(two, "t", CPoint(100, 100), 48)),
              (Lines{{{110, 120}, {115, 120}, {115, 125}}, {{110, 125}, {110, 115}}}));
    // A draw step whose dy has all 32 bits set goes up by one.
    const CVectorStep up[] = {{3, static_cast<int32_t>(0xFFFFFFFFu)}, kVectorEnd};
    EXPECT_EQ(Polylines(CGroupShape(up, "u", CPoint(0, 0), 48)), (Lines{{{0, 0}, {3, -1}}}));
    EXPECT_EQ(VectorDraw(0, -7).StepY(), -7);
    EXPECT_EQ(VectorMove(2, -7).StepY(), -7);
    EXPECT_FALSE(VectorMove(2, -7).IsDraw());
    // 48 is the class default.
    CGroupShape group(two, "t", CPoint(0, 0), 48);
    EXPECT_EQ(group.m_nColor, 233);
    EXPECT_EQ(group.GetChild(0)->m_nColor, 233);
    EXPECT_EQ(group.GetType(), 65515);
}

TEST_F(LibraryTest, HoldsTwentySevenNamedGraphicsEachWithSomethingToDraw) {
    CGraphicLibrary library;
    ASSERT_EQ(library.GetCount(), 27);
    std::set<CString> names(library.GetNames().begin(), library.GetNames().end());
    EXPECT_EQ(names.size(), 27u);
    for (const CString& name : library.GetNames()) {
        const CGroupShape* pGraphic = library.Find(name);
        ASSERT_NE(pGraphic, nullptr) << name;
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_EQ(pGraphic->m_name, name);
        EXPECT_GT(pGraphic->GetChildCount(), 0) << name;
        EXPECT_GT(pGraphic->m_rect.Width() + pGraphic->m_rect.Height(), 0) << name;
        RecordingDC rec;
        const_cast<CGroupShape*>(pGraphic)->Draw(&rec.m_dc, m_pCache.get(), 100);
        EXPECT_EQ(CallsOf(rec.Calls(), META_POLYLINE).size(), static_cast<size_t>(pGraphic->GetChildCount()))
            << name;
    }
    EXPECT_EQ(library.Find("arrow right"), nullptr) << "names are case-sensitive";
}

TEST_F(LibraryTest, TheScaleOfAGraphicIsMeasuredAgainstTheLibrarysOfItsName) {
    CGraphicLibrary library;
    const CString name = library.GetNames()[10];
    std::unique_ptr<CDrawObj> pCopy(
        const_cast<CGroupShape*>(library.Find(name))->CloneOffset(CPoint(30, 40), 0));
    auto* pGroup = dynamic_cast<CGroupShape*>(pCopy.get());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->m_rect.TopLeft(), library.Find(name)->m_rect.TopLeft() + CPoint(30, 40));
    pGroup->Scale(200, 50, pGroup->m_rect.TopLeft());
    pGroup->RecalcRect();
    int sx = 0, sy = 0;
    ASSERT_TRUE(library.GetScale(pGroup, sx, sy));
    EXPECT_EQ(sx, 200);
    EXPECT_EQ(sy, 50);
    pGroup->m_name = "Not there";
    EXPECT_FALSE(library.GetScale(pGroup, sx, sy));
}

TEST_F(LibraryTest, PlacingAGraphicMakesANamedGroupElementAndAnUnknownNameNothing) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:library");
    CGraphicContainer container(&document, "symbol");
    CGraphicLibrary library;
    EXPECT_EQ(library.PlaceGraphic("Nothing", &container, 100, 100), nullptr);
    EXPECT_EQ(container.GetElementCount(), 0);

    const CString name = library.GetNames()[0];
    CGraphicElement* pElement = library.PlaceGraphic(name, &container, 200, 200);
    ASSERT_NE(pElement, nullptr);
    ASSERT_EQ(container.GetElementCount(), 1);
    CStatus status;
    EXPECT_EQ(pElement->GetKind(status), 48);
    EXPECT_EQ(pElement->GetName(status), name);
    EXPECT_EQ(pElement->GetChildCount(), library.Find(name)->GetChildCount());
    // Shown again, the element gives the scaled graphic.
    CGroupShape shown(pElement, 48);
    int sx = 0, sy = 0;
    ASSERT_TRUE(library.GetScale(&shown, sx, sy));
    EXPECT_EQ(sx, 200);
    EXPECT_EQ(sy, 200);
}

// A graphic the design object refuses is reported in one box, whatever the exception, and adds
// nothing.
TEST_F(LibraryTest, AGraphicThatCannotBePlacedIsReportedInABoxAndAddsNothing) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:library");
    RefusingContainer container(&document, "symbol");
    CGraphicLibrary library;
    for (BOOL bOutOfMemory : {FALSE, TRUE}) {
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        container.m_bArmed = TRUE;
        container.m_bOutOfMemory = bOutOfMemory;
        EXPECT_EQ(library.PlaceGraphic(library.GetNames()[0], &container, 100, 100), nullptr);
        EXPECT_EQ(container.GetElementCount(), 0);
        const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << "out of memory: " << bOutOfMemory;
        EXPECT_NE(boxes[0].text.find(LoadText(6523).View()), std::string::npos) << boxes[0].text;
    }
    WdResetMessageBoxScript();
}

// ---- The chooser ------------------------------------------------------------------------

using ChooserTest = ShapeDialogTest;

TEST_F(ChooserTest, AnUnknownNameSelectsTheFirstItemAndThePreviewFillsEightyFivePercentCentred) {
    RegisterShapeClasses();
    CGraphicLibraryDlg dialog(CString("No such graphic"), nullptr);
    int nSelected = -1, nCount = 0, nZoom = 0;
    CRect client, drawn;
    CString caption;
    Steps({
        [&] {
            nSelected = dialog.m_nameList.GetCurSel();
            nCount = dialog.m_nameList.GetCount();
            nZoom = dialog.m_preview.m_nZoom;
            dialog.m_preview.GetClientRect(&client);
            dialog.GetWindowText(caption);
            // The painted pixels of the preview: the graphic's extent on the screen.
            CClientDC dc(&dialog.m_preview);
            drawn.SetRectEmpty();
            const COLORREF background = dc.GetPixel(0, 0);
            for (int y = 0; y < client.Height(); ++y)
                for (int x = 0; x < client.Width(); ++x)
                    if (dc.GetPixel(x, y) != background) {
                        if (drawn.IsRectEmpty())
                            drawn = CRect(x, y, x + 1, y + 1);
                        drawn.UnionRect(drawn, CRect(x, y, x + 1, y + 1));
                    }
            Screenshot(dialog.m_hWnd, "graphics_library_chooser.png");
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(nSelected, 0);
    EXPECT_EQ(nCount, 27);
    const CGraphicLibrary& library = GetGraphicLibrary();
    EXPECT_EQ(dialog.m_chosenName, library.GetNames()[0]);
    const CRect object = library.Find(library.GetNames()[0])->m_rect;
    EXPECT_EQ(nZoom, CPreviewWnd::FitZoom(client, object));
    EXPECT_NE(caption, CString("Replace Graphic"));
    // Centred: as much room on either side, to a pixel or two of pen and rounding.
    ASSERT_FALSE(drawn.IsRectEmpty());
    EXPECT_LE(std::abs((drawn.left - client.left) - (client.right - drawn.right)), 3);
    EXPECT_LE(std::abs((drawn.top - client.top) - (client.bottom - drawn.bottom)), 3);
    const int nFill = std::max(drawn.Width() * 100 / client.Width(), drawn.Height() * 100 / client.Height());
    EXPECT_GE(nFill, 80);
    EXPECT_LE(nFill, 90);
}

TEST_F(ChooserTest, OpenedForAGroupItPreselectsItsGraphicAndADoubleClickChooses) {
    RegisterShapeClasses();
    const CGraphicLibrary& library = GetGraphicLibrary();
    CGroupShape group(library.Find(library.GetNames()[4])->m_pVectors, library.GetNames()[4], CPoint(0, 0),
                      48);
    CGraphicLibraryDlg dialog(&group, nullptr);
    int nSelected = -1;
    Steps({
        [&] {
            nSelected = dialog.m_nameList.GetCurSel();
            dialog.m_nameList.SetCurSel(7);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kLibraryNameList, LBN_DBLCLK),
                               reinterpret_cast<LPARAM>(dialog.m_nameList.m_hWnd));
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(nSelected, 4);
    EXPECT_EQ(dialog.m_chosenName, library.GetNames()[7]);
}

TEST(PreviewFit, TheTighterAxisDecidesAndAFlatObjectKeepsItsZoom) {
    EXPECT_EQ(CPreviewWnd::FitZoom(CRect(0, 0, 200, 100), CRect(0, 0, 10, 50)), 170) << "tall: the height";
    EXPECT_EQ(CPreviewWnd::FitZoom(CRect(0, 0, 200, 100), CRect(0, 0, 100, 10)), 170) << "wide: the width";
    EXPECT_EQ(CPreviewWnd::FitZoom(CRect(0, 0, 200, 100), CRect(0, 0, 0, 10)), 0);
}

// ---- The group edit --------------------------------------------------------------------

namespace {

// A group shape bound to the library's first graphic, placed at 200 % in a container, and the
// chooser's answers: Cancel, or a double click on the graphic at an index.
class GroupEditTest : public ShapeDialogTest {
protected:
    GroupEditTest() {
        RegisterShapeClasses();
        m_pOld = Library().PlaceGraphic(Library().GetNames()[0], &m_container, 200, 200);
        CStatus status;
        m_pOld->SetPosition(status, 30, 40);
        m_pGroup = std::make_unique<CGroupShape>(m_pOld, 48);
    }
    static const CGraphicLibrary& Library() { return GetGraphicLibrary(); }
    static void Answer(int nChosen) {
        Steps({[nChosen] {
            HWND hDialog = ::GetActiveWindow();
            ASSERT_NE(hDialog, nullptr);
            HWND hList = ::GetDlgItem(hDialog, kLibraryNameList);
            if (nChosen < 0) {
                ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return;
            }
            ::SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(nChosen), 0);
            ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(kLibraryNameList, LBN_DBLCLK),
                           reinterpret_cast<LPARAM>(hList));
        }});
    }
    // Nothing changed: the container holds the old element and the group shows it.
    void ExpectUnchanged(const CRect& before, int nChildren) {
        ASSERT_EQ(m_container.GetElementCount(), 1);
        EXPECT_EQ(m_container.GetElement(0), m_pOld);
        EXPECT_EQ(m_pGroup->m_pElement, m_pOld);
        EXPECT_EQ(m_pGroup->m_name, Library().GetNames()[0]);
        EXPECT_EQ(m_pGroup->m_rect, before);
        EXPECT_EQ(m_pGroup->GetChildCount(), nChildren);
    }

    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:library"};
    RefusingContainer m_container{&m_document, "symbol"};
    CGraphicElement* m_pOld = nullptr;
    std::unique_ptr<CGroupShape> m_pGroup;
};

} // namespace

// Choosing another graphic replaces the group's element by a group element of the chosen graphic
// at the old place and scale; Cancel changes nothing.
TEST_F(GroupEditTest, ChoosingAGraphicReplacesTheElementAndCancelChangesNothing) {
    ASSERT_NE(m_pOld, nullptr);
    const CRect before = m_pGroup->m_rect;
    const int nChildren = m_pGroup->GetChildCount();
    Answer(-1);
    EXPECT_FALSE(m_pGroup->EditProperties(0, 0, nullptr));
    ExpectUnchanged(before, nChildren);

    const CString chosen = Library().GetNames()[7];
    Answer(7);
    EXPECT_TRUE(m_pGroup->EditProperties(0, 0, nullptr));
    ASSERT_EQ(m_container.GetElementCount(), 1) << "the old element went once the new one was made";
    CGraphicElement* pNew = m_container.GetElement(0);
    CStatus status;
    EXPECT_EQ(pNew->GetName(status), chosen);
    EXPECT_EQ(pNew->GetValue(0), 30);
    EXPECT_EQ(pNew->GetValue(1), 40);
    EXPECT_EQ(m_pGroup->m_pElement, pNew);
    EXPECT_EQ(m_pGroup->m_name, chosen);
    EXPECT_EQ(m_pGroup->m_rect.TopLeft(), before.TopLeft());
    EXPECT_EQ(m_pGroup->GetChildCount(), Library().Find(chosen)->GetChildCount());
    // Shown again from the database, the new element is the chosen graphic at the old scale.
    CGroupShape shown(pNew, 48);
    int sx = 0, sy = 0;
    ASSERT_TRUE(Library().GetScale(&shown, sx, sy));
    EXPECT_EQ(sx, 200);
    EXPECT_EQ(sy, 200);
}

// A group edit whose new element the design object refuses leaves the group and the old element
// as they were.
TEST_F(GroupEditTest, AnEditWhoseElementCannotBeMadeChangesNothing) {
    ASSERT_NE(m_pOld, nullptr);
    const CRect before = m_pGroup->m_rect;
    const int nChildren = m_pGroup->GetChildCount();
    Answer(7);
    m_container.m_bArmed = TRUE;
    bool bThrown = false;
    try {
        m_pGroup->EditProperties(0, 0, nullptr);
    } catch (CException* e) {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    ExpectUnchanged(before, nChildren);
}
