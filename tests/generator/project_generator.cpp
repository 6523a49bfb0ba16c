/*
 * Builds a small design in a document, saves it and closes it. WriteProjectFile opens a document
 * of the chosen family, then makes containers and pages in a loop; a page is filled by FillSheet
 * when no library is named and by CSampleSheets otherwise. CSampleSheets makes its block symbols
 * first, then places parts, asks them for the points of their pins and draws wires through those
 * points, so a part must be on the page before its wires. Its helpers share one kept status: after
 * the first failure Place and Wire do nothing, and WriteProjectFile reads that status before it
 * saves.
 */
#include "tests/generator/project_generator.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/polyline_element.h"
#include "storage/stored_item_container.h"
#include "tests/generator/library_generator.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace wd_gen {
namespace {

constexpr int32_t kColour = 48;
constexpr char kSampleBlock[] = "IO1";
constexpr UINT kReferenceLabel = 3600;

// The part symbol and the list PARTS of two parts, both placing it.
CModelObject* MakeParts(CModelDocument& document, CModelObject** ppEntry) {
    // On a null symbol the function returns before it writes *ppEntry, so the caller must start
    // that pointer at null, as WriteProjectFile does.
    CStatus status;
    auto* pSymbol = static_cast<CDrawing*>(document.CreateTitledDrawing(status, "PART"));
    if (pSymbol == nullptr)
        return nullptr;
    pSymbol->SetBounds(status, 0, 0, 40, 20);
    pSymbol->AddSignal(status, "A", 4, -10, 10, 0, 10, 0, -1);
    pSymbol->AddSignal(status, "Y", 4, 50, 10, 40, 10, 0, -1);
    auto* pItems = static_cast<CStringListItem*>(document.CreateStringListItem(status, "parts"));
    pItems->AddDrawing(status, pSymbol);
    auto* pList = static_cast<CNamedList*>(document.CreateNamedList(status, "PARTS"));
    // R and C share the one string-list item, so both lead to the same drawing. Only R's entry is
    // handed back; C is there to make the list hold two parts.
    CListEntry* pFirst = pList->InsertEntry("R", -1, pItems, status);
    pList->InsertEntry("C", -1, pItems, status);
    document.TouchNamedList(status, pList);
    *ppEntry = pFirst;
    return pSymbol;
}

// Draws one plain sheet. nSheet runs on across containers, so with two containers of two sheets
// the parts are named U1 to U4 and no name repeats. With a null symbol the sheet still gets its
// wires, bus and text, only no part.
void FillSheet(CDrawingPage* pPage, CModelObject* pSymbol, CModelObject* pEntry, int nSheet) {
    CStatus status;
    pPage->SetPaperSize(status, 1100, 850);
    // Both wires contain the point 300, 100 as an end, so they meet there as a corner.
    const POINT wire1[] = {{100, 100}, {300, 100}};
    const POINT wire2[] = {{300, 100}, {300, 200}};
    pPage->AddWireFromPoints(status, wire1, 2, kColour);
    pPage->AddWireFromPoints(status, wire2, 2, kColour);
    pPage->AddNamedBus(status, "D[0:3]", POINT{100, 300}, POINT{500, 300}, kColour);
    if (pSymbol != nullptr) {
        CString name;
        name.Format("U%d", nSheet + 1);
        pPage->AddInstanceElement(status, name, "PARTS", pSymbol, pEntry, 400, 100, 0, 0, kColour);
    }
    // The last two numbers repeat the position 100, 400 that the call passes again; move the text
    // by changing all of them together.
    const int32_t text[] = {100, 400, 200, 414, 100, 400};
    pPage->AddBlockElementOfKind(status, 61, text, 6, 100, 400, 0, "Generated sheet");
}

// The sample's sheets: parts of the library placed as the program places them and wired from pin
// end to pin end. The first failure is kept and ends the work.
class CSampleSheets {
public:
    CSampleSheets(CModelDocument& document, const CString& library)
        : m_document(document), m_library(library) {
        // The symbols are made here because a failure must be on record before a sheet is filled:
        // Status() then reports it, and Place and Wire refuse to work from the start.
        MakeBlockSymbols();
    }

    CStatus Status() const { return m_status; }
    void Fill(CDrawingPage* pPage, int nContainer, int nSheet);

private:
    // Keeps the first failure and ignores later ones, which are often only its consequences. A
    // caller may also come here because a pointer was null while its status shows no failure; that
    // is kept as WD_E_NOT_FOUND, so a call to Fail leaves m_status a failure in either case.
    void Fail(const CStatus& status) {
        if (!m_status.IsFailure())
            m_status = status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND);
    }
    void MakeBlockSymbols();
    // The part's unit at the point (its bounds' corner), named by the reference; its text is the
    // reference too, or for a unit of a package the package's (the unit's suffix follows it).
    CKind13Element* Place(CDrawingPage* pPage, LPCSTR lpszPart, LPCSTR lpszReference, POINT at, int nUnit = 0,
                          int nOrientation = 0, int nMirrored = 0, LPCSTR lpszPackage = nullptr);
    POINT Pin(CKind13Element* pPart, LPCSTR lpszPin);
    CPolylineElement* Wire(CDrawingPage* pPage, std::initializer_list<POINT> points);
    // A wire named by the label it carries near its first point, as the label tool names one.
    void NamedWire(CDrawingPage* pPage, LPCSTR lpszName, std::initializer_list<POINT> points);
    void Title(CDrawingPage* pPage, LPCSTR lpszText);
    void DrawAnalog(CDrawingPage* pPage);
    void DrawGates(CDrawingPage* pPage);
    void DrawBlockDefinition(CDrawingPage* pPage);
    void DrawSupply(CDrawingPage* pPage);

    // WriteProjectFile closes the document before this object is destroyed, so a destructor added
    // here must not touch the document or the pointers below.
    CModelDocument& m_document;
    CString m_library;
    CStatus m_status;
    // This pointer and the next two are assigned together as the last step of MakeBlockSymbols, so
    // they are either all set or all null.
    CModelObject* m_pBlock = nullptr;
    CModelObject* m_pBlockEntry = nullptr;
    CModelObject* m_pPort = nullptr;
    // Shared by the wire labels and the sheet titles; the fields that MakeBlockSymbols does not
    // set stay zero.
    LOGFONT m_font{};
};

// The block symbol (its pins IN and OUT on the left and right edge) and the port of the block's
// definition, in the design's list BLOCKS.
void CSampleSheets::MakeBlockSymbols() {
    std::strcpy(m_font.lfFaceName, "DejaVu Sans");
    // A negative height asks for a character height of 10 rather than a cell height; 400 is the
    // normal weight.
    m_font.lfHeight = -10;
    m_font.lfWeight = 400;
    CStatus status;
    auto* pBlock = static_cast<CDrawing*>(m_document.CreateTitledDrawing(status, "BLOCK"));
    auto* pPort = static_cast<CDrawing*>(m_document.CreateTitledDrawing(status, "PORT"));
    if (pBlock == nullptr || pPort == nullptr)
        return Fail(status);
    pBlock->SetBounds(status, 0, 0, 60, 40);
    pBlock->AddElement40(status, 10, 0, 50, 40, 0, 0, 1, 0);
    // The strokes run from the body's edges at x 10 and x 50 out to the bounds at 0 and 60. With
    // the block placed at 560, 400 the wire ends are therefore 560, 420 for IN and 620, 420 for
    // OUT.
    pBlock->AddSignal(status, "IN", 4, 10, 20, 0, 20, 1, -1);
    pBlock->AddSignal(status, "OUT", 4, 50, 20, 60, 20, 1, -1);
    // The block's name above it.
    CString reference;
    reference.LoadString(kReferenceLabel);
    pBlock->AddLabel(status, reference, 10, -14, 0, LOGFONT{}, 48);
    pPort->SetBounds(status, 0, 0, 10, 10);
    // The stroke finishes at the symbol's origin, so placing the port at the end point of a wire
    // brings the two together without an offset.
    pPort->AddSignal(status, "T", 4, -10, 0, 0, 0, 1, -1);
    auto* pItems = static_cast<CStringListItem*>(m_document.CreateStringListItem(status, "blocks"));
    auto* pList = static_cast<CNamedList*>(m_document.CreateNamedList(status, "BLOCKS"));
    if (pItems == nullptr || pList == nullptr)
        return Fail(status);
    pItems->AddDrawing(status, pBlock);
    pItems->AddDrawing(status, pPort);
    // An unnamed entry: the block shows its own name alone.
    CListEntry* pEntry = pList->InsertEntry("", -1, pItems, status);
    // One value for each of the block's two signals, slot 0 for IN and slot 1 for OUT. The call
    // gets a copy of the counter, so it cannot disturb the loop. A null entry skips the loop and
    // is reported below.
    for (int nSlot = 0; pEntry != nullptr && nSlot < 2; ++nSlot) {
        int nPosition = nSlot;
        pEntry->AddValue(status, "", nPosition, 0);
    }
    m_document.TouchNamedList(status, pList);
    if (status.IsFailure() || pEntry == nullptr)
        return Fail(status);
    m_pBlock = pBlock;
    m_pBlockEntry = pEntry;
    m_pPort = pPort;
}

// Looks up the part's list and its view in the library separately, since the instance needs both:
// the list gives the entry for the unit, the view gives the drawing. For RES the view asked for is
// RES.Normal. Returns null once a failure is kept, which lets the drawing methods place a whole
// row of parts and test the status once.
CKind13Element* CSampleSheets::Place(CDrawingPage* pPage, LPCSTR lpszPart, LPCSTR lpszReference, POINT at,
                                     int nUnit, int nOrientation, int nMirrored, LPCSTR lpszPackage) {
    if (m_status.IsFailure())
        return nullptr;
    CStatus status;
    auto* pList = static_cast<CNamedList*>(m_document.ResolveExternalNamedList(m_library, lpszPart));
    CModelObject* pView = m_document.ResolveExternalTitledDrawing(m_library, LibraryViewName(lpszPart));
    // Units count from 0 in the order of the list's entries, so 2 picks unit C of a package; a
    // one-unit part has only entry 0.
    CListEntry* pEntry = pList != nullptr ? pList->GetItem(nUnit, status) : nullptr;
    if (pView == nullptr || pEntry == nullptr) {
        Fail(CStatus(WD_E_NOT_FOUND));
        return nullptr;
    }
    auto* pPart = static_cast<CKind13Element*>(pPage->AddInstanceElement(
        status, lpszReference, lpszPart, pView, pEntry, at.x, at.y, nOrientation, nMirrored, kColour));
    // For U2C the instance keeps the full name while the text is U2, because the unit's suffix is
    // shown after the text; passing U2C here would give the suffix twice.
    if (pPart != nullptr)
        pPart->SetText(status, lpszPackage != nullptr ? lpszPackage : lpszReference);
    if (pPart == nullptr || status.IsFailure())
        Fail(status);
    return pPart;
}

// Gives the point where a wire must end to attach to the named pin. A null part or an unknown pin
// records a failure and gives 0, 0. That point is not drawn to: the points of a wire are worked
// out before Wire is entered, and Wire then sees the failure and returns.
POINT CSampleSheets::Pin(CKind13Element* pPart, LPCSTR lpszPin) {
    CStatus status;
    CPin* pPin = pPart != nullptr ? pPart->FindChildByName(lpszPin, status) : nullptr;
    if (pPin == nullptr) {
        Fail(status);
        return POINT{0, 0};
    }
    return pPin->GetConnectionPoint(status);
}

CPolylineElement* CSampleSheets::Wire(CDrawingPage* pPage, std::initializer_list<POINT> points) {
    if (m_status.IsFailure())
        return nullptr;
    const std::vector<POINT> list(points);
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(
        pPage->AddWireFromPoints(status, list.data(), static_cast<int>(list.size()), kColour));
    if (pWire == nullptr)
        Fail(status);
    return pWire;
}

// The label is what joins separate wires into one net: the three wires called D0 on the gates'
// sheet have no point in common. For a wire that starts at 150, 470 the label goes to 160, 460.
void CSampleSheets::NamedWire(CDrawingPage* pPage, LPCSTR lpszName, std::initializer_list<POINT> points) {
    CPolylineElement* pWire = Wire(pPage, points);
    if (pWire == nullptr)
        return;
    CStatus status;
    // Just above the wire, clear of the bus it leaves.
    const POINT at = *points.begin();
    if (pWire->AddLabel(status, lpszName, at.x + 10, at.y - 10, &m_font, 0, kColour) == nullptr)
        Fail(status);
}

void CSampleSheets::Title(CDrawingPage* pPage, LPCSTR lpszText) {
    CStatus status;
    const int32_t text[] = {100, 760, 400, 774, 100, 760};
    if (pPage->AddBlockElementOfKind(status, 61, text, 6, 100, 760, 0, lpszText, &m_font) == nullptr)
        Fail(status);
}

void CSampleSheets::Fill(CDrawingPage* pPage, int nContainer, int nSheet) {
    CStatus status;
    // Letter paper, landscape: 11 by 8.5 inches in thousandths, 1,100 by 850 drawing units.
    pPage->SetPaperSize(status, 11000, 8500);
    // Other sheets, such as a third one in a container, get the paper size and nothing drawn.
    if (nContainer == 0 && nSheet == 0)
        DrawAnalog(pPage);
    else if (nContainer == 0 && nSheet == 1)
        DrawGates(pPage);
    else if (nContainer == 1 && nSheet == 0)
        DrawBlockDefinition(pPage);
    else if (nContainer == 1 && nSheet == 1)
        DrawSupply(pPage);
    // Runs after the drawing, since it works on the wires and parts that are on the page by then.
    CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
    if (status.IsFailure())
        Fail(status);
}

// A source driving an LED through a resistor; an op-amp buffering the LED's node with a resistor
// in its feedback; its output switching a transistor with a collector resistor from the supply.
void CSampleSheets::DrawAnalog(CDrawingPage* pPage) {
    CKind13Element* pV1 = Place(pPage, "VSRC", "V1", {100, 200});
    CKind13Element* pR1 = Place(pPage, "RES", "R1", {200, 140});
    CKind13Element* pD1 = Place(pPage, "LED", "D1", {300, 130});
    CKind13Element* pG1 = Place(pPage, "GND", "PWR1", {410, 300});
    CKind13Element* pG2 = Place(pPage, "GND", "PWR2", {110, 300});
    CKind13Element* pU1 = Place(pPage, "OPAMP", "U1", {600, 100});
    CKind13Element* pR2 = Place(pPage, "RES", "R2", {600, 40});
    CKind13Element* pR3 = Place(pPage, "RES", "R3", {720, 220});
    CKind13Element* pQ1 = Place(pPage, "NPN", "Q1", {800, 200});
    // The two trailing numbers are unit 0 and orientation 1; R4 is the one resistor here that is
    // turned, as it stands between the supply above and the collector below.
    CKind13Element* pR4 = Place(pPage, "RES", "R4", {820, 120}, 0, 1);
    CKind13Element* pG3 = Place(pPage, "GND", "PWR3", {820, 300});
    CKind13Element* pS1 = Place(pPage, "VCC", "PWR4", {820, 60});
    // One test covers all the parts above: after a failed Place the later ones return null too.
    if (m_status.IsFailure())
        return;
    const POINT v1p = Pin(pV1, "P"), r1a = Pin(pR1, "1"), r1b = Pin(pR1, "2");
    // The corner takes its x from one pin and its y from the other, which keeps both segments at
    // right angles wherever the library puts the pins. The wires below use the same pattern.
    Wire(pPage, {v1p, {v1p.x, r1a.y}, r1a});
    Wire(pPage, {r1b, Pin(pD1, "A")});
    const POINT d1k = Pin(pD1, "K"), g1 = Pin(pG1, "GND");
    Wire(pPage, {d1k, {g1.x, d1k.y}, g1});
    Wire(pPage, {Pin(pV1, "N"), Pin(pG2, "GND")});
    // The LED's node over the top to the op-amp's non-inverting input.
    const POINT plus = Pin(pU1, "IN+");
    // It starts at the resistor's second pin, where the wire to the LED starts too, so the three
    // share a node. The wire runs at y 100, above the LED placed at 130, and turns 60 before the
    // input; the feedback wire turns 20 before its own input.
    Wire(pPage, {r1b, {r1b.x, 100}, {plus.x - 60, 100}, {plus.x - 60, plus.y}, plus});
    const POINT minus = Pin(pU1, "IN-"), r2a = Pin(pR2, "1"), out = Pin(pU1, "OUT");
    Wire(pPage, {minus, {minus.x - 20, minus.y}, {minus.x - 20, r2a.y}, r2a});
    Wire(pPage, {out, Pin(pR2, "2")});
    const POINT r3a = Pin(pR3, "1");
    Wire(pPage, {out, {out.x + 40, out.y}, {out.x + 40, r3a.y}, r3a});
    Wire(pPage, {Pin(pR3, "2"), Pin(pQ1, "B")});
    Wire(pPage, {Pin(pQ1, "E"), Pin(pG3, "GND")});
    Wire(pPage, {Pin(pQ1, "C"), Pin(pR4, "1")});
    Wire(pPage, {Pin(pR4, "2"), Pin(pS1, "VCC")});
    Title(pPage, "Source, LED, buffer and switch");
}

// The connector J1 on the bus D[0:3] through its members D0..D3; each unit of the NAND package
// takes one member on both inputs; three outputs go to the connector J2, the fourth through the
// block IO1 (the second container) to J2's last pin.
void CSampleSheets::DrawGates(CDrawingPage* pPage) {
    CKind13Element* pJ1 = Place(pPage, "CONN4", "J1", {250, 520});
    CKind13Element* pJ2 = Place(pPage, "CONN4", "J2", {700, 100});
    CKind13Element* units[4] = {};
    for (int i = 0; i < 4; ++i) {
        // For i = 2 this gives U2C, placed at 300, 300 with entry 2 of the list.
        const CString name = CString("U2") + static_cast<char>('A' + i);
        units[i] = Place(pPage, "7400", name, {300, 100 + 100 * i}, i, 0, 0, "U2");
    }
    if (m_status.IsFailure() || m_pBlock == nullptr)
        return;
    CStatus status;
    auto* pBlock = static_cast<CKind13Element*>(pPage->AddInstanceElement(
        status, kSampleBlock, "BLOCKS", m_pBlock, m_pBlockEntry, 560, 400, 0, 0, kColour));
    if (pBlock == nullptr)
        return Fail(status);
    pBlock->SetText(status, kSampleBlock);
    // The definition is tied by name alone: container 1, IO, does not exist yet while this sheet
    // is drawn, because WriteProjectFile makes it in its next pass. Renaming the container
    // therefore has to go through ProjectContainerName.
    pBlock->SetDefinitionName(status, ProjectContainerName(1).c_str());
    pBlock->SetLibraryName(status, "");
    // Shown expanded: the hierarchy descends into it.
    pBlock->SetState(status, 0);
    if (status.IsFailure())
        return Fail(status);

    // The member wires below start at this x, so their first points lie on the bus; its run from
    // 90 to 540 takes in the connector's taps at 470 to 530.
    const int32_t nBusX = 150;
    CPolylineElement* pBus = static_cast<CPolylineElement*>(
        pPage->AddNamedBus(status, "D[0:3]", POINT{nBusX, 90}, POINT{nBusX, 540}, kColour));
    if (pBus == nullptr)
        return Fail(status);
    if (pBus->AddLabel(status, "D[0:3]", nBusX - 10, 76, &m_font, 0, kColour) == nullptr)
        return Fail(status);
    const char* const members[] = {"D0", "D1", "D2", "D3"};
    for (int i = 0; i < 4; ++i) {
        const char* pin[] = {"1", "2", "3", "4"};
        // Off the bus 20 apart, stepping down to the connector's pins 10 apart without crossing.
        const POINT j1 = Pin(pJ1, pin[i]);
        // Wire 0 leaves at y 470 and turns 20 before the pin, wire 3 leaves at 530 and turns 50
        // before it. The lower a wire leaves the bus, the sooner it turns, which keeps it left of
        // the ones above.
        const int32_t y = 470 + 20 * i, x = j1.x - 20 - 10 * i;
        NamedWire(pPage, members[i], {{nBusX, y}, {x, y}, {x, j1.y}, j1});
        const POINT a = Pin(units[i], "A"), b = Pin(units[i], "B");
        NamedWire(pPage, members[i], {{nBusX, a.y}, a});
        NamedWire(pPage, members[i], {{nBusX, b.y}, b});
    }
    for (int i = 0; i < 3; ++i) {
        const char* pin[] = {"1", "2", "3"};
        const POINT y = Pin(units[i], "Y"), j2 = Pin(pJ2, pin[i]);
        // The vertical parts use x 440, 450 and 460, one column per gate, so that no two outputs
        // lie on top of each other.
        Wire(pPage, {y, {440 + 10 * i, y.y}, {440 + 10 * i, j2.y}, j2});
    }
    Wire(pPage, {Pin(units[3], "Y"), Pin(pBlock, "IN")});
    const POINT out = Pin(pBlock, "OUT"), j2 = Pin(pJ2, "4");
    Wire(pPage, {out, {j2.x - 20, out.y}, {j2.x - 20, j2.y}, j2});
    Title(pPage, "Gates on the bus D[0:3]");
}

// What the block stands for: its pins as ports, IN through a resistor to OUT.
void CSampleSheets::DrawBlockDefinition(CDrawingPage* pPage) {
    CKind13Element* pR = Place(pPage, "RES", "R10", {200, 190});
    if (m_status.IsFailure())
        return;
    CStatus status;
    const POINT a = Pin(pR, "1"), b = Pin(pR, "2");
    // The free ends lie 100 outside the resistor's pins, and the ports go exactly there. The port
    // names must stay equal to the signal names IN and OUT that MakeBlockSymbols gives the block.
    const POINT in{a.x - 100, a.y}, out{b.x + 100, b.y};
    Wire(pPage, {in, a});
    Wire(pPage, {b, out});
    if (pPage->AddKind23Element(status, "IN", m_pPort, in.x, in.y, 0, 0) == nullptr ||
        pPage->AddKind23Element(status, "OUT", m_pPort, out.x, out.y, 0, 0) == nullptr)
        Fail(status);
    Title(pPage, "The block IO1");
}

// A supply connector between the supply and ground.
void CSampleSheets::DrawSupply(CDrawingPage* pPage) {
    CKind13Element* pJ = Place(pPage, "CONN2", "J3", {100, 100});
    CKind13Element* pVcc = Place(pPage, "VCC", "PWR10", {40, 60});
    CKind13Element* pGnd = Place(pPage, "GND", "PWR11", {40, 140});
    if (m_status.IsFailure())
        return;
    // The power symbols stand left of the connector, VCC above it and GND below, so pin 1 goes
    // left and up while pin 2 goes left and down.
    const POINT j1 = Pin(pJ, "1"), j2 = Pin(pJ, "2"), vcc = Pin(pVcc, "VCC"), gnd = Pin(pGnd, "GND");
    Wire(pPage, {j1, {vcc.x, j1.y}, vcc});
    Wire(pPage, {j2, {gnd.x, j2.y}, gnd});
    Title(pPage, "Supply connector");
}

} // namespace

// Indexes 0 and 1 give CORE and IO, and 2 gives C3, since the number counts from 1. The index must
// not be negative.
std::string ProjectContainerName(int nIndex) {
    static const char* const kNames[] = {"CORE", "IO"};
    return nIndex < 2 ? kNames[nIndex] : "C" + std::to_string(nIndex + 1);
}

// Puts the container's name first, which keeps sheet names distinct across containers: 1 and 0
// give IO_S1, 2 and 1 give C3_S2.
std::string ProjectSheetName(int nContainer, int nSheet) {
    return ProjectContainerName(nContainer) + "_S" + std::to_string(nSheet + 1);
}

CStatus WriteProjectFile(CModelEngine& engine, LPCSTR lpszPath, const CProjectShape& shape) {
    CStatus status;
    CModelDocument* pDocument = nullptr;
    if (shape.bSecondFormat)
        pDocument = engine.CreateDocument(status, lpszPath, ProjectContainerName(0).c_str(), 9);
    else
        pDocument = engine.CreateModelDocument(lpszPath, status);
    if (pDocument == nullptr)
        return status.IsFailure() ? status : CStatus(0x80050c92);
    CModelObject* pEntry = nullptr;
    CModelObject* pSymbol = nullptr;
    std::unique_ptr<CSampleSheets> pSample;
    if (shape.library.empty())
        pSymbol = MakeParts(*pDocument, &pEntry);
    else
        pSample = std::make_unique<CSampleSheets>(*pDocument, CString(shape.library.c_str()));
    int nSheet = 0;
    for (int c = 0; c < shape.nContainers && !status.IsFailure(); ++c) {
        CString name = ProjectContainerName(c).c_str();
        CStoredItemContainer* pContainer = nullptr;
        // A second-format document already has its first container, named when the document was
        // created, so pass 0 fills that one. Creating CORE again would add a second container.
        if (auto* pAlt = dynamic_cast<CAltFormatDocument*>(pDocument); pAlt != nullptr && c == 0)
            pContainer = static_cast<CStoredItemContainer*>(pAlt->GetMainItem());
        else
            pContainer = static_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, name));
        for (int s = 0; pContainer != nullptr && s < shape.nSheetsPerContainer; ++s) {
            CString sheetName = ProjectSheetName(c, s).c_str();
            CDrawingPage* pPage = pContainer->InsertItem(status, sheetName, -1);
            if (pPage == nullptr)
                break;
            // A failure inside Fill stays in pSample and does not stop this loop; it is taken over
            // into status after the loop.
            if (pSample != nullptr)
                pSample->Fill(pPage, c, s);
            else
                FillSheet(pPage, pSymbol, pEntry, nSheet++);
            pContainer->CommitItem(status, pPage);
        }
    }
    if (!status.IsFailure() && pSample != nullptr)
        status = pSample->Status();
    // After a failure nothing is saved, but the document is still closed below, by the call that
    // belongs to its family.
    if (!status.IsFailure()) {
        engine.MarkAllChanged(pDocument);
        status =
            shape.bSecondFormat ? engine.SaveAltFormatDocument(pDocument) : engine.SaveDocument(pDocument);
    }
    if (shape.bSecondFormat)
        engine.CloseAltDocument(pDocument);
    else
        engine.CloseDocument(pDocument);
    return status;
}

} // namespace wd_gen
