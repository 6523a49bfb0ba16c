// The interface objects over one open compound file: storages, streams and the element
// enumerator. Every storage and stream below the root is opened exclusive; the root's final Release
// flushes and closes the file, after which objects still held answer STG_E_REVERTED.
#pragma once

#include "platform/ole/compound_file.h"
#include "platform/ole/storage.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// Reference counting and the interface query shared by the objects below: Release deletes at zero;
// QueryInterface answers IUnknown and the ids Derived::Answers accepts.
template <class Derived, class Interface>
class CRefCounted : public Interface {
public:
    // A null ppv is rejected before anything else happens. For an id that is not answered, *ppv is
    // set to null along with E_NOINTERFACE, so the caller is not left with a stale pointer.
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        // Answers is a static member of Derived, reached through the template argument. The same
        // Interface pointer is handed out for every id it accepts, so it may accept only Interface
        // itself and the types Interface derives from.
        if (riid == IID_IUnknown || Derived::Answers(riid)) {
            *ppv = static_cast<Interface*>(this);
            // The pointer handed out counts as a reference of its own, which the caller gives back
            // with Release.
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        // The new count is kept in a local because m_refs is gone once the object has deleted
        // itself. The decrement is atomic, so just one caller sees zero: when two threads release
        // the last two references, one gets 1 and the other 0.
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    CRefCounted() = default;
    // The destructor is virtual through IUnknown, so the delete in Release also runs the derived
    // class's destructor, although that one is private.
    ~CRefCounted() override = default;

private:
    // Starts at one for whoever creates the object, so a new object can be handed out without a
    // further AddRef.
    std::atomic<ULONG> m_refs{1};
};

class CStorageObject final : public CRefCounted<CStorageObject, IStorage> {
public:
    CStorageObject(std::shared_ptr<CCompoundFile> file, uint32_t entry, DWORD mode, std::u16string rootPath);
    CStorageObject(const CStorageObject&) = delete;
    CStorageObject& operator=(const CStorageObject&) = delete;

    static bool Answers(REFIID riid);

    HRESULT CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                         IStream** ppstm) override;
    HRESULT OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                       IStream** ppstm) override;
    HRESULT CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                          IStorage** ppstg) override;
    HRESULT OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                        DWORD reserved, IStorage** ppstg) override;
    HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude, IStorage* pstgDest) override;
    HRESULT MoveElementTo(const OLECHAR* pwcsName, IStorage* pstgDest, const OLECHAR* pwcsNewName,
                          DWORD grfFlags) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT Revert() override;
    HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** ppenum) override;
    HRESULT DestroyElement(const OLECHAR* pwcsName) override;
    HRESULT RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) override;
    HRESULT SetElementTimes(const OLECHAR* pwcsName, const FILETIME* pctime, const FILETIME* patime,
                            const FILETIME* pmtime) override;
    HRESULT SetClass(REFCLSID clsid) override;
    HRESULT SetStateBits(DWORD grfStateBits, DWORD grfMask) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

    // Its element names from the root down (none for the root).
    std::vector<std::u16string> ElementPath() const { return m_file->EntryPath(m_entry); }

private:
    // Private, so that an instance can be neither placed on the stack nor deleted from outside;
    // its life ends in Release.
    ~CStorageObject() override;
    HRESULT CheckWritable() const;
    HRESULT PrepareOpen(const OLECHAR* name, DWORD mode, uint8_t type, uint32_t& id);
    HRESULT PrepareCreate(const OLECHAR* name, DWORD mode, uint8_t type, uint32_t& id);
    HRESULT FindUnopened(const OLECHAR* name, uint32_t& id) const;
    // The destination is taken as an IStorage, so it need not be a storage of this class.
    HRESULT CopyElement(uint32_t source, IStorage* dest, const std::u16string& name) const;

    // Shared ownership keeps the CCompoundFile object in memory while a storage or stream still
    // points to it, so one that outlives the root does not touch freed memory.
    std::shared_ptr<CCompoundFile> m_file;
    uint32_t m_entry;
    DWORD m_mode;
    std::u16string m_rootPath; // set for the root only
};

class CStreamObject final : public CRefCounted<CStreamObject, IStream> {
public:
    CStreamObject(std::shared_ptr<CCompoundFile> file, uint32_t entry, DWORD mode);
    CStreamObject(const CStreamObject&) = delete;
    CStreamObject& operator=(const CStreamObject&) = delete;

    static bool Answers(REFIID riid);
    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
    HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
    HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                   ULARGE_INTEGER* pcbWritten) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
    HRESULT Clone(IStream** ppstm) override;

private:
    ~CStreamObject() override;

    std::shared_ptr<CCompoundFile> m_file;
    uint32_t m_entry;
    DWORD m_mode;
    // The position belongs to this object, not to the entry, and starts at byte 0.
    uint64_t m_position = 0;
};

class CEnumStatStg final : public CRefCounted<CEnumStatStg, IEnumSTATSTG> {
public:
    // One element as plain values, with the name in a string of its own. Names in a STATSTG belong
    // to the task allocator, so this string cannot be handed out directly.
    struct Item {
        std::u16string name;
        DWORD type;
        uint64_t size;
        uint64_t ctime;
        uint64_t mtime;
        CLSID clsid;
        DWORD stateBits;
    };
    explicit CEnumStatStg(std::shared_ptr<const std::vector<Item>> items, size_t position = 0);
    CEnumStatStg(const CEnumStatStg&) = delete;
    CEnumStatStg& operator=(const CEnumStatStg&) = delete;

    static bool Answers(REFIID riid);
    HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumSTATSTG** ppenum) override;

private:
    ~CEnumStatStg() override = default;

    // The list is const and shared, so several enumerators can read it without copying it, and it
    // lives until the last holder lets go.
    std::shared_ptr<const std::vector<CEnumStatStg::Item>> m_items;
    // Kept per enumerator, unlike the list. The constructor takes a start value, so a second
    // enumerator can begin where another one stands.
    size_t m_position;
};
