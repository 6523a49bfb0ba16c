// Cancel in the progress window during a long export (the separated and the structured netlist):
// the job stops at once and leaves no file at the output names.
#include "app/progress.h"
#include "converters/common/converter_host.h"
#include "dialogs/progress_dialog.h"
#include "export/framework/export_strings.h"
#include "export/jobs/separated_netlist_job.h"
#include "export/jobs/structured_export_job.h"
#include "foundation/resource_text.h"
#include "netlist_fixture.h"

#include <chrono>
#include <functional>
#include <utility>

namespace {

using namespace wd_netlist_test;
using Clock = std::chrono::steady_clock;

// The user's click on Cancel arrives while the job's n-th check of the window runs.
int s_nChecks = 0;
int s_nClickAt = 0;
Clock::time_point s_clicked;

void BeginWindow(UINT nTitle, UINT nText) {
    BeginProgress(LoadText(nTitle), LoadText(nText));
}

BOOL CheckWindow() {
    if (++s_nChecks == s_nClickAt) {
        CProgressDialog* pWindow = GetProgressWindow();
        if (pWindow != nullptr) {
            const HWND hCancel = ::GetDlgItem(pWindow->m_hWnd, IDCANCEL);
            ::PostMessageA(pWindow->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(hCancel));
            s_clicked = Clock::now();
        }
    }
    return CheckProgress(nullptr) != 0;
}

class ExportCancelTest : public NetlistTest {
protected:
    void SetUp() override {
        NetlistTest::SetUp();
        CConverterHooks hooks;
        hooks.pfnBeginProgress = &BeginWindow;
        hooks.pfnCheckProgress = &CheckWindow;
        hooks.pfnEndProgress = &EndProgress;
        m_oldHooks = SetConverterHooks(hooks);
        s_nChecks = 0;
    }
    void TearDown() override {
        SetConverterHooks(m_oldHooks);
        EndProgress();
        NetlistTest::TearDown();
    }
    CConverterHooks m_oldHooks;
};

// An export of the design into the file: whether it finished, and whether it was cancelled.
struct CCancelCase {
    const char* pszOutput;
    std::function<std::pair<bool, bool>(CModelObject*, const std::string&)> run;
};

template <class Job, class... Args>
std::pair<bool, bool> RunJob(CModelObject* pDesign, const std::string& output, Args... args) {
    Job job(pDesign, output.c_str(), args...);
    return {job.IsAlive() != FALSE, job.IsCancelled() != FALSE};
}

TEST_F(ExportCancelTest, CancelInTheProgressWindowStopsWithin100msAndLeavesNoFile) {
    ASSERT_NE(Generate(PartsShape(3, 120)), nullptr);
    const CCancelCase cases[] = {
        {"design.snl",
         [](CModelObject* pDesign, const std::string& output) {
             return RunJob<CExportJobB>(pDesign, output, "{Value}", "{Value}", 0);
         }},
        {"design.edif",
         [](CModelObject* pDesign, const std::string& output) {
             return RunJob<CExportJobF>(pDesign, output, "{List}", "", CExportJobF::COptions(), 0);
         }},
    };
    for (const CCancelCase& c : cases) {
        const std::string output = PathOf(c.pszOutput);
        // A full export first, to know how long it runs and that it runs through the window.
        s_nClickAt = 0;
        s_nChecks = 0;
        const auto start = Clock::now();
        ASSERT_TRUE(c.run(m_pDesign->Document(), output).first) << c.pszOutput;
        const auto full = Clock::now() - start;
        const int nChecks = s_nChecks;
        ASSERT_GT(nChecks, 40) << "the export asks the window too seldom to be cancelled in time";
        const std::string earlier = ReadWhole(output);
        std::filesystem::remove_all(m_dir / "nested");

        // Now Cancel, half-way through.
        s_nChecks = 0;
        s_nClickAt = nChecks / 2;
        LoggedLines().clear();
        const auto [bAlive, bCancelled] = c.run(m_pDesign->Document(), output);
        const Clock::time_point stopped = Clock::now();
        EXPECT_FALSE(bAlive) << c.pszOutput;
        EXPECT_TRUE(bCancelled) << c.pszOutput;
        EXPECT_LT(stopped - s_clicked, std::chrono::milliseconds(100))
            << c.pszOutput << ": the full export took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(full).count() << " ms";
        EXPECT_EQ(GetProgressWindow(), nullptr) << "the window closed with the cancel";
        EXPECT_TRUE(Logged("cancelled")) << c.pszOutput;
        // The earlier output is whole, and no file of the stopped export stands anywhere.
        EXPECT_EQ(ReadWhole(output), earlier) << c.pszOutput;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
}

} // namespace
