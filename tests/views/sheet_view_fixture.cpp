/*
 * Builds a document, a frame and a view by hand, drives them with simulated mouse input and clock
 * steps, and reads the result back as pixels. OpenSheet has to succeed before the helpers that use
 * m_view or m_doc. Document points pass through ClientOf and then Screen, because the display
 * takes screen coordinates.
 */
#include "tests/views/sheet_view_fixture.h"

#include "app/palette_doc_template.h"
#include "dialogs/item_edit_dialog.h"
#include "documents/drawing/selection_properties.h"
#include "elements/instances/instance_element.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/documents/create_context.h"
#include "platform/win/dialogs/message_box.h"

namespace wd::test {

void SheetViewTest::SetUp() {
    EditorTest::SetUp();
    ASSERT_TRUE(Start());
    m_shape.nDivisor = 250; // four parts
}

void SheetViewTest::TearDown() {
    // The open document was given the design's page, so the sheet closes before the design goes.
    CloseSheet();
    m_design.reset();
    EditorTest::TearDown();
}

wd_gen::CGeneratedDesign& SheetViewTest::Design() {
    // Later changes to m_shape have no effect once the design exists, so a test sets them before
    // its first Design() or Page() call.
    if (!m_design)
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(m_shape);
    return *m_design;
}

void SheetViewTest::OpenSheet(int cx, int cy) {
    m_doc = std::make_unique<CSheetDoc>();
    // m_doc owns the document; with auto-delete on, closing its last view would delete it a first
    // time.
    m_doc->m_bAutoDelete = FALSE;
    m_doc->SetGdiCache(m_app->GetGdiCache());
    CShapeRef ref(&Page(), nullptr, nullptr);
    ASSERT_TRUE(m_doc->OnOpenRequest(CDocOpenRequest(&ref)));
    m_frame = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(m_frame->Create(nullptr, "Sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, cx, cy)));
    CCreateContext context;
    context.m_pCurrentDoc = m_doc.get();
    context.m_pNewViewClass = RUNTIME_CLASS(CSheetView);
    m_view = static_cast<CSheetView*>(m_frame->CreateView(&context));
    ASSERT_NE(m_view, nullptr);
    m_frame->RecalcLayout();
    m_frame->SetActiveView(m_view);
    // No document template opens this frame, so the first update is called by hand.
    m_view->OnInitialUpdate();
    m_view->SetFocus();
    Pump();
}

void SheetViewTest::CloseSheet() {
    // Tests may close the sheet themselves before TearDown does, so a second call finds no
    // document.
    if (m_doc)
        m_doc->DropActiveTool();
    m_frame.reset();
    m_view = nullptr;
    m_doc.reset();
}

void SheetViewTest::Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

POINT SheetViewTest::Screen(CPoint client) {
    POINT p{client.x, client.y};
    ::ClientToScreen(m_view->m_hWnd, &p);
    return p;
}

CPoint SheetViewTest::ClientOf(CPoint docPoint) {
    m_view->DocToClient(docPoint);
    return docPoint;
}

void SheetViewTest::ClickAtClient(CPoint client) {
    const POINT screen = Screen(client);
    Display().MoveMouse(screen);
    Display().PressButton(screen, display::MouseButton::Left);
    Display().ReleaseButton(screen, display::MouseButton::Left);
    Pump();
    Display().AdvanceClock(1000);
}

void SheetViewTest::DragBetween(CPoint from, CPoint to, const std::function<void()>& beforeRelease) {
    // Both ends are fixed before the press, so a scroll during the drag does not move the target.
    const POINT a = Screen(ClientOf(from)), b = Screen(ClientOf(to));
    Display().MoveMouse(a);
    Display().PressButton(a, display::MouseButton::Left);
    Pump();
    for (int i = 1; i <= 8; ++i) {
        Display().AdvanceClock(60);
        // Multiplying before dividing makes step 8 land exactly on b: over 5 pixels the offsets
        // are 0, 1, 1, 2, 3, 3, 4, 5.
        Display().MoveMouse(POINT{a.x + (b.x - a.x) * i / 8, a.y + (b.y - a.y) * i / 8});
        Pump();
    }
    if (beforeRelease)
        beforeRelease();
    Display().ReleaseButton(b, display::MouseButton::Left);
    Pump();
    Display().AdvanceClock(1000);
}

HWND SheetViewTest::OpenFirstPartsProperties() {
    CDrawObj* pPart = m_doc->FindElementShape(Design().m_parts.front());
    if (pPart == nullptr)
        return nullptr;
    m_doc->Select(pPart, kHitFigure, FALSE, FALSE, TRUE);
    CItemEditDialog* pEditor = m_doc->GetPropertiesWindow().Open();
    return pEditor != nullptr ? pEditor->m_hWnd : nullptr;
}

COLORREF SheetViewTest::PixelAt(CPoint client) {
    ::UpdateWindow(m_view->m_hWnd);
    HDC dc = ::GetDC(m_view->m_hWnd);
    // Outside the clipping region GetPixel returns CLR_INVALID.
    const COLORREF colour = ::GetPixel(dc, client.x, client.y);
    ::ReleaseDC(m_view->m_hWnd, dc);
    return colour;
}

std::vector<COLORREF> SheetViewTest::PixelsAround(const CDrawObj* pShape) {
    CRect area(ClientOf(pShape->m_rect.TopLeft()), ClientOf(pShape->m_rect.BottomRight()));
    // Reversed corners would leave the loops below empty. A 40 by 20 pixel shape yields 56 by 36
    // colours, row by row.
    area.NormalizeRect();
    area.InflateRect(8, 8);
    m_view->UpdateWindow();
    std::vector<COLORREF> all;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            all.push_back(PixelAt(CPoint(x, y)));
    return all;
}

} // namespace wd::test
