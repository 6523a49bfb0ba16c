#include "platform/afx/core/message_map.h"

#include <cstdint>
#include <unordered_map>

namespace {

// Answers of past lookups, per map: a class's table never changes, so a found entry (or the lack
// of one) stays true for the life of the program. One cache per thread keeps lookups lock-free.
struct Key {
    const AFX_MSGMAP* map;
    UINT message;
    UINT code;
    UINT id;
    bool command;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const noexcept {
        uint64_t h = reinterpret_cast<uintptr_t>(k.map);
        h = h * 0x9E3779B97F4A7C15ULL ^ k.message;
        h = h * 0x9E3779B97F4A7C15ULL ^ k.code;
        h = h * 0x9E3779B97F4A7C15ULL ^ k.id;
        h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(k.command);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

using Cache = std::unordered_map<Key, const AFX_MSGMAP_ENTRY*, KeyHash>;

Cache& MessageCache() {
    thread_local Cache cache;
    return cache;
}

bool MatchesMessage(const AFX_MSGMAP_ENTRY& e, UINT message) {
    if (e.match == WdMsgMatch::Message)
        return e.nMessage == message;
    return e.match == WdMsgMatch::Registered && message >= 0xC000 && *e.pnRegistered == message;
}

bool MatchesCommand(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id) {
    if (e.match != WdMsgMatch::Command && e.match != WdMsgMatch::Notify)
        return false;
    return e.nMessage == message && e.nCode == code && e.nID <= id && id <= e.nLastID;
}

// The first entry of the chain, from the class's own map down to its bases, that matches.
template <class Match>
const AFX_MSGMAP_ENTRY* Walk(const AFX_MSGMAP* map, Match match) {
    for (const AFX_MSGMAP* m = map; m; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->match != WdMsgMatch::End; ++e)
            if (match(*e))
                return e;
    return nullptr;
}

// The latest answers in slots by hash, in front of the cache: every message a window gets asks,
// and most ask what was asked just before.
struct RecentAnswer {
    Key key{};
    const AFX_MSGMAP_ENTRY* entry = nullptr;
};
constexpr size_t kRecentSlots = 256;

template <class Match>
const AFX_MSGMAP_ENTRY* Find(const Key& key, Match match) {
    thread_local RecentAnswer s_recent[kRecentSlots];
    RecentAnswer& recent = s_recent[KeyHash{}(key) % kRecentSlots];
    if (recent.key.map != nullptr && recent.key == key)
        return recent.entry;
    Cache& cache = MessageCache();
    const AFX_MSGMAP_ENTRY* found;
    if (auto it = cache.find(key); it != cache.end()) {
        found = it->second;
    } else {
        found = Walk(key.map, match);
        cache.emplace(key, found);
    }
    recent = RecentAnswer{key, found};
    return found;
}

} // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message) {
    // Registered messages are not cached: their variable may still be 0 early at start-up.
    auto match = [message](const AFX_MSGMAP_ENTRY& e) { return MatchesMessage(e, message); };
    if (message >= 0xC000)
        return Walk(map, match);
    return Find(Key{map, message, 0, 0, false}, match);
}

const AFX_MSGMAP_ENTRY* AfxFindCommandEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    return Find(Key{map, message, code, id, true},
                [=](const AFX_MSGMAP_ENTRY& e) { return MatchesCommand(e, message, code, id); });
}
