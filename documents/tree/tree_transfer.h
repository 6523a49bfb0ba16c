// The design tree's transfer blocks: containers, items, named lists and drawings copied, cut or
// dragged between project documents, of this running copy or (through the clipboard) of another.
// Each transferable node class has a registered clipboard format of its own; a block of one of
// the four data-carrying formats is a list of records closed by an end marker:
//
//     uint32 identity     token of the source object in the writing process (never an address)
//     int32  name length  the name's bytes + 1
//     bytes  name         the name and a zero byte
//     record              the object's transfer form (its second-layout writer), kind byte first;
//                         a named list's writer puts the string-list items and drawings it needs
//                         before its own kind-31 record
//     (named lists only)  the member names: per name a uint16 length (bytes + 1), the bytes and a
//                         zero byte; then a uint16 0
//     ...
//     end marker          uint32 0, int32 0, one zero byte where a kind byte would stand
//
// Any program may put a block under our format names, so a paste parses the whole block first
// (every record read into a scratch document that belongs to nobody) and changes the design only
// once the block has read to its end marker; a bad block changes nothing.
#pragma once

#include "foundation/status.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/core/string.h"
#include "platform/afx/files/file.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/ole/data_transfer.h"

#include <cstdint>
#include <memory>
#include <vector>

class CModelDocument;
class CModelEngine;
class CModelObject;

// The six formats, in the order the node classes name them; only the first four carry data.
enum : int {
    WD_TREE_CONTAINERS = 0,
    WD_TREE_ITEMS = 1,
    WD_TREE_NAMED_LISTS = 2,
    WD_TREE_DRAWINGS = 3,
    WD_TREE_ALT_DOCUMENTS = 4,
    WD_TREE_MODEL_DOCUMENTS = 5,
    WD_TREE_FORMAT_COUNT = 6,
    WD_TREE_DATA_FORMATS = 4,
};

// Registers the six formats by name (start-up does it once; the lookups do it on first use).
void RegisterTreeClipboardFormats();
// The registered format; 0 for a number outside 0..5.
CLIPFORMAT GetTreeClipboardFormat(int nFormat);
// The kind a data format's records carry: 9, 10, 31 and 33 (any drawing kind); 0 otherwise.
int GetTreeFormatKind(int nFormat);
// The data format of an object kind (9, 10, 31, the drawing kinds); -1 for any other.
int GetTreeFormatOfKind(int nKind);
// Whether a record may begin with the kind byte in a block of the format: containers 9, items
// 10, drawings the six drawing kinds, named lists 31 and what a list's record carries before its
// own (string-list items, titled drawings and drawings).
bool IsTreeRecordKind(int nFormat, int nKind);

// --- Identities ---
// The writer gives each object it writes a 32-bit token; only a drop in this running copy turns
// a token back into its object, and only a token of the latest copy or drag: a token from
// another process, or from an earlier copy, resolves to nothing.
namespace wd_transfer {
// Forgets every token issued so far (a new copy or drag begins).
void ResetTokens();
// A fresh token for the object; never 0.
uint32_t IssueToken(CModelObject* pObject);
// The object of a token issued since the last reset; null otherwise.
CModelObject* ResolveToken(uint32_t nToken);
} // namespace wd_transfer

// --- Records (the class library's file exceptions and status exceptions pass to the caller) ---
// One record with the object's token: the object's kind picks the name (containers, items,
// named lists, drawings; any other kind raises an application error); a failed write of the
// object is raised as a status exception. For a named list its member names follow.
void WriteObjectRecord(CModelObject* pObject, CFile* pFile);
void WriteEndRecord(CFile* pFile);
// The member names of a named list in the list's order, then the closing 0.
void WriteListEntries(CModelObject* pList, CFile* pFile);
// The record head: the identity and the name (a length below 1 is the empty name and reads no
// bytes; one past the end of the file refuses the record), then the kind byte examined without
// taking it. The kind of the record, or 0 at an end marker (or a kind byte of 0 or above 84);
// a file that ends before the kind byte raises a status exception.
int ReadRecordHeader(CString& rName, int& rKind, uint32_t& rIdentity, CFile* pFile);
// Member names up to the closing 0, appended; a length past the end of the file, or a name
// without its zero byte, raises a status exception.
void ReadListEntries(CStringArray& names, CFile* pFile);

// One block of a data format being written; nothing is cached when it holds no record.
class CTreeBlockWriter {
public:
    explicit CTreeBlockWriter(int nFormat);
    ~CTreeBlockWriter();
    CTreeBlockWriter(const CTreeBlockWriter&) = delete;
    CTreeBlockWriter& operator=(const CTreeBlockWriter&) = delete;

    void Write(CModelObject* pObject);
    int GetCount() const { return m_nCount; }
    // The end marker, then the block cached on the data source under the format; FALSE (nothing
    // cached) when no record was written.
    BOOL CacheOn(COleDataSource* pSource);

private:
    int m_nFormat;
    int m_nCount = 0;
    std::unique_ptr<CFile> m_pFile;
};

// One record of a parsed block: its head, where its object's transfer form lies in the block
// (for a named list from the first record it carries to the end of its own), and a named list's
// member names.
struct CTransferRecord {
    uint32_t nIdentity = 0;
    CString name;
    int nKind = 0;     // the kind byte the record begins with
    int nLastKind = 0; // a named list's own kind (31); otherwise nKind
    ULONGLONG nStart = 0;
    ULONGLONG nEnd = 0;
    std::vector<CString> members;
};

// A block of one data format, parsed whole before anything reaches a design.
class CTreeTransferBlock {
public:
    CTreeTransferBlock();
    ~CTreeTransferBlock();
    CTreeTransferBlock(const CTreeTransferBlock&) = delete;
    CTreeTransferBlock& operator=(const CTreeTransferBlock&) = delete;

    // Reads every record up to the end marker: heads checked, kinds checked against the
    // format, each object's form read into a scratch document of the engine (one of no engine
    // when null) and thrown away. Any failure empties the block and answers its status: a head
    // or a kind the format does not carry WD_E_BAD_RECORD, a block cut short WD_E_RECORD_CUT (or
    // WD_E_STREAM_END before a kind byte), a record that does not read the read's status.
    CStatus Parse(int nFormat, const BYTE* pBytes, size_t nBytes, CModelEngine* pEngine);
    // The same from the data object's block of the format; WD_E_NOT_FOUND when it offers none.
    CStatus ParseDataObject(int nFormat, const COleDataObject* pDataObject, CModelEngine* pEngine);

    int GetFormat() const { return m_nFormat; }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    const CTransferRecord& GetRecord(int nIndex) const { return m_records[static_cast<size_t>(nIndex)]; }
    // A file over the block's bytes positioned at the record's object (the caller deletes it);
    // reading stops at the end of the block.
    CMemFile* OpenRecord(int nIndex) const;

private:
    CStatus ReadAll(CFile* pFile, CModelDocument& scratch);
    void Reset();

    int m_nFormat = -1;
    std::vector<BYTE> m_bytes;
    std::vector<CTransferRecord> m_records;
};
