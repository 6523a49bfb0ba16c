// The design that the stored-hierarchy fuzz target reads its inputs against: TOP places U1 and U2
// of MID, MID places X1 of LEAF, a kind-65 element and the ports A and P and a net N on its wires;
// every part has pins A, B and D[0:1].
#pragma once

#include "hierarchy_fixture.h"

struct CFuzzHierarchy : wd_test::CHierarchyDesign {
    CFuzzHierarchy();
};
