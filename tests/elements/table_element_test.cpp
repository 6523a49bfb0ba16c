/*
 * Tests CTableElement on a page of an in-memory document: naming, placement, change recording, the
 * two record layouts and property lookup. The fixture replaces the static definition and block
 * services, so definitions made while loading or placing an element are CTestDefinition objects.
 * Record tests write an element to a CMemFile with Save or Save2, read it into another with Load
 * or Load2 and compare, or alter the bytes in between. The services, g_pShared, s_pRecordName and
 * s_nLive are shared by the whole process, so they are restored, cleared or compared with a count
 * taken beforehand.
 */
#include "page_test_fixture.h"

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/block_element.h"
#include "elements/blocks/table_element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A definition: a name, a bounding rectangle and a record of its own.
class CTestDefinition : public CModelObject {
public:
    CTestDefinition(CModelDocument* pDocument, int nKind, const CString& name = CString(), RECT rect = {})
        : CModelObject(TRUE), m_pDocument(pDocument), m_nKind(nKind), m_name(name), m_rect(rect) {
        // Counted here and in the destructor, so a test can see whether loading made a definition
        // and whether an element deleted its own.
        ++s_nLive;
    }
    ~CTestDefinition() override { --s_nLive; }
    int GetKind(CStatus& status) const override {
        status = 0;
        return m_nKind;
    }
    CString GetName(CStatus& status) const override {
        status = 0;
        return m_name;
    }
    CModelDocument* GetDocument(CStatus& status) override {
        status = 0;
        return m_pDocument;
    }
    // Both layouts use the same record, four 32-bit values in the order left, top, right, bottom.
    // Differences between the layouts therefore come from the element and not from its definition.
    void Save(CStatus& result, CFile* pStream) override { SaveRect(result, pStream); }
    void Save2(CStatus& result, CFile* pStream) override { SaveRect(result, pStream); }
    void Load(CStatus& result, CFile* pStream) override { LoadRect(result, pStream); }
    void Load2(CStatus& result, CFile* pStream) override { LoadRect(result, pStream); }

    CModelDocument* m_pDocument;
    int m_nKind;
    CString m_name;
    RECT m_rect;
    static inline int s_nLive = 0;

private:
    void SaveRect(CStatus& result, CFile* pStream) {
        result = wd_record::RunGuarded([&] {
            for (LONG v : {m_rect.left, m_rect.top, m_rect.right, m_rect.bottom})
                wd_record::WriteI32(pStream, v);
            return CStatus();
        });
    }
    void LoadRect(CStatus& result, CFile* pStream) {
        result = wd_record::RunGuarded([&] {
            // Reads in the order SaveRect writes; changing one list without the other would swap
            // the edges.
            for (LONG* p : {&m_rect.left, &m_rect.top, &m_rect.right, &m_rect.bottom})
                *p = wd_record::ReadI32(pStream);
            if (s_pRecordName != nullptr)
                m_name = s_pRecordName; // a definition whose own record carries a name
            return CStatus();
        });
    }

public:
    // While set, each definition loaded takes this name, although the stream holds just the
    // rectangle. Null leaves the name as constructed.
    static inline const char* s_pRecordName = nullptr;
};

// The one definition the resolver can find, compared by name; null makes each lookup fail. The
// test that sets it owns the object.
CTestDefinition* g_pShared = nullptr;

class TableElementTest : public ::testing::Test {
protected:
    // The saved copies are member initializers, so they are taken before the body installs
    // replacements.
    TableElementTest()
        : m_savedDefinitions(CTableElement::DefinitionServices()), m_owner(&m_document),
          m_page(&m_owner, "sheet") {
        CDefinitionServices services;
        // The cast is unchecked and relies on definitions being CTestDefinition, which is why the
        // service that makes containers is replaced below as well.
        services.pfnGetBounds = [](CModelObject* p, RECT& rect) {
            rect = static_cast<CTestDefinition*>(p)->m_rect;
        };
        services.pfnNewDefinition = [](CModelDocument* pDocument, int nKind) -> CModelObject* {
            return new CTestDefinition(pDocument, nKind);
        };
        // Reports status 0 even when it returns null, so noticing a missing definition is left to
        // the element that is loading.
        services.pfnResolveExternal = [](CModelDocument*, int, const CString&, const CString& name,
                                         CStatus& status) -> CModelObject* {
            status = 0;
            return g_pShared != nullptr && name == g_pShared->m_name ? g_pShared : nullptr;
        };
        CTableElement::InstallDefinitionServices(services);
        // The container that a kind-30 element placed without a definition gets is one of these
        // stand-ins too, so that every definition the services see is of this class.
        CBlockServices blocks = m_savedBlocks;
        // Just this entry changes; the copy keeps the other block services as they were.
        blocks.pfnNewContainer = [](CModelDocument* pDocument) -> CModelObject* {
            return new CTestDefinition(pDocument, 2);
        };
        CBlockElement::InstallBlockServices(blocks);
    }
    // The services are static and outlive the fixture, so a later test would otherwise run with
    // these replacements.
    ~TableElementTest() override {
        CBlockElement::InstallBlockServices(m_savedBlocks);
        CTableElement::InstallDefinitionServices(m_savedDefinitions);
        g_pShared = nullptr;
    }

    // Save or Save2, then a fresh element reads it back with Load or Load2.
    std::unique_ptr<CTableElement> RoundTrip(CTableElement& element, bool bSecond, CStatus& status) {
        CMemFile file;
        bSecond ? element.Save2(status, &file) : element.Save(status, &file);
        EXPECT_EQ(status.GetCode(), 0u);
        // Saving leaves the position at the end of the data, where a load would find nothing to
        // read.
        file.SeekToBegin();
        auto pBack = std::make_unique<CTableElement>(&m_page, 30);
        bSecond ? pBack->Load2(status, &file) : pBack->Load(status, &file);
        return pBack;
    }

    // Put back at the end, for the tests that run after this one in the same process.
    CDefinitionServices m_savedDefinitions;
    CBlockServices m_savedBlocks = CBlockElement::Services();
    // The order of these members matters: the document is built on the engine, the owner on the
    // document and the page on the owner, and they are destroyed in reverse.
    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:tables"};
    wd_test::CDocumentRefOwner m_owner;
    CDrawingPage m_page;
};

} // namespace

TEST_F(TableElementTest, NameIsTheIdUntilSet) {
    CTableElement element(&m_page, 7, "", nullptr, 30);
    CStatus status;
    EXPECT_STREQ(element.GetName(status), "7");
    element.SetName(status, "R1");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(element.GetName(status), "R1");
    EXPECT_EQ(element.GetNameAtom(), m_document.InternName("R1", status)) << "a name atom of the document";
    EXPECT_EQ(element.GetPlacement(), WD_DEFAULT_DISPLAY_BYTE);
}

TEST_F(TableElementTest, BoundsAndAnchorsFollowThePlacement) {
    // A definition 100 wide and 40 high at the origin, so width and height can be told apart in
    // each result below.
    auto* pDefinition = new CTestDefinition(&m_document, 2, "", RECT{0, 0, 100, 40});
    CTableElement element(&m_page, 1, "", pDefinition, 30);
    CStatus status;
    RECT frame = element.GetFrame(status);
    EXPECT_EQ(frame.right, 100);
    EXPECT_EQ(frame.bottom, 40);
    element.SetPosition(status, 10, 20);
    // Points are turned or mirrored within the 100 by 40 box and then moved by 10, 20. Mirrored, x
    // = 0 becomes 100, giving 110. Turned by orientation 3 the box is 40 wide, so its top-left
    // corner lands on the right at 10 + 40 = 50, 20.
    struct Case {
        int orientation, mirrored;
        POINT in, out;
    } cases[] = {{1, 0, {100, 0}, {10, 20}},
                 {0, 1, {0, 5}, {110, 25}},
                 {2, 0, {0, 0}, {110, 60}},
                 {0, 0, {3, 4}, {13, 24}},
                 {3, 0, {0, 0}, {50, 20}}};
    for (const Case& c : cases) {
        element.SetOrientation(status, c.orientation);
        element.SetMirrored(status, c.mirrored);
        POINT p = element.GetAnchor(c.in.x, c.in.y, status);
        EXPECT_EQ(p.x, c.out.x) << c.orientation << "/" << c.mirrored;
        EXPECT_EQ(p.y, c.out.y) << c.orientation << "/" << c.mirrored;
    }
    element.SetMirrored(status, 0);
    // A quarter turn either way swaps the definition's width and height.
    for (int nOrientation : {0, 1, 2, 3}) {
        element.SetOrientation(status, nOrientation);
        RECT bounds = element.GetBounds(status);
        // Odd orientations are the quarter turns: the right edge is then 10 + 40 = 50 and the
        // bottom 20 + 100 = 120.
        const bool bTurned = nOrientation % 2 != 0;
        EXPECT_EQ(bounds.left, 10) << nOrientation;
        EXPECT_EQ(bounds.top, 20) << nOrientation;
        EXPECT_EQ(bounds.right, bTurned ? 50 : 110) << nOrientation;
        EXPECT_EQ(bounds.bottom, bTurned ? 120 : 60) << nOrientation;
    }
    element.SetOrientation(status, 1);
    // 0x1FF has a ninth bit set, which must be dropped instead of spilling into the orientation.
    element.SetDisplayByte(status, 0x1FF);
    EXPECT_EQ(element.GetDisplayByte(), 0xFF);
    EXPECT_EQ(element.GetOrientation(), 1) << "the display byte keeps to bits 0-7";
}

TEST_F(TableElementTest, SettersRecordWithTheCaptureFirst) {
    CStatus status;
    // Passing no definition goes through the installed container service. Position and orientation
    // are applied during placement, as the checks below show.
    CModelObject* p = m_page.AddBlockElement(status, nullptr, 5, 6, 1, 30);
    ASSERT_NE(p, nullptr);
    auto* pElement = static_cast<CTableElement*>(p);
    EXPECT_EQ(pElement->GetX(), 5);
    EXPECT_EQ(pElement->GetOrientation(), 1);
    EXPECT_EQ(pElement->GetElementId(), 1);
    // The session has to be open before the move, because the capture examined below belongs to
    // it.
    CEditSession::Begin(&m_page, status);
    pElement->MoveBy(status, 1, 1);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(p));
    CEditSession::End(&m_page, status);

    m_owner.ClearModified();
    CTableElement other(&m_page, 9, "", nullptr, 30);
    CPropertyItem* pItem = other.AddPropertyItem(status, "Value", 1, 2, 0, LOGFONT{}, 0);
    // Cleared again after the item is added, so that a modified page below can come only from the
    // removal.
    m_owner.ClearModified();
    pElement->RemovePropertyItem(status, pItem);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_FALSE(m_page.IsModified()) << "no change notice for an item of another element";
    other.RemovePropertyItem(status, pItem);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_TRUE(m_page.IsModified());
}

TEST_F(TableElementTest, RecordsRoundTripInBothLayoutsWithAnOwnDefinition) {
    for (bool bSecond : {false, true}) {
        // A definition without a name goes into the record itself instead of being looked up. The
        // negative left and top show that signs survive.
        auto* pDefinition = new CTestDefinition(&m_document, 2, "", RECT{-5, -6, 70, 80});
        CTableElement element(&m_page, 42, "U9", pDefinition, 54);
        CStatus status;
        element.SetPosition(status, -300, 400);
        element.SetOrientation(status, 3);
        element.SetMirrored(status, 1);
        element.AddPropertyItem(status, "Value", 3, 4, 1, LOGFONT{}, 2);
        element.AddUserProperty("Tol", "5%", status);
        // Taken after the element's own definition exists, so the load must raise it by exactly
        // one.
        int nLive = CTestDefinition::s_nLive;
        auto pBack = RoundTrip(element, bSecond, status);
        ASSERT_EQ(status.GetCode(), 0u) << bSecond;
        EXPECT_EQ(CTestDefinition::s_nLive, nLive + 1) << "a new definition of the stored kind";
        EXPECT_STREQ(pBack->GetName(status), "U9");
        EXPECT_EQ(pBack->Kind(), 54);
        EXPECT_EQ(pBack->GetElementId(), 42);
        EXPECT_EQ(pBack->GetX(), -300);
        EXPECT_EQ(pBack->GetPlacement(), element.GetPlacement());
        EXPECT_EQ(pBack->GetFrame(status).left, -5);
        EXPECT_EQ(pBack->GetPropertyItems().GetSize(), 1);
        auto* pBackDefinition = static_cast<CTestDefinition*>(pBack->GetDefinition());
        ASSERT_NE(pBackDefinition, nullptr);
        EXPECT_EQ(pBackDefinition->m_rect.bottom, 80);
        EXPECT_STREQ(pBack->GetUserPropertyText("Tol", status), "5%");
    }
}

TEST_F(TableElementTest, AnOwnDefinitionIsOwnedWhateverItsRecordCallsIt) {
    const int nLive = CTestDefinition::s_nLive;
    for (bool bSecond : {false, true}) {
        // Nameless when saved, so the first record embeds the definition.
        CTableElement element(&m_page, 7, "U1", new CTestDefinition(&m_document, 2, "", RECT{1, 2, 3, 4}),
                              54);
        // Set before the load, so the definition read back is called BODY. If a name alone made it
        // shared, the second save would write a reference, and the resolver, with g_pShared null,
        // could not find it.
        CTestDefinition::s_pRecordName = "BODY";
        CStatus status;
        auto pBack = RoundTrip(element, bSecond, status);
        ASSERT_EQ(status.GetCode(), 0u) << bSecond;
        ASSERT_STREQ(pBack->GetDefinition()->GetName(status), "BODY");
        // Saved again, the record still carries the definition itself and loads.
        auto pAgain = RoundTrip(*pBack, bSecond, status);
        // The name is static and would otherwise rename definitions loaded in the next pass and in
        // later tests.
        CTestDefinition::s_pRecordName = nullptr;
        ASSERT_EQ(status.GetCode(), 0u) << bSecond;
        EXPECT_EQ(static_cast<CTestDefinition*>(pAgain->GetDefinition())->m_rect.right, 3);
    }
    EXPECT_EQ(CTestDefinition::s_nLive, nLive) << "each element deleted its own definition";
}

TEST_F(TableElementTest, ABlockOfAKindTheClassCannotBeIsDamaged) {
    // The id serves as a marker: stored low byte first it reads 44 33 22 11, which the search
    // below finds in the record.
    CTableElement element(&m_page, 0x11223344, "U2", new CTestDefinition(&m_document, 2), 54);
    CMemFile file;
    CStatus status;
    element.Save2(status, &file);
    const ULONGLONG nLength = file.GetLength();
    // Detach hands the buffer to the caller, so it is copied and then released with free.
    BYTE* pBytes = file.Detach();
    const std::vector<BYTE> record(pBytes, pBytes + nLength);
    std::free(pBytes);
    const BYTE id[] = {0x44, 0x33, 0x22, 0x11};
    const size_t nKindAt =
        static_cast<size_t>(std::search(record.begin(), record.end(), id, id + 4) - record.begin()) + 18;
    // Confirms the offset before any byte is changed. If the marker were not found, at() would
    // throw instead of reading past the end.
    ASSERT_EQ(record.at(nKindAt), 54);
    // Only 30 and 54 load, and the element takes over the stored kind; the other four values
    // around and between them are refused as a bad record.
    for (BYTE nKind : {BYTE{30}, BYTE{54}, BYTE{0}, BYTE{23}, BYTE{55}, BYTE{84}}) {
        std::vector<BYTE> bytes = record;
        bytes[nKindAt] = nKind;
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        auto pBack = std::make_unique<CTableElement>(&m_page, 30);
        pBack->Load2(status, &in);
        if (nKind == 30 || nKind == 54) {
            EXPECT_EQ(status.GetCode(), 0u) << int(nKind);
            EXPECT_EQ(pBack->Kind(), nKind);
        } else {
            EXPECT_EQ(status.GetCode(), WD_E_BAD_RECORD) << int(nKind);
        }
    }
}

TEST_F(TableElementTest, NamedDefinitionsAreResolvedInTheDocument) {
    // Declared before the elements that point to it, so it outlives them. Having a name, it is
    // saved as a reference, and the load must return this very object and not a copy.
    CTestDefinition shared(&m_document, 24, "RES", RECT{0, 0, 10, 10});
    CTableElement element(&m_page, 3, "", &shared, 30);
    CStatus status;
    g_pShared = &shared;
    auto pBack = RoundTrip(element, false, status);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pBack->GetDefinition(), &shared);
    g_pShared = nullptr;
    pBack = RoundTrip(element, false, status);
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL) << "a definition the document cannot find";
}

// Counts and indexes come from outside files: a negative or oversized one is a damaged record, and
// the reserved bytes never reach a field.
TEST_F(TableElementTest, DamagedRecordsAreRefused) {
    CTableElement element(&m_page, 5, "X", new CTestDefinition(&m_document, 2), 30);
    CStatus status;
    CMemFile file;
    element.Save(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);
    ULONGLONG n = file.GetLength();
    BYTE* pBytes = file.Detach();
    std::vector<BYTE> record(pBytes, pBytes + n);
    std::free(pBytes);
    // Base part: kind byte and user-property count (3 bytes); then the two indexes, 4 reserved
    // bytes, the definition's name (2 + 1 bytes), the 20-byte block, the item count.
    const size_t nReserved = 3 + 4, nBlockReserved = 3 + 8 + 3 + 19, nCount = 3 + 8 + 3 + 20;
    // Returns the status code with the element id, so a test can see both that a record loaded and
    // that the id came through intact.
    auto load = [&](std::vector<BYTE> bytes) {
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CTableElement back(&m_page, 30);
        CStatus s;
        back.Load(s, &in);
        return std::make_pair(s.GetCode(), back.GetElementId());
    };
    std::vector<BYTE> reserved = record;
    reserved[nReserved] = 0x55;
    reserved[nBlockReserved] = 0x77;
    EXPECT_EQ(load(reserved), std::make_pair(0u, 5));

    // The two bytes are written low byte first: FF FF is -1, 00 10 is 4096 items and 00 40 is
    // index 16384.
    struct Case {
        const char* what;
        size_t offset;
        BYTE lo, hi;
    } cases[] = {{"negative count", nCount, 0xFF, 0xFF},
                 {"count beyond the record", nCount, 0x00, 0x10},
                 {"name index never given", 3, 0x00, 0x40}};
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = record;
        bytes[c.offset] = c.lo;
        bytes[c.offset + 1] = c.hi;
        EXPECT_EQ(load(bytes).first, WD_E_BAD_RECORD) << c.what;
    }
    // Tries each shorter length, from an empty file to one byte missing. All of them must report a
    // cut record, which keeps truncation apart from damaged values.
    for (size_t cut = 0; cut < record.size(); ++cut) {
        std::vector<BYTE> bytes(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(load(bytes).first, WD_E_RECORD_CUT) << "cut at " << cut;
    }
}

TEST_F(TableElementTest, SecondLayoutInternsTheNameOnlyWhenAsked) {
    CTableElement element(&m_page, 5, "Kept", new CTestDefinition(&m_document, 2), 30);
    CStatus status;
    CMemFile file;
    element.Save2(status, &file);
    file.SeekToBegin();
    CTableElement back(&m_page, 1, "Old", nullptr, 30);
    // With FALSE the load succeeds but leaves the name alone, so the element keeps Old although
    // the record says Kept.
    back.Load2(status, &file, FALSE);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(back.GetName(status), "Old");
}

// The position rows go through the position setter: the change is recorded with the page's
// capture before the element moves, and the other coordinate stays.
TEST_F(TableElementTest, PositionPropertiesRecordTheChange) {
    CStatus status;
    auto* pElement = static_cast<CTableElement*>(m_page.AddBlockElement(status, nullptr, 5, 6, 0, 54));
    ASSERT_NE(pElement, nullptr);
    CEditSession::Begin(&m_page, status);
    // The text is turned into a number and set through the position; Y must still be 6 afterwards.
    pElement->SetPropertyText(status, "Position X", "40");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pElement->GetX(), 40);
    EXPECT_EQ(pElement->GetY(), 6);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(pElement));
    pElement->SetPropertyText(status, "Position Y", "-7");
    EXPECT_EQ(pElement->GetY(), -7);
    pElement->SetPropertyText(status, "Mirrored", "1");
    EXPECT_EQ(pElement->IsMirrored(), 1);
    // The text is taken from the enumeration's own value names, so the test does not depend on
    // their wording.
    pElement->SetPropertyText(status, "Orientation", wd_test::EnumValueName(WD_TYPE_ENUM12, 2));
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pElement->GetOrientation(), 2);
    EXPECT_STREQ(pElement->GetPropertyText("Position X", status), "40");
    CEditSession::End(&m_page, status);
}

// A user property's text is the element's own, else its built-in row's, else its definition's.
TEST_F(TableElementTest, AUserPropertyTextIsTheElementsThenItsRowsThenItsDefinitions) {
    auto* pDefinition = new CTestDefinition(&m_document, 2);
    CStatus status;
    pDefinition->AddUserProperty("Tol", "10%", status);
    pDefinition->AddUserProperty("Part", "R-0603", status);
    // Has the same name as a built-in row. The element's row wins, so the lookup below gives R4
    // and never this text.
    pDefinition->AddUserProperty("Name", "shadowed", status);
    CTableElement element(&m_page, 4, "R4", pDefinition, 30);
    element.AddUserProperty("Tol", "1%", status);
    for (const auto& [name, text] :
         {std::pair{"Tol", "1%"}, std::pair{"Name", "R4"}, std::pair{"Part", "R-0603"}}) {
        EXPECT_STREQ(element.GetUserPropertyText(name, status), text) << name;
        EXPECT_EQ(status.GetCode(), 0u) << name;
    }
    // An unknown name gives empty text and also a failure status, which tells it apart from a
    // property whose text is empty.
    EXPECT_STREQ(element.GetUserPropertyText("Missing", status), "");
    EXPECT_TRUE(status.IsFailure());
}

TEST_F(TableElementTest, ThePropertyItemIteratorGivesTheItemsInOrderThenEnds) {
    CTableElement element(&m_page, 4, "R4", new CTestDefinition(&m_document, 2), 30);
    CStatus status;
    CPropertyItem* pFirst = element.AddPropertyItem(status, "Value", 0, 0, 0, LOGFONT{}, 0);
    CPropertyItem* pSecond = element.AddPropertyItem(status, "Part", 0, 10, 0, LOGFONT{}, 0);
    // The caller owns the iterator, hence the unique_ptr.
    std::unique_ptr<CDbIterator> pIter(element.CreatePropertyItemIterator(status));
    ASSERT_NE(pIter, nullptr);
    EXPECT_EQ(pIter->Next(status), pFirst);
    EXPECT_EQ(pIter->Next(status), pSecond);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pIter->Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}

TEST_F(TableElementTest, EnumerationDeliversEachNameOnceTheElementsFirst) {
    auto* pDefinition = new CTestDefinition(&m_document, 2);
    CStatus status;
    pDefinition->AddUserProperty("Tol", "10%", status);
    pDefinition->AddUserProperty("Part", "R-0603", status);
    CTableElement element(&m_page, 4, "R4", pDefinition, 30);
    element.AddUserProperty("Tol", "1%", status);
    std::unique_ptr<CPropertyEnumerator> pEnum(element.CreatePropertyEnumerator(status));
    std::map<std::string, std::pair<std::string, BOOL>> seen;
    std::vector<std::string> order;
    CString name, value;
    int nType = 0;
    BOOL bSettable = FALSE, bUser = FALSE;
    // Next returns a status and fills the arguments; 0 means that a property was delivered. The
    // call after the loop shows that the end is reported again.
    while (pEnum->Next(name, value, nType, bSettable, bUser) == 0) {
        // Tol exists on both the element and the definition, so a second delivery would show up
        // here, before the map entry is overwritten.
        EXPECT_EQ(seen.count(std::string(name)), 0u) << name;
        seen[std::string(name)] = {std::string(value), bUser};
        order.push_back(std::string(name));
    }
    EXPECT_EQ(pEnum->Next(name, value, nType, bSettable, bUser).GetCode(), WD_E_END_OF_ITERATION);
    EXPECT_EQ(seen["Tol"].first, "1%");
    EXPECT_EQ(seen["Part"].first, "R-0603");
    EXPECT_EQ(seen["Name"].first, "R4");
    EXPECT_FALSE(seen["Name"].second);
    // Position X can be read by name but is not a listed row, so the enumeration leaves it out.
    EXPECT_EQ(seen.count("Position X"), 0u) << "rows not listed stay out";
    ASSERT_FALSE(order.empty());
    // The element's own properties come first and the definition's last, with the built-in rows
    // such as Name between them.
    EXPECT_EQ(order.front(), "Tol");
    EXPECT_EQ(order.back(), "Part");
}
