// Cancel in the progress window during a long export: the job stops at once and leaves no file
// at the output names.
#include "app/progress.h"
#include "converters/common/converter_host.h"
#include "dialogs/progress_dialog.h"
#include "export/framework/export_strings.h"
#include "export/jobs/separated_netlist_job.h"
#include "foundation/resource_text.h"
#include "netlist_fixture.h"

#include <chrono>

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

TEST_F(ExportCancelTest, CancelInTheProgressWindowStopsWithin100msAndLeavesNoFile) {
    ASSERT_NE(Generate(PartsShape(3, 120)), nullptr);
    const std::string output = PathOf("design.snl");
    // A full export first, to know how long it runs and that it runs through the window.
    s_nClickAt = 0;
    const auto start = Clock::now();
    {
        CExportJobB job(m_pDesign->Document(), output.c_str(), "{Value}", "{Value}", 0);
        ASSERT_TRUE(job.IsAlive()) << job.GetErrorText().GetString();
    }
    const auto full = Clock::now() - start;
    const int nChecks = s_nChecks;
    ASSERT_GT(nChecks, 40) << "the export asks the window too seldom to be cancelled in time";
    const std::string earlier = ReadWhole(output);
    std::filesystem::remove_all(m_dir / "nested");

    // Now Cancel, half-way through.
    s_nChecks = 0;
    s_nClickAt = nChecks / 2;
    Clock::time_point stopped;
    {
        CExportJobB job(m_pDesign->Document(), output.c_str(), "{Value}", "{Value}", 0);
        stopped = Clock::now();
        EXPECT_FALSE(job.IsAlive());
        EXPECT_TRUE(job.IsCancelled());
    }
    EXPECT_LT(stopped - s_clicked, std::chrono::milliseconds(100))
        << "the full export took " << std::chrono::duration_cast<std::chrono::milliseconds>(full).count()
        << " ms";
    EXPECT_EQ(GetProgressWindow(), nullptr) << "the window closed with the cancel";
    EXPECT_TRUE(Logged("cancelled"));
    // The earlier netlist is whole, and no file of the stopped export stands anywhere.
    EXPECT_EQ(ReadWhole(output), earlier);
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

} // namespace
