/*
 * Supplies the defaults that let shapes work with no front end installed. Shapes reach dialogs and
 * settings through ShapeServices, and reach the sheet and its instance context by casting the
 * draw-object document they hold. The label notices do nothing by default, except that a removal
 * takes the item out of its object.
 */
#include "graphics/shapes/shape_services.h"

#include "dbcore/objects/model_object.h"
#include "foundation/message_log.h"
#include "foundation/status.h"
#include "graphics/shapes/property_items.h"

#include <utility>

CModelObject* FindMirrorOf(CHierarchyContext* pContext, CModelObject* pObject) {
    if (pContext == nullptr || pObject == nullptr)
        return pObject;
    // The status is not examined: a lookup that fails with null ends like one that finds nothing,
    // with the object itself. Kind 19 is not looked up at all and also comes back as itself.
    CStatus status;
    CModelObject* pMirror = nullptr;
    switch (pObject->Kind()) {
    case 12:
    case 13:
    case 66:
        pMirror = pContext->FindInMapByMaster(pObject, status);
        break;
    case 20:
    case 21:
        pMirror = pContext->FindPointListMirror(pObject, status);
        break;
    case 65:
        pMirror = pContext->FindInListByMaster(pObject, status);
        break;
    default:
        break;
    }
    return pMirror != nullptr ? pMirror : pObject;
}

void CShapeDocument::Select(CDrawObj*, int, BOOL, BOOL, BOOL) {}

void CShapeDocument::OnLabelChange(CPropertyItem*, CModelObject*) {}

void CShapeDocument::OnLabelUpdate(CPropertyItem*, CModelObject*, int) {}

void CShapeDocument::OnLabelEditEnd(CPropertyItem*) {}

void CShapeDocument::OnLabelAdded(CPropertyItem*, CModelObject*) {}

// An override that does not call this one leaves the item in the object unless it removes it
// itself. A failure is only logged, since the notice returns nothing.
void CShapeDocument::OnLabelRemoved(CPropertyItem* pItem, CModelObject* pTarget) {
    CStatus status;
    RemovePropertyItemFrom(pTarget, status, pItem);
    LogIgnoredStatus(status, "Removing a property label");
}

CShapeDocument* AsShapeDocument(CDrawObjDocument* pDoc) {
    return dynamic_cast<CShapeDocument*>(pDoc);
}

CHierarchyContext* InstanceContextOf(CDrawObjDocument* pDoc) {
    CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
    if (pShapeDoc == nullptr || !pShapeDoc->IsSheetDocument())
        return nullptr;
    return pShapeDoc->GetInstanceContext();
}

void CUserPropertyList::Reload(CModelObject*) {}

CStatus CUserPropertyList::ApplyToObject(CModelObject*, CHierarchyContext*) {
    return CStatus();
}

void CUserPropertyList::Serialize(CArchive&) {}

std::unique_ptr<CDesignPropEditor> CShapeServices::CreateDesignPropItem(CModelObject*, CShapeDocument*,
                                                                        CModelDocument*, CHierarchyContext*,
                                                                        int) {
    return std::make_unique<CDesignPropEditor>();
}

namespace {

CShapeServices g_defaultServices;
CShapeServices* g_pServices = nullptr;

} // namespace

// The pointer is kept without ownership, so the services must live as long as they are installed.
// The first call answers null, and passing that null back restores the defaults.
CShapeServices* SetShapeServices(CShapeServices* pServices) {
    return std::exchange(g_pServices, pServices);
}

CShapeServices& ShapeServices() {
    return g_pServices != nullptr ? *g_pServices : g_defaultServices;
}

void LogIgnoredStatus(const CStatus& status, LPCSTR lpszWhat) {
    if (!status.IsFailure())
        return;
    CString text;
    // The casts give the variable arguments the plain types that %s and %08x read. Removing a
    // label from an object that keeps none, for example, logs a text ending in (0x80050c83).
    text.Format("%s: %s (0x%08x)", lpszWhat, static_cast<LPCSTR>(status.GetMessage()),
                static_cast<unsigned>(status.GetCode()));
    AddLogItem(text);
}
