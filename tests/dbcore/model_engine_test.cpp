/*
 * Exercises opening, creating, saving, closing, marking and copying documents through the engine,
 * against a storage that writes only a kind number into real files. The fixture gives the engine
 * that storage and moves the process into a temporary folder, so relative and absolute forms of
 * one path can be compared. What the engine asks of the storage shows up in counters and files,
 * which the tests read after the call. One status member is shared by nearly all calls in a test,
 * so a code has to be checked before the next call replaces it.
 */
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/document_storage.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/typed_value.h"
#include "list_fixture.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Design files in memory, with a real file at each path so that the engine's existence checks
// see them. A file's text is the kind of document that accepts it.
class CMemoryStorage : public CDocumentStorage {
public:
    // Counts the attempt before looking at the file, so refused opens count too. With the text
    // "4", a document of kind 5 gets 0x80050ce2 and one of kind 4 gets an OK status.
    CStatus Open(CModelDocument& document) override {
        ++m_nOpens;
        std::ifstream in(document.GetPathName().GetString());
        int nKind = 0;
        // The extraction fails alike for a missing file, an empty one and text that is no number,
        // so these share one code.
        if (!(in >> nKind))
            return CStatus(0x80050c8f);
        return nKind == document.Kind() ? CStatus() : CStatus(0x80050ce2);
    }
    // Writes to the path the document carries at the time of the call, so a new path has to be set
    // before it.
    CStatus Save(CModelDocument& document) override {
        ++m_nSaves;
        Write(document.GetPathName().GetString(), document.Kind());
        document.SetModifiedFlag(FALSE);
        return CStatus();
    }
    // The path is recorded before anything can fail, which lets a test see where the engine sent
    // the write. The document takes the new path only after the write, so a failure leaves its old
    // one in place.
    CStatus SaveAs(CModelDocument& document, LPCSTR lpszPath) override {
        ++m_nSaveAs;
        m_lastSaveAsPath = lpszPath;
        if (m_bFailSaveAs) {
            std::ofstream(lpszPath) << "partial"; // a write that broke off
            return CStatus(0x80050c8d);
        }
        Write(lpszPath, document.Kind());
        document.SetPathName(lpszPath);
        return CStatus();
    }
    // Names listed as unreadable return before the counter moves, so m_nLoads counts delivered
    // objects only. Nothing here keeps the pointer, so the caller has to take the object over.
    CModelObject* LoadElement(CModelDocument& document, int nKind, LPCSTR lpszName,
                              CStatus& status) override {
        status.Clear();
        if (m_unreadable.count(lpszName) != 0) {
            status = 0x80050f04;
            return nullptr;
        }
        ++m_nLoads;
        // Named lists need their real class because tests cast them and walk from a list to the
        // items it names. Other kinds can share one test class that carries the kind number.
        if (nKind == WD_KIND_NAMED_LIST)
            return new CNamedList(&document, lpszName);
        return new CTestObject(nKind, TRUE, &document, lpszName);
    }

    // Static, so a test can plant a file before any document exists. An existing file is
    // truncated: kind 5 leaves exactly "5\n", whatever was there before.
    static void Write(const std::string& path, int nKind) { std::ofstream(path) << nKind << "\n"; }

    int m_nOpens = 0;
    int m_nSaves = 0;
    int m_nSaveAs = 0;
    int m_nLoads = 0;
    bool m_bFailSaveAs = false;
    std::string m_lastSaveAsPath;
    // Matched by name alone, whatever the kind, so a name put here must not be shared with an
    // element that is meant to load.
    std::set<std::string> m_unreadable;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test in the same process, so both registrations have to stand being
        // repeated.
        RegisterTestElementKinds();
        RegisterListKinds();
        m_oldDir = fs::current_path();
        // The process id keeps test processes that run side by side out of each other's folder. An
        // id can come round again, hence the removal of leftovers before the folder is made.
        m_dir = fs::temp_directory_path() / ("dbcore_engine_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "sub");
        fs::current_path(m_dir);
        m_engine.SetStorage(&m_storage);
    }
    // The old directory is restored first: if the process stayed in a deleted folder,
    // current_path() in the next SetUp would fail. The engine member is destroyed only after this
    // function, so by then the files are gone.
    void TearDown() override {
        fs::current_path(m_oldDir);
        fs::remove_all(m_dir);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    // A missing file reads as "", just like an empty one; where that matters, existence needs its
    // own check.
    std::string Read(const std::string& path) const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_oldDir;
    fs::path m_dir;
    // Declared before the engine, which is given its address. Members are destroyed in reverse
    // order, so the storage is still there while the engine goes away.
    CMemoryStorage m_storage;
    CModelEngine m_engine;
    CStatus m_status;
};

// Three successful opens of one file give one document with three users, so it takes three closes
// to end it. After two of them the iterator still finds it.
TEST_F(EngineTest, OpenReusesOpenDocumentsAndCountsOpens) {
    CMemoryStorage::Write(Path("design.dsn"), 5);
    CModelDocument* pA = m_engine.OpenDocument(Path("design.dsn").c_str(), m_status);
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pA->Kind(), 5);
    // A relative form of the same path, and one through a symbolic link to the folder.
    fs::create_directory_symlink(m_dir, m_dir / "link");
    EXPECT_EQ(m_engine.OpenDocument("sub/../design.dsn", m_status), pA);
    EXPECT_EQ(m_engine.OpenDocument((m_dir / "link" / "design.dsn").c_str(), m_status), pA);
    EXPECT_EQ(m_storage.m_nOpens, 1);
    // Linux paths are case-sensitive: another spelling is another file.
    EXPECT_EQ(m_engine.OpenDocument(Path("DESIGN.dsn").c_str(), m_status), nullptr);

    EXPECT_EQ(m_engine.CloseDocument(pA), 0);
    EXPECT_EQ(m_engine.CloseDocument(pA), 0);
    COpenDocumentIter stillOpen(&m_engine);
    EXPECT_EQ(stillOpen.Next(m_status), pA); // one user is left
    EXPECT_EQ(m_engine.CloseDocument(pA), 0);
    // Closed once too often: refused, and nothing of the destroyed document is read.
    EXPECT_EQ(m_engine.CloseDocument(pA).GetCode(), WD_E_NOT_FOUND);
    COpenDocumentIter none(&m_engine);
    EXPECT_EQ(none.Next(m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_END_OF_ITERATION);
    // Taken afresh because the storage also counts attempts that fail; only the difference from
    // here on matters.
    const int nOpens = m_storage.m_nOpens;
    // The result is not compared with pA, since the allocator may hand out the freed address
    // again. The storage counter is what proves a new read.
    CModelDocument* pAgain = m_engine.OpenDocument("design.dsn", m_status);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(m_storage.m_nOpens, nOpens + 1); // read again
}

// The storage refuses a kind 5 document for the text "4", so getting kind 4 back shows that the
// second class was tried. For "7" both refuse, and the engine answers with its own WD_E_NOT_FOUND
// instead of the storage's code, the same as for a missing file.
TEST_F(EngineTest, OpenFallsBackToTheSecondFormat) {
    CMemoryStorage::Write(Path("alt.dsn"), 4);
    CModelDocument* pAlt = m_engine.OpenDocument("alt.dsn", m_status);
    ASSERT_NE(pAlt, nullptr);
    EXPECT_EQ(pAlt->Kind(), 4);
    COpenAltDocumentIter alts(&m_engine);
    EXPECT_EQ(alts.GetIteratorKind(), 2);
    EXPECT_EQ(alts.Next(m_status), pAlt);

    CMemoryStorage::Write(Path("other.dsn"), 7); // neither class accepts it
    EXPECT_EQ(m_engine.OpenDocument("other.dsn", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(m_engine.OpenDocument("missing.dsn", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);

    CMemoryStorage::Write(Path("model.dsn"), 5);
    CModelDocument* pModel = m_engine.OpenDocument("model.dsn", m_status);
    // Rewritten so that the storage accepts a kind 4 document at this path. The kind 5 document
    // already open there must not be returned for the second format, so two objects exist for one
    // path.
    CMemoryStorage::Write(Path("model.dsn"), 4);
    CAltFormatDocument* pSecond = m_engine.OpenAltFormatDocument("model.dsn", m_status);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(static_cast<CModelDocument*>(pSecond), pModel);
}

TEST_F(EngineTest, CreateUnderGivenAndGeneratedPaths) {
    CMemoryStorage::Write("Model1.dsn", 5);
    CMemoryStorage::Write("Model2.dsn", 5);
    // Model1 and Model2 are taken by files, Model3 only by this open document without a file. The
    // empty path below therefore has to give Model4, which shows that generated names avoid both.
    CModelDocument* p3 = m_engine.CreateModelDocument(Path("Model3.dsn").c_str(), m_status);
    ASSERT_NE(p3, nullptr);
    CModelDocument* p4 = m_engine.CreateModelDocument("", m_status);
    ASSERT_NE(p4, nullptr);
    EXPECT_EQ(p4->GetPathName(), CString(Path("Model4.dsn").c_str()));
    EXPECT_FALSE(fs::exists("Model4.dsn")); // nothing is written
    EXPECT_EQ(m_engine.CreateModelDocument("Model1.dsn", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_DOCUMENT_EXISTS);
    // No Model3.dsn exists on disk; the clash is with the open document, found although the path
    // is spelled differently.
    EXPECT_EQ(m_engine.CreateModelDocument("sub/../Model3.dsn", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_DOCUMENT_EXISTS);

    // 31 characters is the longest name accepted and 32 the first refused. The long name is paired
    // with an existing path, so a path check that came first would show as a different code.
    const CString name31(static_cast<char>('c'), 31), name32(static_cast<char>('c'), 32);
    EXPECT_EQ(m_engine.CreateDocument(m_status, "Model1.dsn", name32, 9), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_NAME_TOO_LONG); // before any path check
    CAltFormatDocument* pDoc = m_engine.CreateDocument(m_status, "", name31, 9);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->Kind(), 4);
    CNameRegistryEntry* pEntry = pDoc->GetItemContainers()->Lookup(name31);
    ASSERT_NE(pEntry, nullptr);
    // The new main item counts as changed from the start, though nothing has been saved yet.
    EXPECT_EQ(pEntry->touched, 1);
    EXPECT_EQ(m_engine.CreateDocument(m_status, "Model1.dsn", "c", 9), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_DOCUMENT_EXISTS_ALT);
    CAltFormatDocument* pEmpty = m_engine.CreateAltFormatDocument("", m_status);
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->GetItemContainers()->GetCount(), 0);
}

// A document whose main item cannot be made is not handed out, and the engine keeps nothing of it:
// the same path is free for the next creation.
TEST_F(EngineTest, CreateDocumentWithoutMainItemFails) {
    const int nOpen = m_engine.GetAltDocuments().GetCount();
    // All rounds reuse one path: a document left over from a failed round could make the next one
    // fail as already existing, and would raise the count.
    for (int nKind : {0, 7, 36}) {
        EXPECT_EQ(m_engine.CreateDocument(m_status, "Main.dsn", "top", nKind), nullptr) << nKind;
        EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG) << nKind;
        EXPECT_EQ(m_engine.GetAltDocuments().GetCount(), nOpen) << nKind;
    }
    CAltFormatDocument* pDoc = m_engine.CreateDocument(m_status, "Main.dsn", "top", 9);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_status, 0);
    ASSERT_NE(pDoc->GetMainItem(), nullptr);
    EXPECT_STREQ(pDoc->GetMainItemName(m_status), "top");
    EXPECT_EQ(m_engine.GetAltDocuments().GetCount(), nOpen + 1);
}

// A document may be created under a "mem:" or "tmp:" path but not saved there. The unchanged save
// counter shows that the refusal comes before the storage is called.
TEST_F(EngineTest, SaveAndReservedPaths) {
    CModelDocument* p = m_engine.CreateModelDocument("new.dsn", m_status);
    EXPECT_EQ(m_engine.SaveDocument(p), 0);
    EXPECT_TRUE(fs::exists("new.dsn"));
    EXPECT_TRUE(m_engine.DocumentFileExists(p, m_status));
    CModelDocument* pMem = m_engine.CreateModelDocument("mem:scratch", m_status);
    ASSERT_NE(pMem, nullptr);
    const int nSaves = m_storage.m_nSaves;
    EXPECT_EQ(m_engine.SaveDocument(pMem).GetCode(), WD_E_RESERVED_PATH);
    EXPECT_EQ(m_storage.m_nSaves, nSaves);
    CAltFormatDocument* pTmp = m_engine.CreateAltFormatDocument("tmp:x", m_status);
    EXPECT_EQ(m_engine.SaveDocument(pTmp).GetCode(), WD_E_RESERVED_PATH);
}

TEST_F(EngineTest, SaveAsKeepsTargetsUntilTheNewFileIsWritten) {
    CModelDocument* p = m_engine.CreateModelDocument("a.dsn", m_status);
    m_engine.SaveDocument(p);
    // Text that no save could produce, so a change to the target shows at once. It only has to
    // exist, not to be readable as a document.
    std::ofstream(Path("b.dsn")) << "keep\n";

    EXPECT_EQ(m_engine.SaveDocumentAs(p, "b.dsn", FALSE).GetCode(), WD_E_DOCUMENT_EXISTS);
    EXPECT_EQ(Read(Path("b.dsn")), "keep\n");
    EXPECT_EQ(m_storage.m_nSaveAs, 0);

    // Lists regular files only, so the "sub" folder does not appear, while a temporary file left
    // in this folder would.
    auto onlyFiles = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            if (entry.is_regular_file())
                names.insert(entry.path().filename().string());
        return names;
    };
    m_storage.m_bFailSaveAs = true;
    EXPECT_EQ(m_engine.SaveDocumentAs(p, "b.dsn", TRUE).GetCode(), 0x80050c8du);
    EXPECT_EQ(Read(Path("b.dsn")), "keep\n"); // a failed write destroys nothing
    // The write went to some other path, which is why b.dsn still reads "keep" although the
    // storage had already written "partial".
    EXPECT_NE(m_storage.m_lastSaveAsPath, Path("b.dsn"));
    EXPECT_EQ(onlyFiles(), (std::set<std::string>{"a.dsn", "b.dsn"})); // and leaves nothing behind
    EXPECT_EQ(p->GetPathName(), CString(Path("a.dsn").c_str()));
    EXPECT_EQ(m_engine.OpenDocument("a.dsn", m_status), p); // still under its old key
    // Gives back the user added by the open just above, so p is down to one user again.
    m_engine.CloseDocument(p);

    m_storage.m_bFailSaveAs = false;
    EXPECT_EQ(m_engine.SaveDocumentAs(p, "b.dsn", TRUE), 0);
    // The storage sets the document's path to whatever path it was handed. If that was a temporary
    // one, the engine has to put the final path back, or this fails.
    EXPECT_EQ(p->GetPathName(), CString(Path("b.dsn").c_str()));
    EXPECT_EQ(Read(Path("b.dsn")), "5\n");
    EXPECT_EQ(onlyFiles(), (std::set<std::string>{"a.dsn", "b.dsn"}));
    EXPECT_EQ(m_engine.OpenDocument("b.dsn", m_status), p);
    m_engine.CloseDocument(p);
    // Both opens in this test were answered from memory, under the old key and then under the new
    // one; no file was read.
    EXPECT_EQ(m_storage.m_nOpens, 0);

    // The document's own path is a plain save, never a save-as over its own source.
    const int nSaveAs = m_storage.m_nSaveAs, nSaves = m_storage.m_nSaves;
    EXPECT_EQ(m_engine.SaveDocumentAs(p, "sub/../b.dsn", TRUE), 0);
    EXPECT_EQ(m_storage.m_nSaveAs, nSaveAs);
    EXPECT_EQ(m_storage.m_nSaves, nSaves + 1);

    // Not onto a path where another open document is.
    CModelDocument* pOther = m_engine.CreateModelDocument("c.dsn", m_status);
    // Permission to overwrite covers files only: the open document at b.dsn still blocks the save,
    // even with TRUE.
    EXPECT_EQ(m_engine.SaveDocumentAs(pOther, "b.dsn", TRUE).GetCode(), WD_E_DOCUMENT_EXISTS);
    EXPECT_EQ(pOther->GetPathName(), CString(Path("c.dsn").c_str()));
}

TEST_F(EngineTest, CloseOfAnUnknownDocumentIsRefused) {
    // Built on the stack and tied to the engine, but never handed out by it. Closing has to go by
    // the engine's own records, because destroying this object would be an error.
    CModelDocument stray(&m_engine, "mem:stray");
    EXPECT_EQ(m_engine.CloseDocument(&stray).GetCode(), WD_E_NOT_FOUND);
    // OpenDocument hands out second-format documents too: the plain forms handle them.
    CMemoryStorage::Write(Path("alt.dsn"), 4);
    CModelDocument* pAlt = m_engine.OpenDocument("alt.dsn", m_status);
    ASSERT_EQ(pAlt->Kind(), 4);
    EXPECT_EQ(m_engine.SaveDocumentAs(pAlt, "alt2.dsn", FALSE), 0);
    // Finds the document under its new path and adds a second user, which is why pAlt is closed
    // twice below.
    EXPECT_EQ(m_engine.OpenAltFormatDocument("alt2.dsn", m_status), pAlt);
    CModelDocument* pOld = m_engine.OpenDocument("alt.dsn", m_status); // the old file, read anew
    EXPECT_NE(pOld, pAlt);
    EXPECT_EQ(m_engine.CloseDocument(pOld), 0);
    EXPECT_EQ(m_engine.CloseDocument(pAlt), 0);
    EXPECT_EQ(m_engine.CloseDocument(pAlt), 0);
    COpenAltDocumentIter alts(&m_engine);
    EXPECT_EQ(alts.Next(m_status), nullptr);
}

// One unreadable element must not stop the walk: its code is returned at the end, and the elements
// around it are still marked.
TEST_F(EngineTest, MarkAllChangedGoesOnPastFailures) {
    CModelDocument* p = m_engine.CreateModelDocument("m.dsn", m_status);
    CString name;
    auto create = [&](int nKind, const char* n) {
        name = n;
        return p->CreateElement(m_status, nKind, name);
    };
    // A list is marked with the string-list items it names and their titled drawings.
    auto* pList = static_cast<CNamedList*>(create(31, "L1"));
    auto* pItem = static_cast<CStringListItem*>(create(6, "S"));
    pItem->AddDrawing(m_status, create(24, "T"));
    pList->InsertEntryNamed("x", -1, "S", m_status);
    create(33, "D1");
    create(76, "D2");
    auto* pSheet = static_cast<CTestObject*>(create(9, "S1"));
    create(2, "G1");
    // Stored elements not in memory: one loads, one cannot be read.
    CStatus s;
    p->GetNamedLists()->AddFromStorage("Lazy", {}, {}, s);
    p->GetDrawings()->AddFromStorage("Broken", {}, {}, s);
    m_storage.m_unreadable.insert("Broken");

    EXPECT_EQ(m_engine.MarkAllChanged(p).GetCode(), 0x80050f04u);
    // D2 was created with kind 76 but is looked up through kind 33, because these drawing kinds
    // share one collection.
    for (auto [nKind, n] : {std::pair{31, "L1"},
                            {6, "S"},
                            {24, "T"},
                            {31, "Lazy"},
                            {33, "D1"},
                            {33, "D2"},
                            {9, "S1"},
                            {2, "G1"}})
        EXPECT_EQ(p->GetCollection(nKind)->Lookup(n)->touched, 1) << n;
    // The entry began without an object, so a pointer here shows that marking loaded it.
    EXPECT_NE(p->GetNamedLists()->Lookup("Lazy")->object, nullptr);
    EXPECT_EQ(p->GetDrawings()->Lookup("Broken")->touched, 0);
    EXPECT_EQ(pSheet->m_nItemMarks, 1);
}

TEST_F(EngineTest, CopyToNewDocument) {
    CModelDocument* pSource = m_engine.CreateModelDocument("src.dsn", m_status);
    LOGFONT mono = DefaultLogFont();
    std::strcpy(mono.lfFaceName, "Mono");
    pSource->SetFontSlot(m_status, 5, mono);
    pSource->SetOptionA(m_status, TRUE);
    CString name = "T1";
    auto* pTitled = static_cast<CTestObject*>(pSource->CreateElement(m_status, 24, name));
    pTitled->m_payload = "drawing";
    name = "L1";
    pSource->CreateElement(m_status, 31, name);
    name = "D64";
    pSource->CreateElement(m_status, 64, name);
    pSource->GetStringListItems()->AddFromStorage("Stored", {}, {}, m_status);

    EXPECT_EQ(m_engine.CopyToNewDocument(pSource, "dst.dsn"), 0);
    // The file holds nothing but a kind number, so the fonts and elements checked below can only
    // come from a copy that the engine still has open.
    CModelDocument* pCopy = m_engine.OpenDocument("dst.dsn", m_status);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pSource);
    EXPECT_TRUE(fs::exists("dst.dsn"));
    // Goes from slot to font and compares the face name, so the test does not depend on both
    // documents numbering their fonts alike.
    EXPECT_STREQ(pCopy->GetFont(pCopy->GetFontSlot(5))->lfFaceName, "Mono");
    EXPECT_TRUE(pCopy->GetOptionA());
    auto* pTitledCopy = static_cast<CTestObject*>(pCopy->GetTitledDrawings()->Lookup("T1")->object);
    ASSERT_NE(pTitledCopy, nullptr);
    // The payload shows that the object's content was copied, not just an entry with its name.
    EXPECT_EQ(pTitledCopy->m_payload, "drawing");
    EXPECT_EQ(pCopy->GetTitledDrawings()->Lookup("T1")->touched, 1);
    EXPECT_EQ(pCopy->GetDrawings()->Lookup("D64")->object->Kind(), 64);
    EXPECT_NE(pCopy->GetStringListItems()->Lookup("Stored"), nullptr); // loaded to be copied
    EXPECT_NE(pCopy->GetNamedLists()->Lookup("L1"), nullptr);
}

// Equal texts share one pointer, so names can be compared by address; case makes a different name.
// FindNameAtom only looks up: an unknown "value" gives -1 and WD_E_NOT_FOUND.
TEST_F(EngineTest, EngineAtoms) {
    EXPECT_EQ(g_modelEngine, &m_engine);
    const CString* pA = m_engine.InternName("Value", m_status);
    EXPECT_EQ(m_engine.InternName("Value", m_status), pA);
    EXPECT_NE(m_engine.InternName("VALUE", m_status), pA);
    const int n = m_engine.FindNameAtom("Value", m_status);
    EXPECT_EQ(m_engine.GetAtomName(n, m_status), pA);
    EXPECT_EQ(m_engine.FindNameAtom("value", m_status), -1);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
}

} // namespace
