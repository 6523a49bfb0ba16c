// The design check's cell grid on the headless display: scripts of mouse and key input on the
// cells and the matrix they leave (UpdateMatrix writes both mirror places; a pressed cell keeps
// its characters), the picture saved as PNG (each cell's state bitmap at its origin, the focus
// frame only while the grid has the focus, the labels beside the rows and rising above the
// diagonal), a client too small for the grid, and a grid that has no matrix yet.
#include "dialogs/cell_grid_wnd.h"

#include "platform/afx/gdi/dc.h"
#include "tests/app/frame_fixture.h"

#include <cairo.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

constexpr UINT kGridId = 5651;
constexpr int kN = CCellGridWnd::kCount;
using Matrix = std::array<char, kN * kN>;

// The matrix with every lower-triangle place '-', the upper triangle holding what no mirror
// wrote ('x'), and the given places set.
struct Place {
    int nRow, nColumn;
    char ch;
};
Matrix MakeMatrix(std::initializer_list<Place> places, char upper = 'x') {
    Matrix m{};
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c)
            m[static_cast<size_t>(r * kN + c)] = c <= r ? '-' : upper;
    for (const Place& p : places)
        m[static_cast<size_t>(p.nRow * kN + p.nColumn)] = p.ch;
    return m;
}
// A symmetric matrix of '-' with the given places and their mirrors.
Matrix Symmetric(std::initializer_list<Place> places) {
    Matrix m = MakeMatrix({}, '-');
    for (const Place& p : places) {
        m[static_cast<size_t>(p.nRow * kN + p.nColumn)] = p.ch;
        m[static_cast<size_t>(p.nColumn * kN + p.nRow)] = p.ch;
    }
    return m;
}

std::string Describe(const Matrix& m) {
    std::string text;
    for (int r = 0; r < kN; ++r) {
        text.append(m.data() + r * kN, kN);
        text += '\n';
    }
    return text;
}

// The pixels of a saved PNG.
class Png {
public:
    explicit Png(const std::string& path) : m_image(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(m_image); }
    bool Ok() const { return cairo_surface_status(m_image) == CAIRO_STATUS_SUCCESS; }
    COLORREF At(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(m_image);
        const uint32_t pixel =
            *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(m_image) + x * 4);
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    cairo_surface_t* m_image;
};

// The 20 by 15 pixels of bitmap resource id.
std::vector<COLORREF> BitmapPixels(UINT nId) {
    CBitmap bitmap;
    std::vector<COLORREF> pixels;
    if (!bitmap.LoadBitmap(nId))
        return pixels;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (int y = 0; y < CCellGridWnd::kCellHeight; ++y)
        for (int x = 0; x < CCellGridWnd::kCellWidth; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(pOld);
    return pixels;
}

class CellGrid : public FrameTest {
protected:
    // The grid's client is the host's, at its top left, so that PNG and client pixels coincide.
    void MakeGrid(int cx = 504, int cy = 370) {
        m_parent = std::make_unique<CWnd>();
        ASSERT_TRUE(
            m_parent->CreateEx(0, "Static", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy), nullptr, 0));
        m_hButton = ::CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, cx, cy,
                                      m_parent->m_hWnd, reinterpret_cast<HMENU>(kGridId), nullptr, nullptr);
        ASSERT_NE(m_hButton, nullptr);
        m_pGrid = std::make_unique<CCellGridWnd>();
        ASSERT_TRUE(m_pGrid->SubclassDlgItem(kGridId, m_parent.get()));
    }
    void TearDown() override {
        if (m_parent != nullptr)
            m_parent->DestroyWindow();
        m_pGrid.reset();
        m_parent.reset();
        FrameTest::TearDown();
    }
    CPoint CellCentre(int nRow, int nColumn) const {
        const CPoint origin = m_pGrid->GetCellOrigin(nRow, nColumn);
        return CPoint(origin.x + 10, origin.y + 7);
    }
    std::string SaveShot(const std::string& name) {
        ::UpdateWindow(m_parent->m_hWnd);
        ::UpdateWindow(m_hButton);
        const std::string path = std::string(WD_TEST_OUTPUT_DIR) + "/" + name;
        EXPECT_TRUE(Display().SavePng(Display().Windows().front(), path));
        return path;
    }

    std::unique_ptr<CWnd> m_parent;
    HWND m_hButton = nullptr;
    std::unique_ptr<CCellGridWnd> m_pGrid;
};

// One input of a script: the mouse at a cell (or at a client point), a key the host hands to
// HandleKey, or a key typed at the focused grid.
struct Input {
    enum Kind { Click, Press, Move, Release, ClickAt, Focus, Key, KeyDown, KeyUp, Update } kind;
    int a = 0, b = 0;
};

TEST_F(CellGrid, ScriptsOfMouseAndKeysLeaveTheirMatrix) {
    using I = Input;
    struct Case {
        const char* name;
        Matrix before;
        std::vector<Input> script;
        Matrix after;
    };
    // Focus(r, c): pressed there, dragged off the grid and released: the focus without a change.
    const Case cases[] = {
        {"nothing: the upper triangle mirrors the lower", MakeMatrix({}, 'E'), {}, Symmetric({})},
        {"a place of no state of the grid's reads back as '-'",
         MakeMatrix({{0, 0, '?'}, {1, 0, '?'}, {1, 1, '?'}, {2, 0, '?'}, {2, 1, '?'}, {15, 15, '?'}}),
         {},
         Symmetric({})},
        {"left on (5, 0) wraps to (5, 5)",
         MakeMatrix({}),
         {{I::Focus, 5, 0}, {I::Key, VK_LEFT}, {I::Key, 'E'}},
         Symmetric({{5, 5, 'E'}})},
        {"up on (3, 3) wraps to (15, 3)",
         MakeMatrix({}),
         {{I::Focus, 3, 3}, {I::Key, VK_UP}, {I::Key, 'E'}},
         Symmetric({{15, 3, 'E'}})},
        {"right on (4, 4) wraps to (4, 0)",
         MakeMatrix({}),
         {{I::Focus, 4, 4}, {I::Key, VK_RIGHT}, {I::Key, 'E'}},
         Symmetric({{4, 0, 'E'}})},
        {"down on (15, 2) wraps to (2, 2)",
         MakeMatrix({}),
         {{I::Focus, 15, 2}, {I::Key, VK_DOWN}, {I::Key, 'E'}},
         Symmetric({{2, 2, 'E'}})},
        {"W, E and N set the focus cell",
         MakeMatrix({{9, 3, 'E'}}),
         {{I::Focus, 7, 3},
          {I::Key, 'W'},
          {I::Key, VK_DOWN},
          {I::Key, 'E'},
          {I::Key, VK_DOWN},
          {I::Key, 'N'},
          {I::Key, VK_LEFT},
          {I::Key, 'Q'}},
         Symmetric({{7, 3, 'W'}, {8, 3, 'E'}})},
        {"clicks cycle - W E -",
         MakeMatrix({}),
         {{I::Click, 6, 2},
          {I::Click, 8, 1},
          {I::Click, 8, 1},
          {I::Click, 9, 9},
          {I::Click, 9, 9},
          {I::Click, 9, 9}},
         Symmetric({{6, 2, 'W'}, {8, 1, 'E'}})},
        {"dragged off and released elsewhere: no change, the focus stays",
         MakeMatrix({}),
         {{I::Press, 6, 2}, {I::Move, 10, 1}, {I::Release, 10, 1}, {I::Key, VK_RIGHT}, {I::Key, 'E'}},
         Symmetric({{6, 3, 'E'}})},
        {"down on (14, 2) goes to (15, 2)",
         MakeMatrix({}),
         {{I::Focus, 14, 2}, {I::Key, VK_DOWN}, {I::Key, 'E'}},
         Symmetric({{15, 2, 'E'}})},
        {"left on (5, 1) goes to (5, 0)",
         MakeMatrix({}),
         {{I::Focus, 5, 1}, {I::Key, VK_LEFT}, {I::Key, 'E'}},
         Symmetric({{5, 0, 'E'}})},
        {"dragged down its column: shown unpressed, so the matrix takes its state",
         MakeMatrix({{6, 2, 'E'}, {2, 6, 'W'}}),
         {{I::Press, 6, 2}, {I::Move, 9, 2}, {I::Update}, {I::Release, 9, 2}},
         Symmetric({{6, 2, 'E'}})},
        {"dragged along its row: the same",
         MakeMatrix({{6, 2, 'E'}, {2, 6, 'W'}}),
         {{I::Press, 6, 2}, {I::Move, 6, 5}, {I::Update}, {I::Release, 6, 5}},
         Symmetric({{6, 2, 'E'}})},
        {"dragged off and back: the change",
         MakeMatrix({}),
         {{I::Press, 6, 2}, {I::Move, 10, 1}, {I::Move, 6, 2}, {I::Release, 6, 2}},
         Symmetric({{6, 2, 'W'}})},
        {"a click in the upper triangle or beside the grid keeps the focus",
         MakeMatrix({}),
         {{I::Focus, 9, 4}, {I::ClickAt, 1, 0}, {I::ClickAt, 2, 1}, {I::Key, 'W'}},
         Symmetric({{9, 4, 'W'}})},
        {"Space advances the focus cell",
         MakeMatrix({}),
         {{I::Focus, 5, 5}, {I::KeyDown, VK_SPACE}, {I::KeyUp, VK_SPACE}},
         Symmetric({{5, 5, 'W'}})},
        {"Ctrl while Space is down cancels",
         MakeMatrix({}),
         {{I::Focus, 5, 5},
          {I::KeyDown, VK_SPACE},
          {I::KeyDown, VK_CONTROL},
          {I::KeyUp, VK_CONTROL},
          {I::KeyUp, VK_SPACE}},
         Symmetric({})},
        {"a pressed cell keeps its characters when the matrix is read",
         MakeMatrix({{6, 2, 'E'}, {2, 6, 'W'}}),
         {{I::Focus, 6, 2}, {I::KeyDown, VK_SPACE}, {I::Update}, {I::KeyUp, VK_SPACE}},
         [] {
             Matrix m = Symmetric({});
             m[6 * kN + 2] = 'E';
             m[2 * kN + 6] = 'W';
             return m;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGrid();
        Matrix matrix = c.before;
        m_pGrid->SetMatrix(matrix.data());
        bool bUpdated = false;
        // Points on no cell: two in the upper triangle ((0, 15) and (2, 10)), one left of the cells.
        const CPoint beside[] = {CellCentre(0, 0) + CPoint(300, 0), CellCentre(2, 2) + CPoint(160, 0),
                                 CellCentre(5, 0) + CPoint(-30, 0)};
        for (const Input& in : c.script) {
            const HWND h = m_hButton;
            switch (in.kind) {
            case I::Click:
                Click(h, CellCentre(in.a, in.b).x, CellCentre(in.a, in.b).y);
                break;
            case I::Press:
                Press(h, CellCentre(in.a, in.b).x, CellCentre(in.a, in.b).y);
                break;
            case I::Move:
                MoveTo(h, CellCentre(in.a, in.b).x, CellCentre(in.a, in.b).y);
                break;
            case I::Release:
                Release(h, CellCentre(in.a, in.b).x, CellCentre(in.a, in.b).y);
                break;
            case I::ClickAt:
                Click(h, beside[in.a].x, beside[in.a].y);
                break;
            case I::Focus:
                Press(h, CellCentre(in.a, in.b).x, CellCentre(in.a, in.b).y);
                MoveTo(h, beside[0].x, beside[0].y);
                Release(h, beside[0].x, beside[0].y);
                break;
            case I::Key:
                m_pGrid->HandleKey(static_cast<UINT>(in.a));
                break;
            case I::KeyDown:
            case I::KeyUp:
                ASSERT_EQ(::GetFocus(), m_hButton);
                Display().Key(static_cast<unsigned>(in.a), in.kind == I::KeyDown);
                Pump();
                break;
            case I::Update:
                m_pGrid->UpdateMatrix();
                bUpdated = true;
                break;
            }
        }
        if (!bUpdated)
            m_pGrid->UpdateMatrix();
        EXPECT_EQ(Describe(matrix), Describe(c.after));
        TearDown();
        FrameTest::SetUp();
    }
}

TEST_F(CellGrid, OnlyKeysOfTheTableAreTakenAndOnlyWithAFocusCell) {
    MakeGrid();
    Matrix matrix = MakeMatrix({});
    m_pGrid->SetMatrix(matrix.data());
    for (UINT nKey :
         {UINT(VK_LEFT), UINT(VK_UP), UINT(VK_RIGHT), UINT(VK_DOWN), UINT(0x45), UINT(0x4E), UINT(0x57)})
        EXPECT_TRUE(m_pGrid->HandleKey(nKey)) << nKey;
    for (UINT nKey : {UINT(VK_SPACE), UINT(VK_CONTROL), UINT(VK_RETURN), UINT(0x51)})
        EXPECT_FALSE(m_pGrid->HandleKey(nKey)) << nKey;
    // A press beside the grid with no earlier focus cell leaves none.
    Press(m_hButton, 2, 2);
    EXPECT_EQ(m_pGrid->GetFocusRow(), -1);
    EXPECT_FALSE(m_pGrid->HandleKey(VK_LEFT));
    Release(m_hButton, 2, 2);
}

// Space and Ctrl press or release the focus cell: without one they touch no cell (nor anything
// a cell's place would be looked up for).
TEST_F(CellGrid, SpaceAndCtrlWithoutAFocusCellTouchNoCell) {
    MakeGrid();
    Matrix matrix = MakeMatrix({});
    m_pGrid->SetMatrix(matrix.data());
    // While a press beside the cells is held, there is no focus cell.
    Press(m_hButton, 2, 2);
    ASSERT_EQ(m_pGrid->GetFocusRow(), -1);
    ASSERT_EQ(::GetFocus(), m_hButton);
    const auto origins = [&] {
        std::vector<std::pair<int, int>> points;
        for (int r = 0; r < kN; ++r)
            for (int c = 0; c <= r; ++c)
                points.emplace_back(m_pGrid->GetCellOrigin(r, c).x, m_pGrid->GetCellOrigin(r, c).y);
        return points;
    };
    const auto before = origins();
    for (const unsigned nKey : {unsigned(VK_SPACE), unsigned(VK_CONTROL)}) {
        SCOPED_TRACE(nKey);
        Display().Key(nKey, true);
        Pump();
        EXPECT_EQ(origins(), before);
        Display().Key(nKey, false);
        Pump();
    }
    Release(m_hButton, 2, 2);
}

TEST_F(CellGrid, EachCellShowsItsStateBitmapAtItsOrigin) {
    // Every state in every row: the state of (r, c) is (r + c + 1) % 3, so that no cell of the
    // first row keeps the empty matrix's state.
    Matrix matrix = MakeMatrix({});
    const char states[] = {'-', 'W', 'E'};
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c <= r; ++c)
            matrix[static_cast<size_t>(r * kN + c)] = states[(r + c + 1) % 3];
    std::vector<COLORREF> bitmaps[6];
    for (int i = 0; i < 6; ++i) {
        bitmaps[i] = BitmapPixels(CCellGridWnd::kFirstBitmap + static_cast<UINT>(i));
        ASSERT_EQ(bitmaps[i].size(), 300u) << i;
    }
    // The six pictures differ from one another.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            EXPECT_NE(bitmaps[i], bitmaps[j]) << i << " " << j;
    // Painted whole at first, and redrawn cell by cell for a matrix handed over after a paint.
    for (const bool bPaintedBefore : {false, true}) {
        SCOPED_TRACE(bPaintedBefore);
        MakeGrid();
        Matrix first = MakeMatrix({});
        if (bPaintedBefore) {
            m_pGrid->SetMatrix(first.data());
            ::UpdateWindow(m_hButton);
        }
        m_pGrid->SetMatrix(matrix.data());
        RECT update{};
        EXPECT_TRUE(::GetUpdateRect(m_hButton, &update, FALSE)) << "a matrix handed over asks for a paint";
        // (4, 1) shown pressed: its state's second bitmap.
        Press(m_hButton, CellCentre(4, 1).x, CellCentre(4, 1).y);
        ::SetFocus(m_parent->m_hWnd);
        const Png png(SaveShot("cell_grid_states.png"));
        ASSERT_TRUE(png.Ok());
        int nWrong = 0;
        for (int r = 0; r < kN; ++r)
            for (int c = 0; c <= r; ++c) {
                const int nImage = (r + c + 1) % 3 * 2 + (r == 4 && c == 1 ? 1 : 0);
                const CPoint origin = m_pGrid->GetCellOrigin(r, c);
                for (int y = 0; y < CCellGridWnd::kCellHeight; ++y)
                    for (int x = 0; x < CCellGridWnd::kCellWidth; ++x)
                        if (png.At(origin.x + x, origin.y + y) !=
                            bitmaps[nImage][static_cast<size_t>(y * CCellGridWnd::kCellWidth + x)])
                            ++nWrong;
            }
        EXPECT_EQ(nWrong, 0);
        Release(m_hButton, CellCentre(4, 1).x, CellCentre(4, 1).y);
        m_parent->DestroyWindow();
        m_pGrid.reset();
        m_parent.reset();
    }
}

TEST_F(CellGrid, TheFocusFrameShowsOnlyWhileTheGridHasTheFocus) {
    MakeGrid();
    Matrix matrix = MakeMatrix({});
    m_pGrid->SetMatrix(matrix.data());
    const CPoint centre = CellCentre(8, 3);
    Click(m_hButton, centre.x, centre.y);
    ASSERT_EQ(::GetFocus(), m_hButton);
    const CPoint origin = m_pGrid->GetCellOrigin(8, 3);
    const std::vector<COLORREF> warning = BitmapPixels(CCellGridWnd::kFirstBitmap + 2);
    // Both rings of the frame are black, all round; the cell's inside is its bitmap.
    auto frameRings = [&](const Png& png) {
        int nBlack = 0;
        for (int x = 0; x < CCellGridWnd::kCellWidth; ++x)
            for (int y = 0; y < CCellGridWnd::kCellHeight; ++y) {
                const bool bRing =
                    x < 2 || y < 2 || x >= CCellGridWnd::kCellWidth - 2 || y >= CCellGridWnd::kCellHeight - 2;
                if (bRing && png.At(origin.x + x, origin.y + y) == RGB(0, 0, 0))
                    ++nBlack;
            }
        return nBlack;
    };
    const int nRingPixels = 2 * (20 + 15) * 2 - 16;
    {
        const Png png(SaveShot("cell_grid_focus.png"));
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(frameRings(png), nRingPixels);
        EXPECT_EQ(png.At(origin.x + 10, origin.y + 7), warning[7 * 20 + 10]);
    }
    ::SetFocus(m_parent->m_hWnd);
    {
        const Png png(SaveShot("cell_grid_no_focus.png"));
        ASSERT_TRUE(png.Ok());
        int nWrong = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
                nWrong += png.At(origin.x + x, origin.y + y) != warning[static_cast<size_t>(y * 20 + x)];
        EXPECT_EQ(nWrong, 0);
    }
}

TEST_F(CellGrid, LabelsStandLeftOfTheRowsAndRiseAboveTheDiagonal) {
    MakeGrid();
    Matrix matrix = MakeMatrix({});
    auto expectLabels = [&](const Png& png) {
        ASSERT_TRUE(png.Ok());
        auto darkIn = [&](int x0, int y0, int x1, int y1) {
            int nDark = 0;
            for (int y = std::max(0, y0); y < y1; ++y)
                for (int x = std::max(0, x0); x < x1; ++x) {
                    const COLORREF c = png.At(x, y);
                    nDark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;
                }
            return nDark;
        };
        for (int i = 0; i < kN; ++i) {
            SCOPED_TRACE(i);
            const CPoint row = m_pGrid->GetCellOrigin(i, 0);
            EXPECT_GT(darkIn(row.x - 100, row.y, row.x - 5, row.y + 15), 10);
            // Rising: ink up and right of the diagonal cell, none straight above it in the triangle.
            const CPoint diagonal = m_pGrid->GetCellOrigin(i, i);
            EXPECT_GT(darkIn(diagonal.x + 11, diagonal.y - 40, diagonal.x + 45, diagonal.y - 4), 10);
            EXPECT_GT(darkIn(diagonal.x + 11, diagonal.y - 40, diagonal.x + 45, diagonal.y - 20), 0);
        }
    };
    m_pGrid->SetMatrix(matrix.data());
    expectLabels(Png(SaveShot("cell_grid_default.png")));
    // An edited matrix, kept beside the default one: its cells drawn anew over the labels kept.
    for (int r = 0; r < kN; ++r)
        matrix[static_cast<size_t>(r * kN + r / 2)] = r % 2 ? 'E' : 'W';
    m_pGrid->SetMatrix(matrix.data());
    expectLabels(Png(SaveShot("cell_grid_edited.png")));
}

// A cell's rectangle starts at its origin and is one cell big; a place outside the grid has none.
TEST_F(CellGrid, ACellsRectangleIsAtItsOriginAndAPlaceOutsideTheGridHasNone) {
    MakeGrid();
    for (const CPoint place : {CPoint(0, 0), CPoint(15, 15), CPoint(15, 0)}) {
        CRect rect;
        ASSERT_TRUE(m_pGrid->GetCellRect(place.x, place.y, rect)) << place.x << " " << place.y;
        EXPECT_EQ(rect.TopLeft(), m_pGrid->GetCellOrigin(place.x, place.y));
        EXPECT_EQ(rect.Size(), CSize(CCellGridWnd::kCellWidth, CCellGridWnd::kCellHeight));
    }
    for (const CPoint place : {CPoint(-1, 0), CPoint(0, -1), CPoint(kN, 0), CPoint(0, kN)}) {
        CRect rect(1, 2, 3, 4);
        EXPECT_FALSE(m_pGrid->GetCellRect(place.x, place.y, rect)) << place.x << " " << place.y;
        EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    }
}

TEST_F(CellGrid, AClientTooSmallKeepsTheGridAtItsTopLeft) {
    MakeGrid(200, 100);
    EXPECT_EQ(m_pGrid->GetCellOrigin(0, 0), CPoint(0, 0));
    EXPECT_EQ(m_pGrid->GetCellOrigin(15, 15), CPoint(300, 225));
    Matrix matrix = MakeMatrix({});
    m_pGrid->SetMatrix(matrix.data());
    Click(m_hButton, 30, 20); // (1, 1)
    m_pGrid->UpdateMatrix();
    EXPECT_EQ(Describe(matrix), Describe(Symmetric({{1, 1, 'W'}})));
}

TEST_F(CellGrid, WithoutAMatrixNothingIsReadOrWritten) {
    MakeGrid();
    EXPECT_FALSE(m_pGrid->HandleKey(VK_LEFT));
    m_pGrid->UpdateMatrix();
    Click(m_hButton, CellCentre(3, 1).x, CellCentre(3, 1).y);
    Display().Key(VK_SPACE, true);
    Display().Key(VK_SPACE, false);
    Pump();
    // Nothing is painted over the background.
    EXPECT_EQ(PixelAt(m_hButton, CellCentre(3, 1).x, CellCentre(3, 1).y), PixelAt(m_hButton, 2, 2));
}

} // namespace
} // namespace wd::test
