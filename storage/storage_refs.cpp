#include "storage/storage_refs.h"

#include "platform/ole/ole_string.h"

#include <string>

namespace wd_storage {

namespace {

bool Wide(LPCSTR lpszName, std::u16string& rWide) {
    return lpszName != nullptr && Utf8ToUtf16(lpszName, rWide);
}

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
    return StgOpenStorage(lpszPath, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, rRoot.Out());
}

} // namespace wd_storage
