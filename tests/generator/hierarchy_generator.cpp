#include "tests/generator/hierarchy_generator.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <string>

namespace wd_gen {

namespace {

// The symbol BLOCK: a 60 by 40 body, pins A (left), Y (right), P (top) and the range pin D[0:3]
// (bottom); a pin connects at its signal's second point. The signals are made with the visible
// argument 0: its flag is the bit that keeps a pin from being attached.
constexpr int32_t kBodyWidth = 60;
constexpr int32_t kBodyHeight = 40;
constexpr POINT kPinA{0, 20};
constexpr POINT kPinY{kBodyWidth, 20};
constexpr POINT kPinP{30, 0};
constexpr POINT kPinD{30, kBodyHeight};
// The further pins stand on the top edge, this far apart, clear of P and its wire.
constexpr int32_t kExtraPinStep = 6;
// Where blocks stand: a cell per block, a band per row.
constexpr int32_t kCellWidth = 160;
constexpr int32_t kRowHeight = 160;
constexpr int32_t kLeft = 100;
constexpr int32_t kTop = 100;
constexpr int32_t kColour = 48;

POINT Offset(POINT origin, POINT pin) {
    return POINT{origin.x + pin.x, origin.y + pin.y};
}

// The size of the subtree of one block of the level: its own instance and those below it.
int64_t SubtreeSize(int nLevel, int nLevels, int64_t nFanout) {
    int64_t nSize = 0, nPower = 1;
    for (int l = nLevel; l < nLevels; ++l) {
        nSize += nPower;
        nPower *= nFanout;
    }
    return nSize;
}

// The leaf parts: a symbol, its pins (name, type, end; the stroke runs 10 inwards from the end)
// and its units' pin numbers by signal slot.
struct CPartSymbol {
    const char* pszList;
    std::vector<std::pair<const char*, POINT>> pins;
    int32_t nType;
    std::vector<std::pair<const char*, std::vector<const char*>>> units;
};

const std::vector<CPartSymbol>& PartSymbols() {
    // Passive pins and the source's are bidirectional (type 2); the gate's inputs 0, output 1.
    static const std::vector<CPartSymbol> s_symbols = {
        {"RES", {{"1", {0, 10}}, {"2", {60, 10}}}, 2, {{"", {"1", "2"}}}},
        {"CAP", {{"1", {0, 10}}, {"2", {60, 10}}}, 2, {{"", {"1", "2"}}}},
        {"VSRC", {{"P", {0, 10}}, {"N", {60, 10}}}, 2, {{"", {"1", "2"}}}},
        {"7400",
         {{"A", {0, 10}}, {"B", {0, 30}}, {"Y", {60, 20}}},
         0,
         {{"A", {"1", "2", "3"}},
          {"B", {"4", "5", "6"}},
          {"C", {"9", "10", "8"}},
          {"D", {"12", "13", "11"}}}},
    };
    return s_symbols;
}

// The stub of a pin runs outwards from its end; the net's name stands at the stub's far end.
constexpr int32_t kStub = 20;
constexpr int32_t kPartPitch = 160;

} // namespace

CString CGeneratedHierarchy::DefinitionName(int nLevel) {
    return CString(("DEF" + std::to_string(nLevel)).c_str());
}

CGeneratedHierarchy::CGeneratedHierarchy(CModelEngine& engine, const CHierarchyShape& shape,
                                         LPCSTR lpszPath) {
    const int nLevels = shape.bFlat ? 1 : std::max(1, shape.nLevels);
    const int64_t nInstances = std::max(1, shape.nInstances);
    m_pDocument = engine.CreateDocument(m_status, lpszPath, DefinitionName(0), WD_KIND_ITEM_CONTAINER);
    if (m_pDocument == nullptr)
        return;
    MakeSymbols(shape.bPinsShown, std::clamp(shape.nExtraPins, 0, kMaxExtraPins), shape.bDriven);
    if (shape.bParts || shape.bDriven)
        MakePartSymbols();
    m_definitions.push_back(static_cast<CStoredItemContainer*>(m_pDocument->GetMainItem()));
    for (int l = 1; l < nLevels; ++l) {
        CString name = DefinitionName(l);
        m_definitions.push_back(
            static_cast<CStoredItemContainer*>(m_pDocument->CreateItemContainer(m_status, name)));
    }
    m_blocks.resize(static_cast<size_t>(nLevels));
    m_pages.resize(static_cast<size_t>(nLevels));
    m_topPlacements.assign(static_cast<size_t>(nLevels), 0);

    // The largest fanout for which one block of DEF1 still fits below the top instance.
    m_nFanout = 1;
    if (nLevels > 2)
        while (m_nFanout < 64 && 1 + SubtreeSize(1, nLevels, m_nFanout + 1) <= nInstances)
            ++m_nFanout;
    std::vector<int> topChildren;
    int64_t nLeft = nInstances - 1;
    for (int l = 1; l < nLevels && nLeft > 0; ++l) {
        const int64_t nSize = SubtreeSize(l, nLevels, m_nFanout);
        m_topPlacements[static_cast<size_t>(l)] = static_cast<int>(nLeft / nSize);
        topChildren.insert(topChildren.end(), static_cast<size_t>(nLeft / nSize), l);
        nLeft %= nSize;
    }
    if (!shape.bFlat) {
        FillDefinition(0, topChildren, shape);
        for (int l = 1; l < nLevels; ++l)
            FillDefinition(l, std::vector<int>(l + 1 < nLevels ? static_cast<size_t>(m_nFanout) : 0, l + 1),
                           shape);
    }
    for (CStoredItemContainer* pDefinition : m_definitions)
        if (shape.bParts && pDefinition != nullptr)
            if (CDrawingPage* pPage = NewPage(pDefinition))
                DrawParts(pPage, shape.bPackage);
    // A placed part's definition is the design's copy of its drawing; a source of the design's
    // own path leads the package's item to that copy, as a library part's item leads to its own.
    if (shape.bParts && shape.bPackage && shape.bChangeableUnits && m_pPackageItem != nullptr)
        m_pPackageItem->SetSourceDocument(m_pDocument->GetPathName());
    for (size_t l = 0; l < m_pages.size(); ++l)
        for (CDrawingPage* pPage : m_pages[l]) {
            CStatus status;
            CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
            m_definitions[l]->CommitItem(status, pPage);
        }
}

CStatus CGeneratedHierarchy::Save(const CHierarchyShape& shape, LPCSTR lpszPath) {
    CModelEngine engine;
    CGeneratedHierarchy hierarchy(engine, shape, lpszPath);
    if (hierarchy.Document() == nullptr)
        return hierarchy.Status().IsFailure() ? hierarchy.Status() : CStatus(WD_E_NOT_FOUND);
    return engine.SaveAltFormatDocument(hierarchy.Document());
}

int64_t CGeneratedHierarchy::CountInstances() const {
    const int nLevels = GetLevels();
    int64_t nCount = 1;
    for (int l = 1; l < nLevels; ++l)
        nCount += m_topPlacements[static_cast<size_t>(l)] * SubtreeSize(l, nLevels, m_nFanout);
    return nCount;
}

// The symbol and the port drawing live in one string-list item of the named list BLOCKS, which a
// save writes with them.
void CGeneratedHierarchy::MakeSymbols(bool bPinsShown, int nExtraPins, bool bDriven) {
    CStatus status;
    auto* pSymbol = static_cast<CDrawing*>(m_pDocument->CreateTitledDrawing(status, "BLOCK"));
    pSymbol->SetBounds(status, 0, 0, kBodyWidth, kBodyHeight);
    pSymbol->AddSignal(status, "A", 4, kPinA.x - 10, kPinA.y, kPinA.x, kPinA.y, 0, -1);
    pSymbol->AddSignal(status, "Y", 4, kPinY.x + 10, kPinY.y, kPinY.x, kPinY.y, 0, -1);
    m_bDriven = bDriven;
    if (!bDriven) {
        pSymbol->AddSignal(status, "P", 4, kPinP.x, kPinP.y - 10, kPinP.x, kPinP.y, 0, -1);
        pSymbol->AddRangeSignal(status, "D[0:3]", 4, kPinD.x, kPinD.y + 10, kPinD.x, kPinD.y, 0, -1);
    }
    for (int i = 0; i < nExtraPins; ++i) {
        // Left of P for the first four, right of it for the rest.
        const int32_t x = (i < kMaxExtraPins / 2 ? i + 1 : i + 2) * kExtraPinStep;
        const CString name(("E" + std::to_string(i + 1)).c_str());
        pSymbol->AddSignal(status, name, 4, x, -10, x, 0, 0, -1);
    }
    // Shown pins are not hidden, and their blocks keep them all (PlaceBlock).
    for (int i = 0; bPinsShown && i < pSymbol->CountSignals(status); ++i)
        if (CSignalItem* pSignal = pSymbol->GetSignalAt(i, status))
            pSignal->SetFlagBit7(status, 0);
    m_bPinsShown = bPinsShown;
    auto* pPort = static_cast<CDrawing*>(m_pDocument->CreateTitledDrawing(status, "PORT"));
    pPort->SetBounds(status, 0, 0, 10, 10);
    pPort->AddSignal(status, "T", 4, -10, 0, 0, 0, 0, -1);
    // What the kind-65 elements show: a frame without signals.
    auto* pTitle = static_cast<CDrawing*>(m_pDocument->CreateTitledDrawing(status, "TITLE"));
    pTitle->SetBounds(status, 0, 0, 80, 20);
    m_pPort = pPort;
    m_pTitle = pTitle;
    auto* pItems = static_cast<CStringListItem*>(m_pDocument->CreateStringListItem(status, "blocks"));
    pItems->AddDrawing(status, pSymbol);
    pItems->AddDrawing(status, pPort);
    pItems->AddDrawing(status, pTitle);
    auto* pList = static_cast<CNamedList*>(m_pDocument->CreateNamedList(status, "BLOCKS"));
    // A unit's name follows the block's text in its reference: a single unit, as a user's block
    // is, has none.
    CListEntry* pEntry = pList->InsertEntry(bDriven ? "" : "BLOCK", -1, pItems, status);
    // One value per signal slot of the symbol, as a list read from a file has them.
    for (int nSlot = 0; nSlot < pSymbol->CountSignals(status); ++nSlot) {
        int nPosition = nSlot;
        pEntry->AddValue(status, "", nPosition, 0);
    }
    m_pDocument->TouchNamedList(status, pList);
}

// Each part a titled drawing, a string-list item and a named list of its units, all of its name.
void CGeneratedHierarchy::MakePartSymbols() {
    CStatus status;
    for (const CPartSymbol& symbol : PartSymbols()) {
        auto* pDrawing = static_cast<CDrawing*>(m_pDocument->CreateTitledDrawing(status, symbol.pszList));
        pDrawing->SetBounds(status, 0, 0, 60, 40);
        for (const auto& [pszName, end] : symbol.pins) {
            const int32_t nType = symbol.nType == 0 && end.x > 0 ? 1 : symbol.nType;
            const int32_t nInner = end.x > 0 ? end.x - 10 : end.x + 10;
            pDrawing->AddSignal(status, pszName, nType, nInner, end.y, end.x, end.y, 1, -1);
        }
        auto* pItem =
            static_cast<CStringListItem*>(m_pDocument->CreateStringListItem(status, symbol.pszList));
        pItem->AddDrawing(status, pDrawing);
        if (symbol.units.size() > 1)
            m_pPackageItem = pItem;
        auto* pList = static_cast<CNamedList*>(m_pDocument->CreateNamedList(status, symbol.pszList));
        for (const auto& [pszUnit, numbers] : symbol.units) {
            CListEntry* pEntry = pList->InsertEntry(pszUnit, -1, pItem, status);
            for (size_t nSlot = 0; pEntry != nullptr && nSlot < numbers.size(); ++nSlot) {
                int nPosition = static_cast<int>(nSlot);
                pEntry->AddValue(status, numbers[nSlot], nPosition, 0);
            }
        }
        m_pDocument->TouchNamedList(status, pList);
    }
}

CKind13Element* CGeneratedHierarchy::PlacePart(CDrawingPage* pPage, const char* pszList, int nUnit,
                                               const char* pszName, const char* pszValue, POINT at,
                                               const std::vector<const char*>& nets) {
    CStatus status;
    CModelDocument* pDocument = pPage->GetDocument(status);
    auto* pList = static_cast<CNamedList*>(pDocument->LoadNamedList(pszList, status));
    CModelObject* pEntry = pList != nullptr ? pList->GetItem(nUnit, status) : nullptr;
    CModelObject* pSymbol = pDocument->FindTitledDrawing(pszList, status);
    auto* pPart = static_cast<CKind13Element*>(
        pPage->AddInstanceElement(status, pszName, pszList, pSymbol, pEntry, at.x, at.y, 0, 0, kColour));
    if (pPart == nullptr)
        return nullptr;
    // The reference: the name without a unit's letter.
    CString reference(pszName);
    if (pList != nullptr && pList->GetCount(status) > 1)
        reference = reference.Left(reference.GetLength() - 1);
    pPart->SetText(status, reference);
    pPart->AddUserProperty(CPartsPage::kValueProperty, pszValue, status);
    const CPartSymbol& symbol =
        *std::find_if(PartSymbols().begin(), PartSymbols().end(),
                      [&](const CPartSymbol& s) { return CString(s.pszList) == pszList; });
    for (size_t i = 0; i < symbol.pins.size() && i < nets.size(); ++i) {
        if (nets[i] == nullptr)
            continue;
        const POINT end = Offset(at, symbol.pins[i].second);
        const POINT far{end.x + (symbol.pins[i].second.x > 0 ? kStub : -kStub), end.y};
        Wire(pPage, end, far);
        pPage->AddKind38Element(status, nets[i], m_pPort, far.x, far.y, 0, 0);
    }
    return pPart;
}

void CGeneratedHierarchy::DrawParts(CDrawingPage* pPage, bool bPackage) {
    const auto at = [](int nColumn, int nRow) {
        return POINT{kLeft + 40 + nColumn * kPartPitch, kTop + nRow * kRowHeight};
    };
    PlacePart(pPage, "VSRC", 0, "V1", "DC 6", at(0, 0), {"IN", "0"});
    PlacePart(pPage, "RES", 0, "R1", "1k", at(1, 0), {"IN", "OUT"});
    PlacePart(pPage, "RES", 0, "R2", "2k", at(2, 0), {"OUT", "0"});
    PlacePart(pPage, "CAP", 0, "C1", "100n", at(3, 0), {"OUT", "0"});
    if (!bPackage)
        return;
    PlacePart(pPage, "7400", 0, "IC1A", "74HC00", at(0, 1), {"IN", "OUT", "NY"});
    PlacePart(pPage, "7400", 1, "IC1B", "74HC00", at(1, 1), {"NY", nullptr, nullptr});
}

CDrawingPage* CGeneratedHierarchy::NewPage(CStoredItemContainer* pDefinition) {
    CString name;
    CDrawingPage* pPage = pDefinition->InsertItem(m_status, name, -1);
    if (pPage != nullptr)
        m_pages[static_cast<size_t>(std::find(m_definitions.begin(), m_definitions.end(), pDefinition) -
                                    m_definitions.begin())]
            .push_back(pPage);
    return pPage;
}

void CGeneratedHierarchy::Wire(CDrawingPage* pPage, POINT from, POINT to) {
    const POINT points[] = {from, to};
    CStatus status;
    pPage->AddWireFromPoints(status, points, 2, kColour);
}

CKind13Element* CGeneratedHierarchy::PlaceBlock(CStatus& status, CDrawingPage* pPage,
                                                const CString& definitionName, const CString& name, int32_t x,
                                                int32_t y) {
    // The symbol and its list entry of the page's own document (the page may belong to the
    // design opened again).
    CModelObject* pSymbol = nullptr;
    CModelObject* pEntry = nullptr;
    if (CModelDocument* pDocument = pPage->GetDocument(status)) {
        auto* pList = static_cast<CNamedList*>(pDocument->LoadNamedList("BLOCKS", status));
        pEntry = pList != nullptr ? pList->GetItem(0, status) : nullptr;
        pSymbol = pDocument->FindTitledDrawing("BLOCK", status);
    }
    auto* pBlock = static_cast<CKind13Element*>(
        pPage->AddInstanceElement(status, name, "BLOCKS", pSymbol, pEntry, x, y, 0, 0, kColour));
    if (pBlock == nullptr)
        return nullptr;
    pBlock->SetText(status, name);
    pBlock->SetDefinitionName(status, definitionName);
    pBlock->SetLibraryName(status, "");
    // The document's default leaves kind-13 elements unexpanded.
    pBlock->SetState(status, 0);
    if (m_bPinsShown)
        pBlock->SetStateFlag(status, TRUE);
    return pBlock;
}

void CGeneratedHierarchy::FillDefinition(int nLevel, const std::vector<int>& childLevels,
                                         const CHierarchyShape& shape) {
    CStoredItemContainer* pDefinition = m_definitions[static_cast<size_t>(nLevel)];
    if (pDefinition == nullptr)
        return;
    const size_t nRowLength = static_cast<size_t>(std::max(1, shape.nRowLength));
    const size_t nRowsPerPage = static_cast<size_t>(std::max(1, shape.nRowsPerPage));
    if (childLevels.empty()) {
        if (CDrawingPage* pPage = NewPage(pDefinition))
            DrawLeaf(pPage);
        return;
    }
    for (size_t nFirst = 0; nFirst < childLevels.size();) {
        CDrawingPage* pPage = NewPage(pDefinition);
        if (pPage == nullptr)
            return;
        CStatus status;
        pPage->AddKind65Element(status, m_pTitle, "INFO");
        for (size_t nRow = 0; nRow < nRowsPerPage && nFirst < childLevels.size(); ++nRow) {
            const size_t nCount = std::min(nRowLength, childLevels.size() - nFirst);
            DrawRow(pPage, nLevel, childLevels, nFirst, nCount,
                    kTop + static_cast<int32_t>(nRow) * kRowHeight);
            nFirst += nCount;
        }
    }
}

void CGeneratedHierarchy::DrawRow(CDrawingPage* pPage, int nLevel, const std::vector<int>& childLevels,
                                  size_t nFirst, size_t nCount, int32_t y) {
    CStatus status;
    std::vector<CKind13Element*>& blocks = m_blocks[static_cast<size_t>(nLevel)];
    std::vector<POINT> origins;
    for (size_t i = 0; i < nCount; ++i) {
        const POINT at{kLeft + 40 + static_cast<int32_t>(i) * kCellWidth, y + 30};
        const CString name(("U" + std::to_string(nFirst + i + 1)).c_str());
        if (CKind13Element* pBlock =
                PlaceBlock(status, pPage, DefinitionName(childLevels[nFirst + i]), name, at.x, at.y)) {
            blocks.push_back(pBlock);
            origins.push_back(at);
        }
    }
    if (origins.empty())
        return;
    // The signal chain: port A, through every block, to port Y.
    const POINT portA{kLeft, origins.front().y + kPinA.y};
    Wire(pPage, portA, Offset(origins.front(), kPinA));
    pPage->AddKind23Element(status, "A", m_pPort, portA.x, portA.y, 0, 0);
    for (size_t i = 0; i + 1 < origins.size(); ++i)
        Wire(pPage, Offset(origins[i], kPinY), Offset(origins[i + 1], kPinA));
    const POINT lastY = Offset(origins.back(), kPinY);
    const POINT portY{lastY.x + 40, lastY.y};
    Wire(pPage, lastY, portY);
    pPage->AddKind23Element(status, "Y", m_pPort, portY.x, portY.y, 0, 0);
    if (m_bDriven)
        return;
    // The bus under the row, with a stub to each block's range pin.
    const int32_t nBusY = origins.front().y + kPinD.y + 30;
    const POINT busStart{kLeft, nBusY};
    pPage->AddNamedBus(status, "D[0:3]", busStart, POINT{lastY.x, nBusY}, kColour);
    pPage->AddKind23Element(status, "D[0:3]", m_pPort, busStart.x, busStart.y, 0, 0);
    for (const POINT& at : origins) {
        const POINT pin = Offset(at, kPinD);
        pPage->AddBusLine(status, pin.x, pin.y, pin.x, nBusY, kColour);
    }
    // The global net: each block's P up to a VCC.
    for (const POINT& at : origins) {
        const POINT pin = Offset(at, kPinP);
        const POINT top{pin.x, pin.y - 20};
        Wire(pPage, pin, top);
        pPage->AddKind37Element(status, "VCC", m_pPort, top.x, top.y, 0, 0);
    }
}

void CGeneratedHierarchy::DrawLeaf(CDrawingPage* pPage) {
    CStatus status;
    pPage->AddKind65Element(status, m_pTitle, "INFO");
    const char* const ports[] = {"A", "Y"};
    for (int i = 0; i < 2; ++i) {
        const POINT port{kLeft, kTop + i * 40};
        Wire(pPage, port, POINT{port.x + 60, port.y});
        pPage->AddKind23Element(status, ports[i], m_pPort, port.x, port.y, 0, 0);
    }
    if (m_bDriven) {
        PlacePart(pPage, "7400", 0, "IC1A", "74HC00", POINT{kLeft + 200, kTop}, {"A", "A", "Y"});
        return;
    }
    const POINT busStart{kLeft, kTop + 80};
    pPage->AddNamedBus(status, "D[0:3]", busStart, POINT{busStart.x + 60, busStart.y}, kColour);
    pPage->AddKind23Element(status, "D[0:3]", m_pPort, busStart.x, busStart.y, 0, 0);
    const POINT vcc{kLeft, kTop + 120};
    Wire(pPage, vcc, POINT{vcc.x + 60, vcc.y});
    pPage->AddKind37Element(status, "VCC", m_pPort, vcc.x, vcc.y, 0, 0);
}

} // namespace wd_gen
