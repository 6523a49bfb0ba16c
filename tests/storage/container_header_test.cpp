// The page order a container's header stream gives when the container is read: each stored page
// once, in the header's order, whatever else the header lists.
#include "storage_fixture.h"

#include "dbcore/document/alt_format_document.h"
#include "storage/stored_item_container.h"
#include "tests/generator/project_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ContainerHeaderTest : public StorageTest {
protected:
    // A header name as the container writes it: its length, its bytes and a zero byte.
    static void AppendName(std::vector<BYTE>& rBytes, const std::string& name) {
        rBytes.push_back(static_cast<BYTE>(name.size() & 0xFF));
        rBytes.push_back(static_cast<BYTE>(name.size() >> 8));
        rBytes.insert(rBytes.end(), name.begin(), name.end());
        rBytes.push_back(0);
    }
    // The header's list of pages: a 16-bit count and the names; the stream ends with it.
    static std::vector<BYTE> NameList(const std::vector<std::string>& names) {
        std::vector<BYTE> bytes{static_cast<BYTE>(names.size()), 0};
        for (const std::string& name : names)
            AppendName(bytes, name);
        return bytes;
    }
};

TEST_F(ContainerHeaderTest, AStoredPageIsListedOnceAndANameWithoutAPageIsLeftOut) {
    const std::string file = Path("design.wdp");
    wd_gen::CProjectShape shape;
    ASSERT_FALSE(wd_gen::WriteProjectFile(m_engine, file.c_str(), shape).IsFailure());
    const std::string first = wd_gen::ProjectSheetName(1, 0);
    const std::string second = wd_gen::ProjectSheetName(1, 1);
    const std::string header = "ItemContainers/" + wd_gen::ProjectContainerName(1) + "/Header";
    std::vector<BYTE> bytes = StreamBytes(file, header);
    const std::vector<BYTE> written = NameList({first, second});
    ASSERT_GT(bytes.size(), written.size());
    ASSERT_TRUE(std::equal(written.begin(), written.end(), bytes.end() - static_cast<long>(written.size())));
    bytes.resize(bytes.size() - written.size());
    const std::vector<BYTE> listed = NameList({second, first, "GONE", second, first});
    bytes.insert(bytes.end(), listed.begin(), listed.end());
    ReplaceStream(file, header, bytes);

    CStatus status;
    CModelDocument* pDocument = Open(file, status);
    ASSERT_NE(pDocument, nullptr) << std::hex << status.GetCode();
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(
        pDocument->LoadElement(WD_KIND_ITEM_CONTAINER, wd_gen::ProjectContainerName(1).c_str(), status));
    ASSERT_NE(pContainer, nullptr) << std::hex << status.GetCode();
    ASSERT_EQ(pContainer->GetOrder().GetSize(), 2);
    EXPECT_EQ(std::string(pContainer->GetOrder()[0].GetString()), second);
    EXPECT_EQ(std::string(pContainer->GetOrder()[1].GetString()), first);
    m_engine.CloseDocument(pDocument);
}

TEST_F(ContainerHeaderTest, AHeaderNameWithAZeroInsideOrNoEndingZeroFailsTheContainersLoad) {
    const std::string first = wd_gen::ProjectSheetName(1, 0);
    const std::string header = "ItemContainers/" + wd_gen::ProjectContainerName(1) + "/Header";
    // The bytes after a name's length: one that would read as the first page if cut at its zero,
    // and one whose ending byte is not a zero.
    const std::vector<std::string> damaged{first + std::string(1, '\0') + "X" + std::string(1, '\0'),
                                           first + "X"};
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string file = Path("design" + std::to_string(i) + ".wdp");
        ASSERT_FALSE(wd_gen::WriteProjectFile(m_engine, file.c_str(), wd_gen::CProjectShape()).IsFailure());
        std::vector<BYTE> bytes = StreamBytes(file, header);
        const std::vector<BYTE> written = NameList({first, wd_gen::ProjectSheetName(1, 1)});
        ASSERT_GT(bytes.size(), written.size());
        bytes.resize(bytes.size() - written.size());
        const std::string& name = damaged[i];
        bytes.insert(bytes.end(), {1, 0, static_cast<BYTE>(name.size() - 1), 0});
        bytes.insert(bytes.end(), name.begin(), name.end());
        ReplaceStream(file, header, bytes);

        CStatus status;
        CModelDocument* pDocument = Open(file, status);
        ASSERT_NE(pDocument, nullptr) << std::hex << status.GetCode();
        EXPECT_EQ(
            pDocument->LoadElement(WD_KIND_ITEM_CONTAINER, wd_gen::ProjectContainerName(1).c_str(), status),
            nullptr);
        EXPECT_TRUE(status.IsFailure());
        m_engine.CloseDocument(pDocument);
    }
}

} // namespace
