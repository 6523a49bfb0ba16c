// Handle maps: which library object stands for a window, menu, DC or GDI object handle.
//
// An object that the program made or attached is permanent: it is found until it detaches. For a
// handle that nobody wrapped, FromHandle makes a temporary object; temporary objects live until the
// application is idle (AfxDeleteTempMaps), so a pointer from FromHandle is good within the message
// that asked for it and must not be kept.
#pragma once

#include "platform/win/types.h"

#include <memory>
#include <unordered_map>
#include <vector>

// Frees every temporary object of every handle map, unless a window procedure of the library is
// running (a handler up the stack may still hold one): then nothing happens and FALSE is answered.
BOOL AfxDeleteTempMaps();
// While the maps are locked AfxDeleteTempMaps does nothing; window procedures lock them.
void AfxLockTempMaps();
void AfxUnlockTempMaps();

namespace wd::afx {

// Base of the maps, so that AfxDeleteTempMaps reaches every one of them.
class HandleMapBase {
public:
    HandleMapBase();
    virtual ~HandleMapBase();
    HandleMapBase(const HandleMapBase&) = delete;
    HandleMapBase& operator=(const HandleMapBase&) = delete;
    virtual void DeleteTemp() = 0;
};

// T holds its handle in the member Handle; T() makes an object without a handle, and T's destructor
// leaves a handle alone once the map has cleared the member.
template <class T, class H, H T::*Handle>
class HandleMap final : public HandleMapBase {
public:
    T* FromHandlePermanent(H h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    T* LookupTemporary(H h) const {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second.get();
    }
    // The permanent object of h, else its temporary object, made now when there is none.
    T* FromHandle(H h) { return FromHandleAs<T>(h); }
    template <class U>
    U* FromHandleAs(H h) {
        if (!h)
            return nullptr;
        if (T* p = FromHandlePermanent(h))
            return static_cast<U*>(p);
        if (T* p = LookupTemporary(h))
            return static_cast<U*>(p);
        auto object = std::make_unique<U>();
        U* raw = object.get();
        raw->*Handle = h;
        m_temporary.emplace(h, std::move(object));
        return raw;
    }
    void SetPermanent(H h, T* p) {
        m_permanent[h] = p;
        // A temporary object of the same handle would answer for it after the permanent one leaves.
        if (auto it = m_temporary.find(h); it != m_temporary.end()) {
            it->second.get()->*Handle = H{};
            m_temporary.erase(it);
        }
    }
    void RemoveHandle(H h) { m_permanent.erase(h); }
    void DeleteTemp() override {
        auto temporary = std::move(m_temporary);
        m_temporary.clear();
        for (auto& [h, object] : temporary)
            object.get()->*Handle = H{};
    }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, std::unique_ptr<T>> m_temporary;
};

} // namespace wd::afx
