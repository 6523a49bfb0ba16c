/*
 * Edits the properties of all selected design objects as one merged set. CollectSelected links
 * each object, and CSelectionEdit merges the links' buffers into one array that the item editor
 * works on. Committing that array does not write directly: it calls back into
 * CSelectionEdit::Write, which checks the selection, writes the sources, rebuilds the labels and
 * repaints. EditSelectedObjectsProperties runs this in a modal dialog, while
 * CSelectionPropertiesWindow keeps the edit alive for a modeless editor and lends it the array
 * through GetItem and ReleaseItem.
 */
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
    // Both raw pointers are borrowed from the drawing and may go stale while an editor is open;
    // only the link is owned.
    CBoxGroupShape* pShape;
    CModelObject* pObject;
    std::unique_ptr<CDesignPropItem> pLink;
};

// Goes by the entry's selected object, so a selected part counts through its owner. Null covers a
// missing entry, another kind of shape and a shape without a design object.
CModelObject* DesignObjectOf(CSelectionEntry* pEntry) {
    auto* pShape = pEntry != nullptr ? dynamic_cast<CBoxGroupShape*>(pEntry->GetSelectedObject()) : nullptr;
    return pShape != nullptr ? pShape->GetDesignObject() : nullptr;
}

std::vector<SelectedObject> CollectSelected(CDrawingDoc* pDoc) {
    std::vector<SelectedObject> selected;
    CSelectionSet& selection = pDoc->GetSelectionSet();
    for (POSITION pos = selection.GetStartPosition(); pos != nullptr;) {
        CSelectionEntry* pEntry = selection.GetNextEntry(pos);
        CModelObject* pObject = DesignObjectOf(pEntry);
        if (pObject == nullptr)
            continue;
        CStatus status;
        auto pLink =
            std::make_unique<CDesignPropItem>(pObject, pDoc, pObject->GetDocument(status), nullptr, 1);
        // An object whose link is invalid or yields no item is left out silently, so the result
        // can be empty although DesignObjectOf found objects. That call has already proved the
        // shape's type, which is why a static_cast is enough below.
        if (pLink->IsValid() && pLink->CreateItem() != nullptr)
            selected.push_back(
                {static_cast<CBoxGroupShape*>(pEntry->GetSelectedObject()), pObject, std::move(pLink)});
    }
    return selected;
}

// The merged properties; committing them writes the objects through their edit.
class CSelectionArray : public CNamedArray {
public:
    CSelectionArray(CSelectionEdit* pEdit, LPCSTR lpszName) : CNamedArray(lpszName), m_pEdit(pEdit) {}
    void Commit() override;
    // Calls the base version by name; going through the virtual Commit would lead back into Write
    // without end.
    void CommitSources() { CNamedArray::Commit(); }

private:
    CSelectionEdit* m_pEdit;
};

} // namespace

// The selection's objects, their links and the properties merged over them.
class CSelectionEdit {
public:
    explicit CSelectionEdit(CDrawingDoc* pDoc) : m_pDoc(pDoc), m_selected(CollectSelected(pDoc)) {
        for (SelectedObject& object : m_selected)
            m_properties.AddSource(object.pLink->GetBuffer());
    }
    BOOL IsEmpty() const { return m_selected.empty(); }
    CNamedArray& Properties() { return m_properties; }
    BOOL IsWritten() const { return m_bWritten; }
    BOOL IsWriting() const { return m_bWriting; }

    // Writes the properties into the objects, as one edit of the page.
    void Write() {
        // Has to come before any use of the stored shapes and objects.
        if (!StillSelected()) {
            // An object left the selection without notice: it may be gone.
            ShowError(AsReportText(6535), TRUE, nullptr);
            return;
        }
        CRect before;
        // Taken before the write, because RecalcBounds replaces the old bounds.
        m_pDoc->GetSelectionSet().GetBounds(before);
        // While this is set, Close and ReleaseItem leave the edit alone; otherwise a selection
        // change caused by the write could destroy this object in the middle of its own method.
        m_bWriting = TRUE;
        RunReported(6535, FALSE, [&] {
            m_pDoc->SetLastCommand(m_pDoc->NewObjectEditCommand(nullptr, FALSE, FALSE));
            m_properties.CommitSources();
            m_pDoc->SetLastCommand(nullptr);
            // Labels follow the commit so that they are built from the new values.
            for (SelectedObject& object : m_selected)
                object.pShape->RebuildLabels(object.pObject, m_pDoc);
            // Set last, so an exception in an earlier step leaves it FALSE.
            m_bWritten = TRUE;
        });
        m_bWriting = FALSE;
        if (!m_bWritten)
            return;
        m_pDoc->SetModifiedFlag(TRUE);
        // The rebuilt labels may have grown or shrunk the shapes.
        m_pDoc->GetSelectionSet().RecalcBounds();
        CRect after;
        m_pDoc->GetSelectionSet().GetBounds(after);
        // Both areas are needed: if the selection shrinks from x 10..50 to 10..30, the second
        // covers just 6..34 with its margin of 4, and the first clears the remains up to 54.
        m_pDoc->InvalidateRect(&before, TRUE, TRUE);
        m_pDoc->InvalidateRect(&after, TRUE, TRUE);
    }

private:
    static CString ArrayName() {
        CString name;
        name.LoadString(2334);
        return name;
    }
    // FindEntry only compares addresses, so the stored shape pointers are not followed even if a
    // shape is gone.
    BOOL StillSelected() const {
        for (const SelectedObject& object : m_selected)
            if (m_pDoc->GetSelectionSet().FindEntry(object.pShape) == nullptr)
                return FALSE;
        return TRUE;
    }

    CDrawingDoc* m_pDoc;
    std::vector<SelectedObject> m_selected;
    // Declared after the links: it borrows their buffers.
    CSelectionArray m_properties{this, ArrayName()};
    BOOL m_bWritten = FALSE;
    BOOL m_bWriting = FALSE;
};

void CSelectionArray::Commit() {
    m_pEdit->Write();
}

BOOL EditSelectedObjectsProperties(CDrawingDoc* pDoc, CWnd* pParent) {
    if (pDoc == nullptr)
        return FALSE;
    BOOL bApplied = FALSE;
    RunReported(6535, FALSE, [&] {
        // Declared before the dialog and therefore destroyed after it, since the dialog works on
        // the array inside.
        CSelectionEdit edit(pDoc);
        if (edit.IsEmpty())
            return;
        CItemEditDialog dialog(&edit.Properties(), TRUE, FALSE, pParent);
        if (!dialog.IsValid())
            return;
        if (dialog.DoModal() != IDOK) {
            dialog.CommitEdit(FALSE, FALSE);
            return;
        }
        // Write can give up and Commit returns nothing, so the dialog's own result does not prove
        // that the objects were written; IsWritten does.
        bApplied = dialog.CommitEdit(TRUE, FALSE) && edit.IsWritten();
    });
    return bApplied;
}

// Stops at the first design object and builds no links, so TRUE does not promise that Open finds
// something to edit. pDoc must not be null.
BOOL HasSelectedProperties(CDrawingDoc* pDoc) {
    CSelectionSet& selection = pDoc->GetSelectionSet();
    for (POSITION pos = selection.GetStartPosition(); pos != nullptr;)
        if (DesignObjectOf(selection.GetNextEntry(pos)) != nullptr)
            return TRUE;
    return FALSE;
}

// ---- The window ---------------------------------------------------------------------------

CSelectionPropertiesWindow::CSelectionPropertiesWindow(CDrawingDoc* pDoc) : m_pDoc(pDoc) {}

CSelectionPropertiesWindow::~CSelectionPropertiesWindow() {
    Close();
}

// Finds the editor by its owner in the list of open ones, so no pointer is kept here that could
// outlive the window.
CItemEditDialog* CSelectionPropertiesWindow::GetEditor() const {
    for (int i = CItemEditDialog::GetOpenEditorCount() - 1; i >= 0; --i)
        if (CItemEditDialog* pEditor = CItemEditDialog::GetOpenEditor(i); pEditor->GetOwner() == this)
            return pEditor;
    return nullptr;
}

CItemEditDialog* CSelectionPropertiesWindow::Open() {
    if (CItemEditDialog* pEditor = GetEditor()) {
        pEditor->BringWindowToTop();
        return pEditor;
    }
    // Built before the editor is requested, because GetItem returns null as long as m_pEdit is
    // empty.
    m_pEdit = std::make_unique<CSelectionEdit>(m_pDoc);
    if (m_pEdit->IsEmpty()) {
        m_pEdit.reset();
        return nullptr;
    }
    CItemEditDialog* pEditor = EditModeless(FALSE);
    if (pEditor == nullptr)
        m_pEdit.reset();
    return pEditor;
}

void CSelectionPropertiesWindow::Close() {
    // Writing the objects may change the selection; the editor closes itself after it.
    if (m_pEdit != nullptr && m_pEdit->IsWriting())
        return;
    if (CItemEditDialog* pEditor = GetEditor()) {
        pEditor->CommitEdit(FALSE, FALSE);
        pEditor->DestroyWindow();
    }
    // Comes after the editor is destroyed, as the editor works on the array inside m_pEdit.
    // ReleaseItem may have emptied it already, and then this does nothing.
    m_pEdit.reset();
}

CRegistryItem* CSelectionPropertiesWindow::GetItem() {
    // The array is lent to one borrower at a time; a second request gets null until ReleaseItem.
    if (m_bLent || m_pEdit == nullptr)
        return nullptr;
    m_bLent = TRUE;
    return &m_pEdit->Properties();
}

void CSelectionPropertiesWindow::ReleaseItem(BOOL) {
    // The editor never touches the set again: its objects' links can go.
    m_bLent = FALSE;
    // During a write the array's Commit is still running, so the edit stays; the next Close frees
    // it or the next Open replaces it.
    if (m_pEdit != nullptr && !m_pEdit->IsWriting())
        m_pEdit.reset();
}
