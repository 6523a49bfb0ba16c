// What the sheet clipboard's fuzz target and its seed writer share: one generated design whose
// document holds the definitions that pasted instances name.
#pragma once

#include "tests/generator/design_generator.h"

namespace wd_fuzz {

inline wd_gen::CGeneratedDesign& SheetDesign() {
    static wd_gen::CGeneratedDesign* s_pDesign = [] {
        wd_gen::CDesignShape shape;
        shape.bExtras = true;
        shape.nDivisor = 200;
        return new wd_gen::CGeneratedDesign(shape);
    }();
    return *s_pDesign;
}

} // namespace wd_fuzz
