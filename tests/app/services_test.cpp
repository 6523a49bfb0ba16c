// The application's small services: the progress window and its check, the menu texts of the
// entry bar's step, the out-of-memory retry, the measured fonts, the name broadcast, the recent-file
// rule, the window placement and the templates' palette setting kept in the profile.
#include "app/design_app.h"
#include "app/log_doc.h"
#include "app/palette_doc_template.h"
#include "app/progress.h"
#include "app/text_list_view.h"
#include "dialogs/progress_dialog.h"
#include "foundation/allocator/pool.h"
#include "graphics/text/text_item.h"
#include "params/sets/settings_param_set.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/windows/menu.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/sync.h"
#include "platform/win/menus/menu.h"
#include "platform/win/profile/profile.h"
#include "platform/win/user/hook.h"
#include "resources/editor_ids.h"
#include "tests/app/editor_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace wd::test {
namespace {

using Services = EditorTest;

// An application whose long operations may not go on.
class CStoppingApp : public CDesignApp {
public:
    // Refusing here is enough to make CheckProgress answer 1 although no progress window is open.
    BOOL CanContinue() override { return FALSE; }
};

TEST_F(Services, CheckProgressAnswersWhetherToStop) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(CheckProgress("no window"), 0);
    BeginProgress("Export", "Writing");
    CProgressDialog* pFirst = GetProgressWindow();
    ASSERT_NE(pFirst, nullptr);
    // The handle is copied out before the second BeginProgress closes this window. From then on
    // the test asks IsWindow about the handle and no longer touches pFirst.
    const HWND hFirst = pFirst->m_hWnd;
    BeginProgress("Export", "Again");
    EXPECT_FALSE(::IsWindow(hFirst)) << "the first window was closed";
    ASSERT_NE(GetProgressWindow(), nullptr);
    EXPECT_EQ(CheckProgress("step"), 0);
    const HWND hSecond = GetProgressWindow()->m_hWnd;
    EndProgress();
    EXPECT_EQ(GetProgressWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(hSecond));
    // With the window closed by EndProgress, a check answers 0 again, just as it did before the
    // first BeginProgress.
    EXPECT_EQ(CheckProgress(nullptr), 0);
}

// A progress window that cannot be made (the window refused, or one of its controls) leaves no
// window and no object behind: the operation goes on without one, and the next one opens its own.
TEST_F(Services, AProgressWindowThatCannotBeMadeLeavesNoneAndTheNextOpens) {
    ASSERT_TRUE(Start());
    // The hook procedure is a lambda without captures, since only such a lambda converts to a
    // plain function pointer. The flag and the hook handle it reads are therefore static.
    static bool s_bRefuseChild = false;
    static HHOOK s_hook = nullptr;
    // The first round refuses the top-level window itself. The second lets that window through and
    // refuses its first control, so creation fails halfway with a window already there to be
    // cleaned up.
    for (const bool bChild : {false, true}) {
        SCOPED_TRACE(bChild ? "a control refused" : "the window refused");
        s_bRefuseChild = bChild;
        s_hook = ::SetWindowsHookExA(
            WH_CBT,
            [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
                if (code == HCBT_CREATEWND) {
                    const bool bIsChild =
                        (reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style & WS_CHILD) != 0;
                    // A nonzero answer to HCBT_CREATEWND makes the window's creation fail. With
                    // s_bRefuseChild FALSE a top-level window matches (false == false) and is
                    // refused; with it TRUE the top-level window passes and the first WS_CHILD
                    // window is refused.
                    if (bIsChild == s_bRefuseChild)
                        return 1;
                }
                return ::CallNextHookEx(s_hook, code, wParam, lParam);
            },
            nullptr, 0);
        ASSERT_NE(s_hook, nullptr);
        // The hook stands during this call alone. It is removed before the later BeginProgress,
        // which has to succeed.
        BeginProgress("Export", "Writing");
        ::UnhookWindowsHookEx(s_hook);
        EXPECT_EQ(GetProgressWindow(), nullptr);
        EXPECT_EQ(CheckProgress("step"), 0);
        // Ending an operation whose window could not be made must be harmless, because callers
        // pair BeginProgress with EndProgress without asking whether a window came up.
        EndProgress();
        BeginProgress("Export", "Again");
        ASSERT_NE(GetProgressWindow(), nullptr);
        EXPECT_TRUE(::IsWindow(GetProgressWindow()->m_hWnd));
        EndProgress();
        EXPECT_EQ(GetProgressWindow(), nullptr);
    }
}

TEST_F(Services, WithoutTheApplicationsLeaveCheckProgressStopsEvenWithoutAWindow) {
    // Start is not called here. CheckProgress takes no application as an argument, so it has to
    // find this local one by itself and ask its CanContinue.
    CStoppingApp app;
    EXPECT_EQ(CheckProgress("step"), 1);
}

// The delay of CDelayedProgress for one test.
class CProgressDelay {
public:
    // SetDelay returns the delay it replaces. The destructor puts that one back, also when a
    // failed ASSERT leaves the test early.
    explicit CProgressDelay(DWORD dwMilliseconds) : m_dwWas(CDelayedProgress::SetDelay(dwMilliseconds)) {}
    ~CProgressDelay() { CDelayedProgress::SetDelay(m_dwWas); }
    // A copy would restore the delay a second time when destroyed, perhaps over a newer setting,
    // so copying is ruled out.
    CProgressDelay(const CProgressDelay&) = delete;
    CProgressDelay& operator=(const CProgressDelay&) = delete;

private:
    DWORD m_dwWas;
};

// A short operation shows nothing; a long one opens a window of its own and closes it when it
// ends; while another operation's window is open it reports in that one and leaves it open.
TEST_F(Services, ADelayedProgressOpensItsOwnWindowOnlyOnceTheDelayIsPast) {
    ASSERT_TRUE(Start());
    {
        // With 60000 ms to wait, the check right after construction falls within the delay. The
        // block's end destroys the progress first and then restores the former delay.
        CProgressDelay delay(60000);
        CDelayedProgress progress("Export", "Writing");
        EXPECT_EQ(progress.Check(), 0);
        EXPECT_EQ(GetProgressWindow(), nullptr) << "within the delay";
    }
    // With a delay of 0 the first Check is already past it. This setting holds for both blocks
    // that follow.
    CProgressDelay delay(0);
    // Declared outside the block so that the handle can still be tested after the progress object,
    // and its window with it, has gone.
    HWND hOwn = nullptr;
    {
        CDelayedProgress progress("Export", "Writing");
        EXPECT_EQ(progress.Check(), 0);
        ASSERT_NE(GetProgressWindow(), nullptr) << "past the delay";
        hOwn = GetProgressWindow()->m_hWnd;
        char caption[64] = "";
        ::GetWindowTextA(hOwn, caption, sizeof caption);
        EXPECT_STREQ(caption, "Export");
    }
    EXPECT_FALSE(::IsWindow(hOwn)) << "its window ends with it";
    EXPECT_EQ(GetProgressWindow(), nullptr);

    BeginProgress("Load", "Reading");
    ASSERT_NE(GetProgressWindow(), nullptr);
    const HWND hOther = GetProgressWindow()->m_hWnd;
    {
        // The delay is still 0, so this Check would open a window if none were there. The same
        // handle afterwards shows that the open one was used instead.
        CDelayedProgress progress("Export", "Writing");
        EXPECT_EQ(progress.Check(), 0);
        ASSERT_NE(GetProgressWindow(), nullptr);
        EXPECT_EQ(GetProgressWindow()->m_hWnd, hOther);
    }
    EXPECT_TRUE(::IsWindow(hOther)) << "the other operation's window stays";
    EndProgress();
}

// Between two looks at the window a click waits; the look after it sees Cancel, and from then on
// the operation stays stopped.
TEST_F(Services, ADelayedProgressLooksAtItsWindowAfterAnIntervalAndStaysStoppedAfterCancel) {
    ASSERT_TRUE(Start());
    CProgressDelay delay(0);
    CDelayedProgress progress("Export", "Writing");
    // Taken before the first Check, and compared only after the second has returned, so the
    // difference covers both calls. If it is under 50 ms, the second call surely came within 50 ms
    // of the first.
    const DWORD dwFirst = ::GetTickCount();
    ASSERT_EQ(progress.Check(), 0);
    ASSERT_NE(GetProgressWindow(), nullptr);
    const HWND hCancel = ::GetDlgItem(GetProgressWindow()->m_hWnd, IDCANCEL);
    ASSERT_NE(hCancel, nullptr);
    ::PostMessageA(hCancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageA(hCancel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // On a slow machine this call may already take the click and answer 1. The checks further down
    // hold in that case too, since a stopped operation stays stopped.
    const int nSoon = progress.Check();
    if (::GetTickCount() - dwFirst < 50) { // a slow machine may be past the interval already
        EXPECT_EQ(nSoon, 0) << "the click waits for the next look";
    }
    ::Sleep(60);
    EXPECT_EQ(progress.Check(), 1);
    EXPECT_EQ(GetProgressWindow(), nullptr);
    // The window is gone by now, and CheckProgress without a window answers 0, so the progress
    // object itself has to remember that it was stopped.
    EXPECT_EQ(progress.Check(), 1) << "stopped for good";
}

TEST(EditMenuText, TheStepsDescriptionGoesBeforeTheAccelerator) {
    // The text is split at the tab: "&Undo" + " Text" + "\tCtrl+Z". Without a tab, as in the next
    // case, the description simply goes at the end.
    EXPECT_EQ(MakeEditMenuText("&Undo\tCtrl+Z", "Text"), CString("&Undo Text\tCtrl+Z"));
    EXPECT_EQ(MakeEditMenuText("&Undo", "Text"), CString("&Undo Text"));
}

// The update of a command as the menu (or, without one, a tool bar) asks for it.
struct MenuProbe : CCmdUI {
    // Starts as FALSE, so a command whose update makes no call to Enable also counts as disabled.
    BOOL bEnabled = FALSE;
    CString text;
    void Enable(BOOL bOn) override {
        bEnabled = bOn;
        // This override replaces the base Enable, so it sets the flag itself, as MFC's own does,
        // to tell DoUpdate that a handler has decided the state.
        m_bEnableChanged = TRUE;
    }
    void SetText(LPCSTR lpszText) override { text = lpszText; }
};

TEST_F(Services, UndoNamesTheEntryBarsStepAndIsDisabledWithoutOne) {
    ASSERT_TRUE(Start());
    CMenu menu;
    menu.Attach(::LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME)));
    // Each call sends a fresh probe through the application's command routing and returns what the
    // handler recorded. The probe's overrides keep the texts to themselves, so the loaded menu is
    // not changed. A null pMenu stands for a tool bar.
    auto update = [&](UINT nID, CMenu* pMenu) {
        MenuProbe probe;
        probe.m_nID = nID;
        probe.m_pMenu = pMenu;
        probe.DoUpdate(m_app.get(), FALSE);
        return probe;
    };
    MenuProbe before = update(ID_EDIT_UNDO, &menu);
    EXPECT_FALSE(before.bEnabled);
    EXPECT_EQ(before.text, CString("&Undo\tCtrl+Z"));
    EXPECT_FALSE(update(ID_EDIT_REDO, &menu).bEnabled);
    EXPECT_FALSE(update(ID_EDIT_REPEAT, &menu).bEnabled);
    // Without a step the commands do nothing.
    for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_REPEAT})
        m_app->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_app->GetLastTextItem(), nullptr);
    // The test keeps no pointer to this item and reaches it later through GetLastTextItem.
    m_app->OnTextEntry(new CControlTextItem("Text", nullptr, TRUE, 0, 0));
    MenuProbe undo = update(ID_EDIT_UNDO, &menu);
    EXPECT_TRUE(undo.bEnabled);
    EXPECT_EQ(undo.text, CString("&Undo Text\tCtrl+Z"));
    EXPECT_FALSE(update(ID_EDIT_REDO, &menu).bEnabled);
    EXPECT_FALSE(update(ID_EDIT_UNDO, nullptr).bEnabled) << "a tool bar button is always disabled";
    m_app->OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr);
    // Undo leaves the item in place as the last one and clears m_bDone. The available command
    // follows that flag: a done step can be undone, an undone one can be redone.
    EXPECT_FALSE(m_app->GetLastTextItem()->m_bDone);
    EXPECT_TRUE(update(ID_EDIT_REDO, &menu).bEnabled);
    EXPECT_EQ(update(ID_EDIT_REDO, &menu).text, CString("&Redo Text\tCtrl+Y"));
    menu.DestroyMenu();

    // Updated in the menu itself, the item names the step once however often it is updated, and
    // shows its own text again once there is nothing to undo.
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_EDIT_UNDO, "&Undo\tCtrl+Z");
    // Unlike the probe, a plain CCmdUI writes into the popup, so each update starts from the text
    // the previous one left there.
    const auto shown = [&] {
        CCmdUI state;
        state.m_nID = ID_EDIT_UNDO;
        state.m_nIndex = 0;
        state.m_pMenu = &popup;
        state.DoUpdate(m_app.get(), FALSE);
        char text[64] = {};
        ::GetMenuStringA(popup.GetSafeHmenu(), ID_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        return std::string(text);
    };
    // The step was left undone above. Redoing it gives Undo something to name again.
    m_app->OnCmdMsg(ID_EDIT_REDO, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(shown(), "&Undo Text\tCtrl+Z");
    // Inserting the description into the text as it now stands would give "&Undo Text
    // Text\tCtrl+Z".
    EXPECT_EQ(shown(), "&Undo Text\tCtrl+Z");
    m_app->OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(shown(), "&Undo\tCtrl+Z");
    popup.DestroyMenu();
}

TEST_F(Services, OutOfMemoryFreesTheReserveAndOffersARetry) {
    ASSERT_TRUE(Start());
    HeapErrorInfo ceiling{HEAP_ERR_CEILING, nullptr};
    // The answers are used in order: IDRETRY for the first call below, IDIGNORE for the second.
    WdScriptMessageBoxAnswers({IDRETRY, IDIGNORE});
    EXPECT_EQ(CDesignApp::OnOutOfMemory(&ceiling), 1) << "retry with a new reserve";
    HeapErrorInfo noMemory{HEAP_ERR_NOMEMORY, nullptr};
    EXPECT_EQ(CDesignApp::OnOutOfMemory(&noMemory), 0) << "any other answer lets the request fail";
    ASSERT_EQ(WdShownMessageBoxes().size(), 2u);
    for (const auto& box : WdShownMessageBoxes()) {
        // The low byte holds the button set and the icon, here 0x05 | 0x10 = 0x15. Flags above it,
        // such as the modality, are left out of the comparison.
        EXPECT_EQ(box.type & 0xFF, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONSTOP));
        EXPECT_NE(box.text.find("out of memory"), std::string::npos) << box.text;
    }
}

// A box that itself runs out of memory while it shows.
int g_nOutOfMemoryBoxes = 0;
// -1 is neither of the answers the test expects from OnOutOfMemory (0 and 1), so it would show
// that the nested call did not take place.
int g_nFailureInsideTheBox = -1;
int FailingOutOfMemoryBox(HWND, LPCSTR, LPCSTR, UINT) {
    // Only the first box fails inside itself. Should a second box appear, it is counted and
    // answered at once, which keeps the recursion from going on.
    if (++g_nOutOfMemoryBoxes == 1) {
        HeapErrorInfo inner{HEAP_ERR_NOMEMORY, nullptr};
        g_nFailureInsideTheBox = CDesignApp::OnOutOfMemory(&inner);
    }
    return IDIGNORE;
}

TEST_F(Services, AnOutOfMemoryInsideTheRetryBoxFailsAtOnceWithoutASecondBox) {
    ASSERT_TRUE(Start());
    // The former handler is kept and put back before the results are checked, so later tests get
    // their usual boxes.
    const WdMessageBoxHandler pOld = WdSetMessageBoxHandler(&FailingOutOfMemoryBox);
    HeapErrorInfo info{HEAP_ERR_NOMEMORY, nullptr};
    EXPECT_EQ(CDesignApp::OnOutOfMemory(&info), 0);
    WdSetMessageBoxHandler(pOld);
    EXPECT_EQ(g_nFailureInsideTheBox, 0);
    EXPECT_EQ(g_nOutOfMemoryBoxes, 1);
}

TEST_F(Services, AnAllocationOverThePoolsLimitReachesTheRetryBox) {
    ASSERT_TRUE(Start());
    HeapPool* pPool = GetDefaultPool();
    // The default pool outlives this test. Its ceiling is restored before any assertion, because a
    // failed ASSERT returns at once and would leave the pool limited.
    const size_t nCeiling = pPool->m_ceiling;
    // This leaves room for 0x10000 = 65536 more, while the request is 64 << 20 = 67108864. The
    // request cannot fit, yet small allocations made while the box is handled still can.
    pPool->m_ceiling = pPool->m_currentSize + 0x10000;
    WdScriptMessageBoxAnswers({IDIGNORE});
    void* pBlock = PoolAlloc(pPool, 64u << 20, 0);
    pPool->m_ceiling = nCeiling;
    EXPECT_EQ(pBlock, nullptr);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("out of memory"), std::string::npos);
}

TEST_F(Services, CancelInTheOutOfMemoryBoxEndsTheProgram) {
    // EXPECT_DEATH runs this in a child process, so the application is started and the answer
    // scripted in here. The end of the program then takes only the child with it.
    auto cancel = [this] {
        Start();
        WdScriptMessageBoxAnswers({IDCANCEL});
        HeapErrorInfo info{HEAP_ERR_NOMEMORY, nullptr};
        CDesignApp::OnOutOfMemory(&info);
    };
    EXPECT_DEATH(cancel(), "");
}

// The settings ask for the same few fonts over and over: a font asked for again answers as it was
// measured the first time, and a font of another height is measured on its own.
TEST_F(Services, AFontAskedForAgainIsAnsweredAsMeasuredAndAnotherIsMeasuredOnItsOwn) {
    ASSERT_TRUE(Start());
    LOGFONT small{};
    // A negative lfHeight gives the character height rather than the cell height. The two fonts
    // differ in this field alone, so an answer remembered by face name only would fail the last
    // comparison.
    small.lfHeight = -12;
    std::strcpy(small.lfFaceName, "Arial");
    LOGFONT large = small;
    large.lfHeight = -36;
    TEXTMETRIC first{}, again{}, other{};
    ASSERT_TRUE(m_app->GetFontMetrics(small, &first));
    ASSERT_TRUE(m_app->GetFontMetrics(small, &again)) << "asked again";
    EXPECT_EQ(again.tmHeight, first.tmHeight);
    EXPECT_EQ(again.tmAveCharWidth, first.tmAveCharWidth);
    ASSERT_TRUE(m_app->GetFontMetrics(large, &other));
    EXPECT_GT(other.tmHeight, first.tmHeight);
}

TEST_F(Services, TwoBroadcastsLeaveOneAtom) {
    ASSERT_TRUE(Start());
    // Global atoms are shared by the running programs: names of this run only.
    const std::string first_name = "first-" + std::to_string(::getpid()) + ".wdd";
    const std::string second_name = "second-" + std::to_string(::getpid()) + ".wdd";
    BroadcastName(first_name.c_str());
    // Zero is not a valid atom, so this shows that the first name was really registered before the
    // second replaces it.
    EXPECT_NE(GetLastBroadcastAtom(), 0);
    BroadcastName(second_name.c_str());
    const ATOM second = GetLastBroadcastAtom();
    EXPECT_NE(GetBroadcastMessage(), 0u);
    char name[64] = {};
    EXPECT_EQ(::GlobalFindAtomA(first_name.c_str()), 0) << "the first atom is gone";
    ASSERT_GT(::GlobalGetAtomNameA(second, name, sizeof name), 0u);
    EXPECT_EQ(std::string(name), second_name);
    // Global atoms are not freed when a program ends, so the application has to delete its last
    // one while stopping.
    Stop();
    EXPECT_EQ(::GlobalFindAtomA(second_name.c_str()), 0) << "the application deletes the last";
}

class RecentDoc : public CDocBase3 {
    // The templates below create their documents through the runtime class, which this macro and
    // its IMPLEMENT counterpart supply. The base class's behaviour is enough for the test.
    DECLARE_DYNCREATE(RecentDoc)
};
IMPLEMENT_DYNCREATE(RecentDoc, CDocBase3)

TEST_F(Services, DocumentsOfATemplateThatKeepsItsFilesOffTheListAreNotAdded) {
    const std::string quiet = TempPath("quiet.txt");
    const std::string listed = TempPath("listed.txt");
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before a template opens it.
    std::ofstream(quiet) << "x\n";
    std::ofstream(listed) << "y\n";
    ASSERT_TRUE(Start());
    auto* pQuiet = new CPaletteDocTemplate(IDR_SHEETTYPE, RUNTIME_CLASS(RecentDoc), RUNTIME_CLASS(CLogFrame),
                                           RUNTIME_CLASS(CTextListView), FALSE);
    auto* pListed = new CPaletteDocTemplate(IDR_SYMBOLTYPE, RUNTIME_CLASS(RecentDoc),
                                            RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CTextListView), TRUE);
    m_app->AddDocTemplate(pQuiet);
    m_app->AddDocTemplate(pListed);
    // The quiet document is opened first, while the list is still empty, so a count of 0
    // afterwards proves that it was left out.
    ASSERT_NE(pQuiet->OpenDocument(CDocOpenRequest(quiet.c_str())), nullptr);
    EXPECT_EQ(m_app->m_pRecentFileList->GetCount(), 0);
    ASSERT_NE(pListed->OpenDocument(CDocOpenRequest(listed.c_str())), nullptr);
    // An ASSERT, because the next line reads entry 0 and needs it to exist.
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 1);
    EXPECT_NE((*m_app->m_pRecentFileList)[0].Find("listed.txt"), -1);
}

TEST_F(Services, DeletingAProfileSectionRemovesItsEntries) {
    ASSERT_TRUE(Start());
    m_app->WriteProfileString("Scratch", "a", "1");
    // A second section shows that the deletion stays within the one named.
    m_app->WriteProfileString("Kept", "b", "2");
    EXPECT_TRUE(m_app->DeleteProfileSection("Scratch"));
    EXPECT_FALSE(m_app->DeleteProfileSection(nullptr));
    // The default "gone" differs from the stored "1", so getting it back means that the entry no
    // longer exists.
    EXPECT_EQ(m_app->GetProfileString("Scratch", "a", "gone"), CString("gone"));
    EXPECT_EQ(m_app->GetProfileString("Kept", "b", ""), CString("2"));
}

TEST_F(Services, AMinimisedWindowComesBackNormalAtItsNormalPlace) {
    {
        // The placement is put into the settings before Start, so the main frame finds it as if an
        // earlier run had left it.
        CSettingsParamSet saved(CAppBase::s_placementSetName);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        placement.showCmd = SW_SHOWMINIMIZED;
        // The normal rectangle is 600 wide (640 - 40) and 440 high (470 - 30). The frame must take
        // exactly this place although showCmd says minimised.
        placement.rcNormalPosition = RECT{40, 30, 640, 470};
        saved.SetPlacement(placement);
        saved.NotifyAllAttach(FALSE);
    }
    ASSERT_TRUE(Start());
    EXPECT_FALSE(MainFrame()->IsIconic());
    EXPECT_TRUE(MainFrame()->IsWindowVisible());
    CRect rect;
    MainFrame()->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(40, 30, 640, 470));
}

TEST_F(Services, AHiddenPaletteStaysHiddenAfterARestart) {
    ASSERT_TRUE(Start());
    CPaletteDocTemplate* pLog = LookupTemplateById(IDR_LOGTYPE);
    EXPECT_TRUE(pLog->IsPaletteEnabled());
    pLog->HidePaletteBar(TRUE);
    EXPECT_FALSE(pLog->IsPaletteEnabled());
    Stop();
    // Checked while the application is stopped, so the setting must have reached the profile and
    // not just the template's memory.
    EXPECT_NE(ReadProfile("Message Log", "Palette shown"), "<none>");
    ASSERT_TRUE(Start());
    // The template is looked up again because pLog belongs to the run that has ended.
    EXPECT_FALSE(LookupTemplateById(IDR_LOGTYPE)->IsPaletteEnabled());
    LookupTemplateById(IDR_LOGTYPE)->ShowPaletteBar(TRUE, nullptr);
    EXPECT_TRUE(LookupTemplateById(IDR_LOGTYPE)->IsPaletteEnabled());
}

} // namespace
} // namespace wd::test
