// The GDI wrappers: ownership of handles, the temporary wrappers FromHandle makes, and how a CDC
// with two handles splits drawing, questions and state between them.
#include "platform/afx/gdi/dc.h"

#include <gtest/gtest.h>

namespace {

// A memory DC on a small colour bitmap, wrapped.
struct MemoryCDC {
    // The checks are EXPECT because a constructor cannot use the ASSERT macros, which return from
    // the function they are in. The bitmap is selected before the fill, since the fill has to land
    // on it, and every pixel then starts out white, which the tests rely on for the places they
    // expect to be untouched.
    MemoryCDC() {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 16, 16));
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, 16, 16, WHITENESS);
    }
    // Members are destroyed in reverse order, so the bitmap goes before the DC. Putting the old
    // bitmap back first leaves it unselected by then; a delete of an object still selected is
    // refused.
    ~MemoryCDC() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

} // namespace

TEST(GdiObject, OwnsItsHandleAndFromHandleAnswersTheOwner) {
    HGDIOBJ handle = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        // The raw handle is kept outside the block so that it can be asked about after the pen is
        // gone.
        handle = pen.m_hObject;
        EXPECT_EQ(CGdiObject::FromHandle(handle), &pen);
        EXPECT_EQ(CPen::FromHandle(pen), &pen);
        LOGPEN logPen{};
        EXPECT_EQ(pen.GetLogPen(&logPen), static_cast<int>(sizeof(LOGPEN)));
        EXPECT_EQ(logPen.lopnColor, RGB(255, 0, 0));
        EXPECT_FALSE(pen.CreatePen(PS_SOLID, 2, 0)) << "an object owns one handle";

        // The width of a LOGPEN is a POINT of which only x counts, hence {3, 0} for three units.
        const LOGPEN dashed{PS_DASH, {3, 0}, RGB(0, 0, 255)};
        CPen fromLog(dashed);
        EXPECT_EQ(fromLog.GetLogPen(&logPen), static_cast<int>(sizeof(LOGPEN)));
        EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_DASH));
        EXPECT_EQ(logPen.lopnWidth.x, 3);
        EXPECT_EQ(logPen.lopnColor, RGB(0, 0, 255));
    }
    // GetObjectType answers 0 for a handle that names no object any more.
    EXPECT_EQ(GetObjectType(handle), 0u) << "the destructor deletes the handle";

    CBrush brush;
    EXPECT_FALSE(brush.DeleteObject());
    ASSERT_TRUE(brush.CreateSolidBrush(RGB(0, 0, 255)));
    HGDIOBJ detached = brush.Detach();
    EXPECT_EQ(brush.m_hObject, nullptr);
    // After Detach the handle no longer leads to this brush, so FromHandle has to answer with some
    // other wrapper.
    EXPECT_NE(CGdiObject::FromHandle(detached), &brush);

    // A handle that a second object took over stays that object's when the first lets go.
    CBrush first;
    CBrush second;
    ASSERT_TRUE(first.Attach(detached));
    ASSERT_TRUE(second.Attach(detached));
    // Both brushes hold the same handle here, and the later Attach is the one FromHandle answers
    // with. The first Detach may therefore not drop an entry that names the second.
    first.Detach();
    EXPECT_EQ(CGdiObject::FromHandle(detached), &second);
    // Neither brush holds the handle after this, so no destructor deletes it and the one explicit
    // DeleteObject below succeeds.
    second.Detach();
    EXPECT_TRUE(DeleteObject(detached));
}

TEST(GdiObject, TemporaryWrappersHaveTheHandlesKindAndDoNotOwnIt) {
    HPEN hPen = CreatePen(PS_DASH, 1, 0);
    CGdiObject* temp = CGdiObject::FromHandle(hPen);
    ASSERT_NE(temp, nullptr);
    // The wrapper's class follows from the type of the handle, so code given a bare HGDIOBJ still
    // gets a CPen, CBrush or CFont.
    EXPECT_TRUE(temp->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(CGdiObject::FromHandle(hPen), temp) << "one wrapper per handle until the map is freed";
    EXPECT_TRUE(CGdiObject::FromHandle(GetStockObject(BLACK_BRUSH))->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_TRUE(CGdiObject::FromHandle(GetStockObject(SYSTEM_FONT))->IsKindOf(RUNTIME_CLASS(CFont)));
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
    // The pointer in temp is dead from here on; only the handle may still be used.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(GetObjectType(hPen), static_cast<DWORD>(OBJ_PEN)) << "freeing a wrapper keeps the handle";
    EXPECT_TRUE(DeleteObject(hPen));
}

TEST(GdiObject, AnObjectStillSelectedIsNotDeleted) {
    MemoryCDC memory;
    CPen pen(PS_SOLID, 1, 0);
    CPen* old = memory.dc.SelectObject(&pen);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(pen.DeleteObject());
    EXPECT_NE(pen.m_hObject, nullptr) << "a refused delete keeps the handle";
    EXPECT_EQ(memory.dc.GetCurrentPen(), &pen);
    // Selecting the old pen hands back the very object that was selected, and frees it to be
    // deleted on the next line.
    EXPECT_EQ(memory.dc.SelectObject(old), &pen);
    EXPECT_TRUE(pen.DeleteObject());
}

TEST(GdiObject, CreatingConstructorsThrowWhenNothingIsMade) {
    // EXPECT_THROW matches the thrown type only and drops the pointer. The inner handler therefore
    // frees the exception itself and rethrows, so that the type is still seen and nothing leaks.
    EXPECT_THROW(
        {
            try {
                // The cast picks the constructor that takes a bitmap; a bare nullptr would not say
                // which one is meant.
                CBrush brush(static_cast<CBitmap*>(nullptr));
            } catch (CResourceException* e) {
                e->Delete();
                throw;
            }
        },
        CResourceException*);
}

TEST(GdiObject, PointFontsAreTenthsOfAPointOnTheDevice) {
    CFont font;
    // 120 tenths are 12 points, and 12 * 96 / 72 = 16 pixels. The height is negative because it
    // measures the characters and not the whole cell.
    ASSERT_TRUE(font.CreatePointFont(120, "DejaVu Sans"));
    LOGFONT logFont{};
    font.GetLogFont(&logFont);
    EXPECT_EQ(logFont.lfHeight, -16) << "12 points at 96 dpi";
    EXPECT_STREQ(logFont.lfFaceName, "DejaVu Sans");

    // On a 300 dpi printer in MM_LOMETRIC: 12 points are 4.23 mm, 42 tenths of a millimetre.
    CDC printer;
    ASSERT_TRUE(printer.CreateIC(nullptr, "Mono Printer", nullptr, nullptr));
    // The mapping mode is set before the font is made, because the height is worked out in the
    // DC's logical units at that moment.
    printer.SetMapMode(MM_LOMETRIC);
    CFont printed;
    ASSERT_TRUE(printed.CreatePointFont(120, "DejaVu Sans", &printer));
    printed.GetLogFont(&logFont);
    // 12 points are 50 pixels at 300 dpi, and 50 * 254 / 300 = 42.3 tenths of a millimetre. The
    // margin of 1 allows for rounding on the way.
    EXPECT_NEAR(logFont.lfHeight, -42, 1);
}

TEST(GdiObject, BitmapsKnowTheirSize) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(5, 3, 1, 1, nullptr));
    BITMAP info{};
    ASSERT_NE(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // The dimension is a note kept beside the bitmap, apart from its 5 by 3 pixels. It starts at
    // zero, and setting it returns the previous value.
    EXPECT_EQ(bitmap.SetBitmapDimension(10, 20), CSize(0, 0));
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(10, 20));
}

TEST(DC, AttachDetachAndTemporaryDCs) {
    HDC hDC = CreateCompatibleDC(nullptr);
    CDC* temp = CDC::FromHandle(hDC);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hDC, hDC);
    // A CDC made from one handle uses it both for drawing and for questions.
    EXPECT_EQ(temp->m_hAttribDC, hDC);
    CDC::DeleteTempMap();
    EXPECT_NE(GetObjectType(hDC), 0u) << "a temporary CDC leaves its DC to its owner";
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(hDC));
        EXPECT_EQ(CDC::FromHandle(hDC), &dc);
        EXPECT_EQ(dc.Detach(), hDC);
        // Detach clears both handles, so the CDC cannot go on answering questions from a DC it has
        // given up.
        EXPECT_EQ(dc.m_hAttribDC, nullptr);
        EXPECT_NE(CDC::FromHandle(hDC), &dc);
        EXPECT_FALSE(dc.Attach(nullptr)) << "nothing to attach";
        ASSERT_TRUE(dc.Attach(hDC));
        HDC other = CreateCompatibleDC(nullptr);
        EXPECT_FALSE(dc.Attach(other)) << "a CDC holds one DC at a time";
        EXPECT_EQ(dc.m_hDC, hDC);
        // The refused Attach took nothing over, so this DC is still the test's to delete.
        DeleteDC(other);
    }
    EXPECT_EQ(GetObjectType(hDC), 0u) << "an attached DC is deleted with its CDC";
    CDC none;
    EXPECT_FALSE(none.DeleteDC()) << "nothing to delete";
    // Frees the temporary wrapper that FromHandle made while the DC was detached.
    CDC::DeleteTempMap();
}

TEST(DC, DrawsWithWhatItSelectsAndRestores) {
    MemoryCDC memory;
    CDC& dc = memory.dc;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(2, 2, 6, 6);
    dc.MoveTo(0, 10);
    dc.LineTo(4, 10);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(4, 10));
    // The outline takes the pen's colour and the inside the brush's. The corners 2 and 6 cover
    // pixels 2 to 5.
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 255)) << "right and bottom edges are outside";
    EXPECT_EQ(dc.GetPixel(3, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(4, 10), RGB(255, 255, 255)) << "a line leaves out its last point";
    // This call takes a width and height, not a second corner: 10 plus 3 covers pixels 10 to 12.
    dc.FillSolidRect(10, 10, 3, 3, RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(12, 12), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(13, 13), RGB(255, 255, 255));
    CRect frame(0, 12, 4, 16);
    dc.FrameRect(&frame, &brush);
    EXPECT_EQ(dc.GetPixel(0, 12), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(3, 15), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 13), RGB(255, 255, 255)) << "a frame leaves its inside alone";
    // The pen and brush are destroyed before the memory DC, so both must be out of it by the end
    // of the test or their deletes would be refused.
    EXPECT_EQ(dc.SelectObject(oldBrush), &brush);
    EXPECT_EQ(dc.SelectObject(oldPen), &pen);
    EXPECT_TRUE(dc.SelectStockObject(NULL_BRUSH)->IsKindOf(RUNTIME_CLASS(CBrush)));
    // Selected as any GDI object, a hatched brush gives back the one it replaces.
    CBrush hatched(HS_CROSS, RGB(0, 0, 255));
    ASSERT_NE(hatched.m_hObject, nullptr);
    // The cast chooses the overload for any GDI object over the one for brushes, so the kind has
    // to be found from the handle.
    CGdiObject* pBefore = dc.SelectObject(static_cast<CGdiObject*>(&hatched));
    ASSERT_NE(pBefore, nullptr);
    EXPECT_TRUE(pBefore->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_EQ(dc.SelectObject(pBefore), &hatched);
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(nullptr)), nullptr);
}

TEST(DC, A3dRectIsLightAlongItsTopAndLeftAndDarkAlongItsBottomAndRight) {
    MemoryCDC memory;
    constexpr COLORREF kLight = RGB(255, 0, 0), kDark = RGB(0, 0, 255);
    // The last two numbers are a width and height, so the box covers pixels 2 to 7 each way.
    memory.dc.Draw3dRect(2, 2, 6, 6, kLight, kDark);
    EXPECT_EQ(memory.dc.GetPixel(2, 2), kLight);
    EXPECT_EQ(memory.dc.GetPixel(2, 6), kLight);
    EXPECT_EQ(memory.dc.GetPixel(6, 2), kLight);
    // The two corners where light meets dark, (2, 7) and (7, 2), go to the dark edges; the light
    // ones stop at 6.
    EXPECT_EQ(memory.dc.GetPixel(2, 7), kDark);
    EXPECT_EQ(memory.dc.GetPixel(7, 2), kDark);
    EXPECT_EQ(memory.dc.GetPixel(7, 7), kDark);
    EXPECT_EQ(memory.dc.GetPixel(4, 4), RGB(255, 255, 255));
    EXPECT_EQ(memory.dc.GetPixel(2, 8), RGB(255, 255, 255));
}

TEST(DC, BlitsCopyFromASourceAndFillWithoutOne) {
    MemoryCDC source;
    MemoryCDC target;
    source.dc.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
    EXPECT_TRUE(target.dc.BitBlt(8, 8, 4, 4, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.dc.GetPixel(8, 8), RGB(255, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(11, 11), RGB(255, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(12, 12), RGB(255, 255, 255));
    // BLACKNESS needs no source pixels, so a null source DC is accepted. Only pixels 8 and 9 turn
    // black, and the red copied before remains from 10 on.
    EXPECT_TRUE(target.dc.BitBlt(8, 8, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(target.dc.GetPixel(9, 9), RGB(0, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(10, 10), RGB(255, 0, 0));
    // Stretched twice as large.
    EXPECT_TRUE(target.dc.StretchBlt(0, 0, 8, 8, &source.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(target.dc.GetPixel(7, 7), RGB(255, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(8, 0), RGB(255, 255, 255));
}

// The print-preview arrangement: drawing on the screen's memory DC, questions answered by the
// printer.
TEST(DC, TwoHandlesSplitOutputAndQuestions) {
    MemoryCDC screen;
    CDC printer;
    ASSERT_TRUE(printer.CreateIC(nullptr, "Mono Printer", nullptr, nullptr));
    CDC dc;
    // Both handles are borrowed from the CDCs that own them, and must be released before dc is
    // destroyed.
    dc.SetOutputDC(screen.dc.m_hDC);
    dc.SetAttribDC(printer.m_hDC);

    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), 2);

    // Selections, modes and mapping reach both.
    CFont font;
    ASSERT_TRUE(font.CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans"));
    CFont* oldFont = dc.SelectObject(&font);
    EXPECT_EQ(GetCurrentObject(screen.dc, OBJ_FONT), font.m_hObject);
    EXPECT_EQ(GetCurrentObject(printer, OBJ_FONT), font.m_hObject);
    // Setters answer with the earlier value, here the MM_TEXT a new DC starts in.
    EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(GetMapMode(screen.dc), MM_LOMETRIC);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    dc.SetROP2(R2_XORPEN);
    EXPECT_EQ(GetROP2(screen.dc), R2_XORPEN);
    EXPECT_EQ(GetROP2(printer), R2_XORPEN);
    dc.SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(GetTextColor(screen.dc), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.SetViewportOrg(5, 6), CPoint(0, 0));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(5, 6));
    POINT viewport{};
    GetViewportOrgEx(screen.dc, &viewport);
    EXPECT_EQ(CPoint(viewport), CPoint(5, 6));

    // Measuring asks the attribute DC, whose logical units are printer pixels of another size.
    SIZE printerExtent{};
    GetTextExtentPoint32A(printer, "Wire", 4, &printerExtent);
    SIZE screenExtent{};
    GetTextExtentPoint32A(screen.dc, "Wire", 4, &screenExtent);
    EXPECT_EQ(dc.GetTextExtent("Wire", 4), CSize(printerExtent));
    EXPECT_EQ(dc.GetOutputTextExtent("Wire", 4), CSize(screenExtent));

    // A line on the output DC moves the attribute DC's position too.
    dc.MoveTo(10, -10);
    POINT outputAt{};
    GetCurrentPositionEx(screen.dc, &outputAt);
    EXPECT_EQ(CPoint(outputAt), CPoint(10, -10)) << "the line starts there on the output DC";
    dc.LineTo(100, -10);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(100, -10));
    const POINT corners[] = {{100, -40}, {30, -70}};
    dc.PolylineTo(corners, 2);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(30, -70));
    dc.PolylineTo(nullptr, 0); // no points: the position stays
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(30, -70));

    // Saving and restoring covers both handles.
    const int saved = dc.SaveDC();
    EXPECT_EQ(saved, -1) << "two handles restore to the latest level";
    // The mode is changed after the save so that the restore has something to undo on both
    // handles.
    dc.SetMapMode(MM_TEXT);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(GetMapMode(screen.dc), MM_LOMETRIC);
    EXPECT_EQ(GetMapMode(printer), MM_LOMETRIC);

    dc.SelectObject(oldFont);
    // A CDC deletes the DC it still holds when it is destroyed, and these belong to screen and
    // printer.
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
}

TEST(DC, ConvertsPointsRectsAndSizesOnTheAttributeDC) {
    CDC dc;
    ASSERT_TRUE(dc.CreateIC(nullptr, "DISPLAY", nullptr, nullptr));
    dc.SetMapMode(MM_ANISOTROPIC);
    // Extents can be set freely only in a mode such as MM_ANISOTROPIC, so the mode comes first.
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, -200);
    dc.SetViewportOrg(10, 20);
    CRect rect(0, 0, 10, 10);
    dc.LPtoDP(&rect);
    // x becomes x * 200 / 100 + 10 and y becomes y * -200 / 100 + 20, so (10, 10) lands on (30,
    // 0). The rectangle comes out with its top below its bottom and is not normalized, which lets
    // DPtoLP bring it back exactly.
    EXPECT_EQ(rect, CRect(10, 20, 30, 0));
    dc.DPtoLP(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 10, 10));
    CSize size(10, 10);
    dc.LPtoDP(&size);
    // The origin plays no part in a size: 10 gives 20 across and -20 down, and the sign is
    // dropped.
    EXPECT_EQ(size, CSize(20, 20)) << "a size is a distance, kept positive";
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(10, 10));

    // Scaling an extent of a DC that answers its own questions scales it once.
    EXPECT_EQ(dc.ScaleViewportExt(3, 2, 1, 2), CSize(200, -200));
    EXPECT_EQ(dc.GetViewportExt(), CSize(300, -100));
    EXPECT_EQ(dc.ScaleWindowExt(1, 4, 2, 1), CSize(100, 100));
    EXPECT_EQ(dc.GetWindowExt(), CSize(25, 200));
}

namespace {

// What a print preview does with text: route it somewhere else.
class RoutingDC : public CDC {
public:
    // The text is copied by its count, so it need not end in a null. The qualified call reaches
    // the base version; an unqualified one would call this override again.
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) override {
        m_routed = CString(lpszString, nCount);
        return CDC::TextOut(x + 1, y, lpszString, nCount);
    }
    CString m_routed;
};

} // namespace

TEST(DC, SubclassesRerouteTheVirtualMembers) {
    MemoryCDC memory;
    RoutingDC dc;
    dc.SetOutputDC(memory.dc.m_hDC);
    dc.SetAttribDC(memory.dc.m_hDC);
    CDC& base = dc;
    // The call goes through a CDC reference because the override hides the CString form of TextOut
    // in RoutingDC. That form has to pass through the virtual one for the text to be recorded.
    base.TextOut(0, 0, CString("Pin"));
    EXPECT_EQ(dc.m_routed, CString("Pin"));
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
}
