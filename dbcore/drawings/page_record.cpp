#include "dbcore/drawings/page_record.h"

#include "dbcore/record_io.h"

#include <cstring>

namespace {

// The record's fields in file order, one visitor for both directions.
template <class Record, class Visit>
void VisitFields(Record& r, Visit&& visit) {
    visit(r.created);
    visit(r.modified);
    for (auto& v : r.integerSettings)
        visit(v);
    visit(r.width);
    visit(r.height);
    visit(r.unitLength);
    visit(r.setting36);
    visit(r.zoneColumns);
    visit(r.zoneRows);
    visit(r.reserved42);
    visit(r.verticalMargin);
    visit(r.horizontalMargin);
    for (auto& v : r.choices)
        visit(v);
    visit(r.switch92);
    visit(r.switch96);
    visit(r.zoneColumnsLettered);
    visit(r.switch104);
    visit(r.zoneColumnsFromOrigin);
    visit(r.zoneRowsLettered);
    visit(r.switch116);
    visit(r.zoneRowsFromOrigin);
    visit(r.metric);
    for (auto& v : r.display)
        visit(v);
}

template <class T>
void PutLE(uint8_t*& p, T value) {
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        *p++ = static_cast<uint8_t>(u >> (8 * i));
}

template <class T>
void GetLE(const uint8_t*& p, T& value) {
    std::make_unsigned_t<T> u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(*p++) << (8 * i));
    value = static_cast<T>(u);
}

} // namespace

void PageRecord::ToBytes(uint8_t (&bytes)[kSize]) const {
    uint8_t* p = bytes;
    VisitFields(*this, [&p](const auto& v) { PutLE(p, v); });
}

CStatus PageRecord::FromBytes(const uint8_t (&bytes)[kSize]) {
    PageRecord r;
    const uint8_t* p = bytes;
    VisitFields(r, [&p](auto& v) { GetLE(p, v); });
    if (r.unitLength == 0)
        return CStatus(WD_E_BAD_RECORD);
    *this = r;
    return CStatus();
}

void PageRecord::Read(CStatus& result, CFile* pStream) {
    result = wd_record::RunGuarded([&] {
        uint8_t bytes[kSize];
        wd_record::ReadExact(pStream, bytes, kSize);
        return FromBytes(bytes);
    });
}

void PageRecord::Write(CStatus& result, CFile* pStream) const {
    result = wd_record::RunGuarded([&] {
        uint8_t bytes[kSize];
        ToBytes(bytes);
        pStream->Write(bytes, kSize);
        return CStatus();
    });
}

CString FormatZoneLabel(int nIndex, int nCount, BOOL bLettered, BOOL bFromOrigin) {
    if (!bFromOrigin)
        nIndex = nCount - nIndex - 1;
    CString text;
    if (!bLettered) {
        text.Format("%d", nIndex + 1);
    } else if (nIndex >= 0) {
        // A to Z, AA to ZZ, AAA and on: the letters of nIndex + 1 in base 26 without a zero digit,
        // so that no index runs past Z into punctuation.
        char letters[8];
        int n = 0;
        for (unsigned value = static_cast<unsigned>(nIndex) + 1; value > 0 && n < 8; value = (value - 1) / 26)
            letters[n++] = static_cast<char>('A' + (value - 1) % 26);
        while (n > 0)
            text += letters[--n];
    }
    return text;
}
