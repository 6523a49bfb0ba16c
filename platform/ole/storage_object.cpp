/*
 * Implements storages, streams and element enumerators as thin reference-counted objects over one
 * shared CCompoundFile, and the task allocator that their returned names come from. A storage or
 * stream holds the shared file, the id of its directory entry and its open mode; it checks mode,
 * name and state, then leaves the work on the bytes and the directory to the file. Creating and
 * opening run through OpenElement, with PrepareCreate or PrepareOpen choosing the entry id before
 * an object is made for it. Constructors and destructors keep the file's open counts, which decide
 * whether an element may be opened, replaced, moved or destroyed. Entry 0 is the root: when its
 * object goes, the file is closed or handed to ParsedFiles, and objects still holding a closed
 * file answer STG_E_REVERTED.
 */
#include "platform/ole/storage_object.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace cfb;

LPVOID CoTaskMemAlloc(SIZE_T cb) {
    // malloc(0) may return null, which callers would take for exhausted memory, so a request for 0
    // bytes asks for 1.
    return std::malloc(cb == 0 ? 1 : cb);
}

void CoTaskMemFree(LPVOID pv) {
    // Pairs with the malloc above; a null pointer is accepted, as free ignores it.
    std::free(pv);
}

namespace {

// Covers read (0), write (1) and read-write (2); the value 3 fits the mask but is no access mode,
// and CheckElementMode refuses it.
constexpr DWORD kAccessMask = 0x3;
// The share modes are values within these bits, not independent flags: 0x30 is deny-read, not
// exclusive plus deny-write. Compare the masked value as a whole.
constexpr DWORD kShareMask = 0x70;
// Upper bound of the copy buffers, so that copying a large stream does not need memory for all of
// it.
constexpr size_t kCopyChunk = 1024 * 1024;

// The frame shared by the calls that create or open an element: a null out pointer is refused and
// *out is cleared; prepare finds or makes the element's id, and on success make wraps it.
template <class Interface, class Prepare, class Make>
HRESULT OpenElement(Interface** out, Prepare prepare, Make make) {
    // The out pointer is tested before prepare runs, because prepare may already change the file:
    // a refused call must not leave a new or emptied element behind.
    if (!out)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    uint32_t id = 0;
    // The id counts only if prepare succeeds; on failure make is not called and the caller finds
    // null in *out.
    const HRESULT hr = prepare(id);
    if (FAILED(hr))
        return hr;
    *out = make(id);
    return S_OK;
}

// Splits the 64-bit time into low half first, then high half: 0x0000000100000002 gives low 2 and
// high 1.
FILETIME ToFileTime(uint64_t t) {
    return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

// Compares the masked access value instead of testing a bit, since read-write is 2 and does not
// contain the write bit 1.
bool CanWrite(DWORD mode) {
    return (mode & kAccessMask) == STGM_WRITE || (mode & kAccessMask) == STGM_READWRITE;
}

bool CanRead(DWORD mode) {
    return (mode & kAccessMask) != STGM_WRITE;
}

// Fills a STATSTG from plain values, so that open elements and the enumerator's snapshot report
// alike. The name is a fresh CoTaskMemAlloc copy that the caller must free.
HRESULT FillStat(STATSTG* st, const std::u16string& name, DWORD type, uint64_t size, uint64_t ctime,
                 uint64_t mtime, DWORD mode, const CLSID& clsid, DWORD stateBits, DWORD flag) {
    // Zeroing first leaves pwcsName null under STATFLAG_NONAME or when the allocation fails, and
    // atime, grfLocksSupported and reserved at 0, as they are not set below.
    std::memset(st, 0, sizeof(*st));
    if (!(flag & STATFLAG_NONAME)) {
        // One unit more than the name for the terminator: a three-letter name takes four OLECHARs.
        auto* copy = static_cast<OLECHAR*>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
        if (!copy)
            return STG_E_INSUFFICIENTMEMORY;
        std::copy(name.begin(), name.end(), copy);
        copy[name.size()] = 0;
        st->pwcsName = copy;
    }
    st->type = type;
    st->cbSize.QuadPart = size;
    st->ctime = ToFileTime(ctime);
    st->mtime = ToFileTime(mtime);
    st->grfMode = mode;
    st->clsid = clsid;
    st->grfStateBits = stateBits;
    return S_OK;
}

// The Stat of an open element: under pName when given, else under its own name; a storage's size
// is told as 0.
HRESULT StatEntry(const CCompoundFile& file, uint32_t id, const std::u16string* pName, DWORD type, DWORD mode,
                  STATSTG* st, DWORD flag) {
    if (!st)
        return STG_E_INVALIDPOINTER;
    // Must come before GetEntry: a closed file is not asked for its entries.
    if (file.IsClosed())
        return STG_E_REVERTED;
    const CCompoundFile::Entry& e = file.GetEntry(id);
    return FillStat(st, pName ? *pName : e.name.Text(), type, type == STGTY_STREAM ? e.size : 0, e.ctime,
                    e.mtime, mode, e.clsid, e.stateBits, flag);
}

// Modes of elements inside a file: direct, exclusive, an access the parent allows.
HRESULT CheckElementMode(DWORD mode, bool create) {
    // STGM_CREATE is accepted for creating only. Any other bit, such as STGM_TRANSACTED,
    // STGM_SIMPLE or STGM_DELETEONRELEASE, is refused as an invalid flag.
    const DWORD allowed = kAccessMask | kShareMask | (create ? STGM_CREATE : 0);
    if ((mode & ~allowed) != 0 || (mode & kAccessMask) == 3)
        return STG_E_INVALIDFLAG;
    // Exclusive sharing has to be asked for explicitly: STGM_READWRITE with STGM_SHARE_EXCLUSIVE
    // (0x12) passes, while a plain STGM_READ (0) or STGM_SHARE_DENY_NONE (0x40) ends here.
    if ((mode & kShareMask) != STGM_SHARE_EXCLUSIVE)
        return STG_E_INVALIDFUNCTION; // the combination is valid, the compound file does not offer it
    if (create && !CanWrite(mode))
        return STG_E_INVALIDFLAG;
    return S_OK;
}

// Names to look up follow the same rules as names to create: a name the format forbids is
// refused, not merely not found.
bool IsOpenableName(const OLECHAR* name) {
    return name && IsValidName(name);
}

// The exclusion list is an array of name pointers ended by a null one; a null array excludes
// nothing. Names are matched with CompareNames, the comparison MoveElementTo uses too.
bool NameExcluded(SNB snb, std::u16string_view name) {
    for (SNB p = snb; p && *p; ++p)
        if (CompareNames(*p, name) == 0)
            return true;
    return false;
}

// Copies a stream from its start straight out of the file, without a stream object on the source,
// so no position is moved and no open is counted. The destination may belong to another
// implementation, hence the check on what it reports as written.
HRESULT CopyStreamData(CCompoundFile& file, uint32_t source, IStream* dest) {
    const uint64_t size = file.GetEntry(source).size;
    // The buffer is the smaller of the stream and one chunk. An empty stream gets an empty buffer
    // and skips the loop.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(size, kCopyChunk)));
    for (uint64_t at = 0; at < size;) {
        uint32_t got = 0;
        HRESULT hr = file.ReadAt(source, at, buffer.data(), static_cast<uint32_t>(buffer.size()), got);
        if (FAILED(hr))
            return hr;
        // Nothing read before the recorded size is reached would repeat this loop forever, so it
        // is reported as a read fault.
        if (got == 0)
            return STG_E_READFAULT;
        ULONG written = 0;
        hr = dest->Write(buffer.data(), got, &written);
        if (FAILED(hr))
            return hr;
        if (written != got)
            return STG_E_WRITEFAULT;
        at += got;
    }
    return S_OK;
}

} // namespace

// ---- CStorageObject ----

CStorageObject::CStorageObject(std::shared_ptr<CCompoundFile> file, uint32_t entry, DWORD mode,
                               std::u16string rootPath)
    : m_file(std::move(file)), m_entry(entry), m_mode(mode), m_rootPath(std::move(rootPath)) {
    // Paired with ReleaseOpen in the destructor. PrepareOpen reads this count to keep a second
    // object from opening the same element.
    m_file->AddOpen(m_entry);
}

// Gives up the open count first, then, for the root alone, decides the fate of the file.
// Sub-storages leave it as it is; the shared pointer keeps the CCompoundFile object itself alive
// for others that hold it.
CStorageObject::~CStorageObject() {
    m_file->ReleaseOpen(m_entry);
    if (m_entry != 0)
        return;
    if (m_file->Keepable())
        ParsedFiles::Keep(m_file);
    else
        m_file->Close();
}

bool CStorageObject::Answers(REFIID riid) {
    return riid == IID_IStorage;
}

// Tells whether this storage may change the file: both its own mode and the file must allow
// writing. The closed state is reported first, so a file that is gone gives STG_E_REVERTED and not
// an access error.
HRESULT CStorageObject::CheckWritable() const {
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    if (!CanWrite(m_mode) || !m_file->IsWritable())
        return STG_E_ACCESSDENIED;
    return S_OK;
}

// Makes room for a new element: an existing one of that name is replaced under STGM_CREATE (a
// stream by emptying it, anything else by destroying it) and refused otherwise.
HRESULT CStorageObject::PrepareCreate(const OLECHAR* name, DWORD mode, uint8_t type, uint32_t& id) {
    if (!name)
        return STG_E_INVALIDPOINTER;
    // All checks that need no change come before the replacement below, so a bad mode or name
    // cannot cost the existing element.
    HRESULT hr = CheckElementMode(mode, true);
    if (FAILED(hr))
        return hr;
    hr = CheckWritable();
    if (FAILED(hr))
        return hr;
    if (!IsValidName(name))
        return STG_E_INVALIDNAME;
    CCompoundFile& file = *m_file;
    const uint32_t existing = file.Find(m_entry, name);
    if (existing != kNoStream) {
        if (!(mode & STGM_CREATE))
            return STG_E_FILEALREADYEXISTS;
        // An object still open on the element, or on something inside it, would be left with an
        // entry that is destroyed or emptied under it.
        if (file.SubtreeOpen(existing))
            return STG_E_ACCESSDENIED;
        // Emptying a stream reuses its entry, so the id stays the same and Create is not called. A
        // storage, or an element of the other type, is destroyed and made anew.
        if (type == kTypeStream && file.GetEntry(existing).type == kTypeStream) {
            id = existing;
            return file.Resize(existing, 0);
        }
        hr = file.Destroy(existing);
        if (FAILED(hr))
            return hr;
    }
    return file.Create(m_entry, name, type, id);
}

// Finds a child to move, destroy or rename, by a name an element may have: no storage or stream
// within it may be open.
HRESULT CStorageObject::FindUnopened(const OLECHAR* name, uint32_t& id) const {
    if (!IsOpenableName(name))
        return STG_E_INVALIDNAME;
    id = m_file->Find(m_entry, name);
    if (id == kNoStream)
        return STG_E_FILENOTFOUND;
    if (m_file->SubtreeOpen(id))
        return STG_E_ACCESSDENIED;
    return S_OK;
}

// Finds an element to open: of the type asked for, not open already, in a mode the parent allows.
HRESULT CStorageObject::PrepareOpen(const OLECHAR* name, DWORD mode, uint8_t type, uint32_t& id) {
    if (!name)
        return STG_E_INVALIDPOINTER;
    HRESULT hr = CheckElementMode(mode, false);
    if (FAILED(hr))
        return hr;
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    if (!IsOpenableName(name))
        return STG_E_INVALIDNAME;
    // A child can be opened for writing only through a storage that is itself writable; reading
    // needs no such check.
    if (CanWrite(mode) && FAILED(hr = CheckWritable()))
        return hr;
    id = m_file->Find(m_entry, name);
    // An element of the other type counts as not found. CopyElement relies on this code to
    // recognise a stream standing where it wants a storage.
    if (id == kNoStream || m_file->GetEntry(id).type != type)
        return STG_E_FILENOTFOUND;
    // Looks at the element itself, unlike FindUnopened, which also minds what is open inside it.
    if (m_file->GetEntry(id).openCount > 0)
        return STG_E_ACCESSDENIED;
    return S_OK;
}

HRESULT CStorageObject::CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD, DWORD, IStream** ppstm) {
    return OpenElement(
        ppstm, [&](uint32_t& id) { return PrepareCreate(pwcsName, grfMode, kTypeStream, id); },
        [&](uint32_t id) { return new CStreamObject(m_file, id, grfMode & ~STGM_CREATE); });
}

HRESULT CStorageObject::OpenStream(const OLECHAR* pwcsName, void*, DWORD grfMode, DWORD, IStream** ppstm) {
    return OpenElement(
        ppstm,
        [&](uint32_t& id) {
            HRESULT hr = PrepareOpen(pwcsName, grfMode, kTypeStream, id);
            if (SUCCEEDED(hr))
                hr = m_file->LoadStreamChain(id); // a broken chain is told by the open of its stream
            return hr;
        },
        [&](uint32_t id) { return new CStreamObject(m_file, id, grfMode); });
}

HRESULT CStorageObject::CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD, DWORD,
                                      IStorage** ppstg) {
    return OpenElement(
        ppstg, [&](uint32_t& id) { return PrepareCreate(pwcsName, grfMode, kTypeStorage, id); },
        [&](uint32_t id) { return new CStorageObject(m_file, id, grfMode & ~STGM_CREATE, {}); });
}

HRESULT CStorageObject::OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode,
                                    SNB snbExclude, DWORD, IStorage** ppstg) {
    return OpenElement(
        ppstg,
        [&](uint32_t& id) -> HRESULT {
            if (pstgPriority || snbExclude)
                return STG_E_INVALIDFUNCTION; // only meaningful for transacted storages
            return PrepareOpen(pwcsName, grfMode, kTypeStorage, id);
        },
        [&](uint32_t id) { return new CStorageObject(m_file, id, grfMode, {}); });
}

// Copies one element of this file into dest under name; sub-storages are walked with an explicit
// stack, so that a deeply nested file cannot exhaust the call stack.
HRESULT CStorageObject::CopyElement(uint32_t source, IStorage* dest, const std::u16string& name) const {
    // With STGM_CREATE an element of the same name is replaced; without it an existing storage is
    // reported, which is what lets the walk merge into it.
    constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    constexpr DWORD kOpen = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    CCompoundFile& file = *m_file;
    struct Job {
        uint32_t source;
        IStorage* dest;
        std::u16string name;
    };
    // Queued jobs hold bare pointers to their destination storages, so these are released only
    // after the loop, when no job can use them. The caller's own dest is not in the list.
    std::vector<IStorage*> opened;
    std::vector<Job> jobs{{source, dest, name}};
    HRESULT hr = S_OK;
    while (!jobs.empty() && SUCCEEDED(hr)) {
        const Job job = jobs.back();
        jobs.pop_back();
        // A copy, not a reference: creating elements in this same file may move the directory.
        const CCompoundFile::Entry e = file.GetEntry(job.source);
        if (e.type == kTypeStream) {
            IStream* stream = nullptr;
            hr = job.dest->CreateStream(job.name.c_str(), kCreate, 0, 0, &stream);
            if (SUCCEEDED(hr)) {
                hr = CopyStreamData(file, job.source, stream);
                stream->Release();
            }
            continue;
        }
        // First a create that does not replace; if the name is taken, an open, which succeeds for
        // a storage and gives the merge; if that finds no storage, a stream has the name and is
        // replaced.
        IStorage* sub = nullptr;
        hr = job.dest->CreateStorage(job.name.c_str(), kOpen, 0, 0, &sub);
        if (hr == STG_E_FILEALREADYEXISTS) {
            hr = job.dest->OpenStorage(job.name.c_str(), nullptr, kOpen, nullptr, 0, &sub);
            if (hr == STG_E_FILENOTFOUND) // a stream of that name: replaced
                hr = job.dest->CreateStorage(job.name.c_str(), kCreate, 0, 0, &sub);
        }
        if (FAILED(hr))
            break;
        opened.push_back(sub);
        const FILETIME ctime = ToFileTime(e.ctime);
        const FILETIME mtime = ToFileTime(e.mtime);
        sub->SetClass(e.clsid);
        sub->SetStateBits(e.stateBits, 0xFFFFFFFF);
        sub->SetElementTimes(nullptr, &ctime, nullptr, &mtime);
        // Pushed in reverse because jobs are taken from the back: for children A and B, B is
        // pushed first and A is copied first, with all its contents, before B.
        for (auto it = e.children.rbegin(); it != e.children.rend(); ++it)
            jobs.push_back(Job{*it, sub, file.GetEntry(*it).name.Text()});
    }
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        (*it)->Release();
    return hr;
}

HRESULT CStorageObject::CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude,
                               IStorage* pstgDest) {
    if (!pstgDest)
        return STG_E_INVALIDPOINTER;
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    // Copying a storage into itself or into something below it would add to the tree being copied.
    // The cast recognises storages of this layer; another implementation cannot share m_file and
    // passes.
    if (auto* dest = dynamic_cast<CStorageObject*>(pstgDest);
        dest && dest->m_file == m_file && m_file->IsWithin(dest->m_entry, m_entry))
        return STG_E_ACCESSDENIED;
    bool skipStreams = false;
    bool skipStorages = false;
    // Excluding IID_IStream leaves out streams and IID_IStorage sub-storages; other ids have no
    // effect. These and the names in snbExclude are tested against the direct children, not deeper
    // down.
    for (DWORD i = 0; rgiidExclude && i < ciidExclude; ++i) {
        skipStreams |= rgiidExclude[i] == IID_IStream;
        skipStorages |= rgiidExclude[i] == IID_IStorage;
    }
    const CCompoundFile::Entry& self = m_file->GetEntry(m_entry);
    HRESULT hr = pstgDest->SetClass(self.clsid);
    if (FAILED(hr))
        return hr;
    // Taken as a copy, since a destination elsewhere in this same file adds entries while the loop
    // runs.
    const std::vector<uint32_t> children = self.children;
    for (uint32_t id : children) {
        const CCompoundFile::Entry& e = m_file->GetEntry(id);
        if ((e.type == kTypeStream && skipStreams) || (e.type == kTypeStorage && skipStorages) ||
            NameExcluded(snbExclude, e.name.View()))
            continue;
        hr = CopyElement(id, pstgDest, e.name.Text());
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Works as a copy to the destination followed, for a move, by destroying the source, even within
// one file. Hence an element that is open, or has something open inside it, is refused for both
// move and copy.
HRESULT CStorageObject::MoveElementTo(const OLECHAR* pwcsName, IStorage* pstgDest, const OLECHAR* pwcsNewName,
                                      DWORD grfFlags) {
    if (!pwcsName || !pstgDest || !pwcsNewName)
        return STG_E_INVALIDPOINTER;
    if (grfFlags != STGMOVE_MOVE && grfFlags != STGMOVE_COPY)
        return STG_E_INVALIDFLAG;
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    // Removing the source needs write access here; a plain copy can be taken from a read-only
    // storage.
    if (grfFlags == STGMOVE_MOVE) {
        const HRESULT hr = CheckWritable();
        if (FAILED(hr))
            return hr;
    }
    if (!IsValidName(pwcsNewName))
        return STG_E_INVALIDNAME;
    uint32_t id = kNoStream;
    HRESULT hr = FindUnopened(pwcsName, id);
    if (FAILED(hr))
        return hr;
    // Within one file two cases are caught: a destination inside the element being moved, and the
    // same name in the same storage. In the second the create below would find the source itself
    // and empty or destroy it before it was read; a move has nothing to do there, a copy is
    // refused.
    if (auto* dest = dynamic_cast<CStorageObject*>(pstgDest); dest && dest->m_file == m_file) {
        if (m_file->IsWithin(dest->m_entry, id))
            return STG_E_ACCESSDENIED;
        if (dest->m_entry == m_entry && CompareNames(pwcsName, pwcsNewName) == 0)
            return grfFlags == STGMOVE_MOVE ? S_OK : STG_E_ACCESSDENIED;
    }
    constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    if (m_file->GetEntry(id).type == kTypeStream) {
        hr = CopyElement(id, pstgDest, pwcsNewName);
    } else {
        // A storage of the new name is replaced, not merged.
        IStorage* sub = nullptr;
        hr = pstgDest->CreateStorage(pwcsNewName, kCreate, 0, 0, &sub);
        if (SUCCEEDED(hr)) {
            // The new, empty storage is released before CopyElement, which opens it again by name;
            // while it was still open that would fail with STG_E_ACCESSDENIED.
            sub->Release();
            hr = CopyElement(id, pstgDest, pwcsNewName);
        }
    }
    // The source goes only after the whole copy succeeded, so a failed move still has it in place.
    if (SUCCEEDED(hr) && grfFlags == STGMOVE_MOVE)
        hr = m_file->Destroy(id);
    return hr;
}

HRESULT CStorageObject::Commit(DWORD grfCommitFlags) {
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    // Direct mode: everything is in the file already; the root's commit writes the metadata and,
    // unless told otherwise, makes the file durable.
    if (m_entry != 0)
        return S_OK;
    return m_file->Flush(!(grfCommitFlags & STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE));
}

HRESULT CStorageObject::Revert() {
    return m_file->IsClosed() ? STG_E_REVERTED : S_OK;
}

// Takes a snapshot of the children, so elements created, renamed or destroyed later do not disturb
// an enumeration under way, and it can go on after the file is closed.
HRESULT CStorageObject::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** ppenum) {
    if (!ppenum)
        return STG_E_INVALIDPOINTER;
    *ppenum = nullptr;
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    auto items = std::make_shared<std::vector<CEnumStatStg::Item>>();
    for (uint32_t id : m_file->GetEntry(m_entry).children) {
        const CCompoundFile::Entry& e = m_file->GetEntry(id);
        items->push_back(
            CEnumStatStg::Item{e.name.Text(), e.type == kTypeStream ? STGTY_STREAM : STGTY_STORAGE,
                               e.type == kTypeStream ? e.size : 0, e.ctime, e.mtime, e.clsid, e.stateBits});
    }
    *ppenum = new CEnumStatStg(std::move(items));
    return S_OK;
}

HRESULT CStorageObject::DestroyElement(const OLECHAR* pwcsName) {
    if (!pwcsName)
        return STG_E_INVALIDPOINTER;
    HRESULT hr = CheckWritable();
    if (FAILED(hr))
        return hr;
    uint32_t id = kNoStream;
    hr = FindUnopened(pwcsName, id);
    if (FAILED(hr))
        return hr;
    return m_file->Destroy(id);
}

HRESULT CStorageObject::RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) {
    if (!pwcsOldName || !pwcsNewName)
        return STG_E_INVALIDPOINTER;
    HRESULT hr = CheckWritable();
    if (FAILED(hr))
        return hr;
    if (!IsValidName(pwcsNewName))
        return STG_E_INVALIDNAME;
    uint32_t id = kNoStream;
    hr = FindUnopened(pwcsOldName, id);
    if (FAILED(hr))
        return hr;
    return m_file->Rename(id, pwcsNewName);
}

HRESULT CStorageObject::SetElementTimes(const OLECHAR* pwcsName, const FILETIME* pctime, const FILETIME*,
                                        const FILETIME* pmtime) {
    HRESULT hr = CheckWritable();
    if (FAILED(hr))
        return hr;
    // A null name means this storage itself. CopyElement uses that to carry times over to the
    // storage it has just made.
    uint32_t id = m_entry;
    if (pwcsName) {
        if (!IsOpenableName(pwcsName))
            return STG_E_INVALIDNAME;
        id = m_file->Find(m_entry, pwcsName);
        if (id == kNoStream)
            return STG_E_FILENOTFOUND;
    }
    m_file->SetTimes(id, pctime, pmtime);
    return S_OK;
}

HRESULT CStorageObject::SetClass(REFCLSID clsid) {
    const HRESULT hr = CheckWritable();
    if (FAILED(hr))
        return hr;
    m_file->SetClass(m_entry, clsid);
    return S_OK;
}

HRESULT CStorageObject::SetStateBits(DWORD grfStateBits, DWORD grfMask) {
    const HRESULT hr = CheckWritable();
    if (FAILED(hr))
        return hr;
    m_file->SetStateBits(m_entry, grfStateBits, grfMask);
    return S_OK;
}

// The root reports m_rootPath in place of its entry name; other storages report the name in their
// entry.
HRESULT CStorageObject::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
    return StatEntry(*m_file, m_entry, m_entry == 0 ? &m_rootPath : nullptr, STGTY_STORAGE, m_mode, pstatstg,
                     grfStatFlag);
}

// ---- CStreamObject ----

CStreamObject::CStreamObject(std::shared_ptr<CCompoundFile> file, uint32_t entry, DWORD mode)
    : m_file(std::move(file)), m_entry(entry), m_mode(mode) {
    m_file->AddOpen(m_entry);
}

CStreamObject::~CStreamObject() {
    m_file->ReleaseOpen(m_entry);
}

bool CStreamObject::Answers(REFIID riid) {
    return riid == IID_IStream || riid == IID_ISequentialStream;
}

HRESULT CStreamObject::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    if (pcbRead)
        *pcbRead = 0;
    if (!pv && cb > 0)
        return STG_E_INVALIDPOINTER;
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    if (!CanRead(m_mode))
        return STG_E_ACCESSDENIED;
    uint32_t done = 0;
    const HRESULT hr = m_file->ReadAt(m_entry, m_position, pv, cb, done);
    // The position moves by what was really read, also when ReadAt fails part of the way, and the
    // same count goes to the caller.
    m_position += done;
    if (pcbRead)
        *pcbRead = done;
    return hr;
}

HRESULT CStreamObject::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
    if (pcbWritten)
        *pcbWritten = 0;
    if (!pv && cb > 0)
        return STG_E_INVALIDPOINTER;
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    if (!CanWrite(m_mode))
        return STG_E_ACCESSDENIED;
    // The sum cannot wrap: Seek keeps the position at INT64_MAX or below and cb is a 32-bit count.
    // A write that would pass the limit is refused whole.
    if (m_position + cb > m_file->MaxStreamSize())
        return STG_E_MEDIUMFULL;
    const HRESULT hr = m_file->WriteAt(m_entry, m_position, pv, cb);
    // On failure the position stays where it was and the caller's count remains 0.
    if (FAILED(hr))
        return hr;
    m_position += cb;
    if (pcbWritten)
        *pcbWritten = cb;
    return S_OK;
}

// Moves the position without touching the stream, so a place beyond the end is accepted. A refused
// move leaves the position unchanged. With the position at 10, a move of -3 gives distance 3 and
// position 7, while -11 gives distance 11, more than the base, and fails.
HRESULT CStreamObject::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) {
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    uint64_t base;
    switch (dwOrigin) {
    case STREAM_SEEK_SET:
        base = 0;
        break;
    case STREAM_SEEK_CUR:
        base = m_position;
        break;
    case STREAM_SEEK_END:
        base = m_file->GetEntry(m_entry).size;
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    // Positions run from 0 to INT64_MAX; the move is checked against the room on its side of the
    // base before it is added, so that nothing overflows.
    const int64_t move = dlibMove.QuadPart;
    constexpr uint64_t kMaxPosition = uint64_t(INT64_MAX);
    // Negated as an unsigned number, because INT64_MIN has no positive counterpart in int64_t;
    // here it becomes 2^63.
    const uint64_t distance =
        move < 0 ? uint64_t(0) - static_cast<uint64_t>(move) : static_cast<uint64_t>(move);
    // The min keeps the subtraction from wrapping if the base were above INT64_MAX; the room
    // forward is then 0.
    if (move < 0 ? distance > base : distance > kMaxPosition - std::min(base, kMaxPosition))
        return STG_E_INVALIDFUNCTION;
    m_position = move < 0 ? base - distance : base + distance;
    if (plibNewPosition)
        plibNewPosition->QuadPart = m_position;
    return S_OK;
}

HRESULT CStreamObject::SetSize(ULARGE_INTEGER libNewSize) {
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    if (!CanWrite(m_mode))
        return STG_E_ACCESSDENIED;
    return m_file->Resize(m_entry, libNewSize.QuadPart);
}

// Copies from the current position and advances it by what was read. The destination writes at its
// own position. Both counts are told even when a read or write fails midway.
HRESULT CStreamObject::CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                              ULARGE_INTEGER* pcbWritten) {
    if (pcbRead)
        pcbRead->QuadPart = 0;
    if (pcbWritten)
        pcbWritten->QuadPart = 0;
    if (!pstm)
        return STG_E_INVALIDPOINTER;
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    if (!CanRead(m_mode))
        return STG_E_ACCESSDENIED;
    const uint64_t size = m_file->GetEntry(m_entry).size;
    // The request is cut to what is left of the stream, so a huge cb means "to the end". In a 3
    // MiB stream at position 1 MiB this leaves 2 MiB, copied in two rounds; at or beyond the end
    // it is 0 and the call succeeds with nothing copied.
    uint64_t left = m_position < size ? std::min<uint64_t>(cb.QuadPart, size - m_position) : 0;
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(left, kCopyChunk)));
    uint64_t read = 0;
    uint64_t written = 0;
    HRESULT hr = S_OK;
    while (left > 0) {
        uint32_t got = 0;
        hr = m_file->ReadAt(m_entry, m_position, buffer.data(),
                            static_cast<uint32_t>(std::min<uint64_t>(left, buffer.size())), got);
        if (FAILED(hr) || got == 0)
            break;
        m_position += got;
        read += got;
        left -= got;
        ULONG put = 0;
        hr = pstm->Write(buffer.data(), got, &put);
        written += put;
        if (FAILED(hr))
            break;
    }
    if (pcbRead)
        pcbRead->QuadPart = read;
    if (pcbWritten)
        pcbWritten->QuadPart = written;
    return hr;
}

HRESULT CStreamObject::Commit(DWORD) {
    // Nothing is flushed here; writing the metadata and making the file durable is left to the
    // root storage's Commit.
    return m_file->IsClosed() ? STG_E_REVERTED : S_OK;
}

HRESULT CStreamObject::Revert() {
    return m_file->IsClosed() ? STG_E_REVERTED : S_OK;
}

HRESULT CStreamObject::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    // Region locks are not offered, which agrees with the grfLocksSupported of 0 that Stat
    // reports.
    return STG_E_INVALIDFUNCTION;
}

HRESULT CStreamObject::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT CStreamObject::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
    return StatEntry(*m_file, m_entry, nullptr, STGTY_STREAM, m_mode, pstatstg, grfStatFlag);
}

HRESULT CStreamObject::Clone(IStream** ppstm) {
    if (!ppstm)
        return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (m_file->IsClosed())
        return STG_E_REVERTED;
    // Made directly, not through PrepareOpen, which would refuse an element already open. The
    // constructor counts the clone as another open, so the element stays in use until both objects
    // are gone. The clone starts at the same position and then moves on its own.
    auto* clone = new CStreamObject(m_file, m_entry, m_mode);
    clone->m_position = m_position;
    *ppstm = clone;
    return S_OK;
}

// ---- CEnumStatStg ----

CEnumStatStg::CEnumStatStg(std::shared_ptr<const std::vector<Item>> items, size_t position)
    : m_items(std::move(items)), m_position(position) {}

bool CEnumStatStg::Answers(REFIID riid) {
    return riid == IID_IEnumSTATSTG;
}

HRESULT CEnumStatStg::Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) {
    if (pceltFetched)
        *pceltFetched = 0;
    // Without pceltFetched a caller asking for several could not tell how many entries were
    // filled; for one, the result code says enough.
    if (!rgelt || (celt > 1 && !pceltFetched))
        return STG_E_INVALIDPOINTER;
    ULONG fetched = 0;
    while (fetched < celt && m_position < m_items->size()) {
        const Item& it = (*m_items)[m_position];
        const HRESULT hr = FillStat(&rgelt[fetched], it.name, it.type, it.size, it.ctime, it.mtime, 0,
                                    it.clsid, it.stateBits, 0);
        if (FAILED(hr)) {
            for (ULONG i = 0; i < fetched; ++i)
                CoTaskMemFree(rgelt[i].pwcsName);
            return hr;
        }
        ++fetched;
        ++m_position;
    }
    if (pceltFetched)
        *pceltFetched = fetched;
    // S_FALSE tells that the list ended early: with three items and celt 2, the first call gives
    // two and S_OK, the second one and S_FALSE.
    return fetched == celt ? S_OK : S_FALSE;
}

HRESULT CEnumStatStg::Skip(ULONG celt) {
    // The inner min keeps the difference from going below zero. With five items at position 3,
    // Skip(4) finds 2 left, stops at 5 and returns S_FALSE.
    const size_t left = m_items->size() - std::min(m_position, m_items->size());
    m_position += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
}

HRESULT CEnumStatStg::Reset() {
    m_position = 0;
    return S_OK;
}

// The clone shares the constant item list and copies just the position, so the two advance
// independently over the same snapshot.
HRESULT CEnumStatStg::Clone(IEnumSTATSTG** ppenum) {
    if (!ppenum)
        return STG_E_INVALIDPOINTER;
    *ppenum = new CEnumStatStg(m_items, m_position);
    return S_OK;
}
