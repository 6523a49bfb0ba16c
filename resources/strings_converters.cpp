// Texts of the file converters: the copy and backup of outputs, the property tables and the
// parts lists (numbers in converters/common/converter_strings.h).
#include "platform/win/kernel/resource.h"

namespace {

// Pairs each text number of the converters with its text and hands the table to the registrar
// below. Failure texts have a bracketed area, the action, a blank line and then the message, so an
// edit must keep the \n sequence. Placeholders go by number, not position: 6658 names %2 before
// %1, and swapping the digits would swap property and object in the message. The limits 255 and
// 4095 are written out in 6655, 6656 and 6659 rather than filled in, so they change only by hand.
// In 6362, '|' separates three pairs of description and pattern, and '||' ends the list.
const WdStringEntry s_converterStrings[] = {
    {6634, "[Converter]\nFile copy\n\nThe file %1 cannot be created."},
    {6635, "[Converter]\nFile copy\n\nNot every byte could be written to %1."},
    {6636, "[Converter]\nFile copy\n\nThe file %1 could not be closed after reading."},
    {6637, "[Converter]\nFile copy\n\nThe file %1 could not be closed after writing."},
    {6638, "[Converter]\nFile copy\n\nThe file %1 could not be removed after its copy."},
    {6639, "[Converter]\nBackup\n\nThe file %1 cannot be opened."},
    {6640, "[Converter]\nBackup\n\nThe file %1 could not be closed."},
    {6641, "[Converter]\nBackup\n\nThe old backup %1 cannot be removed."},
    {6642, "Backing up the existing file as %1"},
    {6653, "[Converter]\nFile copy\n\nThe file %1 cannot be opened for copying."},
    {6654, "[Converter]\nBackup\n\nThe existing file %1 could not be backed up; it is left as it was."},
    {6655, "[Converter]\nNames\n\nThe name %1 is longer than 255 bytes."},
    {6656, "[Property table]\nImport\n\nLine %1 is longer than 4095 characters."},
    {6657, "[Property table]\nImport\n\nLine %1 repeats the key of an earlier row."},
    {6658, "[Property table]\nExport\n\nThe value of %2 of %1 holds a line break; a property table cannot "
           "carry it. Nothing was written."},
    {6659,
     "[Property table]\nExport\n\nThe row of %1 would be longer than 4095 characters. Nothing was written."},
    {6664, "[Property table]\nImport\n\nThe value or name of line %1 was refused; nothing was changed."},
    {6732, "[Property table]\nImport\n\nLine %1: the design has no page of that number and name."},
    {6733, "[Property table]\nImport\n\nLine %1: a column header outside a page, or a second one in the same "
           "page."},
    {6734, "[Property table]\nImport\n\nLine %1: the column header does not name its columns."},
    {6735, "[Property table]\nImport\n\nLine %1: the column header has no columns."},
    {6736, "[Property table]\nImport\n\nLine %1: an element row without a page or columns."},
    {6737, "[Property table]\nImport\n\nLine %1: the element number cannot be read."},
    {6738, "[Property table]\nImport\n\nLine %1: the row matches no object of the design."},
    {6739, "[Property table]\nImport\n\nLine %1: a pin row without an element before it."},
    {6740, "[Property table]\nImport\n\nLine %1: the pin row does not match the next pin."},
    {6741, "[Property table]\nImport\n\nLine %1 begins with no keyword of the table."},
    {6742, "[Property table]\nImport\n\nThe file cannot be opened (line %1)."},
    {6743, "[Property table]\nImport\n\nThe file is empty or its first line has no field (line %1)."},
    {6744, "[Property table]\nImport\n\nLine %1: the design path or the table kind is missing."},
    {6745, "[Property table]\nImport\n\nLine %1: the table does not fit the project's view of the design."},
    {6746, "[Property table]\nImport\n\nLine %1: the table belongs to another design."},
    {6748, "[Property table]\nImport\n\nLine %1: a row before any column header."},
    {6820, "The property table was imported."},
    {6822, "Property table"},
    {6880, "[Property table]\nExport\n\nThe property table could not be written; the file was removed."},
    {6881, "The property table was written."},
    {7047, "Import Property Table"},
    {7063, "[Property table]\nImport\n\nLine %1: a column without a name."},
    {7064, "The property table file cannot be created."},
    {7092, "Reading the property table..."},
    {7093, "[Property table]\nImport\n\nLine %1: cancelled."},
    {6361, "tab"},
    {6362, "Property tables (*.tab)|*.tab|Entry tables (*.etab)|*.etab|All files (*.*)|*.*||"},
    {6987, "COLUMNS"},
    {6988, "ROW"},
    {6989, "NAMES"},
    {6990, "PIN"},
    {6991, "PAGE"},
    {6992, "ITEM"},
    {6993, "ENTRIES"},
    {6994, "DESIGN"},
    {6995, "PAGES"},
    {6996, "E"},
    {6997, "INSTANCES"},
};

// Registration happens as a side effect of constructing this object during static initialisation,
// so no function here has to be called. It stands below the table because objects of one source
// file are initialised from top to bottom, and the entries must be there when the constructor
// receives them. Between source files that order is not fixed, so a static object elsewhere cannot
// count on finding these texts yet. The unnamed namespace gives the object internal linkage, which
// lets other string files use the name s_registrar too without a clash at link time.
const WdResourceRegistrar s_registrar(s_converterStrings);

} // namespace
