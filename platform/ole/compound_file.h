// The compound file binary format (MS-CFB): header, FAT, DIFAT, mini FAT and mini stream, directory
// entries in red-black sibling trees. CCompoundFile holds one open file: the FAT, the directory and
// the streams' sector chains live in memory (in a file opened for reading, a stream's chain is
// followed and checked when the stream is first read); stream data goes to the file as it is
// written, in contiguous runs; the metadata is written on Flush, only the sectors that changed.
// Internal to the storage layer: the interface objects in storage_object.h are the public face.
#pragma once

#include "platform/ole/storage.h"
#include "platform/win/types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace cfb {

constexpr uint32_t kMaxRegSect = 0xFFFFFFFA;
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kMaxRegSid = 0xFFFFFFFA;
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kDirEntrySize = 128;
constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kHeaderDifatCount = 109;
constexpr size_t kMaxNameUnits = 31;
constexpr uint8_t kTypeEmpty = 0;
constexpr uint8_t kTypeStorage = 1;
constexpr uint8_t kTypeStream = 2;
constexpr uint8_t kTypeRoot = 5;
constexpr uint8_t kRed = 0;
constexpr uint8_t kBlack = 1;
inline constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The format's order of sibling names: shorter first, then code unit by code unit after Unicode's
// simple upper-case mapping. Equal under this order means the same name.
int CompareNames(std::u16string_view a, std::u16string_view b);
char16_t UpperUnit(char16_t c);
// A name upper-cased unit by unit, each unit high byte first, so that keys compare as bytes: two
// names compare as their keys do under CompareKeys.
std::string NameKey(std::u16string_view name);
int CompareKeys(std::string_view a, std::string_view b);
// 1 to 31 code units, none of them '/', '\', ':' or '!', no NUL.
bool IsValidName(std::u16string_view name);

uint64_t FileTimeNow();

} // namespace cfb

namespace ParsedFiles {
struct CWatch;
} // namespace ParsedFiles

// The file descriptor and its I/O: small writes that follow each other are gathered into one
// pwrite (a failure of a gathered write is reported by the next call that flushes them); reads
// past the end of the file give zeros.
// What tells one state of a file on disk from another: a file written in place changes its times
// and usually its size; one replaced by a rename is another inode.
struct CFileIdentity {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t mtimeNs = 0, ctimeNs = 0;
    bool operator==(const CFileIdentity& other) const {
        return SameFile(other) && size == other.size && mtimeNs == other.mtimeNs && ctimeNs == other.ctimeNs;
    }
    bool SameFile(const CFileIdentity& other) const { return device == other.device && inode == other.inode; }
    static CFileIdentity Of(const struct stat& st);
};

// A read-only descriptor of a file that its owner (WdKeptFile) keeps open, with no lock, between
// opens of the file; lent to one open at a time, which takes its share locks on it and gives them
// back when it closes. Closed when the owner and the last open that borrowed it are gone.
struct CKeptDescriptor {
    int fd = -1;
    CFileIdentity identity; // the file's as the descriptor found it when it was opened
    bool lent = false;
    CKeptDescriptor(int nFd, const CFileIdentity& id) : fd(nFd), identity(id) {}
    ~CKeptDescriptor();
    CKeptDescriptor(const CKeptDescriptor&) = delete;
    CKeptDescriptor& operator=(const CKeptDescriptor&) = delete;
};

class CFileIO {
public:
    explicit CFileIO(int fd);
    ~CFileIO();
    CFileIO(const CFileIO&) = delete;
    CFileIO& operator=(const CFileIO&) = delete;

    HRESULT Read(uint64_t offset, void* data, size_t count);
    HRESULT Write(uint64_t offset, const void* data, size_t count);
    HRESULT Zero(uint64_t offset, uint64_t count);
    HRESULT SetSize(uint64_t size);
    HRESULT Flush();
    HRESULT Sync();
    uint64_t Size() const { return m_size; }
    int Descriptor() const { return m_fd; }
    const CFileIdentity& Identity() const { return m_identity; }
    // A borrowed descriptor has its share locks given back and goes back to its owner instead.
    void Close();
    // A closed one takes a new descriptor of the file, found as identity says.
    void Reopen(int fd, const CFileIdentity& identity);
    // A closed one borrows the kept descriptor (marked lent until Close).
    void Borrow(std::shared_ptr<CKeptDescriptor> pKept);

private:
    HRESULT WriteNow(uint64_t offset, const void* data, size_t count);

    int m_fd;
    uint64_t m_size = 0;
    CFileIdentity m_identity; // as the descriptor found the file when it was opened
    std::vector<uint8_t> m_pending;
    uint64_t m_pendingOffset = 0;
    std::shared_ptr<CKeptDescriptor> m_pBorrowed; // m_fd is its descriptor, not ours to close
};

class CCompoundFile {
public:
    // An element's name and the key its siblings are ordered by (NameKey), held in its entry (a
    // name has at most 31 units), so that reading a directory allocates nothing per entry.
    class CEntryName {
    public:
        // The first 31 units of the name.
        void Assign(std::u16string_view name);
        std::u16string_view View() const { return {m_units.data(), m_nSize}; }
        std::u16string Text() const { return std::u16string(View()); }
        std::string_view Key() const { return {m_key.data(), 2u * m_nSize}; }
        size_t size() const { return m_nSize; }
        bool empty() const { return m_nSize == 0; }
        char16_t operator[](size_t nIndex) const { return m_units[nIndex]; }

    private:
        std::array<char16_t, cfb::kMaxNameUnits> m_units{};
        std::array<char, 2 * cfb::kMaxNameUnits> m_key{};
        uint8_t m_nSize = 0;
    };

    struct Entry {
        CEntryName name;
        uint8_t type = cfb::kTypeEmpty;
        uint8_t color = cfb::kBlack;
        uint32_t left = cfb::kNoStream;
        uint32_t right = cfb::kNoStream;
        uint32_t child = cfb::kNoStream;
        CLSID clsid{};
        uint32_t stateBits = 0;
        uint64_t ctime = 0;
        uint64_t mtime = 0;
        uint64_t size = 0;
        // In memory only.
        uint32_t parent = cfb::kNoStream;
        std::vector<uint32_t> children; // storages: in the order of their keys
        std::vector<uint32_t> chain; // streams: sectors, or mini sectors below the cutoff; root: mini stream
        uint32_t openCount = 0;
        // A stream of a file opened for reading: its first sector as the directory gave it, until
        // its chain is followed.
        uint32_t start = cfb::kEndOfChain;
        enum class Chain : uint8_t { Loaded, Pending, Damaged } chainState = Chain::Loaded;

        void SetName(std::u16string_view n) { name.Assign(n); }
        bool IsStorage() const { return type == cfb::kTypeStorage || type == cfb::kTypeRoot; }
        bool InMini() const { return type == cfb::kTypeStream && size < cfb::kMiniCutoff; }
    };

    // Takes ownership of fd.
    CCompoundFile(int fd, bool writable);
    ~CCompoundFile();
    CCompoundFile(const CCompoundFile&) = delete;
    CCompoundFile& operator=(const CCompoundFile&) = delete;

    // An empty file: version 3, a root entry and nothing else, written at once.
    HRESULT InitNew();
    // Reads and checks the structure: STG_E_FILEALREADYEXISTS when the file is no compound file,
    // STG_E_INVALIDHEADER for a header it cannot take, STG_E_DOCFILECORRUPT for a broken structure.
    // A file opened for writing has every stream's chain checked here; one opened for reading has
    // each checked when it is first read (LoadStreamChain), so that the open costs the header, the
    // allocation tables and the directory only.
    HRESULT Load();
    // The stream's chain followed and checked against its size and against the chains followed
    // before it: STG_E_DOCFILECORRUPT, each time, for one that is broken.
    HRESULT LoadStreamChain(uint32_t id);
    // Every stream's chain not followed yet, in the order of their entries: what Load leaves to
    // the streams' first reads, checked at once.
    HRESULT LoadEveryChain();
    // After a Load or LoadEveryChain that found the header or the structure broken: the part, and
    // for a stream its entry; WdStoragePart::None after any other result.
    WdStoragePart DamagedPart() const { return m_damagedPart; }
    uint32_t DamagedEntry() const { return m_damagedEntry; }
    // The names of an entry's storages from the root down, ending with its own.
    std::vector<std::u16string> EntryPath(uint32_t id) const;
    // Writes the changed metadata, shrinking the file when sectors were freed; sync makes it durable.
    HRESULT Flush(bool sync);
    // Flushes and closes the descriptor; every later call on the file is refused (STG_E_REVERTED).
    HRESULT Close();
    bool IsClosed() const { return m_closed; }
    // A file opened for reading, closed with its structure kept for the next open of the same
    // state of the file (ParsedFiles), and given a new descriptor then.
    void Detach();
    void Reattach(int fd, const CFileIdentity& identity);
    // After the construction on, or a Reattach to, the kept descriptor's fd: borrowed, not owned.
    void Borrow(std::shared_ptr<CKeptDescriptor> pKept) { m_io.Borrow(std::move(pKept)); }
    const CFileIdentity& Identity() const { return m_io.Identity(); }
    // Before Load: from now on every change of the file on disk is told (ParsedFiles::Watch).
    void WatchChanges();
    const ParsedFiles::CWatch* Watched() const { return m_pWatch; }
    uint64_t SeenChanges() const { return m_nSeenChanges; }
    // Whether a change since it was read is told is left to the next Take, which asks anyway.
    bool Keepable() const { return !m_writable && !m_closed && m_pWatch != nullptr; }
    bool IsWritable() const { return m_writable; }
    uint32_t SectorSize() const { return m_sectorSize; }
    uint64_t MaxStreamSize() const;

    const Entry& GetEntry(uint32_t id) const { return m_entries[id]; }
    uint32_t Find(uint32_t storage, std::u16string_view name) const;
    HRESULT Create(uint32_t storage, std::u16string_view name, uint8_t type, uint32_t& id);
    HRESULT Destroy(uint32_t id);
    HRESULT Rename(uint32_t id, std::u16string_view name);
    void SetClass(uint32_t id, const CLSID& clsid);
    void SetStateBits(uint32_t id, uint32_t bits, uint32_t mask);
    void SetTimes(uint32_t id, const FILETIME* ctime, const FILETIME* mtime);
    // True when id is root or lies below it.
    bool IsWithin(uint32_t id, uint32_t root) const;
    bool SubtreeOpen(uint32_t id) const;
    void AddOpen(uint32_t id) { ++m_entries[id].openCount; }
    void ReleaseOpen(uint32_t id) { --m_entries[id].openCount; }

    HRESULT ReadAt(uint32_t id, uint64_t offset, void* data, uint32_t count, uint32_t& done);
    HRESULT WriteAt(uint32_t id, uint64_t offset, const void* data, uint32_t count);
    HRESULT Resize(uint32_t id, uint64_t size);

private:
    static constexpr uint32_t kNone = 0xFFFFFFFF;

    uint32_t EntriesPerSector() const { return m_sectorSize / cfb::kDirEntrySize; }
    uint32_t FatPerSector() const { return m_sectorSize / 4; }
    uint64_t SectorOffset(uint32_t sector) const { return (uint64_t(sector) + 1) * m_sectorSize; }

    void SetFat(uint32_t index, uint32_t value);
    void SetMiniFat(uint32_t index, uint32_t value);
    void MarkEntry(uint32_t id);
    uint32_t AllocSector(uint32_t after);
    uint32_t UsedTop() const;
    void GrowChain(std::vector<uint32_t>& chain, size_t count);
    HRESULT FreeChainTail(std::vector<uint32_t>& chain, size_t keep);
    HRESULT GrowMiniChain(std::vector<uint32_t>& chain, size_t count);
    HRESULT FreeMiniChainTail(std::vector<uint32_t>& chain, size_t keep);
    HRESULT ChainIO(const std::vector<uint32_t>& chain, uint64_t offset, void* data, size_t count,
                    bool write);
    HRESULT MiniIO(const std::vector<uint32_t>& chain, uint64_t offset, void* data, size_t count, bool write);
    HRESULT ReadMiniCached(uint64_t at, uint8_t* data, size_t count);
    HRESULT StreamIO(const Entry& e, uint64_t offset, void* data, size_t count, bool write);
    HRESULT ZeroStreamRange(const Entry& e, uint64_t from, uint64_t to);
    void InsertChild(uint32_t storage, uint32_t id);
    void RemoveChild(uint32_t storage, uint32_t id);
    void RebuildTree(uint32_t storage);
    uint32_t BuildSubtree(const std::vector<uint32_t>& sorted, size_t lo, size_t hi, int depth, int redDepth);
    void RebuildDirtyTrees();
    size_t TrimDirectory();
    HRESULT TrimMiniStream(size_t& miniFatSectors);
    void DropHighest(std::vector<uint32_t>& positions, size_t count);
    void DropUnneededFat();
    void SizeFat();
    HRESULT WriteMetadata();
    void ResizeMeta(std::vector<uint32_t>& positions, size_t count);
    void ReleaseMeta(uint32_t sector);
    HRESULT Compact();
    HRESULT WriteMeta(const std::vector<uint32_t>& positions, std::vector<uint32_t>& written,
                      const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& dirty);
    void SerializeEntry(const Entry& e, uint8_t* out) const;
    void BuildHeader(std::vector<uint8_t>& out) const;
    HRESULT ReadSectors(const std::vector<uint32_t>& positions, std::vector<uint8_t>& out);
    HRESULT FollowChain(uint32_t start, std::vector<uint8_t>& owned, std::vector<uint32_t>& out) const;
    HRESULT LoadChain(uint32_t start, size_t need, std::vector<uint8_t>& owned, std::vector<uint32_t>& chain);
    HRESULT ReadStructure();
    HRESULT LoadTree();
    HRESULT FollowStreamChain(Entry& e);

    CFileIO m_io;
    bool m_writable;
    bool m_closed = false;
    bool m_modified = false;
    uint16_t m_majorVersion = 3;
    // The check ReadStructure is at, kept when it fails.
    WdStoragePart m_damagedPart = WdStoragePart::None;
    uint32_t m_damagedEntry = 0;
    uint32_t m_sectorSize = 512;
    uint32_t m_fileSectors = 0; // sectors the file held when it was read or last flushed

    std::vector<uint32_t> m_fat;
    std::vector<uint8_t> m_fatDirty; // per FAT sector
    uint32_t m_freeHint = 0;
    std::vector<uint32_t> m_miniFat;
    // While chains are left to follow: the sectors and mini sectors that a followed chain or the
    // metadata holds, and how many mini sectors the mini stream holds.
    std::vector<uint8_t> m_owned, m_miniOwned;
    size_t m_pendingChains = 0;
    uint32_t m_miniFreeHint = 0;
    std::vector<uint8_t> m_miniFatDirty;
    std::vector<Entry> m_entries;
    uint32_t m_freeEntryHint = 1;    // no free entry below it
    std::vector<uint8_t> m_dirDirty; // per directory sector
    std::vector<uint32_t> m_dirtyTrees;

    // Where the metadata lives, and where it was when last written.
    std::vector<uint32_t> m_fatPos, m_writtenFatPos;
    std::vector<uint32_t> m_difatPos, m_writtenDifatPos;
    std::vector<uint32_t> m_dirPos, m_writtenDirPos;
    std::vector<uint32_t> m_miniFatPos, m_writtenMiniFatPos;
    std::vector<uint8_t> m_writtenHeader, m_writtenDifat;
    std::vector<uint32_t> m_metaFreed;

    // Files opened for reading: the mini stream's blocks read so far, up to kMiniCacheLimit bytes.
    static constexpr uint64_t kMiniCacheBlock = 64 * 1024;
    static constexpr uint64_t kMiniCacheLimit = 32 * 1024 * 1024;
    std::vector<std::unique_ptr<uint8_t[]>> m_miniBlocks;
    uint64_t m_miniCachedBytes = 0;

    ParsedFiles::CWatch* m_pWatch = nullptr;
    uint64_t m_nSeenChanges = 0; // the watch's count when the file was read
};

// The structures of files read lately, kept after their last reader closed them, so that opening
// the same file again, unchanged, reads no FAT and no directory: a design loads its elements one
// open after another. Only files opened for reading are kept, with no descriptor (so no share
// lock) while kept. The system tells every change of a watched file, however coarse its clock
// (inotify, watched from before the file is read); a file changed since, or whose inode, size or
// times differ, is read afresh, and any writer's open of a file drops what is kept of it. Without
// the system's notices nothing is kept.
namespace ParsedFiles {
// The inode of fd watched from now on (null without the system's notices), and the count of its
// changes told so far.
CWatch* Watch(int fd, uint64_t& rSeen);
void Unwatch(CWatch* pWatch);
// The kept structure of the file open on fd (as its fstat found it), reattached to it; null when
// none fits.
std::shared_ptr<CCompoundFile> Take(int fd, const CFileIdentity& identity);
// A file opened for reading whose last reader went.
void Keep(std::shared_ptr<CCompoundFile> file);
// Before the file open on fd is written.
void Forget(int fd);
} // namespace ParsedFiles
