#include "platform/win/gdi/gdi_object.h"

#include <mutex>
#include <unordered_map>

namespace wd::gdi {
namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<void*, std::unique_ptr<GdiObject>> objects;
};

Table& TheTable() {
    static Table* table = new Table; // outlives every static that might still hold handles
    return *table;
}

} // namespace

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
    Table& table = TheTable();
    void* handle = object.get();
    std::lock_guard lock(table.mutex);
    table.objects.emplace(handle, std::move(object));
    return handle;
}

GdiObject* FindObject(HGDIOBJ handle) {
    if (handle == nullptr)
        return nullptr;
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(handle);
    return it == table.objects.end() ? nullptr : it->second.get();
}

void DestroyObject(HGDIOBJ handle) {
    Table& table = TheTable();
    std::unique_ptr<GdiObject> doomed;
    {
        std::lock_guard lock(table.mutex);
        auto it = table.objects.find(handle);
        if (it == table.objects.end())
            return;
        doomed = std::move(it->second);
        table.objects.erase(it);
    }
}

} // namespace wd::gdi

using namespace wd::gdi;

BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* object = FindObject(handle);
    if (object == nullptr)
        return FALSE;
    if (object->m_stock)
        return TRUE;
    if (object->m_type == OBJ_DC || object->m_type == OBJ_MEMDC || object->m_type == OBJ_METADC)
        return FALSE;
    if (object->m_selectCount > 0)
        return FALSE;
    DestroyObject(handle);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
    GdiObject* object = FindObject(handle);
    return object == nullptr ? 0 : object->m_type;
}

int GetObject(HGDIOBJ handle, int size, LPVOID buffer) {
    GdiObject* object = FindObject(handle);
    if (object == nullptr || size < 0)
        return 0;
    return object->Describe(size, buffer);
}
