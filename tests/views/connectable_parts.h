// Parts whose pins attach at their ends (the generator's parts have signals with flag bit 5,
// which keeps their pins off the page's point nodes): a definition of two pins, left and right,
// in the generated design's document, and its placements on the page.
#pragma once

#include "tests/generator/design_generator.h"

#include "platform/afx/core/geometry.h"
#include "platform/afx/core/string.h"

class CKind13Element;

namespace wd::test {

class ConnectableParts {
public:
    static constexpr int32_t kWidth = 40;
    static constexpr int32_t kHeight = 20;
    static constexpr int32_t kPinLength = 10;

    // The definition's pins are nPinLength long (0: they end on the body's edge).
    explicit ConnectableParts(wd_gen::CGeneratedDesign& design, int32_t nPinLength = kPinLength);

    // A part with its top-left corner at (x, y), its pins attached: pin 0 ends at (x - 10, y + 10),
    // pin 1 at (x + 50, y + 10) (for pins of the default length).
    CKind13Element* Place(int32_t x, int32_t y);
    static CPoint PinEnd(CKind13Element* pPart, int nPin);

private:
    wd_gen::CGeneratedDesign& m_design;
    CModelObject* m_pDefinition = nullptr;
    CListEntry* m_pEntry = nullptr;
    CString m_listName;
};

} // namespace wd::test
