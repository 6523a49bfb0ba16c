// CModelEngine: the one design-database engine of the process. It keeps every open document under
// the canonical key of its path (NormalizeDocumentPath), so that a file already open is never read
// twice; opens documents of both classes, creates new ones under given or generated paths, saves
// them (also under a new path), touches all of a document's entries, copies a document into
// a new one and closes documents, each open counted. It also keeps the name atoms of objects that
// belong to no document. The constructor publishes the engine in g_modelEngine.
#pragma once

#include "dbcore/objects/atom_table.h"
#include "dbcore/objects/db_iterator.h"
#include "foundation/hash_map.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"

#include <memory>

class CAltFormatDocument;
class CDocumentStorage;
class CModelDocument;

constexpr DWORD WD_E_DOCUMENT_EXISTS_ALT = 0x80050ca0;
constexpr DWORD WD_E_DOCUMENT_EXISTS = 0x80050ca1;
constexpr DWORD WD_E_RESERVED_PATH = 0x80050ca2;
constexpr DWORD WD_E_NO_DOCUMENT_PATH = 0x80050cb8;

// The key under which the engine keeps a document: the absolute path with its folder resolved
// through symbolic links where the folder exists, letter case kept (the file systems here are
// case-sensitive). Paths with a reserved prefix stay as they are. Status always 0.
CStatus NormalizeDocumentPath(LPCSTR lpszPath, CString& rNormalized);

class CModelEngine {
public:
    CModelEngine();
    virtual ~CModelEngine();
    CModelEngine(const CModelEngine&) = delete;
    CModelEngine& operator=(const CModelEngine&) = delete;

    // The storage behind Open, Save, SaveAs and on-demand loading; not owned. An engine starts
    // with the default storage.
    void SetStorage(CDocumentStorage* pStorage) { m_pStorage = pStorage; }
    CDocumentStorage* GetStorage() const { return m_pStorage; }
    // The storage new engines start with (none unless set): the design-file storage sets itself
    // during static initialisation in every program that links it.
    static void SetDefaultStorage(CDocumentStorage* pStorage);
    static CDocumentStorage* GetDefaultStorage();

    // An open document of either class is shared (and counted once more); else the file is opened
    // as a model document, then as a second-format one; neither: null and 0x80050c92, or the
    // model document's 0x80050c94 when the file's design header was refused.
    CModelDocument* OpenDocument(LPCSTR lpszPath, CStatus& status);
    CAltFormatDocument* OpenAltFormatDocument(LPCSTR lpszPath, CStatus& status);
    CAltFormatDocument* CreateDocument(CStatus& status, LPCSTR lpszPath, LPCSTR lpszContainerName,
                                       int nContainerKind);
    CAltFormatDocument* CreateAltFormatDocument(LPCSTR lpszPath, CStatus& status);
    CModelDocument* CreateModelDocument(LPCSTR lpszPath, CStatus& status);
    // The format with n = 1, 2, ... (at most 127 characters), the first whose file does not exist
    // and that is not open in the map; empty past the positive 32-bit range.
    CString MakeUniqueDocumentPath(LPCSTR lpszFormat, const CNameMap& map) const;

    CStatus SaveDocument(CModelDocument* pDocument);
    CStatus SaveAltFormatDocument(CModelDocument* pDocument);
    // The document's own path is a plain save. Another path: refused while another open document
    // has it (0x80050ca1) or a file is there and bOverwrite is FALSE (0x80050ca1). The document is
    // saved to a new file beside the target (its SaveAs), which then takes the target's place by
    // rename; on failure the target is as it was and the document keeps its path.
    CStatus SaveDocumentAs(CModelDocument* pDocument, LPCSTR lpszPath, BOOL bOverwrite);
    CStatus SaveAltFormatDocumentAs(CModelDocument* pDocument, LPCSTR lpszPath, BOOL bOverwrite);
    // One open fewer; the document is destroyed when the last user closes it. Either form closes
    // a document of either class; one the engine does not hold: 0x80050c92, nothing destroyed.
    CStatus CloseDocument(CModelDocument* pDocument);
    CStatus CloseAltDocument(CModelDocument* pDocument);
    // Touches every named list, drawing, item container (and its items) and graphic container,
    // loading those not in memory. A failing one does not stop the others; the first failure is
    // returned.
    CStatus MarkAllChanged(CModelDocument* pDocument);
    CStatus CopyToNewDocument(CModelDocument* pSource, LPCSTR lpszPath);
    BOOL DocumentFileExists(CModelDocument* pDocument, CStatus& status) const;

    const CString* InternName(LPCSTR lpszText, CStatus& status);
    const CString* GetAtomName(int nIndex, CStatus& status) const;
    int FindNameAtom(LPCSTR lpszText, CStatus& status) const;

    CNameMap& GetModelDocuments() { return *m_pModelDocuments; }
    CNameMap& GetAltDocuments() { return *m_pAltDocuments; }

private:
    // The map that holds the document, null when it is not open.
    CNameMap* MapOf(CModelDocument* pDocument) const;
    CStatus SaveAsIn(CModelDocument* pDocument, LPCSTR lpszPath, BOOL bOverwrite, bool bAlt);
    CStatus CloseIn(CModelDocument* pDocument);
    // The path and key of a document about to be created: a generated one from the format when
    // lpszPath is empty, else lpszPath, which must name no file and no document open in the map.
    // FALSE with the status noPath or exists otherwise.
    BOOL ClaimNewDocumentPath(LPCSTR lpszPath, LPCSTR lpszFormat, const CNameMap& map, DWORD noPath,
                              DWORD exists, CString& path, CString& key, CStatus& status) const;
    // Enters a new document under its key with one open.
    void Enter(CNameMap& map, CModelDocument* pDocument, const CString& key);

    CNameAtomTable m_atoms;
    std::unique_ptr<CNameMap> m_pAltDocuments;
    std::unique_ptr<CNameMap> m_pModelDocuments;
    CDocumentStorage* m_pStorage = nullptr;
};

extern CModelEngine* g_modelEngine;

// Over the open model documents (iterator kind 1) or second-format documents (kind 2), in map
// order.
class COpenDocumentIter : public CDbIterator {
public:
    explicit COpenDocumentIter(CModelEngine* pEngine, int nKind = 1);
    CModelObject* Next(CStatus& status) override;

private:
    CNameMap& m_map;
    POSITION m_pos;
};

class COpenAltDocumentIter : public COpenDocumentIter {
public:
    explicit COpenAltDocumentIter(CModelEngine* pEngine) : COpenDocumentIter(pEngine, 2) {}
};
