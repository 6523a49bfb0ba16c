// The page's settings record: 156 bytes, little-endian, stored unchanged inside the page's record.
// Lengths are measure units: thousandths of an inch, or of a millimetre when `metric` is set.
// Ten drawing units make `unitLength` measure units.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/afx/files/file.h"

#include <cstdint>

struct PageRecord {
    static constexpr UINT kSize = 156;

    uint32_t created = 0;
    uint32_t modified = 0;
    int32_t integerSettings[4] = {}; // offsets 8..20
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t unitLength = 100;
    int16_t setting36 = 0;
    int16_t zoneColumns = 0;
    int16_t zoneRows = 0;
    // offset 42: a reserved word, never read or written (kept as it came so a record reads back
    // byte for byte)
    uint16_t reserved42 = 0;
    // Offsets 44 and 48: the vertical margin (top and bottom) before the horizontal one. The
    // record is defined with the page's units and margins, whose conversions give each field its
    // meaning; the page's stored records carry it as a block, unchanged.
    uint32_t verticalMargin = 0;
    uint32_t horizontalMargin = 0;
    int32_t choices[10] = {48, 48, 0, 0, 0, 0, 0, 0, 0, 0}; // offsets 52..88
    int32_t switch92 = 1;
    int32_t switch96 = 0;
    int32_t zoneColumnsLettered = 1;
    int32_t switch104 = 0;
    int32_t zoneColumnsFromOrigin = 1;
    int32_t zoneRowsLettered = 1;
    int32_t switch116 = 0;
    int32_t zoneRowsFromOrigin = 1;
    int32_t metric = 0;
    int32_t display[7] = {1, 1, 0, 0, 0, 0, 0}; // offsets 128..152

    // Field by field. A record whose unitLength is 0 is refused (0x80050ce2) and leaves this one
    // as it was: every conversion of the page divides by it.
    void Read(CStatus& result, CFile* pStream);
    void Write(CStatus& result, CFile* pStream) const;
    void ToBytes(uint8_t (&bytes)[kSize]) const;
    // 0x80050ce2 for a unitLength of 0.
    CStatus FromBytes(const uint8_t (&bytes)[kSize]);

    bool operator==(const PageRecord&) const = default;
};

// The label of reference zone nIndex (0-based from the origin) of an axis with nCount zones:
// letters A..Z, then AA..ZZ, AAA and on, when lettered; else the number. When not counted from the
// origin the index runs from the far side.
CString FormatZoneLabel(int nIndex, int nCount, BOOL bLettered, BOOL bFromOrigin);
