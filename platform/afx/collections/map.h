// Hash maps of the class library: CMapStringToPtr, CMapStringToOb, CMapStringToString,
// CMapPtrToPtr, CMapPtrToWord, CMapWordToPtr, CMapWordToOb.
//
// The bucket layout is the class library's, because walks (and what is saved from them) follow
// it: 17 buckets unless InitHashTable says otherwise, the table made at the first insertion, a
// key's bucket is its hash modulo the table size, a new association goes to the front of its
// bucket, and GetNextAssoc walks the buckets upwards, each from its front.
#pragma once

#include "platform/afx/collections/position.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

// The class library's key hashes: for texts h = h * 33 + c over the characters taken as signed
// bytes (as its char is), for words and pointers the value shifted right by 4.
UINT AfxHashKey(LPCSTR key);
// The same hash of a text, with the text's length found in the same pass.
UINT WdHashText(LPCSTR key, size_t& rLength);
inline UINT AfxHashKey(WORD key) {
    return static_cast<UINT>(key) >> 4;
}
inline UINT AfxHashKey(void* key) {
    return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class WdMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue; // the bucket
        UINT nKeyHash;   // the key's whole hash: a look-up compares keys only where it matches
        KEY key;
        VALUE value;
    };

public:
    explicit WdMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~WdMap() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        UINT nHash;
        const CAssoc* pAssoc = GetAssocAt(ProbeOf(key), nHash);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    // The value of key, made (zero or empty) when the key is new.
    VALUE& operator[](ARG_KEY key) {
        const CKeyProbe probe = ProbeOf(key);
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(probe, nHash);
        if (pAssoc == nullptr) {
            if (m_pHashTable == nullptr)
                InitHashTable(m_nHashTableSize);
            pAssoc = NewAssoc(m_pHashTable[nHash], nHash, probe);
            m_pHashTable[nHash] = pAssoc;
            ++m_nCount;
        }
        return pAssoc->value;
    }
    // An existing key keeps its place in the walk.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key) {
        if (m_pHashTable == nullptr)
            return FALSE;
        const CKeyProbe probe = ProbeOf(key);
        CAssoc** ppAssocPrev = &m_pHashTable[probe.nKeyHash % m_nHashTableSize];
        for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (pAssoc->nKeyHash == probe.nKeyHash && IsKey(pAssoc->key, probe)) {
                *ppAssocPrev = pAssoc->pNext;
                FreeAssoc(pAssoc);
                // The last association gone, the table goes too (it is made again on demand).
                if (--m_nCount == 0)
                    RemoveAll();
                return TRUE;
            }
            ppAssocPrev = &pAssoc->pNext;
        }
        return FALSE;
    }
    void RemoveAll() {
        if (m_pHashTable != nullptr) {
            for (UINT nHash = 0; nHash < m_nHashTableSize; ++nHash) {
                for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != nullptr;) {
                    CAssoc* next = pAssoc->pNext;
                    pAssoc->~CAssoc();
                    pAssoc = next;
                }
            }
        }
        while (m_pBlocks != nullptr) {
            CSlot* pBlock = m_pBlocks;
            m_pBlocks = pBlock[0].pNextFree;
            delete[] pBlock;
        }
        m_pFreeList = nullptr;
        m_pHashTable.reset();
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        const CAssoc* pAssoc = NextAssoc(rNextPosition);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }
    // The same step for a walk that needs only the values: the key is not copied.
    VALUE GetNextValue(POSITION& rNextPosition) const { return NextAssoc(rNextPosition)->value; }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the bucket count (used before the first insertion; associations already present are
    // moved to their new buckets). With bAllocNow FALSE the table is made at the first insertion.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE) {
        if (nHashSize == 0)
            nHashSize = 1;
        std::unique_ptr<CAssoc*[]> pOld = std::move(m_pHashTable);
        const UINT nOldSize = m_nHashTableSize;
        m_nHashTableSize = nHashSize;
        if (bAllocNow || pOld != nullptr)
            m_pHashTable = std::make_unique<CAssoc*[]>(nHashSize);
        if (pOld == nullptr)
            return;
        for (UINT nHash = 0; nHash < nOldSize; ++nHash) {
            for (CAssoc* pAssoc = pOld[nHash]; pAssoc != nullptr;) {
                CAssoc* next = pAssoc->pNext;
                pAssoc->nHashValue = pAssoc->nKeyHash % m_nHashTableSize;
                pAssoc->pNext = m_pHashTable[pAssoc->nHashValue];
                m_pHashTable[pAssoc->nHashValue] = pAssoc;
                pAssoc = next;
            }
        }
    }

protected:
    // A key as a look-up takes it: its hash and, for a text, its length, from one pass over it,
    // so that a text key is compared and copied without being measured again.
    struct CKeyProbe {
        ARG_KEY key;
        UINT nKeyHash;
        size_t nLength;
    };
    static constexpr bool s_bTextKey = std::is_same_v<ARG_KEY, LPCSTR>;
    static CKeyProbe ProbeOf(ARG_KEY key) {
        size_t nLength = 0;
        if constexpr (s_bTextKey)
            return {key, WdHashText(key, nLength), nLength};
        else
            return {key, AfxHashKey(key), nLength};
    }
    // A text equals a key of the same bytes only (a null text is the empty one).
    static bool IsKey(const KEY& stored, const CKeyProbe& probe) {
        if constexpr (s_bTextKey)
            return static_cast<size_t>(stored.GetLength()) == probe.nLength &&
                   (probe.nLength == 0 || std::memcmp(stored.GetString(), probe.key, probe.nLength) == 0);
        else
            return stored == probe.key;
    }
    static KEY KeyOf(const CKeyProbe& probe) {
        if constexpr (s_bTextKey)
            return KEY(std::string_view(probe.nLength != 0 ? probe.key : "", probe.nLength));
        else
            return KEY(probe.key);
    }

    // Associations are carved from blocks of the block size, as the class library's maps do: a
    // map of many keys costs one allocation per block rather than per key, a removed
    // association's place takes the next new key, and the blocks go when the map is emptied.
    // A block's first slot links the blocks.
    union CSlot {
        CSlot() : pNextFree(nullptr) {}
        ~CSlot() {}
        CSlot* pNextFree;
        CAssoc assoc;
    };
    CAssoc* NewAssoc(CAssoc* pNext, UINT nHash, const CKeyProbe& probe) {
        if (m_pFreeList == nullptr) {
            const int nSlots = m_nBlockSize > 0 ? m_nBlockSize : 1;
            CSlot* pBlock = new CSlot[static_cast<size_t>(nSlots) + 1];
            pBlock[0].pNextFree = m_pBlocks;
            m_pBlocks = pBlock;
            for (int i = nSlots; i >= 1; --i) {
                pBlock[i].pNextFree = m_pFreeList;
                m_pFreeList = &pBlock[i];
            }
        }
        CSlot* pSlot = m_pFreeList;
        CSlot* pNextFree = pSlot->pNextFree;
        // The slot leaves the free list only once the key is copied (which may throw).
        new (&pSlot->assoc) CAssoc{pNext, nHash, probe.nKeyHash, KeyOf(probe), VALUE()};
        m_pFreeList = pNextFree;
        return &pSlot->assoc;
    }
    void FreeAssoc(CAssoc* pAssoc) {
        pAssoc->~CAssoc();
        auto* pSlot = reinterpret_cast<CSlot*>(pAssoc);
        pSlot->pNextFree = m_pFreeList;
        m_pFreeList = pSlot;
    }

    CAssoc* GetAssocAt(const CKeyProbe& probe, UINT& nHash) const {
        nHash = probe.nKeyHash % m_nHashTableSize;
        if (m_pHashTable == nullptr)
            return nullptr;
        for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
            if (pAssoc->nKeyHash == probe.nKeyHash && IsKey(pAssoc->key, probe))
                return pAssoc;
        return nullptr;
    }
    // The association at the position; the position moves on to the next one.
    const CAssoc* NextAssoc(POSITION& rNextPosition) const {
        const CAssoc* pAssocRet = reinterpret_cast<const CAssoc*>(rNextPosition);
        if (rNextPosition == BEFORE_START_POSITION)
            pAssocRet = FirstInBucketFrom(0);
        const CAssoc* pAssocNext = pAssocRet->pNext;
        if (pAssocNext == nullptr)
            pAssocNext = FirstInBucketFrom(pAssocRet->nHashValue + 1);
        rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(pAssocNext));
        return pAssocRet;
    }
    const CAssoc* FirstInBucketFrom(UINT nBucket) const {
        for (; nBucket < m_nHashTableSize; ++nBucket)
            if (m_pHashTable[nBucket] != nullptr)
                return m_pHashTable[nBucket];
        return nullptr;
    }

    std::unique_ptr<CAssoc*[]> m_pHashTable;
    UINT m_nHashTableSize = 17;
    int m_nCount = 0;
    int m_nBlockSize;
    CSlot* m_pBlocks = nullptr;
    CSlot* m_pFreeList = nullptr;
};

extern template class WdMap<CString, LPCSTR, void*, void*>;
extern template class WdMap<CString, LPCSTR, CObject*, CObject*>;
extern template class WdMap<CString, LPCSTR, CString, LPCSTR>;
extern template class WdMap<void*, void*, void*, void*>;
extern template class WdMap<void*, void*, WORD, WORD>;
extern template class WdMap<WORD, WORD, void*, void*>;
extern template class WdMap<WORD, WORD, CObject*, CObject*>;

class CMapStringToPtr : public WdMap<CString, LPCSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(int nBlockSize = 10) : WdMap(nBlockSize) {}
};

class CMapStringToOb : public WdMap<CString, LPCSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(int nBlockSize = 10) : WdMap(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

class CMapStringToString : public WdMap<CString, LPCSTR, CString, LPCSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(int nBlockSize = 10) : WdMap(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

class CMapPtrToPtr : public WdMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(int nBlockSize = 10) : WdMap(nBlockSize) {}
};

class CMapPtrToWord : public WdMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(int nBlockSize = 10) : WdMap(nBlockSize) {}
};

class CMapWordToPtr : public WdMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(int nBlockSize = 10) : WdMap(nBlockSize) {}
};

class CMapWordToOb : public WdMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(int nBlockSize = 10) : WdMap(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

// After a failed read: deletes an object the read made. A map of objects holds its values without
// owning them, so those its own read made (held once more than the archive handed them out as
// back-references) go with it, maps among them likewise.
void WdDeleteLoadedObject(CArchive& ar, CObject* pObject);
// The same for the values a map being read held (each as often as it held it; those in made go in
// any case), when the map itself is deleted by its reader.
void WdDeleteLoadedValues(CArchive& ar, const CObject* pRoot, std::vector<CObject*> values,
                          const std::vector<CObject*>& made);
