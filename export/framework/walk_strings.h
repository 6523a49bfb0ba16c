// String numbers of the model walker and the block and keyword netlists (texts in
// resources/strings_export.cpp).
#pragma once

#include "platform/win/types.h"

enum : UINT {
    // The model walker.
    IDS_EXPORT_UNNUMBERED_REFERENCE = 2826,
    IDS_EXPORT_NO_UNIT_NAME = 2827,
    IDS_EXPORT_NO_GROUP = 2829,
    IDS_EXPORT_NO_DISTINCT_GROUP = 2830,
    IDS_EXPORT_NO_CONNECTION = 2833,
    IDS_EXPORT_NO_DISTINCT_CONNECTION = 2834,
    IDS_EXPORT_CONNECTION_UNREADABLE = 2835,
    IDS_EXPORT_STATUS_FILE_NAMES = 2871,
    IDS_EXPORT_STATUS_GROUPS = 2872,
    IDS_EXPORT_STATUS_DISTINCT_GROUPS = 2873,
    IDS_EXPORT_STATUS_CONNECTIONS = 2875,
    IDS_EXPORT_STATUS_DISTINCT_CONNECTIONS = 2876,
    IDS_EXPORT_STATUS_CONNECTION_PINS = 2877,
    IDS_EXPORT_UNIT_TAKEN = 2892,
    IDS_EXPORT_PART_TEXT_UNREADABLE = 2893,
    IDS_EXPORT_UNIT_LISTS_DIFFER = 2896,
    IDS_EXPORT_UNIT_SIGNAL_MISSING = 2898,
    IDS_EXPORT_PROP_PART_FILE = 20210,

    // The block netlist: a reserved word, a name written escaped, an empty name.
    IDS_EXPORT_RESERVED_NAME = 2889,
    IDS_EXPORT_NAME_ESCAPED = 2897,
    IDS_EXPORT_EMPTY_NAME = 2913,
    // The VHDL netlist: two names written alike, the later one numbered.
    IDS_EXPORT_NAMES_ALIKE = 2935,
    // The keyword netlist: the generated numbers reached those of the nets.
    IDS_EXPORT_NUMBERS_EXHAUSTED = 2904,
};
