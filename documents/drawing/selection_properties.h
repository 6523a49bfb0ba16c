// The properties of several selected objects in one item editor: each property they share shows
// their common value or that the values vary, and what the user changes is written into every
// object (with its labels).
#pragma once

#include "params/items/item_link.h"
#include "platform/win/types.h"

#include <memory>

class CDrawingDoc;
class CItemEditDialog;
class CSelectionEdit;
class CWnd;

// TRUE when the user confirmed and the objects were written; FALSE after Cancel, on a failure
// (reported as message 6535) or when no selected object has properties.
BOOL EditSelectedObjectsProperties(CDrawingDoc* pDoc, CWnd* pParent);
// Whether a selected object has properties to edit.
BOOL HasSelectedProperties(CDrawingDoc* pDoc);

// The same editor as a window of the document that stays open while the user works on the
// drawing. OK writes the values into the objects and closes it; Cancel writes nothing. A change
// of the selection and the document's end close it without writing, since its objects may go.
class CSelectionPropertiesWindow : public CItemLink {
public:
    explicit CSelectionPropertiesWindow(CDrawingDoc* pDoc);
    ~CSelectionPropertiesWindow() override;
    CSelectionPropertiesWindow(const CSelectionPropertiesWindow&) = delete;
    CSelectionPropertiesWindow& operator=(const CSelectionPropertiesWindow&) = delete;

    // Opens the editor on the selection, or brings the open one forward. Null when nothing
    // selected has properties.
    CItemEditDialog* Open();
    // Closes the open editor; nothing is written.
    void Close();
    CItemEditDialog* GetEditor() const;

    CRegistryItem* GetItem() override;
    void ReleaseItem(BOOL bApplied) override;

private:
    CDrawingDoc* m_pDoc; // not owned
    std::unique_ptr<CSelectionEdit> m_pEdit;
    BOOL m_bLent = FALSE;
};
