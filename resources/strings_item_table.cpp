// Texts of the item table and the item dialogs.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_itemTableStrings[] = {
    {2330, "The value of %2 is not a valid %1."},
    // The value names of a one-byte column, by value, separated by '|'.
    {2348, "No|Yes"},
    {2349, "The table could not make a column."},
    {2350, "The properties could not be shown in the table."},
    {2351, "The table's values could not be taken."},
    {2352, "A record lacks a property of the table."},
    {2353, "The table could not read a row."},
    {2354, "The property could not be added."},
    {2355, "The table could not take a row."},
    {2358, "The table could not read a cell."},
    {2359, "The table could not take a cell."},
    {2360, "The property could not be deleted."},
    {2361, "The table failed."},
};

const WdResourceRegistrar s_registrar(s_itemTableStrings);

} // namespace
