// CDesignFileStorage: the design-file storage of the model documents (CDocumentStorage), on
// compound files. Every program that links wd_storage has one installed as the model engine's
// default storage (CModelEngine::SetDefaultStorage); SetStorage replaces it.
//
// Opening reads the header, the registries (or rebuilds them from the collection storages when
// their streams are missing or older than the header) and the item directories; elements stay in
// the file until they are asked for, and each such load reads the file through the descriptor the
// document keeps open (its path is looked at first: another file there is opened afresh). A save
// builds the new file from a copy of the old one beside it (the temporary name), writes the header
// and what the registry entries ask for, commits it, keeps the old file as the backup and renames
// the new one over the path; until that rename the path holds the old file, and a failure leaves
// the old file, the backup and the registry entries as they were.
//
// The steps take the document they work on and stop at their first failure.
#pragma once

#include "dbcore/document/document_storage.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/afx/files/file.h"
#include "platform/ole/storage.h"

#include <memory>
#include <utility>
#include <vector>

class CAltFormatDocument;
class CNameRegistry;

// The objects that the design file keeps as sub-storages of their collection's storage (the
// stored item containers, kinds 9 and 36): they read and write themselves there.
class CStorageKeptObject {
public:
    virtual ~CStorageKeptObject() = default;
    // Writes the object's sub-storage into its collection's storage.
    virtual void SaveToStorage(CStatus& status, IStorage* pParent) = 0;
    // Reads the object from its sub-storage in its collection's storage.
    virtual void LoadFromStorage(CStatus& status, IStorage* pParent) = 0;
};

class CDesignFileStorage : public CDocumentStorage {
public:
    CDesignFileStorage() = default;
    CDesignFileStorage(const CDesignFileStorage&) = delete;
    CDesignFileStorage& operator=(const CDesignFileStorage&) = delete;

    // The storage that every program linking wd_storage starts its engines with.
    static CDesignFileStorage& Instance();

    // --- CDocumentStorage ---
    CStatus Open(CModelDocument& document) override;
    CStatus Save(CModelDocument& document) override;
    CStatus SaveAs(CModelDocument& document, LPCSTR lpszPathName) override;
    // Dispatches to the collection's loader below.
    CModelObject* LoadElement(CModelDocument& document, int nKind, LPCSTR lpszName, CStatus& status) override;
    // From the file's directory: whether the container's item storage holds anything. The first
    // question lists every container of the file at once; a save forgets the list, which then
    // describes a file that is no longer there (document_loaders.cpp).
    int HasStoredItems(CModelDocument& document, LPCSTR lpszName) override;
    // The hierarchy of a kind-4 document (design_hierarchy.h).
    std::unique_ptr<CDocumentHierarchy> CreateHierarchy(CAltFormatDocument& document) override;

    // --- The second format (alt_format_file.cpp) ---
    // The header, the registries and the item directories of a kind-4 document's file, then its
    // main item as the header names it (a name that no longer resolves leaves none).
    CStatus OpenSecondFormat(CAltFormatDocument& document);
    // The header stream of the second format, with the document's save time as it is.
    CStatus WriteAltHeader(CAltFormatDocument& document, IStorage* pRoot);

    // --- Opening (design_file_open.cpp) ---
    // The fixed start of either format's header stream.
    struct CHeaderStart {
        int16_t nMajor = 0;
        int16_t nMinor = 0;
        int32_t nCreated = 0;
        int32_t nSaved = 0;
        int32_t nCounter = 0;
    };
    // The signature, which must be the one given, the format version, refused when newer than
    // this program reads, the creation and save times and the name counter.
    static CStatus ReadHeaderStart(CFile* pStream, const char (&signature)[32], CHeaderStart& start);
    void ReadHeaderStream(CModelDocument& document, CStatus& status, IStorage* pRoot);
    // The tables after the header's fixed part, at the stream's position.
    void ReadHeaderTables(CModelDocument& document, CStatus& status, CFile* pStream);
    void LoadCollections(CModelDocument& document, CStatus& status, IStorage* pRoot);
    void LoadNameRegistries(CModelDocument& document, CStatus& status, IStorage* pRoot);
    void RebuildRegistriesFromStorages(CModelDocument& document, CStatus& status, IStorage* pRoot);

    // --- Saving (design_file_save.cpp, design_file_collections.cpp) ---
    void CreateStorageSkeleton(CModelDocument& document, CStatus& status, IStorage* pRoot);
    void WriteHeaderStream(CModelDocument& document, CStatus& status, IStorage* pRoot);
    // The counterpart of ReadHeaderStart, then the tables.
    CStatus WriteHeaderStart(CModelDocument& document, CFile* pStream, const char (&signature)[32]);
    void WriteHeaderTables(CModelDocument& document, CStatus& status, CFile* pStream);
    void SaveCollections(CModelDocument& document, CStatus& status, IStorage* pRoot);
    void WriteNameRegistries(CModelDocument& document, CStatus& status, IStorage* pRoot);

    // --- On-demand loading (document_loaders.cpp) ---
    // The element of the name (found ignoring case) when it is not in memory yet; the entry then
    // holds it. Null with the status when there is none or it cannot be read.
    CModelObject* LoadNamedList(CModelDocument& document, LPCSTR lpszName, CStatus& status);
    CModelObject* LoadItemContainer(CModelDocument& document, LPCSTR lpszName, CStatus& status);
    CModelObject* LoadDrawing(CModelDocument& document, LPCSTR lpszName, CStatus& status);
    CModelObject* LoadGraphicContainer(CModelDocument& document, LPCSTR lpszName, CStatus& status);
    CModelObject* LoadKind36Element(CModelDocument& document, LPCSTR lpszName, CStatus& status);

    // --- Reading objects from transfer streams (document_readers.cpp) ---
    // One top-level object read by its kind tag and registered in its collection. With bKeepNames
    // FALSE a stored item container takes a fresh generated name and a drawing a unique one. A
    // name its collection has already: null with the collection's duplicate status (the object
    // read is destroyed, the registered one left alone); a tag no collection takes: 0x80050cb2.
    CModelObject* ReadTopLevelObject(CModelDocument& document, CFile* pStream, CStatus& status,
                                     BOOL bKeepNames);
    // A drawing's transfer record (nTag 0: peeked from the stream); a tag of no drawing kind
    // gives null and leaves the status as it was.
    CModelObject* ReadDrawing(CModelDocument& document, CFile* pStream, CStatus& status, int nTag,
                              BOOL bMakeUnique);
    // Reads one object's transfer record and throws it away (a paste passes over what the user
    // did not choose); the status is the read's, 0x80050cb2 for a tag no collection takes.
    void SkipStoredObject(CModelDocument& document, CFile* pStream, CStatus& status);
    void SkipDrawing(CModelDocument& document, CFile* pStream, CStatus& status, int nTag);

private:
    // Writes the document into a new file at the target's temporary name, built from a copy of
    // the source file (none yet: a fresh skeleton), then puts it in the target's place; with
    // bBackup the target's previous file becomes its backup.
    CStatus SaveTo(CModelDocument& document, const CString& source, const CString& target, bool bBackup);
    // The steps that write into the file being built: header, collections and registries.
    CStatus WriteDocument(CModelDocument& document, IStorage* pRoot);
    CStatus SaveCollectionsIn(CModelDocument& document, IStorage* pRoot);
    // One collection with a storage of its own; nForm says how its elements are kept there.
    CStatus SaveCollection(CModelDocument& document, IStorage* pRoot, CNameRegistry* pRegistry,
                           const char* pszStorage, int nForm);
    // The header stream with the document's save time as it is.
    CStatus WriteHeader(CModelDocument& document, IStorage* pRoot);
    // Once the new file is in place: the entries of elements deleted from the file leave their
    // registries (a failed save keeps them, to write the same again).
    void FinishSave(CModelDocument& document);

    std::vector<std::pair<CNameRegistry*, CString>> m_pendingRemovals;
};

// Referenced by the link options of wd_storage, so that a static link keeps the unit that
// installs the storage.
extern "C" int wd_storage_installed;
