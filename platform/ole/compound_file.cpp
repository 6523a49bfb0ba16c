/*
 * Keeps a compound file (storages and streams in one file, cut into sectors that a FAT links into
 * chains) as a structure in memory over a descriptor. Load checks the file and fills the entries,
 * FAT and mini FAT; edits change these tables and mark the sectors they touch, while stream bytes
 * go through StreamIO to the gathering writer at once. Flush turns the tables back into sectors:
 * it rebuilds the name trees, trims and compacts the file, sizes the FAT, then writes what changed
 * with the header last. ParsedFiles holds on to the structures of closed files and gives one to a
 * later open if neither the file's identity nor its inotify watch shows a change.
 */
#include "platform/ole/compound_file.h"

#include "platform/ole/share_lock.h"
#include "platform/ole/storage.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <numeric>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cfb {

namespace {

struct CasePair {
    char16_t lower;
    char16_t upper;
};

// The pairs come from an included list and are worked into kUpperTable when this file is compiled,
// so changing the list needs no other edit as long as the static_assert below still holds.
constexpr CasePair kUpperCase[] = {
#include "platform/ole/upper_case_table.inc"
};

// Two levels: the high byte of a unit picks a block of 256 differences to add to it; the blocks
// of units that no mapping touches share block 0, all zeros.
constexpr size_t CountUpperBlocks() {
    bool used[256] = {};
    // Starts at 1 because block 0, the one without differences, is there whatever the list holds.
    // Pairs whose lower units have the high bytes 0x00, 0x00 and 0x04 thus give 3 blocks.
    size_t count = 1;
    for (const CasePair& p : kUpperCase)
        if (!used[p.lower >> 8]) {
            used[p.lower >> 8] = true;
            ++count;
        }
    return count;
}

// block maps the high byte of a unit to a row of delta, and the low byte picks the column. Rows
// are handed out by BuildUpperTable as high bytes first turn up in the list, so CountUpperBlocks
// must count them in the same way.
struct UpperTable {
    uint8_t block[256] = {};
    uint16_t delta[CountUpperBlocks()][256] = {};
};

constexpr UpperTable BuildUpperTable() {
    UpperTable t;
    uint8_t next = 1;
    for (const CasePair& p : kUpperCase) {
        uint8_t& b = t.block[p.lower >> 8];
        if (b == 0)
            b = next++;
        // The difference is kept modulo 65536, so one addition serves mappings that go down as
        // well as up. For a pair 0x61 to 0x41 it is 0xFFE0, and 0x61 + 0xFFE0 = 0x10041, which
        // UpperUnit cuts back to 0x41.
        t.delta[b][p.lower & 0xFF] = static_cast<uint16_t>(p.upper - p.lower);
    }
    return t;
}

// Row numbers are kept in a uint8_t, where 0 also means "no row yet" to BuildUpperTable. A count
// below 256 keeps next from wrapping to 0 and sending a mapped high byte to the shared row.
static_assert(CountUpperBlocks() < 256);
constexpr UpperTable kUpperTable = BuildUpperTable();

} // namespace

// A unit without a mapping meets a difference of 0 and comes back as it is. Units are mapped one
// at a time, so a surrogate pair is not looked at as one character.
char16_t UpperUnit(char16_t c) {
    return static_cast<char16_t>(c + kUpperTable.delta[kUpperTable.block[c >> 8]][c & 0xFF]);
}

namespace {

// Writes the key of name to out, 2 bytes a unit.
void PutKey(std::u16string_view name, char* out) {
    for (char16_t c : name) {
        // The high byte goes first so that memcmp on two keys orders units by their numeric value.
        // Low byte first, 0x0200 would sort before 0x0101.
        const char16_t u = UpperUnit(c);
        *out++ = static_cast<char>(u >> 8);
        *out++ = static_cast<char>(u & 0xFF);
    }
}

} // namespace

// PutKey checks no bounds, so the string gets its full 2 bytes a unit before it is filled.
std::string NameKey(std::u16string_view name) {
    std::string key(2 * name.size(), '\0');
    PutKey(name, key.data());
    return key;
}

// Orders by length first and by upper-cased units second, so "B" comes before "AA". The children
// lists are sorted this way, Find searches them by it, and BuildSubtree lays out the trees on disk
// from them, so the order is part of the file format and no mere convenience.
int CompareKeys(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = std::memcmp(a.data(), b.data(), a.size());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CompareNames(std::u16string_view a, std::u16string_view b) {
    return CompareKeys(NameKey(a), NameKey(b));
}

// Guards names given to Create and Rename. Names read from an existing file do not pass through
// here: ReadStructure checks their length and LoadTree refuses an empty one, so an entry in memory
// may still hold one of these characters.
bool IsValidName(std::u16string_view name) {
    if (name.empty() || name.size() > kMaxNameUnits)
        return false;
    for (char16_t c : name)
        if (c == 0 || c == u'/' || c == u'\\' || c == u':' || c == u'!')
            return false;
    return true;
}

// The result counts 100-nanosecond steps, as FILETIME does: a second is 10,000,000 of them, and
// the nanoseconds are divided by 100 with the rest dropped.
uint64_t FileTimeNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return (static_cast<uint64_t>(ts.tv_sec) + 11644473600ull) * 10000000ull +
           static_cast<uint64_t>(ts.tv_nsec) / 100;
}

} // namespace cfb

using namespace cfb;

// Cuts a longer name to kMaxNameUnits without telling the caller, so whoever must refuse it checks
// first with IsValidName. The key is worked out here together with the units, which lets searches
// and sorts compare entries without mapping case again; the two must change together.
void CCompoundFile::CEntryName::Assign(std::u16string_view name) {
    m_nSize = static_cast<uint8_t>(std::min(name.size(), kMaxNameUnits));
    std::copy_n(name.begin(), m_nSize, m_units.begin());
    PutKey(name.substr(0, m_nSize), m_key.data());
}

namespace {

// These helpers build values byte by byte, lowest byte first, so they work at odd addresses and on
// a machine of either byte order.
uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Get32(const uint8_t* p) {
    // Each byte is widened to uint32_t before its shift; as an int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t Get64(const uint8_t* p) {
    return uint64_t(Get32(p)) | (uint64_t(Get32(p + 4)) << 32);
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v) {
    Put32(p, static_cast<uint32_t>(v));
    Put32(p + 4, static_cast<uint32_t>(v >> 32));
}
// The first three fields are little-endian numbers in the file, while Data4 is a plain run of
// bytes and is copied as it stands. PutGuid mirrors this.
void GetGuid(const uint8_t* p, GUID& g) {
    g.Data1 = Get32(p);
    g.Data2 = Get16(p + 4);
    g.Data3 = Get16(p + 6);
    std::memcpy(g.Data4, p + 8, 8);
}
void PutGuid(uint8_t* p, const GUID& g) {
    Put32(p, g.Data1);
    Put16(p + 4, g.Data2);
    Put16(p + 6, g.Data3);
    std::memcpy(p + 8, g.Data4, 8);
}

// A full disk, a used-up quota and a file grown past the size limit all reach the caller as
// "medium full"; other errors become a write fault.
HRESULT WriteError(int err) {
    return (err == ENOSPC || err == EDQUOT || err == EFBIG) ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
}

// Gives how many units of b bytes hold a bytes: 0 for 0, 1 for 512 of 512, 2 for 513. b must not
// be 0.
uint64_t CeilDiv(uint64_t a, uint64_t b) {
    return (a + b - 1) / b;
}

// Writes that follow each other are gathered and go out in pieces that end on kGatherAlign
// boundaries, and a write of kDirectWrite or more sends its whole aligned blocks at once: the page
// cache then holds the file in large folios, which makes reading it back much faster than after
// writes at sector (not page) boundaries.
constexpr size_t kGatherLimit = 1024 * 1024;
// Must not be less than kGatherAlign: CFileIO::Write rounds a direct write down to whole blocks of
// that size, and a result of 0 bytes would leave its loop without progress.
constexpr size_t kDirectWrite = 256 * 1024;
constexpr uint64_t kGatherAlign = 64 * 1024;

} // namespace

// ---- CFileIO ----

namespace {

// A negative descriptor or a failing fstat gives an identity with its default members instead of
// an error.
CFileIdentity IdentityOf(int fd) {
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0)
        return {};
    return CFileIdentity::Of(st);
}

} // namespace

// Size and both times go in besides device and inode, so a file written to in place gets another
// identity. Seconds and nanoseconds are joined into one count to make the times single numbers.
CFileIdentity CFileIdentity::Of(const struct stat& st) {
    CFileIdentity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<uint64_t>(st.st_size);
    id.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.ctimeNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return id;
}

// The size is asked from the system once, here; afterwards Write and SetSize keep m_size up to
// date by themselves, including bytes that are still gathered and not yet in the file.
CFileIO::CFileIO(int fd) : m_fd(fd), m_identity(IdentityOf(fd)) {
    m_size = m_identity.size;
}

void CFileIO::Reopen(int fd, const CFileIdentity& identity) {
    Close();
    m_fd = fd;
    m_identity = identity;
    m_size = m_identity.size;
    // Close returns early when there is no descriptor and then flushes nothing, so leftovers are
    // dropped here before they could be written into the newly attached file.
    m_pending.clear();
}

CFileIO::~CFileIO() {
    Close();
}

// From here on Close gives the descriptor back instead of closing it. The flag marks it as in use,
// and the shared pointer keeps it open while this object works on it.
void CFileIO::Borrow(std::shared_ptr<CKeptDescriptor> pKept) {
    pKept->lent = true;
    m_pBorrowed = std::move(pKept);
}

// Can be called twice, since m_fd is -1 after the first time. The result of the flush is not
// passed on; a caller that needs it calls Flush before, as CCompoundFile::Close does.
void CFileIO::Close() {
    if (m_fd < 0)
        return;
    Flush();
    if (m_pBorrowed != nullptr) {
        // A lent descriptor stays open, so its share locks have to be released by a call of their
        // own. That happens before lent is cleared, while the descriptor still counts as taken.
        WdReleaseShareLocks(m_fd);
        m_pBorrowed->lent = false;
        m_pBorrowed.reset();
    } else {
        ::close(m_fd);
    }
    m_fd = -1;
}

CKeptDescriptor::~CKeptDescriptor() {
    if (fd >= 0)
        ::close(fd);
}

// Goes past the gathered bytes, so the callers either pass those bytes themselves or flush first.
// pwrite may take part of the data, hence the loop; an interrupted call is repeated, and one that
// writes 0 bytes is an error, as repeating it might not end. After a failure the first part may
// already be in the file.
HRESULT CFileIO::WriteNow(uint64_t offset, const void* data, size_t count) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (count > 0) {
        const ssize_t n = ::pwrite(m_fd, p, count, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return WriteError(errno);
        }
        if (n == 0)
            return STG_E_WRITEFAULT;
        p += n;
        offset += static_cast<uint64_t>(n);
        count -= static_cast<size_t>(n);
    }
    return S_OK;
}

HRESULT CFileIO::Flush() {
    HRESULT hr = S_OK;
    if (!m_pending.empty()) {
        const HRESULT w = WriteNow(m_pendingOffset, m_pending.data(), m_pending.size());
        // The bytes are dropped even when the write failed. The error is thus reported by this
        // call, and a later Flush does not try them again.
        m_pending.clear();
        if (FAILED(w))
            hr = w;
    }
    return hr;
}

HRESULT CFileIO::Write(uint64_t offset, const void* data, size_t count) {
    if (count == 0)
        return S_OK;
    // Raised before the bytes are written, since gathered bytes count as part of the file: Zero
    // and SetSize measure against m_size.
    m_size = std::max(m_size, offset + count);
    const auto* p = static_cast<const uint8_t*>(data);
    // m_pending is one unbroken piece that starts at m_pendingOffset. A write that does not
    // continue exactly at its end sends it out first and starts a new piece.
    if (!m_pending.empty() && offset != m_pendingOffset + m_pending.size()) {
        const HRESULT hr = Flush();
        if (FAILED(hr))
            return hr;
    }
    if (m_pending.empty()) {
        m_pending.reserve(kGatherLimit);
        m_pendingOffset = offset;
    }
    while (count > 0) {
        const uint64_t at = m_pendingOffset + m_pending.size();
        // Lies between 1 and kGatherAlign, and equals kGatherAlign when at is on a boundary. A
        // write of 409,600 bytes at offset 512 gathers 65,024 bytes up to 65,536, sends those,
        // writes 327,680 bytes (5 blocks) directly and gathers the last 16,896 at offset 393,216.
        const uint64_t toBoundary = kGatherAlign - at % kGatherAlign;
        if (toBoundary == kGatherAlign && count >= kDirectWrite) {
            // Whole aligned blocks of a large write go out at once, after what was gathered before.
            HRESULT hr = Flush();
            if (FAILED(hr))
                return hr;
            const size_t direct = static_cast<size_t>(count / kGatherAlign * kGatherAlign);
            hr = WriteNow(at, p, direct);
            if (FAILED(hr))
                return hr;
            p += direct;
            count -= direct;
            // m_pending is empty after the flush above, so its start can be moved behind the
            // direct blocks, and the remainder continues from there.
            m_pendingOffset = at + direct;
            continue;
        }
        // Gathered up to the limit; a large write only up to the next boundary.
        size_t n = std::min(count, kGatherLimit - m_pending.size());
        if (count >= kDirectWrite)
            n = static_cast<size_t>(std::min<uint64_t>(n, toBoundary));
        m_pending.insert(m_pending.end(), p, p + n);
        p += n;
        count -= n;
        if (m_pending.size() == kGatherLimit) {
            // Out up to the last boundary; the rest starts the next piece.
            const uint64_t end = m_pendingOffset + m_pending.size();
            const uint64_t cut = end / kGatherAlign * kGatherAlign;
            // Keeps back what lies past the last boundary. A piece that began at 512 and filled up
            // ends at 1,049,088; cut is 1,048,576, so 512 bytes stay as the start of the next
            // piece, which is aligned from then on.
            const size_t keep = cut > m_pendingOffset ? static_cast<size_t>(end - cut) : 0;
            const HRESULT hr = WriteNow(m_pendingOffset, m_pending.data(), m_pending.size() - keep);
            if (FAILED(hr)) {
                m_pending.clear();
                return hr;
            }
            m_pending.erase(m_pending.begin(), m_pending.end() - static_cast<ptrdiff_t>(keep));
            m_pendingOffset = end - keep;
        }
    }
    return S_OK;
}

HRESULT CFileIO::Read(uint64_t offset, void* data, size_t count) {
    // Gathered bytes that overlap the range must reach the file first, or pread would return what
    // was there before them. Reads elsewhere leave the gathering undisturbed.
    if (!m_pending.empty() && offset < m_pendingOffset + m_pending.size() &&
        m_pendingOffset < offset + count) {
        const HRESULT hr = Flush();
        if (FAILED(hr))
            return hr;
    }
    auto* p = static_cast<uint8_t*>(data);
    while (count > 0) {
        const ssize_t n = ::pread(m_fd, p, count, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return STG_E_READFAULT;
        }
        // A file may end in the middle of its last sector, which still counts as a sector when the
        // structure is read; the lacking part reads as zeros and is no error.
        if (n == 0) {
            std::memset(p, 0, count); // past the end of the file
            return S_OK;
        }
        p += n;
        offset += static_cast<uint64_t>(n);
        count -= static_cast<size_t>(n);
    }
    return S_OK;
}

// Flushes first, because gathered bytes for the same range would otherwise be written later, over
// the zeros.
HRESULT CFileIO::Zero(uint64_t offset, uint64_t count) {
    HRESULT hr = Flush();
    if (FAILED(hr))
        return hr;
    if (offset >= m_size)
        return S_OK;
    // Limited to the present size, so zeroing does not lengthen the file; what lies past the end
    // reads as zeros anyway.
    count = std::min(count, m_size - offset);
    if (count == 0)
        return S_OK;
    // Punching a hole gives the blocks back to the file system, and the range then reads as zeros.
    // Where that is refused, the loop below writes the zeros out.
    if (fallocate(m_fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                  static_cast<off_t>(count)) == 0)
        return S_OK;
    static const uint8_t zeros[4096] = {};
    while (count > 0) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count, sizeof(zeros)));
        hr = WriteNow(offset, zeros, n);
        if (FAILED(hr))
            return hr;
        offset += n;
        count -= n;
    }
    return S_OK;
}

// Gathered bytes go out before the cut; sent afterwards they could make the file longer again. A
// size equal to m_size returns without a system call.
HRESULT CFileIO::SetSize(uint64_t size) {
    HRESULT hr = Flush();
    if (FAILED(hr) || size == m_size)
        return hr;
    if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0)
        return WriteError(errno);
    m_size = size;
    return S_OK;
}

HRESULT CFileIO::Sync() {
    HRESULT hr = Flush();
    if (FAILED(hr))
        return hr;
    // EINVAL and EROFS mean that the descriptor does not support syncing, which is taken as
    // success because there is nothing more to be done for it.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return STG_E_WRITEFAULT;
    return S_OK;
}

// ---- CCompoundFile: construction and the directory ----

CCompoundFile::CCompoundFile(int fd, bool writable) : m_io(fd), m_writable(writable) {}

// Unwatch locks the mutex of ParsedFiles, which is not recursive. The last reference to a file
// must therefore not be dropped while that mutex is held; Keep and Forget arrange their locals for
// this.
CCompoundFile::~CCompoundFile() {
    Close();
    ParsedFiles::Unwatch(m_pWatch);
}

uint64_t CCompoundFile::MaxStreamSize() const {
    return m_sectorSize == 512 ? 0x80000000ull : 0x10000000000ull;
}

// Sets up an empty file of version 3 with 512-byte sectors and writes it at once. Entry 0 is the
// root, and the other code relies on that index. The FAT and the metadata positions are not reset
// here, so the object must not hold any from an earlier file.
HRESULT CCompoundFile::InitNew() {
    m_majorVersion = 3;
    m_sectorSize = 512;
    m_entries.assign(1, Entry{});
    Entry& root = m_entries[0];
    root.SetName(u"Root Entry");
    root.type = kTypeRoot;
    root.color = kBlack;
    // Cut to the header rather than to nothing: ext4 starts writing back a file at close when it
    // was truncated to zero, which costs a replacing save dearly.
    HRESULT hr = m_io.SetSize(m_sectorSize);
    if (FAILED(hr))
        return hr;
    MarkEntry(0);
    m_modified = true;
    return Flush(false);
}

// Marks the directory sector that holds the entry: with 4 entries a sector, entry 9 marks sector
// 2. Sectors added by the resize start as changed, since they have not been written yet.
void CCompoundFile::MarkEntry(uint32_t id) {
    const uint32_t sector = id / EntriesPerSector();
    if (sector >= m_dirDirty.size())
        m_dirDirty.resize(sector + 1, 1);
    m_dirDirty[sector] = 1;
    m_modified = true;
}

uint32_t CCompoundFile::Find(uint32_t storage, std::u16string_view name) const {
    // Has to come before PutKey, which would write past the fixed buffer for a longer name. The
    // key is built on the stack so that a lookup allocates nothing, and the search needs the
    // children sorted by CompareKeys.
    if (name.size() > kMaxNameUnits)
        return kNoStream;
    char bytes[2 * kMaxNameUnits];
    PutKey(name, bytes);
    const std::string_view key(bytes, 2 * name.size());
    const auto& kids = m_entries[storage].children;
    auto it = std::lower_bound(kids.begin(), kids.end(), key, [&](uint32_t id, std::string_view k) {
        return CompareKeys(m_entries[id].name.Key(), k) < 0;
    });
    if (it != kids.end() && m_entries[*it].name.Key() == key)
        return *it;
    return kNoStream;
}

// The entry must have its name already, as the key decides its place in the list. Duplicates are
// not looked for; Create and Rename call Find before. The sibling links on disk are left alone:
// the storage is noted in m_dirtyTrees, and Flush rebuilds its tree.
void CCompoundFile::InsertChild(uint32_t storage, uint32_t id) {
    auto& kids = m_entries[storage].children;
    const std::string_view key = m_entries[id].name.Key();
    auto it = std::lower_bound(kids.begin(), kids.end(), id, [&](uint32_t a, uint32_t) {
        return CompareKeys(m_entries[a].name.Key(), key) < 0;
    });
    kids.insert(it, id);
    m_entries[id].parent = storage;
    m_dirtyTrees.push_back(storage);
}

void CCompoundFile::RemoveChild(uint32_t storage, uint32_t id) {
    auto& kids = m_entries[storage].children;
    kids.erase(std::remove(kids.begin(), kids.end(), id), kids.end());
    m_dirtyTrees.push_back(storage);
}

HRESULT CCompoundFile::Create(uint32_t storage, std::u16string_view name, uint8_t type, uint32_t& id) {
    if (!IsValidName(name))
        return STG_E_INVALIDNAME;
    if (Find(storage, name) != kNoStream)
        return STG_E_FILEALREADYEXISTS;
    id = kNone;
    // The search begins at the hint, below which no entry is free, and not before 1, as entry 0 is
    // the root. A freed entry is used again before the directory grows.
    for (uint32_t i = std::max<uint32_t>(1, m_freeEntryHint); i < m_entries.size(); ++i)
        if (m_entries[i].type == kTypeEmpty) {
            id = i;
            break;
        }
    if (id == kNone) {
        if (m_entries.size() >= kMaxRegSid)
            return STG_E_DOCFILETOOLARGE;
        id = static_cast<uint32_t>(m_entries.size());
        // May move all entries in memory, so a reference to an Entry taken before a call of Create
        // must not be used after it.
        m_entries.emplace_back();
    }
    m_freeEntryHint = id + 1;
    Entry& e = m_entries[id];
    e = Entry{};
    e.SetName(name);
    e.type = type;
    if (type == kTypeStorage)
        e.ctime = e.mtime = FileTimeNow();
    InsertChild(storage, id);
    MarkEntry(id);
    return S_OK;
}

// Removes the entry and everything below it, with a list of its own in place of recursion. A
// failure to zero a freed stream is remembered but does not stop the walk, so the entries are gone
// whatever the result says.
HRESULT CCompoundFile::Destroy(uint32_t id) {
    const uint32_t parent = m_entries[id].parent;
    RemoveChild(parent, id);
    HRESULT result = S_OK;
    std::vector<uint32_t> pending{id};
    while (!pending.empty()) {
        const uint32_t cur = pending.back();
        pending.pop_back();
        Entry& e = m_entries[cur];
        // The children and the chain are read before the entry is reset further down, since the
        // reset wipes both.
        for (uint32_t kid : e.children)
            pending.push_back(kid);
        if (e.type == kTypeStream) {
            const HRESULT hr = e.InMini() ? FreeMiniChainTail(e.chain, 0) : FreeChainTail(e.chain, 0);
            if (FAILED(hr))
                result = hr;
        }
        e = Entry{};
        MarkEntry(cur);
        m_freeEntryHint = std::min(m_freeEntryHint, cur);
    }
    return result;
}

HRESULT CCompoundFile::Rename(uint32_t id, std::u16string_view name) {
    if (!IsValidName(name))
        return STG_E_INVALIDNAME;
    const uint32_t parent = m_entries[id].parent;
    const uint32_t other = Find(parent, name);
    // Finding the entry itself is allowed: names compare without case, so a change from "data" to
    // "Data" finds its own entry.
    if (other != kNoStream && other != id)
        return STG_E_FILEALREADYEXISTS;
    // Taken out before the name changes and put in after it. With the new name still at the old
    // place, the list would not be sorted, and the binary search of InsertChild needs it sorted.
    RemoveChild(parent, id);
    m_entries[id].SetName(name);
    InsertChild(parent, id);
    MarkEntry(id);
    return S_OK;
}

void CCompoundFile::SetClass(uint32_t id, const CLSID& clsid) {
    m_entries[id].clsid = clsid;
    MarkEntry(id);
}

void CCompoundFile::SetStateBits(uint32_t id, uint32_t bits, uint32_t mask) {
    Entry& e = m_entries[id];
    // Bits outside mask keep their value: 0xC with bits 0x5 and mask 0x3 becomes 0xD.
    e.stateBits = (e.stateBits & ~mask) | (bits & mask);
    MarkEntry(id);
}

void CCompoundFile::SetTimes(uint32_t id, const FILETIME* ctime, const FILETIME* mtime) {
    Entry& e = m_entries[id];
    // The format keeps no times for streams, and none but the modification time for the root.
    if (e.type == kTypeStream)
        return;
    if (ctime && e.type == kTypeStorage)
        e.ctime = (uint64_t(ctime->dwHighDateTime) << 32) | ctime->dwLowDateTime;
    if (mtime)
        e.mtime = (uint64_t(mtime->dwHighDateTime) << 32) | mtime->dwLowDateTime;
    MarkEntry(id);
}

// Climbs the parents from id, and id itself counts as within. root may be any entry here, not just
// entry 0.
bool CCompoundFile::IsWithin(uint32_t id, uint32_t root) const {
    for (uint32_t cur = id; cur != kNoStream; cur = m_entries[cur].parent)
        if (cur == root)
            return true;
    return false;
}

bool CCompoundFile::SubtreeOpen(uint32_t id) const {
    std::vector<uint32_t> pending{id};
    while (!pending.empty()) {
        const Entry& e = m_entries[pending.back()];
        pending.pop_back();
        if (e.openCount > 0)
            return true;
        pending.insert(pending.end(), e.children.begin(), e.children.end());
    }
    return false;
}

// ---- sectors and chains ----

void CCompoundFile::SetFat(uint32_t index, uint32_t value) {
    // Setting an entry past the table extends it with free ones, while freeing one out there is no
    // work, as missing entries count as free. Changes to the FAT go through here because this is
    // where its sector is marked for writing and where the hint is lowered, so that no free sector
    // lies below m_freeHint.
    if (index >= m_fat.size()) {
        if (value == kFreeSect)
            return;
        m_fat.resize(index + 1, kFreeSect);
    }
    if (m_fat[index] == value)
        return;
    m_fat[index] = value;
    const uint32_t sector = index / FatPerSector();
    if (sector >= m_fatDirty.size())
        m_fatDirty.resize(sector + 1, 1);
    m_fatDirty[sector] = 1;
    if (value == kFreeSect)
        m_freeHint = std::min(m_freeHint, index);
    m_modified = true;
}

void CCompoundFile::SetMiniFat(uint32_t index, uint32_t value) {
    if (index >= m_miniFat.size()) {
        if (value == kFreeSect)
            return;
        m_miniFat.resize(index + 1, kFreeSect);
    }
    if (m_miniFat[index] == value)
        return;
    m_miniFat[index] = value;
    if (value == kFreeSect)
        m_miniFreeHint = std::min(m_miniFreeHint, index);
    const uint32_t sector = index / FatPerSector();
    if (sector >= m_miniFatDirty.size())
        m_miniFatDirty.resize(sector + 1, 1);
    m_miniFatDirty[sector] = 1;
    m_modified = true;
}

// The sector after `after` when it is free, so that a growing stream stays one run; otherwise the
// lowest free sector, so that freed space is used again.
uint32_t CCompoundFile::AllocSector(uint32_t after) {
    uint32_t s;
    // A sector past the end of the table is free as well: taking it makes the table, and later the
    // file, longer. This test also keeps the next one from reading outside m_fat.
    if (after != kNone && after + 1 >= m_fat.size())
        s = after + 1;
    else if (after != kNone && m_fat[after + 1] == kFreeSect)
        s = after + 1;
    else {
        // The hint may lie past a table that Flush has shortened, hence the limit. For a chain
        // ending in 6 the function gives 7 if that is free, and otherwise perhaps 2, the lowest
        // free one.
        s = std::min<uint32_t>(m_freeHint, static_cast<uint32_t>(m_fat.size()));
        while (s < m_fat.size() && m_fat[s] != kFreeSect)
            ++s;
        m_freeHint = s + 1;
    }
    // Marked as used at once, so that a second call cannot hand out the same sector before the
    // caller has linked it.
    SetFat(s, kEndOfChain);
    return s;
}

uint32_t CCompoundFile::UsedTop() const {
    size_t top = m_fat.size();
    while (top > 0 && m_fat[top - 1] == kFreeSect)
        --top;
    return static_cast<uint32_t>(top);
}

// Links sectors in the FAT without writing to them. A count not above the present length changes
// nothing, which lets TrimMiniStream call this and FreeChainTail one after the other.
void CCompoundFile::GrowChain(std::vector<uint32_t>& chain, size_t count) {
    chain.reserve(count);
    uint32_t last = chain.empty() ? kNone : chain.back();
    while (chain.size() < count) {
        const uint32_t s = AllocSector(last);
        if (last != kNone)
            SetFat(last, s);
        chain.push_back(s);
        last = s;
    }
}

HRESULT CCompoundFile::FreeChainTail(std::vector<uint32_t>& chain, size_t keep) {
    HRESULT result = S_OK;
    size_t i = keep;
    while (i < chain.size()) {
        size_t j = i + 1;
        // Adjacent sectors are freed together, so that each run costs one call of Zero. For the
        // chain 4, 5, 6, 9 with keep 1 the runs are 5 to 6 and 9, after which 4 becomes the end of
        // the chain.
        while (j < chain.size() && chain[j] == chain[j - 1] + 1)
            ++j;
        for (size_t k = i; k < j; ++k)
            SetFat(chain[k], kFreeSect);
        // Freed sectors hold zeros, so that nothing the caller wrote stays readable in them.
        const HRESULT hr = m_io.Zero(SectorOffset(chain[i]), uint64_t(j - i) * m_sectorSize);
        if (FAILED(hr))
            result = hr;
        i = j;
    }
    if (keep < chain.size()) {
        // The chain is shortened even when zeroing failed, because its sectors are already free in
        // the FAT and may go to another stream.
        chain.resize(keep);
        if (keep > 0)
            SetFat(chain.back(), kEndOfChain);
    }
    return result;
}

HRESULT CCompoundFile::GrowMiniChain(std::vector<uint32_t>& chain, size_t count) {
    Entry& root = m_entries[0];
    while (chain.size() < count) {
        uint32_t s = std::min<uint32_t>(m_miniFreeHint, static_cast<uint32_t>(m_miniFat.size()));
        while (s < m_miniFat.size() && m_miniFat[s] != kFreeSect)
            ++s;
        m_miniFreeHint = s + 1;
        // The mini stream must reach past mini sector s before s can be used. With mini sectors of
        // 64 bytes and sectors of 512, taking number 8 sets root.size to 576, and the root's chain
        // grows to 2 sectors. It shrinks again in TrimMiniStream.
        const uint64_t end = (uint64_t(s) + 1) * kMiniSectorSize;
        if (end > root.size) {
            root.size = end;
            GrowChain(root.chain, static_cast<size_t>(CeilDiv(root.size, m_sectorSize)));
            MarkEntry(0);
        }
        SetMiniFat(s, kEndOfChain);
        if (!chain.empty())
            SetMiniFat(chain.back(), s);
        chain.push_back(s);
    }
    return S_OK;
}

HRESULT CCompoundFile::FreeMiniChainTail(std::vector<uint32_t>& chain, size_t keep) {
    static const uint8_t zeros[kMiniSectorSize] = {};
    HRESULT result = S_OK;
    for (size_t i = keep; i < chain.size(); ++i) {
        SetMiniFat(chain[i], kFreeSect);
        // A mini sector is part of a sector of the root's chain, so its zeros are written through
        // that chain. The cast is there because ChainIO takes one pointer for both directions;
        // with write set it reads from the buffer.
        const HRESULT hr = ChainIO(m_entries[0].chain, uint64_t(chain[i]) * kMiniSectorSize,
                                   const_cast<uint8_t*>(zeros), kMiniSectorSize, true);
        if (FAILED(hr))
            result = hr;
    }
    if (keep < chain.size()) {
        chain.resize(keep);
        if (keep > 0)
            SetMiniFat(chain.back(), kEndOfChain);
    }
    return result;
}

namespace {

// Splits a byte range of a chain of units into runs of adjacent units; io(first unit, offset in
// it, bytes, count) handles one run.
template <class Io>
HRESULT ForEachRun(const std::vector<uint32_t>& chain, uint32_t unit, uint64_t offset, void* data,
                   size_t count, Io io) {
    // With the chain 7, 8, 12 of 512-byte units, offset 100 and 1,400 bytes, the first call gets
    // unit 7, offset 100 and 924 bytes (412 in unit 7 and 512 in unit 8), the second unit 12 and
    // the other 476.
    auto* p = static_cast<uint8_t*>(data);
    while (count > 0) {
        const size_t idx = static_cast<size_t>(offset / unit);
        const uint32_t within = static_cast<uint32_t>(offset % unit);
        // A range that runs past the chain is found when the walk gets there, so the runs before
        // it have already been read or written.
        if (idx >= chain.size())
            return STG_E_DOCFILECORRUPT;
        size_t last = idx;
        uint64_t span = unit - within;
        while (span < count && last + 1 < chain.size() && chain[last + 1] == chain[last] + 1) {
            ++last;
            span += unit;
        }
        const size_t n = static_cast<size_t>(std::min<uint64_t>(span, count));
        const HRESULT hr = io(chain[idx], within, p, n);
        if (FAILED(hr))
            return hr;
        p += n;
        offset += n;
        count -= n;
    }
    return S_OK;
}

} // namespace

// One pread/pwrite per run of adjacent sectors.
HRESULT CCompoundFile::ChainIO(const std::vector<uint32_t>& chain, uint64_t offset, void* data, size_t count,
                               bool write) {
    return ForEachRun(chain, m_sectorSize, offset, data, count,
                      [&](uint32_t first, uint32_t within, uint8_t* p, size_t n) {
                          const uint64_t at = SectorOffset(first) + within;
                          return write ? m_io.Write(at, p, n) : m_io.Read(at, p, n);
                      });
}

HRESULT CCompoundFile::MiniIO(const std::vector<uint32_t>& chain, uint64_t offset, void* data, size_t count,
                              bool write) {
    const auto& container = m_entries[0].chain;
    // Blocks are kept only for files opened for reading; in a writable file a later write would
    // leave them outdated.
    const bool cached = !write && !m_writable;
    return ForEachRun(chain, kMiniSectorSize, offset, data, count,
                      [&](uint32_t first, uint32_t within, uint8_t* p, size_t n) {
                          const uint64_t at = uint64_t(first) * kMiniSectorSize + within;
                          return cached ? ReadMiniCached(at, p, n) : ChainIO(container, at, p, n, write);
                      });
}

// The small streams of a file lie side by side in the mini stream, so a file opened for reading
// keeps the blocks of it that it read: one read of a block serves the many streams in it.
HRESULT CCompoundFile::ReadMiniCached(uint64_t at, uint8_t* data, size_t count) {
    const auto& container = m_entries[0].chain;
    // Covers the whole sectors of the container and not just root.size. It cannot change while
    // blocks are kept, as the file is not writable, so the list of blocks is sized once.
    const uint64_t limit = uint64_t(container.size()) * m_sectorSize;
    if (at + count > limit)
        return STG_E_DOCFILECORRUPT;
    if (m_miniBlocks.empty())
        m_miniBlocks.resize(static_cast<size_t>(CeilDiv(limit, kMiniCacheBlock)));
    while (count > 0) {
        const size_t b = static_cast<size_t>(at / kMiniCacheBlock);
        const uint64_t from = uint64_t(b) * kMiniCacheBlock;
        const size_t size = static_cast<size_t>(std::min<uint64_t>(kMiniCacheBlock, limit - from));
        const size_t within = static_cast<size_t>(at - from);
        const size_t n = std::min(count, size - within);
        auto& block = m_miniBlocks[b];
        // A block already held goes on being served after the limit is reached; the limit decides
        // just whether another one is taken in.
        if (!block && m_miniCachedBytes + size > kMiniCacheLimit) {
            // Past what a file keeps: straight from the file.
            const HRESULT hr = ChainIO(container, at, data, n, false);
            if (FAILED(hr))
                return hr;
        } else {
            if (!block) {
                block = std::make_unique_for_overwrite<uint8_t[]>(size);
                const HRESULT hr = ChainIO(container, from, block.get(), size, false);
                if (FAILED(hr)) {
                    // A filled pointer means a block with valid bytes. After a failed read it must
                    // be empty again, or the next read would copy uninitialised memory.
                    block.reset();
                    return hr;
                }
                m_miniCachedBytes += size;
            }
            std::memcpy(data, block.get() + within, n);
        }
        data += n;
        at += n;
        count -= n;
    }
    return S_OK;
}

// InMini decides whether the numbers in e.chain mean mini sectors or sectors, so the size of an
// entry and the kind of its chain must change together; Resize takes care of the order.
HRESULT CCompoundFile::StreamIO(const Entry& e, uint64_t offset, void* data, size_t count, bool write) {
    return e.InMini() ? MiniIO(e.chain, offset, data, count, write)
                      : ChainIO(e.chain, offset, data, count, write);
}

HRESULT CCompoundFile::ZeroStreamRange(const Entry& e, uint64_t from, uint64_t to) {
    if (to <= from)
        return S_OK;
    std::vector<uint8_t> zeros(static_cast<size_t>(to - from), 0);
    return StreamIO(e, from, zeros.data(), zeros.size(), true);
}

// done is 0 unless the whole clamped range was read. A read at or past the end succeeds with 0
// bytes, and one across the end is shortened. The chain is loaded first, since a file opened for
// reading may not have followed it yet.
HRESULT CCompoundFile::ReadAt(uint32_t id, uint64_t offset, void* data, uint32_t count, uint32_t& done) {
    done = 0;
    const Entry& e = m_entries[id];
    if (offset >= e.size || count == 0)
        return S_OK;
    HRESULT hr = LoadStreamChain(id);
    if (FAILED(hr))
        return hr;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, e.size - offset));
    hr = StreamIO(e, offset, data, n, false);
    if (SUCCEEDED(hr))
        done = n;
    return hr;
}

HRESULT CCompoundFile::WriteAt(uint32_t id, uint64_t offset, const void* data, uint32_t count) {
    if (count == 0)
        return S_OK;
    Entry& e = m_entries[id];
    const uint64_t oldSize = e.size;
    HRESULT hr = S_OK;
    // The stream gets its full length before the bytes are written, because StreamIO fails past
    // the end of the chain. Resize does not add entries, so e stays valid across it.
    if (offset + count > oldSize)
        hr = Resize(id, offset + count);
    m_modified = true;
    if (SUCCEEDED(hr))
        hr = StreamIO(e, offset, const_cast<void*>(data), count, true);
    // A failed write does not leave the stream longer than what was in it.
    if (FAILED(hr) && e.size > oldSize)
        Resize(id, oldSize);
    return hr;
}

// Changes the size of a stream and the chain that holds it. On the same side of kMiniCutoff the
// chain just grows or shrinks by units; across it the stream changes over between mini sectors and
// sectors, which needs a new chain.
HRESULT CCompoundFile::Resize(uint32_t id, uint64_t size) {
    Entry& e = m_entries[id];
    if (size == e.size)
        return S_OK;
    if (size > MaxStreamSize())
        return STG_E_MEDIUMFULL;
    const uint64_t old = e.size;
    const bool wasMini = old < kMiniCutoff;
    const bool nowMini = size < kMiniCutoff;
    HRESULT hr = S_OK;
    if (wasMini == nowMini) {
        const uint32_t unit = nowMini ? kMiniSectorSize : m_sectorSize;
        const size_t need = static_cast<size_t>(CeilDiv(size, unit));
        if (size < old) {
            hr = nowMini ? FreeMiniChainTail(e.chain, need) : FreeChainTail(e.chain, need);
            // The rest of the last unit beyond the new end goes back to zeros.
            const uint64_t to = std::min<uint64_t>(old, uint64_t(need) * unit);
            if (SUCCEEDED(hr))
                hr = ZeroStreamRange(e, size, to);
        } else if (nowMini) {
            hr = GrowMiniChain(e.chain, need);
        } else {
            GrowChain(e.chain, need);
        }
        e.size = size;
    } else {
        // Crossing the cutoff moves the bytes that stay between the mini stream and sectors.
        std::vector<uint8_t> keep(static_cast<size_t>(std::min(old, size)));
        if (!keep.empty())
            hr = StreamIO(e, 0, keep.data(), keep.size(), false);
        // The old chain is freed before e.size changes, and the new one is built after it: from
        // then on InMini gives the other answer, and StreamIO below reads the chain's numbers in
        // the new sense.
        if (SUCCEEDED(hr))
            hr = wasMini ? FreeMiniChainTail(e.chain, 0) : FreeChainTail(e.chain, 0);
        if (SUCCEEDED(hr)) {
            e.size = size;
            if (nowMini)
                hr = GrowMiniChain(e.chain, static_cast<size_t>(CeilDiv(size, kMiniSectorSize)));
            else
                GrowChain(e.chain, static_cast<size_t>(CeilDiv(size, m_sectorSize)));
        }
        if (SUCCEEDED(hr) && !keep.empty())
            hr = StreamIO(e, 0, keep.data(), keep.size(), true);
    }
    MarkEntry(id);
    return hr;
}

// ---- the sibling trees ----

// A tree of the sorted names with the middle name at each root: every level is full but the
// last, so the nodes of the last level are red and all others black.
uint32_t CCompoundFile::BuildSubtree(const std::vector<uint32_t>& sorted, size_t lo, size_t hi, int depth,
                                     int redDepth) {
    if (lo >= hi)
        return kNoStream;
    // For 5 names the middle one, index 2, is the root, 1 and 4 are its children, and 0 and 3
    // below them are red. An entry is marked just when its links or colour change, so that
    // rebuilding leaves untouched directory sectors unwritten.
    const size_t mid = lo + (hi - lo) / 2;
    const uint32_t id = sorted[mid];
    Entry& e = m_entries[id];
    const uint32_t left = BuildSubtree(sorted, lo, mid, depth + 1, redDepth);
    const uint32_t right = BuildSubtree(sorted, mid + 1, hi, depth + 1, redDepth);
    const uint8_t color = depth == redDepth ? kRed : kBlack;
    if (e.left != left || e.right != right || e.color != color) {
        e.left = left;
        e.right = right;
        e.color = color;
        MarkEntry(id);
    }
    return id;
}

void CCompoundFile::RebuildTree(uint32_t storage) {
    Entry& st = m_entries[storage];
    // m_dirtyTrees may still name a storage that was destroyed since, or whose entry was taken
    // again for a stream.
    if (!st.IsStorage())
        return;
    const size_t n = st.children.size();
    int full = 0; // levels that are complete
    while ((size_t(2) << full) - 1 <= n)
        ++full;
    // For 3 names full is 2 and the tree is perfect, so no level is red and -1 is passed, a depth
    // that no node has. For 5 names full is 2 as well, but the level at depth 2 is incomplete and
    // becomes red.
    const bool perfect = ((size_t(1) << full) - 1) == n;
    const std::vector<uint32_t> sorted = st.children;
    const uint32_t top = BuildSubtree(sorted, 0, n, 0, perfect ? -1 : full);
    if (m_entries[storage].child != top) {
        m_entries[storage].child = top;
        MarkEntry(storage);
    }
}

// ---- flushing ----

void CCompoundFile::ReleaseMeta(uint32_t sector) {
    // The sector is not zeroed yet, because the flush in progress may use it again. Flush zeros
    // those on the list that are still free after compaction.
    SetFat(sector, kFreeSect);
    m_metaFreed.push_back(sector);
}

void CCompoundFile::ResizeMeta(std::vector<uint32_t>& positions, size_t count) {
    while (positions.size() > count) {
        ReleaseMeta(positions.back());
        positions.pop_back();
    }
    // New sectors are taken from the lowest free place and carry an end-of-chain mark for now;
    // SizeFat links them when compaction has settled where they lie.
    while (positions.size() < count)
        positions.push_back(AllocSector(kNone));
}

// Moves the highest used sectors into the lowest free ones until no free sector lies below a
// used one, so that the file can be cut after its last used sector.
HRESULT CCompoundFile::Compact() {
    uint32_t lo = m_freeHint;
    uint32_t hi = UsedTop();
    while (lo < hi && m_fat[lo] != kFreeSect)
        ++lo;
    m_freeHint = lo;
    if (lo >= hi)
        return S_OK;
    // Tells for a used sector which chain holds it and at which place, so that a move can correct
    // the chain directly. The pointers lead into the live vectors, whose length must not change
    // until the loop below is done.
    struct Owner {
        std::vector<uint32_t>* chain;
        uint32_t index;
        uint32_t entry; // kNone for metadata
    };
    std::vector<Owner> owners(hi, Owner{nullptr, 0, kNone});
    auto own = [&](std::vector<uint32_t>& chain, uint32_t entry) {
        for (uint32_t i = 0; i < chain.size(); ++i)
            if (chain[i] < hi)
                owners[chain[i]] = Owner{&chain, i, entry};
    };
    own(m_fatPos, kNone);
    own(m_difatPos, kNone);
    own(m_dirPos, kNone);
    own(m_miniFatPos, kNone);
    for (uint32_t id = 0; id < m_entries.size(); ++id) {
        Entry& e = m_entries[id];
        // Streams in the mini stream are left out: their chains count mini sectors, which move
        // along with the root's chain.
        if ((e.type == kTypeStream && !e.InMini()) || e.type == kTypeRoot)
            own(e.chain, id);
    }
    std::vector<uint8_t> buffer(m_sectorSize);
    HRESULT hr = m_io.Flush();
    if (FAILED(hr))
        return hr;
    uint32_t top = hi;
    while (true) {
        // With 0, 1, 3 and 5 in use, sector 5 moves to 2; then lo and top meet at 4, and the file
        // can be cut there. The sectors up to lo are all in use, those from top on all free.
        while (lo < top && m_fat[lo] != kFreeSect)
            ++lo;
        while (top > lo && m_fat[top - 1] == kFreeSect)
            --top;
        if (lo >= top)
            break;
        const uint32_t from = top - 1;
        const Owner owner = owners[from];
        if (!owner.chain) {
            // A used sector that no chain owns (left by another writer): leave the file as it is.
            break;
        }
        // Metadata sectors are not copied: WriteMeta writes a sector whose position differs from
        // the one last written, and SizeFat sets the links of the directory and mini FAT chains
        // anew.
        if (owner.entry != kNone) {
            hr = m_io.Read(SectorOffset(from), buffer.data(), m_sectorSize);
            if (SUCCEEDED(hr))
                hr = m_io.Write(SectorOffset(lo), buffer.data(), m_sectorSize);
            if (FAILED(hr))
                return hr;
            std::vector<uint32_t>& chain = *owner.chain;
            // What points to the moved sector has to follow it: the FAT entry of its predecessor,
            // or for the first of a chain the start sector in the directory entry, which is why
            // that entry is marked.
            if (owner.index > 0)
                SetFat(chain[owner.index - 1], lo);
            else
                MarkEntry(owner.entry);
        }
        // The new place takes over the old link before the old entry is freed, otherwise the rest
        // of the chain would be lost.
        SetFat(lo, m_fat[from]);
        SetFat(from, kFreeSect);
        (*owner.chain)[owner.index] = lo;
        owners[lo] = owner;
        owners[from] = Owner{nullptr, 0, kNone};
        --top;
    }
    m_freeHint = lo;
    return m_io.Flush();
}

HRESULT CCompoundFile::WriteMeta(const std::vector<uint32_t>& positions, std::vector<uint32_t>& written,
                                 const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& dirty) {
    for (size_t k = 0; k < positions.size(); ++k) {
        // A sector is written if its bytes changed or if it now lies elsewhere; written holds the
        // positions of the last successful call. It is replaced after the loop, so a failed write
        // leaves the old positions and the next flush tries again.
        const bool moved = k >= written.size() || written[k] != positions[k];
        const bool changed = k < dirty.size() && dirty[k];
        if (!moved && !changed)
            continue;
        const HRESULT hr =
            m_io.Write(SectorOffset(positions[k]), bytes.data() + k * m_sectorSize, m_sectorSize);
        if (FAILED(hr))
            return hr;
    }
    written = positions;
    return S_OK;
}

void CCompoundFile::SerializeEntry(const Entry& e, uint8_t* out) const {
    std::memset(out, 0, kDirEntrySize);
    // A free entry is zeros apart from its three links, which must say "none", since 0 would be a
    // link to the root entry.
    if (e.type == kTypeEmpty) {
        Put32(out + 68, kNoStream);
        Put32(out + 72, kNoStream);
        Put32(out + 76, kNoStream);
        return;
    }
    for (size_t i = 0; i < e.name.size(); ++i)
        Put16(out + 2 * i, e.name[i]);
    // The length is in bytes and counts the closing zero: "Root Entry" with its 10 units gives 22.
    // ReadStructure undoes this.
    Put16(out + 64, static_cast<uint16_t>((e.name.size() + 1) * 2));
    out[66] = e.type;
    out[67] = e.color;
    Put32(out + 68, e.left);
    Put32(out + 72, e.right);
    Put32(out + 76, e.IsStorage() ? e.child : kNoStream);
    PutGuid(out + 80, e.clsid);
    Put32(out + 96, e.stateBits);
    Put64(out + 100, e.type == kTypeStorage ? e.ctime : 0);
    Put64(out + 108, e.type == kTypeStream ? 0 : e.mtime);
    if (e.type == kTypeStorage) {
        Put32(out + 116, 0);
        Put64(out + 120, 0);
    } else {
        // For the root these fields give the start and size of the mini stream, for a stream those
        // of its own data. An empty chain is written as an end-of-chain mark.
        Put32(out + 116, e.chain.empty() ? kEndOfChain : e.chain[0]);
        Put64(out + 120, e.size);
    }
}

// Takes the counts and first sectors straight from the position lists, so these must be final:
// WriteMetadata calls it after the other parts are written.
void CCompoundFile::BuildHeader(std::vector<uint8_t>& out) const {
    out.assign(m_sectorSize, 0);
    uint8_t* h = out.data();
    std::memcpy(h, kSignature, 8);
    Put16(h + 24, 0x003E);
    Put16(h + 26, m_majorVersion);
    Put16(h + 28, 0xFFFE);
    // The sector size is stored as a power of two: 1 << 9 is 512 and 1 << 12 is 4096.
    Put16(h + 30, m_sectorSize == 512 ? 9 : 12);
    Put16(h + 32, 6);
    Put32(h + 40, m_majorVersion == 3 ? 0 : static_cast<uint32_t>(m_dirPos.size()));
    Put32(h + 44, static_cast<uint32_t>(m_fatPos.size()));
    Put32(h + 48, m_dirPos.empty() ? kEndOfChain : m_dirPos[0]);
    Put32(h + 56, kMiniCutoff);
    Put32(h + 60, m_miniFatPos.empty() ? kEndOfChain : m_miniFatPos[0]);
    Put32(h + 64, static_cast<uint32_t>(m_miniFatPos.size()));
    Put32(h + 68, m_difatPos.empty() ? kEndOfChain : m_difatPos[0]);
    Put32(h + 72, static_cast<uint32_t>(m_difatPos.size()));
    // The first kHeaderDifatCount FAT sectors are listed in the header itself, with unused places
    // marked free. WriteMetadata puts the others into DIFAT sectors.
    for (uint32_t i = 0; i < kHeaderDifatCount; ++i)
        Put32(h + 76 + 4 * i, i < m_fatPos.size() ? m_fatPos[i] : kFreeSect);
}

void CCompoundFile::RebuildDirtyTrees() {
    // Sorted and freed of duplicates, so that a storage with many changes has its tree built once
    // a flush.
    std::sort(m_dirtyTrees.begin(), m_dirtyTrees.end());
    m_dirtyTrees.erase(std::unique(m_dirtyTrees.begin(), m_dirtyTrees.end()), m_dirtyTrees.end());
    for (uint32_t storage : m_dirtyTrees)
        if (storage < m_entries.size())
            RebuildTree(storage);
    m_dirtyTrees.clear();
}

// Drops trailing free entries, keeping whole sectors; returns the sectors the directory needs.
size_t CCompoundFile::TrimDirectory() {
    const uint32_t eps = EntriesPerSector();
    size_t used = m_entries.size();
    while (used > 1 && m_entries[used - 1].type == kTypeEmpty)
        --used;
    const size_t sectors = CeilDiv(used, eps);
    // Fills the last sector up with free entries: with 4 entries a sector and 5 in use, 2 sectors
    // with 8 entries remain. The root keeps used at 1 or more, so the directory has at least one
    // sector.
    m_entries.resize(sectors * eps);
    m_dirDirty.resize(sectors, 1);
    return sectors;
}

// Cuts the mini stream after its last used mini sector; returns the sectors the mini FAT needs.
HRESULT CCompoundFile::TrimMiniStream(size_t& miniFatSectors) {
    size_t top = m_miniFat.size();
    while (top > 0 && m_miniFat[top - 1] == kFreeSect)
        --top;
    Entry& root = m_entries[0];
    const uint64_t bytes = uint64_t(top) * kMiniSectorSize;
    if (root.size != bytes) {
        root.size = bytes;
        MarkEntry(0);
    }
    const size_t containerSectors = static_cast<size_t>(CeilDiv(bytes, m_sectorSize));
    // At most one of these two calls has an effect, depending on whether the chain is too short or
    // too long for the trimmed mini stream.
    GrowChain(root.chain, containerSectors);
    const HRESULT hr = FreeChainTail(root.chain, containerSectors);
    const uint32_t epf = FatPerSector();
    miniFatSectors = CeilDiv(top, epf);
    // The table is cut or filled up to whole sectors, so that WriteMetadata can lay it out without
    // gaps and each sector has its mark.
    m_miniFat.resize(miniFatSectors * epf, kFreeSect);
    m_miniFatDirty.resize(miniFatSectors, 1);
    return hr;
}

void CCompoundFile::DropHighest(std::vector<uint32_t>& positions, size_t count) {
    while (positions.size() > count) {
        // The highest sectors go first because they keep the file long and compaction would have
        // to move them anyway. The others keep their order, as the place in the list says which
        // part of the table a sector holds.
        auto it = std::max_element(positions.begin(), positions.end());
        ReleaseMeta(*it);
        positions.erase(it);
    }
}

// FAT and DIFAT sectors beyond what the sectors in use need go before compaction, so that it
// fills their places.
void CCompoundFile::DropUnneededFat() {
    const uint32_t epf = FatPerSector();
    const size_t inUse = static_cast<size_t>(std::count_if(m_fat.begin(), m_fat.end(), [](uint32_t v) {
        return v != kFreeSect && v != kFatSect && v != kDifSect;
    }));
    size_t fatNeed = 1;
    size_t difatNeed = 0;
    for (;;) {
        // The FAT must also describe its own sectors and those of the DIFAT, so the need is
        // computed again until it no longer changes. With 128 entries a sector and 200 sectors in
        // use, 1 leads to 2 and 2 confirms itself. A DIFAT sector lists epf - 1 of them, its last
        // place being the link to the next.
        const size_t f = CeilDiv(inUse + fatNeed + difatNeed, epf);
        const size_t d = f > kHeaderDifatCount ? CeilDiv(f - kHeaderDifatCount, epf - 1) : 0;
        if (f == fatNeed && d == difatNeed)
            break;
        fatNeed = f;
        difatNeed = d;
    }
    DropHighest(m_fatPos, fatNeed);
    DropHighest(m_difatPos, difatNeed);
}

// As many FAT and DIFAT sectors as the sectors in use need, they themselves included. Each step
// adds or drops one; adding never lowers the need and dropping never raises it, so it ends.
void CCompoundFile::SizeFat() {
    const uint32_t epf = FatPerSector();
    for (;;) {
        // Goes by the highest sector in use and not by their number, because the table must reach
        // that far even when free sectors lie below it.
        const size_t needFat = std::max<size_t>(1, CeilDiv(UsedTop(), epf));
        const size_t needDifat =
            needFat > kHeaderDifatCount ? CeilDiv(needFat - kHeaderDifatCount, epf - 1) : 0;
        if (m_fatPos.size() < needFat) {
            const uint32_t s = AllocSector(kNone);
            // Replaces the end-of-chain mark of AllocSector: FAT and DIFAT sectors are marked by
            // kind in the FAT. They are found through the header and the DIFAT instead of a chain.
            SetFat(s, kFatSect);
            m_fatPos.push_back(s);
        } else if (m_difatPos.size() < needDifat) {
            const uint32_t s = AllocSector(kNone);
            SetFat(s, kDifSect);
            m_difatPos.push_back(s);
        } else if (m_fatPos.size() > needFat) {
            DropHighest(m_fatPos, m_fatPos.size() - 1);
        } else if (m_difatPos.size() > needDifat) {
            DropHighest(m_difatPos, m_difatPos.size() - 1);
        } else {
            break;
        }
    }
    for (const std::vector<uint32_t>* chain : {&m_dirPos, &m_miniFatPos})
        for (size_t i = 0; i < chain->size(); ++i)
            SetFat((*chain)[i], i + 1 < chain->size() ? (*chain)[i + 1] : kEndOfChain);
    // Fills the table to the end of its last sector with free entries, which leaves UsedTop as it
    // is.
    m_fat.resize(m_fatPos.size() * epf, kFreeSect);
    m_fatDirty.resize(m_fatPos.size(), 1);
}

// Directory, mini FAT, FAT, DIFAT and last the header: the sectors that changed or moved.
HRESULT CCompoundFile::WriteMetadata() {
    const uint32_t epf = FatPerSector();
    std::vector<uint8_t> bytes(m_dirPos.size() * m_sectorSize);
    for (size_t i = 0; i < m_entries.size(); ++i)
        SerializeEntry(m_entries[i], bytes.data() + i * kDirEntrySize);
    HRESULT hr = WriteMeta(m_dirPos, m_writtenDirPos, bytes, m_dirDirty);
    if (FAILED(hr))
        return hr;
    bytes.assign(m_miniFatPos.size() * m_sectorSize, 0);
    for (size_t i = 0; i < m_miniFat.size(); ++i)
        Put32(bytes.data() + 4 * i, m_miniFat[i]);
    hr = WriteMeta(m_miniFatPos, m_writtenMiniFatPos, bytes, m_miniFatDirty);
    if (FAILED(hr))
        return hr;
    bytes.assign(m_fatPos.size() * m_sectorSize, 0);
    for (size_t i = 0; i < m_fat.size(); ++i)
        Put32(bytes.data() + 4 * i, m_fat[i]);
    hr = WriteMeta(m_fatPos, m_writtenFatPos, bytes, m_fatDirty);
    if (FAILED(hr))
        return hr;
    bytes.assign(m_difatPos.size() * m_sectorSize, 0);
    for (size_t k = 0; k < m_difatPos.size(); ++k) {
        uint8_t* d = bytes.data() + k * m_sectorSize;
        for (uint32_t i = 0; i < epf - 1; ++i) {
            const size_t fatIndex = kHeaderDifatCount + k * (epf - 1) + i;
            Put32(d + 4 * i, fatIndex < m_fatPos.size() ? m_fatPos[fatIndex] : kFreeSect);
        }
        Put32(d + 4 * (epf - 1), k + 1 < m_difatPos.size() ? m_difatPos[k + 1] : kEndOfChain);
    }
    // The DIFAT has no marks for changes, so its sectors are compared with a copy of what was last
    // written. The copy is empty after reading a file, and then all of them are written.
    std::vector<uint8_t> difatDirty(m_difatPos.size(), 0);
    for (size_t k = 0; k < m_difatPos.size(); ++k)
        difatDirty[k] = (k + 1) * m_sectorSize > m_writtenDifat.size() ||
                        std::memcmp(bytes.data() + k * m_sectorSize, m_writtenDifat.data() + k * m_sectorSize,
                                    m_sectorSize) != 0;
    hr = WriteMeta(m_difatPos, m_writtenDifatPos, bytes, difatDirty);
    if (FAILED(hr))
        return hr;
    m_writtenDifat = bytes;
    BuildHeader(bytes);
    // The header comes last because it leads to all the other parts, which are in their new places
    // by now. It is skipped when nothing in it changed.
    if (bytes != m_writtenHeader) {
        hr = m_io.Write(0, bytes.data(), bytes.size());
        if (FAILED(hr))
            return hr;
        m_writtenHeader = bytes;
    }
    // Cleared when all parts have been written; after an earlier failure the marks stay for the
    // next flush.
    std::fill(m_dirDirty.begin(), m_dirDirty.end(), 0);
    std::fill(m_fatDirty.begin(), m_fatDirty.end(), 0);
    std::fill(m_miniFatDirty.begin(), m_miniFatDirty.end(), 0);
    return S_OK;
}

HRESULT CCompoundFile::Flush(bool sync) {
    if (m_closed)
        return STG_E_REVERTED;
    if (!m_writable)
        return S_OK;
    // Without changes to the structure there may still be gathered bytes to send out.
    if (!m_modified)
        return sync ? m_io.Sync() : m_io.Flush();

    // The order matters. Trimming decides how many directory and mini FAT sectors are needed,
    // these are taken before compaction so that it can place them, and the FAT is sized
    // afterwards, when the highest used sector is known. The metadata is written last, from
    // positions that no longer move.
    RebuildDirtyTrees();
    const size_t dirSectors = TrimDirectory();
    size_t miniFatSectors = 0;
    HRESULT hr = TrimMiniStream(miniFatSectors);
    if (FAILED(hr))
        return hr;
    ResizeMeta(m_dirPos, dirSectors);
    ResizeMeta(m_miniFatPos, miniFatSectors);
    DropUnneededFat();
    hr = Compact();
    if (FAILED(hr))
        return hr;
    SizeFat();

    // The file ends after its last used sector; metadata sectors left free inside it are zeroed.
    const uint32_t top = UsedTop();
    // Drops what lies behind the last used sector, and also lengthens the file when sectors were
    // given out that nothing has been written to yet.
    hr = m_io.SetSize(SectorOffset(top));
    if (FAILED(hr))
        return hr;
    m_fileSectors = top;
    std::sort(m_metaFreed.begin(), m_metaFreed.end());
    m_metaFreed.erase(std::unique(m_metaFreed.begin(), m_metaFreed.end()), m_metaFreed.end());
    for (uint32_t s : m_metaFreed)
        if (s < top && m_fat[s] == kFreeSect) {
            hr = m_io.Zero(SectorOffset(s), m_sectorSize);
            if (FAILED(hr))
                return hr;
        }
    m_metaFreed.clear();

    hr = WriteMetadata();
    if (FAILED(hr))
        return hr;
    m_modified = false;
    return sync ? m_io.Sync() : m_io.Flush();
}

HRESULT CCompoundFile::Close() {
    if (m_closed)
        return S_OK;
    const HRESULT hr = Flush(false);
    // Set even when the flush failed, so a second Close returns S_OK without trying again, and
    // later calls of Flush get STG_E_REVERTED.
    m_closed = true;
    m_io.Close();
    return hr;
}

// Closes the descriptor but keeps the entries, tables and blocks read so far for Reattach. Changes
// to the structure that are still in memory are not written here.
void CCompoundFile::Detach() {
    m_closed = true;
    m_io.Close();
}

// The structure is used again without reading it, so the new descriptor must be of the same file
// with unchanged content. ParsedFiles::Take checks that before it calls this.
void CCompoundFile::Reattach(int fd, const CFileIdentity& identity) {
    m_io.Reopen(fd, identity);
    m_closed = false;
}

void CCompoundFile::WatchChanges() {
    if (m_pWatch == nullptr)
        m_pWatch = ParsedFiles::Watch(m_io.Descriptor(), m_nSeenChanges);
}

namespace ParsedFiles {

// One record for each watched inode, shared by the files that are open on it: inotify gives the
// same descriptor when the same inode is added again. changes goes up with events, and each file
// remembers the value it started from.
struct CWatch {
    int wd = -1;
    int users = 0;
    uint64_t changes = 0;
};

namespace {

// Two: a design and the library it places from, read by turns.
constexpr size_t kKept = 2;
// Every change of a file's content or attributes, and its move or removal.
constexpr uint32_t kChangeEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;

// Guards the notifier, the watches with their counts, and the kept files. Functions whose name
// ends in Locked expect it to be held.
std::mutex s_mutex;
int s_inotify = -2;                                 // -2 before the first use, -1 when the system gives none
std::map<int, CWatch*> s_watches;                   // watch descriptor -> its record
std::vector<std::shared_ptr<CCompoundFile>> s_kept; // the most recent last

int Notifier() {
    // Asked for once; if the system refuses, the -1 stays, Watch gives nullptr from then on, and
    // no kept file is used again.
    if (s_inotify == -2)
        s_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return s_inotify;
}

// Marks the files whose inode changed since their watch began; under s_mutex.
void DrainEvents() {
    if (s_inotify < 0)
        return;
    // Aligned because the events are read in place through a cast pointer.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(s_inotify, buffer, sizeof(buffer));
        // The descriptor does not block, so read returns -1 when no events are left, which ends
        // the loop.
        if (n <= 0)
            return;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((pEvent->mask & IN_Q_OVERFLOW) != 0) {
                // Notices were lost: any watched file may have changed.
                for (auto& entry : s_watches)
                    ++entry.second->changes;
            } else if (auto it = s_watches.find(pEvent->wd); it != s_watches.end()) {
                ++it->second->changes;
            }
            // An event may be followed by a name, so the step to the next one includes
            // pEvent->len.
            at += ssize_t(sizeof(inotify_event) + pEvent->len);
        }
    }
}

bool UnchangedLocked(const CWatch* pWatch, uint64_t nSeen) {
    // Without a watch nothing is known about changes, so the answer is that there may have been
    // some.
    return pWatch != nullptr && pWatch->changes == nSeen;
}

} // namespace

CWatch* Watch(int fd, uint64_t& rSeen) {
    std::lock_guard lock(s_mutex);
    const int notifier = Notifier();
    if (notifier < 0)
        return nullptr;
    // The path under /proc/self/fd leads to the inode the descriptor has open, even if the file
    // was renamed or its name now belongs to another file.
    const int wd =
        inotify_add_watch(notifier, ("/proc/self/fd/" + std::to_string(fd)).c_str(), kChangeEvents);
    if (wd < 0)
        return nullptr;
    DrainEvents(); // what happened before this open is in what the open reads
    CWatch*& pWatch = s_watches[wd];
    if (pWatch == nullptr)
        pWatch = new CWatch{wd};
    ++pWatch->users;
    rSeen = pWatch->changes;
    return pWatch;
}

void Unwatch(CWatch* pWatch) {
    if (pWatch == nullptr)
        return;
    std::lock_guard lock(s_mutex);
    // The watch ends with its last user; until then other files on the same inode still need its
    // count.
    if (--pWatch->users > 0)
        return;
    inotify_rm_watch(s_inotify, pWatch->wd);
    s_watches.erase(pWatch->wd);
    delete pWatch;
}

// On success the returned file owns fd; with nullptr it stays with the caller, who has to read the
// file as new. The events are fetched first, so that a change made just before counts.
std::shared_ptr<CCompoundFile> Take(int fd, const CFileIdentity& id) {
    std::lock_guard lock(s_mutex);
    DrainEvents();
    for (auto it = s_kept.begin(); it != s_kept.end(); ++it) {
        // An object of the last open still alive keeps the structure: it must stay closed.
        if ((*it)->Identity() == id && UnchangedLocked((*it)->Watched(), (*it)->SeenChanges()) &&
            it->use_count() == 1) {
            std::shared_ptr<CCompoundFile> file = std::move(*it);
            s_kept.erase(it);
            file->Reattach(fd, id);
            return file;
        }
    }
    return nullptr;
}

namespace {

// Takes out of the kept files those of the inode; they go when the caller's lock is released.
std::vector<std::shared_ptr<CCompoundFile>> TakeOutLocked(const CFileIdentity& id) {
    std::vector<std::shared_ptr<CCompoundFile>> out;
    for (auto it = s_kept.begin(); it != s_kept.end();)
        if ((*it)->Identity().SameFile(id)) {
            out.push_back(std::move(*it));
            it = s_kept.erase(it);
        } else {
            ++it;
        }
    return out;
}

} // namespace

void Keep(std::shared_ptr<CCompoundFile> file) {
    // Read before the file is handed on: after the move into s_kept below, file is empty.
    const CFileIdentity id = file->Identity();
    file->Detach();
    // Declared before the lock, so it is destroyed after the lock is released. The destructor of a
    // dropped file calls Unwatch, which takes the same mutex and would otherwise wait for itself.
    std::vector<std::shared_ptr<CCompoundFile>> dropped;
    std::lock_guard lock(s_mutex);
    dropped = TakeOutLocked(id);
    s_kept.push_back(std::move(file));
    if (s_kept.size() > kKept) {
        // At the limit the file kept longest goes, since new ones are added at the end.
        dropped.push_back(std::move(s_kept.front()));
        s_kept.erase(s_kept.begin());
    }
}

void Forget(int fd) {
    const CFileIdentity id = IdentityOf(fd);
    std::vector<std::shared_ptr<CCompoundFile>> dropped;
    std::lock_guard lock(s_mutex);
    dropped = TakeOutLocked(id);
}

} // namespace ParsedFiles

// ---- reading a file ----

HRESULT CCompoundFile::FollowChain(uint32_t start, std::vector<uint8_t>& owned,
                                   std::vector<uint32_t>& out) const {
    // For chains whose length is not known beforehand: the directory, the mini FAT and the mini
    // stream. owned is shared by all the chains of the file, so the test also finds a sector that
    // two of them claim. It bounds the walk too, as a sector can be taken just once.
    for (uint32_t s = start; s != kEndOfChain; s = m_fat[s]) {
        if (s >= m_fileSectors || s >= m_fat.size() || owned[s])
            return STG_E_DOCFILECORRUPT; // past the end, a special value, a loop or a shared sector
        owned[s] = 1;
        out.push_back(s);
    }
    return S_OK;
}

// The first `need` sectors of the chain from start, each owned by no other chain, taken a run of
// adjacent sectors at a time; the chain ends there, whatever the FAT says followed.
HRESULT CCompoundFile::LoadChain(uint32_t start, size_t need, std::vector<uint8_t>& owned,
                                 std::vector<uint32_t>& chain) {
    // need must be at least 1, as the last element of the chain is read at the end; ReadStructure
    // gives streams of size 0 no chain to load.
    chain.reserve(need);
    const uint32_t limit = std::min<uint32_t>(m_fileSectors, static_cast<uint32_t>(m_fat.size()));
    uint32_t s = start;
    while (chain.size() < need) {
        if (s >= limit)
            return STG_E_DOCFILECORRUPT; // past the end, a special value or a free sector's link
        uint32_t end = s + 1;
        // The run ends with the file, with the table or with the sectors still needed. From 10
        // with need 4 and the links 10, 11, 12, 20, the first run is 10 to 12 and the second just
        // 20.
        const uint32_t most = static_cast<uint32_t>(std::min<uint64_t>(limit, s + (need - chain.size())));
        while (end < most && m_fat[end - 1] == end)
            ++end;
        const auto first = owned.begin() + s;
        const auto last = owned.begin() + end;
        // The run is tested before it is marked, so on failure chain holds exactly the sectors
        // marked by this call, and LoadStreamChain can give them back.
        if (std::find(first, last, uint8_t(1)) != last)
            return STG_E_DOCFILECORRUPT; // a loop or a sector of another chain
        std::fill(first, last, uint8_t(1));
        const size_t at = chain.size();
        chain.resize(at + (end - s));
        std::iota(chain.begin() + static_cast<ptrdiff_t>(at), chain.end(), s);
        s = m_fat[end - 1];
    }
    if (m_fat[chain.back()] != kEndOfChain)
        SetFat(chain.back(), kEndOfChain);
    return S_OK;
}

// The sectors at the given positions, one read per run of adjacent ones.
HRESULT CCompoundFile::ReadSectors(const std::vector<uint32_t>& positions, std::vector<uint8_t>& out) {
    out.resize(positions.size() * m_sectorSize);
    for (size_t k = 0; k < positions.size();) {
        size_t run = 1;
        // The sectors of a run also lie side by side in out, so that one read can fill them all.
        while (k + run < positions.size() && positions[k + run] == positions[k] + run)
            ++run;
        const HRESULT hr =
            m_io.Read(SectorOffset(positions[k]), out.data() + k * m_sectorSize, run * m_sectorSize);
        if (FAILED(hr))
            return hr;
        k += run;
    }
    return S_OK;
}

HRESULT CCompoundFile::Load() {
    const HRESULT hr = ReadStructure();
    // What was repaired on the way before the file proved broken must not reach it when it closes.
    if (FAILED(hr))
        m_modified = false;
    // The damaged part is kept for the two errors that speak of the structure. After success, a
    // read error or a file of another kind, it would say nothing.
    if (hr != STG_E_INVALIDHEADER && hr != STG_E_DOCFILECORRUPT)
        m_damagedPart = WdStoragePart::None;
    return hr;
}

std::vector<std::u16string> CCompoundFile::EntryPath(uint32_t id) const {
    std::vector<std::u16string> path;
    // Goes from the entry up to the root and puts each name in front, so the outermost storage
    // comes first. The root's own name is left out; for id 0 the path is empty.
    for (; id != 0 && id < m_entries.size(); id = m_entries[id].parent)
        path.insert(path.begin(), m_entries[id].name.Text());
    return path;
}

HRESULT CCompoundFile::ReadStructure() {
    // m_damagedPart is moved on before each part is read, so that on failure it names the part
    // that was being worked on.
    m_damagedPart = WdStoragePart::Header;
    const uint64_t fileSize = m_io.Size();
    uint8_t h[kHeaderSize] = {};
    HRESULT hr = m_io.Read(0, h, sizeof(h));
    if (FAILED(hr))
        return hr;
    // A file without the signature is no compound file at all, and this code tells it apart from a
    // damaged one, for which STG_E_INVALIDHEADER is returned.
    if (fileSize < 8 || std::memcmp(h, kSignature, 8) != 0)
        return STG_E_FILEALREADYEXISTS;
    if (fileSize < kHeaderSize)
        return STG_E_INVALIDHEADER;
    m_majorVersion = Get16(h + 26);
    const uint16_t shift = Get16(h + 30);
    if (Get16(h + 28) != 0xFFFE || Get16(h + 32) != 6 || Get32(h + 56) != kMiniCutoff ||
        !((m_majorVersion == 3 && shift == 9) || (m_majorVersion == 4 && shift == 12)))
        return STG_E_INVALIDHEADER;
    m_sectorSize = 1u << shift;
    if (fileSize < m_sectorSize)
        return STG_E_INVALIDHEADER;
    // The header takes up the first sector and is not counted, while an incomplete last sector is:
    // 1,600 bytes in sectors of 512 give 3.
    const uint64_t sectors = CeilDiv(fileSize - m_sectorSize, m_sectorSize);
    // Keeps real sector numbers below the special values, so that one test against the number of
    // sectors also refuses those.
    if (sectors >= kMaxRegSect)
        return STG_E_DOCFILECORRUPT;
    m_fileSectors = static_cast<uint32_t>(sectors);
    m_damagedPart = WdStoragePart::AllocationTable;
    const uint32_t epf = FatPerSector();
    const uint32_t fatCount = Get32(h + 44);
    const uint32_t difatCount = Get32(h + 72);
    // No count may be larger than the sectors the file has, so the tables reserved below are
    // bounded by its real size and not by what the header claims.
    if (fatCount == 0 || fatCount > m_fileSectors || difatCount > m_fileSectors)
        return STG_E_DOCFILECORRUPT;
    m_owned.assign(m_fileSectors, 0);
    std::vector<uint8_t>& owned = m_owned;

    // FAT sector list: 109 in the header, the rest in the DIFAT chain.
    for (uint32_t i = 0; i < kHeaderDifatCount && m_fatPos.size() < fatCount; ++i)
        m_fatPos.push_back(Get32(h + 76 + 4 * i));
    std::vector<uint8_t> sector(m_sectorSize);
    uint32_t next = Get32(h + 68);
    for (uint32_t k = 0; k < difatCount && m_fatPos.size() < fatCount; ++k) {
        // Covers a link past the end, a special value and a loop, since a sector already read is
        // marked in owned.
        if (next >= m_fileSectors || owned[next])
            return STG_E_DOCFILECORRUPT;
        owned[next] = 1;
        m_difatPos.push_back(next);
        hr = m_io.Read(SectorOffset(next), sector.data(), m_sectorSize);
        if (FAILED(hr))
            return hr;
        for (uint32_t i = 0; i < epf - 1 && m_fatPos.size() < fatCount; ++i)
            m_fatPos.push_back(Get32(sector.data() + 4 * i));
        next = Get32(sector.data() + 4 * (epf - 1));
    }
    if (m_fatPos.size() < fatCount)
        return STG_E_DOCFILECORRUPT;
    m_writtenDifat.clear();
    // The FAT is read straight into its table, one read per run of adjacent FAT sectors.
    m_fat.resize(size_t(fatCount) * epf);
    for (size_t k = 0; k < m_fatPos.size();) {
        const uint32_t s = m_fatPos[k];
        if (s >= m_fileSectors || owned[s])
            return STG_E_DOCFILECORRUPT;
        size_t run = 1;
        owned[s] = 1;
        while (k + run < m_fatPos.size() && m_fatPos[k + run] == s + run && s + run < m_fileSectors &&
               !owned[s + run])
            owned[s + run++] = 1;
        hr = m_io.Read(SectorOffset(s), m_fat.data() + k * epf, run * m_sectorSize);
        if (FAILED(hr))
            return hr;
        k += run;
    }
    if constexpr (std::endian::native != std::endian::little)
        for (uint32_t& v : m_fat)
            v = Get32(reinterpret_cast<const uint8_t*>(&v));
    std::vector<uint8_t> bytes;
    // Entries of sectors the file does not hold are free, and the FAT's own sectors are marked as
    // such, whatever the file says.
    for (size_t i = m_fileSectors; i < m_fat.size(); ++i)
        m_fat[i] = kFreeSect;
    for (uint32_t s : m_fatPos)
        SetFat(s, kFatSect);
    for (uint32_t s : m_difatPos)
        SetFat(s, kDifSect);

    // Directory.
    m_damagedPart = WdStoragePart::Directory;
    hr = FollowChain(Get32(h + 48), owned, m_dirPos);
    if (FAILED(hr))
        return hr;
    if (m_dirPos.empty())
        return STG_E_DOCFILECORRUPT;
    hr = ReadSectors(m_dirPos, bytes);
    if (FAILED(hr))
        return hr;
    const size_t entryCount = std::min<size_t>(m_dirPos.size() * EntriesPerSector(), kMaxRegSid);
    m_entries.resize(entryCount);
    std::vector<uint32_t> starts(entryCount, kEndOfChain);
    for (size_t i = 0; i < entryCount; ++i) {
        const uint8_t* d = bytes.data() + i * kDirEntrySize;
        Entry& e = m_entries[i];
        e.type = d[66];
        // An entry with an unknown type counts as free. If a storage's tree leads to it, LoadTree
        // finds the wrong type and refuses the file.
        if (e.type != kTypeStorage && e.type != kTypeStream && e.type != kTypeRoot) {
            e.type = kTypeEmpty;
            continue;
        }
        const uint16_t nameBytes = Get16(d + 64);
        // A bad length leaves the name empty, which makes the file corrupt if the entry is reachable.
        if (nameBytes >= 4 && nameBytes <= 64 && !(nameBytes & 1) && Get16(d + nameBytes - 2) == 0) {
            char16_t units[kMaxNameUnits];
            const size_t count = nameBytes / 2u - 1;
            for (size_t k = 0; k < count; ++k)
                units[k] = static_cast<char16_t>(Get16(d + 2 * k));
            e.SetName(std::u16string_view(units, count));
        }
        e.color = d[67];
        e.left = Get32(d + 68);
        e.right = Get32(d + 72);
        e.child = Get32(d + 76);
        GetGuid(d + 80, e.clsid);
        e.stateBits = Get32(d + 96);
        e.ctime = Get64(d + 100);
        e.mtime = Get64(d + 108);
        e.size = Get64(d + 120);
        if (m_sectorSize == 512)
            e.size &= 0xFFFFFFFFu; // old writers left garbage in the high half
        // Kept aside because a chain is followed only after LoadTree has sorted out which entries
        // belong to the file.
        starts[i] = Get32(d + 116);
    }
    if (m_entries[0].type != kTypeRoot)
        return STG_E_DOCFILECORRUPT;
    m_writtenDirPos = m_dirPos;
    m_dirDirty.assign(m_dirPos.size(), 0);

    // Mini FAT and the mini stream.
    m_damagedPart = WdStoragePart::MiniStream;
    const uint32_t miniFatStart = Get32(h + 60);
    if (miniFatStart != kEndOfChain && miniFatStart != kFreeSect) {
        hr = FollowChain(miniFatStart, owned, m_miniFatPos);
        if (FAILED(hr))
            return hr;
    }
    m_miniFat.resize(m_miniFatPos.size() * epf);
    hr = ReadSectors(m_miniFatPos, bytes);
    if (FAILED(hr))
        return hr;
    for (size_t i = 0; i < m_miniFat.size(); ++i)
        m_miniFat[i] = Get32(bytes.data() + 4 * i);
    m_writtenMiniFatPos = m_miniFatPos;
    m_miniFatDirty.assign(m_miniFatPos.size(), 0);

    Entry& root = m_entries[0];
    if (root.size > 0) {
        hr = FollowChain(starts[0], owned, root.chain);
        if (FAILED(hr))
            return hr;
        // The root's chain must hold the size it claims, otherwise reads in the mini stream could
        // run past it.
        if (uint64_t(root.chain.size()) * m_sectorSize < root.size)
            return STG_E_DOCFILECORRUPT;
    }
    m_writtenFatPos = m_fatPos;
    m_fatDirty.assign(m_fatPos.size(), 0);
    m_writtenDifatPos = m_difatPos;
    m_damagedPart = WdStoragePart::Directory;
    hr = LoadTree();
    if (FAILED(hr))
        return hr;

    // Stream chains, each checked against its size and against every chain followed before it:
    // a file opened for reading follows a stream's chain when the stream is first read.
    const uint64_t miniCapacity = std::min<uint64_t>(CeilDiv(root.size, kMiniSectorSize), m_miniFat.size());
    m_miniOwned.assign(static_cast<size_t>(miniCapacity), 0);
    m_pendingChains = 0;
    for (uint32_t id = 1; id < m_entries.size(); ++id) {
        Entry& e = m_entries[id];
        if (e.type != kTypeStream || e.size == 0)
            continue;
        e.start = starts[id];
        e.chainState = Entry::Chain::Pending;
        ++m_pendingChains;
    }
    // A file opened for writing needs its chains complete from the start: Destroy and Resize free
    // sectors by them, and Compact has to know the owner of a sector. With no chain pending, the
    // call just lets go of the ownership maps.
    if (m_writable || m_pendingChains == 0) {
        hr = LoadEveryChain();
        if (FAILED(hr))
            return hr;
    }
    // Likewise mini FAT entries past the mini stream.
    for (size_t i = static_cast<size_t>(miniCapacity); i < m_miniFat.size(); ++i)
        if (m_miniFat[i] != kFreeSect) {
            m_miniFat[i] = kFreeSect;
            m_miniFatDirty[i / epf] = 1;
        }
    m_writtenHeader.assign(h, h + kHeaderSize);
    m_writtenHeader.resize(m_sectorSize, 0);
    if (m_sectorSize > kHeaderSize) {
        // The rest of a 4096-byte header sector is not ours to compare: rewrite it when flushing.
        m_writtenHeader.clear();
    }
    m_freeHint = 0;
    // Opening alone does not rewrite the file. Repairs made by LoadTree and later steps stay in
    // memory with their sector marks and go out with the next real change.
    m_modified = false;
    return S_OK;
}

// Follows the chain at the first call and remembers the outcome: a loaded chain returns at once,
// and a damaged one fails again without another walk.
HRESULT CCompoundFile::LoadStreamChain(uint32_t id) {
    Entry& e = m_entries[id];
    if (e.chainState == Entry::Chain::Loaded)
        return S_OK;
    if (e.chainState == Entry::Chain::Damaged)
        return STG_E_DOCFILECORRUPT;
    const HRESULT hr = FollowStreamChain(e);
    if (FAILED(hr)) {
        // What the broken chain took is given back, so that the streams that really own those
        // sectors still read.
        for (uint32_t s : e.chain)
            (e.InMini() ? m_miniOwned : m_owned)[s] = 0;
        e.chain.clear();
        e.chain.shrink_to_fit();
        e.chainState = Entry::Chain::Damaged;
        return hr;
    }
    e.chainState = Entry::Chain::Loaded;
    --m_pendingChains;
    return S_OK;
}

HRESULT CCompoundFile::LoadEveryChain() {
    for (uint32_t id = 1; id < m_entries.size() && m_pendingChains > 0; ++id) {
        const HRESULT hr = LoadStreamChain(id);
        if (FAILED(hr)) {
            m_damagedPart = WdStoragePart::Stream;
            m_damagedEntry = id;
            return hr;
        }
    }
    // The ownership maps serve only to check chains that are still to be followed, so their memory
    // is released when the last one is loaded.
    m_owned = {};
    m_miniOwned = {};
    return S_OK;
}

HRESULT CCompoundFile::FollowStreamChain(Entry& e) {
    if (e.InMini()) {
        const size_t need = static_cast<size_t>(CeilDiv(e.size, kMiniSectorSize));
        e.chain.reserve(need);
        for (uint32_t s = e.start; e.chain.size() < need; s = m_miniFat[s]) {
            // The limit is tested before the link of s is read in the loop header, so a wild link
            // ends the walk here and is not used as an index.
            if (s >= m_miniOwned.size() || m_miniOwned[s])
                return STG_E_DOCFILECORRUPT;
            m_miniOwned[s] = 1;
            e.chain.push_back(s);
        }
        // The links as we read them, ending where the size says, whatever followed.
        for (size_t i = 0; i < e.chain.size(); ++i)
            SetMiniFat(e.chain[i], i + 1 < e.chain.size() ? e.chain[i + 1] : kEndOfChain);
        return S_OK;
    }
    // A size the file's sectors cannot hold is refused before its chain is reserved.
    if (e.size > uint64_t(m_fileSectors) * m_sectorSize)
        return STG_E_DOCFILECORRUPT;
    return LoadChain(e.start, static_cast<size_t>(CeilDiv(e.size, m_sectorSize)), m_owned, e.chain);
}

// Walks every storage's sibling tree from the root; an entry reached twice (a cycle or a shared
// subtree), an index out of range or an entry of the wrong type makes the file corrupt.
HRESULT CCompoundFile::LoadTree() {
    std::vector<uint8_t> seen(m_entries.size(), 0);
    // The root counts as reached from the start, so a link that leads back to it is refused.
    seen[0] = 1;
    std::vector<uint32_t> storages{0};
    std::vector<uint32_t> pending;
    while (!storages.empty()) {
        const uint32_t st = storages.back();
        storages.pop_back();
        Entry& parent = m_entries[st];
        // In order, so that the names of a valid tree come sorted and need only be checked.
        uint32_t id = parent.child;
        while (id != kNoStream || !pending.empty()) {
            // Goes down the left links and puts the entries aside; the last one is then taken,
            // followed by its right subtree. Marking on the way down ends a cycle at the first
            // entry met again.
            for (; id != kNoStream; id = m_entries[id].left) {
                if (id >= m_entries.size() || seen[id])
                    return STG_E_DOCFILECORRUPT;
                seen[id] = 1;
                const Entry& e = m_entries[id];
                if ((e.type != kTypeStorage && e.type != kTypeStream) || e.name.empty())
                    return STG_E_DOCFILECORRUPT;
                pending.push_back(id);
            }
            id = pending.back();
            pending.pop_back();
            Entry& e = m_entries[id];
            // The parent is the storage that contains the entry, not the entry above it in the
            // sibling tree.
            e.parent = st;
            parent.children.push_back(id);
            if (e.type == kTypeStorage)
                storages.push_back(id);
            id = e.right;
        }
        auto& kids = parent.children;
        const auto before = [&](uint32_t a, uint32_t b) {
            return CompareKeys(m_entries[a].name.Key(), m_entries[b].name.Key()) < 0;
        };
        // Looks for neighbours that are not strictly ascending, so two equal names are caught too.
        // With none found, the list is already as Find needs it, and sorting is saved.
        if (std::adjacent_find(kids.begin(), kids.end(),
                               [&](uint32_t a, uint32_t b) { return !before(a, b); }) == kids.end())
            continue;
        std::sort(kids.begin(), kids.end(), before);
        // After sorting, equal names lie next to each other. Two entries whose names differ only
        // in case count as equal, and Find could not tell them apart.
        for (size_t i = 1; i < kids.size(); ++i)
            if (m_entries[kids[i - 1]].name.Key() == m_entries[kids[i]].name.Key())
                return STG_E_DOCFILECORRUPT;
    }
    // Entries no tree reaches are free space to us.
    for (uint32_t id = 1; id < m_entries.size(); ++id)
        if (!seen[id] && m_entries[id].type != kTypeEmpty) {
            m_entries[id] = Entry{};
            // The sector is marked without setting m_modified, so the freed entry is written
            // together with the next change and does not cause a write by itself.
            m_dirDirty[id / EntriesPerSector()] = 1;
            m_freeEntryHint = std::min(m_freeEntryHint, id);
        }
    return S_OK;
}
