// The built-in properties of the hierarchy's own nodes: instances (kind 66), pin and port mirrors
// (68) and range-member mirrors (69).
#include "connect/instance_item.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_desc.h"
#include "elements/instances/instance_element.h"

namespace {

// An unchecked cast: p must be an instance, so functions using it belong only in the instance
// table.
CInstanceItem* Instance(CModelObject* p) {
    return static_cast<CInstanceItem*>(p);
}
// Valid for both mirror kinds, since CNamedMirrorChild derives from CMirrorChild.
CMirrorChild* Mirror(CModelObject* p) {
    return static_cast<CMirrorChild*>(p);
}

// The master's texts; an instance without a master has none (empty, 0x80050c92).
template <CString (*pfnText)(CElementItem*)>
CString MasterText(CModelObject* p, CStatus& status) {
    CElementItem* pMaster = Instance(p)->GetMaster();
    if (pMaster == nullptr) {
        status = WD_E_NOT_FOUND;
        return CString();
    }
    status = 0;
    return pfnText(pMaster);
}
// The status of GetName is dropped here; MasterText reports 0 whenever a master exists.
CString ElementName(CElementItem* pMaster) {
    CStatus status;
    return pMaster->GetName(status);
}
CString AlternateName(CElementItem* pMaster) {
    return pMaster->GetAlternateName();
}
CString DefinitionName(CElementItem* pMaster) {
    return pMaster->GetDefinitionName();
}
CString LibraryName(CElementItem* pMaster) {
    return pMaster->GetLibraryName();
}

// Returning by value copies the shared path text, so the result survives the next path query.
CString InstancePath(CModelObject* p, CStatus& status) {
    return Instance(p)->GetMasterPath(status, '/');
}
// Casts only to CChildItem, the common base of instances and mirrors, which lets all three tables
// use it.
int32_t Number(CModelObject* p, CStatus& status) {
    status = 0;
    return static_cast<CChildItem*>(p)->GetNumber();
}
// A missing master also yields 0, so only the status tells it from a real state of 0.
int16_t MasterState(CModelObject* p, CStatus& status) {
    CElementItem* pMaster = Instance(p)->GetMaster();
    status = pMaster != nullptr ? 0 : WD_E_NOT_FOUND;
    return static_cast<int16_t>(pMaster != nullptr ? pMaster->GetState() : 0);
}

CString OwnName(CModelObject* p, CStatus& status) {
    return Instance(p)->GetName(status);
}

// Two rows pass a setter: 3401 writes the name override and 3829 the suffix. The table is handed
// out as a bare pointer without a length, so the end entry must stay last.
const CPropertyDesc s_instanceTable[] = {
    WdTextProperty(3402, 1, MasterText<ElementName>),
    WdTextProperty(3833, 0, InstancePath),
    WdIntProperty(3508, WD_TYPE_INT_B, 1, Number),
    WdTextProperty(3401, 0, OwnName, WdMemberSetText<&CInstanceItem::SetNameOverride>),
    WdTextProperty(3829, 0, WdMemberText<&CInstanceItem::GetSuffix>,
                   WdMemberSetText<&CInstanceItem::SetSuffix>),
    WdTextProperty(3600, 1, WdMemberText<&CInstanceItem::GetQualifiedName>),
    WdTextProperty(3448, 1, MasterText<AlternateName>),
    WdEnumProperty(3450, WD_TYPE_ENUM13, 1, MasterState),
    WdTextProperty(3451, 1, MasterText<DefinitionName>),
    WdTextProperty(3452, 1, MasterText<LibraryName>),
    WdEndOfProperties(),
};

// GetFullName is virtual, so a range member's path ends in its member name and other mirrors'
// paths in the mirrored name.
CString MirrorPath(CModelObject* p, CStatus& status) {
    return Mirror(p)->GetFullName(status, '/');
}
// The cast holds only for range-member mirrors; use it in no table but s_namedMirrorTable.
CString MemberName(CModelObject* p, CStatus& status) {
    status = 0;
    return static_cast<CNamedMirrorChild*>(p)->GetMemberName();
}

const CPropertyDesc s_mirrorTable[] = {
    WdTextProperty(3833, 1, MirrorPath),
    WdIntProperty(3508, WD_TYPE_INT_B, 1, Number),
    WdEndOfProperties(),
};

// Repeats the two rows of s_mirrorTable after the member name, so a change to a shared row has to
// be made in both tables.
const CPropertyDesc s_namedMirrorTable[] = {
    WdTextProperty(3495, 1, MemberName),
    WdTextProperty(3833, 1, MirrorPath),
    WdIntProperty(3508, WD_TYPE_INT_B, 1, Number),
    WdEndOfProperties(),
};

} // namespace

namespace wd_instance_tables {
// Takes no argument, unlike the cast helper of the same name above. The table is static, and
// callers must not free it.
const CPropertyDesc* Instance() {
    return s_instanceTable;
}
const CPropertyDesc* Mirror() {
    return s_mirrorTable;
}
const CPropertyDesc* NamedMirror() {
    return s_namedMirrorTable;
}
} // namespace wd_instance_tables
