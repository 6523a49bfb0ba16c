// Texts of the file converters: the copy and backup of outputs, the property tables and the
// parts lists (numbers in converters/common/converter_strings.h).
#include "platform/win/kernel/resource.h"

namespace {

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
};

const WdResourceRegistrar s_registrar(s_converterStrings);

} // namespace
