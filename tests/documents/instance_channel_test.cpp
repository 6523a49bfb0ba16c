// This program's participant on the channel, on a generated hierarchical design in tree mode 2:
// the object records of the sheets opened through instances, the name records of a sheet's
// selection, and the partner's value texts, which reach only shapes of the current publication.
#include "app/instance_channel.h"
#include "app/log_doc.h"
#include "graphics/text/text_item.h"
#include "platform/afx/frames/frame_wnd.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/channel_partner.h"
#include "tests/generator/hierarchy_generator.h"
#include "views/page_view.h"

#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/mirrored_child.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/symbol_name_text.h"
#include "graphics/shapes/symbol_shape.h"
#include "params/sets/general_settings.h"
#include "storage/stored_item_container.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace wd::test {
namespace {

using Partner = ChannelPartner;

class InstanceChannelTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        static int s_nCount = 0;
        const std::string prefix =
            "Local\\wdchan-" + std::to_string(::getpid()) + "-" + std::to_string(++s_nCount);
        ::setenv(kChannelPrefixVariable, prefix.c_str(), 1);
        {
            CModelEngine engine;
            wd_gen::CGeneratedHierarchy hierarchy(engine, Shape(), TempPath("hier.dsn").c_str());
            ASSERT_NE(hierarchy.Document(), nullptr);
            Extend(hierarchy);
            ASSERT_EQ(engine.SaveAltFormatDocument(hierarchy.Document()), 0);
        }
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("hier.dsn").c_str()));
        ASSERT_NE(m_project, nullptr);
        m_project->SetTreeMode(TreeMode());
        m_project->RebuildTree(FALSE);
        m_app->GetEditSettings()->SetBoolSetting3(1);
        m_channel = m_app->GetInstanceChannel();
        ASSERT_NE(m_channel, nullptr);
        m_channel->Reconnect();
        ASSERT_TRUE(m_channel->HasObjectBlock());
        m_partner = std::make_unique<Partner>(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7A001)));
        m_partner->Open(TRUE, TRUE);
        ASSERT_TRUE(m_partner->HasObjectBlock());
    }
    // The generated design: DEF0 places U1 of DEF1, which places five leaves.
    virtual wd_gen::CHierarchyShape Shape() const {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 3;
        shape.nInstances = 7;
        return shape;
    }
    // What a test adds to the generated design before it is saved.
    virtual void Extend(wd_gen::CGeneratedHierarchy&) {}
    virtual int TreeMode() const { return 2; }
    void TearDown() override {
        m_partner.reset();
        ::unsetenv(kChannelPrefixVariable);
        EditorTest::TearDown();
    }
    // The sheet of instance U<n> below the top, opened as the tree opens it.
    CSheetDoc* OpenInstanceSheet(int nChild) {
        CStatus status;
        CAltFormatDocument* pAlt = m_project->GetAltDocument();
        // The tree of mode 2 holds the hierarchy's items: it is built once, never again.
        if (!pAlt->IsHierarchyBuilt())
            pAlt->BuildHierarchy(status);
        auto* pTop = dynamic_cast<CInstanceItem*>(pAlt->GetTopInstance());
        if (pTop == nullptr || pTop->GetChildCount() <= nChild)
            return nullptr;
        CInstanceItem* pInstance = pTop->GetChild(nChild);
        auto* pDefinition = dynamic_cast<CStoredItemContainer*>(pInstance->GetDefinition(status));
        CDrawingPage* pPage = pDefinition != nullptr ? pDefinition->LoadItem(0, status) : nullptr;
        auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(pPage, pInstance));
        if (pSheet == nullptr)
            return nullptr;
        // The generated block pins are hidden: they are shown, and everything published again.
        CObList& shapes = pSheet->GetTypeList(kListInstance);
        for (POSITION position = shapes.GetHeadPosition(); position != nullptr;) {
            auto* pShape = dynamic_cast<CInstanceShape*>(shapes.GetNext(position));
            CElementItem* pOwner = pShape != nullptr ? pShape->GetPinOwner() : nullptr;
            for (int i = 0; pOwner != nullptr && i < pOwner->GetPinCount(); ++i)
                if (auto* pSignal = dynamic_cast<CSignalItem*>(pOwner->GetPin(i)->GetSignal(status)))
                    pSignal->SetFlagBit7(status, 0);
            if (pShape != nullptr)
                pShape->SyncPins(TRUE, pSheet);
        }
        m_channel->SendSelection(m_project, TRUE);
        return pSheet;
    }
    std::vector<std::string> Names(const std::vector<CChannelObjectRecord>& records, uint32_t nType) {
        std::vector<std::string> names;
        for (const auto& record : records)
            if (record.nType == nType)
                names.push_back(record.first + "|" + record.second);
        return names;
    }

    CDesignDoc* m_project = nullptr;
    CInstanceChannel* m_channel = nullptr;
    std::unique_ptr<Partner> m_partner;
};

TEST_F(InstanceChannelTest, OpenedSheetsArePublishedOnceAndValuesReachOnlyTheirShapes) {
    CSheetDoc* pSheet = OpenInstanceSheet(0);
    ASSERT_NE(pSheet, nullptr);
    std::vector<CChannelObjectRecord> records = m_partner->ReadObjectRecords();
    const std::vector<std::string> pins = Names(records, 1);
    ASSERT_FALSE(pins.empty());
    // Every pin of the two leaf blocks, named through the instance's path.
    EXPECT_NE(std::find(pins.begin(), pins.end(), "U1.U1|A"), pins.end());
    EXPECT_NE(std::find(pins.begin(), pins.end(), "U1.U2|Y"), pins.end());
    for (const auto& record : records)
        EXPECT_EQ(record.value, kInitialValueText);
    EXPECT_EQ(m_channel->GetPublishedSheetCount(), 1);

    // Nothing changed: the block is not written again.
    const uint32_t nUsed = m_partner->GetObjectBlock().GetUsedBytes();
    std::memset(m_partner->GetObjectBlock().GetBase() + kChannelHeaderSize + nUsed, 0x11, 4);
    m_channel->SendSelection(m_project, FALSE);
    EXPECT_EQ(m_partner->GetObjectBlock().GetBase()[kChannelHeaderSize + nUsed], 0x11);

    // The partner writes values: the first record's real tokens, a forged one, one of another
    // publication.
    CChannelBlock& block = m_partner->GetObjectBlock();
    unsigned char* p = block.GetBase() + kChannelHeaderSize;
    std::memcpy(p + kObjectRecordValue, "3V3", 4);
    const CChannelObjectRecord first = records[0];
    ASSERT_EQ(first.nType, 1u);
    ASSERT_NE(m_channel->FindPublished(first.nHandle, first.nSecondHandle), nullptr);
    auto* pPinShape =
        dynamic_cast<CGroupShapeEx*>(m_channel->FindPublished(first.nHandle, first.nSecondHandle)->pShape);
    ASSERT_NE(pPinShape, nullptr);
    const uint32_t nForged[] = {first.nHandle + 0x10000, 0xFFFFFFFF, first.nHandle | 0xFFFF};
    size_t nOffset = 0;
    for (size_t i = 1; i <= 3 && i < records.size(); ++i) {
        nOffset += 26 + records[i - 1].first.size() + records[i - 1].second.size();
        std::memcpy(p + nOffset + kObjectRecordHandle, &nForged[i - 1], 4);
        std::memcpy(p + nOffset + kObjectRecordValue, "BAD", 4);
    }
    for (const uint32_t nToken : nForged)
        EXPECT_EQ(m_channel->FindPublished(nToken, first.nSecondHandle), nullptr);
    m_channel->Dispatch(kNoticeValues, 0);
    ASSERT_NE(pPinShape->GetNetName(), nullptr);
    EXPECT_EQ(pPinShape->GetNetName()->m_strText, CString("3V3"));

    // Published again: the old tokens name nothing, the new ones the same shapes.
    m_channel->SendSelection(m_project, TRUE);
    EXPECT_EQ(m_channel->FindPublished(first.nHandle, first.nSecondHandle), nullptr);
    records = m_partner->ReadObjectRecords();
    ASSERT_FALSE(records.empty());
    ASSERT_NE(m_channel->FindPublished(records[0].nHandle, records[0].nSecondHandle), nullptr);
    EXPECT_EQ(m_channel->FindPublished(records[0].nHandle, records[0].nSecondHandle)->pShape, pPinShape);

    // A closed sheet's shapes are never followed: its tokens are gone with the publication.
    const CChannelObjectRecord kept = records[0];
    pSheet->OnCloseDocument();
    EXPECT_EQ(m_channel->GetPublishedSheetCount(), 0);
    EXPECT_EQ(m_channel->FindPublished(kept.nHandle, kept.nSecondHandle), nullptr);
    EXPECT_TRUE(m_partner->ReadObjectRecords().empty());
    m_channel->Dispatch(kNoticeValues, 0);

    // The partner leaves: publishing empties the block and posts nothing.
    m_partner.reset();
    m_channel->SendSelection(m_project, TRUE);
    EXPECT_EQ(m_channel->GetObjectBlock().GetRecordCount(), 0u);
    EXPECT_EQ(m_channel->GetPublishedSheetCount(), 0);
}

TEST_F(InstanceChannelTest, ASheetsSelectionGivesNameRecordsWithTheInstancePath) {
    CSheetDoc* pSheet = OpenInstanceSheet(0);
    ASSERT_NE(pSheet, nullptr);
    CObList& instances = pSheet->GetTypeList(kListInstance);
    ASSERT_FALSE(instances.IsEmpty());
    auto* pShape = dynamic_cast<CInstanceShape*>(instances.GetHead());
    ASSERT_NE(pShape, nullptr);
    auto* pElement = dynamic_cast<CElementItem*>(pShape->GetElement());
    ASSERT_NE(pElement, nullptr);
    CGroupShapeEx* pPinShape = pShape->FindPinShape(pElement->GetPin(0));
    pShape->SyncPins(TRUE, pSheet);
    ASSERT_NE(pPinShape, nullptr);

    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    pSheet->Select(pShape, 2, FALSE, FALSE, FALSE);
    pSheet->Select(pPinShape, 2, FALSE, FALSE, FALSE);
    std::vector<CChannelNameRecord> records = m_partner->ReadRecords();
    CStatus status;
    const std::string name = static_cast<LPCSTR>(pElement->GetName(status));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nCode, kRecordInstance);
    EXPECT_EQ(records[0].text, "U1." + name);
    EXPECT_EQ(records[1].nCode, kRecordPin);
    EXPECT_EQ(records[1].text,
              "U1." + name + "." + static_cast<LPCSTR>(pElement->GetPin(0)->GetName(status)));
    EXPECT_EQ(m_partner->GetSeparator(), '.');

    // Naming state 2: nothing is published.
    std::memcpy(m_partner->GetRecordBlock().GetBase() + kOffsetState, "\2\0\0\0", 4);
    pSheet->DeselectAll(FALSE, FALSE, FALSE);
    EXPECT_EQ(m_partner->ReadRecords().size(), 2u);
}

// Switched off in the settings before any reconnect, the channel still holds its blocks but
// publishes nothing into them: a forced send keeps the tokens that a publication would renew.
TEST_F(InstanceChannelTest, NothingIsPublishedWhileTheSwitchIsOff) {
    ASSERT_NE(OpenInstanceSheet(0), nullptr);
    const std::vector<CChannelObjectRecord> records = m_partner->ReadObjectRecords();
    ASSERT_FALSE(records.empty());
    const CChannelObjectRecord first = records[0];
    m_app->GetEditSettings()->SetBoolSetting3(0);
    ASSERT_TRUE(m_channel->HasObjectBlock());
    EXPECT_TRUE(m_channel->SendSelection(m_project, TRUE));
    EXPECT_NE(m_channel->FindPublished(first.nHandle, first.nSecondHandle), nullptr);
    ASSERT_FALSE(m_partner->ReadObjectRecords().empty());
    EXPECT_EQ(m_partner->ReadObjectRecords()[0].nHandle, first.nHandle);
    m_app->GetEditSettings()->SetBoolSetting3(1);
    m_channel->SendSelection(m_project, TRUE);
    EXPECT_EQ(m_channel->FindPublished(first.nHandle, first.nSecondHandle), nullptr)
        << "switched on again, the sheet is published anew";
}

TEST_F(InstanceChannelTest, TheSwitchOffDetachesAndTheDesignNameIsAnnounced) {
    EXPECT_EQ(m_partner->GetText(), "def0");
    m_app->GetEditSettings()->SetBoolSetting3(0);
    m_channel->Reconnect();
    EXPECT_FALSE(m_channel->HasRecordBlock());
    EXPECT_FALSE(m_channel->HasObjectBlock());
    EXPECT_EQ(m_partner->GetRecordBlock().GetWindow(0), 0u);
    EXPECT_EQ(
        m_app->OnChannelMessage(kNoticeRequest, 0, reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7A001))),
        0);
}

// The partner's name records and instance notices open the sheet through the instance and
// select there, quietly: nothing is published back, and a leading level that names nothing (also
// an empty one) is dropped.
TEST_F(InstanceChannelTest, NamesAndNoticesFromThePartnerSelectOnceWithoutAnEcho) {
    ASSERT_NE(OpenInstanceSheet(0), nullptr);
    m_partner->GetRecordBlock().SetSeparator('.');
    m_partner->SetText("def0");
    struct Case {
        int nCode;
        const char* pszText;
        bool bSelects;
    };
    for (const Case& c : {Case{1, "def0.U1.U2.A", true}, Case{1, "U1.U2", true}, Case{1, ".U1.U2", true},
                          Case{2, "U1.U2", false}, Case{1, "U9.U2.Q", false}, Case{0, "U9.VCC", false}}) {
        m_partner->AddRecord(c.pszText, c.nCode, TRUE, FALSE);
        auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->GetSheetDocuments().GetAt(0));
        ASSERT_NE(pSheet, nullptr);
        pSheet->DeselectAll(FALSE, FALSE, TRUE);
        m_channel->Dispatch(kNoticeRecords, 0);
        ASSERT_EQ(m_project->GetSheetDocuments().GetSize(), 1) << "the open sheet is reused";
        EXPECT_EQ(pSheet->GetSelectionCount(), c.bSelects ? 1 : 0) << c.pszText;
        // What the partner wrote is still there: the selection sent nothing back.
        const auto records = m_partner->ReadRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].text, c.pszText);
        if (c.bSelects && pSheet->GetSelectionCount() == 1 && std::strchr(c.pszText + 3, 'A') != nullptr) {
            EXPECT_EQ(pSheet->GetSelection()[0]->GetType(), kTypeInstancePinShape);
        }
    }

    // An instance notice of kind 1: the block's item number.
    CStatus status;
    auto* pTop = dynamic_cast<CInstanceItem*>(m_project->GetAltDocument()->GetTopInstance());
    CInstanceItem* pBlock = pTop->GetChild(0)->GetChild(1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->GetSheetDocuments().GetAt(0));
    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    m_partner->AddRecord("marker", 0, TRUE, FALSE);
    MSG msg;
    const UINT nNotice = m_app->m_nInstanceNoticeMessage;
    while (::PeekMessageA(&msg, nullptr, nNotice, nNotice, PM_REMOVE)) {
    }
    m_app->OnInstanceNotice(1, pBlock->GetNumber());
    ASSERT_EQ(pSheet->GetSelectionCount(), 1);
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, nNotice, nNotice, PM_NOREMOVE)) << "no notice posted back";
    auto* pShape = dynamic_cast<CInstanceShape*>(pSheet->GetSelection()[0]);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetElement(), pBlock->GetMaster());
    EXPECT_EQ(m_partner->ReadRecords()[0].text, "marker");
    // Kinds of another tree mode, unknown numbers, and the switch off change nothing.
    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    for (const auto& [nKind, nKey] :
         std::vector<std::pair<int, int>>{{3, pBlock->GetNumber()}, {1, 999999}, {1, -1}})
        m_app->OnInstanceNotice(nKind, nKey);
    m_app->GetEditSettings()->SetBoolSetting3(0);
    m_app->OnInstanceNotice(1, pBlock->GetNumber());
    EXPECT_EQ(pSheet->GetSelectionCount(), 0);
}

// A selection of the user posts one instance notice to every top-level window, ours too; what
// that notice selects posts nothing again.
TEST_F(InstanceChannelTest, AUsersSelectionPostsOneNoticeAndItsAnswerNone) {
    CSheetDoc* pSheet = OpenInstanceSheet(0);
    ASSERT_NE(pSheet, nullptr);
    auto* pShape = dynamic_cast<CInstanceShape*>(pSheet->GetTypeList(kListInstance).GetHead());
    ASSERT_NE(pShape, nullptr);
    const UINT nNotice = m_app->m_nInstanceNoticeMessage;
    ASSERT_NE(nNotice, 0u);
    auto pending = [&] {
        int nCount = 0;
        MSG msg;
        // Every top-level window gets one; the main frame is the one that acts on it.
        while (::PeekMessageA(&msg, nullptr, nNotice, nNotice, PM_REMOVE)) {
            nCount += msg.hwnd == MainFrame()->m_hWnd ? 1 : 0;
            ::DispatchMessageA(&msg);
        }
        return nCount;
    };
    pending();
    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    pSheet->Select(pShape, 2, FALSE, FALSE, FALSE);
    EXPECT_EQ(pending(), 1);
    EXPECT_EQ(pending(), 0) << "the answer posted nothing";
    EXPECT_EQ(pSheet->GetSelectionCount(), 1);
}

// DEF1's page gains blocks U3 and U4 of DEF2 whose pins Y and A meet without a wire (a net
// with no wires) and two elements of a port Z that no pin covers.
class NoticeTest : public InstanceChannelTest {
protected:
    void Extend(wd_gen::CGeneratedHierarchy& hierarchy) override {
        CStatus status;
        CStoredItemContainer* pDefinition = hierarchy.Definition(1);
        CDrawingPage* pPage = pDefinition->LoadItem(0, status);
        ASSERT_NE(pPage, nullptr);
        ASSERT_NE(hierarchy.PlaceBlock(status, pPage, "DEF2", "U6", 140, 600), nullptr);
        ASSERT_NE(hierarchy.PlaceBlock(status, pPage, "DEF2", "U7", 200, 600), nullptr);
        CModelObject* pPort = hierarchy.Document()->FindTitledDrawing("PORT", status);
        ASSERT_NE(pPage->AddKind23Element(status, "Z", pPort, 60, 700, 0, 0), nullptr);
        ASSERT_NE(pPage->AddKind23Element(status, "Z", pPort, 60, 760, 0, 0), nullptr);
        CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
        pDefinition->CommitItem(status, pPage);
    }
    CInstanceItem* Top() {
        return dynamic_cast<CInstanceItem*>(m_project->GetAltDocument()->GetTopInstance());
    }
    CSheetDoc* Sheet(int nIndex) {
        return nIndex < m_project->GetSheetDocuments().GetSize()
                   ? dynamic_cast<CSheetDoc*>(m_project->GetSheetDocuments().GetAt(nIndex))
                   : nullptr;
    }
};

// The net mirror of the named net under the instance.
CMirroredValue* NetMirror(CInstanceItem* pInstance, const char* pszNet) {
    for (int i = 0; i < pInstance->GetNetMirrorCount(); ++i)
        if (auto* pNet = dynamic_cast<CNameValueItem*>(pInstance->GetNetMirror(i)->GetMirrored());
            pNet != nullptr && pNet->GetNameRef() == pszNet)
            return pInstance->GetNetMirror(i);
    return nullptr;
}

// The net mirror of the net where the pins of U6 and U7 meet without a wire.
CMirroredValue* WirelessNetMirror(CInstanceItem* pInstance) {
    for (int i = 0; i < pInstance->GetNetMirrorCount(); ++i) {
        auto* pNet = dynamic_cast<CNameValueItem*>(pInstance->GetNetMirror(i)->GetMirrored());
        CStatus status;
        CNestedIter wires(pNet);
        CCompositeIter pins(pNet, 0);
        if (wires.Next(status) == nullptr && pins.Next(status) != nullptr)
            return pInstance->GetNetMirror(i);
    }
    return nullptr;
}

// The wire of the net that a walk over its wires meets last.
CModelObject* LastWire(CModelObject* pNet) {
    CModelObject* pLast = nullptr;
    CStatus status;
    CNestedIter wires(dynamic_cast<CNameValueItem*>(pNet));
    while (CModelObject* pWire = wires.Next(status))
        pLast = pWire;
    return pLast;
}

// A second part of the package the list describes.
void AddPart(CNamedList* pList) {
    CStatus status;
    CListEntry* pFirst = pList->GetItem(0, status);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pList->InsertEntry("PART2", -1, pFirst->GetTarget(status), status), nullptr);
}

BOOL LogHolds(const char* pszText) {
    CLogDoc* pLog = GetLogDocument();
    for (int i = 0; pLog != nullptr && i < pLog->GetCount(); ++i)
        if (pLog->GetLine(i)->GetText().Find(pszText) >= 0)
            return TRUE;
    return FALSE;
}

// Kind 0: the net mirror's wires on the sheets shown through its instance, one selected per
// sheet (each replaces the sheet's selection) and brought into view.
TEST_F(NoticeTest, KindZeroSelectsTheNetsWiresThroughTheMirrorsInstance) {
    CSheetDoc* pInner = OpenInstanceSheet(0);
    ASSERT_NE(pInner, nullptr);
    CInstanceItem* pU1 = Top()->GetChild(0);
    CMirroredValue* pVcc = NetMirror(pU1, "VCC");
    CMirroredValue* pTopVcc = NetMirror(Top(), "VCC");
    CMirroredValue* pWireless = WirelessNetMirror(pU1);
    ASSERT_TRUE(pVcc != nullptr && pTopVcc != nullptr && pWireless != nullptr);

    // Far into a corner at a high zoom: the wire is out of view.
    POSITION position = pInner->GetFirstViewPosition();
    auto* pView = dynamic_cast<CPageView*>(pInner->GetNextView(position));
    ASSERT_NE(pView, nullptr);
    pInner->SetPaperSize(CSize(20000, 15000)); // the generated blocks stand beyond the default page
    pView->SetZoom(800, FALSE);
    pView->ScrollToPosition(CPoint(0, 0));
    m_app->OnInstanceNotice(0, pVcc->GetNumber());
    CRect visible;
    pView->GetVisibleDocRect(visible);
    visible.NormalizeRect();
    CRect wire = pInner->FindElementShape(LastWire(pVcc->GetMirrored()))->m_rect;
    wire.NormalizeRect();
    EXPECT_TRUE(visible.PtInRect(wire.CenterPoint())) << "the wire was brought into view";
    EXPECT_GT(pView->GetScrollPosition().x, 0);

    struct Case {
        const char* pszWhat;
        int nKey;
        int nSheets;         // open afterwards
        CModelObject* pWire; // selected alone on the last opened sheet, or none
    };
    for (const Case& c :
         {Case{"a net of U1", pVcc->GetNumber(), 1, LastWire(pVcc->GetMirrored())},
          Case{"a net without wires", pWireless->GetNumber(), 1, nullptr},
          Case{"a pin mirror's number", pU1->GetPinMirror(0)->GetNumber(), 1, nullptr},
          Case{"no item", 999999, 1, nullptr},
          Case{"a net of the top", pTopVcc->GetNumber(), 2, LastWire(pTopVcc->GetMirrored())}}) {
        pInner->DeselectAll(FALSE, FALSE, TRUE);
        pInner->Select(static_cast<CDrawObj*>(pInner->GetTypeList(kListInstance).GetHead()), 2, FALSE, FALSE,
                       TRUE);
        m_app->OnInstanceNotice(0, c.nKey);
        ASSERT_EQ(m_project->GetSheetDocuments().GetSize(), c.nSheets) << c.pszWhat;
        CSheetDoc* pSheet = Sheet(c.nSheets - 1);
        if (c.pWire == nullptr) {
            EXPECT_EQ(pInner->GetSelectionCount(), 1) << c.pszWhat << ": nothing changed";
            continue;
        }
        ASSERT_EQ(pSheet->GetSelectionCount(), 1) << c.pszWhat;
        EXPECT_EQ(pSheet->GetSelection()[0], pSheet->FindElementShape(c.pWire)) << c.pszWhat;
        EXPECT_EQ(m_project->FindObjectOf(pSheet), c.nSheets == 1 ? static_cast<CModelObject*>(pU1) : Top());
    }
}

// Code 0 names a net: on each sheet the last wire of the net is selected and shown; a net
// without wires is shown by its first pin (as a record of code 1), one without pins shows nothing.
TEST_F(NoticeTest, ConnectionNamesSelectOneWirePerSheetOrTheFirstPin) {
    CSheetDoc* pInner = OpenInstanceSheet(0);
    ASSERT_NE(pInner, nullptr);
    CInstanceItem* pU1 = Top()->GetChild(0);
    CModelObject* pLastVcc = LastWire(NetMirror(pU1, "VCC")->GetMirrored());
    CObList& instances = pInner->GetTypeList(kListInstance);
    struct Case {
        const char* pszText;
        BOOL bNaming;
        BOOL bFirst;
        int nSelected;        // on the sheet of U1 afterwards, one selected beforehand
        const char* pszPinOf; // the element whose pin is selected last, or none for a wire
    };
    ASSERT_NE(WirelessNetMirror(pU1), nullptr);
    CStatus status;
    const std::string wireless = "U1." + std::string(WirelessNetMirror(pU1)->GetMirrored()->GetName(status));
    for (const Case& c :
         {Case{"U1.VCC", FALSE, TRUE, 1, nullptr}, Case{"U1.VCC", FALSE, FALSE, 2, nullptr},
          Case{wireless.c_str(), FALSE, TRUE, 1, "U6"}, Case{wireless.c_str(), TRUE, FALSE, 2, "U6"},
          Case{"U1.Z", FALSE, TRUE, 1, nullptr}, Case{"U1.NONE", FALSE, TRUE, 1, nullptr},
          Case{"U9.VCC", FALSE, TRUE, 1, nullptr}}) {
        pInner->DeselectAll(FALSE, FALSE, TRUE);
        pInner->Select(static_cast<CDrawObj*>(instances.GetHead()), 2, FALSE, FALSE, TRUE);
        m_project->OnChannelRecord(0, "def0", c.pszText, c.bNaming, '.', c.bFirst);
        ASSERT_EQ(m_project->GetSheetDocuments().GetSize(), 1) << c.pszText;
        ASSERT_EQ(pInner->GetSelectionCount(), c.nSelected) << c.pszText;
        CDrawObj* pLast = pInner->GetSelection().back();
        if (c.nSelected == 1 && !c.bFirst)
            continue;
        if (std::string(c.pszText) == "U1.VCC") {
            EXPECT_EQ(pLast, pInner->FindElementShape(pLastVcc)) << "only the later wire of the sheet";
        } else if (c.pszPinOf != nullptr) {
            auto* pPin = dynamic_cast<CGroupShapeEx*>(pLast);
            ASSERT_NE(pPin, nullptr) << c.pszText;
            CStatus status;
            EXPECT_EQ(pPin->GetPin()->GetOwner()->GetName(status), CString(c.pszPinOf)) << c.pszText;
        } else {
            EXPECT_EQ(pLast, static_cast<CDrawObj*>(instances.GetHead())) << c.pszText << " selects nothing";
        }
    }
    // The top's net (a name without a separator) opens the top's sheet through the top.
    m_project->OnChannelRecord(0, "def0", "VCC", FALSE, '.', TRUE);
    ASSERT_EQ(m_project->GetSheetDocuments().GetSize(), 2);
    EXPECT_EQ(Sheet(1)->GetSelectionCount(), 1);
    EXPECT_EQ(m_project->FindObjectOf(Sheet(1)), static_cast<CModelObject*>(Top()));
}

// Code 1 for what no pin stands for: an instance at its master's place, a port at each of its
// elements, the sheet's selection replaced once with bFirst, extended without it.
TEST_F(NoticeTest, InstancesAndPortsAreShownAtTheirPlacements) {
    CSheetDoc* pInner = OpenInstanceSheet(0);
    ASSERT_NE(pInner, nullptr);
    CObList& instances = pInner->GetTypeList(kListInstance);
    struct Case {
        const char* pszText;
        BOOL bFirst;
        int nSelected;
        WORD nType; // of the shapes selected
    };
    for (const Case& c : {Case{"U1.Z", TRUE, 2, kListSymbol23}, Case{"def0.U1.Z", FALSE, 3, kListSymbol23},
                          Case{"U1.U2", TRUE, 1, kListInstance}}) {
        pInner->DeselectAll(FALSE, FALSE, TRUE);
        pInner->Select(static_cast<CDrawObj*>(instances.GetTail()), 2, FALSE, FALSE, TRUE);
        m_project->OnChannelRecord(1, "def0", c.pszText, FALSE, '.', c.bFirst);
        ASSERT_EQ(pInner->GetSelectionCount(), c.nSelected) << c.pszText;
        const std::vector<CDrawObj*> selected = pInner->GetSelection();
        for (size_t i = c.bFirst ? 0 : 1; i < selected.size(); ++i)
            EXPECT_EQ(selected[i]->GetType(), c.nType) << c.pszText;
    }
    // The instance below the top: its master on the top's sheet.
    m_project->OnChannelRecord(1, "def0", "U1", FALSE, '.', TRUE);
    ASSERT_EQ(m_project->GetSheetDocuments().GetSize(), 2);
    ASSERT_EQ(Sheet(1)->GetSelectionCount(), 1);
    EXPECT_EQ(dynamic_cast<CInstanceShape*>(Sheet(1)->GetSelection()[0])->GetElement(),
              Top()->GetChild(0)->GetMaster());
    // The top instance has no placement: nothing to show, nothing failed.
    EXPECT_TRUE(m_project->ShowElementPlacements(Top(), TRUE));
}

// Kind 1 for a part of a package (a list of several entries) selects every instance of its
// reference in the open sheets; a single part is selected alone.
TEST_F(NoticeTest, KindOneSelectsAPackagesPartsByReference) {
    CSheetDoc* pInner = OpenInstanceSheet(0);
    ASSERT_NE(pInner, nullptr);
    CInstanceItem* pU1 = Top()->GetChild(0);
    m_app->OnInstanceNotice(1, pU1->GetNumber());
    ASSERT_EQ(m_project->GetSheetDocuments().GetSize(), 2);
    CSheetDoc* pTopSheet = Sheet(1);
    CStatus status;
    auto* pList = dynamic_cast<CKind13Element*>(pU1->GetMaster())->GetList();
    ASSERT_NE(pList, nullptr);
    for (const int nEntries : {1, 2}) {
        if (nEntries == 2)
            AddPart(pList);
        pTopSheet->DeselectAll(FALSE, FALSE, TRUE);
        pInner->DeselectAll(FALSE, FALSE, TRUE);
        pInner->Select(static_cast<CDrawObj*>(pInner->GetTypeList(kListInstance).GetTail()), 2, FALSE, FALSE,
                       TRUE);
        m_app->OnInstanceNotice(1, pU1->GetNumber());
        ASSERT_EQ(pTopSheet->GetSelectionCount(), 1) << nEntries;
        EXPECT_EQ(dynamic_cast<CInstanceShape*>(pTopSheet->GetSelection()[0])->GetElement(),
                  pU1->GetMaster());
        // By reference every sheet's selection is replaced: U1's sheet holds its own U1.
        ASSERT_EQ(pInner->GetSelectionCount(), 1) << nEntries;
        auto* pSelected = dynamic_cast<CInstanceShape*>(pInner->GetSelection()[0]);
        ASSERT_NE(pSelected, nullptr);
        EXPECT_EQ(pSelected->GetElement()->GetName(status), CString(nEntries == 1 ? "U7" : "U1")) << nEntries;
    }
}

// Without U1's line the tree shows no sheet through U1: what lies there is not shown.
TEST_F(NoticeTest, ObjectsTheTreeDoesNotShowOpenNothing) {
    CInstanceItem* pU1 = Top()->GetChild(0);
    for (int i = 0; i < m_project->GetNodeCount(); ++i)
        if (m_project->GetNode(i)->GetCachedObject() == pU1) {
            m_project->RemoveLine(m_project->GetNode(i), i);
            break;
        }
    m_app->OnInstanceNotice(0, NetMirror(pU1, "VCC")->GetNumber());
    m_app->OnInstanceNotice(1, pU1->GetChild(1)->GetNumber());
    for (const char* pszText : {"U1.U2", "U1.Z", "U1.U2.A"})
        m_project->OnChannelRecord(1, "def0", pszText, FALSE, '.', TRUE);
    m_project->OnChannelRecord(0, "def0", "U1.VCC", FALSE, '.', TRUE);
    EXPECT_EQ(m_project->GetSheetDocuments().GetSize(), 0);
    // The top's line stays: U1 itself is still shown on the top's sheet.
    m_app->OnInstanceNotice(1, pU1->GetNumber());
    EXPECT_EQ(m_project->GetSheetDocuments().GetSize(), 1);
}

// A hierarchy built again under the tree leaves the tree's instance lines pointing at freed
// instances: notices are refused with a line in the log until the tree is built again.
TEST_F(NoticeTest, NoticesWaitForTheTreeAfterTheHierarchyIsBuiltAgain) {
    CStatus status;
    m_project->GetAltDocument()->BuildHierarchy(status);
    ASSERT_EQ(status, 0);
    const int nU1 = Top()->GetChild(0)->GetNumber();
    m_app->OnInstanceNotice(1, nU1);
    m_project->OnChannelRecord(1, "def0", "U1", FALSE, '.', TRUE);
    EXPECT_EQ(m_project->GetSheetDocuments().GetSize(), 0);
    EXPECT_TRUE(LogHolds("hierarchy changed"));
    m_project->RebuildTree(FALSE);
    m_app->OnInstanceNotice(1, nU1);
    ASSERT_EQ(m_project->GetSheetDocuments().GetSize(), 1);
    EXPECT_EQ(Sheet(0)->GetSelectionCount(), 1);
}

// Kinds and codes no program sends, and keys no object has, change nothing and are logged.
TEST_F(NoticeTest, UnknownKindsCodesAndKeysAreLoggedAndChangeNothing) {
    struct Case {
        int nKind;
        int nKey;
        const char* pszLogged;
    };
    for (const Case& c :
         {Case{4, 1, "kind 4"}, Case{-1, 1, "kind -1"}, Case{1, 0, "key 0"}, Case{0, -7, "key -7"}}) {
        m_app->OnInstanceNotice(c.nKind, c.nKey);
        EXPECT_TRUE(LogHolds(c.pszLogged)) << c.pszLogged;
    }
    m_project->OnChannelRecord(5, "def0", "U1", FALSE, '.', TRUE);
    EXPECT_TRUE(LogHolds("code 5"));
    // Code 2 (an instance) is one this program writes: it shows nothing and is no fault.
    m_project->OnChannelRecord(2, "def0", "U1", FALSE, '.', TRUE);
    EXPECT_FALSE(LogHolds("code 2"));
    // A flat view of this design has three container lines: kinds 2 and 3 need exactly one.
    m_project->SetTreeMode(1);
    m_project->RebuildTree(FALSE);
    CStatus status;
    auto* pMain = dynamic_cast<CStoredItemContainer*>(m_project->GetAltDocument()->GetMainItem());
    CDrawingPage* pPage = pMain->LoadItem(0, status);
    auto* pWire = static_cast<CPolylineElement*>(pPage->GetList(CDrawingPage::kPolylines).GetAt(0));
    m_app->OnInstanceNotice(2, pWire->GetElementId());
    m_project->OnChannelRecord(1, "def0", "U1", FALSE, '.', TRUE);
    EXPECT_EQ(m_project->GetSheetDocuments().GetSize(), 0);
}

// A flat design (one container line, tree mode 1): blocks U12, U12B and U120, and a part U13 of
// kind 12 (no list) with a block U13B of its reference, beside the leaf's wires.
class FlatNoticeTest : public NoticeTest {
protected:
    wd_gen::CHierarchyShape Shape() const override {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 1;
        shape.nInstances = 1;
        return shape;
    }
    void Extend(wd_gen::CGeneratedHierarchy& hierarchy) override {
        CStatus status;
        CStoredItemContainer* pDefinition = hierarchy.Definition(0);
        CDrawingPage* pPage = pDefinition->LoadItem(0, status);
        ASSERT_NE(pPage, nullptr);
        int32_t x = 300;
        for (const char* pszName : {"U12", "U12B", "U120"}) {
            ASSERT_NE(hierarchy.PlaceBlock(status, pPage, "LEAF", pszName, x, 300), nullptr);
            x += 100;
        }
        ASSERT_NE(pPage->AddKind12Element(status, "U13"), nullptr);
        ASSERT_NE(hierarchy.PlaceBlock(status, pPage, "LEAF", "U13B", x, 300), nullptr);
        CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
        pDefinition->CommitItem(status, pPage);
    }
    int TreeMode() const override { return 1; }
}; // namespace

TEST_F(FlatNoticeTest, KindsTwoAndThreeSelectAWireOrAnInstanceOnTheSheet) {
    CStatus status;
    auto* pMain = dynamic_cast<CStoredItemContainer*>(m_project->GetAltDocument()->GetMainItem());
    CDrawingPage* pPage = pMain->LoadItem(0, status);
    ASSERT_NE(pPage, nullptr);
    auto* pWire = static_cast<CPolylineElement*>(pPage->GetList(CDrawingPage::kPolylines).GetAt(0));
    auto* pU12 = dynamic_cast<CKind13Element*>(pPage->FindInstanceByName("U12", status));
    auto* pU13 = dynamic_cast<CTableElement*>(pPage->FindInstanceByName("U13", status));
    ASSERT_TRUE(pWire != nullptr && pU12 != nullptr && pU13 != nullptr);
    const int nWire = pWire->GetElementId();
    const int nU12 = pU12->GetElementId();
    const int nU13 = pU13->GetElementId();
    struct Case {
        int nKind;
        int nKey;
        int nEntries;                      // of the blocks' list
        std::vector<const char*> selected; // instance names, or {"wire"}
    };
    const std::vector<Case> cases = {
        {2, nWire, 1, {"wire"}}, {3, nU12, 1, {"U12"}}, {0, nWire, 1, {}},
        {1, nU12, 1, {}},        {3, nWire, 1, {}},     {2, nU12, 1, {}},
        {3, 999999, 1, {}},      {3, nU13, 1, {"U13"}}, {3, nU12, 2, {"U12", "U12B"}}};
    for (const Case& c : cases) {
        if (c.nEntries == 2)
            AddPart(pU12->GetList());
        for (INT_PTR i = 0; i < m_project->GetSheetDocuments().GetSize(); ++i)
            Sheet(static_cast<int>(i))->DeselectAll(FALSE, FALSE, TRUE);
        m_app->OnInstanceNotice(c.nKind, c.nKey);
        CSheetDoc* pSheet = Sheet(0);
        const int nSelected = pSheet != nullptr ? pSheet->GetSelectionCount() : 0;
        ASSERT_EQ(nSelected, static_cast<int>(c.selected.size())) << c.nKind << " " << c.nKey;
        if (nSelected == 0)
            continue;
        EXPECT_EQ(m_project->FindObjectOf(pSheet), static_cast<CModelObject*>(pPage)) << "opened directly";
        for (int i = 0; i < nSelected; ++i) {
            CDrawObj* pShape = pSheet->GetSelection()[static_cast<size_t>(i)];
            if (std::string(c.selected[0]) == "wire") {
                EXPECT_EQ(pShape, pSheet->FindElementShape(
                                      LastWire(pMain->GetWordIndex().FindNetOfElement(pWire, status))));
            } else {
                EXPECT_EQ(dynamic_cast<CInstanceShape*>(pShape)->GetElement()->GetName(status),
                          CString(c.selected[static_cast<size_t>(i)]));
            }
        }
    }
}

// Blocks of eight pins, four of them unconnected.
class InstanceChannelRecordsTest : public InstanceChannelTest {
protected:
    wd_gen::CHierarchyShape Shape() const override {
        wd_gen::CHierarchyShape shape = InstanceChannelTest::Shape();
        shape.nExtraPins = 4;
        return shape;
    }
};

// The object records of a sheet, in both naming states: every pin of every block that is not
// excluded, in the page's order, each naming its pin shape, then the drawing's items, each naming
// its symbol; and the bytes are those the plain record writer gives for the same fields.
TEST_F(InstanceChannelRecordsTest, ASheetsRecordsNameEveryPinInOrderAndKeepTheirLayout) {
    CSheetDoc* pSheet = OpenInstanceSheet(0);
    ASSERT_NE(pSheet, nullptr);
    // E2 of the symbol reports itself excluded (bit 10), still shown.
    auto* pShape = dynamic_cast<CInstanceShape*>(pSheet->GetTypeList(kListInstance).GetHead());
    ASSERT_NE(pShape, nullptr);
    CElementItem* pOwner = pShape->GetPinOwner();
    ASSERT_NE(pOwner, nullptr);
    ASSERT_EQ(pOwner->GetPinCount(), 8);
    CStatus status;
    auto* pE2 = dynamic_cast<CSignalItem*>(pOwner->GetPin(5)->GetSignal(status));
    ASSERT_NE(pE2, nullptr);
    ASSERT_EQ(pE2->GetDisplayName(status), CString("E2"));
    pE2->SetExcludedFlag(status, 1);

    for (const int nState : {kNamingOwn, kNamingThroughInstance}) {
        SCOPED_TRACE(nState);
        const uint32_t nStateWord = static_cast<uint32_t>(nState);
        std::memcpy(m_partner->GetRecordBlock().GetBase() + kOffsetState, &nStateWord, 4);
        m_channel->SendSelection(m_project, TRUE);
        const std::vector<CChannelObjectRecord> records = m_partner->ReadObjectRecords();

        std::vector<std::string> expected;
        for (const char* pszBlock : {"U1", "U2", "U3", "U4", "U5"})
            for (const char* pszPin : {"A", "Y", "P", "D[0:3]", "E1", "E3", "E4"})
                expected.push_back(std::string("1 U1.") + pszBlock + "|" + pszPin);
        for (const char* pszItem : {"A", "Y", "D[0:3]"})
            expected.push_back(std::string("0 U1|") + pszItem);
        std::vector<std::string> found;
        for (const CChannelObjectRecord& record : records) {
            found.push_back(std::to_string(record.nType) + " " + record.first + "|" + record.second);
            EXPECT_EQ(record.value, kInitialValueText);
            EXPECT_EQ(record.nSecondHandle, records[0].nSecondHandle);
            const CInstanceChannel::CPublished* pEntry =
                m_channel->FindPublished(record.nHandle, record.nSecondHandle);
            ASSERT_NE(pEntry, nullptr) << record.first << "|" << record.second;
            EXPECT_EQ(pEntry->pDocument, pSheet);
            if (record.nType == 1) {
                auto* pPinShape = dynamic_cast<CGroupShapeEx*>(pEntry->pShape);
                ASSERT_NE(pPinShape, nullptr);
                EXPECT_EQ(std::string(pPinShape->GetPin()->GetName(status)), record.second);
            } else {
                EXPECT_NE(dynamic_cast<CSymbolShape*>(pEntry->pShape), nullptr);
            }
        }
        EXPECT_EQ(found, expected);

        // The same fields through the plain writer, over a copy of the block (the records'
        // reserved words are not written), give the same bytes.
        CChannelBlock& block = m_partner->GetObjectBlock();
        std::vector<unsigned char> plain(block.GetBase(), block.GetBase() + block.GetSize());
        CChannelBlock reference(plain.data(), plain.size());
        reference.ResetRecords();
        for (const CChannelObjectRecord& record : records)
            ASSERT_TRUE(reference.AddObjectRecord(record.nHandle, record.nSecondHandle, record.nType,
                                                  record.first.c_str(), record.second.c_str(),
                                                  record.value.c_str()));
        ASSERT_EQ(block.GetUsedBytes(), reference.GetUsedBytes());
        EXPECT_EQ(block.GetRecordCount(), reference.GetRecordCount());
        EXPECT_EQ(std::memcmp(block.GetBase() + kChannelHeaderSize, plain.data() + kChannelHeaderSize,
                              block.GetUsedBytes()),
                  0);
    }

    // A sheet the project opened without an instance (a leaf's page) adds no records.
    const size_t nRecords = m_partner->ReadObjectRecords().size();
    auto* pLeaf = dynamic_cast<CStoredItemContainer*>(m_project->GetAltDocument()->LoadItemContainer(
        wd_gen::CGeneratedHierarchy::DefinitionName(2), status));
    CDrawingPage* pLeafPage = pLeaf != nullptr ? pLeaf->LoadItem(0, status) : nullptr;
    ASSERT_NE(pLeafPage, nullptr);
    ASSERT_NE(m_project->OpenSheetDocument(pLeafPage, nullptr), nullptr);
    ASSERT_EQ(m_project->GetSheetDocuments().GetSize(), 2);
    m_channel->SendSelection(m_project, TRUE);
    EXPECT_EQ(m_partner->ReadObjectRecords().size(), nRecords);

    // Naming state 2: nothing is published.
    const uint32_t nOff = kNamingOff;
    std::memcpy(m_partner->GetRecordBlock().GetBase() + kOffsetState, &nOff, 4);
    m_channel->SendSelection(m_project, TRUE);
    EXPECT_TRUE(m_partner->ReadObjectRecords().empty());
    EXPECT_EQ(m_partner->GetObjectBlock().GetUsedBytes(), 0u);
}

TEST(ElementReference, TheNameIsCutAfterItsLastDigit) {
    struct Case {
        const char* pszName;
        const char* pszCut;
    };
    for (const Case& c : {Case{"U12A", "U12"}, Case{"U12B", "U12"}, Case{"U120", "U120"}, Case{"ABC", "A"},
                          Case{"", ""}, Case{"7", "7"}})
        EXPECT_EQ(CDesignDoc::CutAfterLastDigit(c.pszName), CString(c.pszCut)) << c.pszName;
}

} // namespace
} // namespace wd::test
