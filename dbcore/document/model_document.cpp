/*
 * Builds, tears down and keeps the books of one open design in memory, while reading and writing
 * its file is handed to the engine's storage. An element's kind picks its collection, and the
 * element's own name then finds its entry there, so the name in the element and the key in the
 * registry have to change together. Entries carry flags (changed, touched, stored, deleted) that
 * renaming sets and that the queries about pending, stored and unsaved state read. Fonts and name
 * atoms are shared tables addressed by index, with entry 0 of each put in by the constructor.
 */
#include "dbcore/document/model_document.h"

#include "dbcore/document/document_storage.h"
#include "dbcore/document/item_directory.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"

#include <cstring>
#include <vector>

namespace {

const char s_szAtomZero[] = "";         // atom 0, taken by every document
const char s_szGeneratedPrefix[] = "N"; // MakeGeneratedName: prefix and counter

} // namespace

// Leaves the document usable without a file: every collection exists but is empty, both times are
// the same instant, and the modified flag is clear. Other methods use the collections, font 0 and
// the copy caches without testing for null, so all of them must be made here.
CModelDocument::CModelDocument(CModelEngine* pEngine, LPCSTR lpszPathName)
    : CModelObject(TRUE), m_pEngine(pEngine), m_strPathName(lpszPathName), m_atoms(151, 10) {
    m_created = m_modified = CTime::GetCurrentTime();
    m_pTitledDrawings = std::make_unique<CNameRegistry>(10);
    m_pStringListItems = std::make_unique<CNameRegistry>(10);
    m_pNamedLists = std::make_unique<CNameRegistry>(10);
    m_pItemContainers = std::make_unique<CNameRegistry>(10);
    m_pDrawings = std::make_unique<CNameRegistry>(10);
    m_pGraphicContainers = std::make_unique<CNameRegistry>(10);
    m_pKind36Elements = std::make_unique<CNameRegistry>(10);
    m_pMemberNames = std::make_unique<CNameMap>(10);
    m_textSlots.SetSize(WD_TEXT_SLOTS);
    m_fonts.Add(new LOGFONT(DefaultLogFont()));
    // Interned before any other name, because atoms are numbered in the order they arrive and this
    // one has to be number 0.
    m_atoms.Intern(s_szAtomZero);
    for (auto& pCache : m_copyCaches)
        pCache = std::make_unique<CItemDirectory>(this);
}

// Hands out the live record, not a copy. Writing through the reference does not set the modified
// flag, so a caller that changes the defaults has to report the change itself.
PageRecord& CModelDocument::GetPageDefaults(CStatus& status) {
    status = 0;
    return m_pageDefaults;
}

namespace {

// Deletes every element of a collection that is in memory.
void DeleteObjects(CNameRegistry* pRegistry) {
    POSITION pos = pRegistry->GetStartPosition();
    CStatus status;
    // An entry whose element was never loaded holds null, which delete accepts. The pointer is
    // cleared at once so that the entry, which outlives its element here, never names freed
    // memory.
    while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status)) {
        delete pEntry->object;
        pEntry->object = nullptr;
    }
}

} // namespace

// Takes ownership and destroys the state held before, so a pointer obtained earlier from
// GetStorageState is no longer valid after this call.
void CModelDocument::SetStorageState(std::unique_ptr<CDocumentStorageState> pState) {
    m_pStorageState = std::move(pState);
}

CModelDocument::CLoadPass::CLoadPass(CModelDocument& document) : m_document(document) {
    ++m_document.m_nLoadPasses;
}

// Only the outermost pass ends the storage's pass: with two nested passes the count goes 2, 1, 0
// and EndLoadPass runs once, at 0. The state is looked up here rather than remembered at the
// start, since the storage may have supplied it during the pass.
CModelDocument::CLoadPass::~CLoadPass() {
    if (--m_document.m_nLoadPasses == 0 && m_document.m_pStorageState != nullptr)
        m_document.m_pStorageState->EndLoadPass();
}

// The copy caches go first, while the collections and the atom table still exist; their entries
// point at source paths that are atoms of this document. The atoms, being a member, are destroyed
// only after this body has run.
CModelDocument::~CModelDocument() {
    for (auto& pCache : m_copyCaches)
        pCache.reset();
    m_retiredCopies.clear();
    DeleteObjects(m_pItemContainers.get());
    m_pItemContainers.reset();
    DeleteObjects(m_pKind36Elements.get());
    m_pKind36Elements.reset();
    DeleteObjects(m_pTitledDrawings.get());
    m_pTitledDrawings.reset();
    // The map holds bare pointers to the owner names, so the strings are freed before the map
    // itself is reset.
    DeleteNameMapValues<CString>(*m_pMemberNames);
    DeleteObjects(m_pNamedLists.get());
    m_pNamedLists.reset();
    m_pMemberNames.reset();
    DeleteObjects(m_pStringListItems.get());
    m_pStringListItems.reset();
    DeleteObjects(m_pDrawings.get());
    m_pDrawings.reset();
    DeleteObjects(m_pGraphicContainers.get());
    m_pGraphicContainers.reset();
    // The array stores untyped pointers and cannot free what they point at; the cast gives delete
    // the real type. RemoveAll then drops the dead pointers.
    for (int i = m_fonts.GetSize() - 1; i >= 0; --i)
        delete static_cast<LOGFONT*>(m_fonts[i]);
    m_fonts.RemoveAll();
}

void CModelDocument::NotifyChanged(CStatus& status) {
    status.Clear();
    m_bModified = TRUE;
}

int CModelDocument::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_MODEL_DOCUMENT;
}

CModelDocument* CModelDocument::GetDocument(CStatus& status) {
    status.Clear();
    return this;
}

// A document's name as a model object is its path, so it changes when the storage sets a new path.
CString CModelDocument::GetName(CStatus& status) const {
    status.Clear();
    return m_strPathName;
}

CStatus CModelDocument::Open() {
    CDocumentStorage* pStorage = m_pEngine != nullptr ? m_pEngine->GetStorage() : nullptr;
    if (pStorage == nullptr)
        return CStatus(WD_E_NOT_AVAILABLE);
    return pStorage->Open(*this);
}

CStatus CModelDocument::Save() {
    CDocumentStorage* pStorage = m_pEngine != nullptr ? m_pEngine->GetStorage() : nullptr;
    if (pStorage == nullptr)
        return CStatus(WD_E_NOT_AVAILABLE);
    return pStorage->Save(*this);
}

// The path is not touched here: the storage sets it through SetPathName.
CStatus CModelDocument::SaveAs(LPCSTR lpszPathName) {
    CDocumentStorage* pStorage = m_pEngine != nullptr ? m_pEngine->GetStorage() : nullptr;
    if (pStorage == nullptr)
        return CStatus(WD_E_NOT_AVAILABLE);
    return pStorage->SaveAs(*this, lpszPathName);
}

// The counter is raised before use, so a new document starts with N1, then N2. Nothing checks
// whether the name is already taken. The text is static and shared by all documents: the next call
// on any of them overwrites it, so a caller that needs the name for longer must copy it.
const CString& CModelDocument::MakeGeneratedName() {
    static CString s_name;
    ++m_nGeneratedNameCounter;
    s_name.Format("%s%d", s_szGeneratedPrefix, m_nGeneratedNameCounter);
    return s_name;
}

// --- Fonts ---

const LOGFONT* CModelDocument::GetFont(int nIndex) const {
    if (nIndex > 0 && nIndex < m_fonts.GetSize())
        return static_cast<const LOGFONT*>(m_fonts[nIndex]);
    return static_cast<const LOGFONT*>(m_fonts[0]);
}

// Starts at 1, so a font equal to the default one is not reported as index 0, which AddFont
// reserves for an empty face name.
int CModelDocument::FindFont(const LOGFONT& font) const {
    for (int i = 1; i < m_fonts.GetSize(); ++i)
        if (EqualLogFont(*static_cast<const LOGFONT*>(m_fonts[i]), font))
            return i;
    return -1;
}

int16_t CModelDocument::AddFont(const LOGFONT& font) {
    if (font.lfFaceName[0] == 0)
        return 0;
    const int nFound = FindFont(font);
    if (nFound >= 1)
        return static_cast<int16_t>(nFound);
    // Property items and graphic elements keep a font index in 14 bits.
    constexpr int kMaxFonts = 1 << 14;
    // The count includes the default font: at 16384 records the highest index is 16383, the
    // largest that 14 bits can hold.
    if (m_fonts.GetSize() >= kMaxFonts)
        return -1;
    auto* pCopy = new LOGFONT(font);
    // A face name may fill the whole array without a terminator; the stored copy always ends in
    // one.
    pCopy->lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<int16_t>(m_fonts.Add(pCopy));
}

// --- Name atoms ---

const CString* CModelDocument::InternName(LPCSTR lpszName, CStatus& status) {
    status.Clear();
    return m_atoms.Intern(lpszName);
}

int CModelDocument::FindNameAtom(LPCSTR lpszName, CStatus& status) const {
    return m_atoms.Find(lpszName, status);
}

const CString* CModelDocument::GetAtomName(int nIndex, CStatus& status) const {
    return m_atoms.GetAt(nIndex, status);
}

// --- Kind to collection ---

CNameRegistry* CModelDocument::GetCollection(int nKind) const {
    switch (nKind) {
    case WD_KIND_GRAPHIC_CONTAINER:
        return m_pGraphicContainers.get();
    case WD_KIND_STRING_LIST_ITEM:
        return m_pStringListItems.get();
    case WD_KIND_ITEM8:
    case WD_KIND_ITEM_CONTAINER:
        return m_pItemContainers.get();
    case WD_KIND_TITLED_DRAWING:
        return m_pTitledDrawings.get();
    case WD_KIND_NAMED_LIST:
        return m_pNamedLists.get();
    case WD_KIND_DRAWING33:
    case WD_KIND_DRAWING34:
    case WD_KIND_DRAWING35:
    case WD_KIND_DRAWING64:
    case WD_KIND_DRAWING75:
    case WD_KIND_DRAWING76:
        return m_pDrawings.get();
    case WD_KIND_KIND36:
        return m_pKind36Elements.get();
    default:
        return nullptr;
    }
}

DWORD CModelDocument::DuplicateNameStatus(int nKind) {
    switch (nKind) {
    case WD_KIND_GRAPHIC_CONTAINER:
        return 0x80050c9b;
    case WD_KIND_STRING_LIST_ITEM:
        return 0x80050c96;
    case WD_KIND_ITEM8:
    case WD_KIND_ITEM_CONTAINER:
        return 0x80050c98;
    case WD_KIND_TITLED_DRAWING:
        return 0x80050caf;
    case WD_KIND_NAMED_LIST:
        return 0x80050c97;
    case WD_KIND_KIND36:
        return 0x80050c99;
    default:
        return 0x80050c9a; // the drawings
    }
}

// Finds the entry by the name the element reports now. The registry is written out even when it is
// null, which lets a caller tell a kind without a collection from an element without an entry; the
// name is written only when there is a collection.
CNameRegistryEntry* CModelDocument::EntryOf(CModelObject* pElement, CNameRegistry** ppRegistry,
                                            CString* pName) const {
    CStatus status;
    CNameRegistry* pRegistry = GetCollection(pElement->GetKind(status));
    if (ppRegistry != nullptr)
        *ppRegistry = pRegistry;
    if (pRegistry == nullptr)
        return nullptr;
    const CString name = pElement->GetName(status);
    if (pName != nullptr)
        *pName = name;
    return pRegistry->Lookup(name);
}

// --- Renaming and change marking ---

void CModelDocument::RenameElement(CStatus& status, CModelObject* pElement, const CString& newName) {
    status.Clear();
    m_bModified = TRUE;
    CStatus s;
    const int nKind = pElement->GetKind(s);
    CNameRegistry* pRegistry = GetCollection(nKind);
    if (pRegistry == nullptr)
        return;
    const CString oldName = pElement->GetName(s);
    if (oldName.Compare(newName) == 0)
        return;
    status = CheckElementName(nKind, newName);
    if (status.IsFailure())
        return;
    CNameRegistryEntry* pOld = pRegistry->Lookup(oldName);
    // The element's own entry does not make the new name a duplicate: a rename that changes only
    // the letter case moves the entry to the new spelling.
    CNameRegistryEntry* pTaken = pRegistry->Find(newName, s, TRUE);
    if (pTaken != nullptr && pTaken != pOld) {
        status = DuplicateNameStatus(nKind);
        return;
    }
    // Reached only when the new name finds the element's own entry: "Plan" to "PLAN" rekeys that
    // entry and leaves no deleted one behind.
    if (pTaken != nullptr) {
        pRegistry->RekeyEntry(pOld, newName);
        pOld->changed = 1;
        pOld->touched = 1;
        pOld->deleted = 0;
    } else {
        // A deleted entry whose name differs from the new one only in case is reused, so that
        // the registry does not refuse the name once the old entry is retired.
        pRegistry->ReuseDeletedNoCase(newName);
        int16_t nStored = 0;
        // For "Plan" to "Roof" the old entry stays as a deleted one and "Roof" gets a new entry.
        // The stored flag is carried over to it, so IsStored gives the same answer after the
        // rename.
        if (pOld != nullptr) {
            pOld->MarkDeleted();
            nStored = pOld->stored;
        }
        CNameRegistryEntry* pNew = pRegistry->Add(newName, pElement, s);
        if (pNew == nullptr) { // cannot happen after the checks above; keep the element entered
            if (pOld != nullptr) {
                pOld->deleted = 0;
                pOld->object = pElement;
            }
            status = DuplicateNameStatus(nKind);
            return;
        }
        pNew->changed = 1;
        pNew->touched = 1;
        pNew->stored = nStored;
        pNew->deleted = 0;
    }
    pElement->SetCollectionName(newName);

    // Member names map to the name of their owner list, so each value equal to the old name is
    // rewritten in place; the keys stay as they are. This relies on oldName being a copy taken
    // before the element was renamed.
    if (nKind == WD_KIND_NAMED_LIST) {
        for (const auto& entry : m_pMemberNames->Entries<CString>())
            if (entry.pValue->Compare(oldName) == 0)
                *entry.pValue = newName;
    }
    // Runs last, when registry, element and member names already agree on the new name. A failure
    // it reports reaches the caller, but the rename is not undone here.
    pElement->OnCollectionRename(status, oldName);
}

BOOL CModelDocument::IsPending(CModelObject* pElement, CStatus& status) const {
    status.Clear();
    CNameRegistryEntry* pEntry = EntryOf(pElement, nullptr, nullptr);
    return pEntry != nullptr && pEntry->changed;
}

// Unlike IsPending, which answers FALSE with status 0 for a kind without a collection, this one
// reports such a kind as an error.
BOOL CModelDocument::IsStored(CModelObject* pElement, CStatus& status) const {
    status.Clear();
    CNameRegistry* pRegistry = nullptr;
    CNameRegistryEntry* pEntry = EntryOf(pElement, &pRegistry, nullptr);
    if (pRegistry == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return FALSE;
    }
    return pEntry != nullptr && pEntry->stored;
}

// A pending container that is not in memory cannot hold unsaved items: it is passed over, and the
// walk goes on to the containers after it.
BOOL CModelDocument::HasUnsavedChanges(CStatus& status) {
    status.Clear();
    if (!m_bModified)
        return FALSE;
    for (CNameRegistry* pRegistry : {m_pTitledDrawings.get(), m_pStringListItems.get(), m_pNamedLists.get(),
                                     m_pDrawings.get(), m_pGraphicContainers.get(), m_pKind36Elements.get()})
        if (pRegistry->AnyFlagged())
            return TRUE;
    // For the other collections a flagged entry is enough. Here a changed entry counts when it is
    // deleted, or when its kind 9 container is in memory and says it has pending items.
    POSITION pos = m_pItemContainers->GetStartPosition();
    CStatus s;
    while (CNameRegistryEntry* pEntry = m_pItemContainers->IterNext(pos, s)) {
        if (!pEntry->changed)
            continue;
        if (pEntry->deleted)
            return TRUE;
        if (pEntry->object == nullptr)
            continue;
        if (pEntry->object->GetKind(s) == WD_KIND_ITEM_CONTAINER && pEntry->object->HasPendingItems(s))
            return TRUE;
    }
    return FALSE;
}
