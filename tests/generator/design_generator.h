// Generated designs for tests and benchmarks: a document with one part definition (ten pins,
// five on each side) and a page of rows of parts, neighbours joined pin to pin by wires of one
// or three segments, made through the page's public creators (so whatever connectivity the
// program links derives the nets as they are drawn).
//
// At scale 1 the page holds 1,000 parts, 10,000 pins and about 10,000 wire segments; the counts
// grow with the scale, the page with its square root, so that at scale 16 every list stays under
// 32767 and every coordinate within 16 bits.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "elements/pages/drawing_page.h"

#include <cstdint>
#include <memory>
#include <vector>

class CKind13Element;
class CListEntry;
class CPolylineElement;

namespace wd_gen {

struct CDesignShape {
    int nScale = 1;
    // Buses with range labels, member labels and range pins on them, wire labels with names
    // that rows share (in varied case), net elements of kinds 23, 37 and 38, parts meeting pin to
    // pin without a wire, and connectors between neighbouring wires.
    bool bExtras = false;
    // Free graphics of every block kind (rectangle, line, arc, ellipse, polygon, polyline, text,
    // picture), a kind-12 block and a kind-65 object in the page's top-left corner, and a
    // property label on the first part.
    bool bGraphics = false;
    // Fewer parts for quick runs: the scale's part count divided by this.
    int nDivisor = 1;
    uint32_t nSeed = 1;
};

// One part and the free graphics above it: the small sheet of the graphics and dialog tests.
inline CDesignShape GraphicsSheet() {
    CDesignShape shape;
    shape.nDivisor = 1000;
    shape.bGraphics = true;
    return shape;
}

class CGeneratedDesign : public CPageOwner {
public:
    explicit CGeneratedDesign(const CDesignShape& shape);
    ~CGeneratedDesign() override;
    CGeneratedDesign(const CGeneratedDesign&) = delete;
    CGeneratedDesign& operator=(const CGeneratedDesign&) = delete;

    CDrawingPage& Page() { return *m_pPage; }
    CModelDocument& Document() { return m_document; }
    // A part of the design's definition at (x, y); null with the creator's status.
    CKind13Element* PlacePart(CStatus& status, int32_t x, int32_t y, int nOrientation = 0);
    // The part grid: where a part of a row and column stands, and the pitch between parts.
    static constexpr int32_t kPitchX = 200;
    static constexpr int32_t kPitchY = 100;
    static constexpr int kPinsPerSide = 5;
    POINT CellOrigin(int nRow, int nColumn) const;
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }

    // What was made.
    std::vector<CKind13Element*> m_parts;
    std::vector<CPolylineElement*> m_wires;
    // With bExtras: the parts whose range pin stands on a bus, one a row.
    std::vector<CKind13Element*> m_rangeParts;
    // With bGraphics: the sheet graphics in kind order 55..62, the block and the kind-65 object.
    std::vector<CModelObject*> m_graphics;
    CModelObject* m_pBlock = nullptr;
    CModelObject* m_pObject65 = nullptr;
    int m_nSegments = 0;
    int m_nPins = 0;

    // --- CPageOwner ---
    CModelDocument* GetOwnerDocument(CStatus& status) override;
    int32_t TakeElementId() override { return ++m_nElementIds; }
    int32_t GetElementIdCounter() const override { return m_nElementIds; }
    void NotifyPageChanged(CStatus& status, const CString&) override { status = 0; }
    BOOL IsPageModified(const CString&) const override { return FALSE; }
    int GetPageNumber(const CString&, CStatus& status) const override {
        status = 0;
        return 1;
    }

private:
    void MakeDefinition();
    void DrawRow(int nRow, const CDesignShape& shape);
    void DrawExtras(const CDesignShape& shape);
    CKind13Element* PlaceRangePart(CStatus& status, int32_t x, int32_t y);
    void DrawGraphics();

    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:generated"};
    std::unique_ptr<CDrawingPage> m_pPage;
    CModelObject* m_pDefinition = nullptr;
    CListEntry* m_pEntry = nullptr;
    CModelObject* m_pRangeDefinition = nullptr;
    CListEntry* m_pRangeEntry = nullptr;
    CModelObject* m_pNetDefinition = nullptr;
    // The index in m_wires of each row's first wire.
    std::vector<int> m_rowWires;
    int32_t m_nElementIds = 0;
    int m_nRows = 0;
    int m_nColumns = 0;
    int m_nParts = 0;
};

} // namespace wd_gen
