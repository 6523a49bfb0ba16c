// A large design opens, loads every element, takes a change to one page and saves within a time
// that only a cost growing faster than the design can exceed: each load once reopened the file and
// read its whole structure, and each creation compared the name with every entry there.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "elements/pages/drawing_page.h"
#include "platform/afx/files/mem_file.h"
#include "storage/stored_item_container.h"
#include "storage_fixture.h"
#include "tests/generator/design_generator.h"

#include <chrono>
#include <vector>

namespace {

constexpr int kDrawings = 20000;
constexpr int kPages = 2000;
// About ten times the some 6 s this takes on a quiet machine; the sanitizer build (a debug build
// whose every access is checked) takes some 60 s.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSecondsAllowed = 240;
#else
constexpr double kSecondsAllowed = 60;
#endif

using LargeDesignTest = StorageTest;

// One generated page is saved to memory once, and its bytes are loaded into every page of the
// large design, so the generator's work is not repeated 2000 times within the measured time.
std::vector<BYTE> OnePageRecord() {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 20;
    wd_gen::CGeneratedDesign generated(shape);
    CMemFile file;
    CStatus status;
    generated.Page().Save2(status, &file);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Save2 leaves the position at the end of what it wrote, so without the seek the read would
    // give nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

CString DrawingName(int i) {
    CString name;
    // Five digits cover every index up to 19999 with names of equal length: 7 becomes D00007.
    name.Format("D%05d", i);
    return name;
}

TEST_F(LargeDesignTest, TwentyThousandDrawingsAndTwoThousandPagesLoadChangeAndSaveInTime) {
    const auto start = std::chrono::steady_clock::now();
    CStatus status;
    CModelDocument* pDocument = m_engine.CreateModelDocument(Path("large.dsn").c_str(), status);
    ASSERT_NE(pDocument, nullptr);
    for (int i = 0; i < kDrawings; ++i) {
        auto* pDrawing =
            static_cast<CDrawing*>(pDocument->CreateDrawing(status, WD_KIND_DRAWING33, DrawingName(i)));
        ASSERT_NE(pDrawing, nullptr) << i;
        // Ten elements for each drawing, varied a little by the drawing's index: for i = 8 and k =
        // 3 the numbers are 30, 0, 30, 101, 0, 1, as 8 % 7 is 1.
        for (int k = 0; k < 10; ++k)
            pDrawing->AppendElement(std::make_unique<CGraphicElement>(
                pDrawing, 41, std::vector<int32_t>{k * 10, 0, k * 10, 100 + i % 7, 0, 1}));
        pDocument->TouchElement(status, pDrawing);
    }
    CString containerName = "SHEETS";
    auto* pContainer =
        static_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, containerName));
    ASSERT_NE(pContainer, nullptr);
    std::vector<BYTE> record = OnePageRecord();
    for (int i = 0; i < kPages; ++i) {
        CString pageName;
        pageName.Format("Page %d", i + 1);
        CDrawingPage* pPage = pContainer->InsertItem(status, pageName, -1);
        ASSERT_NE(pPage, nullptr) << i;
        // The file object reads from the record's own buffer, so the record has to outlive it. A
        // new one for each page starts at position 0 again.
        CMemFile file(record.data(), static_cast<UINT>(record.size()));
        pPage->Load2(status, &file);
        // The name is set again after Load2, because every page has just loaded the same record.
        pPage->SetPageName(pageName);
        pContainer->CommitItem(status, pPage);
    }
    // The pages are committed to their container one by one, and the container is then committed
    // to the document, so that the save takes it.
    pDocument->TouchElement(status, pContainer);
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    m_engine.CloseDocument(pDocument);

    CModelDocument* pOpened = Open(Path("large.dsn"), status);
    ASSERT_NE(pOpened, nullptr) << std::hex << status.GetCode();
    for (int i = 0; i < kDrawings; ++i) {
        auto* pDrawing = static_cast<CDrawing*>(pOpened->LoadDrawing(DrawingName(i), status));
        ASSERT_NE(pDrawing, nullptr) << i << " " << std::hex << status.GetCode();
        // The count shows that the drawing's content was read and not just its name found.
        ASSERT_EQ(pDrawing->GetElementCount(), 10) << i;
    }
    auto* pSheets = static_cast<CStoredItemContainer*>(pOpened->LoadItemContainer("SHEETS", status));
    ASSERT_NE(pSheets, nullptr);
    CDrawingPage* pChanged = nullptr;
    for (int i = 0; i < kPages; ++i) {
        CDrawingPage* pPage = pSheets->LoadItem(i, status);
        ASSERT_NE(pPage, nullptr) << i << " " << std::hex << status.GetCode();
        // The page in the middle, index 1000 and named "Page 1001", is kept for the change, while
        // the loop goes on to load the rest.
        if (i == kPages / 2)
            pChanged = pPage;
    }
    pChanged->SetPaperSize(status, 16500, 11700);
    // Committing the page to its container is enough for this save to write it; the container
    // itself is not touched.
    pSheets->CommitItem(status, pChanged);
    ASSERT_EQ(m_engine.SaveDocument(pOpened), 0);
    m_engine.CloseDocument(pOpened);

    CModelDocument* pAgain = Open(Path("large.dsn"), status);
    ASSERT_NE(pAgain, nullptr);
    pSheets = static_cast<CStoredItemContainer*>(pAgain->LoadItemContainer("SHEETS", status));
    ASSERT_NE(pSheets, nullptr);
    // Only the changed page is loaded this time, from a new document, so the width of 16500 can
    // have come from nowhere but the file.
    CDrawingPage* pPage = pSheets->LoadItem(kPages / 2, status);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetPaperSize(status).cx, 16500);
    EXPECT_NE(pAgain->LoadDrawing(DrawingName(kDrawings - 1), status), nullptr);
    m_engine.CloseDocument(pAgain);

    // The time covers the whole run, from creating the design through both saves to the last
    // reopening, so a step that slows down with the number of entries shows wherever it is.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, kSecondsAllowed);
    // The measured time is recorded in the test report also when the limit is kept.
    RecordProperty("seconds", std::to_string(seconds));
}

} // namespace
