#include "platform/win/kernel/atom.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/shared_segment.h"
#include "platform/win/kernel/text.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr size_t kMaxAtomName = 255;

bool IsIntegerName(LPCSTR name) {
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

enum class Kind { Integer, Text, Invalid };
Kind Classify(LPCSTR name, ATOM* integer) {
    if (IsIntegerName(name)) {
        auto value = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        if (value == 0 || value >= MAXINTATOM) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return Kind::Invalid;
        }
        *integer = value;
        return Kind::Integer;
    }
    size_t length = std::strlen(name);
    if (length == 0 || length > kMaxAtomName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return Kind::Invalid;
    }
    // "#123" names the integer atom 123.
    if (name[0] == '#' && length > 1 && length <= 6) {
        unsigned value = 0;
        bool digits = true;
        for (size_t i = 1; i < length && digits; ++i) {
            digits = name[i] >= '0' && name[i] <= '9';
            value = value * 10 + static_cast<unsigned>(name[i] - '0');
        }
        if (digits) {
            if (value == 0 || value >= MAXINTATOM) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return Kind::Invalid;
            }
            *integer = static_cast<ATOM>(value);
            return Kind::Integer;
        }
    }
    return Kind::Text;
}

// An integer name is its own atom and an invalid one is 0; only a text name needs the table.
bool SettledWithoutTable(LPCSTR name, ATOM* atom) {
    ATOM integer = 0;
    Kind kind = Classify(name, &integer);
    *atom = kind == Kind::Integer ? integer : 0;
    return kind != Kind::Text;
}

// Copies at most size - 1 bytes, cut at a character boundary.
UINT CopyName(const std::string& name, LPSTR buf, int size) {
    size_t length = name.size();
    if (length > static_cast<size_t>(size) - 1) {
        length = static_cast<size_t>(size) - 1;
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(buf, name.data(), length);
    buf[length] = '\0';
    return static_cast<UINT>(length);
}

class AtomTable {
public:
    ATOM Add(LPCSTR name) {
        ATOM settled;
        if (SettledWithoutTable(name, &settled))
            return settled;
        std::lock_guard guard(m_lock);
        std::string key = Key(name);
        auto it = m_byKey.find(key);
        if (it != m_byKey.end()) {
            ++m_entries[it->second].references;
            return static_cast<ATOM>(MAXINTATOM + it->second);
        }
        size_t slot = 0;
        while (slot < m_entries.size() && m_entries[slot].references != 0)
            ++slot;
        if (slot >= 0x4000) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        if (slot == m_entries.size())
            m_entries.emplace_back();
        m_entries[slot] = Entry{name, 1};
        m_byKey.emplace(std::move(key), slot);
        return static_cast<ATOM>(MAXINTATOM + slot);
    }

    ATOM Find(LPCSTR name) {
        ATOM settled;
        if (SettledWithoutTable(name, &settled))
            return settled;
        std::lock_guard guard(m_lock);
        auto it = m_byKey.find(Key(name));
        if (it == m_byKey.end()) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return 0;
        }
        return static_cast<ATOM>(MAXINTATOM + it->second);
    }

    ATOM Delete(ATOM atom) {
        if (atom < MAXINTATOM)
            return 0;
        std::lock_guard guard(m_lock);
        Entry* entry = Lookup(atom);
        if (entry == nullptr)
            return atom;
        if (--entry->references == 0) {
            m_byKey.erase(Key(entry->name.c_str()));
            entry->name.clear();
        }
        return 0;
    }

    UINT GetName(ATOM atom, LPSTR buf, int size) {
        if (buf == nullptr || size <= 0) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::string name;
        if (atom == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            buf[0] = '\0';
            return 0;
        }
        if (atom < MAXINTATOM) {
            name = "#" + std::to_string(atom);
        } else {
            std::lock_guard guard(m_lock);
            Entry* entry = Lookup(atom);
            if (entry == nullptr) {
                buf[0] = '\0';
                return 0;
            }
            name = entry->name;
        }
        return CopyName(name, buf, size);
    }

private:
    struct Entry {
        std::string name;
        UINT references = 0;
    };

    // Names match ignoring case through the platform's one fold.
    static std::string Key(LPCSTR name) {
        std::string key = name;
        WdLowerCaseUtf8(key.data(), key.size());
        return key;
    }

    Entry* Lookup(ATOM atom) {
        size_t slot = atom - MAXINTATOM;
        if (slot >= m_entries.size() || m_entries[slot].references == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        return &m_entries[slot];
    }

    std::mutex m_lock;
    std::vector<Entry> m_entries; // slot i is atom 0xC000 + i
    std::unordered_map<std::string, size_t> m_byKey;
};

AtomTable& LocalTable() {
    static AtomTable table;
    return table;
}

AtomTable& GlobalTable() {
    static AtomTable table;
    return table;
}

} // namespace

BOOL InitAtomTable(DWORD) {
    return TRUE;
}

ATOM AddAtomA(LPCSTR name) {
    return LocalTable().Add(name);
}

ATOM FindAtomA(LPCSTR name) {
    return LocalTable().Find(name);
}

ATOM DeleteAtom(ATOM atom) {
    return LocalTable().Delete(atom);
}

UINT GetAtomNameA(ATOM atom, LPSTR buf, int size) {
    return LocalTable().GetName(atom, buf, size);
}

// Text atoms of the global table live in the shared segment when the process has one, so that
// every one of our processes reads the same name for a number; integer atoms are never stored.
ATOM GlobalAddAtomA(LPCSTR name) {
    ATOM integer;
    if (Classify(name, &integer) != Kind::Text)
        return GlobalTable().Add(name);
    WdSharedNamesLock lock(WdSharedTable::atoms);
    if (!lock.Available())
        return GlobalTable().Add(name);
    if (lock.Names() == nullptr)
        return 0;
    int slot = lock.Names()->Add(name, true);
    if (slot < 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    return static_cast<ATOM>(MAXINTATOM + slot);
}

ATOM GlobalFindAtomA(LPCSTR name) {
    ATOM integer;
    if (Classify(name, &integer) != Kind::Text)
        return GlobalTable().Find(name);
    WdSharedNamesLock lock(WdSharedTable::atoms);
    if (!lock.Available())
        return GlobalTable().Find(name);
    int slot = lock.Names() != nullptr ? lock.Names()->Find(name) : -1;
    if (slot < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return static_cast<ATOM>(MAXINTATOM + slot);
}

ATOM GlobalDeleteAtom(ATOM atom) {
    if (atom < MAXINTATOM)
        return 0;
    WdSharedNamesLock lock(WdSharedTable::atoms);
    if (!lock.Available())
        return GlobalTable().Delete(atom);
    if (lock.Names() == nullptr || !lock.Names()->Release(atom - MAXINTATOM)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return atom;
    }
    return 0;
}

UINT GlobalGetAtomNameA(ATOM atom, LPSTR buf, int size) {
    if (atom < MAXINTATOM || buf == nullptr || size <= 0)
        return GlobalTable().GetName(atom, buf, size);
    std::string name;
    {
        WdSharedNamesLock lock(WdSharedTable::atoms);
        if (!lock.Available())
            return GlobalTable().GetName(atom, buf, size);
        if (lock.Names() == nullptr || !lock.Names()->Name(atom - MAXINTATOM, &name)) {
            SetLastError(ERROR_INVALID_HANDLE);
            buf[0] = '\0';
            return 0;
        }
    }
    return CopyName(name, buf, size);
}
