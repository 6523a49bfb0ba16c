/*
 * Keeps the program's GDI objects in one shared table, with the object's own address as its handle
 * and the table as its owner from AddObject until DestroyObject. FindObject answers repeated
 * look-ups from a small cache in each thread and takes the table's mutex on a miss. A shared count
 * of destructions links the two: once it moves, the entries cached before no longer match.
 */
#include "platform/win/gdi/gdi_object.h"

#include <atomic>
#include <cstdint>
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

// Each thread remembers its last look-ups, good while no object has been destroyed since: drawing
// asks for the same few handles (its DC, its bitmap, its font) at every call.
std::atomic<uint64_t> s_destructions{0};
struct Recent {
    void* handle = nullptr;
    GdiObject* object = nullptr;
    uint64_t destructions = 0;
};
thread_local Recent t_recent[4];

// The low four bits are dropped because heap addresses are usually multiples of 16; 0x1230 gives
// 0x123, whose last two bits choose slot 3.
Recent& RecentSlot(void* handle) {
    return t_recent[(reinterpret_cast<uintptr_t>(handle) >> 4) & 3];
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
    // Read before the look-up: if an object is destroyed in between, the slot is stored with the
    // old count and simply misses next time.
    const uint64_t destructions = s_destructions.load(std::memory_order_acquire);
    Recent& recent = RecentSlot(handle);
    if (recent.handle == handle && recent.destructions == destructions)
        return recent.object;
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(handle);
    if (it == table.objects.end())
        return nullptr;
    recent = Recent{handle, it->second.get(), destructions};
    return it->second.get();
}

void DestroyObject(HGDIOBJ handle) {
    Table& table = TheTable();
    // Declared outside the locked block, so the object's destructor runs after the mutex is
    // released.
    std::unique_ptr<GdiObject> doomed;
    {
        std::lock_guard lock(table.mutex);
        auto it = table.objects.find(handle);
        if (it == table.objects.end())
            return;
        doomed = std::move(it->second);
        table.objects.erase(it);
        // Counted under the same lock as the erase, so a new object at a reused address is not
        // answered from an old slot.
        s_destructions.fetch_add(1, std::memory_order_acq_rel);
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
