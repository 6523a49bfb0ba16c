// The built-in properties of the net index's name entries (kind 70): the word, and the number of
// the net that carries it.
#include "connect/name_value_item.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_desc.h"

namespace {

const CWordIndexEntry* Entry(CModelObject* p) {
    return static_cast<const CWordIndexEntry*>(p);
}
CString Word(CModelObject* p, CStatus& status) {
    status = 0;
    return Entry(p)->GetNameRef();
}
int32_t NetNumber(CModelObject* p, CStatus& status) {
    return Entry(p)->GetNetNumber(status);
}

const CPropertyDesc s_wordEntryTable[] = {
    WdTextProperty(3402, 1, Word),
    WdIntProperty(3509, WD_TYPE_INT_B, 1, NetNumber),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_registrar(WD_KIND_WORD_ENTRY, 0, s_wordEntryTable);

} // namespace

// Nothing refers to this unit but its registrar; the library's link options keep it by this name.
extern "C" {
int wd_word_entry_kind = 1;
}
