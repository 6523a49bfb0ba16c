#include "app/editor_placed_services.h"

#include "dialogs/attr_record_dialogs.h"
#include "dialogs/entry_dialogs.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"

BOOL CEditorPlacedServices::EditPinRecord(CAttrRecord* pRecord, CBoxGroupShape* pOwner) {
    CObjectDlg4053 dialog(pRecord, pOwner, nullptr);
    return dialog.DoModal() == IDOK;
}

BOOL CEditorPlacedServices::EditBlockPin(CModelObject* pPin, CShapeDocument* pDoc) {
    CTextDlg4129 dialog(pPin, nullptr, pDoc, nullptr);
    return dialog.DoModal() == IDOK;
}

void CEditorPlacedServices::RunElementDialog4181(CModelObject* pElement) {
    CObjectInfoDlg dialog(CObjectInfoRecord::FromElement(pElement), nullptr);
    dialog.DoModal();
}
