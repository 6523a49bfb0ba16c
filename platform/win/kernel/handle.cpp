#include "platform/win/kernel/handle.h"

#include "platform/win/kernel/error.h"

#include <mutex>
#include <unordered_map>

namespace {

struct HandleTable {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::unique_ptr<WdKernelObject>> objects;
    uintptr_t next = 1;
};

HandleTable& TheTable() {
    static HandleTable table;
    return table;
}

// Handle values are multiples of 4 from 4 up, as on Win32; never null or INVALID_HANDLE_VALUE.
uintptr_t Key(HANDLE handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

// Runs use on the handle's entry under the table's lock; an unknown handle gives null.
template <typename Use>
auto WithEntry(HANDLE handle, Use use) -> decltype(use(TheTable(), TheTable().objects.begin())) {
    HandleTable& table = TheTable();
    std::lock_guard guard(table.lock);
    auto it = table.objects.find(Key(handle));
    if (it == table.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return use(table, it);
}

} // namespace

HANDLE WdAddKernelObject(std::unique_ptr<WdKernelObject> object) {
    HandleTable& table = TheTable();
    std::lock_guard guard(table.lock);
    uintptr_t key = table.next++ * 4;
    table.objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

WdKernelObject* WdFindKernelObject(HANDLE handle) {
    return WithEntry(handle, [](HandleTable&, auto it) { return it->second.get(); });
}

std::unique_ptr<WdKernelObject> WdRemoveKernelObject(HANDLE handle) {
    return WithEntry(handle, [](HandleTable& table, auto it) {
        std::unique_ptr<WdKernelObject> object = std::move(it->second);
        table.objects.erase(it);
        return object;
    });
}

BOOL CloseHandle(HANDLE handle) {
    // The object is destroyed outside the table's lock; its destructor may take other locks.
    return WdRemoveKernelObject(handle) != nullptr ? TRUE : FALSE;
}
