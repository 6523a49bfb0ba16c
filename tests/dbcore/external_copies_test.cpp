// The design's copies of a library's elements: making, caching, staleness, refresh, forgetting and
// the rebinding of instances, over a library held in memory and a stand-in for the pages.
#include "dbcore/document/external_copy.h"
#include "dbcore/document/item_directory.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "list_fixture.h"
#include "tests/support/stub_storage.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Documents in memory: each path that the test gave a builder is filled by it on open; a file
// is there too, since source paths resolve to regular files only.
class CLibraryStorage : public CStubStorage {
public:
    CStatus Open(CModelDocument& document) override {
        // The path must match a builder's key exactly. An unknown path fails and is not counted.
        auto it = m_builders.find(document.GetPathName().GetString());
        if (it == m_builders.end())
            return CStatus(0x80050c8f);
        ++m_opens[it->first];
        // The builder runs on every open, so a document opened again starts from the library as
        // built, without changes made to an earlier one.
        it->second(document);
        return CStatus();
    }

    std::map<std::string, std::function<void(CModelDocument&)>> m_builders;
    // Successful opens by path; the tests read it to tell a cached answer from one that went to
    // the source.
    std::map<std::string, int> m_opens;
};

// A kind-9 container of the design with its pages, by name.
class CPageContainer : public CTestObject {
public:
    // The kind is fixed here, since containers of this kind are the ones whose pages a refresh or
    // rebind walks.
    CPageContainer(CModelDocument* pDocument, const CString& name)
        : CTestObject(WD_KIND_ITEM_CONTAINER, TRUE, pDocument, name) {}
    int GetStoredItemCount(CStatus& status) const override {
        status.Clear();
        return static_cast<int>(m_pages.size());
    }
    CString GetStoredItemName(int nIndex, CStatus& status) const override {
        status.Clear();
        // The index is not checked; callers must keep it below the stored item count.
        return m_pages[static_cast<size_t>(nIndex)].first;
    }
    CModelObject* FindStoredItem(const CString& name, CStatus& status) override {
        status.Clear();
        // The first page of that name wins, and an unknown name answers null with an error.
        for (auto& page : m_pages)
            if (page.first == name)
                return page.second;
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    // The pages are borrowed; the container does not delete them.
    std::vector<std::pair<CString, CModelObject*>> m_pages;
};

// The pages of the design as the copies see them; instances are test objects bound to an entry
// and a drawing.
struct FakePages {
    struct Instance {
        // Either pointer may be null; an instance without an entry belongs to no list and is not
        // collected.
        CModelObject* pEntry = nullptr;
        CModelObject* pDrawing = nullptr;
    };
    std::map<CModelObject*, std::vector<CModelObject*>> instancesOf; // page -> instances
    std::map<CModelObject*, Instance> bindings;
    // The order in which services were called, by short names. Rebinds and replacements are
    // recorded in lists of their own.
    std::vector<std::string> calls;
    // Compared with the number of rebinds recorded so far, which is at least 1 by then, so 0 makes
    // none fail.
    int nFailingRebind = 0; // the number of the call that fails, from 1
    // Makes the begin service answer 0x80050f06, the code for a capture that is already open.
    bool bCaptureOpen = false;
    struct Replaced {
        CModelObject* pInstance;
        CString listName;
        CModelObject* pDrawing;
        CModelObject* pEntry;
        int nFlag;
    };
    std::vector<Replaced> replaced;
    std::vector<std::pair<CModelObject*, CModelObject*>> rebinds; // old -> new, per container

    // The service functions below capture nothing and so cannot carry a test's object; they reach
    // the current one through this pointer. It must be set before a service is called.
    static FakePages* s_pThis;

    static CDesignPageServices Services() {
        CDesignPageServices s;
        s.pfnTouchItem = [](CStatus& result, CModelObject*, CModelObject*) {
            result.Clear();
            s_pThis->calls.push_back("touch");
        };
        s.pfnRebindReferences = [](CStatus& result, CModelObject* pContainer, CModelObject* pOld,
                                   CModelObject* pNew) {
            result.Clear();
            // Recorded before the failure check, so the failing call is in the list too. The calls
            // that undo a refresh count on from there and get past the failing number.
            s_pThis->rebinds.emplace_back(pOld, pNew);
            (void)pContainer;
            if (static_cast<int>(s_pThis->rebinds.size()) == s_pThis->nFailingRebind)
                result = 0x80050c8d;
        };
        s.pfnBeginCapture = [](CModelObject*) {
            // The call is recorded even when it answers that a capture is open, so "begin" heads
            // the list in both cases.
            s_pThis->calls.push_back("begin");
            return s_pThis->bCaptureOpen ? CStatus(0x80050f06) : CStatus();
        };
        s.pfnEndCapture = [](CModelObject*) {
            s_pThis->calls.push_back("end");
            return CStatus();
        };
        s.pfnRebuild = [](CModelObject*) {
            s_pThis->calls.push_back("rebuild");
            return CStatus();
        };
        s.pfnProcessRecords = [](CModelObject*) {
            s_pThis->calls.push_back("process");
            return CStatus();
        };
        s.pfnCollectInstances = [](CModelObject* pPage, CModelObject* pList,
                                   std::vector<CModelObject*>& out) {
            // An unknown page gives an empty list, since the map adds one on access. Of the page's
            // instances, those bound to an entry of the given list are passed on, in the order
            // they were added.
            for (CModelObject* p : s_pThis->instancesOf[pPage]) {
                CModelObject* pEntry = s_pThis->bindings[p].pEntry;
                if (pEntry != nullptr && static_cast<CListEntry*>(pEntry)->GetList() == pList)
                    out.push_back(p);
            }
        };
        s.pfnGetInstanceBinding = [](CModelObject* pInstance, CModelObject*& rEntry,
                                     CModelObject*& rDrawing) {
            rEntry = s_pThis->bindings[pInstance].pEntry;
            rDrawing = s_pThis->bindings[pInstance].pDrawing;
        };
        s.pfnReplaceInstance = [](CModelObject*, CModelObject* pInstance, const CString& listName,
                                  CModelObject* pDrawing, CModelObject* pEntry, int nFlag) {
            // Nothing is changed; the arguments are kept so that a test can see which drawing and
            // entry were chosen.
            s_pThis->replaced.push_back({pInstance, listName, pDrawing, pEntry, nFlag});
            return CStatus();
        };
        return s;
    }
};
FakePages* FakePages::s_pThis = nullptr;

class ExternalCopiesTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        // The creator found here is put back in TearDown. Titled drawings must be of the real
        // class during these tests, since they are cast to CTitledDrawing and asked for their
        // text.
        m_pfnTestDrawing = CKindTable::Get(WD_KIND_TITLED_DRAWING).pfnCreate;
        CKindTable::SetCreator(WD_KIND_TITLED_DRAWING, &CTitledDrawing::CreateElement);
        // The process number keeps test programs that run side by side out of each other's
        // directory; leftovers under the same number are removed first.
        m_dir = fs::temp_directory_path() / ("dbcore_external_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_lib = (m_dir / "lib.dsn").string();
        // Only the file's presence matters here. The elements come from the builder, not from this
        // text.
        std::ofstream(m_lib) << "x";
        m_storage.m_builders[m_lib] = [](CModelDocument& d) { BuildLibrary(d); };
        m_engine.SetStorage(&m_storage);
        // The design's path lies in the library's directory, so that the relative path "lib.dsn"
        // resolves beside it.
        m_pDesign = std::make_unique<CModelDocument>(&m_engine, (m_dir / "main.dsn").c_str());
        FakePages::s_pThis = &m_pages;
        // The table replaced here is kept and put back at the end, because the services are shared
        // by the whole program.
        m_previous = ReplaceDesignPageServices(FakePages::Services());
    }
    void TearDown() override {
        ReplaceDesignPageServices(m_previous);
        FakePages::s_pThis = nullptr;
        m_pDesign.reset();
        CNameMap& open = m_engine.GetModelDocuments();
        // Starts again from the first entry each round, as closing a document takes it out of this
        // map; a position kept from before would no longer hold. This runs while m_storage, which
        // the engine points to, still exists.
        while (POSITION pos = open.GetStartPosition()) {
            CString key;
            void* pDocument = nullptr;
            open.GetNextAssoc(pos, key, pDocument);
            m_engine.CloseDocument(static_cast<CModelDocument*>(pDocument));
        }
        fs::remove_all(m_dir);
        ListFixture::TearDown();
        CKindTable::SetCreator(WD_KIND_TITLED_DRAWING, m_pfnTestDrawing);
    }

    // The library: titled drawings A.sym, B.sym, C.pin, D.sym; items S1 [A.sym] and S2 [B.sym];
    // the list L with entries e0 -> S1 and e1 -> S2.
    static void BuildLibrary(CModelDocument& d) {
        CStatus s;
        // The text carries a version and the name, so a test can tell which drawing a copy came
        // from and whether it was taken before a change.
        for (const char* name : {"A.sym", "B.sym", "C.pin", "D.sym"})
            static_cast<CTitledDrawing*>(d.CreateTitledDrawing(s, name))->SetText1(CString("v1 ") + name);
        auto* pS1 = static_cast<CStringListItem*>(d.CreateStringListItem(s, "S1"));
        // Order matters in this function: a drawing must exist before an item can take it, and an
        // item before a list entry can name it.
        pS1->AddDrawing(s, d.FindTitledDrawing("A.sym", s));
        auto* pS2 = static_cast<CStringListItem*>(d.CreateStringListItem(s, "S2"));
        pS2->AddDrawing(s, d.FindTitledDrawing("B.sym", s));
        auto* pList = static_cast<CNamedList*>(d.CreateNamedList(s, "L"));
        pList->InsertEntryNamed("e0", -1, "S1", s);
        pList->InsertEntryNamed("e1", -1, "S2", s);
        // A member name that is not itself an element; the modification time test looks it up.
        pList->AddMember(s, "M");
    }

    // The library held open by the test, so that its elements can be changed.
    CModelDocument& Library() {
        // Opened on first use and kept open, so changes made through it last for the test. This
        // opening is counted by Opens() too.
        if (m_pLibrary == nullptr)
            m_pLibrary = m_engine.OpenDocument(m_lib.c_str(), m_status);
        return *m_pLibrary;
    }
    CModelObject* LibElement(int nKind, const char* name) {
        CStatus s;
        // The element has to exist: the entry found is dereferenced at once.
        return Library().GetCollection(nKind)->Find(name, s)->object;
    }
    CStringListItem* LibItem(const char* name) {
        return static_cast<CStringListItem*>(LibElement(WD_KIND_STRING_LIST_ITEM, name));
    }
    // The cached entry itself, for tests that change its caching time. Under a name the cache
    // keeps an array of entries and this takes the first, so use it for names copied from one
    // source.
    CItemDirectoryEntry* CacheEntry(int nKind, const char* name) {
        void* pValue = nullptr;
        if (!Design().GetCopyCache(nKind)->GetMap().Lookup(name, pValue))
            return nullptr;
        return static_cast<CItemDirectoryEntry*>((*static_cast<CShortPtrArray*>(pValue))[0]);
    }
    // The modification stamp of a library element, moved by some seconds from now.
    void SetLibraryModified(int nKind, const char* name, int nSeconds) {
        FILETIME now = CurrentFileTime();
        // A file time comes in two 32-bit halves; they are joined to one number so that seconds
        // can be added.
        SetLibraryModifiedAt(nKind, name, uint64_t(now.dwHighDateTime) << 32 | now.dwLowDateTime, nSeconds);
    }
    // The same from a time of its own (file-time ticks).
    void SetLibraryModifiedAt(int nKind, const char* name, uint64_t nBase, int nSeconds) {
        // File times count 100-nanosecond ticks, 10,000,000 to a second. An offset of -100 takes
        // away 1,000,000,000 ticks.
        uint64_t ticks = nBase + int64_t(nSeconds) * 10000000;
        CNameRegistryEntry* pEntry = Library().GetCollection(nKind)->Lookup(name);
        pEntry->modified.dwLowDateTime = static_cast<DWORD>(ticks);
        pEntry->modified.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    }
    int Opens() { return m_storage.m_opens[m_lib]; }
    CModelDocument& Design() { return *m_pDesign; }
    CString Lib() const { return CString(m_lib.c_str()); }

    fs::path m_dir;
    std::string m_lib;
    CLibraryStorage m_storage;
    std::unique_ptr<CModelDocument> m_pDesign;
    // Owned by the engine and closed in TearDown's loop.
    CModelDocument* m_pLibrary = nullptr;
    FakePages m_pages;
    CDesignPageServices m_previous;
    CreateElementFn m_pfnTestDrawing = nullptr;
};

TEST_F(ExternalCopiesTest, ResolvingTwiceOpensTheSourceOnceAndAnswersOneCopy) {
    // "lib.dsn" is relative and resolves beside the design's path.
    CModelObject* pCopy = Design().ResolveExternalNamedList("lib.dsn", "L");
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(m_engine.GetModelDocuments().GetCount(), 0); // closed again
    // The stored form and the resolved form of the path both find the cached copy.
    EXPECT_EQ(Design().ResolveExternalNamedList("lib.dsn", "L"), pCopy);
    EXPECT_EQ(Design().ResolveExternalNamedList(Lib(), "L"), pCopy);
    EXPECT_EQ(Opens(), 1);

    auto* pList = static_cast<CNamedList*>(pCopy);
    EXPECT_EQ(pList->GetDocument(m_status), &Design());
    EXPECT_EQ(pList->GetSourceDocument(), Lib());
    EXPECT_EQ(Design().GetSourceDocumentName("L", pCopy), Lib());
    // The entries name the items' copies, whose names are the drawings' copies.
    CStringListItem* pItem = pList->GetItem(1, m_status)->GetTarget(m_status);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetDocument(m_status), &Design());
    EXPECT_EQ(pItem->GetDrawingNames().GetSize(), 1);
    // "B.sym" was never asked for by name: copying the list brought in its items and their
    // drawings, each cached under name, source and kind.
    auto* pDrawing = dynamic_cast<CTitledDrawing*>(
        Design().GetCopyCache(24)->Lookup("B.sym", Lib(), WD_KIND_TITLED_DRAWING, m_status));
    ASSERT_NE(pDrawing, nullptr);
    EXPECT_EQ(pDrawing->GetText1(), "v1 B.sym");
    EXPECT_EQ(pDrawing->GetSource(), Lib());
    EXPECT_EQ(pDrawing->GetDocument(m_status), &Design());
    EXPECT_EQ(Opens(), 1);
    // The copies belong to no collection and leave the design unmodified.
    EXPECT_EQ(Design().GetNamedLists()->GetCount(), 0);

    // Missing names and unresolvable paths give null, the latter without opening anything.
    EXPECT_EQ(Design().ResolveExternalTitledDrawing("lib.dsn", "Nope"), nullptr);
    // Kind 24 is turned away before the source is opened. The second opening counted below is the
    // search for "Nope", which is not cached.
    EXPECT_EQ(Design().ResolveExternalDrawing("lib.dsn", "A.sym", 24), nullptr); // no drawing kind
    EXPECT_EQ(Opens(), 2);
    EXPECT_EQ(Design().ResolveExternalStringListItem("elsewhere.dsn", "S1"), nullptr);
    EXPECT_EQ(Opens(), 2);
}

TEST_F(ExternalCopiesTest, StringListItemCopyHoldsItsDrawingCopiesInOrder) {
    CStringListItem* pSource = LibItem("S2");
    CStatus s;
    // "S2" already holds "B.sym". Adding D before A gives an order that is not alphabetical, so a
    // copy that sorted its names would show.
    pSource->AddDrawing(s, Library().FindTitledDrawing("D.sym", s));
    pSource->AddDrawing(s, Library().FindTitledDrawing("A.sym", s));
    auto* pCopy = static_cast<CStringListItem*>(Design().ImportStringListItemCopy(pSource, "lib", "S2"));
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetDrawingNames().GetSize(), 3);
    EXPECT_EQ(pCopy->GetDrawingNames()[0], "B.sym");
    EXPECT_EQ(pCopy->GetDrawingNames()[1], "D.sym");
    EXPECT_EQ(pCopy->GetDrawingNames()[2], "A.sym");
    // An import keeps the source text as it is given; unlike resolving, it does not turn it into a
    // full path.
    EXPECT_EQ(pCopy->GetSourceDocument(), "lib");
    // A second import under the same name and source answers the cached copy and makes no new one.
    EXPECT_EQ(Design().ImportStringListItemCopy(pSource, "lib", "S2"), pCopy);
    // A source of another kind is refused.
    EXPECT_EQ(Design().ImportStringListItemCopy(LibElement(31, "L"), "lib", "L"), nullptr);

    // A source naming one drawing twice cannot be copied; the drawing's copy stays cached.
    CStringArray twice;
    twice.Add("C.pin");
    twice.Add("C.pin");
    pSource->SetDrawingNames(twice);
    // "Twice" is a new name, so the cache cannot answer and a copy is really tried. The first
    // "C.pin" is copied and cached, the second is refused, and the unfinished item is not cached.
    EXPECT_EQ(Design().ImportStringListItemCopy(pSource, "lib", "Twice"), nullptr);
    EXPECT_EQ(Design().GetCopyCache(6)->Lookup("Twice", "lib", 6, s), nullptr);
    EXPECT_NE(Design().GetCopyCache(24)->Lookup("C.pin", "lib", 24, s), nullptr);
}

TEST_F(ExternalCopiesTest, DrawingsAndContainersAreCopiedAsTheirOwnClass) {
    CKindTable::SetCreator(WD_KIND_DRAWING34, CDrawing::CreateElement);
    // With no creator registered for its kind the container is still copied, so its copy does not
    // depend on the kind table.
    CKindTable::SetCreator(WD_KIND_GRAPHIC_CONTAINER, nullptr);
    // Both sources live on the stack and name the library as their document without being in its
    // collections.
    CDrawing drawing(&Library(), "D", 34);
    CGraphicContainer container(&Library(), "G");
    auto* pDrawing = dynamic_cast<CDrawing*>(Design().ImportDrawingCopy(&drawing, Lib(), "D"));
    ASSERT_NE(pDrawing, nullptr);
    EXPECT_EQ(pDrawing->Kind(), 34);
    EXPECT_EQ(pDrawing->GetSource(), Lib());
    EXPECT_EQ(pDrawing->GetDocument(m_status), &Design());
    // This import chooses by the source's kind and ends at the same cache, so it finds the copy
    // made just before.
    EXPECT_EQ(Design().ImportDefinitionCopy(&drawing, Lib(), "D", m_status), pDrawing);
    auto* pBox =
        dynamic_cast<CGraphicContainer*>(Design().ImportDefinitionCopy(&container, Lib(), "G", m_status));
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->Kind(), WD_KIND_GRAPHIC_CONTAINER);
    EXPECT_EQ(pBox->GetSource(), Lib());
    // Each import takes its own kinds only.
    EXPECT_EQ(Design().ImportDrawingCopy(&container, Lib(), "G"), nullptr);
    EXPECT_EQ(Design().ImportGraphicContainerCopy(&drawing, Lib(), "D"), nullptr);
    EXPECT_EQ(Design().ImportTitledDrawingCopy(&drawing, Lib(), "D"), nullptr);
    EXPECT_EQ(Design().ImportDefinitionCopy(LibElement(31, "L"), Lib(), "L", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    // Sources outside their document's collections have no stamp: the copies count as current.
    EXPECT_FALSE(Design().IsExternalCopyStale(pDrawing, m_status));
    // The cache deletes the copy, so pBox must not be used after this.
    Design().ForgetExternalCopy(m_status, pBox, nullptr);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(Design().GetCopyCache(2)->Lookup("G", Lib(), 2, m_status), nullptr);
    // Puts the test creators back in place of the two entries changed at the start.
    RegisterTestElementKinds();
}

TEST_F(ExternalCopiesTest, StalenessComparesTheCachingTimeWithTheSourceStamp) {
    CModelObject* pCopy = Design().ResolveExternalStringListItem(Lib(), "S1");
    ASSERT_NE(pCopy, nullptr);
    // A copy is stale when the source's stamp is later than its caching time. Cached at -200 with
    // a change at -100 it is stale; equal times count as current; a stamp 60 seconds ahead of now
    // is stale as well.
    struct Case {
        int nSourceOffset;  // the source's modification, seconds from now
        int nCachingOffset; // the copy's caching time, seconds from now
        BOOL bStale;
    } cases[] = {{-100, 0, FALSE}, {-100, -200, TRUE}, {-100, -100, FALSE}, {60, 0, TRUE}};
    // One "now" for both times, on an even second as stamps are, so that equal offsets are equal.
    const int64_t nNow = CTime::GetCurrentTime().GetTime() & ~int64_t(1);
    // File times start in 1601 and CTime in 1970, 11,644,473,600 seconds later; adding these and
    // multiplying by the ticks in a second puts both times on one scale.
    const uint64_t nNowTicks = (uint64_t(nNow) + 11644473600u) * 10000000;
    for (const Case& c : cases) {
        SetLibraryModifiedAt(WD_KIND_STRING_LIST_ITEM, "S1", nNowTicks, c.nSourceOffset);
        CItemDirectoryEntry* pEntry = CacheEntry(WD_KIND_STRING_LIST_ITEM, "S1");
        pEntry->copiedAt = CTime(nNow + c.nCachingOffset);
        EXPECT_EQ(Design().IsExternalCopyStale(pCopy, m_status), c.bStale) << c.nSourceOffset;
        // The same answer must come from the kind, relative path and name as from the copy itself.
        EXPECT_EQ(Design().IsCachedCopyStale(6, "lib.dsn", "S1", m_status), c.bStale);
    }
    // No cached entry: stale. A source that cannot be opened: current.
    EXPECT_TRUE(Design().IsCachedCopyStale(6, Lib(), "S9", m_status));
    // Removing the file is enough, although the library's document is still open: the path no
    // longer resolves, and a copy without a reachable source counts as current.
    fs::remove(m_lib);
    EXPECT_FALSE(Design().IsExternalCopyStale(pCopy, m_status));
}

TEST_F(ExternalCopiesTest, ModifiedTimeOfAMemberNameIsItsListsStamp) {
    CModelDocument& lib = Library();
    // Puts the stamp well away from now, so a default of the current time could not pass for it.
    SetLibraryModified(WD_KIND_NAMED_LIST, "L", -500);
    const CTime list = lib.GetElementModifiedTime("L", 31, m_status);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(lib.GetElementModifiedTime("M", 31, m_status).GetTime(), list.GetTime());
    // The member name is searched in lists alone: under kind 6 it is not found, nor is the list's
    // own name under kind 9.
    lib.GetElementModifiedTime("M", 6, m_status);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    lib.GetElementModifiedTime("L", 9, m_status);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
}

TEST_F(ExternalCopiesTest, RefreshWithoutCachedCopyChangesNothing) {
    Design().ImportStringListItemCopy(LibItem("S1"), Lib(), "S1");
    CItemDirectory* pCache = Design().GetCopyCache(6);
    CModelObject* pBefore = pCache->Lookup("S1", Lib(), 6, m_status);
    // "S2" was never copied, and below "S1" is asked for from a source it was not copied from.
    // Name and source must both match a cached copy.
    Design().RefreshExternalCopy(m_status, Lib(), "S2", LibItem("S2"), TRUE);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    Design().RefreshExternalCopy(m_status, "other", "S1", LibItem("S1"), TRUE);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    // A refused refresh leaves the cache without a new entry and with the same copy of "S1".
    EXPECT_EQ(pCache->GetNameCount(), 1);
    EXPECT_EQ(pCache->Lookup("S1", Lib(), 6, m_status), pBefore);
    EXPECT_TRUE(m_pages.rebinds.empty());
}

// Two kind-9 containers with one page each, and a kind-8 item that is no page container.
class ExternalRefreshTest : public ExternalCopiesTest {
protected:
    void SetUp() override {
        ExternalCopiesTest::SetUp();
        // Registered before the containers are made, so that the design creates them as
        // CPageContainer and the cast below holds.
        CKindTable::SetCreator(WD_KIND_ITEM_CONTAINER, [](const CElementArgs& a) -> CModelObject* {
            return new CPageContainer(a.pDocument, a.strName);
        });
        for (const char* name : {"C1", "C2"}) {
            CString containerName(name);
            auto* pContainer =
                static_cast<CPageContainer*>(Design().CreateItemContainer(m_status, containerName));
            // Both containers point to the one page of the fixture. What is counted per container
            // therefore comes out twice.
            pContainer->m_pages = {{"P", &m_page}};
            m_containers.push_back(pContainer);
        }
        // A refresh must pass over this item; the rebind counts in the tests would be higher if it
        // did not.
        Design().CreateKind8Item(m_status, "K8", "K8", "");
    }
    void TearDown() override {
        ExternalCopiesTest::TearDown();
        // Runs after the base has destroyed the design with its containers, then puts the test
        // creators back.
        RegisterTestElementKinds();
    }
    std::vector<CPageContainer*> m_containers;
    CTestObject m_page{WD_KIND_PAGE};
};

TEST_F(ExternalRefreshTest, RefreshMakesANewCopyAndMovesTheContainersToIt) {
    CStringListItem* pSource = LibItem("S1");
    CModelObject* pOld = Design().ImportStringListItemCopy(pSource, Lib(), "S1");
    // Cached along with the item; kept here to show that the refresh replaces it too.
    CModelObject* pOldDrawing = Design().GetCopyCache(24)->Lookup("A.sym", Lib(), 24, m_status);
    CStatus s;
    // The source changes in two ways: the item gains a second drawing, and the first drawing's
    // text becomes "v2".
    pSource->AddDrawing(s, Library().FindTitledDrawing("C.pin", s));
    static_cast<CTitledDrawing*>(Library().FindTitledDrawing("A.sym", s))->SetText1("v2");

    Design().RefreshExternalCopy(m_status, Lib(), "S1", pSource, TRUE);
    ASSERT_EQ(m_status, 0);
    auto* pNew = static_cast<CStringListItem*>(Design().GetCopyCache(6)->Lookup("S1", Lib(), 6, s));
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pOld);
    EXPECT_EQ(pNew->GetDrawingNames().GetSize(), 2);
    // The drawing copies were refreshed too (their users keep the old ones, which stay alive).
    auto* pDrawing = dynamic_cast<CTitledDrawing*>(Design().GetCopyCache(24)->Lookup("A.sym", Lib(), 24, s));
    ASSERT_NE(pDrawing, nullptr);
    EXPECT_NE(pDrawing, pOldDrawing);
    EXPECT_EQ(pDrawing->GetText1(), "v2");
    // The old drawing copy can still be read after the refresh and keeps its old text.
    EXPECT_EQ(static_cast<CTitledDrawing*>(pOldDrawing)->GetText1(), "v1 A.sym");
    // Only the parent's refresh walks the containers, each once.
    ASSERT_EQ(m_pages.rebinds.size(), 2u);
    // The rebind gets the old copy and its replacement in that order. The cast gives both pairs
    // the same type for the comparison.
    EXPECT_EQ(m_pages.rebinds[0], std::make_pair(pOld, static_cast<CModelObject*>(pNew)));
}

TEST_F(ExternalRefreshTest, AFailingContainerUndoesTheRefresh) {
    CStringListItem* pSource = LibItem("S1");
    CModelObject* pOld = Design().ImportStringListItemCopy(pSource, Lib(), "S1");
    // The first container is moved, the second fails, and two calls undo the work, which makes the
    // four rebinds counted below.
    m_pages.nFailingRebind = 2; // the second container
    Design().RefreshExternalCopy(m_status, Lib(), "S1", pSource, TRUE);
    // The caller gets the code of the failing container; the undo calls that succeed after it do
    // not clear it.
    EXPECT_EQ(m_status.GetCode(), 0x80050c8du);
    EXPECT_EQ(Design().GetCopyCache(6)->Lookup("S1", Lib(), 6, m_status), pOld);
    // Both containers are moved back to the old copy, then every page's records are reverted.
    ASSERT_EQ(m_pages.rebinds.size(), 4u);
    EXPECT_EQ(m_pages.rebinds[2].second, pOld);
    EXPECT_EQ(m_pages.rebinds[3].second, pOld);
    EXPECT_EQ(m_pages.calls, (std::vector<std::string>{"process", "process"}));
}

TEST_F(ExternalRefreshTest, RefreshOfManyElementsTriesEachAndAnswersTheFirstFailure) {
    CStringListItem* pS1 = LibItem("S1");
    Design().ImportStringListItemCopy(pS1, Lib(), "S1");
    CModelObject* pOld = Design().GetCopyCache(6)->Lookup("S1", Lib(), 6, m_status);
    // A drawing without a document, whose source can therefore not be told.
    CTitledDrawing orphan(nullptr, "Orphan");
    CPtrArray elements;
    // A null element is passed over and does not count as the first failure.
    elements.Add(nullptr);
    elements.Add(&orphan);       // no document: 0x80050c9f
    elements.Add(LibItem("S2")); // never copied: 0x80050c92
    elements.Add(pS1);           // refreshed all the same
    Design().RefreshExternalCopies(m_status, elements);
    EXPECT_EQ(m_status.GetCode(), 0x80050c9fu);
    // A new copy of "S1" shows that the loop went on after the two failures before it.
    EXPECT_NE(Design().GetCopyCache(6)->Lookup("S1", Lib(), 6, m_status), pOld);

    CPtrArray good;
    // A page container is of a kind that is not copied; unlike the orphan it leaves the status at
    // 0.
    good.Add(m_containers[0]); // passed over
    good.Add(pS1);
    Design().RefreshExternalCopies(m_status, good);
    EXPECT_EQ(m_status, 0);
}

TEST_F(ExternalCopiesTest, ForgettingACopy) {
    CModelObject* pCopy = Design().ResolveExternalTitledDrawing(Lib(), "A.sym");
    ASSERT_NE(pCopy, nullptr);
    Design().ForgetExternalCopy(m_status, pCopy, nullptr);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(Design().GetCopyCache(24)->Lookup("A.sym", Lib(), 24, m_status), nullptr);

    // A list that came from nowhere has no source and stays.
    CNamedList own(&Design(), "Own");
    // The list is in the design but names no source, which has its own code, 0x80050cd6, apart
    // from "not cached".
    Design().ForgetExternalCopy(m_status, &own, nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050cd6u);
    // One with a source that the cache does not hold is not the cache's to delete.
    own.SetSourceDocument(Lib());
    // The list lives on this function's stack; deleting it here would be an error, so the cache
    // must check that the copy is its own.
    Design().ForgetExternalCopy(m_status, &own, nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    // Kinds without a cache: nothing, and a fixed source text.
    CTestObject kind8(WD_KIND_ITEM8);
    Design().ForgetExternalCopy(m_status, &kind8, nullptr);
    EXPECT_EQ(m_status, 0);
    EXPECT_FALSE(Design().GetSourceDocumentName("x", &kind8).IsEmpty());
}

// The design's instances: bound to entries of an old copy of L, on one page of one container.
class ExternalRebindTest : public ExternalRefreshTest {
protected:
    void SetUp() override {
        ExternalRefreshTest::SetUp();
        // The containers share one page, so with both filled each instance would be found twice.
        m_containers[1]->m_pages.clear();
        // Copied before the library changes below, so the old list's entry 1 still leads to an
        // item with "B.sym".
        m_pOld = static_cast<CNamedList*>(Design().ImportNamedListCopy(LibElement(31, "L"), Lib(), "L"));
        // The library's S2 now offers other drawings.
        CStringArray names;
        names.Add("C.pin");
        names.Add("D.sym");
        // "S1" stays as it was. An instance on entry 0 can thus match by name, while one on entry
        // 1 has to fall back on the extension.
        LibItem("S2")->SetDrawingNames(names);
    }
    void TearDown() override {
        // Instances and drawings name the design as their document, so they go before the base
        // destroys it.
        m_instances.clear();
        m_drawings.clear();
        ExternalRefreshTest::TearDown();
    }
    // Makes an instance on the page, bound to the given entry of the old list and to a new drawing
    // of the given name. The fixture owns both, and the pages get plain pointers.
    CModelObject* Instance(int nEntry, const char* drawing) {
        auto p = std::make_unique<CTestObject>(13, TRUE, &Design(), "I");
        m_drawings.push_back(std::make_unique<CTitledDrawing>(&Design(), drawing));
        // The raw pointer is used as a key before the object is moved into the vector; after the
        // move p is empty.
        m_pages.bindings[p.get()] = {m_pOld->GetItem(nEntry, m_status), m_drawings.back().get()};
        m_pages.instancesOf[&m_page].push_back(p.get());
        m_instances.push_back(std::move(p));
        return m_instances.back().get();
    }
    CNamedList* m_pOld = nullptr;
    std::vector<std::unique_ptr<CTestObject>> m_instances;
    std::vector<std::unique_ptr<CTitledDrawing>> m_drawings;
};

TEST_F(ExternalRebindTest, InstancesTakeTheDrawingOfTheirNameElseOfTheirExtension) {
    CModelObject* pByName = Instance(0, "A.sym");
    CModelObject* pByExtension = Instance(1, "B.sym");
    // The list handed over is the library's own, so the instances end up on its entries and
    // drawings and not on copies in the design.
    Design().RebindToSourceNamedList(m_status, m_pOld, LibElement(31, "L"), 5);
    ASSERT_EQ(m_status, 0);
    CNamedList* pNew = static_cast<CNamedList*>(LibElement(31, "L"));
    ASSERT_EQ(m_pages.replaced.size(), 2u);
    EXPECT_EQ(m_pages.replaced[0].pInstance, pByName);
    EXPECT_EQ(m_pages.replaced[0].pDrawing, Library().FindTitledDrawing("A.sym", m_status));
    EXPECT_EQ(m_pages.replaced[0].pEntry, pNew->GetItem(0, m_status));
    EXPECT_EQ(m_pages.replaced[0].listName, "L");
    EXPECT_EQ(m_pages.replaced[0].nFlag, 5);
    EXPECT_EQ(m_pages.replaced[1].pInstance, pByExtension);
    // Entry 1 now offers "C.pin" and "D.sym". There is no "B.sym", so the first drawing with the
    // extension ".sym" is taken, although "C.pin" comes before it.
    EXPECT_EQ(m_pages.replaced[1].pDrawing, Library().FindTitledDrawing("D.sym", m_status));
    // On success the capture is begun, rebuilt and ended, and then the page's container is
    // touched.
    EXPECT_EQ(m_pages.calls, (std::vector<std::string>{"begin", "rebuild", "end", "touch"}));
    // The old copy is forgotten.
    EXPECT_EQ(Design().GetCopyCache(31)->Lookup("L", Lib(), 31, m_status), nullptr);
}

TEST_F(ExternalRebindTest, ACaptureOpenBeforeIsLeftOpen) {
    Instance(0, "A.sym");
    m_pages.bCaptureOpen = true;
    // Finding a capture open is no failure. The rebind goes on, but leaves rebuilding and ending
    // to whoever began it, so just "begin" and "touch" are recorded.
    Design().RebindToNamedList(m_status, m_pOld, "L", "lib.dsn", 0);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(m_pages.calls, (std::vector<std::string>{"begin", "touch"}));
}

TEST_F(ExternalRebindTest, AnInstanceWithoutMatchRevertsTheRecords) {
    Instance(0, "A.sym");
    // Entry 1 offers neither the name "Z.txt" nor another drawing ending in ".txt".
    Instance(1, "Z.txt");
    Design().RebindToNamedList(m_status, m_pOld, "L", Lib(), 0);
    EXPECT_EQ(m_status.GetCode(), 0x80050caeu);
    // The first instance had a match, so the page's records are reverted by "process" before the
    // capture is ended. Neither "rebuild" nor "touch" follows.
    EXPECT_EQ(m_pages.calls, (std::vector<std::string>{"begin", "process", "end"}));
    // The old copy is still the cached one.
    EXPECT_EQ(Design().GetCopyCache(31)->Lookup("L", Lib(), 31, m_status), m_pOld);

    // A list that the source does not hold gives the "not found" code, not the one for an instance
    // without a match.
    Design().RebindToNamedList(m_status, m_pOld, "NoSuchList", Lib(), 0);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
}

} // namespace
