/*
 * Keeps one process-wide table of device descriptions, seeded with a screen, two printers and a
 * plotter, together with the folder for print output. Each function gets the table through
 * TheDevices and holds its mutex until it returns, so lookups, replacements and listings do not
 * interleave. Lookups hand out pointers into the table, which stay valid because entries are
 * overwritten in place or appended and none is removed.
 */
#include "platform/win/gdi/device_caps.h"

#include <cstdlib>
#include <deque>
#include <mutex>

namespace {

struct Devices {
    std::mutex mutex;
    std::deque<DeviceDescription> list; // stable addresses
    std::string printFolder;
};

Devices& TheDevices() {
    // Built on first use and not destroyed, so it can still be reached while other static objects
    // are torn down.
    static Devices* devices = [] {
        auto* d = new Devices;
        DeviceDescription screen;
        screen.name = "DISPLAY";
        d->list.push_back(screen);
        // A4 at 300 dpi with a 1/6 inch margin.
        DeviceDescription colour;
        colour.name = "Colour Printer";
        colour.technology = 2;
        colour.dpiX = colour.dpiY = 300;
        colour.offsetX = colour.offsetY = 50;
        // The margin is 300 / 6 = 50 pixels on each side, which leaves 2380 of 2480 across.
        colour.width = 2480 - 100;
        colour.height = 3508 - 100;
        colour.bitsPixel = 24;
        d->list.push_back(colour);
        DeviceDescription mono = colour;
        mono.name = "Mono Printer";
        mono.bitsPixel = 1;
        mono.numColors = 2;
        d->list.push_back(mono);
        DeviceDescription plotter = colour;
        plotter.name = "Plotter";
        plotter.technology = 0;
        plotter.width = 3508 - 100;
        plotter.height = 4961 - 100;
        plotter.bitsPixel = 1;
        plotter.numColors = 8;
        d->list.push_back(plotter);
        return d;
    }();
    return *devices;
}

} // namespace

const DeviceDescription* WdFindDevice(const char* name) {
    Devices& d = TheDevices();
    std::lock_guard lock(d.mutex);
    std::string wanted = name == nullptr ? "DISPLAY" : name;
    for (const DeviceDescription& device : d.list)
        if (device.name == wanted)
            return &device;
    return nullptr;
}

void WdSetDevice(const DeviceDescription& device) {
    Devices& d = TheDevices();
    std::lock_guard lock(d.mutex);
    for (DeviceDescription& existing : d.list)
        if (existing.name == device.name) {
            existing = device;
            return;
        }
    d.list.push_back(device);
}

std::vector<std::string> WdPrinterNames() {
    Devices& d = TheDevices();
    std::lock_guard lock(d.mutex);
    std::vector<std::string> names;
    // Technology 1 is the screen kind; the plotter passes this test and is listed with the
    // printers.
    for (const DeviceDescription& device : d.list)
        if (device.technology != 1)
            names.push_back(device.name);
    return names;
}

void WdSetPrintFolder(const char* folder) {
    Devices& d = TheDevices();
    std::lock_guard lock(d.mutex);
    d.printFolder = folder == nullptr ? "" : folder;
}

std::string WdPrintFolder() {
    Devices& d = TheDevices();
    std::lock_guard lock(d.mutex);
    if (!d.printFolder.empty())
        return d.printFolder;
    // An empty TMPDIR counts as unset.
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}
