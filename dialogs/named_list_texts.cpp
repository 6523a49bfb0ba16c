#include "dialogs/named_list_texts.h"

#include <array>

namespace {

constexpr std::array<UINT, kNamedListItemNameCount> kStringIds = {3402, 3401, 3494, 6285, 6286,
                                                                  6287, 6288, 6289, 6290};

std::array<CString, kNamedListItemNameCount>& Names() {
    static std::array<CString, kNamedListItemNameCount> s_names;
    return s_names;
}

} // namespace

void LoadNamedListItemNames() {
    for (size_t i = 0; i < kStringIds.size(); ++i)
        Names()[i].LoadString(kStringIds[i]);
}

const CString& GetNamedListItemName(NamedListItemName nName) {
    return Names()[static_cast<size_t>(nName)];
}
