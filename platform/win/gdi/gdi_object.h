// Inside the GDI: the object base and the handle table. A handle is the address of its
// object; every use looks it up, so a stale or foreign handle is refused instead of followed.
#pragma once

#include "platform/win/gdi/object.h"

#include <memory>

namespace wd::gdi {

class GdiObject {
public:
    explicit GdiObject(DWORD type) : m_type(type) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    // Fills the GetObject structure; answers the bytes written, or the size needed when buffer is null.
    virtual int Describe(int size, void* buffer) const {
        (void)size;
        (void)buffer;
        return 0;
    }

    DWORD m_type;
    int m_selectCount = 0; // device contexts that hold it selected
    bool m_stock = false;
};

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
GdiObject* FindObject(HGDIOBJ handle);
// Removes the object from the table and destroys it.
void DestroyObject(HGDIOBJ handle);

template <typename T>
T* Find(HGDIOBJ handle, DWORD type) {
    GdiObject* object = FindObject(handle);
    if (object == nullptr || object->m_type != type)
        return nullptr;
    return static_cast<T*>(object);
}

} // namespace wd::gdi
