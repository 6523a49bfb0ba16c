// Generated hierarchical designs for tests and benchmarks: a kind-4 document whose main item is
// the top definition DEF0, a stored item container whose pages place blocks of the definitions
// below it, which place others, over a given number of levels. Every definition's pages carry:
//
//   - its placed blocks (kind-13 elements of the symbol BLOCK, state 0 so that the hierarchy
//     descends into them, definition name DEFn, element name and text U1, U2, ...), in rows;
//   - its ports, kind-23 net elements A, Y and D[0:3]: in each row A is wired to the first
//     block's pin A, the blocks' Y to the next block's A, the last block's Y to the port Y;
//   - a bus per row named D[0:3] at its port, with a bus stub down to each block's range pin
//     D[0:3] (a kind-17 pin with four members);
//   - the global net VCC: a wire up from each block's pin P to a kind-37 element VCC;
//   - one kind-65 element.
// A leaf definition (the last level) has the ports and the VCC net alone, each on a wire of its
// own.
//
// With parts, every definition has a page of leaf parts besides (CPartsPage below): each pin
// on a wire stub of its own that a local name (kind 38) labels with its net, so that the nets
// are known by name; the parts' values are their user property "Value".
//
// The tree is sized by its instance count, the top instance included: definitions 1 and below
// place f blocks of the next level each, f the largest fanout for which one block of DEF1 fits,
// and DEF0 places as many blocks of DEF1 as fit, then of DEF2, and so on down to leaves, so that
// the instance count is exact. The definitions, symbols and pages are made through the
// document's and the pages' public operations and committed, so that a save writes them all.
#pragma once

#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"

#include <cstdint>
#include <vector>

class CDrawingPage;
class CKind13Element;
class CStoredItemContainer;
class CStringListItem;

namespace wd_gen {

struct CHierarchyShape {
    // Definitions DEF0 (the top) to DEF(levels - 1) (the leaves); at least 1.
    int nLevels = 3;
    // Instances of the whole tree, the top one included; at least 1.
    int nInstances = 13;
    // At most this many blocks in one row, and rows in one page (more make further pages).
    int nRowLength = 8;
    int nRowsPerPage = 16;
    // Whether the blocks' pins are shown on the sheets (hidden, as a read design leaves them,
    // unless set).
    bool bPinsShown = false;
    // Pins of the symbol BLOCK beyond its four, left unconnected: E1, E2, ... along its top edge;
    // at most kMaxExtraPins.
    int nExtraPins = 0;
    // A page of leaf parts in every definition (see CPartsPage).
    bool bParts = false;
    // Parts only: no blocks and no ports, one level; with bParts the flat resistor divider.
    bool bFlat = false;
    // The gate package on the parts pages (a circuit simulator knows no such part: off for them).
    bool bPackage = true;
    // The package's units take their drawing through the design's copy of it, as units of a
    // library part do, so that a placed unit can become another (else the part refuses).
    bool bChangeableUnits = false;
    // A design as a user finishes one, which the check finds little in: the blocks carry A and Y
    // alone (no P, no bus) under references that end in their number, and each leaf's gate
    // (IC1A, both inputs on A) drives its port Y. Only the design's own input A stays undriven.
    bool bDriven = false;
};

// What the parts page of a definition holds. The values and nets are fixed, so a test knows
// what each netlist must say:
//   V1  source "DC 6"  P: IN    N: 0
//   R1  "1k"           1: IN    2: OUT
//   R2  "2k"           1: OUT   2: 0       (OUT is 4 V)
//   C1  "100n"         1: OUT   2: 0
//   IC1 7400 unit A    A: IN    B: OUT   Y: NY
//   IC1 7400 unit B    A: NY    B: (none)  Y: (none)  (units C and D are not placed)
// "0" is the ground net, as circuit simulators name it. A part's definition is its list; its
// element's name is the reference (IC1A and IC1B for the package's units, whose text is IC1;
// not U..., the blocks' names).
struct CPartsPage {
    static constexpr int kParts = 6;
    static constexpr const char* kValueProperty = "Value";
};

class CGeneratedHierarchy {
public:
    // A new kind-4 document in the engine at the path ("" for a generated one); the engine keeps
    // it (close it through the engine). On failure Document() is null and Status() says why.
    CGeneratedHierarchy(CModelEngine& engine, const CHierarchyShape& shape, LPCSTR lpszPath = "");
    CGeneratedHierarchy(const CGeneratedHierarchy&) = delete;
    CGeneratedHierarchy& operator=(const CGeneratedHierarchy&) = delete;

    // A design of that shape written to the path by an engine of its own: the save's status, or
    // why it was not made.
    static CStatus Save(const CHierarchyShape& shape, LPCSTR lpszPath);

    CAltFormatDocument* Document() const { return m_pDocument; }
    CStatus Status() const { return m_status; }
    CStoredItemContainer* Definition(int nLevel) const {
        return m_definitions.at(static_cast<size_t>(nLevel));
    }
    int GetLevels() const { return static_cast<int>(m_definitions.size()); }
    // The fanout of the definitions below the top, and how many blocks of each level DEF0 places
    // (index = level; index 0 unused).
    int GetFanout() const { return m_nFanout; }
    const std::vector<int>& TopPlacements() const { return m_topPlacements; }
    // Instances the tree unfolds into, the top one included, as counted from the placements.
    int64_t CountInstances() const;
    // Pins a block carries, mirrored once per instance below the top (the range pin by member).
    static constexpr int kPinMirrorsPerBlock = 7;
    static constexpr int kMaxExtraPins = 8;

    // A block of the definition of that name on the page at (x, y): the kind-13 element, or null
    // with the creator's status. The name is also the block's text. The page may belong to the
    // design saved and opened again: the symbol is then that document's.
    CKind13Element* PlaceBlock(CStatus& status, CDrawingPage* pPage, const CString& definitionName,
                               const CString& name, int32_t x, int32_t y);
    // The blocks placed on a definition's pages, in placement order.
    const std::vector<CKind13Element*>& Blocks(int nLevel) const {
        return m_blocks.at(static_cast<size_t>(nLevel));
    }

    static CString DefinitionName(int nLevel);

private:
    void MakeSymbols(bool bPinsShown, int nExtraPins, bool bDriven);
    // Blocks of the given levels (one entry per block) on the definition's pages.
    void FillDefinition(int nLevel, const std::vector<int>& childLevels, const CHierarchyShape& shape);
    void DrawLeaf(CDrawingPage* pPage);
    void MakePartSymbols();
    void DrawParts(CDrawingPage* pPage, bool bPackage);
    CKind13Element* PlacePart(CDrawingPage* pPage, const char* pszList, int nUnit, const char* pszName,
                              const char* pszValue, POINT at, const std::vector<const char*>& nets);
    void DrawRow(CDrawingPage* pPage, int nLevel, const std::vector<int>& childLevels, size_t nFirst,
                 size_t nCount, int32_t y);
    CDrawingPage* NewPage(CStoredItemContainer* pDefinition);
    void Wire(CDrawingPage* pPage, POINT from, POINT to);

    CAltFormatDocument* m_pDocument = nullptr;
    CStatus m_status;
    std::vector<CStoredItemContainer*> m_definitions;
    std::vector<std::vector<CKind13Element*>> m_blocks;
    std::vector<std::vector<CDrawingPage*>> m_pages;
    std::vector<int> m_topPlacements;
    int m_nFanout = 0;
    CModelObject* m_pPort = nullptr;
    // The package's string-list item.
    CStringListItem* m_pPackageItem = nullptr;
    CModelObject* m_pTitle = nullptr;
    bool m_bPinsShown = false;
    bool m_bDriven = false;
};

} // namespace wd_gen
