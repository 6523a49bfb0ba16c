// The two lists of document paths that outlast a run: the drawing picker's documents and the
// symbol picker's and library browser's, both opened at start-up, with the program's own parts
// library when a list is empty. Each is kept in the profile by a parameter set of its own: a count
// item, then one text item per entry. The sets store themselves whenever they are destroyed, also
// after a mere read.
#pragma once

#include "foundation/named_collection.h"
#include "platform/afx/collections/list.h"

class CModelEngine;

// The drawing picker's documents (full paths), saved.
extern CStringList g_drawingLibraryPaths;
// The symbol picker's and the library browser's documents, saved.
extern CStringList g_libraryPaths;
// The file titles the drawing picker last closed with; not saved.
extern CStringList g_selectedDrawingLibraryTitles;

class CStringListParamSet : public CNamedCollection {
    DECLARE_DYNAMIC(CStringListParamSet)
public:
    ~CStringListParamSet() override;

    // The count, then the entries it names, from the profile. A stored count below 0 reads as 0,
    // one above kMaxEntries as kMaxEntries.
    virtual void Load();
    virtual void CreateEntryItems(int nCount);
    virtual void ItemName(int nIndex, CString& rName) const;
    virtual void RestoreName() = 0;

    // The list from the profile, each path opened through the engine when bOpen is set: the paths
    // that do not open stay in the list, and one warning names them. Entries that name no path
    // are left out.
    void RefreshStartupNameList(BOOL bOpen, CModelEngine* pEngine);
    // The list into the set's items (the destructor then stores them).
    void FillChildList();
    // As RefreshStartupNameList with opening; when the list is still empty and the default
    // document exists, it joins the list, and is opened when bOpen is set.
    void EnsureDefaultDocumentOpen(BOOL bOpen, CModelEngine* pEngine);
    void AddCountItem();

    int GetEntryCount() const { return m_nEntryCount; }

    static constexpr int kMaxEntries = 1000;

protected:
    explicit CStringListParamSet(CStringList* pList) : m_pList(pList) {}

    int m_nEntryCount = 0;
    CStringList* m_pList; // not owned
};

// The set of g_drawingLibraryPaths.
class CStartupDocParamSet : public CStringListParamSet {
    DECLARE_DYNAMIC(CStartupDocParamSet)
public:
    CStartupDocParamSet();
    void RestoreName() override;
};

// The set of g_libraryPaths.
class CSingleItemParamSet : public CStringListParamSet {
    DECLARE_DYNAMIC(CSingleItemParamSet)
public:
    CSingleItemParamSet();
    void RestoreName() override;
};

// Start-up: reads g_drawingLibraryPaths and opens each document; with none listed, the default
// document. Exit: stores the list.
void OpenStartupDocuments(CModelEngine* pEngine);
void SaveStartupDocuments();
// The program's parts library (string 2176) as FindDefaultLibrary finds it from the program's
// folder; the text is rebuilt on every call.
const CString& DefaultDocumentPath();
// The parts library of a program in that folder (given with its closing separator): in the
// folder's library/ (where an installation keeps it), else in the folder above (the build folder,
// whose app/ holds the program). The first of the two when neither is a file.
CString FindDefaultLibrary(const CString& programFolder);
// g_drawingLibraryPaths by a name compared without regard to case: added when absent; the remove
// answers whether one went.
void AddLibraryDocumentName(LPCSTR lpszName);
BOOL RemoveLibraryDocumentName(LPCSTR lpszName);
