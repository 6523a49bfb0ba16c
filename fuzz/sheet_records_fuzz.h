// What the sheet clipboard's fuzz target and its seed writer share: one generated design whose
// document holds the definitions that pasted instances name.
#pragma once

#include "elements/wires/polyline_element.h"
#include "tests/generator/design_generator.h"

#include <memory>

namespace wd_fuzz {

inline wd_gen::CGeneratedDesign& SheetDesign() {
    // Destroyed at exit, so that the leak check finds everything it made given back.
    static std::unique_ptr<wd_gen::CGeneratedDesign> s_pDesign = [] {
        wd_gen::CDesignShape shape;
        shape.bExtras = true;
        shape.bGraphics = true;
        shape.nDivisor = 200;
        auto pDesign = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        // A connector from the first wire's start, so that every kind the format carries has a seed.
        CStatus status;
        const POINT start = pDesign->m_wires.front()->GetPoint(0);
        pDesign->Page().AddConnector(status, start.x, start.y, start.x, start.y + 30, 48);
        return pDesign;
    }();
    return *s_pDesign;
}

} // namespace wd_fuzz
