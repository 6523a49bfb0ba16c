#include "storage/design_hierarchy.h"

#include "connect/design_nets.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "dbcore/document/alt_format_document.h"
#include "storage/design_file_layout.h"
#include "storage/storage_refs.h"
#include "storage/stream_io.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace wd_storage;
using namespace wd_design_file;

namespace {

constexpr DWORD WD_E_FILE_NOT_FOUND = 0x80050c8f;

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

CDesignHierarchy::CDesignHierarchy(CAltFormatDocument& document) : m_document(document) {}

// The design nets refer to the tree's mirrors: they go first.
CDesignHierarchy::~CDesignHierarchy() {
    CStatus ignored;
    FreeNets(ignored);
    m_pTop.reset();
}

CInstanceItem* CDesignHierarchy::NewTopInstance() {
    return new CInstanceItem(&m_document, nullptr, 0);
}

CChildItem* CDesignHierarchy::GetTopInstance() const {
    return m_pTop.get();
}

// --- The hierarchy stream ---

// Reading the stored user data is no change of the design: the document's flags stay as they
// were before the read.
void CDesignHierarchy::LoadStoredHierarchy(CStatus& status) {
    status.Clear();
    // A stream marked for removal is no longer the document's, though the file still holds it.
    if (m_document.IsStoredHierarchyRemoved())
        return;
    const BOOL bModified = m_document.IsModified();
    const BOOL bInstanceData = m_document.IsInstanceDataChanged();
    status = RunCatching([&] {
        CRef<IStorage> root;
        const HRESULT hr = OpenDesignFileForLoad(m_document, root);
        if (hr == STG_E_FILENOTFOUND)
            return CStatus();
        if (FAILED(hr))
            return CStatus().FromStorageError(hr);
        std::vector<BYTE> bytes;
        CStatus read = ReadWholeStream(root.Get(), kHierarchyStream, bytes);
        if (read.GetCode() == WD_E_FILE_NOT_FOUND)
            return CStatus();
        if (read.IsFailure())
            return read;
        root.Reset();
        if (m_pTop == nullptr)
            m_pTop.reset(NewTopInstance());
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CStatus loaded;
        m_pTop->LoadTree(loaded, &file);
        return loaded;
    });
    m_document.SetModifiedFlag(bModified);
    m_document.SetInstanceDataChanged(bInstanceData);
}

void CDesignHierarchy::ReloadStoredHierarchy(CStatus& status) {
    status.Clear();
    if (m_document.GetMainItem() == nullptr) {
        status = WD_E_NO_MAIN_ITEM;
        return;
    }
    // Unlike a first read, a reload needs the file: one that is gone gives no empty tree.
    {
        CRef<IStorage> root;
        const HRESULT hr = OpenDesignFileForLoad(m_document, root);
        if (FAILED(hr)) {
            status = CStatus().FromStorageError(hr);
            return;
        }
    }
    const BOOL bModified = m_document.IsModified();
    const BOOL bInstanceData = m_document.IsInstanceDataChanged();
    const BOOL bBuilt = m_document.IsHierarchyBuilt();
    // The stream is read into a tree of its own; the old tree stays whole (and the nets with it)
    // until the new one is built.
    std::unique_ptr<CInstanceItem> pKept = std::move(m_pTop);
    LoadStoredHierarchy(status);
    if (!status.IsFailure()) {
        if (m_pTop == nullptr)
            m_pTop.reset(NewTopInstance());
        BuildHierarchy(status);
    }
    if (status.IsFailure()) {
        m_pTop = std::move(pKept);
        m_document.SetModifiedFlag(bModified);
        m_document.SetInstanceDataChanged(bInstanceData);
        m_document.SetHierarchyBuilt(bBuilt);
        return;
    }
    // What the file holds is what the document is now.
    m_document.SetInstanceDataChanged(FALSE);
    m_document.SetModifiedFlag(bModified);
}

void CDesignHierarchy::SaveStoredHierarchy(CStatus& status, IStorage* pRoot) {
    status.Clear();
    if (m_pTop == nullptr) {
        // The stream copied from the previous file stays, unless it was removed.
        if (m_document.IsStoredHierarchyRemoved()) {
            const HRESULT hr = DestroyElementNamed(pRoot, kHierarchyStream);
            if (FAILED(hr) && hr != STG_E_FILENOTFOUND)
                status.FromStorageError(hr);
        }
        return;
    }
    status = WriteStream(pRoot, kHierarchyStream, [&](CFile* pStream) {
        CStatus saved;
        m_pTop->SaveTree(saved, pStream);
        return saved;
    });
}

// --- The tree ---

void CDesignHierarchy::BuildHierarchy(CStatus& status) {
    const BOOL bInstanceData = m_document.IsInstanceDataChanged();
    if (m_pNets != nullptr)
        FreeNets(status);
    status.Clear();
    if (m_document.GetMainItem() == nullptr) {
        status = WD_E_NO_MAIN_ITEM;
        return;
    }
    if (m_pTop == nullptr) {
        LoadStoredHierarchy(status);
        if (status.IsFailure())
            return;
    }
    // The previous tree: the one in memory, the one read from the stream, or an empty one.
    if (m_pTop == nullptr)
        m_pTop.reset(NewTopInstance());
    if (m_pItems == nullptr)
        m_pItems = std::make_unique<CItemMap>();

    auto pItems = std::make_unique<CItemMap>();
    // Sized for the tree last built, which an unload leaves the count of.
    pItems->reserve(std::max(m_pItems->size(), m_nLastItemCount));
    std::unique_ptr<CInstanceItem> pNew(NewTopInstance());
    (*pItems)[pNew->GetNumber()] = pNew.get();
    m_pRegistering = pItems.get();
    {
        // The build loads the definitions of the design's instances one after another.
        CModelDocument::CLoadPass pass(m_document);
        pNew->Build(status);
    }
    if (status >= 0)
        m_pTop->MergeFrom(status, pNew.get());
    m_pRegistering = nullptr;
    // A failed build or merge keeps the previous tree, its item map and its user data.
    if (status.IsFailure()) {
        pNew.reset();
        m_document.SetInstanceDataChanged(bInstanceData);
        return;
    }
    CStatus ignored;
    pNew->ReleaseIndexes(ignored);
    m_pTop = std::move(pNew);
    m_pItems = std::move(pItems);
    m_document.NoteHierarchyReplaced();
    m_nLastItemCount = m_pItems->size();
    m_document.SetInstanceDataChanged(bInstanceData);
    m_document.SetHierarchyBuilt(TRUE);
    status.Clear();
}

void CDesignHierarchy::Unload(CStatus& status) {
    FreeNets(status);
    if (m_pTop != nullptr)
        m_document.NoteHierarchyReplaced();
    m_pTop.reset();
    if (m_pItems != nullptr)
        m_pItems->clear();
    status.Clear();
}

BOOL CDesignHierarchy::RegisterItem(CChildItem* pNode) {
    if (m_pRegistering != nullptr) {
        (*m_pRegistering)[pNode->GetNumber()] = pNode;
        return TRUE;
    }
    if (m_pItems == nullptr)
        m_pItems = std::make_unique<CItemMap>();
    (*m_pItems)[pNode->GetNumber()] = pNode;
    return TRUE;
}

CChildItem* CDesignHierarchy::LookupItem(int32_t nNumber, CStatus& status) const {
    if (m_pItems != nullptr) {
        auto it = m_pItems->find(nNumber);
        if (it != m_pItems->end())
            return it->second;
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

// --- Paths ---

// A component runs up to the separator. After a separator, white space is passed over and the
// rest of the path ends at the next white space. An empty component names no instance.
CInstanceItem* CDesignHierarchy::FindInstance(LPCSTR lpszPath, char cSeparator, bool bByMaster,
                                              BOOL bUseOverride, CStatus& status) {
    status.Clear();
    if (m_pItems == nullptr) {
        BuildHierarchy(status);
        if (status.IsFailure())
            return nullptr;
    }
    CInstanceItem* pCurrent = m_pTop.get();
    if (pCurrent == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    CString rest(lpszPath);
    for (;;) {
        const int nSeparator = rest.Find(cSeparator);
        const CString component = nSeparator < 0 ? rest : rest.Left(nSeparator);
        CString next;
        if (nSeparator >= 0) {
            int nStart = nSeparator + 1;
            while (nStart < rest.GetLength() && IsBlank(rest[nStart]))
                ++nStart;
            int nEnd = nStart;
            while (nEnd < rest.GetLength() && !IsBlank(rest[nEnd]))
                ++nEnd;
            next = rest.Mid(nStart, nEnd - nStart);
        }
        if (component.IsEmpty()) {
            status = WD_E_NOT_FOUND;
            return nullptr;
        }
        CStatus lookup;
        CInstanceItem* pChild = bByMaster ? pCurrent->FindChildByMasterName(component, lookup)
                                          : pCurrent->FindChildByName(component, bUseOverride, lookup);
        if (next.IsEmpty()) {
            // The last component: found or not, the look-up succeeded.
            status.Clear();
            return pChild;
        }
        if (pChild == nullptr) {
            status = lookup.IsFailure() ? lookup : CStatus(WD_E_NOT_FOUND);
            return nullptr;
        }
        pCurrent = pChild;
        rest = next;
    }
}

CChildItem* CDesignHierarchy::FindInstanceByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status) {
    return FindInstance(lpszPath, cSeparator, true, FALSE, status);
}

CChildItem* CDesignHierarchy::FindInstanceByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                                 CStatus& status) {
    return FindInstance(lpszPath, cSeparator, false, bUseOverride, status);
}

CInstanceItem* CDesignHierarchy::InstanceOfMirrorPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                                      CString& rLast, CStatus& status) {
    status.Clear();
    const CString path(lpszPath);
    const int nSeparator = path.ReverseFind(cSeparator);
    if (nSeparator < 0) {
        rLast = path;
        if (m_pTop == nullptr || !m_document.IsHierarchyBuilt()) {
            BuildHierarchy(status);
            if (status.IsFailure())
                return nullptr;
        }
        return m_pTop.get();
    }
    rLast = path.Mid(nSeparator + 1);
    CInstanceItem* pInstance = FindInstance(path.Left(nSeparator), cSeparator, false, bUseOverride, status);
    if (pInstance == nullptr && status >= 0)
        status = WD_E_NOT_FOUND;
    return status.IsFailure() ? nullptr : pInstance;
}

CChildItem* CDesignHierarchy::FindNetMirrorByPath(LPCSTR lpszPath, char cSeparator, CStatus& status) {
    CString last;
    CInstanceItem* pInstance = InstanceOfMirrorPath(lpszPath, cSeparator, FALSE, last, status);
    return pInstance != nullptr ? pInstance->FindNetMirrorByName(last, status) : nullptr;
}

CChildItem* CDesignHierarchy::FindPinMirrorByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                                  CStatus& status) {
    CString last;
    CInstanceItem* pInstance = InstanceOfMirrorPath(lpszPath, cSeparator, bUseOverride, last, status);
    return pInstance != nullptr ? pInstance->FindMirrorByName(last, status) : nullptr;
}

CChildItem* CDesignHierarchy::FindPinMirrorByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status) {
    const CString path(lpszPath);
    const int nSeparator = path.ReverseFind(cSeparator);
    if (nSeparator < 0) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    CInstanceItem* pInstance = FindInstance(path.Left(nSeparator), cSeparator, true, FALSE, status);
    if (pInstance == nullptr) {
        if (status >= 0)
            status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return pInstance->FindMirrorByName(path.Mid(nSeparator + 1), status);
}

// --- Design nets ---

void CDesignHierarchy::BuildNets(CStatus& status) {
    status.Clear();
    // A failed build keeps the previous tree (or an empty one) without the built flag: nets over
    // it would be stale, so the tree is built again first, and a failure leaves no nets.
    if (m_pTop == nullptr || !m_document.IsHierarchyBuilt()) {
        BuildHierarchy(status);
        if (status.IsFailure())
            return;
    } else if (m_pNets != nullptr) {
        return;
    }
    m_pNets = std::make_unique<CDesignNets>(&m_document);
    // A level whose nets could not be built is reported; the joins made stay.
    CStatus built;
    m_pNets->Build(built, m_pTop.get());
    CNameMap seen(10);
    size_t nPosition = 0;
    while (CMultiObject* pNet = m_pNets->Next(nPosition)) {
        CMirroredValue* pFirst = pNet->GetFirstMember();
        const CNameValueItem* pItem = CMultiObject::NetItemOf(pFirst);
        const CString name = pItem != nullptr ? pItem->GetNameRef() : CString();
        CString upper(name);
        upper.MakeUpper();
        CMirroredValue* pGlobal = nullptr;
        // The name's entry ends on the mirror entered last, which a global net spanning several
        // instances holds among its members, not as its first one.
        if (m_pNets->GetGlobalNames().Lookup(upper, pGlobal) && pGlobal != nullptr &&
            pGlobal->GetDesignNet() == pNet)
            pNet->SetState(pNet->GetState() | CMultiObject::STATE_GLOBAL);
        void* pSeen = nullptr;
        if (seen.Lookup(name, pSeen))
            pNet->SetState(pNet->GetState() & ~CMultiObject::STATE_PLAIN_NAME);
        else
            seen.SetAt(name, pNet);
    }
    status = built;
}

void CDesignHierarchy::FreeNets(CStatus& status) {
    m_pNets.reset();
    status.Clear();
}

void CDesignHierarchy::MergeNets(CStatus& status, CModelObject* pSurvivor, CModelObject* pAbsorbed) {
    auto* pKept = dynamic_cast<CMultiObject*>(pSurvivor);
    auto* pGone = dynamic_cast<CMultiObject*>(pAbsorbed);
    if (m_pNets == nullptr || pKept == nullptr || pGone == nullptr) {
        status = WD_E_NOT_FOUND;
        return;
    }
    m_pNets->MergeNets(status, pKept, pGone);
}

CModelObject* CDesignHierarchy::NextNet(size_t& rPosition, BOOL bGlobalOnly) const {
    if (m_pNets == nullptr)
        return nullptr;
    while (CMultiObject* pNet = m_pNets->Next(rPosition))
        if (!bGlobalOnly || (pNet->GetState() & CMultiObject::STATE_GLOBAL) != 0)
            return pNet;
    return nullptr;
}

CModelObject* CDesignHierarchy::FindNet(int32_t nFirstMember, CStatus& status) const {
    if (m_pNets == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return m_pNets->Find(nFirstMember, status);
}

CChildItem* CDesignHierarchy::FindGlobalName(LPCSTR lpszName) const {
    CString upper(lpszName);
    upper.MakeUpper();
    CMirroredValue* pMirror = nullptr;
    if (m_pNets == nullptr || !m_pNets->GetGlobalNames().Lookup(upper, pMirror))
        return nullptr;
    return pMirror;
}
