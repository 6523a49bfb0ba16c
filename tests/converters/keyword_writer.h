// Keyword files made from a generated design, for the import's tests, fuzz seeds and benchmarks:
// every placed package renamed by its base name (a unit keeps its suffix) and its first two pins
// swapped; the inverse file renames back and swaps again, which gives the design back.
#pragma once

#include "converters/common/property_text.h"
#include "dbcore/document/doc_enumerator.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"

#include <set>
#include <string>
#include <vector>

namespace wd_kw_test {

struct CItemPins {
    std::string name;      // the package's base name (property 3401)
    std::string firstPins; // its first two pins by number (or quoted name), a blank between
};

// The packages of the tree's container sheets, each once, in walk order.
inline std::vector<CItemPins> CollectItems(CDesignTreeDoc& tree) {
    std::vector<CItemPins> items;
    std::set<std::string> seen;
    CTypedEnumerator pages(&tree, 3);
    while (CModelObject* pPage = pages.Next()) {
        CStatus status;
        auto pItems = CreateArrayIterator(pPage, status);
        while (CModelObject* pObject = pItems != nullptr ? pItems->Next(status) : nullptr) {
            auto* pItem = dynamic_cast<CElementItem*>(pObject);
            if (pItem == nullptr)
                continue;
            const std::string base = GetPropertyTextById(pItem, 3401, status).GetString();
            CChildIter pins(pItem, FALSE);
            CPin* pFirst = pins.NextPin(status);
            CPin* pSecond = pins.NextPin(status);
            if (base.empty() || pFirst == nullptr || pSecond == nullptr || !seen.insert(base).second)
                continue;
            // By number where the pins have numbers, else by their names, quoted.
            std::string first = GetPropertyTextById(pFirst, 3496, status).GetString();
            std::string second = GetPropertyTextById(pSecond, 3496, status).GetString();
            if (first.empty() || second.empty()) {
                first = "'" + std::string(GetPropertyTextById(pFirst, 3495, status).GetString()) + "'";
                second = "'" + std::string(GetPropertyTextById(pSecond, 3495, status).GetString()) + "'";
            }
            items.push_back({base, first + " " + second});
        }
    }
    return items;
}

inline std::string WriteRenamesAndSwaps(const std::vector<CItemPins>& items, bool bInverse) {
    std::string file = "; made from the design\n";
    for (const CItemPins& item : items) {
        const std::string renamed = "N" + item.name;
        file += bInverse ? "RENAME " + renamed + " " + item.name + "\n"
                         : "RENAME " + item.name + " " + renamed + "\n";
        file += "SWAP " + (bInverse ? renamed : item.name) + " " + item.firstPins + "\n";
    }
    return file;
}

} // namespace wd_kw_test
