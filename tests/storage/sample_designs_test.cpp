// The designs the build ships: the parts library holds every part with its pins, as the symbol
// picker and the instance tool read it, when opened again from its file; the sample design places
// those parts with every wire ending on a pin's end, joins a connector to a NAND package through
// the labelled members of a bus, and places a block whose definition is its second container.
#include "storage_fixture.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "storage/stored_item_container.h"
#include "tests/generator/library_generator.h"
#include "tests/generator/project_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<int32_t, int32_t>;

// What the library must hold for one part. The position in pins is the signal slot, so the order
// matters as much as the names; units has one suffix per list entry, and a part with a single unit
// has one empty suffix.
struct ExpectedPart {
    const char* name;
    const char* prefix;
    std::vector<std::string> pins;  // by signal slot
    std::vector<std::string> units; // the entries' suffixes
};

// NPN and PNP list the same three pins in different slot order. 7400 names three pins but has four
// units, so its package needs 4 x 3 = 12 different pin numbers. The table is built on the first
// call and lives until the program ends, so the returned reference stays valid.
const std::vector<ExpectedPart>& ExpectedParts() {
    static const std::vector<ExpectedPart> s_parts = {
        {"RES", "R", {"1", "2"}, {""}},
        {"CAP", "C", {"1", "2"}, {""}},
        {"IND", "L", {"1", "2"}, {""}},
        {"DIODE", "D", {"A", "K"}, {""}},
        {"LED", "D", {"A", "K"}, {""}},
        {"NPN", "Q", {"B", "C", "E"}, {""}},
        {"PNP", "Q", {"B", "E", "C"}, {""}},
        {"NMOS", "Q", {"G", "D", "S"}, {""}},
        {"OPAMP", "U", {"IN-", "IN+", "OUT"}, {""}},
        {"VSRC", "V", {"P", "N"}, {""}},
        {"GND", "PWR", {"GND"}, {""}},
        {"VCC", "PWR", {"VCC"}, {""}},
        {"CONN2", "J", {"1", "2"}, {""}},
        {"CONN4", "J", {"1", "2", "3", "4"}, {""}},
        {"7400", "U", {"A", "B", "Y"}, {"A", "B", "C", "D"}},
    };
    return s_parts;
}

class SampleDesignsTest : public StorageTest {
protected:
    // The base SetUp comes first because Path depends on the folder it prepares.
    void SetUp() override {
        StorageTest::SetUp();
        m_library = Path(wd_gen::kLibraryFileName);
    }

    // Writes the library into the test's folder and opens it from there, so the checks see what
    // the file gives back. A failed write gives nullptr, which the caller has to check before use.
    CModelDocument* OpenLibrary() {
        if (wd_gen::WriteLibraryFile(m_engine, m_library.c_str()).IsFailure())
            return nullptr;
        CStatus status;
        return m_engine.OpenDocument(m_library.c_str(), status);
    }

    // The sample written and opened again.
    CAltFormatDocument* OpenSample() {
        // The library is written before the project, whose shape refers to it by path.
        if (wd_gen::WriteLibraryFile(m_engine, m_library.c_str()).IsFailure())
            return nullptr;
        wd_gen::CProjectShape shape;
        shape.library = m_library;
        const CStatus written = wd_gen::WriteProjectFile(m_engine, Path("sample.wdp").c_str(), shape);
        // A failed write is recorded here but does not return; the open that follows then decides
        // whether the caller gets a document.
        EXPECT_FALSE(written.IsFailure()) << std::hex << written.GetCode();
        CStatus status;
        return m_engine.OpenAltFormatDocument(Path("sample.wdp").c_str(), status);
    }

    // Sheets are counted from 0. The result is nullptr when the container cannot be loaded, so a
    // caller needs only one null check for both steps.
    static CDrawingPage* Sheet(CModelDocument* pDocument, const char* container, int nSheet) {
        CStatus status;
        auto* pContainer =
            static_cast<CStoredItemContainer*>(pDocument->LoadItemContainer(container, status));
        return pContainer != nullptr ? pContainer->LoadItem(nSheet, status) : nullptr;
    }

    // Picks the elements of type T out of one of the page's lists and keeps their order. Elements
    // of another type are skipped without a failure, so a test that needs a certain number has to
    // check it itself.
    template <class T>
    static std::vector<T*> Elements(CDrawingPage* pPage, CDrawingPage::EList nList) {
        std::vector<T*> elements;
        const CShortPtrArray& list = pPage->GetList(nList);
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* p = dynamic_cast<T*>(static_cast<CModelObject*>(list.GetAt(i))))
                elements.push_back(p);
        return elements;
    }

    // Wires and buses share the page's polyline list and are told apart by their kind alone.
    static std::vector<CPolylineElement*> Polylines(CDrawingPage* pPage, int nKind) {
        std::vector<CPolylineElement*> found;
        for (CPolylineElement* p : Elements<CPolylineElement>(pPage, CDrawingPage::kPolylines))
            if (p->Kind() == nKind)
                found.push_back(p);
        return found;
    }

    // Every wire end is a pin's end, a port or lies on a bus, and every pin has a wire through it
    // (wires that meet at a pin are one wire through that point); all of it on the paper.
    static void ExpectWiredPinToPin(CDrawingPage* pPage, const char* sheet) {
        // Both sets hold plain coordinates, so pins that meet at one point become one entry and a
        // single wire vertex there serves them all.
        std::set<Point> pins, ports;
        for (CKind13Element* pPart : Elements<CKind13Element>(pPage, CDrawingPage::kInstances))
            for (int i = 0; i < pPart->GetPinCount(); ++i) {
                CStatus status;
                const POINT p = pPart->GetPin(i)->GetConnectionPoint(status);
                pins.insert({p.x, p.y});
            }
        for (CNetElement* pPort : Elements<CNetElement>(pPage, CDrawingPage::kKind23List))
            ports.insert({pPort->GetX(), pPort->GetY()});
        // For a horizontal or vertical segment the bounding box is the segment itself, so the box
        // test is exact. On a bus segment from (100, 50) to (100, 200), the end (100, 120) lies on
        // it and (110, 120) does not. Slanted segments are left out because their box also covers
        // points off the line.
        const auto onBus = [&](const Point& end) {
            for (CPolylineElement* pBus : Polylines(pPage, WD_KIND_BUS))
                for (int i = 0; i + 1 < pBus->GetPointCount(); ++i) {
                    const POINT a = pBus->GetPoint(i), b = pBus->GetPoint(i + 1);
                    if (std::min(a.x, b.x) <= end.first && end.first <= std::max(a.x, b.x) &&
                        std::min(a.y, b.y) <= end.second && end.second <= std::max(a.y, b.y) &&
                        (a.x == b.x || a.y == b.y))
                        return true;
                }
            return false;
        };
        const SIZE paper = pPage->GetPrintableArea(false);
        // Holds the bends of the wires as well as their ends. A pin at a bend therefore counts as
        // wired, but a pin that a straight run merely crosses without a vertex does not.
        std::set<Point> vertices;
        for (CPolylineElement* pWire : Polylines(pPage, WD_KIND_WIRE)) {
            // Fewer than two points would make the end checks below meaningless. The assertion
            // returns from this helper only, and the caller goes on with its next sheet.
            ASSERT_GE(pWire->GetPointCount(), 2) << sheet;
            for (int i = 0; i < pWire->GetPointCount(); ++i) {
                const POINT p = pWire->GetPoint(i);
                vertices.insert({p.x, p.y});
                // The comparisons are strict, so a point exactly on the paper's edge already
                // counts as off it.
                EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < paper.cx && p.y < paper.cy)
                    << sheet << ": (" << p.x << ", " << p.y << ") is off the paper";
            }
            // Only the first and last points must land on something; the bends between them are
            // free.
            for (const int i : {0, pWire->GetPointCount() - 1}) {
                const POINT p = pWire->GetPoint(i);
                const Point end{p.x, p.y};
                EXPECT_TRUE(pins.count(end) != 0 || ports.count(end) != 0 || onBus(end))
                    << sheet << ": a wire ends at (" << p.x << ", " << p.y << ") on no pin";
            }
        }
        // The opposite direction of the check above: wires that all end correctly could still
        // leave a pin without a wire.
        for (const Point& pin : pins)
            EXPECT_TRUE(vertices.count(pin) != 0)
                << sheet << ": the pin at (" << pin.first << ", " << pin.second << ") has no wire";
    }

    // Path of the library in the test's folder, set in SetUp and shared by the writing, the
    // opening and the check of each part's source document.
    std::string m_library;
};

TEST_F(SampleDesignsTest, TheLibraryHoldsEveryPartWithItsPinsOnTheGridWhenOpenedAgain) {
    CModelDocument* pLibrary = OpenLibrary();
    ASSERT_NE(pLibrary, nullptr);
    for (const ExpectedPart& part : ExpectedParts()) {
        SCOPED_TRACE(part.name);
        CStatus status;
        auto* pList = dynamic_cast<CNamedList*>(pLibrary->LoadNamedList(part.name, status));
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pList->GetSecondText(), CString(part.prefix))
            << "the reference prefix is the list's caption";
        // This stops the test on a mismatch because the loop below indexes part.units by entry.
        ASSERT_EQ(pList->GetCount(status), static_cast<int>(part.units.size()));
        // Collected across all units of the part, since a pin number may occur only once in the
        // whole package, not just once per unit.
        std::set<std::string> numbers;
        CTitledDrawing* pView = nullptr;
        for (int u = 0; u < pList->GetCount(status); ++u) {
            CListEntry* pEntry = pList->GetItem(u, status);
            ASSERT_NE(pEntry, nullptr);
            EXPECT_EQ(pEntry->GetEntryName(), CString(part.units[u].c_str()));
            CStringListItem* pItem = pEntry->GetTarget(status);
            ASSERT_NE(pItem, nullptr);
            // The caller owns the iterator that CreateIterator returns, so the unique_ptr frees it
            // even when an assertion leaves the test early.
            std::unique_ptr<CStringListIter> pViews(pItem->CreateIterator(status));
            auto* pFirst = dynamic_cast<CTitledDrawing*>(pViews->Next(status));
            ASSERT_NE(pFirst, nullptr);
            // The first unit sets pView and each later unit must give the same object, so the
            // checks after the loop need to look at one view only.
            EXPECT_TRUE(pView == nullptr || pView == pFirst) << "the units share one view";
            pView = pFirst;
            // One pin number per signal slot, none given twice in the package.
            for (size_t nSlot = 0; nSlot < part.pins.size(); ++nSlot) {
                // The entry supplies the pin number and the view supplies the pin name; the slot
                // index is what joins the two.
                const CString number = pEntry->GetValueAt(static_cast<int>(nSlot), status);
                EXPECT_FALSE(status.IsFailure()) << "unit " << u << " slot " << nSlot;
                EXPECT_TRUE(numbers.insert(number.GetString()).second) << number.GetString();
            }
        }
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->GetName(status), wd_gen::LibraryViewName(part.name)) << "the picker's main view";
        EXPECT_EQ(pView->GetText3(status), CString(part.prefix));
        EXPECT_FALSE(pView->GetText4(status).IsEmpty()) << "a value";
        EXPECT_GT(pView->GetElementCount(), 0) << "an outline";
        EXPECT_EQ(pView->GetLabelCount(), 2) << "the reference and value labels";
        const RECT bounds = pView->GetBounds(status);
        // Signals and expected names must agree in number before the loop uses the slot to index
        // part.pins.
        ASSERT_EQ(pView->CountSignals(status), static_cast<int>(part.pins.size()));
        for (int nSlot = 0; nSlot < pView->GetSlotCount(); ++nSlot) {
            CSignalItem* pSignal = pView->GetSignalAt(nSlot, status);
            ASSERT_NE(pSignal, nullptr);
            EXPECT_EQ(pSignal->GetDisplayName(status), CString(part.pins[nSlot].c_str()));
            EXPECT_TRUE((pSignal->GetFlags() & WD_SIGNAL_VISIBLE) != 0 &&
                        (pSignal->GetFlags() & WD_SIGNAL_HIDDEN) == 0)
                << "pin " << part.pins[nSlot] << " is attachable";
            // The second point is the end where a wire attaches and the first is where the stroke
            // meets the body. The checks below hold the outer end to the grid and to the part's
            // bounds.
            const POINT end = pSignal->GetSecondPoint(), body = pSignal->GetFirstPoint();
            // The remainder test works for negative coordinates too: -10 % 10 is 0, while -5 % 10
            // is -5 and fails.
            EXPECT_TRUE(end.x % 10 == 0 && end.y % 10 == 0) << "pin " << part.pins[nSlot] << " off the grid";
            EXPECT_TRUE(end.x == bounds.left || end.x == bounds.right || end.y == bounds.top ||
                        end.y == bounds.bottom)
                << "pin " << part.pins[nSlot] << " ends inside the part";
            EXPECT_TRUE(end.x != body.x || end.y != body.y) << "pin " << part.pins[nSlot] << " has no stroke";
        }
    }
    // The power symbols of the power placement tools.
    for (const char* name : {"GND", "VCC"}) {
        CStatus status;
        auto* pSymbol = dynamic_cast<CDrawing*>(pLibrary->LoadDrawing(name, status));
        ASSERT_NE(pSymbol, nullptr) << name;
        EXPECT_EQ(pSymbol->GetKind(status), 33) << name;
        EXPECT_EQ(pSymbol->CountSignals(status), 1) << name;
        EXPECT_GT(pSymbol->GetElementCount(), 0) << name;
    }
}

TEST_F(SampleDesignsTest, TheSampleWiresLibraryPartsPinToPinAndJoinsABusAndABlock) {
    CAltFormatDocument* pSample = OpenSample();
    ASSERT_NE(pSample, nullptr);
    CDrawingPage* pAnalog = Sheet(pSample, "CORE", 0);
    CDrawingPage* pGates = Sheet(pSample, "CORE", 1);
    CDrawingPage* pBlockSheet = Sheet(pSample, "IO", 0);
    CDrawingPage* pSupply = Sheet(pSample, "IO", 1);
    // Each of the four sheets is used without a further check, so a missing one ends the test
    // here.
    ASSERT_TRUE(pAnalog && pGates && pBlockSheet && pSupply);

    // The parts are the library's, each bound to its view and its list entry.
    std::set<std::string> placed;
    for (CDrawingPage* pPage : {pAnalog, pGates, pBlockSheet, pSupply})
        for (CKind13Element* pPart : Elements<CKind13Element>(pPage, CDrawingPage::kInstances)) {
            CStatus status;
            const std::string list = pPart->GetListName(status).GetString();
            // An instance from this list stands for a container and not for a library part, so it
            // has no library view to compare; it is checked at the end of the test.
            if (list == "BLOCKS")
                continue;
            // A set, so a part placed several times counts once. The comparison after the loop is
            // exact: a part missing from the sample fails it, and so does an unexpected one.
            placed.insert(list);
            ASSERT_NE(pPart->GetDefinition(), nullptr) << list;
            EXPECT_EQ(pPart->GetDefinition()->GetName(status), wd_gen::LibraryViewName(list.c_str()));
            ASSERT_NE(pPart->GetList(), nullptr) << list;
            // The design's list must still name the library file it came from, because a correct
            // view name alone would not show that link.
            EXPECT_EQ(pPart->GetList()->GetSourceDocument(), CString(m_library.c_str())) << list;
            EXPECT_GT(pPart->GetPinCount(), 0) << list;
        }
    EXPECT_EQ(placed, (std::set<std::string>{"RES", "LED", "VSRC", "GND", "VCC", "OPAMP", "NPN", "CONN2",
                                             "CONN4", "7400"}));
    CStatus status;
    auto* pU1 = dynamic_cast<CKind13Element*>(pAnalog->FindInstanceByName("U1", status));
    ASSERT_NE(pU1, nullptr);
    EXPECT_EQ(CString(pU1->GetDisplayText(status)), CString("U1")) << "the reference is the part's text";
    // A vector and not a set, so the comparison also fixes the order on the sheet and would show a
    // unit placed twice. Each text is the reference U2 followed by the entry's suffix, A to D.
    std::vector<std::string> gates;
    for (CKind13Element* pPart : Elements<CKind13Element>(pGates, CDrawingPage::kInstances))
        if (pPart->GetListName(status) == "7400")
            gates.emplace_back(pPart->GetDisplayText(status).GetString());
    EXPECT_EQ(gates, (std::vector<std::string>{"U2A", "U2B", "U2C", "U2D"})) << "the package's four units";

    // The type of the list is deduced from the first element, which is why only that one spells
    // out std::pair.
    for (auto [pPage, name] :
         {std::pair{pAnalog, "CORE_S1"}, {pGates, "CORE_S2"}, {pBlockSheet, "IO_S1"}, {pSupply, "IO_S2"}})
        ExpectWiredPinToPin(pPage, name);

    // The bus and its labelled members: the connector's wire and both inputs of one unit each.
    const auto labelOf = [&](CPolylineElement* pLine) {
        return pLine->GetLabels().GetSize() == 1
                   ? std::string(
                         static_cast<CModelObject*>(pLine->GetLabels().GetAt(0))->GetName(status).GetString())
                   : std::string();
    };
    const std::vector<CPolylineElement*> buses = Polylines(pGates, WD_KIND_BUS);
    // This must hold before buses[0] is read.
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(labelOf(buses[0]), "D[0:3]");
    std::map<std::string, int> members;
    for (CPolylineElement* pWire : Polylines(pGates, WD_KIND_WIRE))
        if (const std::string name = labelOf(pWire); !name.empty())
            ++members[name];
    // Each of the four members appears on one connector wire and two gate input wires, so 4 x 3 =
    // 12 labelled wires are expected and a misspelled label would show up as an extra key.
    EXPECT_EQ(members, (std::map<std::string, int>{{"D0", 3}, {"D1", 3}, {"D2", 3}, {"D3", 3}}));

    // The block stands for the second container, whose first sheet has its pins as ports.
    auto* pBlock = dynamic_cast<CKind13Element*>(pGates->FindInstanceByName("IO1", status));
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(pBlock->GetDefinitionName(), CString("IO"));
    EXPECT_EQ(pBlock->GetState(), 0) << "expanded";
    // Compares pointers: the block must resolve to the very container object the document hands
    // out, not to a copy with the same name.
    EXPECT_EQ(pBlock->ResolveDefinition(status), pSample->LoadItemContainer("IO", status));
    std::set<std::string> ports;
    for (CNetElement* pPort : Elements<CNetElement>(pBlockSheet, CDrawingPage::kKind23List))
        ports.insert(pPort->GetName(status).GetString());
    // The block's pins and the ports of the container's first sheet are tied by name. Comparing
    // the two sets in full catches a pin without a port as well as a port without a pin.
    std::set<std::string> blockPins;
    for (int i = 0; i < pBlock->GetPinCount(); ++i)
        blockPins.insert(pBlock->GetPin(i)->GetPinName(status).GetString());
    EXPECT_EQ(ports, (std::set<std::string>{"IN", "OUT"}));
    EXPECT_EQ(blockPins, ports);
}

} // namespace
