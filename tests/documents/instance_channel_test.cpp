// This program's participant on the channel, on a generated hierarchical design in tree mode 2:
// the object records of the sheets opened through instances, the name records of a sheet's
// selection, and the partner's value texts, which reach only shapes of the current publication.
#include "app/instance_channel.h"
#include "platform/afx/frames/frame_wnd.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/hierarchy_generator.h"

#include "connect/instance_item.h"
#include "dbcore/signal_item.h"
#include "documents/design_doc.h"
#include "documents/sheet_doc.h"
#include "elements/instance_element.h"
#include "elements/instance_pin.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/symbol_name_text.h"
#include "params/sets/general_settings.h"
#include "storage/stored_item_container.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// The other participant (number 1): it only reads and writes the blocks.
class Partner : public CSharedMemChannel {
public:
    explicit Partner(HWND hWindow) : m_hWindow(hWindow) {}
    ~Partner() override { Close(); }
    int GetSlotIndex() override { return 1; }
    BOOL UsesRecordBlock() override { return TRUE; }
    BOOL UsesObjectBlock() override { return TRUE; }
    HWND GetOwnWindow() override { return m_hWindow; }

private:
    HWND m_hWindow;
};

class InstanceChannelTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        static int s_nCount = 0;
        const std::string prefix =
            "Local\\wdchan-" + std::to_string(::getpid()) + "-" + std::to_string(++s_nCount);
        ::setenv(kChannelPrefixVariable, prefix.c_str(), 1);
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 3;
        shape.nInstances = 7; // DEF0 places U1 of DEF1, which places five leaves
        ASSERT_EQ(wd_gen::CGeneratedHierarchy::Save(shape, TempPath("hier.dsn").c_str()), 0);
        ASSERT_TRUE(Start());
        m_project = OpenInstanceTree(TempPath("hier.dsn"));
        ASSERT_NE(m_project, nullptr);
        m_app->GetEditSettings()->SetBoolSetting3(1);
        m_channel = m_app->GetInstanceChannel();
        ASSERT_NE(m_channel, nullptr);
        m_channel->Reconnect();
        ASSERT_TRUE(m_channel->HasObjectBlock());
        m_partner = std::make_unique<Partner>(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7A001)));
        m_partner->Open(TRUE, TRUE);
        ASSERT_TRUE(m_partner->HasObjectBlock());
    }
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
// select there, quietly: nothing is published back, and a leading level that names nothing is
// dropped.
TEST_F(InstanceChannelTest, NamesAndNoticesFromThePartnerSelectOnceWithoutAnEcho) {
    ASSERT_NE(OpenInstanceSheet(0), nullptr);
    m_partner->GetRecordBlock().SetSeparator('.');
    m_partner->SetText("def0");
    struct Case {
        int nCode;
        const char* pszText;
        bool bSelects;
    };
    for (const Case& c : {Case{1, "def0.U1.U2.A", true}, Case{1, "U1.U2", true}, Case{2, "U1.U2", false},
                          Case{1, "U9.U2.A", false}, Case{0, "U1.U2.A", false}}) {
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
        if (c.bSelects && std::strchr(c.pszText + 3, 'A') != nullptr) {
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
