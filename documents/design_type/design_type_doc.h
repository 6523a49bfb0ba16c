// CDesignTypeDocBase: the base of the documents that edit one design object at a time (the symbol
// and drawing documents): the object is one composite shape, the current shape, that the document
// adds its shapes to and takes them out of, with a frame shape kept equal to the current shape's
// extent. Pins (0xfff6) and 0xfffe shapes are pieces of the current shape: a rotate or mirror that
// would turn them apart from the rest is refused.
//
// CPinPositionSortedList and CPinNameSortedList order pin shapes by their place on the owner's
// body and by name.
#pragma once

#include "documents/sheet/sheet_doc_base.h"
#include "foundation/sorted_list.h"
#include "platform/afx/ole/data_transfer.h"

#include <functional>
#include <memory>

class CBoxGroupShape;
class CDrawRectObj;
class CModelDocument;
class CObjectGroupShape;

// The shape types of the pieces of a current shape.
constexpr WORD kListSymbolPin = 0xfff6;
constexpr WORD kListUntaken = 0xfffe;
// The page size a current shape that reaches beyond the page gets.
constexpr int kEnlargedPageSize = 3200;

class CDesignTypeDocBase : public CSheetDocBase {
    DECLARE_DYNCREATE(CDesignTypeDocBase)
public:
    CDesignTypeDocBase();
    ~CDesignTypeDocBase() override;

    CModelDocument* GetModelDocument() override { return m_pModelDoc; }
    CModelObject* GetDesignObject() override { return m_pCurrentDrawing; }
    // The object the document edits as a whole: the drawing, or for symbols the named list.
    virtual CModelObject* GetEditedObject() const { return m_pCurrentDrawing; }
    // The project lets go of the document first.
    void OnCloseDocument() override;
    CBoxGroupShape* GetCurrentShape() const { return m_pCurrentShape.get(); }
    CDrawRectObj* GetFrameShape() const { return m_pFrameShape.get(); }
    // Takes the shape over as the current shape (the subclasses, when a drawing becomes current).
    void SetCurrentShape(CBoxGroupShape* pShape, CModelObject* pDrawing);

    // A 0xfffe shape is not taken (answer 1); any other goes into the current shape too.
    BOOL AddObject(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts, BOOL bMarkModified) override;
    // 0 for a 0xfffe shape; the current shape lets go of what leaves the lists. What a deletion
    // of the selection removes goes to the delete command that takes it, not deleted.
    int RemoveObject(CDrawObj* pObj) override;
    void DeleteSelection() override;
    // The delete command keeps the removed shapes themselves.
    CEditCommand* NewDeleteCommand(CDrawObj* pFirst, BOOL bUndoable) override;
    void ExplodeGroup(CDrawGroup* pGroup) override;
    // The frame follows the current shape's extent.
    void UpdateBounds();
    int EnlargePage();
    // The extent of what is edited: the current shape's rectangle (empty without one).
    CRect GetExtentRect() const;
    // Places the current shape in the page of the first page view, with its frame; 100.
    int Layout();
    // Stores the current edit back (the subclasses hand it to the project); TRUE when it stands.
    virtual BOOL CommitCurrentEdit() { return TRUE; }
    // Takes every element of kind 83 out of the current drawing.
    void DeleteKind83Elements();

    void MoveSelectionBy(CPoint offset) override;
    void DuplicateSelectionBy(CPoint offset) override;
    void RotateSelection(int nAngle, CPoint center, int nFlag) override;
    void MirrorSelection(BOOL bHorizontal, BOOL bVertical, CPoint center, int nFlag) override;
    void GroupSelection() override;
    BOOL CanGroupSelection() const;

    // Drops the selection and the lists (their shapes belong to the current shape), then the
    // current and frame shapes.
    void DeleteContents() override;

    // The picture; then, when editable, the whole current shape (everything selected), the pin
    // records sorted by position (only pins selected), or the selected shapes.
    virtual void FillClipboard(COleDataSource* pDataSource);
    void RenderClipboard(COleDataSource* pDataSource) override { FillClipboard(pDataSource); }
    static BOOL CanPaste(const COleDataObject* pDataObject);

protected:
    // "design file - object name": the design's file name (its title while the file does not
    // exist yet), then the object's name.
    CString ComposeTitle(CModelObject* pObject) const;
    // The title given; with none, the composed title of the object shown (empty while nothing is).
    void SetTitleOf(LPCSTR lpszTitle, CModelObject* pShown);
    // Writes the file of the model document: one not on disk yet goes with the design's save
    // (FALSE when there is no design or its save fails), any other is saved by the engine, a
    // failure thrown as a status exception.
    BOOL WriteModelFile();
    // Saves the object the document shows: the touch marks it changed (a failure thrown as a
    // status exception), then the model file is written. A failure is reported with the message
    // and answered FALSE; a save clears the modified flag.
    BOOL SaveShown(CModelObject* pShown, UINT nFailedMessage, const std::function<void()>& touch);
    // Shows what the build sets as the current shape, laid out and told to the views as a new
    // current part. A failure the build throws leaves no current shape and is reported with the
    // message and answered FALSE.
    BOOL ShowBuiltShape(UINT nFailedMessage, const std::function<void()>& build);
    // Whether everything of the active layer is selected.
    BOOL AllSelected() const;
    // Whether a piece of the current shape is selected.
    BOOL PieceSelected() const;

    // Detaches, through inner groups, the children of a group of the page that the current shape
    // holds (and deletes) too.
    void ReleaseSharedChildren(CDrawGroup* pGroup);

    CModelDocument* m_pModelDoc = nullptr;
    CModelObject* m_pCurrentDrawing = nullptr;
    std::unique_ptr<CBoxGroupShape> m_pCurrentShape;
    std::unique_ptr<CDrawRectObj> m_pFrameShape;
    BOOL m_bLabelRemoved = FALSE;
    CModelObject* m_pCurrentPartEntry = nullptr;
    // Set while the selection is deleted: removed shapes are offered to the last command.
    BOOL m_bHandingOver = FALSE;
};

// Pins on one side of their owner by the number after the first character of their position
// texts; pins on different sides by the texts.
class CPinPositionSortedList : public CSortedObList {
    DECLARE_DYNAMIC(CPinPositionSortedList)
public:
    int Compare(CObject* a, CObject* b) override;
    static int ComparePositions(int nSideA, LPCSTR lpszTextA, int nSideB, LPCSTR lpszTextB);
};

// Pins by name (an unnamed pin first, two numbers by value, else by text), two unnamed pins by
// position.
class CPinNameSortedList : public CSortedObList {
    DECLARE_DYNAMIC(CPinNameSortedList)
public:
    int Compare(CObject* a, CObject* b) override;
    static int CompareNames(LPCSTR lpszNameA, LPCSTR lpszNameB);
};
