/*
 * Loads a run of bytes into items, stores the items back as bytes and renders them as text for
 * comparison. Load and Store mirror each other, as do the two halves of the node's Serialize: a
 * field added or moved in one must follow in the other. An item either owns its object or borrows
 * one that an earlier item owns, so the order of the items matters to storing and dumping alike.
 */
#include "fuzz/archive_items.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

namespace wd_fuzz {

IMPLEMENT_SERIAL(CFuzzNode, CObject, 1)

namespace {

// The selectors of objects, in the order an object item's class byte picks them.
constexpr uint8_t kObjectItems[] = {kNode,       kStringArray, kByteArray, kWordArray,
                                    kDWordArray, kStringList,  kStringMap};

// Inverse of ClassOfItem, found by trying the selectors in order; those without a class (string,
// count, class tag, object) are passed over.
uint8_t ItemOfObject(const CObject* pObject) {
    for (uint8_t n = 0; n < kItemKinds; ++n)
        if (const CRuntimeClass* pClass = ClassOfItem(n); pClass != nullptr && pObject->IsKindOf(pClass))
            return n;
    return kNode;
}

// Reads an object tag of the class the selector names; a back-reference is refused.
std::unique_ptr<CObject> ReadOwned(CArchive& ar, uint8_t nItem) {
    const CRuntimeClass* pClass = ClassOfItem(nItem);
    // A selector such as 1 (a string) names no class, so there would be nothing to check the
    // object's tag against.
    if (pClass == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    CObject* pObject = ar.ReadObject(pClass);
    // A shared object already has an owner, and a second unique_ptr would delete it twice, so this
    // test comes before the pointer is wrapped. A null object passes and becomes an empty pointer.
    if (pObject != nullptr && ar.IsObjectShared(pObject))
        AfxThrowArchiveException(CArchiveException::badIndex);
    return std::unique_ptr<CObject>(pObject);
}

class CDumper {
public:
    void Object(const CObject* pObject) {
        if (pObject == nullptr) {
            m_text += "null;";
            return;
        }
        // The number is the map's size before the insertion, given before the children are
        // visited: a root gets 0, its first child 1, that child's first child 2. Numbers stand in
        // for addresses, which differ from one load to the next.
        m_numbers.emplace(pObject, static_cast<int>(m_numbers.size()));
        if (auto* p = dynamic_cast<const CFuzzNode*>(pObject)) {
            m_text += "node " + std::to_string(p->m_value) + " " + Text(p->m_text) + " [";
            for (const auto& pChild : p->m_children)
                Object(pChild.get());
            m_text += "];";
        } else {
            Collection(pObject);
        }
    }
    void Collection(const CObject* pObject) {
        m_text += pObject->GetRuntimeClass()->m_lpszClassName;
        m_text += " [";
        if (auto* p = dynamic_cast<const CStringArray*>(pObject)) {
            for (int i = 0; i < p->GetSize(); ++i)
                m_text += Text(p->GetAt(i)) + ",";
        } else if (auto* p = dynamic_cast<const CByteArray*>(pObject)) {
            for (int i = 0; i < p->GetSize(); ++i)
                m_text += std::to_string(p->GetAt(i)) + ",";
        } else if (auto* p = dynamic_cast<const CWordArray*>(pObject)) {
            for (int i = 0; i < p->GetSize(); ++i)
                m_text += std::to_string(p->GetAt(i)) + ",";
        } else if (auto* p = dynamic_cast<const CDWordArray*>(pObject)) {
            for (int i = 0; i < p->GetSize(); ++i)
                m_text += std::to_string(p->GetAt(i)) + ",";
        } else if (auto* p = dynamic_cast<const CStringList*>(pObject)) {
            for (POSITION pos = p->GetHeadPosition(); pos != nullptr;)
                m_text += Text(p->GetNext(pos)) + ",";
        } else if (auto* p = dynamic_cast<const CMapStringToString*>(pObject)) {
            std::vector<std::pair<std::string, std::string>> pairs;
            for (POSITION pos = p->GetStartPosition(); pos != nullptr;) {
                CString key, value;
                p->GetNextAssoc(pos, key, value);
                pairs.emplace_back(Text(key), Text(value));
            }
            // The map's own iteration order may differ between two maps with equal contents.
            std::sort(pairs.begin(), pairs.end());
            for (const auto& [key, value] : pairs)
                m_text += key + "=" + value + ",";
        }
        m_text += "];";
    }
    // Finds a number only if the object was dumped earlier through the same dumper; otherwise the
    // text shows a question mark.
    void Reference(const CObject* pObject) {
        auto it = m_numbers.find(pObject);
        m_text += "ref " + (it != m_numbers.end() ? std::to_string(it->second) : std::string("?")) + ";";
    }
    // The length prefix keeps neighbouring strings apart: the single string "a,b" gives 3:a,b
    // while "a" and "b" give 1:a,1:b. Passing the length also keeps embedded zero bytes.
    static std::string Text(const CString& text) {
        return std::to_string(text.GetLength()) + ":" + std::string(text.GetString(), text.GetLength());
    }

    std::string m_text;

private:
    std::map<const CObject*, int> m_numbers;
};

} // namespace

const CRuntimeClass* ClassOfItem(uint8_t nItem) {
    switch (nItem) {
    case kNode:
        return RUNTIME_CLASS(CFuzzNode);
    case kStringArray:
        return RUNTIME_CLASS(CStringArray);
    case kByteArray:
        return RUNTIME_CLASS(CByteArray);
    case kWordArray:
        return RUNTIME_CLASS(CWordArray);
    case kDWordArray:
        return RUNTIME_CLASS(CDWordArray);
    case kStringList:
        return RUNTIME_CLASS(CStringList);
    case kStringMap:
        return RUNTIME_CLASS(CMapStringToString);
    default:
        return nullptr;
    }
}

// Loading appends to the children, so it expects a fresh node. Children read before an exception
// already belong to the node and are freed with it.
void CFuzzNode::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_value << m_text;
        ar.WriteCount(m_children.size());
        for (const auto& pChild : m_children) {
            // A null child still gets a selector, because loading reads one before each object
            // tag.
            ar << (pChild != nullptr ? ItemOfObject(pChild.get()) : BYTE{kNode});
            ar.WriteObject(pChild.get());
        }
        return;
    }
    ar >> m_value >> m_text;
    // Nothing is reserved from the count. Each child takes at least its selector byte, so a count
    // larger than the data ends in an exception.
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        BYTE nItem;
        ar >> nItem;
        m_children.push_back(ReadOwned(ar, nItem));
    }
}

void CItems::Load(const uint8_t* pData, size_t nSize) {
    // The buffer must outlive the file, and the file the archive; the order of these declarations
    // sees to that.
    Bytes data(pData, pData + nSize);
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    try {
        for (;;) {
            BYTE nItem;
            // Running out of data here is the normal end; inside an item it is a refusal.
            if (ar.Read(&nItem, 1) != 1)
                break;
            CItem item;
            // Any byte picks an item: with 11 kinds, 13 becomes 2, a count. Store then writes 2,
            // so its bytes can differ from the input.
            item.nItem = static_cast<uint8_t>(nItem % kItemKinds);
            switch (item.nItem) {
            case kNode:
                item.pObject = ReadOwned(ar, kNode);
                break;
            case kString:
                ar >> item.text;
                break;
            case kCount:
                item.nCount = ar.ReadCount();
                item.counted.resize(static_cast<size_t>(item.nCount));
                if (ar.Read(item.counted.data(), static_cast<UINT>(item.nCount)) != item.nCount)
                    AfxThrowArchiveException(CArchiveException::endOfFile);
                break;
            case kClass: {
                UINT nSchema = 0;
                item.pClass = ar.ReadClass(nullptr, &nSchema);
                break;
            }
            case kObject: {
                BYTE nClass;
                ar >> nClass;
                CObject* pObject = ar.ReadObject(ClassOfItem(kObjectItems[nClass % std::size(kObjectItems)]));
                // The borrowed object stays put when the vector grows, since items hold their
                // objects by pointer.
                if (pObject != nullptr && ar.IsObjectShared(pObject))
                    item.pReference = pObject;
                else
                    item.pObject.reset(pObject);
                break;
            }
            default:
                // Only the collection selectors 4 to 9 get here, so the class is never null. The
                // item owns the object before Serialize runs, so an exception frees it.
                item.pObject.reset(ClassOfItem(item.nItem)->CreateObject());
                item.pObject->Serialize(ar);
                break;
            }
            m_items.push_back(std::move(item));
        }
        ar.Close();
    } catch (CArchiveException* pException) {
        pException->Delete();
        ar.Abort();
        m_bRefused = true;
    }
}

Bytes CItems::Store() const {
    CMemFile file;
    {
        // The archive is closed and destroyed before the file's length and buffer are taken.
        CArchive ar(&file, CArchive::store);
        for (const CItem& item : m_items) {
            ar << BYTE{item.nItem};
            switch (item.nItem) {
            case kNode:
                ar.WriteObject(item.pObject.get());
                break;
            case kString:
                ar << item.text;
                break;
            case kCount:
                ar.WriteCount(static_cast<DWORD_PTR>(item.nCount));
                ar.Write(item.counted.data(), static_cast<UINT>(item.counted.size()));
                break;
            case kClass:
                ar.WriteClass(item.pClass);
                break;
            case kObject: {
                // A borrowed object comes out as a back-reference because its owner was written
                // earlier through this same archive.
                const CObject* pObject = item.pReference != nullptr ? item.pReference : item.pObject.get();
                const uint8_t nItemOfObject = pObject != nullptr ? ItemOfObject(pObject) : uint8_t{kNode};
                // Writes the position in kObjectItems, not the selector: a byte array is selector
                // 5 but position 2.
                ar << static_cast<BYTE>(
                    std::find(std::begin(kObjectItems), std::end(kObjectItems), nItemOfObject) -
                    std::begin(kObjectItems));
                ar.WriteObject(pObject);
                break;
            }
            default:
                item.pObject->Serialize(ar);
                break;
            }
        }
        ar.Close();
    }
    // Taken before Detach, which leaves the file empty and hands the buffer to the caller to free.
    const size_t nLength = static_cast<size_t>(file.GetLength());
    BYTE* pBytes = file.Detach();
    Bytes bytes(pBytes, pBytes + nLength);
    std::free(pBytes);
    return bytes;
}

std::string CItems::Dump() const {
    CDumper dumper;
    for (const CItem& item : m_items) {
        dumper.m_text += std::to_string(item.nItem) + " ";
        switch (item.nItem) {
        case kString:
            dumper.m_text += CDumper::Text(item.text) + ";";
            break;
        case kCount:
            // Only a hash of the counted bytes is shown. std::hash need not agree between runs, so
            // compare texts within one run.
            dumper.m_text += std::to_string(item.nCount) + " " +
                             std::to_string(std::hash<std::string>{}(item.counted)) + ";";
            break;
        case kClass:
            dumper.m_text += std::string(item.pClass->m_lpszClassName) + ";";
            break;
        default:
            if (item.pReference != nullptr)
                dumper.Reference(item.pReference);
            else
                dumper.Object(item.pObject.get());
            break;
        }
    }
    return dumper.m_text;
}

// Walks the owned objects with an explicit stack. Borrowed ones need no visit, as their owners are
// walked too; null entries fail both casts and drop out.
bool CItems::HoldsMap() const {
    std::vector<const CObject*> pending;
    for (const CItem& item : m_items)
        pending.push_back(item.pObject.get());
    while (!pending.empty()) {
        const CObject* p = pending.back();
        pending.pop_back();
        if (dynamic_cast<const CMapStringToString*>(p) != nullptr)
            return true;
        if (auto* pNode = dynamic_cast<const CFuzzNode*>(p))
            for (const auto& pChild : pNode->m_children)
                pending.push_back(pChild.get());
    }
    return false;
}

} // namespace wd_fuzz
