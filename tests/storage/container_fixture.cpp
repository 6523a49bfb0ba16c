/*
 * Gives the storage tests a document on disk and lets them look at the result both as a second
 * document and as raw stream bytes. Save writes the touched containers and marks their registry
 * entries stored. Reopen copies those stored entries, without their objects, into a new document
 * on the same path, and Container fills an entry's object from the file when a test first asks for
 * it. A test therefore edits, saves, reopens and then asks for a container; one that was not saved
 * is unknown to the reopened document. PageContent and EntryState turn a page and a registry entry
 * into strings that can be compared.
 */
#include "tests/storage/container_fixture.h"

#include "dbcore/record_io.h"
#include "elements/pages/page_connectivity.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/ole/ole_stream_file.h"
#include "storage/container_layout.h"
#include "storage/design_file_layout.h"
#include "storage/storage_refs.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using namespace wd_storage;

namespace wd_test {

void ContainerFileTest::SetUp() {
    // mkdtemp replaces the six X in place, so the path has to be a writable string that ends with
    // them; each test gets a folder of its own.
    std::string base = std::filesystem::temp_directory_path().string() + "/storage_tests_XXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    m_dir = base;
    m_path = (m_dir + "/design.wdd").c_str();
    m_pDocument = std::make_unique<CModelDocument>(&m_engine, m_path);
}

// The documents go before the folder that holds their file. The removal reports into an error code
// instead of throwing, so a failed cleanup does not fail the test.
void ContainerFileTest::TearDown() {
    m_reopened.clear();
    m_pDocument.reset();
    std::error_code error;
    std::filesystem::remove_all(m_dir, error);
}

CStoredItemContainer* ContainerFileTest::NewContainer(const char* pszName) {
    CStatus status;
    CString name(pszName);
    CModelObject* p = m_pDocument->CreateItemContainer(status, name);
    EXPECT_EQ(status.GetCode(), 0u);
    // The cast gives null both for a refused creation and for an object of another type, so
    // callers can assert on the result alone.
    return dynamic_cast<CStoredItemContainer*>(p);
}

CDrawingPage* ContainerFileTest::AddPage(CStoredItemContainer* pContainer, const char* pszName, int32_t y,
                                         bool bCommit) {
    CStatus status;
    CString name(pszName);
    CDrawingPage* pPage = pContainer->InsertItem(status, name, -1);
    EXPECT_NE(pPage, nullptr) << std::hex << status.GetCode();
    if (pPage == nullptr)
        return nullptr;
    // Tests give pages different heights so that their contents differ.
    pPage->AddLineElement(status, POINT{100, y}, POINT{200, y}, 48);
    EXPECT_EQ(status.GetCode(), 0u);
    CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
    // The notification sets the changed flag and the commit the touched one: the entry reads
    // "11000" without the commit and "11100" with it.
    pPage->NotifyChanged(status);
    if (bCommit)
        pContainer->CommitItem(status, pPage);
    return pPage;
}

CStatus ContainerFileTest::Save(CModelDocument& document) {
    CRef<IStorage> root;
    struct stat st {};
    // Tested once, before the file can be created, because the answer also decides below whether
    // the sub-storages are opened or created. The first save creates both, even for an empty
    // collection, so later saves find them.
    const bool bExists = ::stat(document.GetPathName(), &st) == 0;
    HRESULT hr = bExists
                     ? StgOpenStorage(document.GetPathName().GetString(), nullptr,
                                      STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, root.Out())
                     : StgCreateDocfile(document.GetPathName().GetString(),
                                        STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, root.Out());
    CStatus status;
    if (FAILED(hr))
        return status.FromStorageError(hr);
    for (CNameRegistry* pRegistry : {document.GetItemContainers(), document.GetKind36Elements()}) {
        const char* pszStorage = pRegistry == document.GetItemContainers()
                                     ? wd_design_file::kItemContainerStorage
                                     : wd_design_file::kKind36Storage;
        CRef<IStorage> parent;
        hr = bExists ? OpenSubStorage(root.Get(), pszStorage, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, parent)
                     : CreateSubStorage(root.Get(), pszStorage,
                                        STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, parent);
        if (FAILED(hr))
            return status.FromStorageError(hr);
        POSITION pos = pRegistry->GetStartPosition();
        // The iteration reports into its own status, so nothing it leaves there reaches the result
        // of the save.
        CStatus s;
        while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, s)) {
            auto* pContainer = dynamic_cast<CStoredItemContainer*>(pEntry->object);
            // An entry without a loaded container, or with an untouched one, is passed over and
            // its sub-storage stays as it is.
            if (pContainer == nullptr || !pEntry->touched)
                continue;
            pContainer->SaveToStorage(status, parent.Get());
            if (status.IsFailure())
                return status;
            // Reached after a successful write; a failed one returns above with the flags still
            // set. Reopen relies on the stored flag.
            pEntry->touched = pEntry->changed = 0;
            pEntry->stored = 1;
        }
    }
    hr = root->Commit(STGC_DEFAULT);
    return FAILED(hr) ? status.FromStorageError(hr) : CStatus();
}

CModelDocument& ContainerFileTest::Reopen() {
    // The vector holds pointers, so a reference returned earlier stays valid when another document
    // is added.
    m_reopened.push_back(std::make_unique<CModelDocument>(&m_engine, m_path));
    CModelDocument& document = *m_reopened.back();
    // The names come from m_pDocument, also when a reopened document saved last; a container
    // renamed in that one is not known here by its new name.
    for (auto [pFrom, pTo] : {std::pair{m_pDocument->GetItemContainers(), document.GetItemContainers()},
                              std::pair{m_pDocument->GetKind36Elements(), document.GetKind36Elements()}}) {
        POSITION pos = pFrom->GetStartPosition();
        CStatus s;
        while (CNameRegistryEntry* pEntry = pFrom->IterNext(pos, s))
            if (pEntry->stored && !pEntry->deleted)
                pTo->AddFromStorage(pEntry->name, pEntry->created, pEntry->modified, s)->kind = pEntry->kind;
    }
    return document;
}

CStoredItemContainer* ContainerFileTest::Container(CModelDocument& document, const char* pszName) {
    CStatus status;
    CNameRegistryEntry* pEntry = document.GetItemContainers()->Find(pszName, status);
    if (pEntry == nullptr)
        return nullptr;
    // A loaded container is returned without reading the file; for m_pDocument this is the very
    // object under edit.
    if (pEntry->object != nullptr)
        return dynamic_cast<CStoredItemContainer*>(pEntry->object);
    // Owned here until the load succeeds, so a failed load frees it and leaves the entry unloaded.
    auto pContainer = std::make_unique<CStoredItemContainer>(&document, CString(pszName));
    CRef<IStorage> root, parent;
    HRESULT hr = OpenDesignFileForLoad(document.GetPathName(), root);
    if (SUCCEEDED(hr))
        hr = OpenSubStorage(root.Get(), wd_design_file::kItemContainerStorage,
                            STGM_READ | STGM_SHARE_EXCLUSIVE, parent);
    EXPECT_TRUE(SUCCEEDED(hr));
    if (FAILED(hr))
        return nullptr;
    pContainer->LoadFromStorage(status, parent.Get());
    EXPECT_EQ(status.GetCode(), 0u);
    if (status.IsFailure())
        return nullptr;
    pEntry->object = pContainer.release();
    return static_cast<CStoredItemContainer*>(pEntry->object);
}

// Walks from the collection's storage through the container's and its item storage to the page's
// stream. A missing step gives a marker text instead of a test failure, so tests can expect a page
// to be absent.
std::string ContainerFileTest::StreamBytes(const char* pszContainer, const char* pszPage) {
    CRef<IStorage> root, parent, container, items;
    HRESULT hr = OpenDesignFileForLoad(m_path, root);
    if (SUCCEEDED(hr))
        hr = OpenSubStorage(root.Get(), wd_design_file::kItemContainerStorage,
                            STGM_READ | STGM_SHARE_EXCLUSIVE, parent);
    if (SUCCEEDED(hr))
        hr = OpenSubStorage(parent.Get(), wd_design_file::EscapeElementName(pszContainer),
                            STGM_READ | STGM_SHARE_EXCLUSIVE, container);
    if (SUCCEEDED(hr))
        hr = OpenSubStorage(container.Get(), kItemStorageName, STGM_READ | STGM_SHARE_EXCLUSIVE, items);
    if (FAILED(hr))
        return "<no storage>";
    COleStreamFile file;
    if (!file.OpenStream(items.Get(), wd_design_file::EscapeElementName(pszPage),
                         STGM_READ | STGM_SHARE_EXCLUSIVE))
        return "<no stream>";
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::string PageContent(CDrawingPage& page) {
    std::string bytes;
    for (int l = 0; l < CDrawingPage::kListCount; ++l) {
        const CShortPtrArray& list = page.GetList(static_cast<CDrawingPage::EList>(l));
        // The label is written for an empty list too, so the same element in another list gives
        // other bytes.
        bytes += "list " + std::to_string(l) + ":";
        for (int i = 0; i < list.GetSize(); ++i) {
            CMemFile file;
            CStatus status;
            static_cast<CModelObject*>(list.GetAt(i))->Save(status, &file);
            // The length is read before Detach gives the buffer away; from then on it belongs to
            // this function, which frees it.
            const ULONGLONG n = file.GetLength();
            BYTE* p = file.Detach();
            bytes.append(reinterpret_cast<char*>(p), static_cast<size_t>(n));
            std::free(p);
        }
    }
    return bytes;
}

std::string EntryState(const CStoredItemContainer& container, const char* pszName) {
    const CNameRegistryEntry* pEntry = container.GetItemRegistry().Lookup(pszName);
    if (pEntry == nullptr)
        return "none";
    std::string state;
    // The five digits in order: "10010" is a page that is loaded and stored, "01011" one that is
    // deleted while its stream still waits for the save.
    for (int flag : {pEntry->object != nullptr ? 1 : 0, int(pEntry->changed), int(pEntry->touched),
                     int(pEntry->stored), int(pEntry->deleted)})
        state += static_cast<char>('0' + flag);
    return state;
}

} // namespace wd_test
