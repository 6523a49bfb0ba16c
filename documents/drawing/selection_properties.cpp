#include "documents/drawing/selection_properties.h"

#include "dbcore/objects/model_object.h"
#include "dialogs/item_edit_dialog.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/selection_set.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/placed_services.h"
#include "params/items/design_prop_item.h"
#include "params/items/linked_prop_item.h"

#include <memory>
#include <vector>

namespace {

// A selected shape that stands for a design object, with the link over its properties.
struct SelectedObject {
    CBoxGroupShape* pShape;
    CModelObject* pObject;
    std::unique_ptr<CDesignPropItem> pLink;
};

std::vector<SelectedObject> CollectSelected(CDrawingDoc* pDoc) {
    std::vector<SelectedObject> selected;
    CSelectionSet& selection = pDoc->GetSelectionSet();
    for (POSITION pos = selection.GetStartPosition(); pos != nullptr;) {
        CSelectionEntry* pEntry = selection.GetNextEntry(pos);
        auto* pShape =
            pEntry != nullptr ? dynamic_cast<CBoxGroupShape*>(pEntry->GetSelectedObject()) : nullptr;
        CModelObject* pObject = pShape != nullptr ? pShape->GetDesignObject() : nullptr;
        if (pObject == nullptr)
            continue;
        CStatus status;
        auto pLink =
            std::make_unique<CDesignPropItem>(pObject, pDoc, pObject->GetDocument(status), nullptr, 1);
        if (pLink->IsValid() && pLink->CreateItem() != nullptr)
            selected.push_back({pShape, pObject, std::move(pLink)});
    }
    return selected;
}

} // namespace

BOOL EditSelectedObjectsProperties(CDrawingDoc* pDoc, CWnd* pParent) {
    if (pDoc == nullptr)
        return FALSE;
    BOOL bApplied = FALSE;
    CRect before;
    pDoc->GetSelectionSet().GetBounds(before);
    RunReported(6535, FALSE, [&] {
        std::vector<SelectedObject> selected = CollectSelected(pDoc);
        if (selected.empty())
            return;
        // Declared after the links: it borrows their buffers.
        CString name;
        name.LoadString(2334);
        CNamedArray properties(name);
        for (SelectedObject& object : selected)
            properties.AddSource(object.pLink->GetBuffer());
        CItemEditDialog dialog(&properties, TRUE, FALSE, pParent);
        if (!dialog.IsValid())
            return;
        if (dialog.DoModal() != IDOK) {
            dialog.CommitEdit(FALSE, FALSE);
            return;
        }
        // As for one object's properties: the edit runs inside the page's change tracking.
        pDoc->SetLastCommand(pDoc->NewObjectEditCommand(nullptr, FALSE, FALSE));
        bApplied = dialog.CommitEdit(TRUE, FALSE);
        pDoc->SetLastCommand(nullptr);
        if (!bApplied)
            return;
        for (SelectedObject& object : selected)
            object.pShape->RebuildLabels(object.pObject, pDoc);
    });
    if (!bApplied)
        return FALSE;
    pDoc->SetModifiedFlag(TRUE);
    CRect after;
    pDoc->GetSelectionSet().GetBounds(after);
    pDoc->InvalidateRect(&before, TRUE, TRUE);
    pDoc->InvalidateRect(&after, TRUE, TRUE);
    return TRUE;
}
