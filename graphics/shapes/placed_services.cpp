/*
 * Holds the one installed services pointer, shared by all callers and not owned here, with a
 * static default object behind it so that there is a valid reference to return.
 */
#include "graphics/shapes/placed_services.h"

#include <utility>

namespace {
CPlacedShapeServices s_defaults;
CPlacedShapeServices* s_pInstalled = nullptr;
} // namespace

CPlacedShapeServices* SetPlacedShapeServices(CPlacedShapeServices* pServices) {
    return std::exchange(s_pInstalled, pServices);
}

CPlacedShapeServices& PlacedShapeServices() {
    return s_pInstalled != nullptr ? *s_pInstalled : s_defaults;
}

CString AsReportText(const CString& text) {
    // A text with a line feed counts as already divided; otherwise three empty parts go in front.
    return text.Find('\n') >= 0 ? text : CString("\n\n\n") + text;
}
