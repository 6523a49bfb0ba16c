// CSheetDocBase: what the sheet documents and the design-type documents share over the drawing
// document: the application's GDI cache, the project document that owns them, the selection
// counts in the status bar while the selection tool is active, and the hooks through which the
// shapes' property labels and the full build reach the derived documents.
#pragma once

#include "documents/drawing/drawing_doc.h"

class CDrawObj;
class CModelObject;
class CPropertyItem;
class CView;

class CSheetDocBase : public CDrawingDoc {
    DECLARE_DYNCREATE(CSheetDocBase)
public:
    CSheetDocBase();
    ~CSheetDocBase() override;

    // The project document that owns the sheet; null until one registers it.
    CDocument* GetDesignDocument() const { return m_pDesignDoc; }
    void SetDesignDocument(CDocument* pDesignDoc) { m_pDesignDoc = pDesignDoc; }

    // Shown in pane 1 while there is no palette or its current tool is the selection tool.
    void OnSelectionCounts(int nSelected, int nObjects) override;
    // The view's zoom and the object's two status texts (empty without an object) in pane 2,
    // only while the status bar has its three panes.
    void ShowObjectStatus(CView* pView, const CDrawObj* pObject);

    // The design object the document shows, or null.
    virtual CModelObject* GetDesignObject() { return nullptr; }
    // Called by the full build once the instance shapes exist.
    virtual void OnInstanceShapesBuilt() {}
    // Label upkeep for one user property of an element; 1 when something was done.
    virtual int OnPropertyChanged(CPropertyItem* pProperty, CModelObject* pObject, BOOL bSelect);
    virtual int OnPropertyAdded(CPropertyItem* pProperty, CModelObject* pObject, BOOL bSelect);
    virtual int OnPropertyRemoved(CPropertyItem* pProperty, CModelObject* pObject);
    // The project's notices around a change of the design (kinds 13 to 17).
    virtual void OnBeforeDesignChange(int nKind, CModelObject* pObject) {
        (void)nKind;
        (void)pObject;
    }
    virtual BOOL OnAfterDesignChange(int nKind, CModelObject* pObject) {
        (void)nKind;
        (void)pObject;
        return TRUE;
    }

protected:
    CDocument* m_pDesignDoc = nullptr;
};

// Reports an exception caught by a command handler with the handler's message and deletes it: an
// application exception reports itself with the message as its lead text, any other shows the
// message as an error.
void ReportCommandException(CException* pException, UINT nIDMessage);
