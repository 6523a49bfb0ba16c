/*
 * Holds one record per object kind in an array that is built with defaults on first access and
 * then changed in place by the setters, which the registrars call. The last call for a field wins.
 * The setters ignore a kind number outside the array, and Get answers it with an empty record.
 */
#include "dbcore/objects/kind_table.h"

#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_tables.h"

#include <array>

namespace {

const CPropertyDesc s_emptyTable[] = {WdEndOfProperties()};

// Built on first use, so that registrars in any file may run before this file's statics.
std::array<CKindInfo, WD_MAX_KIND + 1>& KindRecords() {
    static std::array<CKindInfo, WD_MAX_KIND + 1> s_records = [] {
        std::array<CKindInfo, WD_MAX_KIND + 1> records{};
        for (size_t n = 0; n < records.size(); ++n) {
            // Kind 8, for example, starts with name number 4300 + 8 = 4308.
            records[n].nNameId = WD_KIND_NAME_BASE + static_cast<UINT>(n);
            records[n].pProperties = s_emptyTable;
        }
        for (const CBuiltinTable* p = PropertyTableInit(); p->pTable != nullptr; ++p)
            records[static_cast<size_t>(p->nKind)].pProperties = p->pTable;
        return records;
    }();
    return s_records;
}

bool IsKind(int nKind) {
    return nKind >= 0 && nKind <= WD_MAX_KIND;
}

} // namespace

const CKindInfo& CKindTable::Get(int nKind) {
    static const CKindInfo s_none{0, s_emptyTable, nullptr};
    return IsKind(nKind) ? KindRecords()[static_cast<size_t>(nKind)] : s_none;
}

void CKindTable::SetName(int nKind, UINT nNameId) {
    if (IsKind(nKind))
        KindRecords()[static_cast<size_t>(nKind)].nNameId = nNameId;
}

void CKindTable::SetProperties(int nKind, const CPropertyDesc* pTable) {
    // A null table is stored as the empty one, so that code walking pProperties still meets an end
    // marker.
    if (IsKind(nKind))
        KindRecords()[static_cast<size_t>(nKind)].pProperties = pTable != nullptr ? pTable : s_emptyTable;
}

void CKindTable::SetCreator(int nKind, CreateElementFn pfnCreate) {
    if (IsKind(nKind))
        KindRecords()[static_cast<size_t>(nKind)].pfnCreate = pfnCreate;
}

const CPropertyDesc* CKindTable::EmptyTable() {
    return s_emptyTable;
}

CKindTableRegistrar::CKindTableRegistrar(int nKind, UINT nNameId, const CPropertyDesc* pTable,
                                         CreateElementFn pfnCreate) {
    // Zero and null mean "not given", so several registrars can each fill a different part of one
    // record without undoing the others.
    if (nNameId != 0)
        CKindTable::SetName(nKind, nNameId);
    if (pTable != nullptr)
        CKindTable::SetProperties(nKind, pTable);
    if (pfnCreate != nullptr)
        CKindTable::SetCreator(nKind, pfnCreate);
}
