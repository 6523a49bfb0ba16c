// What the archive fuzz target reads and its seed writer writes: a sequence of items, each a
// selector byte and then what it selects, all through one CArchive (so object and class indexes
// run across the items):
//   0 a node (CFuzzNode) by object tag      1 a string           2 a count and the bytes it counts
//   3 a class tag                           4..9 a collection read in place (CStringArray,
//   10 an object of any kind listed here    CByteArray, CWordArray, CDWordArray, CStringList,
//      (a back-reference is kept as one)    CMapStringToString)
// A node holds a word, a string and a counted list of child objects, each a selector of its class
// and an object tag; it owns its children and refuses a child that is a back-reference, so every
// object has one owner and nothing is left behind when a read fails.
#pragma once

#include "platform/afx/afx.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wd_fuzz {

using Bytes = std::vector<uint8_t>;

enum EItem : uint8_t {
    kNode,
    kString,
    kCount,
    kClass,
    kStringArray,
    kByteArray,
    kWordArray,
    kDWordArray,
    kStringList,
    kStringMap,
    kObject,
    kItemKinds
};

// The class an object selector names (kNode and the collections), else null.
const CRuntimeClass* ClassOfItem(uint8_t nItem);

class CFuzzNode : public CObject {
    DECLARE_SERIAL(CFuzzNode)
public:
    CFuzzNode() = default;
    void Serialize(CArchive& ar) override;

    WORD m_value = 0;
    CString m_text;
    std::vector<std::unique_ptr<CObject>> m_children; // null children are kept as such
};

struct CItem {
    uint8_t nItem = kNode;
    std::unique_ptr<CObject> pObject;    // nodes, collections and owned objects
    const CObject* pReference = nullptr; // an object item that was a back-reference
    CString text;
    uint64_t nCount = 0;
    std::string counted; // the bytes a count item counts: a count is bounded by what follows it
    const CRuntimeClass* pClass = nullptr;
};

class CItems {
public:
    // Reads items until the data ends or one is refused (m_bRefused; a refusal is always a
    // CArchiveException, anything else goes on to the caller).
    void Load(const uint8_t* pData, size_t nSize);
    Bytes Store() const;
    // A canonical text of every item: equal texts are equal items (map contents sorted, a
    // back-reference shown by the position of the object it names).
    std::string Dump() const;
    bool HoldsMap() const;

    std::vector<CItem> m_items;
    bool m_bRefused = false;
};

} // namespace wd_fuzz
