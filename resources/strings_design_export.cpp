// Texts of the project's export command (app/design_export.h): its messages and the lines it
// writes to the message log.
#include "platform/win/kernel/resource.h"

namespace {

// Supplies the export command's texts: names of the output kinds, questions before an old output
// is deleted, failures and log lines. 2812 and 2813 end in a space that belongs to the text, so
// whatever is appended stands apart from the colon. The end of an export module has two forms:
// 2814 and 2815 are bare lines, while 7100 and 7099 carry the bracketed heading.
const WdStringEntry s_designExportStrings[] = {
    {2798, "[Export]\nOutput\n\nThe old file %1 cannot be moved aside to %2; the export stopped."},
    {2800, "Structured design export"},
    {2801, "Keyword netlist (SPICE)"},
    {2802, "Block netlist with name rewriting (VHDL)"},
    {2803, "Block netlist (Verilog)"},
    {2804, "Separated text netlist"},
    {2805, "Parts and nets for an export module"},
    {2806, "Design for an export module"},
    {2807, "[Export]\nFolder\n\nThe current folder cannot be read."},
    {2808, "[Export]\nFolder\n\nThe folder %1 cannot be made the current folder."},
    {2809, "[Export]\nFolder\n\nThe drive of the design cannot be made the current drive."},
    {2810, "[Export]\nFolder\n\nThe folder %1 cannot be made the current folder again."},
    {2811, "[Export]\nFolder\n\nThe current drive cannot be restored."},
    {2812, "Design: "},
    {2813, "Export module: "},
    {2814, "The export module finished."},
    {2815, "The export module failed."},
    {2816, "[Export]\nExport\n\nThe export did not finish; the message log says why."},
    {2817, "[Export]\nDesign\n\nOnly a design of the second format can be exported."},
    {2818, "The old output %1 is read-only. Delete it anyway?"},
    {2819, "The export was not started."},
    {2820, "The old second output %1 is read-only. Delete it anyway?"},
    {2821, "[Export]\nOutput\n\nNo output file is named."},
    {2822, "[Export]\nDesign\n\nThe design can be exported only while the project shows its container or "
           "instance tree."},
    {6291, "[Companion]\nStart\n\nThe companion program cannot be started: it is missing or is no program."},
    {7099,
     "[Export]\nExport module\n\nThe export module reported an error; the message log has its messages."},
    {7100, "[Export]\nExport module\n\nThe export module finished."},
};

// Both the table and this object have static storage, so the entries exist for as long as the
// registrar does. A local table would be gone once its function returned.
const WdResourceRegistrar s_registrar(s_designExportStrings);

} // namespace
