// The templates of the sheet documents. CExtDocTemplate hands its frames one extra view class
// beside the view class (in a CExtCreateContext); CSheetDocTemplate is template 4003, whose
// documents open only from a CShapeRef: a path handed to it opens nothing.
#pragma once

#include "documents/drawing/doc_template_base.h"
#include "platform/afx/documents/create_context.h"

class CDesignTypeDocBase;
class CDrawingPage;
class CModelObject;
class CNamedCollection;
class CHierarchyContext;
class CSheetDoc;

// The frame's create context with the extra view class as its sixth field.
struct CExtCreateContext : public CCreateContext {
    CRuntimeClass* m_pExtraViewClass = nullptr;
};

class CExtDocTemplate : public CDocTemplateBase {
    DECLARE_DYNAMIC(CExtDocTemplate)
public:
    CExtDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass, CRuntimeClass* pExtraViewClass);

    CRuntimeClass* GetExtraViewClass() const { return m_pExtraViewClass; }
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;
    // Documents of these templates come from records only: no path is theirs.
    Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) override;

protected:
    CRuntimeClass* m_pExtraViewClass;
};

class CSheetDocTemplate : public CExtDocTemplate {
    DECLARE_DYNAMIC(CSheetDocTemplate)
public:
    CSheetDocTemplate(CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass, CRuntimeClass* pExtraViewClass);

    // A CShapeRef whose sheet is open through the same instance context activates that sheet's
    // frame; any other CShapeRef opens a new sheet; anything else opens nothing.
    CDocument* OpenDocument(const CDocOpenRequest& request, BOOL bMakeVisible = TRUE) override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    CSheetDoc* FindSheetDocument(CDrawingPage* pPage, CHierarchyContext* pContext) const;
    void FillSettings() override;
    CWnd* CreatePaletteBar() override;
    // The palette follows the sheet's layer: its design tools are on with layer 0.
    void SetExtraObject(CDocument* pDoc) override;
};

// Template 4012, the drawing documents: opened from a CDesignCreateRecord; a record whose object
// is the current drawing of an open document brings that document's frame back and opens the
// record in it again. Its documents share the settings of template 4006.
class CAuxDocTemplate : public CDocTemplateBase {
    DECLARE_DYNAMIC(CAuxDocTemplate)
public:
    CAuxDocTemplate(CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    CDocument* OpenDocument(const CDocOpenRequest& request, BOOL bMakeVisible = TRUE) override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) override;
    CNamedCollection* GetSettingsCollection() const override;
    CWnd* CreatePaletteBar() override;
    CDesignTypeDocBase* FindDrawingDocument(const CModelObject* pDrawing) const;
};
