// CDesignDocTemplate: the template of the project documents, registered twice: 4008 takes the
// files of the first family (type codes 0 to 2, held as CAltFormatDocument) and 4010 those of the
// second (6 to 8, held as CModelDocument). A file already shown by a project brings that project
// back instead of opening anything.
#pragma once

#include "app/palette_doc_template.h"

class CDesignDocTemplate : public CPaletteDocTemplate {
    DECLARE_DYNAMIC(CDesignDocTemplate)
public:
    CDesignDocTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    // An open project of the file: yesAlreadyOpen; a file of this template's family:
    // yesAttemptNative; anything else: noAttempt.
    Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) override;
    // The open project of the file, or null; the file itself is not read.
    CDocument* FindDocumentOf(LPCSTR lpszPathName) override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void RemoveDocument(CDocument* pDocument) override;
    void FillSettings() override { CPaletteDocTemplate::FillSettings(); }

    // The project templates of the application in their order; null at the end.
    static CDesignDocTemplate* FindFirstDesignTemplate(POSITION& rPosition);
    static CDesignDocTemplate* FindNextDesignTemplate(POSITION& rPosition);
    static CPaletteDocTemplate* LookupTemplate(UINT nIDResource) { return LookupTemplateById(nIDResource); }
};
