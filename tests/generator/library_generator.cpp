/*
 * Builds a parts library document from tables held in code and saves it to a path.
 * WriteLibraryFile creates the document, turns the part table into drawings, string-list items and
 * named lists, then wires some of those parts into stored circuits. Circuits find their parts by
 * name in the same document, so the parts have to exist first. One CStatus runs through the whole
 * sequence: the first failure makes the remaining steps fall through, and the document is then
 * closed unsaved. Views are created and looked up under the name LibraryViewName builds, which
 * ties both halves together.
 */
#include "tests/generator/library_generator.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "storage/kind36_container.h"

#include <initializer_list>
#include <vector>

namespace wd_gen {

namespace {

// This and the two label constants are string resource ids that Text() loads, so the view names
// and label texts depend on the resources available at run time.
constexpr UINT kMainViewWord = 6275;
constexpr UINT kReferenceLabel = 3600;
constexpr UINT kValueLabel = 3448;
// Given to the pins of parts. The power symbols pass kNetSymbolSignalType through the same
// DrawSymbol instead.
constexpr int32_t kSignalType = 4;
// The signal type of a new net symbol's connection, as the drawing editor gives it.
constexpr int32_t kNetSymbolSignalType = 7;
constexpr int kPowerSymbolKind = 33;
// Solid pen, thin; fill style 0 solid, 1 hollow.
constexpr int32_t kPen = 0, kThin = 0, kSolid = 0, kHollow = 1;

// One stroke of an outline: a line, polyline or polygon through its points, or a rectangle, an
// ellipse or an arc given by its box (and, for the arc, its start and end point).
struct COutline {
    // The kind decides how many points DrawOutline reads by index, without checking the count: two
    // for a line, rectangle or ellipse, four for an arc. Polylines and polygons take as many as
    // are given. The helper functions below keep kind and count in step, so build strokes through
    // them.
    enum Kind { kLine, kPolyline, kFilled, kHollowPolygon, kRectangle, kEllipse, kArc } nKind;
    // In the symbol's own coordinates, with y growing downwards.
    std::vector<POINT> points;
};

COutline Line(POINT a, POINT b) {
    return {COutline::kLine, {a, b}};
}
COutline Polyline(std::initializer_list<POINT> points) {
    return {COutline::kPolyline, points};
}
COutline Filled(std::initializer_list<POINT> points) {
    return {COutline::kFilled, points};
}
COutline Hollow(std::initializer_list<POINT> points) {
    return {COutline::kHollowPolygon, points};
}
COutline Rectangle(POINT topLeft, POINT bottomRight) {
    return {COutline::kRectangle, {topLeft, bottomRight}};
}
COutline Ellipse(POINT topLeft, POINT bottomRight) {
    return {COutline::kEllipse, {topLeft, bottomRight}};
}
// Drawn counter-clockwise from the start to the end.
COutline Arc(POINT topLeft, POINT bottomRight, POINT start, POINT end) {
    return {COutline::kArc, {topLeft, bottomRight, start, end}};
}

// A pin: its name, the stroke from the body to its end.
struct CPinSpec {
    // Also the signal's name. The pin's place in CPartSpec::pins is the slot that the units'
    // numbers refer to.
    const char* pszName;
    POINT body;
    POINT end;
};

// A unit of the part: its entry's suffix and its pin numbers by signal slot.
struct CUnitSpec {
    // Empty for a part with one unit; the 7400 uses "A" to "D".
    const char* pszSuffix;
    // One number per pin, in the order of CPartSpec::pins. For the 7400, whose pins are A, B, Y,
    // unit C lists 9, 10, 8: input A is pin 9, input B pin 10 and output Y pin 8.
    std::vector<const char*> numbers;
};

// What the pins show beside their strokes (the view's flag bits 0 and 1).
enum : int { kNoPinTexts = 0, kPinNames = 1, kPinNumbers = 2 };

// The name is used for the view, the string-list item and the named list alike, and circuits look
// parts up by it, so it must be unique in the table. The prefix goes to both the view and the
// list, the value to the view and the comment to the list.
struct CPartTexts {
    const char* pszName;
    const char* pszPrefix;
    const char* pszValue;
    const char* pszComment;
    int nPinTexts;
};

// One row of the part table, read by MakePart and, for the ground and supply symbols, by
// MakePowerSymbol too. Members are filled by position in Parts(), so reordering them here means
// reordering every row.
struct CPartSpec {
    CPartTexts texts;
    RECT bounds;
    // Where the reference label stands, the value's just below it: clear of the pins and wires.
    POINT labels;
    // The pins' outer ends lie on the edge of the bounds and at multiples of ten. Circuit wires
    // are written to meet exactly these points, so moving an end means moving the wires in
    // Circuits() as well.
    std::vector<CPinSpec> pins;
    std::vector<CUnitSpec> units;
    std::vector<COutline> outline;
};

// The transistors share their body: a circle, the base bar and two legs to the pins at the top
// and bottom; only the arrow on the emitter differs.
std::vector<COutline> TransistorBody(COutline arrow) {
    // The legs end at (30, 14) and (30, 46), where the top and bottom pins of NPN and PNP have
    // their body points, so those pins must keep these coordinates. The arrow sits on the lower
    // leg for NPN and on the upper one for PNP, because the emitter is at the bottom in the first
    // and at the top in the second.
    return {Ellipse({4, 12}, {40, 48}), Line({14, 20}, {14, 40}), Line({14, 24}, {30, 14}),
            Line({14, 36}, {30, 46}), std::move(arrow)};
}

// The inductor's four turns.
std::vector<COutline> Coil() {
    // x takes 10, 20, 30 and 40, giving four touching arcs from 10 to 50, which are the body ends
    // of the inductor's two pins. Each arc starts at its right end and runs counter-clockwise to
    // its left, so the turns bulge upwards.
    std::vector<COutline> turns;
    for (int32_t x = 10; x < 50; x += 10)
        turns.push_back(Arc({x, 5}, {x + 10, 15}, {x + 10, 10}, {x, 10}));
    return turns;
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Pin numbers follow each row's own pin order: NPN lists B, C, E as 2, 1, 3 and PNP lists B, E, C
// as 2, 3, 1, so in both the collector is 1, the base 2 and the emitter 3. Swapping two pins in a
// row requires swapping their numbers in each unit.
const std::vector<CPartSpec>& Parts() {
    static const std::vector<CPartSpec> s_parts = {
        {{"RES", "R", "10k", "Resistor", kNoPinTexts},
         {0, 0, 60, 20},
         {10, -22},
         {{"1", {10, 10}, {0, 10}}, {"2", {50, 10}, {60, 10}}},
         {{"", {"1", "2"}}},
         {Polyline({{10, 10}, {14, 4}, {20, 16}, {26, 4}, {32, 16}, {38, 4}, {44, 16}, {50, 10}})}},
        {{"CAP", "C", "100n", "Capacitor", kNoPinTexts},
         {0, 0, 40, 20},
         {4, -22},
         {{"1", {16, 10}, {0, 10}}, {"2", {24, 10}, {40, 10}}},
         {{"", {"1", "2"}}},
         {Line({16, 0}, {16, 20}), Line({24, 0}, {24, 20})}},
        {{"IND", "L", "10u", "Inductor", kNoPinTexts},
         {0, 0, 60, 20},
         {10, -22},
         {{"1", {10, 10}, {0, 10}}, {"2", {50, 10}, {60, 10}}},
         {{"", {"1", "2"}}},
         Coil()},
        {{"DIODE", "D", "1N4148", "Diode", kNoPinTexts},
         {0, 0, 60, 20},
         {10, -22},
         {{"A", {20, 10}, {0, 10}}, {"K", {40, 10}, {60, 10}}},
         {{"", {"1", "2"}}},
         {Filled({{20, 2}, {20, 18}, {40, 10}}), Line({40, 2}, {40, 18})}},
        {{"LED", "D", "red", "Light-emitting diode", kNoPinTexts},
         {0, 0, 60, 30},
         {10, 32},
         {{"A", {20, 20}, {0, 20}}, {"K", {40, 20}, {60, 20}}},
         {{"", {"1", "2"}}},
         {Filled({{20, 12}, {20, 28}, {40, 20}}), Line({40, 12}, {40, 28}), Line({28, 10}, {34, 4}),
          Filled({{36, 2}, {31, 4}, {34, 7}}), Line({34, 10}, {40, 4}), Filled({{42, 2}, {37, 4}, {40, 7}})}},
        {{"NPN", "Q", "BC547", "NPN transistor", kPinNames},
         {0, 0, 40, 60},
         {44, 18},
         {{"B", {14, 30}, {0, 30}}, {"C", {30, 14}, {30, 0}}, {"E", {30, 46}, {30, 60}}},
         {{"", {"2", "1", "3"}}},
         TransistorBody(Filled({{30, 46}, {23, 45}, {27, 40}}))},
        {{"PNP", "Q", "BC557", "PNP transistor", kPinNames},
         {0, 0, 40, 60},
         {44, 18},
         {{"B", {14, 30}, {0, 30}}, {"E", {30, 14}, {30, 0}}, {"C", {30, 46}, {30, 60}}},
         {{"", {"2", "3", "1"}}},
         TransistorBody(Filled({{16, 23}, {24, 21}, {20, 16}}))},
        {{"NMOS", "Q", "2N7002", "N-channel MOSFET", kPinNames},
         {0, 0, 40, 60},
         {44, 18},
         {{"G", {10, 40}, {0, 40}}, {"D", {30, 20}, {30, 0}}, {"S", {30, 40}, {30, 60}}},
         {{"", {"1", "3", "2"}}},
         {Line({10, 20}, {10, 40}), Line({16, 16}, {16, 24}), Line({16, 26}, {16, 34}),
          Line({16, 36}, {16, 44}), Line({16, 20}, {30, 20}), Line({16, 40}, {30, 40}),
          Line({16, 30}, {30, 30}), Line({30, 30}, {30, 40}), Filled({{17, 30}, {23, 27}, {23, 33}})}},
        {{"OPAMP", "U", "TL071", "Operational amplifier", kPinNumbers},
         {0, 0, 60, 60},
         {24, 56},
         {{"IN-", {10, 20}, {0, 20}}, {"IN+", {10, 40}, {0, 40}}, {"OUT", {50, 30}, {60, 30}}},
         {{"", {"2", "3", "6"}}},
         {Hollow({{10, 5}, {10, 55}, {50, 30}}), Line({13, 20}, {19, 20}), Line({13, 40}, {19, 40}),
          Line({16, 37}, {16, 43})}},
        {{"VSRC", "V", "5V", "Voltage source", kNoPinTexts},
         {0, 0, 40, 60},
         {44, 18},
         {{"P", {20, 12}, {20, 0}}, {"N", {20, 48}, {20, 60}}},
         {{"", {"1", "2"}}},
         {Ellipse({2, 12}, {38, 48}), Line({15, 22}, {25, 22}), Line({20, 17}, {20, 27}),
          Line({15, 38}, {25, 38})}},
        {{"GND", "PWR", "GND", "Ground", kNoPinTexts},
         {0, 0, 20, 20},
         {24, 2},
         {{"GND", {10, 8}, {10, 0}}},
         {{"", {"1"}}},
         {Line({0, 8}, {20, 8}), Line({4, 12}, {16, 12}), Line({8, 16}, {12, 16})}},
        {{"VCC", "PWR", "VCC", "Supply", kNoPinTexts},
         {0, 0, 20, 20},
         {24, 2},
         {{"VCC", {10, 10}, {10, 20}}},
         {{"", {"1"}}},
         {Line({2, 10}, {18, 10}), Line({10, 10}, {10, 2}), Polyline({{5, 7}, {10, 2}, {15, 7}})}},
        {{"CONN2", "J", "CONN2", "Two-pin connector", kPinNumbers},
         {0, 0, 30, 30},
         {34, 0},
         {{"1", {10, 10}, {0, 10}}, {"2", {10, 20}, {0, 20}}},
         {{"", {"1", "2"}}},
         {Rectangle({10, 0}, {30, 30})}},
        {{"CONN4", "J", "CONN4", "Four-pin connector", kPinNumbers},
         {0, 0, 30, 50},
         {34, 0},
         {{"1", {10, 10}, {0, 10}},
          {"2", {10, 20}, {0, 20}},
          {"3", {10, 30}, {0, 30}},
          {"4", {10, 40}, {0, 40}}},
         {{"", {"1", "2", "3", "4"}}},
         {Rectangle({10, 0}, {30, 50})}},
        {{"7400", "U", "74HC00", "Quad two-input NAND gate", kPinNumbers},
         {0, 0, 60, 40},
         {14, -22},
         {{"A", {10, 10}, {0, 10}}, {"B", {10, 30}, {0, 30}}, {"Y", {52, 20}, {60, 20}}},
         {{"A", {"1", "2", "3"}}, {"B", {"4", "5", "6"}}, {"C", {"9", "10", "8"}}, {"D", {"12", "13", "11"}}},
         {Line({10, 2}, {10, 38}), Line({10, 2}, {28, 2}), Line({10, 38}, {28, 38}),
          Arc({10, 2}, {46, 38}, {28, 38}, {28, 2}), Ellipse({46, 17}, {52, 23})}},
    };
    return s_parts;
}

// Loads a string resource into a new string.
CString Text(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

// Inserts the points at indices 0, 1, 2 and so on, which keeps the order of the table. A null
// element is skipped, so callers can pass a creator's result straight in and leave the error to
// the status.
void AddPoints(CStatus& status, CGraphicElement* pElement, const std::vector<POINT>& points) {
    for (size_t i = 0; pElement != nullptr && i < points.size() && !status.IsFailure(); ++i)
        pElement->InsertPoint(status, points[i].x, points[i].y, static_cast<int>(i));
}

// Lines, rectangles, ellipses and arcs are complete after one call, while polylines and polygons
// are created empty and get their points afterwards. Filled and hollow polygons share one element
// type and differ in the fill style alone; rectangles and ellipses are drawn hollow.
void DrawOutline(CStatus& status, CDrawing& drawing, const COutline& stroke) {
    const std::vector<POINT>& p = stroke.points;
    switch (stroke.nKind) {
    case COutline::kLine:
        drawing.AddElement41(status, p[0].x, p[0].y, p[1].x, p[1].y, kPen, kThin);
        break;
    case COutline::kPolyline:
        AddPoints(status, drawing.AddElement45(status, kPen, kThin), p);
        break;
    case COutline::kFilled:
    case COutline::kHollowPolygon:
        AddPoints(status,
                  drawing.AddElement44(status, kPen, kThin,
                                       stroke.nKind == COutline::kFilled ? kSolid : kHollow, 0),
                  p);
        break;
    case COutline::kRectangle:
        drawing.AddElement40(status, p[0].x, p[0].y, p[1].x, p[1].y, kPen, kThin, kHollow, 0);
        break;
    case COutline::kEllipse:
        drawing.AddElement43(status, RECT{p[0].x, p[0].y, p[1].x, p[1].y}, kPen, kThin, kHollow, 0);
        break;
    case COutline::kArc:
        drawing.AddElement42(status, RECT{p[0].x, p[0].y, p[1].x, p[1].y}, p[2].x, p[2].y, p[3].x, p[3].y,
                             kPen, kThin);
        break;
    }
}

// The outline and the pins: a part's are attachable (their visible bit set); a net symbol's
// connection is made as the drawing editor makes one, with the bit clear.
void DrawSymbol(CStatus& status, CDrawing& drawing, const CPartSpec& part, int32_t nSignalType,
                int nVisible) {
    // Both loops test the status before each call, so after a failure they run on without drawing
    // anything and the first error is kept.
    drawing.SetBounds(status, part.bounds.left, part.bounds.top, part.bounds.right, part.bounds.bottom);
    for (const COutline& stroke : part.outline)
        if (!status.IsFailure())
            DrawOutline(status, drawing, stroke);
    // Signals are added in table order, since the pin numbers in CUnitSpec are matched to them by
    // position.
    for (const CPinSpec& pin : part.pins)
        if (!status.IsFailure())
            drawing.AddSignal(status, pin.pszName, nSignalType, pin.body.x, pin.body.y, pin.end.x, pin.end.y,
                              nVisible, -1);
}

// The reference and the value below it.
void AddLabels(CStatus& status, CDrawing& drawing, POINT at) {
    // A zeroed font, used for both labels.
    LOGFONT font{};
    // Label coordinates are narrowed to 16 bits, so the positions in the part table must stay
    // within that range. The value label goes 12 units lower: for the resistor the reference
    // stands at y = -22 and the value at y = -10, both above a body that starts at 0.
    const auto x = static_cast<int16_t>(at.x);
    if (!status.IsFailure())
        drawing.AddLabel(status, Text(kReferenceLabel), x, static_cast<int16_t>(at.y), 0, font, 48);
    if (!status.IsFailure())
        drawing.AddLabel(status, Text(kValueLabel), x, static_cast<int16_t>(at.y + 12), 0, font, 48);
}

// Works from the inside out: the view is drawn first, the string-list item takes the view, and the
// named list's entries then point to that item. Each stage needs the object made before it, so the
// order can't be changed.
CStatus MakePart(CModelDocument& document, const CPartSpec& part) {
    CStatus status;
    auto* pView = dynamic_cast<CTitledDrawing*>(
        document.CreateTitledDrawing(status, LibraryViewName(part.texts.pszName)));
    // Null can also mean that the object made was of another type while the status still reads as
    // success. The general error covers that case, so the caller doesn't take a part that was not
    // made for a finished one. The same pattern follows the other creating calls.
    if (pView == nullptr)
        return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    DrawSymbol(status, *pView, part, kSignalType, 1);
    AddLabels(status, *pView, part.labels);
    if (!status.IsFailure())
        pView->SetText3(status, part.texts.pszPrefix);
    if (!status.IsFailure())
        pView->SetText4(status, part.texts.pszValue);
    // The two flag bits mirror kPinNames and kPinNumbers. The op-amp, with kPinNumbers, clears bit
    // 0 and sets bit 1; the transistors, with kPinNames, do the reverse.
    if (!status.IsFailure())
        pView->SetDrawingFlagBit0(status, (part.texts.nPinTexts & kPinNames) != 0);
    if (!status.IsFailure())
        pView->SetDrawingFlagBit1(status, (part.texts.nPinTexts & kPinNumbers) != 0);
    auto* pItem = dynamic_cast<CStringListItem*>(document.CreateStringListItem(status, part.texts.pszName));
    if (pItem == nullptr)
        return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    // The item receives one view, which all units of the part share. The four gates of the 7400
    // therefore look alike and differ by suffix and pin numbers.
    pItem->AddDrawing(status, pView);
    auto* pList = dynamic_cast<CNamedList*>(document.CreateNamedList(status, part.texts.pszName));
    if (pList == nullptr)
        return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    pList->SetTexts(part.texts.pszPrefix, CString(), part.texts.pszComment);
    // One entry per unit, each pointing to the same item. A part with a single unit gets one entry
    // with an empty suffix.
    for (const CUnitSpec& unit : part.units) {
        CListEntry* pEntry = pList->InsertEntry(unit.pszSuffix, -1, pItem, status);
        if (pEntry == nullptr)
            return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
        // The slot index is the position of the number: unit B of the 7400 stores "4" at 0, "5" at
        // 1 and "6" at 2, for its pins A, B and Y.
        for (size_t nSlot = 0; nSlot < unit.numbers.size() && !status.IsFailure(); ++nSlot) {
            int nPosition = static_cast<int>(nSlot);
            pEntry->AddValue(status, unit.numbers[nSlot], nPosition, 0);
        }
    }
    // Done after the last entry and its values are in, so that the list is touched in its final
    // state.
    if (!status.IsFailure())
        document.TouchNamedListTree(status, pList);
    return status;
}

// The power symbols as the power placement tools take them: kind-33 drawings of the same outline.
CStatus MakePowerSymbol(CModelDocument& document, const CPartSpec& part) {
    // Reuses the table row of the ordinary part, but passes the net symbol's signal type and a
    // cleared visible bit. Labels, pin text flags, string-list item and named list are left out,
    // since this symbol is a drawing alone.
    CStatus status;
    auto* pDrawing =
        dynamic_cast<CDrawing*>(document.CreateDrawing(status, kPowerSymbolKind, part.texts.pszName));
    if (pDrawing == nullptr)
        return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    DrawSymbol(status, *pDrawing, part, kNetSymbolSignalType, 0);
    if (!status.IsFailure())
        document.TouchDrawing(status, pDrawing);
    return status;
}

// One part of a stored circuit: the part's name and where its body's corner stands.
struct CCircuitPart {
    // Must be the name of a row in Parts(), as MakeCircuit loads both the view and the named list
    // by it.
    const char* pszPart;
    // Added to the part's own coordinates: a resistor at (20, 0), whose pins end at (0, 10) and
    // (60, 10), connects at (20, 10) and (80, 10) on the page.
    POINT at;
};

// A stored circuit (kind 36): parts of this library wired together, one wire per run of points,
// the first wire carrying the net label when there is one.
struct CCircuitSpec {
    const char* pszName;
    std::vector<CCircuitPart> parts;
    // In page coordinates. A wire meets a pin when its end falls on the pin's outer end after the
    // part's offset is added.
    std::vector<std::vector<POINT>> wires;
    // Null for a circuit without a label.
    const char* pszLabel;
};

// The positions are chosen so that pins line up on y = 10. In LEDDRIVE the LED's pins lie at y =
// 20 in its own drawing, so it is placed at y = -10; its anode then ends at (80, 10), where the
// wire from the resistor's second pin at (60, 10) arrives.
const std::vector<CCircuitSpec>& Circuits() {
    static const std::vector<CCircuitSpec> s_circuits = {
        // A resistor from a labelled supply wire.
        {"PULLUP", {{"RES", {20, 0}}}, {{{0, 10}, {20, 10}}, {{80, 10}, {100, 10}}}, "VPULL"},
        // A resistor into a capacitor.
        {"RCFILTER",
         {{"RES", {0, 0}}, {"CAP", {80, 0}}},
         {{{60, 10}, {80, 10}}, {{120, 10}, {140, 10}}},
         nullptr},
        // A diode and its series resistor.
        {"LEDDRIVE", {{"RES", {0, 0}}, {"LED", {80, -10}}}, {{{60, 10}, {80, 10}}}, nullptr},
    };
    return s_circuits;
}

// Makes a store with one page of the same name, places the parts, draws the wires and commits the
// page last, when its content is complete.
CStatus MakeCircuit(CModelDocument& document, const CCircuitSpec& circuit) {
    CStatus status;
    CString name = circuit.pszName;
    auto* pStore = dynamic_cast<CKind36Container*>(document.CreateKind36Element(status, name));
    if (pStore == nullptr)
        return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    CDrawingPage* pPage = pStore->InsertItem(status, name, -1);
    if (pPage == nullptr)
        return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    for (const CCircuitPart& part : circuit.parts) {
        // Looked up under the same name that MakePart created the view with, which is why both go
        // through LibraryViewName.
        CModelObject* pView =
            document.LoadElement(WD_KIND_TITLED_DRAWING, LibraryViewName(part.pszPart), status);
        auto* pList = dynamic_cast<CNamedList*>(document.LoadNamedList(part.pszPart, status));
        // The first entry, so a part with several units would be placed as its first one.
        CListEntry* pEntry = pList != nullptr ? pList->GetItem(0, status) : nullptr;
        // A part absent from the document ends the circuit here, before the page is committed.
        if (pView == nullptr || pEntry == nullptr)
            return CStatus(WD_E_NOT_FOUND);
        // Unnamed, as the sample's generated parts: the sheet it lands on names it.
        if (pPage->AddInstanceElement(status, CString(), part.pszPart, pView, pEntry, part.at.x, part.at.y, 0,
                                      0, 48) == nullptr)
            return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    }
    for (const std::vector<POINT>& points : circuit.wires) {
        auto* pWire = static_cast<CPolylineElement*>(
            pPage->AddWireFromPoints(status, points.data(), static_cast<int>(points.size()), 48));
        if (pWire == nullptr)
            return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
        // Compares addresses to recognise the first wire, which works because the loop variable is
        // a reference into the vector; a copy would not match. The label is anchored 2 units right
        // of the wire's start, so VPULL is placed at (2, 10).
        if (circuit.pszLabel != nullptr && &points == &circuit.wires.front())
            pWire->AddLabel(status, circuit.pszLabel, points[0].x + 2, points[0].y, nullptr, 0, 48);
    }
    pStore->CommitItem(status, pPage);
    return status;
}

} // namespace

// Gives the part name, a dot and the word from the resources. It is used both to create and to
// find views, so a change here affects both sides equally.
CString LibraryViewName(LPCSTR lpszPart) {
    return CString(lpszPart) + "." + Text(kMainViewWord);
}

// Returns the first error met, or the status of the save. The document belongs to the engine
// passed in and is closed again before returning, so the caller gets the written file and no open
// document.
CStatus WriteLibraryFile(CModelEngine& engine, LPCSTR lpszPath) {
    CStatus status;
    CModelDocument* pDocument = engine.CreateModelDocument(lpszPath, status);
    if (pDocument == nullptr)
        return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    for (const CPartSpec& part : Parts()) {
        if (!status.IsFailure())
            status = MakePart(*pDocument, part);
        // Ground and supply exist twice under one name: as a part made by MakePart and as a power
        // symbol of its own drawing kind. The comparison is by text, so renaming either row in the
        // table would silently drop its power symbol.
        const CString name = part.texts.pszName;
        if (!status.IsFailure() && (name == "GND" || name == "VCC"))
            status = MakePowerSymbol(*pDocument, part);
    }
    // Has to follow the part loop, because each circuit loads its parts from this document.
    for (const CCircuitSpec& circuit : Circuits()) {
        if (!status.IsFailure())
            status = MakeCircuit(*pDocument, circuit);
    }
    // Nothing is saved unless every part and circuit succeeded. Everything is marked as changed
    // just before the save, so that the save covers the whole document.
    if (!status.IsFailure()) {
        engine.MarkAllChanged(pDocument);
        status = engine.SaveDocument(pDocument);
    }
    // Reached after success and failure alike once the document exists, so a failed run doesn't
    // leave it open in the engine.
    engine.CloseDocument(pDocument);
    return status;
}

} // namespace wd_gen
