// Net elements (kinds 23, 37, 38, 77, 78) and document information elements (kind 65) on a real
// drawing page: creation, placement and attach points, renames, records in both layouts, copies
// and the edit capture's revert and redo.
#include "page_test_fixture.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/kind65_element.h"
#include "elements/blocks/net_element.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A definition: a name, bounds and a connection signal, with a record of its own.
class CSymbol : public CModelObject {
public:
    // The bounds and the anchor are in the symbol's own coordinates; an element adds its position
    // and turns them. The document is only pointed to, not owned.
    CSymbol(CModelDocument* pDocument, const CString& name, RECT rect, POINT anchor, int32_t nType)
        : CModelObject(TRUE), m_pDocument(pDocument), m_name(name), m_rect(rect), m_anchor(anchor),
          m_nType(nType) {
        // Counted here and taken back in the destructor, so a test can see whether a failed copy
        // left a symbol behind or deleted one too many.
        ++s_nLive;
    }
    ~CSymbol() override { --s_nLive; }
    // The symbol passes for a drawing by its kind, though it is no CDrawing. Code that goes by the
    // kind and casts to CDrawing must not meet it.
    int GetKind(CStatus& status) const override {
        status = 0;
        return WD_KIND_DRAWING33;
    }
    CString GetName(CStatus& status) const override {
        status = 0;
        return m_name;
    }
    CModelDocument* GetDocument(CStatus& status) override {
        status = 0;
        return m_pDocument;
    }
    // Both layouts write the same bytes for the symbol, so differences between an element's two
    // records come from the element itself.
    void Save(CStatus& result, CFile* pStream) override { Write(result, pStream); }
    void Save2(CStatus& result, CFile* pStream) override { Write(result, pStream); }
    void Load(CStatus& result, CFile* pStream) override { Read(result, pStream); }
    void Load2(CStatus& result, CFile* pStream) override { Read(result, pStream); }

    CModelDocument* m_pDocument;
    CString m_name;
    RECT m_rect;
    POINT m_anchor;
    int32_t m_nType;
    static inline int s_nLive = 0;

private:
    // The name, then seven 32-bit numbers: the four sides, the anchor and the type. Read takes
    // them in the same order, and the two must change together.
    void Write(CStatus& result, CFile* pStream) {
        // The lambda itself returns nothing but success, so a stream that fails on the way has to
        // show in what RunGuarded returns.
        result = wd_record::RunGuarded([&] {
            wd_record::WriteString(pStream, m_name);
            for (LONG v : {m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, m_anchor.x, m_anchor.y})
                wd_record::WriteI32(pStream, v);
            wd_record::WriteI32(pStream, m_nType);
            return CStatus();
        });
    }
    void Read(CStatus& result, CFile* pStream) {
        // A failure part way leaves the fields read so far changed. The document is not part of
        // the record and stays as the constructor set it.
        result = wd_record::RunGuarded([&] {
            wd_record::ReadString(pStream, m_name);
            for (LONG* p :
                 {&m_rect.left, &m_rect.top, &m_rect.right, &m_rect.bottom, &m_anchor.x, &m_anchor.y})
                *p = wd_record::ReadI32(pStream);
            m_nType = wd_record::ReadI32(pStream);
            return CStatus();
        });
    }
};

// The named definitions the document holds.
std::vector<CSymbol*> g_symbols;

// The first symbol with exactly this name, or null. The list is filled by the fixture's
// constructor and emptied by its destructor, so its pointers hold for the length of one test.
CSymbol* SymbolNamed(const CString& name) {
    for (CSymbol* p : g_symbols)
        if (p->m_name == name)
            return p;
    return nullptr;
}

// The container that holds the page: its document, name and entry stamps.
class CSheetFile : public wd_test::CTestOwner {
public:
    explicit CSheetFile(CModelDocument* pDocument) : m_pDocument(pDocument) {}
    // The pages reach their document through this call, so the owner must outlive them.
    CModelDocument* GetOwnerDocument(CStatus& status) override {
        status = 0;
        return m_pDocument;
    }
    CString GetContainerName(CStatus& status) const override {
        status = 0;
        return "Power sheets";
    }
    // The stamps 1000 and 2000 differ from each other and from those the tests give a page, so a
    // value taken from the wrong place shows.
    CTime GetContainerCreated(CStatus& status) const override {
        status = 0;
        return CTime(1000);
    }
    CTime GetContainerModified(CStatus& status) const override {
        status = 0;
        return CTime(2000);
    }
    CModelDocument* m_pDocument;
};

// Nets by name; records every name registered, with the element.
class CNameConnectivity : public CPageConnectivity {
public:
    // An exact match on the name; the page is ignored, so a net entered here is found from both
    // pages. A missing name gives null together with WD_E_NOT_FOUND.
    CGraphicItem* FindByName(CDrawingPage*, LPCSTR lpszName, CStatus& status) override {
        auto it = m_nets.find(lpszName);
        status = it != m_nets.end() ? 0 : WD_E_NOT_FOUND;
        return it != m_nets.end() ? it->second : nullptr;
    }
    // Notes the call and hands the item back as it came. Nothing is added to m_nets, so a
    // registered name is still not found by FindByName.
    CGraphicItem* RegisterConnectionName(CDrawingPage*, CGraphicItem* pItem, LPCSTR lpszName,
                                         CModelObject*) override {
        m_registered.emplace_back(lpszName, pItem);
        return pItem;
    }
    // A range name gets the bus type of item and a plain name the other. The new item belongs to
    // m_made; callers get a bare pointer that lasts as long as this object.
    CGraphicItem* NewConnectionItem(CDrawingPage* pPage, BOOL bRange) override {
        m_made.push_back(bRange ? std::unique_ptr<CGraphicItem>(new CGraphicItemB(pPage, 9))
                                : std::unique_ptr<CGraphicItem>(new CGraphicItemA(pPage, 9)));
        return m_made.back().get();
    }
    // Reports success without linking anything: neither the wire's list nor the element's link
    // changes, so tests that need a link set both sides by hand.
    BOOL AttachElement23(CDrawingPage*, CPolylineElement* pTarget, CModelObject*) override {
        m_attachedTo.push_back(pTarget);
        return TRUE;
    }
    // Kinds 37 and 38 go through the call for kind 23, so m_attachedTo holds the targets of all
    // three in the order of the calls.
    BOOL AttachElement37(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* p) override {
        return AttachElement23(pPage, pTarget, p);
    }
    BOOL AttachElement38(CDrawingPage* pPage, CPolylineElement* pTarget, CModelObject* p) override {
        return AttachElement23(pPage, pTarget, p);
    }
    // Notes the point alone. A test can thus tell an element joined by its position from one
    // joined to a wire.
    void ConnectAtPoint(CDrawingPage*, CModelObject*, int32_t x, int32_t y) override {
        m_connectedAt.push_back(POINT{x, y});
    }
    void BindRangeName(CDrawingPage*, CModelObject*, CGraphicItem* pItem, LPCSTR lpszName) override {
        m_bound.emplace_back(lpszName, pItem);
    }
    // The items are not owned. Tests enter the addresses of their own local variables, so an entry
    // must not be looked up after its test body ends.
    std::map<std::string, CGraphicItem*> m_nets;
    std::vector<std::pair<std::string, CGraphicItem*>> m_registered;
    std::vector<std::unique_ptr<CGraphicItem>> m_made;
    std::vector<CPolylineElement*> m_attachedTo;
    std::vector<POINT> m_connectedAt;
    std::vector<std::pair<std::string, CGraphicItem*>> m_bound;
};

// The definition services and the connectivity are shared by the whole process. The fixture
// installs its own for each test and undoes that at the end, which keeps tests independent of
// their order.
class NetElementTest : public ::testing::Test {
protected:
    // The services in place are saved in the initialiser list, before the body replaces them.
    NetElementTest()
        : m_savedDefinitions(CTableElement::DefinitionServices()),
          m_savedNetDefinitions(CNetElement::DefinitionServices()) {
        page.GetPointIndex().SetBounds({0, 0, 10000, 8000});
        other.GetPointIndex().SetBounds({0, 0, 10000, 8000});
        // The symbols are members and already built when the body runs, so their addresses can be
        // taken here.
        g_symbols = {&gnd, &port};
        CDefinitionServices services;
        // The rectangle is left as the caller set it when the definition is null or is not a
        // CSymbol.
        services.pfnGetBounds = [](CModelObject* p, RECT& rect) {
            if (auto* pSymbol = dynamic_cast<CSymbol*>(p))
                rect = pSymbol->m_rect;
        };
        // A blank symbol on the heap, with no fields set beyond the document. It counts as live
        // until whoever received it deletes it.
        services.pfnNewDefinition = [](CModelDocument* pDocument, int) -> CModelObject* {
            return new CSymbol(pDocument, "", {}, {}, 0);
        };
        // The last name alone decides. An unknown name gives null with a status of success, so the
        // pointer has to be tested as well.
        services.pfnResolveExternal = [](CModelDocument*, int, const CString&, const CString& name,
                                         CStatus& status) -> CModelObject* {
            status = 0;
            return SymbolNamed(name);
        };
        // The record is read into a temporary to move the stream past it and learn the name; the
        // result is the fixture's shared symbol of that name. A loaded element therefore has the
        // very same definition pointer as its source.
        services.pfnReadStoredDefinition = [](CModelDocument* pDocument, CFile* pStream,
                                              CStatus& status) -> CModelObject* {
            CSymbol read(pDocument, "", {}, {}, 0);
            read.Load2(status, pStream);
            return status.IsFailure() ? nullptr : SymbolNamed(read.m_name);
        };
        CTableElement::InstallDefinitionServices(services);
        // The cast is unchecked: while this service is installed, the definition of a connector
        // must be a CSymbol. The test that uses a real CDrawing takes the service out first.
        CNetElement::InstallDefinitionServices({[](CModelObject* p, POINT& anchor, int32_t& nType) {
            auto* pSymbol = static_cast<CSymbol*>(p);
            anchor = pSymbol->m_anchor;
            nType = pSymbol->m_nType;
            return true;
        }});
        CPageConnectivity::Install(&connectivity);
    }
    // The body runs before the members are destroyed, so the connectivity is taken out while it
    // still exists and the pages go without calling into it.
    ~NetElementTest() override {
        CPageConnectivity::Install(nullptr);
        CNetElement::InstallDefinitionServices(m_savedNetDefinitions);
        CTableElement::InstallDefinitionServices(m_savedDefinitions);
        g_symbols.clear();
    }

    // Put back at the end, for the tests that run after this one in the same process.
    CDefinitionServices m_savedDefinitions;
    CNetDefinitionServices m_savedNetDefinitions;

    // Kind 23 gets the GND symbol and the others PORT, whose anchors differ. A kind not listed
    // makes nothing and gives null. Without a page given, the element goes on the first one.
    CNetElement* Place(int nKind, const CString& name, int32_t x, int32_t y, int nOrientation = 0,
                       int nMirrored = 0, CDrawingPage* pPage = nullptr) {
        CDrawingPage& p = pPage != nullptr ? *pPage : page;
        CStatus status;
        CModelObject* pElement = nullptr;
        switch (nKind) {
        case 23:
            pElement = p.AddKind23Element(status, name, &gnd, x, y, nOrientation, nMirrored);
            break;
        case 37:
            pElement = p.AddKind37Element(status, name, &port, x, y, nOrientation, nMirrored);
            break;
        case 38:
            pElement = p.AddKind38Element(status, name, &port, x, y, nOrientation, nMirrored);
            break;
        case 77:
            // Kind 77 alone takes three texts; GetText counts them from 0, so "third" is text 2.
            pElement = p.AddKind77Element(status, name, "first", "second", "third", &port, x, y, nOrientation,
                                          nMirrored);
            break;
        case 78:
            pElement = p.AddKind78Element(status, name, &port, x, y, nOrientation, nMirrored);
            break;
        default:
            break;
        }
        EXPECT_EQ(status.GetCode(), 0u) << nKind;
        return static_cast<CNetElement*>(pElement);
    }
    // What the point index holds at the point.
    std::vector<CModelObject*> At(CDrawingPage& p, POINT pt) {
        std::vector<CModelObject*> objects;
        // No node at the point gives an empty list. The node's order is kept, because one test
        // depends on who stands first.
        if (CPointNode* pNode = p.GetPointIndex().FindPoint(pt.x, pt.y))
            for (int i = 0; i < pNode->GetCount(); ++i)
                objects.push_back(static_cast<CModelObject*>(pNode->GetAt(i)));
        return objects;
    }
    static CShortPtrArray& LinkListOf(CPolylineElement* p, int nKind) {
        return nKind == 23   ? p->GetKind23Elements()
               : nKind == 37 ? p->GetKind37Elements()
                             : p->GetKind38Elements();
    }
    // Counts objects, not points: two elements on one point add 2. It finds strays that a look at
    // a known point would miss.
    static int IndexedObjects(CDrawingPage& p) {
        // Half the limits keep the width in range: 1073741823 minus -1073741824 is 2147483647, the
        // largest int. The full limits would overflow when subtracted.
        CQuadPointIter it(&p.GetPointIndex(), RECT{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2});
        CStatus status;
        int n = 0;
        while (CPointNode* pNode = it.Next(status))
            n += pNode->GetCount();
        return n;
    }
    // The bytes of one element in the chosen layout, so that two elements can be compared whole,
    // without a getter for each field.
    static Bytes Record(CModelObject* p, bool bSecond) {
        CMemFile file;
        CStatus status;
        bSecond ? p->Save2(status, &file) : p->Save(status, &file);
        EXPECT_EQ(status.GetCode(), 0u);
        // The length is taken before Detach, which hands over the buffer and leaves the file
        // empty.
        ULONGLONG n = file.GetLength();
        BYTE* pBytes = file.Detach();
        Bytes bytes(pBytes, pBytes + n);
        // After Detach the buffer belongs to the caller. CMemFile allocates with the C runtime, so
        // it is released with free and not with delete.
        std::free(pBytes);
        return bytes;
    }
    // An element without an id, name or definition, and on no list of the page. A kind that is not
    // listed becomes kind 65.
    static std::unique_ptr<CTableElement> NewReader(CDrawingPage* pPage, int nKind) {
        switch (nKind) {
        case 23:
            return std::make_unique<CKind23NetElement>(pPage);
        case 37:
            return std::make_unique<CKind37NetElement>(pPage);
        case 38:
            return std::make_unique<CKind38NetElement>(pPage);
        case 77:
            return std::make_unique<CKind77NetElement>(pPage);
        case 78:
            return std::make_unique<CKind78NetElement>(pPage);
        default:
            return std::make_unique<CKind65Element>(pPage);
        }
    }
    // A reader of the kind on the page loads the bytes.
    std::unique_ptr<CTableElement> Load(CDrawingPage* pPage, int nKind, Bytes bytes, bool bSecond,
                                        CStatus& status) {
        auto pElement = NewReader(pPage, nKind);
        // The file reads straight from the vector and does not own it. The bytes were passed by
        // value, so they stay put until the load is done.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        bSecond ? pElement->Load2(status, &file) : pElement->Load(status, &file);
        // The element is returned after a failed load too, so that tests can look at what the
        // failure left. It was never put on the page's list; the caller's pointer owns it.
        return pElement;
    }

    // The order of these members matters: each uses those above it, and they are destroyed from
    // the bottom up, pages before their owner, symbols and document.
    CModelEngine engine;
    CModelDocument document{&engine, "mem:nets"};
    // The definitions outlive the pages. A 40 x 20 symbol connected at the middle of its left edge.
    CSymbol gnd{&document, "GND", {0, 0, 40, 20}, {0, 10}, 5};
    // 30 x 10 and connected at the middle of its right edge. The anchor is off centre, so a turn
    // or a mirror moves the attach point.
    CSymbol port{&document, "PORT", {0, 0, 30, 10}, {30, 5}, 0};
    // One owner for both pages means one id counter: a copy on the second page continues the
    // numbers of the first.
    CSheetFile owner{&document};
    CDrawingPage page{&owner, "Sheet 1"};
    CDrawingPage other{&owner, "Sheet 2"};
    CNameConnectivity connectivity;
};

} // namespace

// --- Creation and placement ---

TEST_F(NetElementTest, ConnectorsAreMadeAtTheirAttachPointAndOthersAreNot) {
    CStatus status;
    // GND's anchor (0, 10) added to the position (100, 200) gives the attach point (100, 210).
    auto* p23 = static_cast<CKind23NetElement*>(Place(23, "VCC", 100, 200));
    ASSERT_NE(p23, nullptr);
    EXPECT_EQ(p23->GetElementId(), 1) << "the owner's counter";
    EXPECT_EQ(p23->GetTypedValue(), 5) << "the definition's connection signal's type";
    EXPECT_EQ(p23->GetAttachPoint().x, 100);
    EXPECT_EQ(p23->GetAttachPoint().y, 210);
    EXPECT_EQ(At(page, {100, 210}), std::vector<CModelObject*>{p23});
    EXPECT_EQ(p23->GetRangeFlag(), 0);

    // The brackets in the name set the range flag. At orientation 1 the attach point is (505,
    // 500), but the test asks the element for it, as the turning is tested elsewhere.
    CNetElement* p37 = Place(37, "D[0:7]", 500, 500, 1);
    EXPECT_EQ(p37->GetRangeFlag(), 1);
    EXPECT_EQ(At(page, p37->GetAttachPoint()), std::vector<CModelObject*>{p37});
    // Kinds 77 and 78 stay off the point index.
    CNetElement* p77 = Place(77, "T", 1000, 1000);
    // Kind 78 takes an empty name, which the three connector kinds refuse below.
    Place(78, "", 2000, 2000);
    EXPECT_FALSE(p77->IsAttached());
    // One for kind 23 and one for kind 37; the four elements made so far add no others.
    EXPECT_EQ(IndexedObjects(page), 2);
    EXPECT_STREQ(static_cast<CKind77NetElement*>(p77)->GetText(2), "third");

    for (int nKind : {23, 37, 38}) {
        CModelObject* pNone = nKind == 23   ? page.AddKind23Element(status, "", &gnd, 0, 0, 0, 0)
                              : nKind == 37 ? page.AddKind37Element(status, "", &gnd, 0, 0, 0, 0)
                                            : page.AddKind38Element(status, "", &gnd, 0, 0, 0, 0);
        EXPECT_EQ(pNone, nullptr);
        EXPECT_EQ(status.GetCode(), WD_E_NET_NAME_EMPTY) << nKind;
    }
    // Four elements were made, of kinds 23, 37, 77 and 78. The three refusals must be decided
    // before the counter moves.
    EXPECT_EQ(owner.m_nCounter, 4) << "a refused name takes no id";

    // Taken off the page, a connector leaves its point and its list.
    EXPECT_EQ(page.RemoveElement23(p23).GetCode(), 0u);
    EXPECT_TRUE(At(page, {100, 210}).empty());
    EXPECT_FALSE(p23->IsAttached());
    EXPECT_EQ(page.GetList(CDrawingPage::kKind23List).GetSize(), 0);
    // Removal outside a session leaves the element to the caller, so the test deletes it.
    delete p23;
}

// Without services of its own, a connector takes the signal in its drawing's first slot.
TEST_F(NetElementTest, ADrawingsFirstSignalGivesTheAttachPointAndSignalType) {
    // With the fixture's service still installed, the drawing below would be cast to a CSymbol.
    CNetElement::InstallDefinitionServices({});
    CDrawing symbol(&document, "SYM", WD_KIND_DRAWING33);
    CStatus status;
    // The first signal has type 3 at (15, 5), the second type 4 at (25, 5). Taking the wrong one
    // would give type 4 and an attach point of (125, 105).
    ASSERT_NE(symbol.AddSignal(status, "A", 3, 0, 0, 15, 5, 1, 0), nullptr);
    ASSERT_NE(symbol.AddSignal(status, "B", 4, 0, 0, 25, 5, 1, -1), nullptr);
    auto* p = static_cast<CKind23NetElement*>(page.AddKind23Element(status, "N", &symbol, 100, 100, 0, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTypedValue(), 3);
    EXPECT_EQ(p->GetAttachPoint().x, 115);
    EXPECT_EQ(p->GetAttachPoint().y, 105);
    // The drawing is a local and goes before the fixture's page does, so the element that uses it
    // must be off the page and deleted first.
    EXPECT_EQ(page.RemoveElement23(p).GetCode(), 0u);
    delete p;
}

TEST_F(NetElementTest, PlacementFollowsPositionOrientationAndMirror) {
    CNetElement* p = Place(38, "CLK", 100, 100);
    // PORT is 30 x 10 with its anchor at (30, 5), placed at (100, 100). Orientation 1 sends the
    // anchor to (5, 0), 2 to (0, 5) and 3 to (5, 30); the mirror alone gives (0, 5). Adding 100 to
    // both coordinates gives the table.
    struct Case {
        int nOrientation, nMirrored;
        POINT attach;
    } cases[] = {
        {0, 0, {130, 105}}, {1, 0, {105, 100}}, {2, 0, {100, 105}}, {0, 1, {100, 105}}, {3, 0, {105, 130}}};
    CStatus status;
    for (const Case& c : cases) {
        // Both values are set in each case, so no case inherits the mirror or the turn of the one
        // before.
        p->SetMirrored(status, c.nMirrored);
        EXPECT_EQ(status.GetCode(), 0u);
        p->SetOrientation(status, c.nOrientation);
        EXPECT_EQ(status.GetCode(), 0u);
        EXPECT_EQ(p->GetAttachPoint().x, c.attach.x) << c.nOrientation << "/" << c.nMirrored;
        EXPECT_EQ(p->GetAttachPoint().y, c.attach.y) << c.nOrientation << "/" << c.nMirrored;
        EXPECT_EQ(At(page, c.attach), std::vector<CModelObject*>{p});
        EXPECT_EQ(IndexedObjects(page), 1) << "the old point is left";
    }
    p->SetOrientation(status, 1);
    RECT bounds = p->GetBounds(status);
    EXPECT_EQ(bounds.right - bounds.left, 10) << "a quarter turn exchanges right and bottom";
    EXPECT_EQ(bounds.bottom - bounds.top, 30);

    // The position goes from (100, 100) to (150, 80). The attach point must follow and be indexed
    // again, here at (155, 80).
    p->MoveBy(status, 50, -20);
    EXPECT_EQ(p->GetX(), 150);
    EXPECT_EQ(p->GetY(), 80);
    EXPECT_EQ(At(page, p->GetAttachPoint()), std::vector<CModelObject*>{p});
}

TEST_F(NetElementTest, SettingTheSameValueSucceedsAndNotesNothing) {
    std::vector<CNetElement*> elements;
    // Placed before the session begins, because a new element would be part of the capture for its
    // own sake. The setters below repeat exactly these values: y 100, orientation 2, mirror 1.
    for (int nKind : {23, 37, 38, 77, 78})
        elements.push_back(Place(nKind, "N", 10 * nKind, 100, 2, 1));
    CStatus status;
    CEditSession::Begin(&page, status);
    for (CNetElement* p : elements) {
        p->SetPosition(status, p->GetX(), 100);
        EXPECT_EQ(status.GetCode(), 0u);
        p->SetOrientation(status, 2);
        EXPECT_EQ(status.GetCode(), 0u);
        p->SetMirrored(status, 1);
        EXPECT_EQ(status.GetCode(), 0u);
        EXPECT_FALSE(CEditSession::GetCapture(&page).changed.Contains(p)) << p->Kind();
        // A real move must be noted. Without this counter-check, the one before it would also pass
        // if the capture recorded nothing at all.
        p->SetPosition(status, p->GetX(), 500);
        EXPECT_EQ(status.GetCode(), 0u);
        EXPECT_TRUE(CEditSession::GetCapture(&page).changed.Contains(p)) << p->Kind();
    }
    CEditSession::End(&page, status);
}

// The point's first object is the wire whose vertex it is: a connector placed there stands after it.
TEST_F(NetElementTest, AConnectorAtAWiresVertexStandsAfterTheWire) {
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(page.AddLineElement(status, {100, 210}, {400, 210}, 48));
    CNetElement* p = Place(23, "VCC", 100, 200);
    // The inner parentheses keep the macro from taking the comma in the braces as the start of
    // another argument.
    EXPECT_EQ(At(page, {100, 210}), (std::vector<CModelObject*>{pWire, p}));
}

// A connector that leaves its point notes the other objects there; the wire it was linked to lets
// it go and the link is cleared.
TEST_F(NetElementTest, MovingOffAWireLeavesTheLinkAndNotesTheOthersAtThePoint) {
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(page.AddLineElement(status, {100, 210}, {400, 210}, 48));
    CNetElement* p = Place(23, "VCC", 100, 200);
    // PORT's anchor (30, 5) added to (70, 205) gives (100, 210), so the wire's end and both
    // connectors share one point.
    CNetElement* pNeighbour = Place(37, "VCC", 70, 205);
    ASSERT_EQ(pNeighbour->GetAttachPoint().x, 100);
    // The link has two sides, the wire's list and the element's pointer. The fixture's
    // connectivity sets neither, so the test sets both.
    pWire->GetKind23Elements().Add(p);
    p->SetLink(status, pWire);
    EXPECT_EQ(status.GetCode(), 0u);

    CEditSession::Begin(&page, status);
    // One move has to clear both sides of the link and note the wire and the neighbour, neither of
    // which was moved itself.
    p->SetPosition(status, 600, 600);
    EXPECT_EQ(p->GetLink(), nullptr);
    EXPECT_EQ(pWire->GetKind23Elements().GetSize(), 0);
    const CEditCapture& capture = CEditSession::GetCapture(&page);
    EXPECT_TRUE(capture.changed.Contains(pWire));
    EXPECT_TRUE(capture.changed.Contains(pNeighbour));
    CEditSession::End(&page, status);

    // A wire that moves its end away lets its connectors go as well.
    pWire->GetKind37Elements().Add(pNeighbour);
    pNeighbour->SetLink(status, pWire);
    // Vertex 0 goes from (100, 210) to (100, 300), away from the neighbour's attach point. This
    // time the wire moves and the connector stays.
    pWire->MovePoint(0, 100, 300);
    EXPECT_EQ(pNeighbour->GetLink(), nullptr) << "no link to a wire that let the element go";
}

// --- Names and nets ---

TEST_F(NetElementTest, RenamesBetweenPlainAndRangeNamesReattachAtTheSamePoint) {
    CNetElement* p = Place(37, "DATA", 300, 300);
    POINT attach = p->GetAttachPoint();
    CGraphicItemA d3(&page, 1), data(&page, 2);
    // The net D3 is one of the members D0 to D7, and the full name D[0:7] has no entry. The rename
    // must therefore go through the members to reach d3.
    connectivity.m_nets["D3"] = &d3;
    connectivity.m_nets["D[0:7]X"] = &data;
    CStatus status;
    CEditSession::Begin(&page, status);
    p->SetName(status, "D[0:7]");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetRangeFlag(), 1);
    // The rename takes the element off its point and puts it back; comparing the whole list shows
    // that it is there exactly once.
    EXPECT_EQ(At(page, attach), std::vector<CModelObject*>{p});
    EXPECT_TRUE(CEditSession::GetCapture(&page).dirtyConnections.Contains(&d3))
        << "the nets of the range's members are marked when the range has none";
    p->SetName(status, "DATA");
    EXPECT_EQ(p->GetRangeFlag(), 0);
    EXPECT_EQ(At(page, attach), std::vector<CModelObject*>{p});
    p->SetName(status, "");
    EXPECT_EQ(status.GetCode(), WD_E_NET_NAME_EMPTY);
    // A refused name leaves the old one standing.
    EXPECT_STREQ(p->GetName(status), "DATA");
    CEditSession::End(&page, status);

    // Kinds 77 and 78 rename as plain table elements.
    CNetElement* p78 = Place(78, "A", 0, 0);
    p78->SetName(status, "");
    EXPECT_EQ(status.GetCode(), 0u);
}

TEST_F(NetElementTest, ConnectionNameComesFromTheLinkOrThePagesNetOfTheName) {
    CNetElement* p = Place(38, "RESET", 0, 0);
    CStatus status;
    EXPECT_STREQ(p->GetConnectionName(status), "");
    // With no link and no net of this name there is nothing to take the name from. Once the net is
    // entered, the same call succeeds without any change to the element.
    EXPECT_EQ(status.GetCode(), WD_E_NO_NET);
    CGraphicItemA net(&page, 1);
    connectivity.m_nets["RESET"] = &net;
    p->GetConnectionName(status);
    EXPECT_EQ(status.GetCode(), 0u);
}

// The connectivity's join: the net of the name (made when there is none), then the wire under the
// attach point or, without one, the point itself.
TEST_F(NetElementTest, ConnectingAtTheAnchorJoinsTheNetAndTheWireUnderIt) {
    CStatus status;
    // The wire runs from x 0 to 400 at y 210, so the attach point (100, 210) lies between its ends
    // and not on a vertex.
    auto* pWire = static_cast<CPolylineElement*>(page.AddLineElement(status, {0, 210}, {400, 210}, 48));
    CGraphicItemA wireNet(&page, 1);
    pWire->SetConnectionItem(&wireNet);
    CNetElement* pOnWire = Place(23, "VCC", 100, 200);
    CGraphicItemA vcc(&page, 2);
    // The net of the name exists already, so nothing may be made; the member goes to vcc although
    // the wire has a net of its own.
    connectivity.m_nets["VCC"] = &vcc;
    EXPECT_EQ(pOnWire->ConnectAtAnchor(), 1);
    EXPECT_EQ(vcc.GetKind23Members().GetSize(), 1) << "the net of the name takes the element";
    EXPECT_TRUE(connectivity.m_made.empty());
    ASSERT_EQ(connectivity.m_attachedTo.size(), 1u);
    EXPECT_EQ(connectivity.m_attachedTo[0], pWire);

    // The attach point (730, 705) has no wire and the name has no net: the other side of both
    // choices.
    CNetElement* pLoose = Place(37, "Q[0:3]", 700, 700);
    EXPECT_EQ(pLoose->ConnectAtAnchor(), 1);
    ASSERT_EQ(connectivity.m_made.size(), 1u);
    EXPECT_EQ(connectivity.m_made[0]->Kind(), WD_KIND_BUS_CONNECTION) << "a range name makes a bus item";
    EXPECT_EQ(connectivity.m_made[0]->GetKind37Members().GetSize(), 1);
    // One entry in all: the connector on the wire was joined to the wire and never by its point.
    ASSERT_EQ(connectivity.m_connectedAt.size(), 1u);
    EXPECT_EQ(connectivity.m_connectedAt[0].x, pLoose->GetAttachPoint().x);
    // The range name is bound as well, and the plain VCC before it was not, or there would be two
    // entries.
    ASSERT_EQ(connectivity.m_bound.size(), 1u);
    EXPECT_EQ(connectivity.m_bound[0].first, "Q[0:3]");
}

// --- Records ---

TEST_F(NetElementTest, RecordsRoundTripInBothLayouts) {
    CStatus status;
    for (int nKind : {23, 37, 38, 77, 78}) {
        for (bool bSecond : {false, true}) {
            // A range name, a turn and a mirror together leave few fields at their defaults, so a
            // field left out of the record shows.
            CNetElement* p = Place(nKind, "A[0:2]", 200, 300, 3, 1);
            p->SetDisplayByte(status, 7);
            if (nKind == 23)
                static_cast<CKind23NetElement*>(p)->SetTypedValue(status, 9);
            Bytes bytes = Record(p, bSecond);
            // Names registered while the source was made are dropped, so the count below belongs
            // to the load alone.
            connectivity.m_registered.clear();
            auto pBack = Load(&other, nKind, bytes, bSecond, status);
            ASSERT_EQ(status.GetCode(), 0u) << nKind << "/" << bSecond;
            auto* pNet = static_cast<CNetElement*>(pBack.get());
            // Saving the loaded element again must give the same bytes, which covers the fields
            // without a getter in this test.
            EXPECT_EQ(Record(pNet, bSecond), bytes) << nKind << "/" << bSecond;
            EXPECT_EQ(pNet->GetPlacement(), p->GetPlacement());
            EXPECT_EQ(pNet->GetDefinition(), p->GetDefinition());
            // Kinds 77 and 78 have the same name with brackets, but the range flag belongs to
            // connectors alone.
            EXPECT_EQ(pNet->GetRangeFlag(), p->IsConnector() ? 1 : 0);
            if (nKind == 23) {
                EXPECT_EQ(static_cast<CKind23NetElement*>(pNet)->GetTypedValue(), 9);
            }
            if (nKind == 77) {
                EXPECT_STREQ(static_cast<CKind77NetElement*>(pNet)->GetText(1), "second");
            }
            // Only the first layout attaches, links and registers.
            bool bPlaced = p->IsConnector() && !bSecond;
            EXPECT_EQ(pNet->IsAttached(), bPlaced) << nKind << "/" << bSecond;
            // The element of the pass before is gone with its pointer and must have left the
            // index. Kinds 37 and 38 share this attach point, so one left behind would make it 2.
            EXPECT_EQ(At(other, p->GetAttachPoint()).size(), bPlaced ? 1u : 0u);
            // A[0:2] registers itself, A0, A1 and A2, four names with A2 last.
            EXPECT_EQ(connectivity.m_registered.size(), bPlaced ? 4u : 0u)
                << "the range and its three members";
            if (bPlaced) {
                EXPECT_EQ(connectivity.m_registered[3].first, "A2");
            }
        }
    }
}

TEST_F(NetElementTest, AFirstLayoutLoadLinksToTheWireOfItsPage) {
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(page.AddLineElement(status, {100, 210}, {400, 210}, 48));
    CGraphicItemA net(&page, 1);
    pWire->SetConnectionItem(&net);
    CNetElement* p = Place(23, "VCC", 100, 200);
    pWire->GetKind23Elements().Add(p);
    p->SetLink(status, pWire);
    // The record is taken while the link stands, so it refers to the wire.
    Bytes bytes = Record(p, false);
    ASSERT_EQ(page.RemoveElement23(p).GetCode(), 0u);
    delete p;
    // The old element must be off the wire's list, or the count of 1 after the load would mix old
    // and new.
    EXPECT_EQ(pWire->GetKind23Elements().GetSize(), 0);

    connectivity.m_registered.clear();
    // The load goes to the same page, because the link is an id that must find its wire there.
    auto pBack = Load(&page, 23, bytes, false, status);
    ASSERT_EQ(status.GetCode(), 0u);
    auto* pNet = static_cast<CNetElement*>(pBack.get());
    EXPECT_EQ(pNet->GetLink(), pWire);
    ASSERT_EQ(pWire->GetKind23Elements().GetSize(), 1);
    EXPECT_EQ(pWire->GetKind23Elements().GetAt(0), pNet);
    ASSERT_EQ(connectivity.m_registered.size(), 1u);
    EXPECT_EQ(connectivity.m_registered[0].second, &net) << "registered with the link's net";
    // The load also enters the element in the net of the wire, not just in the wire's list.
    EXPECT_EQ(net.GetKind23Members().GetSize(), 1);
    // The second layout of a connector without a link carries link id 0.
    pNet->SetLink(status, nullptr);
    Bytes second = Record(pNet, true);
    ASSERT_GE(second.size(), 9u);
    size_t nTail = second.size() - 9;
    // The last four bytes are the signal type 5 from GND, lowest byte first. The empty link id
    // lies in the zeros before them.
    EXPECT_EQ(Bytes(second.begin() + static_cast<std::ptrdiff_t>(nTail), second.end()),
              (Bytes{0, 0, 0, 0, 0, 5, 0, 0, 0}));
    // The link was cleared by hand above, but the wire's list still has the element. The list is
    // emptied before the element goes, so that the page is not left with a pointer to it.
    pWire->GetKind23Elements().RemoveAll();
}

TEST_F(NetElementTest, CutOrForeignRecordsFailAndAttachNothing) {
    for (int nKind : {23, 37, 38, 77, 78, 65}) {
        for (bool bSecond : {false, true}) {
            CStatus status;
            CTableElement* p = nKind == 65
                                   ? static_cast<CTableElement*>(page.AddKind65Element(status, &gnd, "I"))
                                   : Place(nKind, "A[0:1]", 100, 100);
            Bytes bytes = Record(p, bSecond);
            // Each length from 0 to one byte short of the whole must fail, wherever the cut falls:
            // in a number, a string or the stored definition.
            for (size_t cut = 0; cut < bytes.size(); ++cut) {
                connectivity.m_registered.clear();
                auto pBack = Load(&other, nKind,
                                  Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)),
                                  bSecond, status);
                ASSERT_TRUE(status.IsFailure()) << nKind << " cut at " << cut;
                // Tested while the failed reader still exists, so its destructor cannot have
                // cleaned up a premature attachment. ASSERT stops at the first bad length instead
                // of repeating the message for the rest.
                ASSERT_EQ(IndexedObjects(other), 0) << nKind << " cut at " << cut;
                ASSERT_TRUE(connectivity.m_registered.empty());
            }
            // A record of another kind in this kind's place.
            int nForeign = nKind == 78 ? 77 : 78;
            auto pBack = Load(&other, nForeign, bytes, bSecond, status);
            // This record is complete, so the failure comes from its kind and not from its length.
            // The reader keeps its own kind.
            EXPECT_EQ(status.GetCode(), WD_E_BAD_RECORD) << nKind << " read as " << nForeign;
            EXPECT_EQ(pBack->Kind(), nForeign);
            EXPECT_EQ(IndexedObjects(other), 0);
        }
    }
}

// --- Property tables ---

TEST_F(NetElementTest, PropertyTablesReachTheElementsSetters) {
    CStatus status;
    auto* p = static_cast<CKind23NetElement*>(Place(23, "VCC", 100, 200));
    const CPropertyDesc* pType = p->FindBuiltinProperty("Signal type", status);
    ASSERT_NE(pType, nullptr);
    CEditSession::Begin(&page, status);
    // The value goes in through the description of the property, and the capture shows that the
    // element's setter was reached, not the bare field.
    pType->SetEnum(status, WD_TYPE_ENUM7, p, 3);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetTypedValue(), 3);
    EXPECT_TRUE(CEditSession::GetCapture(&page).changed.Contains(p));
    CEditSession::End(&page, status);

    const CPropertyDesc* pAttachX = p->FindBuiltinProperty("Attach X", status);
    ASSERT_NE(pAttachX, nullptr);
    EXPECT_EQ(pAttachX->GetIntB(p, status), 100);
    // The attach point follows from the position and the definition, so its row can be read but
    // not written.
    pAttachX->SetIntB(status, p, 5);
    EXPECT_EQ(status.GetCode(), WD_E_READ_ONLY_PROPERTY);
    // A position written through the table moves the attach point too.
    p->SetPropertyText(status, "Position Y", "400");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(At(page, {100, 410}), std::vector<CModelObject*>{p});
    EXPECT_STREQ(p->GetPropertyText("Attach Y", status), "410");
    EXPECT_STREQ(p->GetPropertyText("Definition", status), "GND");
    EXPECT_EQ(Place(37, "X", 0, 0)->FindBuiltinProperty("Signal type", status), nullptr)
        << "only kind 23 has a signal type";
}

// --- Copies ---

TEST_F(NetElementTest, CopiesTakeThePlacementSettingsAndPropertiesWithANewId) {
    CStatus status;
    for (int nKind : {23, 37, 38, 77, 78}) {
        CNetElement* p = Place(nKind, "N1", 40, 60, 1, 1);
        p->SetDisplayByte(status, 12);
        // Two properties, so that their order counts too when the records are compared.
        p->AddUserProperty("First", "1", status);
        p->AddUserProperty("Second", "2", status);
        p->AddPropertyItem(status, "Value", 3, 4, 0, LOGFONT{}, 0);
        if (nKind == 23)
            static_cast<CKind23NetElement*>(p)->SetTypedValue(status, 11);
        // Taken after Place, which used an id itself. Both pages draw from the same counter, so
        // the copy gets the next number.
        int32_t nNext = owner.m_nCounter + 1;
        CModelObject* pCopy = nullptr;
        switch (nKind) {
        case 23:
            pCopy = other.CopyElement23(p, status);
            break;
        case 37:
            pCopy = other.CopyElement37(p, status);
            break;
        case 38:
            pCopy = other.CopyElement38(p, status);
            break;
        case 77:
            pCopy = other.CopyElement77(p, status);
            break;
        default:
            pCopy = other.CopyElement78(p, status);
            break;
        }
        ASSERT_NE(pCopy, nullptr) << nKind;
        EXPECT_EQ(status.GetCode(), 0u);
        auto* c = static_cast<CNetElement*>(pCopy);
        EXPECT_EQ(c->GetElementId(), nNext) << nKind;
        // With the ids made equal, the records must match byte for byte, and any other difference
        // is a fault of the copy.
        c->SetElementId(p->GetElementId());
        EXPECT_EQ(Record(c, false), Record(p, false)) << nKind << ": all but the id";
        EXPECT_EQ(other.GetList(static_cast<CDrawingPage::EList>(CDrawingPage::ListOfKind(nKind))).GetSize(),
                  1);
        EXPECT_EQ(c->IsAttached(), c->IsConnector());
    }
}

TEST_F(NetElementTest, ACopyOfAnUnnamedConnectorFailsThroughTheCreator) {
    // A connector read from a file may have no name; its copy goes through the creator.
    auto* p = new CKind37NetElement(&page);
    CStatus status;
    EXPECT_EQ(other.CopyElement37(p, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NET_NAME_EMPTY);
    EXPECT_EQ(other.GetList(CDrawingPage::kKind37List).GetSize(), 0);
    delete p;
}

// The copy's definition is a duplicate when the source owns its own and the shared one otherwise: a
// copy that fails deletes the duplicate and leaves the shared one alone.
TEST_F(NetElementTest, AFailedCopyDeletesTheDuplicateDefinitionButNeverASharedOne) {
    // The symbol made here goes with the element and is not deleted by the test; the second
    // element uses the fixture's PORT.
    auto* pOwn = new CKind37NetElement(&page, 98, "", new CSymbol(&document, "", {0, 0, 20, 20}, {10, 0}, 2));
    auto* pShared = new CKind37NetElement(&page, 99, "", &port);
    for (CModelObject* p : {static_cast<CModelObject*>(pOwn), static_cast<CModelObject*>(pShared)}) {
        // Counted after both sources exist. A duplicate left behind by the failed copy would make
        // the count higher, a deleted shared symbol would make it lower.
        const int nLive = CSymbol::s_nLive;
        CStatus status;
        EXPECT_EQ(other.CopyElement37(p, status), nullptr);
        EXPECT_EQ(status.GetCode(), WD_E_NET_NAME_EMPTY);
        EXPECT_EQ(CSymbol::s_nLive, nLive) << (p == pOwn ? "own" : "shared");
    }
    delete pOwn;
    delete pShared;
}

// An element read with a definition of its own: its copy gets a definition of its own as well, so
// that the two are never deleted twice.
TEST_F(NetElementTest, ACopyOfAnElementWithItsOwnDefinitionGetsItsOwnDuplicate) {
    CStatus status;
    auto* pSymbol = new CSymbol(&document, "", {0, 0, 20, 20}, {10, 0}, 2);
    auto* p = new CKind38NetElement(&page, 99, "LOCAL", pSymbol);
    // From here on the page holds the element. AttachHere enters it in the point index, which
    // building it directly did not do.
    page.AppendElement(p);
    p->AttachHere();
    CModelObject* pCopy = other.CopyElement38(p, status);
    ASSERT_NE(pCopy, nullptr);
    auto* c = static_cast<CNetElement*>(pCopy);
    EXPECT_NE(c->GetDefinition(), p->GetDefinition());
    // Another pointer with the same content: the width of 20 has come across, and the attach point
    // below shows the anchor has too.
    EXPECT_EQ(static_cast<CSymbol*>(c->GetDefinition())->m_rect.right, 20);
    EXPECT_EQ(c->GetAttachPoint().x, p->GetAttachPoint().x);
}

TEST_F(NetElementTest, PageCopiesMatchTheirSourcesButForTheirNewIds) {
    CStatus status;
    // The remainders spread the settings: kind 23 gets orientation 3 and the mirror, kind 38
    // orientation 2 without it.
    for (int nKind : {23, 37, 38, 77, 78})
        Place(nKind, CString(("N" + std::to_string(nKind)).c_str()), 10 * nKind, 20, nKind % 4, nKind % 2);
    auto* p65 = static_cast<CKind65Element*>(page.AddKind65Element(status, &port, "Info"));
    p65->SetSetting2(status, 4);
    EXPECT_EQ(other.CopyPageFrom(status, &page).GetCode(), 0u);
    // Of the six elements, the three connectors are indexed.
    EXPECT_EQ(IndexedObjects(other), 3);
    for (int l = 0; l < CDrawingPage::kListCount; ++l) {
        const CShortPtrArray& from = page.GetList(static_cast<CDrawingPage::EList>(l));
        const CShortPtrArray& to = other.GetList(static_cast<CDrawingPage::EList>(l));
        // The sizes must agree before the lists are walked in step. Copies stand in the same order
        // as their sources, so equal places belong together.
        ASSERT_EQ(to.GetSize(), from.GetSize()) << l;
        for (int i = 0; i < to.GetSize(); ++i) {
            auto* pSource = static_cast<CTableElement*>(from.GetAt(i));
            auto* pCopy = static_cast<CTableElement*>(to.GetAt(i));
            EXPECT_NE(pCopy->GetElementId(), pSource->GetElementId());
            // The new ids have just been checked; they are levelled here so that the rest of the
            // records can be compared whole.
            pCopy->SetElementId(pSource->GetElementId());
            EXPECT_EQ(Record(pCopy, false), Record(pSource, false)) << pSource->Kind();
        }
    }
}

// --- Revert and redo ---

TEST_F(NetElementTest, RandomNetElementEditsRevertAndRedoExactly) {
    // The fixed seed repeats the same edits on each run of the same build, so a failing round can
    // be looked at again.
    std::mt19937 random(7);
    // Multiples of 10 from 0 to 490: a coarse grid, on which connectors can come to share a point.
    auto coordinate = [&] { return static_cast<int32_t>(random() % 50) * 10; };
    const int kinds[] = {23, 37, 38, 77, 78, 65};
    // Names come from a handful of values, so several elements may carry the same one, as real
    // nets do.
    auto create = [&] {
        int nKind = kinds[random() % 6];
        if (nKind == 65) {
            CStatus status;
            page.AddKind65Element(status, &port, CString(("I" + std::to_string(random() % 9)).c_str()));
            return;
        }
        Place(nKind, CString(("N" + std::to_string(random() % 5)).c_str()), coordinate(), coordinate(),
              static_cast<int>(random() % 4), static_cast<int>(random() % 2));
    };
    for (int i = 0; i < 8; ++i)
        create();
    // Read from the page's lists at each call and not kept, because removals, reverts and redos
    // change what the lists hold.
    auto elements = [&] {
        std::vector<CTableElement*> all;
        for (CDrawingPage::EList list :
             {CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List,
              CDrawingPage::kKind77List, CDrawingPage::kKind78List, CDrawingPage::kKind65List})
            for (int i = 0; i < page.GetList(list).GetSize(); ++i)
                all.push_back(static_cast<CTableElement*>(page.GetList(list).GetAt(i)));
        return all;
    };
    auto connectorCount = [&] {
        int n = 0;
        for (CTableElement* p : elements())
            n += CNetElement::IsConnectorKind(p->Kind());
        return n;
    };
    for (int round = 0; round < 20; ++round) {
        // Both the records and the index count are kept, since the index is not part of the
        // records and could go wrong alone.
        auto before = wd_test::PageRecords(page);
        int nIndexed = IndexedObjects(page);
        CStatus status;
        ASSERT_EQ(CEditSession::Begin(&page, status).GetCode(), 0u);
        for (int step = 0; step < 8; ++step) {
            std::vector<CTableElement*> all = elements();
            int nAction = static_cast<int>(random() % 8);
            // Eight actions: 0 makes an element, 1 to 6 change one and 7 removes one. An empty
            // page has nothing to change, so it makes one too.
            if (nAction == 0 || all.empty()) {
                create();
                continue;
            }
            CTableElement* p = all[random() % all.size()];
            bool bConnector = CNetElement::IsConnectorKind(p->Kind());
            switch (nAction) {
            case 1:
                p->SetPosition(status, coordinate(), coordinate());
                break;
            case 2:
                p->SetOrientation(status, static_cast<int>(random() % 4));
                break;
            case 3:
                p->SetMirrored(status, static_cast<int>(random() % 2));
                break;
            case 4:
                p->SetDisplayByte(status, static_cast<int>(random() % 16));
                break;
            case 5:
                // Kind 23 changes its type in about half the cases; otherwise it is renamed like
                // the other connectors, in about half of those to a range name, which also turns
                // the range flag.
                if (p->Kind() == 23 && random() % 2 == 0)
                    static_cast<CKind23NetElement*>(p)->SetTypedValue(status,
                                                                      static_cast<int32_t>(random() % 8));
                else if (bConnector)
                    p->SetName(status, CString(random() % 2 ? "B[0:3]"
                                                            : ("N" + std::to_string(random() % 5)).c_str()));
                else
                    p->SetName(status, CString(("T" + std::to_string(random() % 5)).c_str()));
                break;
            case 6:
                p->AddUserProperty(("P" + std::to_string(random() % 3)).c_str(), "v", status);
                break;
            default:
                // Unlike outside a session, the removed element is not deleted here: the open
                // capture needs it for the revert.
                ASSERT_EQ(page.RemoveElementOfKind(p).GetCode(), 0u);
                break;
            }
        }
        auto after = wd_test::PageRecords(page);
        int nIndexedAfter = IndexedObjects(page);
        // The first call goes back to the state at Begin. The same call again, below, goes forward
        // to the state after the edits.
        CEditSession::ProcessRecords(&page, status);
        ASSERT_EQ(wd_test::PageRecords(page), before) << "round " << round;
        ASSERT_EQ(IndexedObjects(page), nIndexed) << "round " << round;
        CEditSession::ProcessRecords(&page, status);
        ASSERT_EQ(wd_test::PageRecords(page), after) << "round " << round;
        ASSERT_EQ(IndexedObjects(page), nIndexedAfter) << "round " << round;
        CEditSession::End(&page, status);
        // Every connector sits at its attach point, and nothing else is indexed.
        for (CTableElement* p : elements())
            if (CNetElement::IsConnectorKind(p->Kind())) {
                auto* pNet = static_cast<CNetElement*>(p);
                std::vector<CModelObject*> objects = At(page, pNet->GetAttachPoint());
                // Searched for and not compared with the whole list, because other connectors may
                // stand on the same point.
                ASSERT_NE(std::find(objects.begin(), objects.end(), p), objects.end()) << "round " << round;
            }
        // With each connector found at its point, an equal total means no old point still holds
        // one and nothing of another kind got in.
        ASSERT_EQ(IndexedObjects(page), connectorCount()) << "round " << round;
    }
}

// --- Kind 65 ---

TEST_F(NetElementTest, DocumentInformationIsReadLiveFromPageContainerAndDocument) {
    CStatus status;
    auto* p = static_cast<CKind65Element*>(page.AddKind65Element(status, &port, "Info"));
    ASSERT_NE(p, nullptr);
    // The name needs a design document, while the times below work for any. The property row
    // passes on the same error as the getter.
    EXPECT_STREQ(p->GetDesignName(status), "") << "a plain design document is not of kind 4";
    EXPECT_EQ(status.GetCode(), WD_E_NOT_A_DESIGN);
    EXPECT_EQ(p->GetDesignCreated(status), document.GetCreatedTime()) << "the times of any document";
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetDesignSaved(status), document.GetModifiedTime());
    EXPECT_STREQ(p->GetPropertyText("Design", status), "");
    EXPECT_EQ(status.GetCode(), WD_E_NOT_A_DESIGN);

    EXPECT_STREQ(p->GetContainerName(status), "Power sheets");
    EXPECT_EQ(p->GetContainerCreated(status), CTime(1000));
    EXPECT_EQ(p->GetContainerModified(status), CTime(2000));
    // Set after the element was made, so the values below can only be right if they are read from
    // the page at the time of the call.
    page.SetSecondText("Rev B");
    page.GetRecord().created = 300;
    page.GetRecord().modified = 400;
    EXPECT_STREQ(p->GetPageText(status), "Rev B");
    EXPECT_EQ(p->GetPageCreated(status), CTime(300));
    EXPECT_EQ(p->GetPageModified(status), CTime(400));
    const CPropertyDesc* pCreated = p->FindBuiltinProperty("Design created", status);
    ASSERT_NE(pCreated, nullptr);
    EXPECT_EQ(pCreated->GetTime(p, status), document.GetCreatedTime());
    pCreated->SetTime(status, p, CTime(5));
    EXPECT_EQ(status.GetCode(), WD_E_READ_ONLY_PROPERTY);

    CAltFormatDocument design(&engine, "/designs/board.dsn");
    CSheetFile designOwner(&design);
    CDrawingPage designPage(&designOwner, "Sheet 1");
    // The element is made without a definition, which this kind accepts. The document type now
    // fits, and the name is the path the document was opened with.
    auto* q = static_cast<CKind65Element*>(designPage.AddKind65Element(status, nullptr, "Info"));
    EXPECT_STREQ(q->GetDesignName(status), "/designs/board.dsn");
    EXPECT_EQ(status.GetCode(), 0u);
}

TEST_F(NetElementTest, Kind65SettingsSurviveRecordsAndCopiesAndBoundsFollowTheFrame) {
    CStatus status;
    auto* p = static_cast<CKind65Element*>(page.AddKind65Element(status, &port, "Info"));
    // A negative value shows that the sign survives the record.
    p->SetSetting1(status, -3);
    // This one goes in through the property row, and GetSetting2 must see it.
    p->SetPropertyText(status, "Setting B", "8");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(p->GetSetting2(status), 8);
    for (bool bSecond : {false, true}) {
        auto pBack = Load(&other, 65, Record(p, bSecond), bSecond, status);
        ASSERT_EQ(status.GetCode(), 0u);
        auto* q = static_cast<CKind65Element*>(pBack.get());
        EXPECT_EQ(q->GetSetting1(status), -3);
        EXPECT_EQ(q->GetSetting2(status), 8);
    }
    // The copy is compared with a position, a turn and a property set, so it has more to carry
    // than the two settings.
    p->SetPosition(status, 5, 6);
    p->SetOrientation(status, 3);
    p->AddUserProperty("Sheet", "1", status);
    auto* c = static_cast<CKind65Element*>(other.CopyElement65(p, status));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->GetElementId(), p->GetElementId());
    c->SetElementId(p->GetElementId());
    EXPECT_EQ(Record(c, false), Record(p, false));

    p->SetFrame(status, 0, 0, 40, 10);
    p->SetPosition(status, 100, 200);
    // The frame is 40 x 10 at (100, 200). Unturned it ends at (140, 210); a quarter turn exchanges
    // the two lengths and it ends at (110, 240), with the corner at left and top staying put.
    for (int nOrientation : {0, 1}) {
        p->SetOrientation(status, nOrientation);
        RECT r = p->GetBounds(status);
        EXPECT_EQ(r.left, 100);
        EXPECT_EQ(r.top, 200);
        EXPECT_EQ(r.right, nOrientation == 0 ? 140 : 110);
        EXPECT_EQ(r.bottom, nOrientation == 0 ? 210 : 240);
    }
}

// A property item (a label shown with the element) changed inside a capture is part of the
// element's record, so the revert brings the old label back.
TEST_F(NetElementTest, PropertyItemEditsAreRevertedWithTheElement) {
    CStatus status;
    std::vector<CTableElement*> elements;
    for (int nKind : {23, 37, 38, 77, 78})
        elements.push_back(Place(nKind, CString(("N" + std::to_string(nKind)).c_str()), nKind * 10, 50));
    elements.push_back(static_cast<CTableElement*>(page.AddKind65Element(status, &port, "I1")));
    std::vector<CPropertyItem*> items;
    for (CTableElement* p : elements) {
        ASSERT_NE(p, nullptr);
        // The items are made before the session, so the revert must restore the old position (3,
        // 4) and not just remove new items.
        items.push_back(p->AddPropertyItem(status, "Value", 3, 4, 0, LOGFONT{}, 0));
        ASSERT_NE(items.back(), nullptr);
    }
    auto before = wd_test::PageRecords(page);
    ASSERT_EQ(CEditSession::Begin(&page, status).GetCode(), 0u);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetPosition(status, 30, 40);
        // The item was changed, but its element is what the capture notes, since the item is
        // stored in the element's record.
        EXPECT_TRUE(CEditSession::GetCapture(&page).changed.Contains(elements[i])) << elements[i]->Kind();
    }
    items[0]->SetOrigin(status, 2);
    items[1]->SetExtraValue(status, 7);
    // The edits must show in the records first. If items were left out of them, the comparison
    // after the revert would pass without testing anything.
    ASSERT_NE(wd_test::PageRecords(page), before);
    CEditSession::ProcessRecords(&page, status);
    EXPECT_EQ(wd_test::PageRecords(page), before);
    CEditSession::End(&page, status);
}
