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

// The design file a document keeps open between its loads.
class CKeptDesignFile final : public CDocumentStorageState {
public:
    WdKeptFile file;
};

} // namespace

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
    auto* pKept = dynamic_cast<CKeptDesignFile*>(document.GetStorageState());
    if (pKept == nullptr) {
        auto pNew = std::make_unique<CKeptDesignFile>();
        pKept = pNew.get();
        document.SetStorageState(std::move(pNew));
    }
    return pKept->file.OpenStorage(document.GetPathName(), kLoadMode, rRoot.Out());
}

} // namespace wd_storage
