// Texts of the project documents: their two templates, opening, saving and the objects the
// design tree copies and pastes.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_projectStrings[] = {
    // Templates 4008 and 4010: window title, document name, file-new name (the settings' profile
    // section), filter name, filter extension, file type id and name.
    {4008, "\nDesign\nDesign\nDesigns (*.wdp)\n.wdp\nWiredraw.Design\nWiredraw Design"},
    {4010,
     "\nLibrary design\nLibrary design\nLibrary designs (*.wdd)\n.wdd\nWiredraw.Library\nWiredraw Library"},
    {6601, "[Design]\nSave\n\nThe design could not be saved as %1."},
    {6602, "[Design]\nNew design\n\nThe new design could not be made."},
    {6603, "[Design]\nRelease\n\nAn object of the design could not be released from memory."},
    {6605, "[Design]\nSave\n\nThe database could not write %1."},
    {6607, "[Design]\nOpen\n\n%1 could not be opened."},
    {6612, "[Design]\nSave\n\nThe saved sheets could not be released from memory."},
    {6614, "[Design]\nPaste\n\nA transferred object could not be read."},
    // The progress window of a long open.
    {6616, "Opening the design"},
    {6617, "Reading the design's containers and sheets..."},
    {6621, "[Design]\nSave\n\nThis program cannot write that file format yet: %1 was not written."},
    {0xE808, "%1 is open in another window. Close it there or choose another name."},
};

const WdResourceRegistrar s_registrar(s_projectStrings);

} // namespace
