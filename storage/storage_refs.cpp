#include "storage/storage_refs.h"

#include "dbcore/document/document_storage.h"
#include "dbcore/document/model_document.h"
#include "platform/ole/ole_string.h"

#include <memory>
#include <string>

namespace wd_storage {

namespace {

constexpr DWORD kLoadMode = STGM_READ | STGM_SHARE_DENY_WRITE;

bool Wide(LPCSTR lpszName, std::u16string& rWide) {
    return lpszName != nullptr && Utf8ToUtf16(lpszName, rWide);
}

} // namespace

CDesignFileState& DesignFileStateOf(CModelDocument& document) {
    auto* pState = dynamic_cast<CDesignFileState*>(document.GetStorageState());
    if (pState == nullptr) {
        auto pNew = std::make_unique<CDesignFileState>();
        pState = pNew.get();
        document.SetStorageState(std::move(pNew));
    }
    return *pState;
}

HRESULT OpenSubStorage(IStorage* pParent, LPCSTR lpszName, DWORD grfMode, CRef<IStorage>& rResult) {
    std::u16string wide;
    if (!Wide(lpszName, wide))
        return STG_E_INVALIDNAME;
    return pParent->OpenStorage(wide.c_str(), nullptr, grfMode, nullptr, 0, rResult.Out());
}

HRESULT CreateSubStorage(IStorage* pParent, LPCSTR lpszName, DWORD grfMode, CRef<IStorage>& rResult) {
    std::u16string wide;
    if (!Wide(lpszName, wide))
        return STG_E_INVALIDNAME;
    return pParent->CreateStorage(wide.c_str(), grfMode, 0, 0, rResult.Out());
}

HRESULT DestroyElementNamed(IStorage* pParent, LPCSTR lpszName) {
    std::u16string wide;
    if (!Wide(lpszName, wide))
        return STG_E_INVALIDNAME;
    return pParent->DestroyElement(wide.c_str());
}

HRESULT OpenDesignFileForLoad(LPCSTR lpszPath, CRef<IStorage>& rRoot) {
    return StgOpenStorage(lpszPath, nullptr, kLoadMode, nullptr, 0, rRoot.Out());
}

HRESULT OpenDesignFileForLoad(CModelDocument& document, CRef<IStorage>& rRoot) {
    CDesignFileState& kept = DesignFileStateOf(document);
    if (!document.InLoadPass())
        return kept.file.OpenStorage(document.GetPathName(), kLoadMode, rRoot.Out());
    // A pass's loads follow one another, so its root is free between them. A load inside another
    // load of the pass (the root's count is more than the pass's and that load's) opens its own,
    // so that no two loads hold one collection's storage open together (the kept file, lent to the pass,
    // gives it one by the path).
    CRef<IStorage>& passRoot = kept.passRoot;
    if (passRoot) {
        if (passRoot->AddRef() == 2) {
            *rRoot.Out() = passRoot.Get();
            return S_OK;
        }
        passRoot->Release();
        return kept.file.OpenStorage(document.GetPathName(), kLoadMode, rRoot.Out());
    }
    const HRESULT hr = kept.file.OpenStorage(document.GetPathName(), kLoadMode, rRoot.Out());
    if (SUCCEEDED(hr)) {
        rRoot->AddRef();
        *passRoot.Out() = rRoot.Get();
    }
    return hr;
}

} // namespace wd_storage
