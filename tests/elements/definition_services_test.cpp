// Table elements over the database's definitions: placements from a library's titled drawing,
// drawing and graphic container, and records that name their definition or carry it.
#include "dbcore/document/item_directory.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/objects/kind_table.h"
#include "elements/blocks/net_element.h"
#include "elements/blocks/table_element.h"
#include "elements/instances/instance_pin.h"
#include "page_test_fixture.h"
#include "tests/support/stub_storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using wd_test::CDocumentRefOwner;

namespace {

// The library: a titled drawing, a drawing and a container, each with a user property; the
// drawings with bounds and labels.
class CLibraryStorage : public CStubStorage {
public:
    // Answers for the library's path alone; every other document is reported as not found. The
    // content is built in memory on each successful open, so nothing is read from disk.
    CStatus Open(CModelDocument& document) override {
        if (document.GetPathName() != m_path)
            return CStatus(WD_E_NOT_FOUND);
        CStatus s;
        LOGFONT font{};
        auto* pTitled = static_cast<CTitledDrawing*>(document.CreateTitledDrawing(s, "R.sym"));
        pTitled->SetBounds(s, 0, 0, 100, 40);
        pTitled->AddLabel(s, "Value", 5, 6, 0, font, 0);
        pTitled->AddLabel(s, "Tolerance", 7, 8, 1, font, 2);
        pTitled->SetText3(s, "resistor");
        auto* pDrawing = static_cast<CDrawing*>(document.CreateDrawing(s, WD_KIND_DRAWING33, "Frame"));
        pDrawing->SetBounds(s, 0, 0, 400, 300);
        pDrawing->AddLabel(s, "Sheet", 1, 2, 0, font, 0);
        auto* pContainer = static_cast<CGraphicContainer*>(document.CreateGraphicContainer(s, "Logo"));
        // Unlike the two drawings, the container gets one graphic element and neither bounds nor
        // labels. Its placements are therefore expected to have an empty frame and no property
        // items.
        pContainer->AppendElement(std::make_unique<CGraphicElement>(pContainer, WD_KIND_GRAPHIC41,
                                                                    std::vector<int32_t>{1, 2, 3, 4, 0, 0}));
        for (const char* name : {"R.sym", "Frame", "Logo"}) {
            // The three names differ, so trying the kinds in turn finds one definition for each.
            // Its user property is given the definition's own name as text, which
            // ExpectSameDefinition relies on.
            CModelObject* p = nullptr;
            for (int nKind : {WD_KIND_TITLED_DRAWING, WD_KIND_DRAWING33, WD_KIND_GRAPHIC_CONTAINER})
                if (p == nullptr)
                    p = document.FindLoaded(nKind, name, s);
            p->AddUserProperty("Footprint", name, s);
        }
        ++m_nOpens;
        return CStatus();
    }
    CString m_path;
    // Counts successful opens only, as a refused path returns earlier. A test that still finds 1
    // knows that the library opened by the fixture was shared and not opened again.
    int m_nOpens = 0;
};

// One library definition with what its placement should show: the frame equals the definition's
// bounds, and the items are named after its labels, in the same order.
struct Placed {
    int nKind;
    const char* name;
    RECT frame;
    std::vector<const char*> items;
};
const Placed s_placed[] = {
    {WD_KIND_TITLED_DRAWING, "R.sym", {0, 0, 100, 40}, {"Value", "Tolerance"}},
    {WD_KIND_DRAWING33, "Frame", {0, 0, 400, 300}, {"Sheet"}},
    {WD_KIND_GRAPHIC_CONTAINER, "Logo", {0, 0, 0, 0}, {}},
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Returns the object's saved bytes. The string is built with an explicit length because a record
// may contain zero bytes, and the length is taken before Detach empties the file.
std::string Record(CModelObject* p, bool bSecondLayout) {
    CMemFile file;
    CStatus status;
    p->SaveInLayout(status, &file, bSecondLayout);
    EXPECT_EQ(status.GetCode(), 0u);
    const ULONGLONG n = file.GetLength();
    BYTE* pBytes = file.Detach();
    std::string bytes(reinterpret_cast<char*>(pBytes), static_cast<size_t>(n));
    std::free(pBytes);
    return bytes;
}

// The status of reading the bytes into the element.
CStatus Read(CTableElement& element, const std::string& bytes, bool bSecondLayout) {
    // The file has to be rewound after writing, or the element would start reading at the end.
    // Failures are passed on to the caller, as several tests expect them.
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CStatus status;
    element.LoadInLayout(status, &file, bSecondLayout);
    return status;
}

class DefinitionServicesTest : public ::testing::Test {
protected:
    // Services and the titled drawing's creator are global, so the values found are saved in the
    // initializer list, before the body replaces them. The two members that hold them are declared
    // first for the same reason.
    DefinitionServicesTest()
        : m_saved(CTableElement::DefinitionServices()),
          m_pfnSavedTitled(CKindTable::Get(WD_KIND_TITLED_DRAWING).pfnCreate) {
        // Others' tests may leave their own services or a stand-in titled drawing installed.
        CTableElement::InstallDefinitionServices(DatabaseDefinitionServices());
        CKindTable::SetCreator(WD_KIND_TITLED_DRAWING, &CTitledDrawing::CreateElement);
        fs::create_directories(m_dir);
        const std::string lib = (m_dir / "lib.dsn").string();
        // The byte written has no meaning: the library's content comes from CLibraryStorage::Open,
        // which compares the path and does not read the file.
        std::ofstream(lib) << "x";
        m_storage.m_path = lib.c_str();
        // The storage needs its path and the engine its storage before the document is opened,
        // because Open refuses a path that does not match. A failed open leaves m_pLibrary null,
        // which most tests check first.
        m_engine.SetStorage(&m_storage);
        CStatus status;
        m_pLibrary = m_engine.OpenDocument(lib.c_str(), status);
    }
    // The library is closed while engine and storage still exist. The globals are put back last in
    // this body, but the pages and designs are members and are destroyed after it, with the
    // restored services in place.
    ~DefinitionServicesTest() override {
        if (m_pLibrary != nullptr)
            m_engine.CloseDocument(m_pLibrary);
        fs::remove_all(m_dir);
        CKindTable::SetCreator(WD_KIND_TITLED_DRAWING, m_pfnSavedTitled);
        CTableElement::InstallDefinitionServices(m_saved);
    }

    // Gives the library's own object, the source of copies. A design must not end up holding this
    // one.
    CModelObject* LibraryDefinition(int nKind, const char* name) {
        CStatus status;
        return m_pLibrary->FindLoaded(nKind, name, status);
    }
    // The page keeps the new element. A test that wants to get rid of it has to call
    // RemoveBlockElement first and then delete it.
    CTableElement* Place(CDrawingPage& page, CModelObject* pDefinition) {
        CStatus status(1);
        auto* p = static_cast<CTableElement*>(page.AddBlockElement(status, pDefinition, 10, 20, 0, 30));
        EXPECT_EQ(status.GetCode(), 0u);
        return p;
    }
    // Finds a design's copy by name, source path and kind, without making one: the result is null
    // when the design holds no such copy.
    CModelObject* Cached(CModelDocument& design, int nKind, const char* name) {
        CStatus status;
        return design.GetCopyCache(nKind)->Lookup(name, m_storage.m_path, nKind, status);
    }
    static std::vector<std::string> ItemNames(CTableElement* p) {
        std::vector<std::string> names;
        CStatus status;
        for (int i = 0; i < p->GetPropertyItems().GetSize(); ++i)
            names.emplace_back(static_cast<CModelObject*>(p->GetPropertyItems().GetAt(i))->GetName(status));
        return names;
    }
    // Compares two definitions by kind, name, user property, bounds and number of elements. The
    // property check expects the text to equal the source's name, so this works for definitions
    // that come from the library, directly or through a copy. A null copy ends the comparison at
    // once.
    static void ExpectSameDefinition(CModelObject* pCopy, CModelObject* pSource) {
        ASSERT_NE(pCopy, nullptr);
        CStatus status;
        EXPECT_EQ(pCopy->Kind(), pSource->Kind());
        EXPECT_EQ(std::string(pCopy->GetName(status)), std::string(pSource->GetName(status)));
        EXPECT_EQ(std::string(pCopy->GetUserPropertyText("Footprint", status)),
                  std::string(pSource->GetName(status)));
        const RECT a = static_cast<CGraphicContainer*>(pCopy)->GetBounds(status);
        const RECT b = static_cast<CGraphicContainer*>(pSource)->GetBounds(status);
        EXPECT_TRUE(SameRect(a, b));
        EXPECT_EQ(static_cast<CGraphicContainer*>(pCopy)->GetElementCount(),
                  static_cast<CGraphicContainer*>(pSource)->GetElementCount());
    }

    CDefinitionServices m_saved;
    CreateElementFn m_pfnSavedTitled;
    fs::path m_dir = fs::temp_directory_path() / ("elements_definitions_" + std::to_string(::getpid()));
    // Storage, engine, designs, owners and pages are declared in the order they depend on each
    // other. Destruction runs the other way, so pages go before their designs, designs before the
    // engine and the engine before the storage it points to.
    CLibraryStorage m_storage;
    CModelEngine m_engine;
    CModelDocument* m_pLibrary = nullptr;
    CModelDocument m_design{&m_engine, (m_dir / "main.dsn").c_str()};
    CModelDocument m_otherDesign{&m_engine, (m_dir / "other.dsn").c_str()};
    CDocumentRefOwner m_owner{&m_design};
    CDocumentRefOwner m_otherOwner{&m_otherDesign};
    CDrawingPage m_page{&m_owner, "Sheet 1"};
    CDrawingPage m_other{&m_otherOwner, "Sheet 1"};
};

} // namespace

TEST_F(DefinitionServicesTest, APlacementTakesTheDocumentsCopyWithItsBoundsSourceAndItems) {
    ASSERT_NE(m_pLibrary, nullptr);
    for (const Placed& c : s_placed) {
        SCOPED_TRACE(c.name);
        CModelObject* pSource = LibraryDefinition(c.nKind, c.name);
        CTableElement* p = Place(m_page, pSource);
        ASSERT_NE(p, nullptr);
        CStatus status;
        const RECT frame = p->GetFrame(status);
        EXPECT_TRUE(SameRect(frame, c.frame));

        CModelObject* pCopy = p->GetDefinition();
        // The element must refer to a copy that belongs to the design and not to the library's
        // object, or closing the library would leave the element with a dead pointer.
        EXPECT_NE(pCopy, pSource);
        EXPECT_EQ(pCopy, Cached(m_design, c.nKind, c.name));
        EXPECT_EQ(pCopy->GetDocument(status), &m_design);
        ExpectSameDefinition(pCopy, pSource);
        EXPECT_EQ(std::string(p->GetSourceName(status)), std::string(m_storage.m_path));

        EXPECT_EQ(ItemNames(p), std::vector<std::string>(c.items.begin(), c.items.end()));
        // The items are made for this element from the definition's labels, so each must name the
        // element as its owner.
        for (int i = 0; i < p->GetPropertyItems().GetSize(); ++i)
            EXPECT_EQ(static_cast<CPropertyItem*>(p->GetPropertyItems().GetAt(i))->GetOwner(), p);

        // A second placement shares the cached copy.
        CTableElement* q = Place(m_page, pSource);
        // The count is per kind: three definitions are placed in all, yet each kind's cache holds
        // one name, even after the second placement.
        EXPECT_EQ(q->GetDefinition(), pCopy);
        EXPECT_EQ(m_design.GetCopyCache(c.nKind)->GetNameCount(), 1);
    }
    EXPECT_EQ(m_storage.m_nOpens, 1);
}

TEST_F(DefinitionServicesTest, AFirstLayoutRecordResolvesTheDefinitionItNames) {
    ASSERT_NE(m_pLibrary, nullptr);
    for (const Placed& c : s_placed) {
        SCOPED_TRACE(c.name);
        CTableElement* p = Place(m_page, LibraryDefinition(c.nKind, c.name));
        // This layout stores the definition's name and source, not its content. What a read
        // returns thus depends on what the design's cache and the library hold at that time.
        const std::string record = Record(p, false);
        CModelObject* pCopy = p->GetDefinition();

        {
            // The inner block destroys this element before the copy it uses is forgotten below.
            CTableElement cached(&m_page, 30);
            ASSERT_EQ(Read(cached, record, false).GetCode(), 0u);
            EXPECT_EQ(cached.GetDefinition(), pCopy);
        }

        // Without the cached copy the source is opened (the engine shares the open library) and
        // a fresh copy is made.
        ASSERT_EQ(m_page.RemoveBlockElement(p).GetCode(), 0u);
        // The element goes first and the copy second, so that no placement still points to a copy
        // the design has dropped.
        delete p;
        CStatus status;
        m_design.ForgetExternalCopy(status, pCopy, nullptr);
        ASSERT_EQ(status.GetCode(), 0u);
        auto resolved = std::make_unique<CTableElement>(&m_page, 30);
        ASSERT_EQ(Read(*resolved, record, false).GetCode(), 0u);
        CModelObject* pFresh = resolved->GetDefinition();
        EXPECT_EQ(pFresh, Cached(m_design, c.nKind, c.name));
        ExpectSameDefinition(pFresh, LibraryDefinition(c.nKind, c.name));
        // The new copy must lead to the same bytes, so a record does not depend on whether its
        // definition came from the cache or from the source.
        EXPECT_EQ(Record(resolved.get(), false), record);
    }

    // A name the source no longer holds cannot be resolved.
    CTableElement* p = Place(m_page, LibraryDefinition(WD_KIND_TITLED_DRAWING, "R.sym"));
    const std::string record = Record(p, false);
    CModelObject* pCopy = p->GetDefinition();
    m_page.RemoveBlockElement(p);
    delete p;
    CStatus status;
    // Both places have to be emptied. With the copy still cached the read would succeed without
    // asking the source, and with the drawing still in the library a new copy would be made.
    m_design.ForgetExternalCopy(status, pCopy, nullptr);
    m_pLibrary->DeleteTitledDrawing(status, LibraryDefinition(WD_KIND_TITLED_DRAWING, "R.sym"));
    CTableElement missing(&m_page, 30);
    EXPECT_EQ(Read(missing, record, false).GetCode(), 0x80050c83u);
    // The failed read must not leave an entry in the cache either.
    EXPECT_EQ(Cached(m_design, WD_KIND_TITLED_DRAWING, "R.sym"), nullptr);
}

TEST_F(DefinitionServicesTest, ASecondLayoutRecordCarriesItsDefinitionToAnotherDocument) {
    ASSERT_NE(m_pLibrary, nullptr);
    for (const Placed& c : s_placed) {
        SCOPED_TRACE(c.name);
        CTableElement* p = Place(m_page, LibraryDefinition(c.nKind, c.name));
        // True picks the layout that has the definition's own record inside the element's record,
        // so that a document without access to the source can rebuild it.
        const std::string record = Record(p, true);

        // The document that holds the copy answers it.
        CTableElement same(&m_page, 30);
        // Here the stored definition is not needed: the design already has a copy of that name
        // from that source, and the element must use it and not add a second one.
        ASSERT_EQ(Read(same, record, true).GetCode(), 0u);
        EXPECT_EQ(same.GetDefinition(), p->GetDefinition());

        // Another document takes the definition read as its copy, without opening the source.
        CTableElement moved(&m_other, 30);
        // The other design starts without a copy, so the first read adds the stored definition to
        // its cache. The cache must return that same object, and writing the element again must
        // give the original bytes.
        ASSERT_EQ(Read(moved, record, true).GetCode(), 0u);
        CModelObject* pMoved = moved.GetDefinition();
        CStatus status;
        EXPECT_EQ(pMoved->GetDocument(status), &m_otherDesign);
        EXPECT_EQ(pMoved, Cached(m_otherDesign, c.nKind, c.name));
        ExpectSameDefinition(pMoved, p->GetDefinition());
        EXPECT_EQ(ItemNames(&moved), ItemNames(p));
        EXPECT_EQ(Record(&moved, true), record);

        CTableElement again(&m_other, 30);
        // The second read carries the definition once more but finds the copy made by the first,
        // so both elements share one object.
        ASSERT_EQ(Read(again, record, true).GetCode(), 0u);
        EXPECT_EQ(again.GetDefinition(), pMoved);
    }
    EXPECT_EQ(m_storage.m_nOpens, 1);
}

TEST_F(DefinitionServicesTest, AContainerCopyStoredAsKind30IsReadAsAContainer) {
    ASSERT_NE(m_pLibrary, nullptr);
    CTableElement* p = Place(m_page, LibraryDefinition(WD_KIND_GRAPHIC_CONTAINER, "Logo"));
    CStatus status;
    // What the copy caches give back when the design is read again.
    static_cast<CGraphicContainer*>(p->GetDefinition())->SetKind(status, 30);
    // The definition's record now begins with kind 30. Reading has to create a CGraphicContainer
    // for it all the same, and the copy must be found in the cache under kind 30.
    const std::string record = Record(p, true);
    CTableElement moved(&m_other, 30);
    ASSERT_EQ(Read(moved, record, true).GetCode(), 0u);
    ASSERT_NE(dynamic_cast<CGraphicContainer*>(moved.GetDefinition()), nullptr);
    EXPECT_EQ(moved.GetDefinition(), Cached(m_otherDesign, 30, "Logo"));
    EXPECT_EQ(Record(&moved, true), record);
}

// A container is asked for as kind 2 or 30 and answered with the one copy whichever kind the copy
// reports.
TEST_F(DefinitionServicesTest, AContainerResolvesAsKind2Or30ToOneCopy) {
    ASSERT_NE(m_pLibrary, nullptr);
    const CString path = m_storage.m_path;
    // The first request asks for kind 30 although the library's object reports the other container
    // kind. Nothing is cached yet, so the copy has to be made from the source.
    CModelObject* pCopy = m_design.ResolveExternalGraphicContainer(path, "Logo", 30);
    ASSERT_NE(dynamic_cast<CGraphicContainer*>(pCopy), nullptr) << "not cached yet";
    ExpectSameDefinition(pCopy, LibraryDefinition(WD_KIND_GRAPHIC_CONTAINER, "Logo"));
    EXPECT_EQ(m_design.ResolveExternalGraphicContainer(path, "Logo", WD_KIND_GRAPHIC_CONTAINER), pCopy);
    EXPECT_EQ(m_design.ResolveExternalGraphicContainer(path, "Logo", 30), pCopy);

    CStatus status;
    static_cast<CGraphicContainer*>(pCopy)->SetKind(status, 30);
    // The copy itself now reports kind 30. A lookup that compared the kinds strictly would miss it
    // for one of the two requests and make a second copy, which the name count of 1 rules out.
    EXPECT_EQ(m_design.ResolveExternalGraphicContainer(path, "Logo", WD_KIND_GRAPHIC_CONTAINER), pCopy);
    EXPECT_EQ(m_design.ResolveExternalGraphicContainer(path, "Logo", 30), pCopy);
    EXPECT_EQ(m_design.GetCopyCache(30)->GetNameCount(), 1);
    // The name exists in the library, but as a drawing. Treating both container kinds as one must
    // not stretch to other kinds.
    EXPECT_EQ(m_design.ResolveExternalGraphicContainer(path, "Frame", 30), nullptr) << "a drawing";
    EXPECT_EQ(m_storage.m_nOpens, 1);
}

TEST_F(DefinitionServicesTest, AStoredDefinitionThatCannotBeTheDocumentsCopyIsRefused) {
    ASSERT_NE(m_pLibrary, nullptr);
    CTableElement* p = Place(m_page, LibraryDefinition(WD_KIND_TITLED_DRAWING, "R.sym"));
    const std::string record = Record(p, true);
    // The definition's record is the last part of the element's, so the difference in size is
    // where it starts. With 100 bytes in all and 60 for the definition, it would start at offset
    // 40.
    const size_t nDefinitionAt = record.size() - Record(p->GetDefinition(), true).size();

    // A record of a kind that no definition has.
    std::string wrongKind = record;
    // The first byte of an object's record is its kind, so changing this single byte turns the
    // stored definition into something that cannot be one.
    wrongKind[nDefinitionAt] = static_cast<char>(WD_KIND_NAMED_LIST);
    CTableElement a(&m_other, 30);
    EXPECT_EQ(Read(a, wrongKind, true).GetCode(), 0x80050cb2u);

    // A stored definition without a name would belong to the cache and to the element at once.
    CTitledDrawing unnamed(&m_design);
    // The front part still describes a placement of a named definition, but the unnamed record is
    // put in place of the one it carried. The read must fail with the element left without a
    // definition and the cache empty.
    const std::string unnamedRecord = record.substr(0, nDefinitionAt) + Record(&unnamed, true);
    CTableElement b(&m_other, 30);
    EXPECT_TRUE(Read(b, unnamedRecord, true).IsFailure());
    EXPECT_EQ(b.GetDefinition(), nullptr);
    EXPECT_EQ(m_otherDesign.GetCopyCache(WD_KIND_TITLED_DRAWING)->GetNameCount(), 0);

    // A record cut anywhere is refused and caches nothing.
    for (size_t n = 0; n < record.size(); ++n) {
        // Every shorter length is tried, from no bytes to one byte less than the whole, so cuts
        // fall in the element's part as well as in the definition's. Each read uses a new element,
        // so none sees what an earlier one left.
        CTableElement cut(&m_other, 30);
        EXPECT_TRUE(Read(cut, record.substr(0, n), true).IsFailure()) << "cut at " << n;
    }
    EXPECT_EQ(m_otherDesign.GetCopyCache(WD_KIND_TITLED_DRAWING)->GetNameCount(), 0);
}

TEST_F(DefinitionServicesTest, AnOwnDefinitionIsReadAndDuplicatedAsItsOwnClass) {
    // The three definitions are built without a name, one for each class: a titled drawing with
    // one label, a drawing without labels and a container with one graphic element.
    LOGFONT font{};
    CStatus status;
    auto pTitled = std::make_unique<CTitledDrawing>(&m_design);
    pTitled->SetBounds(status, 0, 0, 60, 30);
    pTitled->AddLabel(status, "Value", 1, 2, 0, font, 0);
    std::unique_ptr<CDrawing> pDrawing = CDrawing::CreateOfKind(&m_design, CString(), WD_KIND_DRAWING75);
    pDrawing->SetBounds(status, 0, 0, 20, 10);
    auto pContainer = std::make_unique<CGraphicContainer>(&m_design, CString());
    pContainer->AppendElement(std::make_unique<CGraphicElement>(pContainer.get(), WD_KIND_GRAPHIC41,
                                                                std::vector<int32_t>{1, 2, 3, 4, 0, 0}));
    std::unique_ptr<CModelObject> definitions[] = {std::move(pTitled), std::move(pDrawing),
                                                   std::move(pContainer)};
    for (auto& pOwn : definitions) {
        SCOPED_TRACE(pOwn->Kind());
        CModelObject& own = *pOwn;
        // typeid on a reference gives the object's run-time class. A titled drawing read back as a
        // plain drawing would fail the comparison even if the bytes agreed.
        const std::type_info& type = typeid(own);
        auto* pLabelled = dynamic_cast<CDrawing*>(&own);
        // The cast gives null for the plain container, which has no labels. The expected numbers
        // of items are 1, 0 and 0.
        const size_t nLabels = pLabelled != nullptr ? static_cast<size_t>(pLabelled->GetLabelCount()) : 0;
        // The element takes over the definition, so the unique_ptr gives it up. The reference
        // taken before stays usable because the element keeps this very object and makes no copy.
        CTableElement* p = Place(m_page, pOwn.release());
        ASSERT_EQ(p->GetDefinition(), &own) << "an unnamed definition is the element's own";
        EXPECT_EQ(ItemNames(p).size(), nLabels);

        // With no name to look up, both layouts have to carry the definition itself. Each read
        // must give a separate object of the same class that writes the same bytes.
        for (bool bSecondLayout : {false, true}) {
            const std::string record = Record(p, bSecondLayout);
            CTableElement read(&m_page, 30);
            ASSERT_EQ(Read(read, record, bSecondLayout).GetCode(), 0u);
            ASSERT_NE(read.GetDefinition(), nullptr);
            EXPECT_NE(read.GetDefinition(), p->GetDefinition());
            CModelObject& readOwn = *read.GetDefinition();
            EXPECT_EQ(typeid(readOwn), type);
            EXPECT_EQ(Record(&read, bSecondLayout), record);
        }

        // The duplicate is a new object owned by the caller, hence the unique_ptr. The element
        // keeps its own definition, which is compared with the duplicate afterwards.
        std::unique_ptr<CModelObject> pDuplicate(p->GetDefinitionForCopy(status));
        ASSERT_NE(pDuplicate, nullptr);
        CModelObject& duplicate = *pDuplicate;
        EXPECT_EQ(typeid(duplicate), type);
        EXPECT_EQ(Record(pDuplicate.get(), true), Record(p->GetDefinition(), true));
    }
    // Neither placing, reading nor duplicating may put an unnamed definition into the design's
    // caches.
    for (int nKind : {WD_KIND_TITLED_DRAWING, WD_KIND_DRAWING75, WD_KIND_GRAPHIC_CONTAINER})
        EXPECT_EQ(m_design.GetCopyCache(nKind)->GetNameCount(), 0);
}

TEST_F(DefinitionServicesTest, AnUnnamedDefinitionSetLaterStaysTheElementsOwn) {
    auto* pFirst = new CGraphicContainer(&m_design, CString());
    CTableElement* p = Place(m_page, pFirst);
    auto* pSecond = new CGraphicContainer(&m_design, CString());
    CStatus status;
    p->SetDefinition(status, pSecond);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetDefinition(), pSecond);
    EXPECT_EQ(m_design.GetCopyCache(WD_KIND_GRAPHIC_CONTAINER)->GetNameCount(), 0);
    // SetDefinition does not delete the definition it replaces. The test does so, and only after
    // the element points to the new one; the second is handled the same way at the end.
    delete pFirst;

    // A named one is replaced by the document's copy.
    CModelObject* pSource = LibraryDefinition(WD_KIND_GRAPHIC_CONTAINER, "Logo");
    // The library keeps its object. The element gets the design's copy, found in the cache or made
    // now, so this definition must not be deleted with the others.
    p->SetDefinition(status, pSource);
    EXPECT_EQ(p->GetDefinition(), Cached(m_design, WD_KIND_GRAPHIC_CONTAINER, "Logo"));
    delete pSecond;
}

// Fixtures install services of their own and must put back what was there: in one process the
// tests that follow run with whatever the last fixture left.
TEST(InstalledServices, EveryTestStartsWithTheDatabasesDefinitionsAndTheDrawingsSignals) {
    // This test has no fixture, so it sees the globals as they are. Run alone it checks the values
    // at start-up; run after other tests it checks that their fixtures restored them. A fixture
    // that forgets to do so makes this one fail, not its own tests.
    const CDefinitionServices& now = CTableElement::DefinitionServices();
    const CDefinitionServices database = DatabaseDefinitionServices();
    EXPECT_EQ(now.pfnGetBounds, database.pfnGetBounds);
    EXPECT_EQ(now.pfnNewDefinition, database.pfnNewDefinition);
    EXPECT_EQ(now.pfnResolveExternal, database.pfnResolveExternal);
    EXPECT_EQ(now.pfnReadStoredDefinition, database.pfnReadStoredDefinition);
    EXPECT_NE(wd_signal::Services().pfnSlotCount, nullptr);
    // For net elements the expected state is the opposite: no function is installed here, so a
    // pointer left by another test shows up as a failure.
    EXPECT_EQ(CNetElement::DefinitionServices().pfnGetConnectionSignal, nullptr);
}
