// The channel between running programs: publishing the object records of a sheet shown through
// an instance (SendSelection with force, on a generated hierarchy whose sheet places 500 blocks
// of 8 pins) against memcpy of the same record bytes. The last line gives the ratio of the
// medians; the goal is under 3.
#include "app/design_app.h"
#include "app/instance_channel.h"
#include "bench/ratio_reporter.h"
#include "connect/instance_item.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "elements/pages/drawing_page.h"
#include "params/sets/general_settings.h"
#include "platform/afx/windows/wnd.h"
#include "platform/display/headless/headless_display.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/user/user.h"
#include "storage/stored_item_container.h"
#include "tests/generator/hierarchy_generator.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::map<std::string, double> g_seconds;
std::string g_folder;
std::unique_ptr<CDesignApp> g_app;
// Not owned here: the application opens the document, and the pointer must not be used once the
// main window is destroyed.
CDesignDoc* g_project = nullptr;
// Bytes of records after the first publication; BM_MemcpyRecords copies exactly this many.
uint32_t g_nRecordBytes = 0;

// The other participant: present in slot 1, it reads nothing.
class Partner : public CSharedMemChannel {
public:
    int GetSlotIndex() override { return 1; }
    BOOL UsesRecordBlock() override { return FALSE; }
    BOOL UsesObjectBlock() override { return TRUE; }
    // A fixed non-null value, not the handle of a window created here.
    HWND GetOwnWindow() override { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7B001)); }
};
std::unique_ptr<Partner> g_partner;

// PeekMessage returns at once when the queue is empty, so this ends where a GetMessage loop would
// wait.
void PumpUntilIdle() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Builds the design file, starts the application and shows the sheet. Both benchmarks call it, and
// the library may call each of them several times to settle the iteration count, so the work is
// done only while there is no application yet.
bool Prepare() {
    if (g_app)
        return g_project != nullptr;
    wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
    char pattern[] = "/tmp/wd-channel-bench-XXXXXX";
    // The folder and the channel prefix, which carries the process number, belong to this run
    // alone. Both variables are set before the application is made, so that its start already sees
    // them.
    g_folder = mkdtemp(pattern);
    ::setenv("XDG_CONFIG_HOME", g_folder.c_str(), 1);
    ::setenv(kChannelPrefixVariable, ("Local\\wdbench-" + std::to_string(::getpid())).c_str(), 1);
    const std::string path = g_folder + "/hier.dsn";
    {
        // The top definition places 500 leaf blocks of 8 pins on one page.
        CModelEngine engine;
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 2;
        // 500 blocks and the top instance that places them; 25 to a row and 20 rows to a page make
        // 500, which just fills one page.
        shape.nInstances = 501;
        shape.nRowLength = 25;
        shape.nRowsPerPage = 20;
        shape.nExtraPins = 4;
        // Shown, so that every pin record names its pin shape.
        shape.bPinsShown = true;
        // The hierarchy and its engine live only in this block. They are gone before the
        // application starts, which then reads the design from the saved file.
        wd_gen::CGeneratedHierarchy hierarchy(engine, shape, path.c_str());
        if (hierarchy.Document() == nullptr || engine.SaveAltFormatDocument(hierarchy.Document()) != 0)
            return false;
    }
    // Static, because the application keeps the pointer after this function has returned.
    static char s_commandLine[] = "";
    g_app = std::make_unique<CDesignApp>();
    g_app->m_lpCmdLine = s_commandLine;
    g_app->m_pszExeName = "wiredraw";
    g_app->m_pszAppName = "wiredraw";
    // The framework's own start calls these two in this order; here they are called by hand, since
    // no message loop is run.
    if (!g_app->InitApplication() || !g_app->InitInstance())
        return false;
    g_app->GetEditSettings()->SetBoolSetting3(1);
    g_app->GetInstanceChannel()->Reconnect();
    g_partner = std::make_unique<Partner>();
    g_partner->Open(FALSE, TRUE);
    g_project = dynamic_cast<CDesignDoc*>(g_app->OpenDocumentFile(path.c_str()));
    if (g_project == nullptr)
        return false;
    g_project->SetTreeMode(2);
    g_project->RebuildTree(FALSE);
    CStatus status;
    CAltFormatDocument* pAlt = g_project->GetAltDocument();
    if (!pAlt->IsHierarchyBuilt())
        pAlt->BuildHierarchy(status);
    // The top sheet, shown through the top instance.
    auto* pInstance = dynamic_cast<CInstanceItem*>(pAlt->GetTopInstance());
    if (pInstance == nullptr)
        return false;
    auto* pDefinition = dynamic_cast<CStoredItemContainer*>(pInstance->GetDefinition(status));
    CDrawingPage* pPage = pDefinition != nullptr ? pDefinition->LoadItem(0, status) : nullptr;
    if (pPage == nullptr || g_project->OpenSheetDocument(pPage, pInstance) == nullptr)
        return false;
    // The first publication fills the object block, whose size is read only afterwards. A block
    // without records counts as failure, for there would be nothing to compare.
    g_app->GetInstanceChannel()->SendSelection(g_project, TRUE);
    PumpUntilIdle();
    g_nRecordBytes = g_app->GetInstanceChannel()->GetObjectBlock().GetUsedBytes();
    return g_nRecordBytes > 0;
}

void BM_SendSelectionForced(benchmark::State& state) {
    if (!Prepare()) {
        state.SkipWithError("no sheet through an instance");
        return;
    }
    CInstanceChannel* pChannel = g_app->GetInstanceChannel();
    // The same sheet is published on each iteration. Messages left in the queue are dispatched
    // after the loop, outside the measured time.
    for (auto _ : state)
        pChannel->SendSelection(g_project, TRUE);
    state.counters["records"] = static_cast<double>(pChannel->GetObjectBlock().GetRecordCount());
    state.counters["bytes"] = g_nRecordBytes;
    PumpUntilIdle();
}

void BM_MemcpyRecords(benchmark::State& state) {
    if (!Prepare()) {
        state.SkipWithError("no sheet through an instance");
        return;
    }
    // Starts behind the block's header, so that only record bytes are copied.
    const unsigned char* pSource =
        g_app->GetInstanceChannel()->GetObjectBlock().GetBase() + kChannelHeaderSize;
    // Allocated and zeroed before the loop, so that the timing covers the copy alone.
    std::vector<unsigned char> copy(g_nRecordBytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), pSource, g_nRecordBytes);
        // Nothing reads the copy, so without these two calls the compiler could drop the memcpy.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_SendSelectionForced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyRecords)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    wd_bench::InitializeInTurns(argc, argv, 9);
    // Set before the benchmarks run, because the first of them starts the application.
    WdSetMessageBoxMode(WdMessageBoxMode::Scripted);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The keys have to equal the registered function names. A name without a result yields 0, and
    // then no ratio is printed; 30 against 12 microseconds would print 2.50.
    const double send = g_seconds["BM_SendSelectionForced"];
    const double copy = g_seconds["BM_MemcpyRecords"];
    if (send > 0 && copy > 0)
        std::printf(
            "publishing a sheet of 500 blocks of 8 pins / memcpy of its record bytes: %.2f (goal: under 3)\n",
            send / copy);
    // The partner closes first, then the main window goes while the application object still
    // exists, and the messages this leaves are dispatched before that object is destroyed. The
    // folder goes last, since the configuration path points into it until then.
    g_partner.reset();
    if (g_app && g_app->m_pMainWnd && g_app->m_pMainWnd->m_hWnd)
        g_app->m_pMainWnd->DestroyWindow();
    PumpUntilIdle();
    g_app.reset();
    // With an error code remove_all reports failure without throwing, so a leftover file does not
    // change the exit code.
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
    return 0;
}
