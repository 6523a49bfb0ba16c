// The edits of the randomised page runs and of the page-edit fuzz target: one edit of a
// generated page (wires, buses, parts, labels, net elements and connectors drawn, moved, cut,
// joined, renamed and deleted), its choices taken from a source of numbers.
#pragma once

#include "tests/generator/design_generator.h"

#include <cstdint>
#include <functional>
#include <string>

class CElementItem;
class CModelObject;
class CPolylineElement;

namespace wd_runs {

class CPageEditor {
public:
    // The source answers any number; the editor reduces it to the choice it needs.
    CPageEditor(wd_gen::CGeneratedDesign& design, std::function<uint32_t()> source)
        : m_design(design), m_source(std::move(source)) {}

    // One edit on the page, outside or inside whatever capture the caller has open; its name for
    // a failure message.
    std::string Edit();

private:
    int Pick(int n) { return n > 0 ? static_cast<int>(m_source() % static_cast<uint32_t>(n)) : 0; }
    POINT GridPoint();
    CDrawingPage& Page() { return m_design.Page(); }
    CPolylineElement* AnyList();
    CElementItem* AnyPart();
    CModelObject* AnyNetElement();

    wd_gen::CGeneratedDesign& m_design;
    std::function<uint32_t()> m_source;
};

// The small generated page of the runs: two rows of parts with every extra of the generator.
wd_gen::CDesignShape RunShape(uint32_t nSeed);

} // namespace wd_runs
