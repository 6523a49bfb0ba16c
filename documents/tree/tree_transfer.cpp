#include "documents/tree/tree_transfer.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/record_io.h"
#include "foundation/app_exception.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/ole/shared_file.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/kernel/global_memory.h"
#include "storage/stored_item_container.h"

#include <chrono>
#include <cstring>

namespace {

// Fixed: other running copies of the program read the blocks by these names.
const char* const s_formatNames[WD_TREE_FORMAT_COUNT] = {
    "Wiredraw Tree Containers",           "Wiredraw Tree Items",
    "Wiredraw Tree Named Lists",          "Wiredraw Tree Drawings",
    "Wiredraw Tree Second Format Design", "Wiredraw Tree Design",
};

// The block's name length field when a name is absent, and at the end marker.
constexpr int32_t kNoName = 0;

CLIPFORMAT* Formats() {
    static CLIPFORMAT s_formats[WD_TREE_FORMAT_COUNT] = {};
    return s_formats;
}

// --- Tokens ---

// A base that differs between processes and between resets, so that a token of another copy or
// of an earlier copy rarely falls into the current range (and never resolves outside it).
uint32_t NewTokenBase() {
    static uint32_t s_nResets = 0;
    const auto nTicks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t x =
        nTicks ^ (static_cast<uint64_t>(++s_nResets) << 40) ^ reinterpret_cast<uintptr_t>(&s_nResets);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<uint32_t>(x);
}

struct CTokenTable {
    uint32_t nBase = NewTokenBase();
    std::vector<CModelObject*> objects;
};

CTokenTable& Tokens() {
    static CTokenTable s_table;
    return s_table;
}

[[noreturn]] void ThrowBad() {
    ThrowStatusException(CStatus(WD_E_BAD_RECORD));
}

// Runs the reads and raises a failure (a cut file among them) as a status exception.
template <class Body>
void Guarded(Body&& body) {
    const CStatus status = wd_record::RunGuarded([&] {
        body();
        return CStatus();
    });
    if (status.IsFailure())
        ThrowStatusException(status);
}

// The identity and the name of a record head; the name length field as it stands.
int32_t ReadHead(CString& rName, uint32_t& rIdentity, CFile* pFile) {
    int32_t nLength = 0;
    Guarded([&] {
        rIdentity = wd_record::ReadU32(pFile);
        nLength = wd_record::ReadI32(pFile);
        rName.Empty();
        if (nLength < 1)
            return;
        if (static_cast<ULONGLONG>(nLength) > wd_record::BytesLeft(pFile))
            ThrowBad();
        std::vector<char> bytes(static_cast<size_t>(nLength));
        wd_record::ReadExact(pFile, bytes.data(), static_cast<UINT>(nLength));
        rName = CString(bytes.data(), static_cast<int>(strnlen(bytes.data(), bytes.size())));
    });
    return nLength;
}

// The kind byte examined without taking it: 0 at an end marker or a kind byte out of range;
// no byte at all raises the status.
int PeekKind(CFile* pFile) {
    CStatus status;
    const int nKind = CModelObject::PeekKindTag(pFile, status);
    if (nKind == 0 && status.GetCode() == WD_E_STREAM_END)
        ThrowStatusException(status);
    return nKind;
}

} // namespace

void RegisterTreeClipboardFormats() {
    CLIPFORMAT* pFormats = Formats();
    for (int i = 0; i < WD_TREE_FORMAT_COUNT; ++i)
        if (pFormats[i] == 0)
            pFormats[i] = static_cast<CLIPFORMAT>(RegisterClipboardFormat(s_formatNames[i]));
}

CLIPFORMAT GetTreeClipboardFormat(int nFormat) {
    if (nFormat < 0 || nFormat >= WD_TREE_FORMAT_COUNT)
        return 0;
    RegisterTreeClipboardFormats();
    return Formats()[nFormat];
}

int GetTreeFormatKind(int nFormat) {
    switch (nFormat) {
    case WD_TREE_CONTAINERS:
        return WD_KIND_ITEM_CONTAINER;
    case WD_TREE_ITEMS:
        return WD_KIND_PAGE;
    case WD_TREE_NAMED_LISTS:
        return WD_KIND_NAMED_LIST;
    case WD_TREE_DRAWINGS:
        return WD_KIND_DRAWING33;
    default:
        return 0;
    }
}

int GetTreeFormatOfKind(int nKind) {
    if (nKind == WD_KIND_ITEM_CONTAINER)
        return WD_TREE_CONTAINERS;
    if (nKind == WD_KIND_PAGE)
        return WD_TREE_ITEMS;
    if (nKind == WD_KIND_NAMED_LIST)
        return WD_TREE_NAMED_LISTS;
    if (CDrawing::IsDrawingKind(nKind))
        return WD_TREE_DRAWINGS;
    return -1;
}

bool IsTreeRecordKind(int nFormat, int nKind) {
    switch (nFormat) {
    case WD_TREE_CONTAINERS:
        return nKind == WD_KIND_ITEM_CONTAINER;
    case WD_TREE_ITEMS:
        return nKind == WD_KIND_PAGE;
    case WD_TREE_NAMED_LISTS:
        return nKind == WD_KIND_NAMED_LIST || nKind == WD_KIND_STRING_LIST_ITEM ||
               nKind == WD_KIND_TITLED_DRAWING || CDrawing::IsDrawingKind(nKind);
    case WD_TREE_DRAWINGS:
        return CDrawing::IsDrawingKind(nKind);
    default:
        return false;
    }
}

// --- Tokens ---

void wd_transfer::ResetTokens() {
    CTokenTable& table = Tokens();
    table.objects.clear();
    table.nBase = NewTokenBase();
}

uint32_t wd_transfer::IssueToken(CModelObject* pObject) {
    CTokenTable& table = Tokens();
    table.objects.push_back(pObject);
    uint32_t nToken = table.nBase + static_cast<uint32_t>(table.objects.size());
    if (nToken == 0) {
        // 0 stands for the end marker's identity: the slot stays empty.
        table.objects.back() = nullptr;
        table.objects.push_back(pObject);
        nToken = table.nBase + static_cast<uint32_t>(table.objects.size());
    }
    return nToken;
}

CModelObject* wd_transfer::ResolveToken(uint32_t nToken) {
    const CTokenTable& table = Tokens();
    const uint32_t nIndex = nToken - table.nBase - 1;
    if (nToken == 0 || nIndex >= table.objects.size())
        return nullptr;
    return table.objects[nIndex];
}

// --- Records ---

void WriteObjectRecord(CModelObject* pObject, CFile* pFile) {
    CStatus status;
    const int nKind = pObject->GetKind(status);
    if (status.IsFailure())
        ThrowStatusException(status);
    if (GetTreeFormatOfKind(nKind) < 0)
        ThrowAppError();
    CStatus ignored;
    const CString name = pObject->GetName(ignored);
    wd_record::WriteU32(pFile, wd_transfer::IssueToken(pObject));
    wd_record::WriteI32(pFile, name.GetLength() + 1);
    pFile->Write(name.GetString(), static_cast<UINT>(name.GetLength() + 1));
    pObject->Save2(status, pFile);
    if (status.IsFailure())
        ThrowStatusException(status);
    if (nKind == WD_KIND_NAMED_LIST)
        WriteListEntries(pObject, pFile);
}

void WriteEndRecord(CFile* pFile) {
    wd_record::WriteU32(pFile, 0);
    wd_record::WriteI32(pFile, kNoName);
    wd_record::WriteU8(pFile, 0);
}

void WriteListEntries(CModelObject* pList, CFile* pFile) {
    if (auto* pNamedList = dynamic_cast<CNamedList*>(pList)) {
        CListRef members(pNamedList);
        for (;;) {
            CStatus status;
            const CString& name = members.GetName(status);
            if (status.IsFailure())
                break;
            // Member names are element names (31 characters at most): a longer one is not ours.
            if (name.IsEmpty() || name.GetLength() >= 0xffff)
                continue;
            wd_record::WriteU16(pFile, static_cast<uint16_t>(name.GetLength() + 1));
            pFile->Write(name.GetString(), static_cast<UINT>(name.GetLength() + 1));
        }
    }
    wd_record::WriteU16(pFile, 0);
}

int ReadRecordHeader(CString& rName, int& rKind, uint32_t& rIdentity, CFile* pFile) {
    ReadHead(rName, rIdentity, pFile);
    rKind = PeekKind(pFile);
    return rKind;
}

void ReadListEntries(CStringArray& names, CFile* pFile) {
    Guarded([&] {
        for (;;) {
            const uint16_t nLength = wd_record::ReadU16(pFile);
            if (nLength == 0)
                return;
            if (nLength > wd_record::BytesLeft(pFile))
                ThrowBad();
            std::vector<char> bytes(nLength);
            wd_record::ReadExact(pFile, bytes.data(), nLength);
            if (bytes.back() != 0)
                ThrowBad();
            names.Add(CString(bytes.data()));
        }
    });
}

// --- Writing a block ---

CTreeBlockWriter::CTreeBlockWriter(int nFormat)
    : m_nFormat(nFormat), m_pFile(std::make_unique<CSharedFile>(GMEM_MOVEABLE | GMEM_DDESHARE, 4096)) {}

CTreeBlockWriter::~CTreeBlockWriter() = default;

void CTreeBlockWriter::Write(CModelObject* pObject) {
    WriteObjectRecord(pObject, m_pFile.get());
    ++m_nCount;
}

BOOL CTreeBlockWriter::CacheOn(COleDataSource* pSource) {
    if (m_nCount == 0)
        return FALSE;
    WriteEndRecord(m_pFile.get());
    HGLOBAL hBlock = static_cast<CSharedFile*>(m_pFile.get())->Detach();
    if (hBlock == nullptr)
        return FALSE;
    pSource->CacheGlobalData(GetTreeClipboardFormat(m_nFormat), hBlock);
    m_nCount = 0;
    return TRUE;
}

// --- Parsing a block ---

CTreeTransferBlock::CTreeTransferBlock() = default;
CTreeTransferBlock::~CTreeTransferBlock() = default;

void CTreeTransferBlock::Reset() {
    m_bytes.clear();
    m_records.clear();
}

CStatus CTreeTransferBlock::Parse(int nFormat, const BYTE* pBytes, size_t nBytes, CModelEngine* pEngine) {
    Reset();
    m_nFormat = nFormat;
    if (GetTreeFormatKind(nFormat) == 0)
        return CStatus(WD_E_BAD_RECORD);
    if (pBytes == nullptr || nBytes == 0 || nBytes > 0x7fffffff)
        return CStatus(WD_E_STREAM_END);
    m_bytes.assign(pBytes, pBytes + nBytes);
    // The file reads the kept bytes in place and never past them.
    CMemFile file(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
    CStatus status;
    {
        CModelDocument scratch(pEngine, "");
        status = wd_record::RunGuarded([&] { return ReadAll(&file, scratch); });
    }
    if (status.IsFailure())
        Reset();
    return status;
}

CStatus CTreeTransferBlock::ParseDataObject(int nFormat, const COleDataObject* pDataObject,
                                            CModelEngine* pEngine) {
    const CLIPFORMAT cf = GetTreeClipboardFormat(nFormat);
    HGLOBAL hBlock = pDataObject != nullptr && cf != 0 ? pDataObject->GetGlobalData(cf) : nullptr;
    if (hBlock == nullptr) {
        Reset();
        return CStatus(WD_E_NOT_FOUND);
    }
    const SIZE_T nBytes = GlobalSize(hBlock);
    const auto* pBytes = static_cast<const BYTE*>(GlobalLock(hBlock));
    const CStatus status = Parse(nFormat, pBytes, pBytes != nullptr ? nBytes : 0, pEngine);
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    return status;
}

CStatus CTreeTransferBlock::ReadAll(CFile* pFile, CModelDocument& scratch) {
    // The page of an item record is read on a container of its own; containers, drawings and what
    // a named list carries go into the scratch document, which keeps nothing past the parse.
    CStoredItemContainer host(&scratch, CString("scratch"));
    for (;;) {
        CTransferRecord record;
        const int32_t nLength = ReadHead(record.name, record.nIdentity, pFile);
        record.nKind = PeekKind(pFile);
        if (record.nKind == 0) {
            // The end marker, whole: a zero identity, a zero length and a zero byte.
            pFile->Seek(-1, CFile::current);
            BYTE tag = 0xff;
            pFile->Read(&tag, 1);
            if (record.nIdentity != 0 || nLength != kNoName || tag != 0)
                return CStatus(WD_E_BAD_RECORD);
            return CStatus();
        }
        // Every object we write has a name, which the paste looks up and attaches under (a name
        // length below 1 reads as no name).
        if (record.name.IsEmpty() || !IsTreeRecordKind(m_nFormat, record.nKind))
            return CStatus(WD_E_BAD_RECORD);
        record.nStart = pFile->GetPosition();
        CStatus status;
        int nKind = record.nKind;
        for (;;) {
            if (m_nFormat == WD_TREE_NAMED_LISTS && nKind != WD_KIND_NAMED_LIST) {
                // What a named list carries (its items' drawings, the items): the document's
                // cache keeps each, as the paste's read does, so that later items find them.
                scratch.ReadDocumentObject(pFile, status);
            } else if (nKind == WD_KIND_ITEM_CONTAINER) {
                CStoredItemContainer container(&scratch);
                container.LoadTransfer(status, pFile, TRUE);
            } else if (nKind == WD_KIND_PAGE) {
                host.SkipTransferItem(pFile, status);
            } else if (nKind == WD_KIND_NAMED_LIST) {
                CNamedList list(&scratch);
                list.Load2(status, pFile);
            } else {
                std::unique_ptr<CDrawing> pDrawing = CDrawing::CreateOfKind(&scratch, CString(), nKind);
                pDrawing->Load2(status, pFile);
            }
            if (status.IsFailure())
                return status;
            record.nLastKind = nKind;
            if (m_nFormat != WD_TREE_NAMED_LISTS || nKind == WD_KIND_NAMED_LIST)
                break;
            // Until the list's own record.
            nKind = PeekKind(pFile);
            if (!IsTreeRecordKind(m_nFormat, nKind))
                return CStatus(WD_E_BAD_RECORD);
        }
        record.nEnd = pFile->GetPosition();
        if (m_nFormat == WD_TREE_NAMED_LISTS) {
            CStringArray members;
            ReadListEntries(members, pFile);
            for (int i = 0; i < members.GetSize(); ++i) {
                if (members[i].IsEmpty())
                    return CStatus(WD_E_BAD_RECORD);
                record.members.push_back(members[i]);
            }
        }
        m_records.push_back(std::move(record));
    }
}

CMemFile* CTreeTransferBlock::OpenRecord(int nIndex) const {
    const CTransferRecord& record = GetRecord(nIndex);
    auto* pFile = new CMemFile(const_cast<BYTE*>(m_bytes.data()), static_cast<UINT>(m_bytes.size()));
    pFile->Seek(static_cast<LONGLONG>(record.nStart), CFile::begin);
    return pFile;
}
