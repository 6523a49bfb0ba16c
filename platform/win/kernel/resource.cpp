/*
 * Holds the program's strings and binary resources in one registry and serves them through Win32
 * calls. Registration fills two maps under a lock, and lookups take the same lock but return
 * pointers that are used after it is released. This works because entries are never removed and
 * the registered text and data are not copied, so they must live as long as the registry is used.
 * For binary resources, FindResourceA returns the address of a registry entry as the handle that
 * the later calls read.
 */
#include "platform/win/kernel/resource.h"

#include "platform/win/kernel/error.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

struct Registry {
    std::mutex lock;
    std::unordered_map<UINT, const char*> strings;
    // Atomic so that WdStringGeneration can read it without taking the lock.
    std::atomic<uint64_t> stringGeneration{0};
    std::unordered_map<uint32_t, WdResourceEntry> resources; // key: type << 16 | id
};

// Built on first use: the tables of resources/ register from static constructors, whose order
// against this file's statics is not fixed.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

uint32_t ResourceKey(WORD type, WORD id) {
    // Type 6 with id 1 gives 0x00060001; both halves are 16 bits wide, so two pairs never share a
    // key.
    return (static_cast<uint32_t>(type) << 16) | id;
}

bool SameResource(const WdResourceEntry& a, const WdResourceEntry& b) {
    // Equal pointers settle it without reading the bytes, and memcmp is reached only when neither
    // pointer is null.
    return a.size == b.size && (a.data == b.data || (a.data != nullptr && b.data != nullptr &&
                                                     std::memcmp(a.data, b.data, a.size) == 0));
}

} // namespace

// Registering an id again with equal text is accepted and changes nothing; different text throws.
// Entries handled before a throw stay registered.
void WdRegisterStrings(const WdStringEntry* entries, size_t count) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].text == nullptr)
            throw std::logic_error("string resource " + std::to_string(entries[i].id) + " has no text");
        auto [it, bNew] = registry.strings.emplace(entries[i].id, entries[i].text);
        if (!bNew && std::strcmp(it->second, entries[i].text) != 0)
            throw std::logic_error("string resource " + std::to_string(entries[i].id) + " registered twice");
        // Raised after the string is in the map and only for a new id, so repeated registration
        // does not look like a change.
        if (bNew)
            registry.stringGeneration.fetch_add(1, std::memory_order_release);
    }
}

void WdRegisterResources(const WdResourceEntry* entries, size_t count) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    for (size_t i = 0; i < count; ++i) {
        const WdResourceEntry& entry = entries[i];
        // The map keeps its own copy of the entry, but the copy's data pointer still leads to the
        // registrant's bytes.
        auto [it, bNew] = registry.resources.emplace(ResourceKey(entry.type, entry.id), entry);
        if (!bNew && !SameResource(it->second, entry))
            throw std::logic_error("resource " + std::to_string(entry.id) + " of type " +
                                   std::to_string(entry.type) + " registered twice");
    }
}

const char* WdFindString(UINT id) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto it = registry.strings.find(id);
    return it == registry.strings.end() ? nullptr : it->second;
}

uint64_t WdStringGeneration() {
    // The acquire pairs with the release in WdRegisterStrings. A value different from one read
    // earlier tells the caller that strings were added in between.
    return TheRegistry().stringGeneration.load(std::memory_order_acquire);
}

const WdResourceEntry* WdFindResource(WORD type, WORD id) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto it = registry.resources.find(ResourceKey(type, id));
    // Elements of an unordered_map keep their address while the map lives.
    return it == registry.resources.end() ? nullptr : &it->second;
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buf, int max) {
    if (buf == nullptr || max < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* text = WdFindString(id);
    if (text == nullptr) {
        buf[0] = '\0';
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    size_t length = std::strlen(text);
    size_t room = static_cast<size_t>(max) - 1;
    if (length > room) {
        // Never leave half a UTF-8 character at the end of the copy.
        length = room;
        // text[length] is the first byte left out; while it is a continuation byte the cut lies
        // inside a character. With max 4 and "ab" followed by C3 A9, room is 3 and text[3] is A9,
        // so length drops to 2 and "ab" is copied.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(buf, text, length);
    buf[length] = '\0';
    return static_cast<int>(length);
}

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
    // Only integer identifiers are registered. A real string pointer must be refused here, since
    // the casts below would keep just its low 16 bits and could hit an unrelated entry.
    if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const WdResourceEntry* entry = WdFindResource(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(type)),
                                                  static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    if (entry == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<WdResourceEntry*>(entry));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    // The resource handle and the loaded handle are the same registry entry.
    return resource;
}

LPVOID LockResource(HGLOBAL resource) {
    if (resource == nullptr)
        return nullptr;
    // The caller gets the registered bytes themselves. The const is cast away only to fit the
    // Win32 signature, so they must not be written to.
    return const_cast<void*>(static_cast<const WdResourceEntry*>(resource)->data);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr)
        return 0;
    return static_cast<DWORD>(reinterpret_cast<const WdResourceEntry*>(resource)->size);
}

BOOL FreeResource(HGLOBAL) {
    // LoadResource allocated nothing, so nothing is released; FALSE is what Win32 defines as
    // success for this call.
    return FALSE;
}
