// Small helpers of the storage code over platform/ole: an owning reference to an interface
// object, and the open and create calls with the program's UTF-8 element names.
#pragma once

#include "dbcore/document/document_storage.h"
#include "platform/ole/storage.h"
#include "platform/win/types.h"

#include <string>
#include <unordered_map>
#include <utility>

class CModelDocument;

namespace wd_storage {

// Holds one reference; releases it when it goes.
template <class T>
class CRef {
public:
    CRef() = default;
    explicit CRef(T* p) : m_p(p) {}
    ~CRef() { Reset(); }
    CRef(const CRef&) = delete;
    CRef& operator=(const CRef&) = delete;
    CRef(CRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For the calls that hand out a new reference.
    T** Out() {
        Reset();
        return &m_p;
    }
    void Reset() {
        if (m_p != nullptr)
            std::exchange(m_p, nullptr)->Release();
    }

private:
    T* m_p = nullptr;
};

// The element names are UTF-8 texts; a name that is no well-formed UTF-8 gives
// STG_E_INVALIDNAME.
HRESULT OpenSubStorage(IStorage* pParent, LPCSTR lpszName, DWORD grfMode, CRef<IStorage>& rResult);
HRESULT CreateSubStorage(IStorage* pParent, LPCSTR lpszName, DWORD grfMode, CRef<IStorage>& rResult);
HRESULT DestroyElementNamed(IStorage* pParent, LPCSTR lpszName);
// What the design-file storage keeps of an open document between its calls: the file its loads
// read through, the root of a load pass, and what the file's directory says of the stored item containers,
// taken once when first asked for and forgotten by a save.
class CDesignFileState final : public CDocumentStorageState {
public:
    void EndLoadPass() override { passRoot.Reset(); }

    WdKeptFile file;
    // The root a load pass holds open.
    CRef<IStorage> passRoot;
    // Per container stored as a sub-storage (by its object name): whether its item storage holds
    // any element. Filled when bContainersListed is set; a container it lacks is not known.
    std::unordered_map<std::string, bool> containerHoldsItems;
    bool bContainersListed = false;

    void ForgetContainers() {
        containerHoldsItems.clear();
        bContainersListed = false;
    }
};
// The document's state, made on first use.
CDesignFileState& DesignFileStateOf(CModelDocument& document);

// The design file at the path, read-only with writers denied (what on-demand loads open).
HRESULT OpenDesignFileForLoad(LPCSTR lpszPath, CRef<IStorage>& rRoot);
// The same of the document's file, through the descriptor the document keeps open from its first
// such open to its close (WdKeptFile): a load then neither looks the path up nor opens the file.
HRESULT OpenDesignFileForLoad(CModelDocument& document, CRef<IStorage>& rRoot);

} // namespace wd_storage
