#include "tests/generator/design_generator.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/block_element.h"
#include "elements/instances/instance_element.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace wd_gen {

namespace {

// Parts joined into one net per pin row: a wire runs through this many parts.
constexpr int kGroup = 8;
// The part's pins: five on the left edge, five on the right, ten units apart.
constexpr int32_t kPartWidth = 60;
constexpr int32_t kPinStep = 10;

int32_t PinY(int k) {
    return kPinStep + k * kPinStep;
}

} // namespace

CGeneratedDesign::CGeneratedDesign(const CDesignShape& shape) {
    m_pPage = std::make_unique<CDrawingPage>(this, "generated");
    const int nSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(shape.nScale))));
    m_nColumns = 40 * nSide;
    m_nParts = std::max(1, 1000 * shape.nScale / std::max(1, shape.nDivisor));
    m_nColumns = std::min(m_nColumns, m_nParts);
    m_nRows = (m_nParts + m_nColumns - 1) / m_nColumns;
    CStatus status;
    m_pPage->SetPaperSize(status, m_nColumns * kPitchX + 200, m_nRows * kPitchY + 200);
    MakeDefinition();
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        DrawRow(nRow, shape);
    if (shape.bExtras)
        DrawExtras(shape);
    if (shape.bGraphics)
        DrawGraphics();
}

CGeneratedDesign::~CGeneratedDesign() {
    // The page's elements go before the document they belong to.
    m_pPage.reset();
}

CModelDocument* CGeneratedDesign::GetOwnerDocument(CStatus& status) {
    status = 0;
    return &m_document;
}

POINT CGeneratedDesign::CellOrigin(int nRow, int nColumn) const {
    return POINT{100 + nColumn * kPitchX, 100 + nRow * kPitchY};
}

void CGeneratedDesign::MakeDefinition() {
    CStatus status;
    auto* pDrawing = static_cast<CDrawing*>(m_document.CreateTitledDrawing(status, "PART10"));
    pDrawing->SetBounds(status, 0, 0, kPartWidth, 6 * kPinStep);
    for (int k = 0; k < kPinsPerSide; ++k) {
        const std::string left = "L" + std::to_string(k), right = "R" + std::to_string(k);
        pDrawing->AddSignal(status, left.c_str(), 4, -10, PinY(k), 0, PinY(k), 1, -1);
        pDrawing->AddSignal(status, right.c_str(), 4, kPartWidth + 10, PinY(k), kPartWidth, PinY(k), 1, -1);
    }
    m_pDefinition = pDrawing;
    auto* pParts = static_cast<CStringListItem*>(m_document.CreateStringListItem(status, "parts"));
    pParts->AddDrawing(status, pDrawing);
    auto* pList = static_cast<CNamedList*>(m_document.CreateNamedList(status, "L"));
    m_pEntry = pList->InsertEntry("PART10", -1, pParts, status);

    // A part with one range pin at its origin, standing on a bus.
    auto* pRange = static_cast<CDrawing*>(m_document.CreateTitledDrawing(status, "RANGE8"));
    pRange->SetBounds(status, 0, -20, 20, 0);
    pRange->AddRangeSignal(status, "Q[0:7]", 4, 0, -10, 0, 0, 1, -1);
    pParts->AddDrawing(status, pRange);
    m_pRangeDefinition = pRange;
    m_pRangeEntry = pList->InsertEntry("RANGE8", -1, pParts, status);

    // The net elements' symbol: its connection signal ends at its origin.
    auto* pNet = static_cast<CDrawing*>(m_document.CreateTitledDrawing(status, "NETSYM"));
    pNet->SetBounds(status, -10, -10, 10, 0);
    pNet->AddSignal(status, "C", 4, 0, -10, 0, 0, 1, -1);
    m_pNetDefinition = pNet;
}

CKind13Element* CGeneratedDesign::PlacePart(CStatus& status, int32_t x, int32_t y, int nOrientation) {
    // Parts are unnamed: a name would be looked up among every part placed before.
    auto* pPart = static_cast<CKind13Element*>(m_pPage->AddInstanceElement(
        status, CString(), "L", m_pDefinition, m_pEntry, x, y, nOrientation, 0, 48));
    if (pPart != nullptr) {
        m_parts.push_back(pPart);
        m_nPins += pPart->GetPinCount();
    }
    return pPart;
}

// The row's parts, then for each pin row and each group of parts one wire through the group:
// across each part from its left to its right pin, then on to the next part's left pin.
void CGeneratedDesign::DrawRow(int nRow, const CDesignShape&) {
    CStatus status;
    const int nFirst = nRow * m_nColumns;
    const int nCount = std::min(m_nColumns, m_nParts - nFirst);
    for (int c = 0; c < nCount; ++c) {
        const POINT at = CellOrigin(nRow, c);
        PlacePart(status, at.x, at.y);
    }
    m_rowWires.push_back(static_cast<int>(m_wires.size()));
    for (int nStart = 0; nStart < nCount; nStart += kGroup) {
        const int nEnd = std::min(nCount, nStart + kGroup);
        for (int k = 0; k < kPinsPerSide; ++k) {
            std::vector<POINT> points;
            for (int c = nStart; c < nEnd; ++c) {
                const POINT at = CellOrigin(nRow, c);
                points.push_back(POINT{at.x, at.y + PinY(k)});
                points.push_back(POINT{at.x + kPartWidth, at.y + PinY(k)});
            }
            auto* pWire = static_cast<CPolylineElement*>(
                m_pPage->AddWireFromPoints(status, points.data(), static_cast<int>(points.size()), 48));
            if (pWire != nullptr) {
                m_wires.push_back(pWire);
                m_nSegments += static_cast<int>(points.size()) - 1;
            }
        }
    }
}

// Below each row a labelled bus (DA[0:7] for the first row, DB[0:7] for the next, ...) with two
// stubs off it labelled as its members and a part whose range pin stands on it; wire labels
// whose names rows share, in varied case; net elements of kinds 23, 37 and 38 on wires and at
// pins that meet without a wire; and a connector from each row's last wire end to the next
// row's bus.
void CGeneratedDesign::DrawExtras(const CDesignShape& shape) {
    std::mt19937 random(shape.nSeed);
    CStatus status;
    static const char* const kClock[] = {"CLK", "clk", "Clk"};
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        const POINT left = CellOrigin(nRow, 0);
        const int32_t y = left.y + 80;
        const POINT right{CellOrigin(nRow, m_nColumns - 1).x + kPartWidth, y};
        const std::string base = std::string("D") + static_cast<char>('A' + nRow % 26);
        const std::string bus = base + "[0:7]";
        if (auto* pBus = static_cast<CPolylineElement*>(
                m_pPage->AddNamedBus(status, bus.c_str(), POINT{left.x, y}, right, 48))) {
            pBus->AddLabel(status, bus.c_str(), left.x + 5, y, nullptr, 0, 48);
            m_wires.push_back(pBus);
            ++m_nSegments;
        }
        // Two short wires down from the bus, labelled as members (the second in lower case).
        for (int i = 0; i < 2; ++i) {
            const int32_t x = left.x + 30 + static_cast<int32_t>(random() % 8) * kPitchX + i * 10;
            const POINT stub[] = {{x, y}, {x, y + 10}, {x + 5, y + 10}};
            auto* pStub = static_cast<CPolylineElement*>(m_pPage->AddWireFromPoints(status, stub, 3, 48));
            if (pStub != nullptr) {
                std::string member = base + std::to_string(i * 3);
                if (i == 1)
                    member[0] = 'd';
                pStub->AddLabel(status, member.c_str(), x, y + 10, nullptr, 0, 48);
                m_wires.push_back(pStub);
                m_nSegments += 2;
            }
        }
        // A part of the range definition whose range pin stands on the bus's outline.
        if (CKind13Element* pRange = PlaceRangePart(status, left.x + 110, y))
            m_rangeParts.push_back(pRange);

        // The row's first wire of pin row 2 carries the clock label, in a case of the row's own,
        // and of pin row 3 a label every row shares.
        auto rowWire = [&](int k) -> CPolylineElement* {
            const size_t n = static_cast<size_t>(m_rowWires[static_cast<size_t>(nRow)] + k);
            return n < m_wires.size() ? m_wires[n] : nullptr;
        };
        const POINT first = CellOrigin(nRow, 0);
        if (CPolylineElement* pWire = rowWire(2))
            pWire->AddLabel(status, kClock[nRow % 3], first.x + kPartWidth + 10, first.y + PinY(2), nullptr,
                            0, 48);
        if (CPolylineElement* pWire = rowWire(3))
            pWire->AddLabel(status, "SHARED", first.x + kPartWidth + 10, first.y + PinY(3), nullptr, 0, 48);

        const std::string net = "N" + std::to_string(nRow);
        m_pPage->AddKind23Element(status, net.c_str(), m_pNetDefinition, first.x + kPartWidth + 20,
                                  first.y + PinY(0), 0, 0);
        // A global one on pin row 1 (G0 and G1 alternate between rows) and a local one on pin
        // row 4, named like the clock.
        const std::string global = "G" + std::to_string(nRow % 2);
        m_pPage->AddKind37Element(status, global.c_str(), m_pNetDefinition, first.x + kPartWidth + 30,
                                  first.y + PinY(1), 0, 0);
        m_pPage->AddKind38Element(status, kClock[(nRow + 1) % 3], m_pNetDefinition, first.x + kPartWidth + 40,
                                  first.y + PinY(4), 0, 0);

        // Two parts past the row's end, pin to pin with no wire, a local net element at one of
        // their common points.
        const int32_t xPair = right.x + 60;
        PlacePart(status, xPair, left.y);
        PlacePart(status, xPair + kPartWidth, left.y);
        m_pPage->AddKind38Element(status, "PAIR", m_pNetDefinition, xPair + kPartWidth, left.y + PinY(2), 0,
                                  0);

        if (nRow + 1 < m_nRows) {
            const POINT end{right.x, CellOrigin(nRow, 0).y + PinY(kPinsPerSide - 1)};
            m_pPage->AddConnector(status, end.x, end.y, end.x, CellOrigin(nRow + 1, 0).y + 80, 48);
        }
    }
}

CKind13Element* CGeneratedDesign::PlaceRangePart(CStatus& status, int32_t x, int32_t y) {
    // Named, so that each range pin binds the members of its own name.
    const std::string name = "RP" + std::to_string(m_rangeParts.size() + 1);
    auto* pPart = static_cast<CKind13Element*>(m_pPage->AddInstanceElement(
        status, name.c_str(), "L", m_pRangeDefinition, m_pRangeEntry, x, y, 0, 0, 48));
    if (pPart != nullptr)
        m_nPins += pPart->GetPinCount();
    return pPart;
}

// The graphics stand above the first row of parts (y below 100), one of each kind.
void CGeneratedDesign::DrawGraphics() {
    CStatus status;
    LOGFONT font{};
    font.lfHeight = -10;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    // Geometry as the creators take it, then the style values (pen style, width class, brush
    // style, hatch) that the creators leave at their defaults.
    const int32_t rect[] = {10, 10, 40, 30};
    const int32_t line[] = {50, 10, 80, 30};
    const int32_t arc[] = {90, 10, 110, 30, 110, 20, 100, 10};
    const int32_t ellipse[] = {120, 10, 150, 30};
    const int32_t text[] = {200, 10, 260, 24, 200, 10};
    const int32_t picture[] = {280, 10, 290, 20};
    const int32_t origin[] = {160, 10};
    struct Graphic {
        int nKind;
        const int32_t* pValues;
        int nCount;
        std::vector<int32_t> styles;
    } const graphics[] = {{55, rect, 4, {0, 1, 0, 2}},
                          {56, line, 4, {2, 0}},
                          {57, arc, 8, {1, 1}},
                          {58, ellipse, 4, {0, 0, 1, 0}},
                          {59, origin, 2, {0, 0, 0, 3}},
                          {60, origin, 2, {3, 2}},
                          {61, text, 6, {}},
                          {62, picture, 4, {}}};
    for (const Graphic& g : graphics) {
        auto* pElement = static_cast<CBlockElement*>(m_pPage->AddBlockElementOfKind(
            status, g.nKind, g.pValues, g.nCount, g.pValues[0], g.pValues[1], 0, "Note", &font));
        if (pElement == nullptr)
            continue;
        m_graphics.push_back(pElement);
        auto* pBlock = static_cast<CGraphicElement*>(pElement->GetBlock());
        for (size_t i = 0; pBlock != nullptr && i < g.styles.size(); ++i)
            pBlock->SetField(status, static_cast<int>(i) + 1, g.styles[i]);
    }
    // Points of the polygon and the polyline, and the picture's bytes (a 2 by 2 colour DIB).
    auto block = [&](int nKind) {
        auto* pElement = static_cast<CBlockElement*>(m_graphics[static_cast<size_t>(nKind - 55)]);
        return static_cast<CGraphicElement*>(pElement->GetBlock());
    };
    if (m_graphics.size() == std::size(graphics)) {
        const POINT polygonPoints[] = {{160, 10}, {190, 10}, {175, 30}};
        const POINT polylinePoints[] = {{10, 40}, {40, 60}, {70, 40}, {100, 60}};
        for (size_t i = 0; i < std::size(polygonPoints); ++i)
            block(59)->InsertPoint(status, polygonPoints[i].x, polygonPoints[i].y, static_cast<int>(i));
        for (size_t i = 0; i < std::size(polylinePoints); ++i)
            block(60)->InsertPoint(status, polylinePoints[i].x, polylinePoints[i].y, static_cast<int>(i));
        std::vector<BYTE> dib(40 + 16, 0);
        const int32_t header[] = {40, 2, 2};
        std::memcpy(dib.data(), header, sizeof(header));
        dib[12] = 1;  // planes
        dib[14] = 32; // bits per pixel
        for (size_t i = 40; i < dib.size(); i += 4)
            dib[i + 2] = 0xff; // red
        block(62)->SetData(dib.data(), static_cast<uint32_t>(dib.size()));
        block(62)->SetRect(status, 280, 10, 290, 20);
        block(62)->SetPosition(status, 280, 10);
    }
    m_pBlock = m_pPage->AddKind12ElementAt(status, "BLK1", {0, 0, 60, 40}, 320, 10, 0, 0, 48);
    m_pObject65 = m_pPage->AddKind65Element(status, nullptr, "INFO");
    if (!m_parts.empty())
        m_parts.front()->AddPropertyItem(status, "Value", 0, -12, 0, font, 48);
}

} // namespace wd_gen
