// CAuxSheetDoc: the drawing editor of template 4012. It edits one drawing of the design (kinds
// 33, 34, 35 or 64) as one CSymbolObjectShape on the page views of the design-type documents,
// opened from a CDesignCreateRecord (a drawing, or none for a new one made through dialog 4130);
// it writes its edits back through the project document and saves the design file of its model
// document, never a file of its own. Pins belong to symbols: a drawing refuses to lose one.
#pragma once

#include "documents/design_type/design_type_doc.h"

class CDesignDoc;
class CDrawing;

class CAuxSheetDoc : public CDesignTypeDocBase {
    DECLARE_DYNCREATE(CAuxSheetDoc)
public:
    // The insert of the save questions (6429, 0xE80F) naming what is saved.
    static constexpr UINT kDrawingWord = 6825;

    CAuxSheetDoc();
    ~CAuxSheetDoc() override;

    // The edited drawing (the base's current drawing).
    CModelObject* GetCurrentDrawing() const { return m_pCurrentDrawing; }

    // ---- Opening, new drawings, the current drawing, the title ------------------------------

    // The record's drawing made current, or a new one made.
    BOOL OnOpenRequest(const CDocOpenRequest& request) override;
    // Dialog 4130, then the drawing of its kind and name with its initial pin slot and page; the
    // document modified and the drawing current. FALSE when cancelled or failed (reported, and
    // nothing of the attempt is left in the design).
    BOOL CreateNewDrawing(CModelDocument* pModelDoc);
    // Makes the drawing current with a CSymbolObjectShape; FALSE (reported) on failure.
    BOOL SelectDrawing(CModelObject* pDrawing);
    // The current drawing built again from the database.
    void Rebuild();
    // With a title, or while no drawing is current, the title as given; a null title composes
    // "<design file> - <drawing>".
    void SetTitle(LPCSTR lpszTitle) override;
    void UpdateTitle() { SetTitle(nullptr); }
    BOOL OnAfterDesignChange(int nKind, CModelObject* pObject) override;

    // ---- Edits, commit, save, close ---------------------------------------------------------

    // A pin is refused (6509, the last command dropped); anything else goes as in the base.
    int RemoveObject(CDrawObj* pObj) override;
    // Hands a modified drawing back to the project document; always TRUE.
    BOOL CommitCurrentEdit() override;
    // Commit, touch the drawing and write the design file (asking the project for a name when it
    // was never written). FALSE when failed (reported) or when the name was not given.
    BOOL SaveDrawing();
    // Yes saves, No hands the drawing back (asking first when the design does not hold it under
    // its name), Cancel keeps the document.
    BOOL SaveModified() override;
    void OnFileSave();
    void OnUpdateFileSave(CCmdUI* pCmdUI);

    // ---- Copy into a design (aux_sheet_doc_copy.cpp) ---------------------------------------

    // Dialog 4206, then the drawing copied into the chosen design under the chosen name (in
    // place of a drawing of that name that is not in use there); the document edits the copy and
    // saves it.
    void OnCopyIntoDesign();
    // The copy of the current drawing in the target project's design under the name, made
    // current; FALSE (reported) when it failed, with the target as it was.
    BOOL CopyDrawingInto(CDesignDoc* pTargetProject, CModelObject* pExisting, const CString& name);

    DECLARE_MESSAGE_MAP()

protected:
    // The parts of a new drawing after it was made: the initial pin slot (all kinds but 64) and
    // the page. A failure throws.
    virtual void BuildNewDrawing(CDrawing* pDrawing, int nKind);
};

// A drawing of a design replaced by a copy without a moment in which the design has neither: the
// drawing of the name moves aside under a free name, the copy comes in under a free name and then
// takes the name; the old drawing goes only when the caller finishes. Until then Undo takes the
// copy out again and gives the old drawing its name back.
class CDrawingReplacement {
public:
    // pExisting: the target's drawing of the name, or null.
    CDrawingReplacement(CModelDocument* pTarget, CModelObject* pExisting);
    CDrawingReplacement(const CDrawingReplacement&) = delete;
    CDrawingReplacement& operator=(const CDrawingReplacement&) = delete;

    // The copy of the source under the name; a failure undoes what was done and is thrown.
    CModelObject* BringIn(CModelObject* pSource, const CString& name);
    // The copy stands: the old drawing goes. A failure is thrown (the copy stays).
    void Finish();
    void Undo();

private:
    CModelDocument* m_pTarget;
    CModelObject* m_pExisting;
    CString m_existingName;
    CModelObject* m_pCopy = nullptr;
};
