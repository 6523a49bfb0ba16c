// The page records over a generated page with the real connectivity: the storage record gives
// back the same nets and the same bytes, the transfer record the same nets under new ids.
#include "page_invariants.h"

#include "elements/instances/instance_element.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "platform/afx/files/mem_file.h"
#include "tests/generator/design_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Rewinds first, because saving leaves the file position behind the data.
std::string Bytes(CMemFile& file) {
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Rewinds so that loading starts at the first byte. The result points to the caller's file, which
// has to be empty beforehand and outlive the load.
CMemFile* Stream(CMemFile& file, const std::string& bytes) {
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    return &file;
}

// The sizes of the nets that hold pins, as counts of pins, in order: what a copy with new ids
// must give back.
std::vector<int> NetSizes(CDrawingPage& page) {
    const wd_runs::CNetSnapshot snapshot = wd_runs::TakeSnapshot(page);
    std::map<int, int> sizes;
    // Every object with a net counts, net elements as well as pins; those at -1 are left out.
    for (const auto& [key, nNet] : snapshot.objects)
        if (nNet >= 0)
            ++sizes[nNet];
    std::vector<int> result;
    for (const auto& [nNet, nSize] : sizes)
        result.push_back(nSize);
    // Net numbers follow the ids, which differ in a copy, so only the sorted sizes compare: nets
    // of 3, 1 and 2 objects give 1, 2, 3.
    std::sort(result.begin(), result.end());
    return result;
}

class PageRecordsNetsTest : public ::testing::Test {
protected:
    // The full rebuild comes before any test body, so that the nets are worked out when the page
    // is saved.
    PageRecordsNetsTest() : m_design(Shape()) {
        CStatus status;
        CPageConnectivity::Get().Rebuild(&m_design.Page(), TRUE, status);
    }
    static wd_gen::CDesignShape Shape() {
        wd_gen::CDesignShape shape;
        shape.bExtras = true;
        shape.nDivisor = 10;
        return shape;
    }
    wd_gen::CGeneratedDesign m_design;
};

TEST_F(PageRecordsNetsTest, StorageRecordGivesBackTheNetsAndTheBytes) {
    CDrawingPage& page = m_design.Page();
    CStatus status;
    CMemFile first;
    page.Save(status, &first);
    ASSERT_EQ(status.GetCode(), 0u);
    const std::string bytes = Bytes(first);

    CDrawingPage loaded(&m_design, "loaded");
    CMemFile in;
    loaded.Load(status, Stream(in, bytes));
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(wd_runs::CheckPage(loaded), std::vector<std::string>());
    // Snapshot keys contain element ids, so an empty result also means that loading kept the ids.
    EXPECT_EQ(wd_runs::Describe(wd_runs::TakeSnapshot(page), wd_runs::TakeSnapshot(loaded)), "");
    // The counts cover items that own no pin and no net element and so are absent from the
    // snapshots.
    EXPECT_EQ(loaded.GetConnectionItems().GetSize(), page.GetConnectionItems().GetSize());
    EXPECT_EQ(loaded.GetBusItems().GetSize(), page.GetBusItems().GetSize());
    EXPECT_EQ(loaded.GetConnectionNames().GetCount(), page.GetConnectionNames().GetCount());

    CMemFile second;
    loaded.Save(status, &second);
    std::string again = Bytes(second), expected = bytes;
    // Has to stop the test on a mismatch, as the offset below is applied to both strings.
    ASSERT_EQ(again.size(), expected.size());
    // The modification time (after the base part, the names and the creation time) aside.
    const size_t nAt = 3 + 3 + std::strlen("generated") + 3 + 4;
    // nAt is 3 + 3 + 9 + 3 + 4 = 22, so bytes 22 to 25 are blanked in both. The sum depends on the
    // page name "generated" and on the fields before the time; a change to either moves it.
    std::memset(&again[nAt], 0, 4);
    std::memset(&expected[nAt], 0, 4);
    EXPECT_TRUE(again == expected) << "the second save gives other bytes";
}

TEST_F(PageRecordsNetsTest, TransferRecordGivesTheSameNetsUnderNewIds) {
    CDrawingPage& page = m_design.Page();
    CStatus status;
    CMemFile out;
    page.SaveElementContainer(status, &out);
    ASSERT_EQ(status.GetCode(), 0u);
    CDrawingPage copy(&m_design, "copy");
    CMemFile in;
    copy.LoadElementContainer(status, Stream(in, Bytes(out)), FALSE);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(copy.GetPageName(), "copy");
    EXPECT_EQ(wd_runs::CheckPage(copy), std::vector<std::string>());
    // Describe would report every pin as gone here, because its keys hold the old ids.
    EXPECT_EQ(NetSizes(copy), NetSizes(page));
    const CShortPtrArray& parts = copy.GetList(CDrawingPage::kInstances);
    // Also guards the next statement, which uses the copy's count as an index into the source
    // page's list.
    ASSERT_EQ(parts.GetSize(), page.GetList(CDrawingPage::kInstances).GetSize());
    const int32_t nLastId =
        static_cast<CElementItem*>(page.GetList(CDrawingPage::kInstances).GetAt(parts.GetSize() - 1))
            ->GetElementId();
    // The bound is the id of the source's last listed part: if that is 40, each copied part needs
    // 41 or more.
    for (int i = 0; i < parts.GetSize(); ++i)
        EXPECT_GT(static_cast<CElementItem*>(parts.GetAt(i))->GetElementId(), nLastId) << "a fresh id";
}

} // namespace
