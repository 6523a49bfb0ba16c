// Texts of the shapes: messages of the pin, block and library edits, captions of their dialogs,
// the names of the property collections and the names of the library graphics.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_shapeStrings[] = {
    {3836, "Note"},
    {4729, "Pin"},
    {6335, "Position"},
    {6399, "Block"},
    {6507, "[Properties]\nProperties\n\nThe properties could not be edited."},
    {6511, "[Edit]\nApply\n\nThe changes could not be written to the design."},
    {6523, "The object could not be added."},
    {6538, "The pin number %1 is used by another pin."},
    {6772, "First text"},
    {6773, "Second text"},
    {6827, "Replace Graphic"},
    {6922, "Block Tool"},
    {6923, "Block"},
    {6924, "Pin Text"},
    {6925, "Block Pin"},
    // The graphic library, in the order of its table.
    {27100, "Arrow Right"},
    {27101, "Arrow Left"},
    {27102, "Arrow Up"},
    {27103, "Arrow Down"},
    {27104, "Ground"},
    {27105, "Chassis Ground"},
    {27106, "Signal Ground"},
    {27107, "Power Bar"},
    {27108, "Power Arrow"},
    {27109, "Battery"},
    {27110, "Resistor"},
    {27111, "Capacitor"},
    {27112, "Inductor"},
    {27113, "Diode"},
    {27114, "Crystal"},
    {27115, "Fuse"},
    {27116, "Switch"},
    {27117, "Lamp"},
    {27118, "Antenna"},
    {27119, "Cross"},
    {27120, "Check Mark"},
    {27121, "Triangle"},
    {27122, "Square"},
    {27123, "Diamond"},
    {27124, "Octagon"},
    {27125, "Star"},
    {27126, "Test Point"},
};

const WdResourceRegistrar s_registrar(s_shapeStrings);

} // namespace
