// The object records this program's participant publishes for a sheet opened through an instance,
// read by a partner in the same process.
#include "app/instance_channel.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/channel_partner.h"
#include "tests/generator/hierarchy_generator.h"

#include "connect/instance_item.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "params/sets/general_settings.h"
#include "storage/stored_item_container.h"

#include <unistd.h>

#include <cstring>
#include <utility>

#include <string>
#include <vector>

namespace wd::test {
namespace {

// DEF0 places U1 of DEF1, which places five leaves; DEF1's drawing keeps its blocks and loses its
// ports, so its sheet shows no drawing items.
class InstanceRecords : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ::setenv(kChannelPrefixVariable, ("Local\\wdrec-" + std::to_string(::getpid())).c_str(), 1);
        {
            CModelEngine engine;
            wd_gen::CHierarchyShape shape;
            shape.nLevels = 3;
            shape.nInstances = 7;
            wd_gen::CGeneratedHierarchy hierarchy(engine, shape, TempPath("hier.dsn").c_str());
            CStatus status;
            CDrawingPage* pPage = hierarchy.Definition(1)->LoadItem(0, status);
            ASSERT_NE(pPage, nullptr);
            const CShortPtrArray& items = pPage->GetList(CDrawingPage::kKind23List);
            while (items.GetSize() > 0) {
                auto* pItem = static_cast<CModelObject*>(items.GetAt(items.GetSize() - 1));
                ASSERT_EQ(pPage->RemoveElement23(pItem).GetCode(), 0u);
                delete pItem;
            }
            ASSERT_EQ(engine.SaveAltFormatDocument(hierarchy.Document()), 0);
        }
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("hier.dsn").c_str()));
        ASSERT_NE(m_project, nullptr);
        m_project->SetTreeMode(2);
        m_project->RebuildTree(FALSE);
        m_app->GetEditSettings()->SetBoolSetting3(1);
        m_app->GetInstanceChannel()->Reconnect();
        m_partner = std::make_unique<ChannelPartner>(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7A002)));
        m_partner->Open(TRUE, TRUE);
        ASSERT_TRUE(m_partner->HasObjectBlock());
    }
    void TearDown() override {
        m_partner.reset();
        if (m_hLivePartner != nullptr)
            ::DestroyWindow(m_hLivePartner);
        ::unsetenv(kChannelPrefixVariable);
        EditorTest::TearDown();
    }
    // The top instance, with the hierarchy built.
    CInstanceItem* Top() const {
        CStatus status;
        CAltFormatDocument* pAlt = m_project->GetAltDocument();
        pAlt->BuildHierarchy(status);
        return dynamic_cast<CInstanceItem*>(pAlt->GetTopInstance());
    }
    // The drawing an instance shows: the first page of its definition.
    static CDrawingPage* DrawingOf(CInstanceItem* pInstance) {
        CStatus status;
        auto* pDefinition = dynamic_cast<CStoredItemContainer*>(pInstance->GetDefinition(status));
        return pDefinition != nullptr ? pDefinition->LoadItem(0, status) : nullptr;
    }

    // The sheet of the top's first child, opened through that child.
    CSheetDoc* OpenFirstChildsSheet() const {
        CInstanceItem* pTop = Top();
        if (pTop == nullptr || pTop->GetChildCount() == 0)
            return nullptr;
        CInstanceItem* pInstance = pTop->GetChild(0);
        return dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(DrawingOf(pInstance), pInstance));
    }

    // The partner again, now listening on a live window.
    void ListenOnALiveWindow() {
        m_hLivePartner = ::CreateWindowExA(0, "Static", "partner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr);
        ASSERT_NE(m_hLivePartner, nullptr);
        m_partner.reset();
        m_partner = std::make_unique<ChannelPartner>(m_hLivePartner);
        m_partner->Open(TRUE, TRUE);
    }

    CDesignDoc* m_project = nullptr;
    std::unique_ptr<ChannelPartner> m_partner;
    HWND m_hLivePartner = nullptr;
};

// A sheet whose drawing has no items publishes the pins of its blocks alone.
TEST_F(InstanceRecords, ASheetWithoutDrawingItemsPublishesItsBlocksPinsAlone) {
    CInstanceItem* pTop = Top();
    ASSERT_TRUE(pTop != nullptr && pTop->GetChildCount() > 0);
    CInstanceItem* pInstance = pTop->GetChild(0);
    CDrawingPage* pPage = DrawingOf(pInstance);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->GetList(CDrawingPage::kKind23List).GetSize(), 0);
    ASSERT_NE(m_project->OpenSheetDocument(pPage, pInstance), nullptr);
    m_app->GetInstanceChannel()->SendSelection(m_project, TRUE);

    int nPins = 0;
    for (const CChannelObjectRecord& record : m_partner->ReadObjectRecords()) {
        EXPECT_EQ(record.nType, 1u) << record.first << "|" << record.second;
        ++nPins;
    }
    EXPECT_GT(nPins, 0);
}

// A selected wire on the top's sheet is named to the partner by its net, as a label record.
TEST_F(InstanceRecords, ASelectedWireIsNamedByItsNet) {
    CInstanceItem* pTop = Top();
    ASSERT_NE(pTop, nullptr);
    CDrawingPage* pPage = DrawingOf(pTop);
    ASSERT_NE(pPage, nullptr);
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(pPage, pTop));
    ASSERT_NE(pSheet, nullptr);
    CObList& wires = pSheet->GetTypeList(kListPointList);
    ASSERT_FALSE(wires.IsEmpty());
    auto* pWire = dynamic_cast<CPointListShape*>(wires.GetHead());
    ASSERT_TRUE(pWire != nullptr && pWire->GetPointList() != nullptr);
    CStatus status;
    const std::string net = static_cast<LPCSTR>(pWire->GetPointList()->GetConnectionName(status));
    ASSERT_FALSE(net.empty());

    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    pSheet->Select(pWire, 2, FALSE, FALSE, FALSE);
    const std::vector<CChannelNameRecord> records = m_partner->ReadRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].nCode, kRecordLabel);
    EXPECT_EQ(records[0].text, net);
}

// A partner listening on a live window hears of a new selection once, after its records are
// written.
TEST_F(InstanceRecords, ASelectionIsAnnouncedToThePartnerOnce) {
    ASSERT_NO_FATAL_FAILURE(ListenOnALiveWindow());
    ASSERT_TRUE(m_partner->HasRecordBlock());
    CInstanceItem* pTop = Top();
    ASSERT_NE(pTop, nullptr);
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(DrawingOf(pTop), pTop));
    ASSERT_NE(pSheet, nullptr);
    CObList& wires = pSheet->GetTypeList(kListPointList);
    ASSERT_FALSE(wires.IsEmpty());
    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    const UINT nMessage = m_partner->GetChannelMessage();
    const auto recordNotices = [&] {
        int nCount = 0;
        MSG msg;
        while (::PeekMessageA(&msg, m_hLivePartner, nMessage, nMessage, PM_REMOVE))
            nCount += msg.wParam == static_cast<WPARAM>(kNoticeRecords) ? 1 : 0;
        return nCount;
    };
    recordNotices();
    pSheet->Select(dynamic_cast<CDrawObj*>(wires.GetHead()), 2, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_partner->ReadRecords().size(), 1u);
    EXPECT_EQ(recordNotices(), 1);
}

// Named through an instance, a selected block's record starts at the path of the instances'
// texts; in the sheets' own naming, at the path of the blocks' names.
TEST_F(InstanceRecords, TheNamingStateChoosesThePathOfTextsOrOfNames) {
    CInstanceItem* pTop = Top();
    ASSERT_TRUE(pTop != nullptr && pTop->GetChildCount() > 0);
    CInstanceItem* pInstance = pTop->GetChild(0);
    ASSERT_NE(pInstance->GetMaster(), nullptr);
    CStatus status;
    const std::string name = static_cast<LPCSTR>(pInstance->GetMaster()->GetName(status));
    pInstance->GetMaster()->SetText(status, "X9");
    ASSERT_EQ(status.GetCode(), 0u);
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(DrawingOf(pInstance), pInstance));
    ASSERT_NE(pSheet, nullptr);
    CObList& blocks = pSheet->GetTypeList(kListInstance);
    ASSERT_FALSE(blocks.IsEmpty());
    auto* pBlock = dynamic_cast<CInstanceShape*>(blocks.GetHead());
    ASSERT_TRUE(pBlock != nullptr && pBlock->GetElement() != nullptr);
    // The block itself goes by its text through the instance and by its name in the sheet's own.
    const std::string blockName = static_cast<LPCSTR>(pBlock->GetElement()->GetName(status));
    CInstanceItem* pCopy = pInstance->FindInMapByMaster(pBlock->GetElement(), status);
    ASSERT_TRUE(pCopy != nullptr && pCopy->GetMaster() != nullptr);
    pCopy->GetMaster()->SetText(status, "Y7");
    ASSERT_EQ(status.GetCode(), 0u);
    for (const auto& [nState, text] : {std::pair{kNamingOwn, name + "." + blockName},
                                       std::pair{kNamingThroughInstance, std::string("X9.Y7")}}) {
        SCOPED_TRACE(nState);
        const auto nStateWord = static_cast<uint32_t>(nState);
        std::memcpy(m_partner->GetRecordBlock().GetBase() + kOffsetState, &nStateWord, 4);
        pSheet->DeselectAll(FALSE, FALSE, TRUE);
        pSheet->Select(pBlock, 2, FALSE, FALSE, FALSE);
        const std::vector<CChannelNameRecord> records = m_partner->ReadRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].nCode, kRecordInstance);
        EXPECT_EQ(records[0].text, text);
    }
}

// A send whose notice cannot reach the partner says so; with the partner gone from the object
// block, nothing is due and a send succeeds; a partner on a live window is reached and the send
// succeeds too.
TEST_F(InstanceRecords, ASendFailsOnlyWhenAPartnerMissesIt) {
    CInstanceItem* pTop = Top();
    ASSERT_TRUE(pTop != nullptr && pTop->GetChildCount() > 0);
    CInstanceItem* pInstance = pTop->GetChild(0);
    ASSERT_NE(m_project->OpenSheetDocument(DrawingOf(pInstance), pInstance), nullptr);
    CInstanceChannel* pChannel = m_app->GetInstanceChannel();
    EXPECT_FALSE(pChannel->SendSelection(m_project, TRUE)) << "the partner's window is no window";
    m_partner.reset();
    EXPECT_TRUE(pChannel->SendSelection(m_project, TRUE));

    ASSERT_NO_FATAL_FAILURE(ListenOnALiveWindow());
    EXPECT_TRUE(pChannel->SendSelection(m_project, TRUE)) << "every record fits and the notice arrives";
    EXPECT_FALSE(m_partner->ReadObjectRecords().empty());
}

// A pin record that does not fit in the object block fails the send, though the partner is reached.
TEST_F(InstanceRecords, ASendWhosePinsDoNotFitFails) {
    CInstanceItem* pTop = Top();
    ASSERT_TRUE(pTop != nullptr && pTop->GetChildCount() > 0);
    CInstanceItem* pInstance = pTop->GetChild(0);
    ASSERT_NE(m_project->OpenSheetDocument(DrawingOf(pInstance), pInstance), nullptr);
    ASSERT_NO_FATAL_FAILURE(ListenOnALiveWindow());
    const auto nStateWord = static_cast<uint32_t>(kNamingThroughInstance);
    std::memcpy(m_partner->GetRecordBlock().GetBase() + kOffsetState, &nStateWord, 4);
    CInstanceChannel* pChannel = m_app->GetInstanceChannel();
    ASSERT_TRUE(pChannel->SendSelection(m_project, TRUE));
    // Every pin record starts with the instance's path, here longer than the whole block.
    CStatus status;
    pInstance->GetMaster()->SetText(status, CString('x', static_cast<int>(kObjectBlockSize)));
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_FALSE(pChannel->SendSelection(m_project, TRUE));
}

// The one open design is named to the partner by its main item in lower case; a design that has
// lost its main item names nothing.
TEST_F(InstanceRecords, TheDesignIsNamedByItsMainItemInLowerCase) {
    CAltFormatDocument* pAlt = m_project->GetAltDocument();
    ASSERT_TRUE(pAlt != nullptr && pAlt->GetMainItem() != nullptr);
    CStatus status;
    CString name = pAlt->GetMainItem()->GetName(status);
    name.MakeLower();
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_EQ(m_partner->GetText(), name);
    pAlt->DeleteItemContainer(status, pAlt->GetMainItem());
    ASSERT_EQ(pAlt->GetMainItem(), nullptr);
    m_app->GetInstanceChannel()->Reconnect();
    EXPECT_EQ(m_partner->GetText(), CString());
}

// A block taken off the page is published no more, also when it was the page's last.
TEST_F(InstanceRecords, ABlockTakenOffThePageIsNoLongerPublished) {
    CInstanceItem* pTop = Top();
    ASSERT_TRUE(pTop != nullptr && pTop->GetChildCount() > 0);
    CInstanceItem* pInstance = pTop->GetChild(0);
    CDrawingPage* pPage = DrawingOf(pInstance);
    ASSERT_NE(pPage, nullptr);
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_project->OpenSheetDocument(pPage, pInstance));
    ASSERT_NE(pSheet, nullptr);
    const CShortPtrArray& instances = pPage->GetList(CDrawingPage::kInstances);
    const int nInstances = instances.GetSize();
    ASSERT_GT(nInstances, 1);
    auto* pLast = static_cast<CModelObject*>(instances.GetAt(nInstances - 1));
    CStatus status;
    const std::string name = "." + std::string(static_cast<LPCSTR>(pLast->GetName(status)));
    const auto publishes = [&] {
        m_app->GetInstanceChannel()->SendSelection(m_project, TRUE);
        for (const CChannelObjectRecord& record : m_partner->ReadObjectRecords())
            if (record.first.ends_with(name))
                return true;
        return false;
    };
    ASSERT_TRUE(publishes()) << name;
    // Asked while the removal is still open, the element lives on and must not be taken.
    CEditScope scope(pPage);
    ASSERT_EQ(pPage->RemoveInstanceElement(pLast).GetCode(), 0u);
    ASSERT_EQ(instances.GetSize(), nInstances - 1);
    EXPECT_FALSE(publishes());
    pSheet->SyncShapes(FALSE);
    scope.End();
    EXPECT_FALSE(publishes());
}

// An instance shape that has lost its element and a wire shape without its wire are passed over;
// the block selected with them is named.
TEST_F(InstanceRecords, ShapesWithoutWhatTheyShowArePassedOver) {
    CSheetDoc* pSheet = OpenFirstChildsSheet();
    ASSERT_NE(pSheet, nullptr);
    CObList& blocks = pSheet->GetTypeList(kListInstance);
    ASSERT_FALSE(blocks.IsEmpty());
    CInstanceShape empty;
    ASSERT_EQ(empty.GetElement(), nullptr);
    CPointListShape emptyWire;
    ASSERT_EQ(emptyWire.GetPointList(), nullptr);
    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    pSheet->Select(dynamic_cast<CDrawObj*>(blocks.GetHead()), 2, FALSE, FALSE, TRUE);
    pSheet->Select(&emptyWire, 2, FALSE, FALSE, TRUE);
    pSheet->Select(&empty, 2, FALSE, FALSE, FALSE);
    const std::vector<CChannelNameRecord> records = m_partner->ReadRecords();
    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].nCode, kRecordInstance);
}

// Every selected block is named, the first as well as the last; a channel switched off in the
// settings names no selection more, though it still holds the blocks.
TEST_F(InstanceRecords, EverySelectedBlockIsNamedUntilTheChannelIsSwitchedOff) {
    CSheetDoc* pSheet = OpenFirstChildsSheet();
    ASSERT_NE(pSheet, nullptr);
    CObList& blocks = pSheet->GetTypeList(kListInstance);
    ASSERT_GE(blocks.GetCount(), 2);
    auto* pFirst = dynamic_cast<CDrawObj*>(blocks.GetHead());
    auto* pLast = dynamic_cast<CDrawObj*>(blocks.GetTail());
    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    pSheet->Select(pFirst, 2, FALSE, FALSE, TRUE);
    pSheet->Select(pLast, 2, FALSE, FALSE, FALSE);
    const std::vector<CChannelNameRecord> both = m_partner->ReadRecords();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0].text, both[1].text);

    m_app->GetEditSettings()->SetBoolSetting3(0);
    ASSERT_TRUE(m_app->GetInstanceChannel()->HasRecordBlock());
    pSheet->DeselectAll(FALSE, FALSE, TRUE);
    pSheet->Select(pLast, 2, FALSE, FALSE, FALSE);
    const std::vector<CChannelNameRecord> after = m_partner->ReadRecords();
    ASSERT_EQ(after.size(), 2u) << "the partner keeps what it was told last";
    EXPECT_EQ(after[0].text, both[0].text);
}

} // namespace
} // namespace wd::test
