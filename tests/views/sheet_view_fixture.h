// What the sheet view tests share: the editor started on the headless display, a generated design
// whose sheet opens in a CSheetView of a frame of its own, and input at the view.
#pragma once

#include "documents/sheet/sheet_doc.h"
#include "platform/afx/frames/frame_wnd.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/design_generator.h"
#include "views/sheet_view.h"

#include <functional>
#include <memory>
#include <vector>

namespace wd::test {

class SheetViewTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the generated design's sheet in a view of a frame of cx by cy pixels.
    void OpenSheet(int cx = 900, int cy = 700);
    void CloseSheet();
    void Pump();
    POINT Screen(CPoint client);
    // The client point of a document point at the view's zoom and scroll.
    CPoint ClientOf(CPoint docPoint);
    COLORREF PixelAt(CPoint client);
    // The view's pixels, freshly painted, over a shape's rectangle and 8 pixels around it (where
    // its handles show).
    std::vector<COLORREF> PixelsAround(const CDrawObj* pShape);
    // A click at the client point, then time enough that the next press is no double click.
    void ClickAtClient(CPoint client);
    // A press at one document point, a drag in eight steps and the release at the other; the
    // step runs just before the release.
    void DragBetween(CPoint from, CPoint to, const std::function<void()>& beforeRelease = {});
    // Selects the design's first part, quietly, and opens the properties window on it: the
    // window, or null when the part has no shape or the window does not open.
    HWND OpenFirstPartsProperties();
    // The design, made with m_shape on first use.
    wd_gen::CGeneratedDesign& Design();
    CDrawingPage& Page() { return Design().Page(); }
    // The page on paper of 11000 by 8500 units in four zone columns and three rows.
    void UseZonedPaper() {
        CStatus status;
        Page().SetPaperSize(status, 11000, 8500);
        Page().SetZoneColumns(status, 4);
        Page().SetZoneRows(status, 3);
    }

    wd_gen::CDesignShape m_shape;
    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    std::unique_ptr<CSheetDoc> m_doc;
    std::unique_ptr<CFrameWnd> m_frame;
    CSheetView* m_view = nullptr;
};

} // namespace wd::test
