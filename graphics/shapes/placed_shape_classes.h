// The registration of the placed-element shapes: their archivable classes (called by
// RegisterShapeClasses) and their makers in the kind-to-maker table (called when it fills).
#pragma once

void RegisterPlacedShapeClasses();
void RegisterPlacedShapeMakers();
