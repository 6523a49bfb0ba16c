// CDesignNetMap: the design nets of a kind-4 document (kind 74), keyed by the item number of each
// net's first member, owned, and walked in the order they were entered (the order decides which
// net keeps a name, so runs and saved files are reproducible). Entries removed by a merge leave a
// gap that the walk passes over. No cap on the count: a large design holds far more nets than a
// 16-bit map.
#pragma once

#include "dbcore/model_object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CDesignNetMap {
public:
    CDesignNetMap() = default;
    CDesignNetMap(const CDesignNetMap&) = delete;
    CDesignNetMap& operator=(const CDesignNetMap&) = delete;

    // The net under the number; a net that had the number is deleted and the new one takes its
    // place in the order.
    void SetAt(int32_t nNumber, std::unique_ptr<CModelObject> pNet) {
        auto it = m_index.find(nNumber);
        if (it != m_index.end()) {
            m_entries[it->second].pNet = std::move(pNet);
            return;
        }
        m_index.emplace(nNumber, m_entries.size());
        m_entries.push_back({nNumber, std::move(pNet)});
    }
    CModelObject* Lookup(int32_t nNumber) const {
        auto it = m_index.find(nNumber);
        return it != m_index.end() ? m_entries[it->second].pNet.get() : nullptr;
    }
    // The net leaves the map and goes to the caller; null when the number has none.
    std::unique_ptr<CModelObject> Remove(int32_t nNumber) {
        auto it = m_index.find(nNumber);
        if (it == m_index.end())
            return nullptr;
        std::unique_ptr<CModelObject> pNet = std::move(m_entries[it->second].pNet);
        m_index.erase(it);
        return pNet;
    }
    // Deletes every net.
    void RemoveAll() {
        m_index.clear();
        m_entries.clear();
    }
    size_t GetCount() const { return m_index.size(); }

    // The next net from the position (start at 0), stepping it past the net; null at the end.
    CModelObject* GetNext(size_t& rPosition, int32_t* pNumber = nullptr) const {
        while (rPosition < m_entries.size()) {
            const Entry& entry = m_entries[rPosition++];
            if (entry.pNet != nullptr) {
                if (pNumber != nullptr)
                    *pNumber = entry.nNumber;
                return entry.pNet.get();
            }
        }
        return nullptr;
    }

private:
    struct Entry {
        int32_t nNumber;
        std::unique_ptr<CModelObject> pNet;
    };
    std::vector<Entry> m_entries;
    std::unordered_map<int32_t, size_t> m_index;
};
