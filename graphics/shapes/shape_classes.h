// The registration of the archivable shape classes.
#pragma once

// Registers the draw-object classes and then every shape class; call once at start-up (the
// program, its tests and the fuzz targets).
void RegisterShapeClasses();
