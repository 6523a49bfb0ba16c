// The devices a DC can be made for, with what GetDeviceCaps answers. Tests and the print set-up
// choose among a fixed screen and fake printers; a device can be replaced or added.
#pragma once

#include "platform/win/types.h"

#include <string>
#include <vector>

struct DeviceDescription {
    std::string name;
    int technology = 1; // DT_RASDISPLAY, DT_RASPRINTER or DT_PLOTTER
    int width = 1920;   // pixels of the printable area, portrait
    int height = 1200;
    int dpiX = 96;
    int dpiY = 96;
    int bitsPixel = 32;
    int numColors = -1; // -1 for more than 256
    int offsetX = 0;    // unprintable margin, pixels
    int offsetY = 0;
};

// "DISPLAY" (1920x1200 at 96 dpi), "Colour Printer" (A4, 300 dpi), "Mono Printer" (A4, 300 dpi,
// two colours) and "Plotter" (A3, 300 dpi, DT_PLOTTER).
const DeviceDescription* WdFindDevice(const char* name);
// Adds the device or replaces the one of the same name.
void WdSetDevice(const DeviceDescription& device);
std::vector<std::string> WdPrinterNames();
// Where print jobs without an output file go (default: $TMPDIR or /tmp).
void WdSetPrintFolder(const char* folder);
std::string WdPrintFolder();
