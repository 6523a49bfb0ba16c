// The kernel's handle table: files, find searches and mappings are objects behind
// HANDLE values that every use looks up, so a stale or foreign handle is refused, not followed.
#pragma once

#include "platform/win/types.h"

#include <memory>

class WdKernelObject {
public:
    WdKernelObject() = default;
    virtual ~WdKernelObject() = default;
    WdKernelObject(const WdKernelObject&) = delete;
    WdKernelObject& operator=(const WdKernelObject&) = delete;
};

HANDLE WdAddKernelObject(std::unique_ptr<WdKernelObject> object);
// The object of a handle, or null with ERROR_INVALID_HANDLE. The pointer stays valid until the
// handle is closed; closing it while another thread uses it is the caller's fault, as on Win32.
WdKernelObject* WdFindKernelObject(HANDLE handle);
template <typename T>
T* WdFindKernelObject(HANDLE handle) {
    return dynamic_cast<T*>(WdFindKernelObject(handle));
}
// Removes the handle and returns its object (null when unknown), for closers of their own type.
std::unique_ptr<WdKernelObject> WdRemoveKernelObject(HANDLE handle);

BOOL CloseHandle(HANDLE handle);
