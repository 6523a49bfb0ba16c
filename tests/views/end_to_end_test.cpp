// End to end on a sheet view, headless: a sheet with two placed parts; the palette's wire tool
// and two clicks on their pin ends make a kind-20 wire between the pins whose shape is drawn;
// the page's element records before the edit come back byte for byte with Undo, and those after
// it with Redo but for the number of the wire's net, which is made anew; a rubber band over both
// parts selects them and its exclusive-or feedback leaves no pixel behind; a part dragged away
// carries the end of the wire attached to its pin, and Undo puts both back; zoom, keys and
// autoscroll keep to the sheet. Each step leaves a screenshot beside the test program.
#include "connect/rebuild.h"
#include "dialogs/connection_name_dialog.h"
#include "documents/drawing/doc_template_base.h"
#include "documents/drawing/palette_bar.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/shapes/point_list_shape.h"
#include "platform/afx/files/mem_file.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/view_ids.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/page_records.h"
#include "tests/support/when_idle.h"
#include "tests/views/connectable_parts.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/commands/edit_command.h"
#include "views/tools/tool_base.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace wd::test {
namespace {

constexpr WORD kPaletteBitmap = 26191; // three 16 x 15 images

// A sheet template whose palette holds the pointer, the wire and the bus.
class WirePaletteTemplate : public CDocTemplateBase {
public:
    explicit WirePaletteTemplate(CWnd* pParent)
        : CDocTemplateBase(4003, RUNTIME_CLASS(CSheetDoc), nullptr, nullptr, FALSE), m_pParent(pParent) {}
    CWnd* CreatePaletteBar() override {
        auto* pBar = new CPaletteBar(this);
        const UINT ids[] = {kSelectToolCommand, 6207, 6208};
        if (!pBar->CreateBar(m_pParent, 100, 80, FALSE, FALSE) ||
            !pBar->SetButtons(kPaletteBitmap, ids, 3, 0)) {
            delete pBar;
            return nullptr;
        }
        return pBar;
    }
    CWnd* m_pParent;
};

class SheetEndToEnd : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        RegisterTestBitmap(kPaletteBitmap, 48, 15,
                           [](int x, int) { return x % 16 < 8 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
        m_shape.nDivisor = 1000; // one part of the generator's, far from the two of the test
        CStatus status;
        Page().SetPaperSize(status, 11000, 8500);
        m_pA = Design().PlacePart(status, 100, 300);
        m_pB = Design().PlacePart(status, 400, 300);
        ASSERT_TRUE(m_pA && m_pB);
        // The wires joined to their pins, as a design read from its file has them.
        wd_connect::RebuildPage(&Page(), TRUE);
        Open();
    }
    void Open() {
        OpenSheet(1000, 760);
        m_template = std::make_unique<WirePaletteTemplate>(m_frame.get());
        m_doc->SetDocTemplate(m_template.get());
        m_template->SetExtraObject(m_doc.get());
        ASSERT_NE(m_doc->GetPaletteBar(), nullptr);
        m_view->SetZoom(100, TRUE);
        Pump();
    }
    void TearDown() override {
        CloseSheet();
        m_template.reset();
        SheetViewTest::TearDown();
    }

    // The pin's end in the document (where a wire attaches).
    static CPoint PinEnd(CKind13Element* pPart, int nPin) {
        CStatus status;
        const POINT p = pPart->GetPin(nPin)->GetConnectionPoint(status);
        return CPoint(p.x, p.y);
    }
    // The page's element records, as a copy writes them.
    std::vector<BYTE> Records() {
        CMemFile file;
        CStatus status;
        Page().SaveElementContainer(status, &file);
        EXPECT_FALSE(status.IsFailure());
        const UINT size = static_cast<UINT>(file.GetLength());
        std::vector<BYTE> bytes(size);
        file.SeekToBegin();
        file.Read(bytes.data(), size);
        return bytes;
    }
    // Each element's record on its own, in the order of their bytes: a replay puts the elements it
    // restores at the end of their lists.
    std::vector<std::vector<BYTE>> ElementRecords() { return SortedElementRecords(Page()); }
    std::vector<CPolylineElement*> Wires() {
        std::vector<CPolylineElement*> wires;
        const CShortPtrArray& list = Page().GetList(CDrawingPage::kPolylines);
        for (int i = 0; i < list.GetSize(); ++i)
            wires.push_back(static_cast<CPolylineElement*>(list.GetAt(i)));
        return wires;
    }
    // Whether a pin of a part of the page ends at the point.
    bool PinAt(CPoint point) {
        const CShortPtrArray& list = Page().GetList(CDrawingPage::kInstances);
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* pPart = dynamic_cast<CKind13Element*>(static_cast<CModelObject*>(list.GetAt(i))))
                for (int nPin = 0; nPin < pPart->GetPinCount(); ++nPin)
                    if (PinEnd(pPart, nPin) == point)
                        return true;
        return false;
    }
    bool WireBetween(CPoint from, CPoint to) {
        for (CPolylineElement* pWire : Wires())
            if (pWire->GetPointCount() >= 2 && CPoint(pWire->GetPoint(0)) == from &&
                CPoint(pWire->GetPoint(pWire->GetPointCount() - 1)) == to)
                return true;
        return false;
    }
    void ClickAt(CPoint doc) { ClickAtClient(ClientOf(doc)); }
    // Two parts whose pins attach at their ends on the sheet opened anew, and the wire tool
    // started at the left one's pin: a and b are the pin ends; the right part is answered.
    CKind13Element* StartWireBetweenTwoParts(CPoint& a, CPoint& b) {
        ConnectableParts parts(Design());
        CKind13Element* pLeft = parts.Place(150, 500);
        CKind13Element* pRight = parts.Place(450, 500);
        if (pLeft == nullptr || pRight == nullptr)
            return nullptr;
        CloseSheet();
        m_template.reset();
        Open();
        a = ConnectableParts::PinEnd(pLeft, 1);
        b = ConnectableParts::PinEnd(pRight, 0);
        m_doc->GetPaletteBar()->PressCommand(6207, m_doc.get());
        ClickAt(a);
        return pRight;
    }
    // The same with the wire ended by a double click on the right part's pin; null without a wire.
    CKind13Element* WireBetweenTwoParts(CPoint& a, CPoint& b) {
        CKind13Element* pRight = StartWireBetweenTwoParts(a, b);
        if (pRight != nullptr)
            DoubleClickAt(b);
        return Wires().empty() ? nullptr : pRight;
    }
    // The second press of a click-by-click tool lands as a double click (ending the wire on a pin
    // that no wire reaches yet).
    void DoubleClickAt(CPoint doc) {
        const POINT screen = Screen(ClientOf(doc));
        Display().MoveMouse(screen);
        for (int i = 0; i < 2; ++i) {
            Display().PressButton(screen, display::MouseButton::Left);
            Display().ReleaseButton(screen, display::MouseButton::Left);
            Display().AdvanceClock(50);
        }
        Pump();
        Display().AdvanceClock(1000);
    }
    // The name the connection name dialog (4079) shows once it opens, then Cancel.
    static void NameShownWhenIdle(CString& shown) {
        WhenIdle([&shown] {
            HWND hDialog = ::GetActiveWindow();
            char text[64] = "";
            ::GetDlgItemTextA(hDialog, CDialog4079::kNameCombo, text, sizeof text);
            shown = text;
            ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
    void ExpectTheLastWiresName(const CString& shown) {
        CStatus status;
        EXPECT_EQ(shown, Wires().back()->GetConnectionName(status)) << "dialog 4079 showed the wire's net";
        EXPECT_FALSE(shown.IsEmpty());
    }
    // Whether the sheet's last command is one of the page's undoable edits (the database-aware
    // commands, CDoc...).
    bool RecordsPageEdits() {
        CEditCommand* pCommand = m_doc->GetLastCommand();
        return pCommand && std::string(pCommand->GetRuntimeClass()->m_lpszClassName).rfind("CDoc", 0) == 0;
    }
    std::vector<COLORREF> Pixels() {
        m_view->UpdateWindow();
        CRect client;
        m_view->GetClientRect(&client);
        HDC dc = ::GetDC(m_view->m_hWnd);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < client.Height(); y += 2)
            for (int x = 0; x < client.Width(); x += 2)
                pixels.push_back(::GetPixel(dc, x, y));
        ::ReleaseDC(m_view->m_hWnd, dc);
        return pixels;
    }

    CKind13Element* m_pA = nullptr;
    CKind13Element* m_pB = nullptr;
    std::unique_ptr<WirePaletteTemplate> m_template;
};

TEST_F(SheetEndToEnd, AWireDrawnBetweenTwoPinsComesAndGoesWithUndoAndRedo) {
    const CPoint from = PinEnd(m_pA, 5), to = PinEnd(m_pB, 0); // A's first right pin, B's first left
    ASSERT_NE(from, to);
    const size_t wiresBefore = Wires().size();
    const std::vector<BYTE> before = Records();
    const std::vector<std::vector<BYTE>> elementsBefore = ElementRecords();
    Screenshot(m_frame->m_hWnd, "e2e-1-parts.png");

    m_doc->GetPaletteBar()->PressCommand(6207, m_doc.get());
    ClickAt(from);
    ClickAt(to); // a pin end ends the wire
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    ASSERT_EQ(Wires().size(), wiresBefore + 1);
    CPolylineElement* pWire = Wires().back();
    CStatus status;
    EXPECT_EQ(pWire->GetKind(status), 20);
    ASSERT_EQ(pWire->GetPointCount(), 2);
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), from);
    EXPECT_EQ(CPoint(pWire->GetPoint(1)), to);
    // Its shape is drawn: the middle of the wire is no longer the sheet's background.
    const COLORREF background = m_app->GetGdiCache()->GetColor(kColorSheetBackground);
    m_view->Invalidate();
    EXPECT_NE(PixelAt(ClientOf(CPoint((from.x + to.x) / 2, from.y))), background);
    Screenshot(m_frame->m_hWnd, "e2e-2-wire.png");
    const std::vector<BYTE> after = Records();
    EXPECT_NE(after, before);
    const std::vector<std::vector<BYTE>> elementsAfter = ElementRecords();

    ASSERT_NE(m_doc->GetLastCommand(), nullptr) << "the wire's command is the document's last";
    ASSERT_TRUE(RecordsPageEdits()) << "the sheet records the page's edits";
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(ElementRecords(), elementsBefore) << "Undo gives back the page as it was";
    ASSERT_TRUE(m_doc->RedoLast());
    Screenshot(m_frame->m_hWnd, "e2e-3-redo.png");
    // Redo gives back the page as the edit left it, but for the number of the wire's net: the
    // net is made anew and takes the design's next item number. One record differs, in one field.
    const std::vector<std::vector<BYTE>> elementsRedone = ElementRecords();
    if (elementsRedone == elementsAfter)
        return;
    std::vector<std::vector<BYTE>> onlyAfter, onlyRedone;
    std::set_difference(elementsAfter.begin(), elementsAfter.end(), elementsRedone.begin(),
                        elementsRedone.end(), std::back_inserter(onlyAfter));
    std::set_difference(elementsRedone.begin(), elementsRedone.end(), elementsAfter.begin(),
                        elementsAfter.end(), std::back_inserter(onlyRedone));
    ASSERT_EQ(onlyAfter.size(), 1u) << "one element differs";
    ASSERT_EQ(onlyRedone.size(), 1u);
    const std::vector<BYTE>& after1 = onlyAfter.front();
    const std::vector<BYTE>& redone = onlyRedone.front();
    ASSERT_EQ(redone.size(), after1.size());
    std::vector<size_t> differ;
    for (size_t i = 0; i < after1.size(); ++i)
        if (redone[i] != after1[i])
            differ.push_back(i);
    ASSERT_FALSE(differ.empty());
    ASSERT_LE(differ.back() - differ.front(), 3u) << "one 32-bit field differs";
    ASSERT_FALSE(Wires().empty());
    const CGraphicItem* pNet = Wires().back()->GetConnectionItem();
    ASSERT_NE(pNet, nullptr);
    auto fieldAt = [&](const std::vector<BYTE>& bytes, size_t at) {
        uint32_t value = 0;
        for (size_t k = 0; k < 4 && at + k < bytes.size(); ++k)
            value |= uint32_t{bytes[at + k]} << (8 * k);
        return static_cast<int32_t>(value);
    };
    // The field is the wire's net number: find where it starts among the four bytes.
    bool bNetNumber = false;
    for (size_t start = differ.back() >= 3 ? differ.back() - 3 : 0; start <= differ.front(); ++start)
        bNetNumber |=
            fieldAt(redone, start) == pNet->GetNumber() && fieldAt(after1, start) != pNet->GetNumber();
    EXPECT_TRUE(bNetNumber) << "the bytes that differ are the wire's net number";
}

TEST_F(SheetEndToEnd, ARubberBandOverBothPartsSelectsThemAndLeavesNoPixelBehind) {
    m_view->Invalidate();
    const std::vector<COLORREF> clean = Pixels();
    std::vector<COLORREF> duringErase;
    DragBetween(CPoint(60, 260), CPoint(520, 400), [&] {
        // The band erased where the view last drew it: every pixel as it was.
        m_view->UpdateToolFeedback(TRUE, FALSE, TRUE, FALSE);
        duringErase = Pixels();
        m_view->UpdateToolFeedback(FALSE, TRUE, FALSE, TRUE);
    });
    EXPECT_TRUE(duringErase == clean) << "the exclusive-or band left pixels behind";
    EXPECT_EQ(m_doc->GetSelectionCount(), 2);
    Screenshot(m_frame->m_hWnd, "e2e-4-band.png");
}

// A double click on a wire with the pointer opens its connection name (dialog 4079); the one
// that ends a wire on a pin, with the wire tool still chosen, opens nothing.
TEST_F(SheetEndToEnd, ADoubleClickOnAWireOpensItsNameButNotTheOneThatEndsIt) {
    CPoint a, b;
    ASSERT_NE(StartWireBetweenTwoParts(a, b), nullptr);
    bool bDialog = false;
    WhenIdle([&] {
        HWND hShown = ::GetActiveWindow();
        bDialog = ::GetDlgItem(hShown, CDialog4079::kNameCombo) != nullptr;
        if (bDialog)
            ::PostMessageA(hShown, WM_COMMAND, IDCANCEL, 0);
    });
    DoubleClickAt(b);
    ASSERT_FALSE(Wires().empty());
    EXPECT_FALSE(bDialog) << "no dialog at the wire's end";
    ResetIdleWork();

    m_doc->GetPaletteBar()->PressCommand(ID_TOOL_POINTER, m_doc.get());
    Display().AdvanceClock(1000);
    const CPoint middle((a.x + b.x) / 2, a.y);
    CString shown;
    NameShownWhenIdle(shown);
    DoubleClickAt(middle);
    ExpectTheLastWiresName(shown);
}

// Acting at the cursor with the wire tool chosen is the pointer's double click there: what lies
// under the cursor is selected alone, whatever was selected before, and opens its dialog.
TEST_F(SheetEndToEnd, ActingAtTheCursorWithAToolChosenOpensTheNameOfTheWireUnderItAlone) {
    CPoint a, b;
    CKind13Element* pRight = WireBetweenTwoParts(a, b);
    ASSERT_NE(pRight, nullptr);
    ASSERT_EQ(m_doc->GetActiveTool(), nullptr);
    m_doc->DeselectAll(FALSE, FALSE, FALSE);
    m_doc->Select(m_doc->FindElementShape(pRight), 2, FALSE, FALSE, FALSE);
    Display().MoveMouse(Screen(ClientOf(CPoint((a.x + b.x) / 2, a.y))));
    Pump();
    CString shown;
    NameShownWhenIdle(shown);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_ACT_AT_CURSOR, 0);
    Pump();
    ExpectTheLastWiresName(shown);
    EXPECT_EQ(m_doc->GetSelectionSet().FindEntry(m_doc->FindElementShape(pRight)), nullptr);
}

// The Properties command with one wire selected opens that wire's own dialog.
TEST_F(SheetEndToEnd, ThePropertiesOfASingleSelectedWireAreItsOwnDialog) {
    CPoint a, b;
    ASSERT_NE(WireBetweenTwoParts(a, b), nullptr);
    CDrawObj* pWire = m_doc->FindPointListShape(Wires().back());
    ASSERT_NE(pWire, nullptr);
    m_doc->DeselectAll(FALSE, FALSE, FALSE);
    m_doc->Select(pWire, 2, FALSE, FALSE, FALSE);
    CString shown;
    NameShownWhenIdle(shown);
    m_view->SendMessage(WM_COMMAND, ID_OBJECT_PROPERTIES, 0);
    Pump();
    ExpectTheLastWiresName(shown);
}

TEST_F(SheetEndToEnd, DraggingAPartCarriesTheWireEndAndUndoPutsBothBack) {
    // Two parts whose pins attach at their ends (the generator's keep off the point nodes), and
    // a wire drawn between them.
    CPoint a, b;
    CKind13Element* pRight = WireBetweenTwoParts(a, b);
    ASSERT_NE(pRight, nullptr);
    CPolylineElement* pWire = Wires().back();
    ASSERT_EQ(CPoint(pWire->GetPoint(pWire->GetPointCount() - 1)), b);
    ASSERT_NE(pRight->GetPin(0)->GetLink(), nullptr) << "the wire is attached to the pin";

    // The part's pins are not shown, so the press cannot find it: it is selected and the view's
    // move tool for it is made at once; the mouse then drags it.
    const CPoint body(450 + ConnectableParts::kWidth / 2, 500 + ConnectableParts::kHeight / 2);
    m_doc->DeselectAll(TRUE, TRUE, FALSE);
    m_doc->Select(m_doc->FindElementShape(pRight), 2, TRUE, TRUE, FALSE);
    CEditTool* pMove = m_view->CreateMoveTool(ClientOf(body), body, 2);
    ASSERT_NE(pMove, nullptr);
    pMove->m_nMode = kToolModeMoveSelection;
    static_cast<CEditToolA*>(pMove)->m_bTracking = TRUE;
    m_doc->SetActiveTool(pMove);
    const POINT from = Screen(ClientOf(body)), to = Screen(ClientOf(body + CPoint(0, 40)));
    for (int i = 1; i <= 4; ++i) {
        Display().MoveMouse(POINT{from.x, from.y + (to.y - from.y) * i / 4});
        Pump();
    }
    Display().PressButton(to, display::MouseButton::Left);
    Display().ReleaseButton(to, display::MouseButton::Left);
    Pump();
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    Screenshot(m_frame->m_hWnd, "e2e-5-drag.png");
    EXPECT_EQ(ConnectableParts::PinEnd(pRight, 0), b + CPoint(0, 40)) << "the part moved";
    EXPECT_EQ(CPoint(pWire->GetPoint(pWire->GetPointCount() - 1)), b + CPoint(0, 40)) << "and its wire end";
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), a) << "the other end stays";
    ASSERT_TRUE(RecordsPageEdits());
    // Undo puts the recorded elements back as new objects: both are looked for where they were.
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_TRUE(PinAt(b)) << "the part is back";
    EXPECT_FALSE(PinAt(b + CPoint(0, 40)));
    EXPECT_TRUE(WireBetween(a, b)) << "and its wire";
}

// The sheet keeps the page view's limits: the zoom between the fit and the scroll range, keys that
// stop at the ends of the sheet, and a wire being drawn at the right edge that scrolls the sheet
// every 10 ms up to its end and no further.
TEST_F(SheetEndToEnd, ZoomKeysAndAutoscrollStayWithinTheSheet) {
    m_view->SetZoom(1, TRUE);
    EXPECT_EQ(m_view->GetZoom(), m_view->GetFitZoom());
    for (int i = 0; i < 20; ++i)
        m_view->ZoomIn(nullptr);
    EXPECT_EQ(m_view->GetZoom(), m_view->GetMaxZoom());
    for (int i = 0; i < 20; ++i)
        m_view->ZoomOut(nullptr);
    EXPECT_EQ(m_view->GetZoom(), m_view->GetFitZoom());

    m_view->SetZoom(100, TRUE);
    Pump();
    CRect client;
    m_view->GetClientRect(&client);
    const CSize total = m_view->GetTotalSize();
    ASSERT_GT(total.cx, client.Width());
    m_view->SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, total.cy - client.Height());
    m_view->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, total.cy - client.Height()) << "no page past the end";
    m_view->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, 0);
    m_view->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, 0) << "no page before the start";

    m_doc->SetSetting2320(5);
    m_doc->GetPaletteBar()->PressCommand(6207, m_doc.get());
    ClickAt(PinEnd(m_pA, 5));
    ASSERT_NE(m_doc->GetActiveTool(), nullptr) << "the wire is being drawn";
    Display().MoveMouse(Screen(CPoint(client.right - 2, client.Height() / 2)));
    Pump();
    EXPECT_TRUE(m_view->IsAutoscrolling());
    const int nFirst = m_view->GetDeviceScrollPosition().x;
    EXPECT_GT(nFirst, 0);
    for (int i = 0; i < 2000 && m_view->IsAutoscrolling(); ++i) {
        Display().AdvanceClock(1);
        Pump();
    }
    EXPECT_EQ(m_view->GetDeviceScrollPosition().x, total.cx - client.Width()) << "up to the end, not past it";
    EXPECT_FALSE(m_view->IsAutoscrolling());
    m_view->SendMessage(WM_CHAR, 27, 1);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
}

// The polygon tool reached through its own command (Place > Polygon, the tool bar), whose palette
// number stays the bus menu's title: three clicks and a double click away from the first vertex
// make one closed polygon on the page.
class PolygonPaletteTemplate : public CDocTemplateBase {
public:
    explicit PolygonPaletteTemplate(CWnd* pParent)
        : CDocTemplateBase(4003, RUNTIME_CLASS(CSheetDoc), nullptr, nullptr, FALSE), m_pParent(pParent) {}
    CWnd* CreatePaletteBar() override {
        auto* pBar = new CPaletteBar(this);
        const UINT ids[] = {kSelectToolCommand, ID_TOOL_POLYGON};
        if (!pBar->CreateBar(m_pParent, 100, 80, FALSE, FALSE) ||
            !pBar->SetButtons(kPolygonBitmap, ids, 2, 0)) {
            delete pBar;
            return nullptr;
        }
        return pBar;
    }
    static constexpr WORD kPolygonBitmap = 26192; // two 16 x 15 images
    CWnd* m_pParent;
};

TEST_F(SheetEndToEnd, ThePolygonCommandDrawsAClosedPolygonWithClicksAndADoubleClick) {
    RegisterTestBitmap(PolygonPaletteTemplate::kPolygonBitmap, 32, 15,
                       [](int x, int) { return x % 16 < 8 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    CloseSheet();
    m_template.reset();
    OpenSheet(1000, 760);
    PolygonPaletteTemplate palette(m_frame.get());
    m_doc->SetDocTemplate(&palette);
    palette.SetExtraObject(m_doc.get());
    ASSERT_NE(m_doc->GetPaletteBar(), nullptr);
    m_view->SetZoom(100, TRUE);
    Pump();
    auto figures = [this](int nKind) {
        int n = 0;
        const CShortPtrArray& list = Page().GetList(CDrawingPage::kBlockElements);
        for (int i = 0; i < list.GetSize(); ++i) {
            CStatus status;
            n += static_cast<CModelObject*>(list[i])->GetKind(status) == nKind ? 1 : 0;
        }
        return n;
    };
    BOOL bChecked = FALSE;
    struct Probe : CCmdUI {
        BOOL* pChecked;
        BOOL bEnabled = FALSE;
        void Enable(BOOL bOn) override { bEnabled = bOn; }
        void SetCheck(int nCheck) override { *pChecked = nCheck != 0; }
    } probe;
    probe.pChecked = &bChecked;
    probe.m_nID = ID_PLACE_POLYGON;
    m_view->SendMessage(WM_COMMAND, ID_PLACE_POLYGON, 0);
    probe.DoUpdate(m_view, FALSE);
    EXPECT_TRUE(probe.bEnabled);
    EXPECT_TRUE(bChecked) << "the command shows its tool chosen";
    EXPECT_EQ(m_doc->GetPaletteBar()->GetCurrentCommand(), static_cast<int>(ID_TOOL_POLYGON));

    const int nBefore = figures(59);
    ClickAt(CPoint(200, 200));
    ClickAt(CPoint(400, 200));
    ClickAt(CPoint(400, 350));
    DoubleClickAt(CPoint(250, 380));
    EXPECT_EQ(figures(59), nBefore + 1) << "one polygon";
    EXPECT_EQ(figures(60), 0) << "no open polyline";
    Screenshot(m_frame->m_hWnd, "sheet-polygon.png");
    CloseSheet();
}

} // namespace
} // namespace wd::test
