/*
 * Gives each storage test a scratch folder and a stopped clock, builds a small design through the
 * engine, and saves, reopens and compares designs there. Content made by MakeContent is written by
 * SaveOnly or SaveAndClose, and two states of a design are compared as the maps that Records
 * returns. The stream and element helpers go round the engine: they open the compound file by its
 * path, walk to the storage wanted with OpenPath, and read or change it there. The two that change
 * the file must commit the root storage last.
 */
#include "storage_fixture.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "platform/afx/files/mem_file.h"
#include "platform/ole/ole_string.h"
#include "storage/storage_refs.h"
#include "storage/stored_item_container.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace wd_storage;

namespace {
// The second the test started in: pages and containers stamp the time they are saved, and records
// compared before and after a save must not differ by the clock's tick between them.
int64_t s_nTestTime = 0;
} // namespace

// mkdtemp writes the folder's real name over the six X's, so the pattern has to be a writable
// array and not a string literal.
void StorageTest::SetUp() {
    char pattern[] = "/tmp/wd-storage-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_dir = pattern;
    // The real second is read before the source is swapped; after the swap GetCurrentTime would
    // give back s_nTestTime itself, which is still 0 in the first test.
    s_nTestTime = CTime::GetCurrentTime().GetTime();
    m_pfnTimeSource = CTime::SetTimeSource([] { return s_nTestTime; });
}

// Puts back the time source that SetUp replaced, so later tests see the clock as it was. The
// error_code form of remove_all reports through its argument, and a folder that can't be removed
// doesn't fail the test.
void StorageTest::TearDown() {
    CTime::SetTimeSource(m_pfnTimeSource);
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

// Hands back the document still open. A failed creation is reported with EXPECT because ASSERT
// returns without a value and compiles only in void functions.
CModelDocument* StorageTest::MakeDesign(const std::string& path) {
    CStatus status;
    CModelDocument* pDocument = m_engine.CreateModelDocument(path.c_str(), status);
    EXPECT_NE(pDocument, nullptr) << std::hex << status.GetCode();
    MakeContent(pDocument);
    return pDocument;
}

// Builds from the bottom up, since each part is handed to the next: titled drawings go into the
// string-list item, and the item into the list's entry.
void StorageTest::MakeContent(CModelDocument* pDocument) {
    CStatus status;
    auto* pContainer = static_cast<CGraphicContainer*>(pDocument->CreateGraphicContainer(status, "Frame"));
    ASSERT_NE(pContainer, nullptr);
    // The container takes over each element through the unique_ptr, so nothing here frees them.
    pContainer->AppendElement(std::make_unique<CGraphicElement>(
        pContainer, WD_KIND_GRAPHIC40, std::vector<int32_t>{0, 0, 100, 50, 0, 1, 1, 0}));
    pContainer->AppendElement(
        std::make_unique<CGraphicElement>(pContainer, 41, std::vector<int32_t>{0, 0, 100, 50, 0, 2}));
    // AppendElement isn't given the document, so the finished container is touched here, after
    // both elements are in.
    pDocument->TouchElement(status, pContainer);

    // The slash and the colon are not allowed in compound-file element names, so this drawing
    // can't be stored under its plain name and puts the storage's name handling to work.
    auto* pDrawing = static_cast<CDrawing*>(pDocument->CreateDrawing(status, WD_KIND_DRAWING33, "Gate/A:1"));
    ASSERT_NE(pDrawing, nullptr) << std::hex << status.GetCode();
    pDrawing->AddSignal(status, "IN", 1, 0, 0, 10, 0, 1, -1);
    pDrawing->AddSignal(status, "OUT", 2, 40, 0, 50, 0, 1, -1);
    pDocument->TouchElement(status, pDrawing);

    auto* pFirst = static_cast<CTitledDrawing*>(pDocument->CreateTitledDrawing(status, "NAND-A"));
    auto* pSecond = static_cast<CTitledDrawing*>(pDocument->CreateTitledDrawing(status, "NAND-B"));
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    pFirst->AddSignal(status, "A", 1, 0, 0, 10, 0, 1, -1);
    auto* pItem = static_cast<CStringListItem*>(pDocument->CreateStringListItem(status, "NAND"));
    ASSERT_NE(pItem, nullptr);
    pItem->AddDrawing(status, pFirst);
    pItem->AddDrawing(status, pSecond);
    auto* pList = static_cast<CNamedList*>(pDocument->CreateNamedList(status, "Logic"));
    ASSERT_NE(pList, nullptr);
    // One value per signal slot of the item's drawings, as a list read from a file has them.
    CListEntry* pEntry = pList->InsertEntry("U1", 0, pItem, status);
    ASSERT_NE(pEntry, nullptr);
    // One value matches the one signal added to pFirst; pSecond has none.
    int nPosition = 0;
    pEntry->AddValue(status, "74HC00", nPosition, 0);
    // The titled drawings and the item have no touch of their own above. This call on the list,
    // made once the tree is complete, covers them.
    pDocument->TouchNamedListTree(status, pList);
}

CModelDocument* StorageTest::Open(const std::string& path, CStatus& status) {
    return m_engine.OpenDocument(path.c_str(), status);
}

// The path is copied out before the close because it is read from the document. After this call
// only the returned pointer may be used, not the one passed in.
CModelDocument* StorageTest::Reopen(CModelDocument* pDocument) {
    const std::string path = pDocument->GetPathName().GetString();
    m_engine.CloseDocument(pDocument);
    CStatus status;
    CModelDocument* pOpened = Open(path, status);
    EXPECT_NE(pOpened, nullptr) << std::hex << status.GetCode();
    return pOpened;
}

// The save's own result is checked first, then an outside reader is asked about the file. Without
// olefile the check ends at the result.
void StorageTest::SaveOnly(CModelDocument* pDocument) {
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    if (!HasOlefile())
        return;
    const std::string listing = Dump(pDocument->GetPathName().GetString());
    // Dump gives an empty string when the script fails, so a refused file and a listing without
    // the marker both fail here.
    EXPECT_NE(listing.find("TREE OK"), std::string::npos) << listing;
}

// A fatal failure inside SaveOnly returns from SaveOnly alone, so the close below still runs.
void StorageTest::SaveAndClose(CModelDocument* pDocument) {
    SaveOnly(pDocument);
    ASSERT_EQ(m_engine.CloseDocument(pDocument), 0);
}

void StorageTest::AddStoredContainer(const std::string& path, const char* pszName) {
    CStatus status;
    CModelDocument* pDocument = Open(path, status);
    ASSERT_NE(pDocument, nullptr) << std::hex << status.GetCode();
    CString name = pszName;
    auto* pContainer = static_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, name));
    ASSERT_NE(pContainer, nullptr) << std::hex << status.GetCode();
    CString pageName = "ONE";
    // The inner call runs first and gives CommitItem the new page. Position -1 puts the page at
    // the end of the order.
    pContainer->CommitItem(status, pContainer->InsertItem(status, pageName, -1));
    SaveAndClose(pDocument);
}

// The key lists are compared first, so a missing or extra element is reported by name. As EXPECT
// goes on after a failure, the records that both sides have are still compared.
void StorageTest::ExpectSameRecords(const std::map<std::string, std::vector<BYTE>>& actual,
                                    const std::map<std::string, std::vector<BYTE>>& expected) {
    std::vector<std::string> actualKeys, expectedKeys;
    for (const auto& [key, bytes] : actual)
        actualKeys.push_back(key);
    for (const auto& [key, bytes] : expected)
        expectedKeys.push_back(key);
    EXPECT_EQ(actualKeys, expectedKeys);
    for (const auto& [key, bytes] : expected) {
        auto it = actual.find(key);
        // A key missing from actual was already reported by the list comparison above.
        if (it == actual.end() || it->second == bytes)
            continue;
        // Counts the equal bytes at the front, bounded by the shorter record. For expected 1 2 3
        // and actual 1 2 it stops at n = 2 and reports byte 2 of 3 (now 2).
        size_t n = 0;
        while (n < bytes.size() && n < it->second.size() && bytes[n] == it->second[n])
            ++n;
        ADD_FAILURE() << key << " differs at byte " << n << " of " << bytes.size() << " (now "
                      << it->second.size() << ")";
    }
}

// Saves the object into memory and returns the bytes. Only a negative status fails the test, so a
// positive, informational code passes.
std::vector<BYTE> StorageTest::TransferRecord(CModelObject* pObject) {
    CMemFile file;
    CStatus status;
    pObject->Save2(status, &file);
    EXPECT_GE(status, 0);
    const auto nLength = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(nLength);
    // Saving leaves the file position after the last byte written, so reading without this rewind
    // would find nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), nLength);
    return bytes;
}

std::map<std::string, std::vector<BYTE>> StorageTest::Records(CModelDocument* pDocument) {
    std::map<std::string, std::vector<BYTE>> records;
    // Named lists first: they bring the titled drawings and string-list items.
    for (int nKind : {WD_KIND_NAMED_LIST, WD_KIND_TITLED_DRAWING, WD_KIND_STRING_LIST_ITEM,
                      WD_KIND_ITEM_CONTAINER, WD_KIND_DRAWING33, WD_KIND_GRAPHIC_CONTAINER, WD_KIND_KIND36}) {
        // Live names are gathered before the first load, so the walk over the registry doesn't
        // depend on what loading does to its entries. Deleted entries can still be in the registry
        // and are left out.
        CNameRegistry* pRegistry = pDocument->GetCollection(nKind);
        std::vector<CString> names;
        POSITION pos = pRegistry->GetStartPosition();
        CStatus status;
        while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status))
            if (!pEntry->deleted)
                names.push_back(pEntry->name);
        for (const CString& name : names) {
            // These two kinds are only looked up among the loaded objects, which is why the kind
            // loop must begin with the named lists. One that no list brought in would be reported
            // as null below.
            CModelObject* pObject = nKind == WD_KIND_TITLED_DRAWING || nKind == WD_KIND_STRING_LIST_ITEM
                                        ? pDocument->FindLoaded(nKind, name, status)
                                        : pDocument->LoadElement(nKind, name, status);
            EXPECT_NE(pObject, nullptr)
                << nKind << "/" << name.GetString() << " " << std::hex << status.GetCode();
            // The kind in the key keeps elements of the same name in different collections apart.
            if (pObject != nullptr)
                records[std::to_string(nKind) + "/" + name.GetString()] = TransferRecord(pObject);
        }
    }
    return records;
}

bool StorageTest::HasOlefile() {
    // A function-local static, so Python is started once per process and later calls reuse the
    // answer.
    static const bool s_bPresent = std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") == 0;
    return s_bPresent;
}

// Runs the script through a shell and reads its output to the end before pclose, which waits for
// the script and gives its exit status. With a nonzero status the text already read is dropped.
std::string StorageTest::Dump(const std::string& path) {
    const std::string command = std::string("/usr/bin/python3 ") + OLE_DUMP_SCRIPT + " '" + path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::string();
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    return ::pclose(pipe) == 0 ? out : std::string();
}

namespace {

// Opens one storage per path part. For "Drawings/D1" the first slash is at 8, so "Drawings" is
// opened, nStart becomes 9, and "D1" is the last part. An empty path skips the loop and gives the
// root itself.
HRESULT OpenPath(IStorage* pRoot, const std::string& storagePath, CRef<IStorage>& rStorage,
                 DWORD grfMode = STGM_READ | STGM_SHARE_EXCLUSIVE) {
    std::vector<CRef<IStorage>> chain;
    IStorage* pAt = pRoot;
    size_t nStart = 0;
    while (nStart < storagePath.size()) {
        const size_t nSlash = storagePath.find('/', nStart);
        const std::string part =
            storagePath.substr(nStart, nSlash == std::string::npos ? std::string::npos : nSlash - nStart);
        CRef<IStorage> next;
        const HRESULT hr = OpenSubStorage(pAt, part.c_str(), grfMode, next);
        if (FAILED(hr))
            return hr;
        pAt = next.Get();
        // The chain owns each opened storage while pAt is only a bare pointer to the last one;
        // without it the storage would be released at the end of this pass.
        chain.push_back(std::move(next));
        if (nSlash == std::string::npos)
            break;
        nStart = nSlash + 1;
    }
    // The chain drops its references on return, so the caller's pointer needs one of its own.
    pAt->AddRef();
    *rStorage.Out() = pAt;
    return S_OK;
}

} // namespace

// A failed open at any step gives an empty vector, so a missing stream and an empty one look alike
// to the caller.
std::vector<BYTE> StorageTest::StreamBytes(const std::string& file, const std::string& streamPath) {
    CRef<IStorage> root;
    if (FAILED(
            StgOpenStorage(file.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, root.Out())))
        return {};
    // The part after the last slash is the stream, the rest its parent: "Drawings/D1" gives
    // "Drawings" and "D1". Without a slash the stream lies in the root.
    const size_t nSlash = streamPath.rfind('/');
    CRef<IStorage> parent;
    if (FAILED(OpenPath(root.Get(),
                        nSlash == std::string::npos ? std::string() : streamPath.substr(0, nSlash), parent)))
        return {};
    std::u16string name;
    Utf8ToUtf16(nSlash == std::string::npos ? streamPath : streamPath.substr(nSlash + 1), name);
    CRef<IStream> stream;
    if (FAILED(parent->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out())))
        return {};
    std::vector<BYTE> bytes;
    BYTE buffer[4096];
    ULONG nRead = 0;
    // Read may return fewer bytes than asked for, so only nRead bytes are appended; a count of
    // zero marks the end.
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &nRead)) && nRead > 0)
        bytes.insert(bytes.end(), buffer, buffer + nRead);
    return bytes;
}

// Lists one level only, storages and streams alike, in the enumerator's order. A path that can't
// be opened gives an empty list.
std::vector<std::string> StorageTest::ElementNames(const std::string& file, const std::string& storagePath) {
    std::vector<std::string> names;
    CRef<IStorage> root;
    if (FAILED(
            StgOpenStorage(file.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, root.Out())))
        return names;
    CRef<IStorage> storage;
    if (FAILED(OpenPath(root.Get(), storagePath, storage)))
        return names;
    CRef<IEnumSTATSTG> pEnum;
    storage->EnumElements(0, nullptr, 0, pEnum.Out());
    STATSTG stat{};
    ULONG nFetched = 0;
    while (pEnum->Next(1, &stat, &nFetched) == S_OK && nFetched == 1) {
        std::string name;
        Utf16ToUtf8(stat.pwcsName, name);
        // The enumerator allocates each name and the caller must free it, once it has been
        // converted.
        CoTaskMemFree(stat.pwcsName);
        names.push_back(name);
    }
    return names;
}

namespace {

// The parent storage of an element path, opened for writing, and the element's own name.
bool OpenParentForWrite(const std::string& file, const std::string& elementPath, CRef<IStorage>& rRoot,
                        CRef<IStorage>& rParent, std::u16string& rName) {
    // The root goes back to the caller as well, because the change is committed on it.
    if (FAILED(StgOpenStorage(file.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                              rRoot.Out())))
        return false;
    const size_t nSlash = elementPath.rfind('/');
    Utf8ToUtf16(nSlash == std::string::npos ? elementPath : elementPath.substr(nSlash + 1), rName);
    // Every storage on the way is opened for writing too, since a child can't be opened with more
    // access than its parent grants.
    return SUCCEEDED(OpenPath(rRoot.Get(),
                              nSlash == std::string::npos ? std::string() : elementPath.substr(0, nSlash),
                              rParent, STGM_READWRITE | STGM_SHARE_EXCLUSIVE));
}

} // namespace

void StorageTest::ReplaceStream(const std::string& file, const std::string& streamPath,
                                const std::vector<BYTE>& bytes) {
    CRef<IStorage> root, parent;
    std::u16string name;
    ASSERT_TRUE(OpenParentForWrite(file, streamPath, root, parent, name)) << streamPath;
    CRef<IStream> stream;
    // STGM_CREATE replaces a stream of that name or makes a new one. The parent storage must
    // already exist.
    ASSERT_EQ(parent->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                   stream.Out()),
              S_OK);
    ULONG nWritten = 0;
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &nWritten), S_OK);
    // The stream and its parent are released before the root is committed, so no part of the tree
    // is still open for writing at that point.
    stream.Reset();
    parent.Reset();
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

// Takes a stream, or a storage with all it holds. An element that isn't there fails the test.
void StorageTest::RemoveElement(const std::string& file, const std::string& elementPath) {
    CRef<IStorage> root, parent;
    std::u16string name;
    ASSERT_TRUE(OpenParentForWrite(file, elementPath, root, parent, name)) << elementPath;
    ASSERT_EQ(parent->DestroyElement(name.c_str()), S_OK) << elementPath;
    parent.Reset();
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

// A file that can't be opened gives an empty vector, not a failure.
std::vector<BYTE> StorageTest::FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void StorageTest::WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
