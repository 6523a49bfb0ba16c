// The hierarchy instance item through which a sheet is shown inside an instance, as the layers
// above the model see it: its mirrors of the master drawing's objects. CInstanceItem is the one
// product answer; the sheets, shapes and property editors only hold this interface, so that a test
// can give them any context.
#pragma once

class CModelObject;
class CStatus;

// Each lookup answers the mirror, or null (with 0x80050c92 when the item has such a container but
// no mirror matches, else with status 0). The defaults find nothing.
class CHierarchyContext {
public:
    virtual ~CHierarchyContext() = default;
    // Mirrors of kinds 12, 13 and 66 (the child map).
    virtual CModelObject* FindInMapByMaster(CModelObject* pMaster, CStatus& status);
    // Mirrors of kind-65 objects (the child list).
    virtual CModelObject* FindInListByMaster(CModelObject* pMaster, CStatus& status);
    // Mirrors of wires and buses, found through the sheet's name index entry of the master.
    virtual CModelObject* FindPointListMirror(CModelObject* pMaster, CStatus& status);
    // The owned mirrors, each resolved through its reference.
    virtual CModelObject* FindOwnedByMaster(CModelObject* pMaster, CStatus& status);
};
