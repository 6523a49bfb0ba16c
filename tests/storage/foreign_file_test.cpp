// Design files written by another compound-file implementation (libgsf's gsf tool), without the
// registry streams that only our saves write: they open through the rebuild.
#include "storage_fixture.h"

#include "platform/ole/ole_string.h"
#include "storage/design_file_layout.h"
#include "storage/storage_refs.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace wd_storage;
using namespace wd_design_file;

namespace {

// Copies the storage's tree into the folder: a storage becomes a folder, a stream a file.
void Extract(IStorage* pStorage, const fs::path& folder, bool bRoot) {
    // A failed ASSERT returns from the current call only, which is why the function returns void;
    // the callers up the recursion go on with their next element.
    fs::create_directories(folder);
    CRef<IEnumSTATSTG> pEnum;
    ASSERT_EQ(pStorage->EnumElements(0, nullptr, 0, pEnum.Out()), S_OK);
    STATSTG stat{};
    ULONG nFetched = 0;
    // Next returns S_FALSE once no element is left, which ends the loop.
    while (pEnum->Next(1, &stat, &nFetched) == S_OK && nFetched == 1) {
        std::string name;
        Utf16ToUtf8(stat.pwcsName, name);
        // The enumerator hands over ownership of the name. It is copied in both encodings before
        // it is freed, as the UTF-16 form is still needed to open the element.
        const std::u16string wide = stat.pwcsName;
        CoTaskMemFree(stat.pwcsName);
        // Only names at the root that begin with "Reg." are left out. The same name further down
        // would be copied.
        if (bRoot && name.rfind("Reg.", 0) == 0)
            continue; // the registries stay behind
        if (stat.type == STGTY_STORAGE) {
            CRef<IStorage> pChild;
            // Elements inside a storage have to be opened with exclusive sharing, unlike the root
            // file.
            ASSERT_EQ(pStorage->OpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr,
                                            0, pChild.Out()),
                      S_OK);
            Extract(pChild.Get(), folder / name, false);
            continue;
        }
        CRef<IStream> pStream;
        ASSERT_EQ(
            pStorage->OpenStream(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, pStream.Out()),
            S_OK);
        std::ofstream out(folder / name, std::ios::binary);
        BYTE buffer[4096];
        ULONG nRead = 0;
        // A read that succeeds with zero bytes marks the end of the stream.
        while (SUCCEEDED(pStream->Read(buffer, sizeof buffer, &nRead)) && nRead > 0)
            out.write(reinterpret_cast<const char*>(buffer), nRead);
    }
}

TEST_F(StorageTest, AFileMadeByLibgsfWithoutRegistriesOpensThroughTheRebuild) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    const auto expected = Records(pDocument);
    m_engine.CloseDocument(pDocument);
    {
        // The inner block releases the root, and the file with it, before the tool runs.
        CRef<IStorage> root;
        ASSERT_EQ(StgOpenStorage(Path("board.dsn").c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE,
                                 nullptr, 0, root.Out()),
                  S_OK);
        Extract(root.Get(), Path("tree"), true);
    }
    std::string command = "gsf createole '" + Path("gsf.dsn") + "'";
    // Only the top level is passed on, and the tool takes in the folders with their contents. The
    // quotes keep the shell from splitting or reading the paths.
    for (const auto& entry : fs::directory_iterator(Path("tree")))
        command += " '" + entry.path().string() + "'";
    ASSERT_EQ(std::system((command + " > /dev/null 2>&1").c_str()), 0) << command;
    ASSERT_FALSE(Dump(Path("gsf.dsn")).empty());

    CStatus status;
    CModelDocument* pOpened = Open(Path("gsf.dsn"), status);
    ASSERT_NE(pOpened, nullptr) << std::hex << status.GetCode();
    ExpectSameRecords(Records(pOpened), expected);
    // Saved by us, it has its registries again and opens without the rebuild.
    pOpened->TouchElement(status, pOpened->LoadDrawing("Gate/A:1", status));
    ASSERT_EQ(m_engine.SaveDocument(pOpened), 0);
    EXPECT_FALSE(StreamBytes(Path("gsf.dsn"), kRegistryStreams[0]).empty());
    CModelDocument* pAgain = Reopen(pOpened);
    ASSERT_NE(pAgain, nullptr);
    // The list is known by name and not yet loaded, as after opening any design with registries.
    // The check has to precede Records, which goes through the objects.
    EXPECT_EQ(pAgain->GetNamedLists()->Lookup("Logic")->object, nullptr);
    ExpectSameRecords(Records(pAgain), expected);
}

} // namespace
