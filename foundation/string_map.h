// A counted set of texts: each text with the number of times it was added.
#pragma once

#include "platform/afx/collections/map.h"

class CStringMap : public CObject {
    DECLARE_DYNAMIC(CStringMap)
public:
    CStringMap() = default;

    void AddRef(LPCSTR lpszText);
    // One count less; the text leaves with its last count.
    void Release(LPCSTR lpszText);
    void CopyFrom(const CStringMap& other);
    // The text at that place of the map's iteration; empty past the end.
    CString GetKeyAt(int nIndex) const;
    // The count of a text, 0 when absent.
    int GetRefCount(LPCSTR lpszText) const;
    int GetCount() const { return m_map.GetCount(); }

    void Serialize(CArchive& ar) override;

private:
    CMapStringToPtr m_map{10}; // texts to counts
};
