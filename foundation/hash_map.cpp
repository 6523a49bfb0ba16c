#include "foundation/hash_map.h"

#include "foundation/app_exception.h"

#include <cstring>

namespace wd_hash {

uint32_t TextKeyTraits::Hash(LPCSTR key, uint32_t tableSize) {
    if (key == nullptr)
        return 0;
    return HashText(key, std::strlen(key)) % tableSize;
}

uint64_t TextKeyTraits::IndexKey(LPCSTR key) {
    return key == nullptr ? 0 : HashText(key, std::strlen(key));
}

bool TextKeyTraits::Equal(const CString& stored, LPCSTR key) {
    return std::strcmp(stored, key != nullptr ? key : "") == 0;
}

void ThrowCountLimit() {
    ThrowStatusException(CStatus(WD_E_INVALID_ARG));
}

} // namespace wd_hash
