/*
 * Defines the library's graphics as constant step lists, builds one group shape from each, and
 * answers lookups by name. The table supplies string ids and step lists; the constructor loads the
 * names and fills both a map, which owns the shapes, and a vector, which keeps the table's order.
 * Scaling and placing both start from Find, and placing works on a clone so that the stored
 * graphic keeps its size. The accessors at the end choose between an installed library and a
 * static one made on demand.
 */
#include "graphics/library/graphic_library.h"

#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/shapes/graphic_shapes.h"

#include <memory>

namespace {

constexpr unsigned kPlaceFailedMessage = 6523;

// The graphics, drawn on a grid of 10 from the origin (steps relative to the current point).
constexpr CVectorStep kArrowRight[] = {VectorMove(0, 10), VectorDraw(30, 0), VectorMove(-8, -6),
                                       VectorDraw(8, 6),  VectorDraw(-8, 6), kVectorEnd};
// Traced: from (30,10) to the tip at (0,10), then a move to (8,4) and one bent stroke through the
// tip to (8,16).
constexpr CVectorStep kArrowLeft[] = {VectorMove(30, 10), VectorDraw(-30, 0), VectorMove(8, -6),
                                      VectorDraw(-8, 6),  VectorDraw(8, 6),   kVectorEnd};
constexpr CVectorStep kArrowUp[] = {VectorMove(10, 30), VectorDraw(0, -30), VectorMove(-6, 8),
                                    VectorDraw(6, -8),  VectorDraw(6, 8),   kVectorEnd};
// The shaft ends at (10,30), and the head runs from (4,22) through that tip to (16,22).
constexpr CVectorStep kArrowDown[] = {VectorMove(10, 0), VectorDraw(0, 30), VectorMove(-6, -8),
                                      VectorDraw(6, 8),  VectorDraw(6, -8), kVectorEnd};
// After the stem come four bars 40, 28, 16 and 4 wide, 6 apart. Each move goes back far enough to
// keep the next bar centred on x = 20: from (40,10), the step (-34,6) leads to (6,16), and the bar
// ends at (34,16).
constexpr CVectorStep kGround[] = {VectorMove(20, 0),  VectorDraw(0, 10),  VectorMove(-20, 0),
                                   VectorDraw(40, 0),  VectorMove(-34, 6), VectorDraw(28, 0),
                                   VectorMove(-22, 6), VectorDraw(16, 0),  VectorMove(-10, 6),
                                   VectorDraw(4, 0),   kVectorEnd};
// The slanted strokes start on the bar at x = 0, 14, 28 and 40. The last move is 18 instead of 20
// so that its stroke starts exactly at the bar's end. The first stroke reaches x = -6, so this
// graphic extends left of the origin.
constexpr CVectorStep kChassisGround[] = {
    VectorMove(20, 0),   VectorDraw(0, 10),   VectorMove(-20, 0), VectorDraw(40, 0),   VectorMove(-40, 0),
    VectorDraw(-6, 10),  VectorMove(20, -10), VectorDraw(-6, 10), VectorMove(20, -10), VectorDraw(-6, 10),
    VectorMove(18, -10), VectorDraw(-6, 10),  kVectorEnd};
// The bar is also the upper side of the triangle (0,10), (40,10), (20,26), so two more strokes
// close it.
constexpr CVectorStep kSignalGround[] = {VectorMove(20, 0), VectorDraw(0, 10),   VectorMove(-20, 0),
                                         VectorDraw(40, 0), VectorDraw(-20, 16), VectorDraw(-20, -16),
                                         kVectorEnd};
constexpr CVectorStep kPowerBar[] = {VectorMove(20, 30), VectorDraw(0, -20), VectorMove(-20, 0),
                                     VectorDraw(40, 0), kVectorEnd};
constexpr CVectorStep kPowerArrow[] = {VectorMove(20, 30),  VectorDraw(0, -30), VectorMove(-10, 12),
                                       VectorDraw(10, -12), VectorDraw(10, 12), kVectorEnd};
// The long plate at x = 14 runs from y = 6 to 34 and the short one at x = 22 from 12 to 28, both
// centred on the leads at y = 20.
constexpr CVectorStep kBattery[] = {VectorMove(0, 20), VectorDraw(14, 0),  VectorMove(0, -14),
                                    VectorDraw(0, 28), VectorMove(8, -22), VectorDraw(0, 16),
                                    VectorMove(0, -8), VectorDraw(18, 0),  kVectorEnd};
// The half steps of 6 at both ends of the zigzag bring it back to y = 10: 10, 4, 16, 4, 16, 10.
// The leads therefore line up, and the whole is 40 wide.
constexpr CVectorStep kResistor[] = {VectorMove(0, 10), VectorDraw(8, 0),   VectorDraw(3, -6),
                                     VectorDraw(6, 12), VectorDraw(6, -12), VectorDraw(6, 12),
                                     VectorDraw(3, -6), VectorDraw(8, 0),   kVectorEnd};
constexpr CVectorStep kCapacitor[] = {VectorMove(0, 10),  VectorDraw(16, 0),  VectorMove(0, -10),
                                      VectorDraw(0, 20),  VectorMove(8, -20), VectorDraw(0, 20),
                                      VectorMove(0, -10), VectorDraw(16, 0),  kVectorEnd};
// Four equal humps of six strokes, each 8 wide and 4 high, returning to y = 10. With leads of 6
// and 2 the width is 6 + 32 + 2 = 40.
constexpr CVectorStep kInductor[] = {
    VectorMove(0, 10), VectorDraw(6, 0),  VectorDraw(1, -2), VectorDraw(1, -1), VectorDraw(2, -1),
    VectorDraw(2, 1),  VectorDraw(1, 1),  VectorDraw(1, 2),  VectorDraw(1, -2), VectorDraw(1, -1),
    VectorDraw(2, -1), VectorDraw(2, 1),  VectorDraw(1, 1),  VectorDraw(1, 2),  VectorDraw(1, -2),
    VectorDraw(1, -1), VectorDraw(2, -1), VectorDraw(2, 1),  VectorDraw(1, 1),  VectorDraw(1, 2),
    VectorDraw(1, -2), VectorDraw(1, -1), VectorDraw(2, -1), VectorDraw(2, 1),  VectorDraw(1, 1),
    VectorDraw(1, 2),  VectorDraw(2, 0),  kVectorEnd};
// The triangle's base stands at x = 14 and its tip touches the bar at (28,10), where the right
// lead starts.
constexpr CVectorStep kDiode[] = {VectorMove(0, 10), VectorDraw(14, 0),  VectorMove(0, -8),
                                  VectorDraw(0, 16), VectorDraw(14, -8), VectorDraw(-14, -8),
                                  VectorMove(14, 0), VectorDraw(0, 16),  VectorMove(0, -8),
                                  VectorDraw(12, 0), kVectorEnd};
constexpr CVectorStep kCrystal[] = {
    VectorMove(0, 10), VectorDraw(12, 0), VectorMove(0, -8), VectorDraw(0, 16),  VectorMove(4, -14),
    VectorDraw(8, 0),  VectorDraw(0, 12), VectorDraw(-8, 0), VectorDraw(0, -12), VectorMove(12, -2),
    VectorDraw(0, 16), VectorMove(0, -8), VectorDraw(12, 0), kVectorEnd};
// The line passes right through the box, which spans (8,6) to (32,14).
constexpr CVectorStep kFuse[] = {VectorMove(0, 10), VectorDraw(40, 0), VectorMove(-32, -4),
                                 VectorDraw(24, 0), VectorDraw(0, 8),  VectorDraw(-24, 0),
                                 VectorDraw(0, -8), kVectorEnd};
// The blade ends at (28,2), 8 above the right contact at (28,10), so the switch is shown open.
constexpr CVectorStep kSwitch[] = {VectorMove(0, 10), VectorDraw(12, 0), VectorDraw(16, -8),
                                   VectorMove(0, 8),  VectorDraw(12, 0), kVectorEnd};
// Twelve strokes approximate a circle of radius 10 around (20,10) and end where they began, at
// (30,10). The move to (13,3) then starts the two diagonals inside it.
constexpr CVectorStep kLamp[] = {
    VectorMove(30, 10), VectorDraw(-1, -5),  VectorDraw(-4, -4), VectorDraw(-5, -1),  VectorDraw(-5, 1),
    VectorDraw(-4, 4),  VectorDraw(-1, 5),   VectorDraw(1, 5),   VectorDraw(4, 4),    VectorDraw(5, 1),
    VectorDraw(5, -1),  VectorDraw(4, -4),   VectorDraw(1, -5),  VectorMove(-17, -7), VectorDraw(14, 14),
    VectorMove(-14, 0), VectorDraw(14, -14), kVectorEnd};
constexpr CVectorStep kAntenna[] = {VectorMove(20, 30), VectorDraw(0, -30),  VectorMove(-16, 0),
                                    VectorDraw(16, 14), VectorDraw(16, -14), kVectorEnd};
// No opening move is needed, because the first stroke starts at the origin.
constexpr CVectorStep kCross[] = {VectorDraw(20, 20), VectorMove(-20, 0), VectorDraw(20, -20), kVectorEnd};
constexpr CVectorStep kCheckMark[] = {VectorMove(0, 10), VectorDraw(8, 10), VectorDraw(16, -20), kVectorEnd};
constexpr CVectorStep kTriangle[] = {VectorMove(0, 20), VectorDraw(10, -20), VectorDraw(10, 20),
                                     VectorDraw(-20, 0), kVectorEnd};
constexpr CVectorStep kSquare[] = {VectorDraw(20, 0), VectorDraw(0, 20), VectorDraw(-20, 0),
                                   VectorDraw(0, -20), kVectorEnd};
constexpr CVectorStep kDiamond[] = {VectorMove(10, 0),    VectorDraw(10, 10),  VectorDraw(-10, 10),
                                    VectorDraw(-10, -10), VectorDraw(10, -10), kVectorEnd};
// The corners are cut by 6 and the straight sides are 8 long: 6 + 8 + 6 = 20 in both directions.
constexpr CVectorStep kOctagon[] = {
    VectorMove(6, 0),  VectorDraw(8, 0),   VectorDraw(6, 6),  VectorDraw(0, 8),  VectorDraw(-6, 6),
    VectorDraw(-8, 0), VectorDraw(-6, -6), VectorDraw(0, -8), VectorDraw(6, -6), kVectorEnd};
// The ten strokes visit points and notches in turn and return to (20,0). The outline spans x = 1
// to 39, so it does not touch the left edge of its grid.
constexpr CVectorStep kStar[] = {VectorMove(20, 0),  VectorDraw(-5, 14),  VectorDraw(-14, 0),
                                 VectorDraw(11, 8),  VectorDraw(-4, 14),  VectorDraw(12, -8),
                                 VectorDraw(12, 8),  VectorDraw(-4, -14), VectorDraw(11, -8),
                                 VectorDraw(-14, 0), VectorDraw(-5, -14), kVectorEnd};
// The stem stops at (10,10), the centre of the square from (6,6) to (14,14).
constexpr CVectorStep kTestPoint[] = {VectorMove(10, 20), VectorDraw(0, -10), VectorMove(-4, -4),
                                      VectorDraw(8, 0),   VectorDraw(0, 8),   VectorDraw(-8, 0),
                                      VectorDraw(0, -8),  kVectorEnd};

// Null means that the static library is used. An installed library stays the property of whoever
// installed it.
CGraphicLibrary* g_pLibrary = nullptr;

} // namespace

const std::vector<CLibraryGraphic>& LibraryGraphicTable() {
    // Built on the first call and kept until the program ends. A row stores no length, so its step
    // list has to end with kVectorEnd. Moving a row changes the order of GetNames.
    static const std::vector<CLibraryGraphic> table = {
        {27100, kArrowRight}, {27101, kArrowLeft},     {27102, kArrowUp},      {27103, kArrowDown},
        {27104, kGround},     {27105, kChassisGround}, {27106, kSignalGround}, {27107, kPowerBar},
        {27108, kPowerArrow}, {27109, kBattery},       {27110, kResistor},     {27111, kCapacitor},
        {27112, kInductor},   {27113, kDiode},         {27114, kCrystal},      {27115, kFuse},
        {27116, kSwitch},     {27117, kLamp},          {27118, kAntenna},      {27119, kCross},
        {27120, kCheckMark},  {27121, kTriangle},      {27122, kSquare},       {27123, kDiamond},
        {27124, kOctagon},    {27125, kStar},          {27126, kTestPoint},
    };
    return table;
}

CGraphicLibrary::CGraphicLibrary() {
    // The table size has to be set while the map is still empty; 37 is a prime above the 27
    // entries.
    m_graphics.InitHashTable(37);
    for (const CLibraryGraphic& row : LibraryGraphicTable()) {
        CString name;
        name.LoadString(row.nNameId);
        // The map holds the owning pointer, and SetAt replaces the value of an equal key without
        // deleting it, so the loaded names have to differ.
        m_graphics.SetAt(name, new CGroupShape(row.pVectors, name, CPoint(0, 0), kColorDefaultValue));
        // A hash map has no useful order of its own, so the vector records the order of insertion.
        m_order.push_back(name);
    }
}

CGraphicLibrary::~CGraphicLibrary() {
    // CMapStringToOb does not delete the objects it points to. GetNextAssoc moves pos on before
    // the shape is deleted, and RemoveAll then drops the stale pointers.
    for (POSITION pos = m_graphics.GetStartPosition(); pos != nullptr;) {
        CString name;
        CObject* pShape = nullptr;
        m_graphics.GetNextAssoc(pos, name, pShape);
        delete pShape;
    }
    m_graphics.RemoveAll();
}

const CGroupShape* CGraphicLibrary::Find(const CString& name) const {
    CObject* pShape = nullptr;
    // The cast holds because the constructor puts nothing but CGroupShape objects into the map.
    // The result still belongs to the library and must not be deleted.
    return m_graphics.Lookup(name, pShape) ? static_cast<CGroupShape*>(pShape) : nullptr;
}

BOOL CGraphicLibrary::GetScale(const CGroupShape* pShape, int& sx, int& sy) const {
    // Without a graphic of that name the function returns before it writes sx or sy, so the
    // caller's values stay.
    const CGroupShape* pGraphic = Find(pShape->m_name);
    if (pGraphic == nullptr)
        return FALSE;
    // A graphic without width or height (a straight stroke) keeps that axis at 100 %.
    const int w = pGraphic->m_rect.Width();
    const int h = pGraphic->m_rect.Height();
    // Multiplying first keeps the precision of the integer division, which drops the fraction: 45
    // against a width of 30 gives 4500 / 30 = 150, and 20 against 30 gives 66.
    sx = w != 0 ? pShape->m_rect.Width() * 100 / w : 100;
    sy = h != 0 ? pShape->m_rect.Height() * 100 / h : 100;
    return TRUE;
}

CGraphicElement* CGraphicLibrary::PlaceGraphic(const CString& name, CModelObject* pDesignObject, int sx,
                                               int sy) const {
    const CGroupShape* pGraphic = Find(name);
    if (pGraphic == nullptr)
        return nullptr;
    // The cast only allows the clone call on a const graphic; the changes below go to the copy.
    // The unique_ptr frees the copy on every way out, after success as well.
    std::unique_ptr<CDrawObj> pCopy(const_cast<CGroupShape*>(pGraphic)->CloneOffset(CPoint(0, 0), 0));
    auto* pGroup = dynamic_cast<CGroupShape*>(pCopy.get());
    if (pGroup == nullptr)
        return nullptr;
    pGroup->Scale(sx, sy, pGroup->m_rect.TopLeft());
    pGroup->RecalcRect();
    try {
        // A CException stops here and becomes a null result. Exceptions of other types pass
        // through to the caller, with the copy still freed.
        return pGroup->CreateElement(pDesignObject);
    } catch (CException* e) {
        // An application exception reports itself with the message id; the other kinds get the
        // same message through the general error box.
        if (auto* pApp = dynamic_cast<CAppException*>(e))
            pApp->ReportId(kPlaceFailedMessage, TRUE, nullptr);
        else
            ShowErrorId(kPlaceFailedMessage, TRUE, nullptr);
        // MFC exceptions are caught by pointer, and the handler that ends them has to release them
        // with Delete.
        e->Delete();
    }
    return nullptr;
}

CGraphicLibrary& GetGraphicLibrary() {
    if (g_pLibrary != nullptr)
        return *g_pLibrary;
    // Constructed when a call first gets here with nothing installed, so a program that installs
    // its own library before that never loads these names.
    static CGraphicLibrary s_library;
    return s_library;
}

CGraphicLibrary* SetGraphicLibrary(CGraphicLibrary* pLibrary) {
    // The old library is handed back undeleted. References obtained earlier from GetGraphicLibrary
    // keep pointing to it, so it has to outlive them.
    CGraphicLibrary* pOld = g_pLibrary;
    g_pLibrary = pLibrary;
    return pOld;
}
