// The converter options sheet driven as a user drives it: every page proposes the design's name
// with its own extension on a fresh profile, keeps what OK confirmed for that design alone,
// Cancel leaves the profile byte for byte, only the active page saves, and the sheet reopens on
// the page it was closed on (a hand-edited index that names no page is not used).
#include "app/app_base.h"
#include "converters/common/converter_host.h"
#include "params/sheets/converter_pages.h"
#include "params/sheets/converter_sheet.h"
#include "params/sheets/external_program_page.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/params/sheet_fixture.h"
#include "tests/support/when_idle.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

constexpr char kDesign[] = "/d/one.wdp";
constexpr char kDefaultFile[] = "/d/one.net";

// Converter programs are missing here: each page says so in a box, answered OK.
int AnswerOk(HWND, LPCSTR, LPCSTR, UINT) {
    return IDOK;
}

// The text of a page's field.
std::string FieldText(HWND hPage, int nId) {
    char text[256] = {};
    ::GetDlgItemTextA(hPage, nId, text, sizeof text);
    return text;
}

class ConverterSheet : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        m_oldHandler = WdSetMessageBoxHandler(AnswerOk);
    }
    void TearDown() override {
        WdSetMessageBoxHandler(m_oldHandler);
        SheetTest::TearDown();
    }

    // Opens the sheet for the design on page nPage, sets the page's output file when pszFile is
    // given, and ends it with OK or Cancel; answers what the page showed as its output file.
    static std::string Run(const char* pszDesign, int nPage, const char* pszFile, bool bOk) {
        CConverterSheet sheet(kDefaultFile, pszDesign, nullptr);
        if (nPage >= 0)
            sheet.SetActivePage(nPage);
        std::string shown;
        Steps({[&] {
                   HWND hPage = sheet.GetActivePage()->m_hWnd;
                   shown = FieldText(hPage, CConverterPage::kFileField);
                   if (pszFile != nullptr)
                       ::SetDlgItemTextA(hPage, CConverterPage::kFileField, pszFile);
               },
               [&] { bOk ? PressOk(sheet) : PressCancel(sheet); }});
        EXPECT_EQ(sheet.DoModal(), bOk ? IDOK : IDCANCEL);
        return shown;
    }

private:
    WdMessageBoxHandler m_oldHandler = nullptr;
};

struct PageCase {
    int nPage;
    int nKind;
    const char* pszDefault; // the output file a fresh profile proposes
};
const PageCase s_pages[] = {
    {0, 0, "/d/one.edn"}, {1, 1, "/d/one.net"}, {2, 2, "/d/one.vhd"},
    {3, 3, "/d/one.v"},   {4, 6, "/d/one.flg"}, {5, 5, "/d/one.net"},
    {6, 4, "/d/one.snl"}, {7, 5, "/d/one.f3"},  {8, 5, "/d/one.net"},
};

std::vector<std::string> s_attached;

// Saving a page's options is no collection the application hears of.
TEST_F(ConverterSheet, EveryPageKeepsWhatOkConfirmedForItsDesignAlone) {
    s_attached.clear();
    const CollectionAttachedProc pfnOld =
        SetCollectionAttachedHandler([](LPCSTR lpszName) { s_attached.push_back(lpszName); });
    for (const PageCase& c : s_pages) {
        SCOPED_TRACE(c.nPage);
        {
            CConverterSheet sheet(kDefaultFile, "", nullptr);
            ASSERT_EQ(sheet.GetConverterPage(c.nPage)->GetKind(), c.nKind);
        }
        EXPECT_EQ(Run(kDesign, c.nPage, nullptr, false), c.pszDefault);
        const std::string before = ProfileText();
        // Cancel with the page already remembered writes nothing.
        EXPECT_EQ(Run(kDesign, c.nPage, "/d/cancelled.out", false), c.pszDefault);
        EXPECT_EQ(ProfileText(), before);

        const std::string confirmed = "/d/page" + std::to_string(c.nPage) + ".out";
        Run(kDesign, c.nPage, confirmed.c_str(), true);
        EXPECT_EQ(Run(kDesign, c.nPage, nullptr, false), confirmed);
        EXPECT_EQ(Run("/d/two.wdp", c.nPage, nullptr, false), c.pszDefault);
        EXPECT_EQ(Run("/D/ONE.WDP", c.nPage, nullptr, false), c.pszDefault);
    }
    SetCollectionAttachedHandler(pfnOld);
    EXPECT_TRUE(s_attached.empty()) << s_attached.front();
}

// A file chosen with the browse button fills the output file field and keeps what was typed in
// the page's other fields.
TEST_F(ConverterSheet, ABrowsedFileFillsTheFileFieldAndKeepsWhatWasTyped) {
    CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
    sheet.SetActivePage(1);
    std::string file, typed;
    Steps({[&] {
               HWND hPage = sheet.GetActivePage()->m_hWnd;
               ::SetDlgItemTextA(hPage, 5671, "typed");
               ::PostMessageA(hPage, WM_COMMAND, MAKEWPARAM(CConverterPage::kFileBrowse, BN_CLICKED), 0);
           },
           [&] {
               HWND hOpen = ::GetActiveWindow();
               ::SetDlgItemTextA(hOpen, edt1, "/d/chosen.net");
               ::SendMessageA(hOpen, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(hOpen, IDOK)));
           },
           [&] {
               HWND hPage = sheet.GetActivePage()->m_hWnd;
               file = FieldText(hPage, CConverterPage::kFileField);
               typed = FieldText(hPage, 5671);
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(file, "/d/chosen.net");
    EXPECT_EQ(typed, "typed");
}

TEST_F(ConverterSheet, OnlyTheActivePageSaves) {
    {
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(3);
        Steps({[&] {
                   ::SetDlgItemTextA(sheet.GetActivePage()->m_hWnd, CConverterPage::kFileField, "/d/k.out");
               },
               [&] { sheet.SetActivePage(6); },
               [&] {
                   ::SetDlgItemTextA(sheet.GetActivePage()->m_hWnd, CConverterPage::kFileField, "/d/l.out");
               },
               [&] { PressOk(sheet); }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(sheet.GetActiveConverterPage()->GetFileName(), "/d/l.out");
    }
    EXPECT_EQ(CParameterSetL(kDesign).GetText0(), "/d/l.out");
    EXPECT_EQ(CParameterSetK(kDesign).GetText0(), ""); // the edit on the page left is dropped
    EXPECT_EQ(CParameterSetM(kDesign).GetText0(), "");
    EXPECT_EQ(CParameterSetR().GetLastPage(), 6); // the page closed on, reached after the sheet showed
}

// Enter and Tab in the text block are typed into it (Enter with its mark), and the block comes
// back as typed, also when it starts with a line break.
TEST_F(ConverterSheet, TheTextBlockTakesEnterAndTabAndKeepsItsLineBreaks) {
    const std::string typed = "\xC2\xB6\r\na\tb";
    std::string shown, undone = "<not undone>";
    {
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(2);
        Steps({[&] {
                   // A tab put in is an edit like one typed: Undo takes it back.
                   HWND hBlock = ::GetDlgItem(sheet.GetActivePage()->m_hWnd, 5685);
                   ::SetWindowTextA(hBlock, "x");
                   ::SetFocus(hBlock);
                   ::SendMessageA(hBlock, EM_SETSEL, 1, 1);
                   Display().TypeKey(VK_TAB);
               },
               [&] {
                   HWND hBlock = ::GetDlgItem(sheet.GetActivePage()->m_hWnd, 5685);
                   if (::SendMessageA(hBlock, EM_UNDO, 0, 0) != 0)
                       undone = FieldText(sheet.GetActivePage()->m_hWnd, 5685);
               },
               [&] {
                   HWND hBlock = ::GetDlgItem(sheet.GetActivePage()->m_hWnd, 5685);
                   ::SetWindowTextA(hBlock, "");
                   ::SetFocus(hBlock);
                   for (unsigned vk : {unsigned{VK_RETURN}, unsigned{'A'}, unsigned{VK_TAB}, unsigned{'B'}})
                       Display().TypeKey(vk);
               },
               [&] {
                   shown = FieldText(sheet.GetActivePage()->m_hWnd, 5685);
                   PressOk(sheet);
               }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    EXPECT_EQ(undone, "x");
    EXPECT_EQ(shown, typed);
    CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
    sheet.SetActivePage(2);
    auto* pPage = static_cast<CTextBlockOptionsPage*>(sheet.GetConverterPage(2));
    std::string reopened;
    Steps({[&] {
        reopened = pPage->m_strBlock.GetString();
        PressCancel(sheet);
    }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(reopened, typed);
}

// The text block's reset button puts the default block back and keeps what was typed in the
// page's other fields.
TEST_F(ConverterSheet, ResettingTheTextBlockKeepsThePagesOtherFields) {
    CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
    sheet.SetActivePage(2);
    std::string block, typed;
    Steps({[&] {
               HWND hPage = sheet.GetActivePage()->m_hWnd;
               ::SetDlgItemTextA(hPage, 5685, "custom");
               ::SetDlgItemTextA(hPage, 5671, "typed");
               Press(::GetDlgItem(hPage, 5739));
           },
           [&] {
               HWND hPage = sheet.GetActivePage()->m_hWnd;
               block = FieldText(hPage, 5685);
               typed = FieldText(hPage, 5671);
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(block, "library ieee;\xC2\xB6\r\nuse ieee.std_logic_1164.all;");
    EXPECT_EQ(typed, "typed");
}

// A page shown for the first time takes the focus to its first field.
TEST_F(ConverterSheet, APageShownForTheFirstTimeHasTheFocus) {
    for (const PageCase& c : s_pages) {
        SCOPED_TRACE(c.nPage);
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(c.nPage == 0 ? 1 : 0); // the sheet opens on another page
        bool bInPage = false;
        Steps({[&] { sheet.SetActivePage(c.nPage); },
               [&] {
                   bInPage = ::IsChild(sheet.GetActivePage()->m_hWnd, ::GetFocus()) != FALSE;
                   PressCancel(sheet);
               }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(bInPage);
    }
}

// A switch turns the controls that depend on it on or off, and the one kept for the design does
// so as the page opens: the check page's last box follows the one before it, the two-file
// page's second file is off while its second switch is on.
TEST_F(ConverterSheet, ASwitchTurnsItsControlsOnOrOffFromTheOpeningOn) {
    struct Case {
        int nPage;
        int nSwitch;
        int nControl;
        bool bOnWhileUnchecked;
    };
    for (const Case& c : {Case{0, 5678, 5679, false}, Case{1, 5684, 5685, true}}) {
        SCOPED_TRACE(c.nPage);
        auto enabled = [&](CConverterSheet& sheet) {
            return ::IsWindowEnabled(::GetDlgItem(sheet.GetActivePage()->m_hWnd, c.nControl)) != FALSE;
        };
        bool bOpened = false, bPressed = false, bReopened = false;
        {
            CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
            sheet.SetActivePage(c.nPage);
            Steps({[&] {
                       bOpened = enabled(sheet);
                       Press(::GetDlgItem(sheet.GetActivePage()->m_hWnd, c.nSwitch));
                       bPressed = enabled(sheet);
                   },
                   [&] { PressOk(sheet); }});
            EXPECT_EQ(sheet.DoModal(), IDOK);
        }
        {
            CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
            sheet.SetActivePage(c.nPage);
            Steps({[&] {
                bReopened = enabled(sheet);
                PressCancel(sheet);
            }});
            EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        }
        EXPECT_EQ(bOpened, c.bOnWhileUnchecked);
        EXPECT_EQ(bPressed, !c.bOnWhileUnchecked);
        EXPECT_EQ(bReopened, !c.bOnWhileUnchecked) << "the switch kept checked for the design";
    }
}

// The structured export's page proposes the default file under its own extension, which takes
// the place of the file name's own and of nothing in its folders.
TEST_F(ConverterSheet, TheProposedFileTakesTheExtensionInPlaceOfTheFileNamesOwn) {
    struct Case {
        const char* pszDefault;
        const char* pszProposed;
    };
    for (const Case& c : {Case{"one", "one.edn"}, Case{"/d.x/one", "/d.x/one.edn"}}) {
        CConverterSheet sheet(c.pszDefault, "/d/fresh.wdp", nullptr);
        sheet.SetActivePage(0);
        std::string shown;
        Steps({[&] {
            shown = FieldText(sheet.GetActivePage()->m_hWnd, CConverterPage::kFileField);
            PressCancel(sheet);
        }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, c.pszProposed) << c.pszDefault;
    }
}

// The export opens the second file only when its switch was checked and could be used: the
// two-file page's second switch counts only while the first does not turn it off.
TEST_F(ConverterSheet, TheSecondFileSwitchCountsOnlyWhileItIsEnabled) {
    for (const bool bTurnedOff : {false, true}) {
        SCOPED_TRACE(bTurnedOff);
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(1);
        Steps({[&] {
                   HWND hPage = sheet.GetActivePage()->m_hWnd;
                   Press(::GetDlgItem(hPage, 5153));
                   if (bTurnedOff)
                       Press(::GetDlgItem(hPage, 5684));
               },
               [&] { PressOk(sheet); }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(sheet.GetConverterPage(1)->GetSwitch2(), bTurnedOff ? 0 : 1);
    }
}

TEST_F(ConverterSheet, ReopensOnThePageItWasClosedOn) {
    {
        CConverterSheet sheet(kDefaultFile, "", nullptr);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
    }
    Run(kDesign, 2, nullptr, false); // Cancel remembers the page too
    {
        CConverterSheet sheet(kDefaultFile, "", nullptr);
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
    }
    for (const char* pszIndex : {"9", "-1", "x"}) {
        WriteProfileStringA("Converter Options", "Last Page", pszIndex);
        CConverterSheet sheet(kDefaultFile, "", nullptr);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << pszIndex;
    }
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// The external program page over a converters folder beside the test program, which is one for
// every test: a lock beside it keeps tests run at once from sharing it.
class ExternalProgramPage : public ConverterSheet {
protected:
    void SetUp() override {
        CString folder;
        GetAppDirectory(folder);
        m_folder = std::filesystem::path(folder.GetString()) / "converters";
        m_nLock = ::open((m_folder.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
        ASSERT_GE(m_nLock, 0);
        ASSERT_EQ(::flock(m_nLock, LOCK_EX), 0);
        ConverterSheet::SetUp();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        Put("alpha.cvt", "$SWITCHES: /o second file,/a all,/b brief,/c compact\n$VERSION: 1.5\n");
        Put("beta.cvt", "$SWITCHES: /-\n$VERSION: 2.0\n");
        Put("gamma.cvt", "no markers");
    }
    void TearDown() override {
        std::filesystem::remove_all(m_folder);
        ConverterSheet::TearDown();
        if (m_nLock >= 0)
            ::close(m_nLock); // and with it the lock
    }
    void Put(const char* pszName, const std::string& bytes) {
        std::ofstream(m_folder / pszName, std::ios::binary) << bytes;
    }
    static bool Shown(HWND hPage, int nId) { return ::IsWindowVisible(::GetDlgItem(hPage, nId)) != FALSE; }
    static bool Enabled(HWND hPage, int nId) { return ::IsWindowEnabled(::GetDlgItem(hPage, nId)) != FALSE; }
    std::filesystem::path m_folder;
    int m_nLock = -1;
};

// Each converter page reads its own program's version from the converters folder; a page with
// a version field (not the text block's) shows it there.
TEST_F(ExternalProgramPage, AConverterPageShowsItsOwnProgramsVersion) {
    Put("textblock.cvt", "$SWITCHES: /-\n$VERSION: 3.1\n");
    Put("format.cvt", "$SWITCHES: /-\n$VERSION: 4.2\n");
    Put("simple.cvt", "$SWITCHES: /-\n$VERSION: 5.3\n");
    const struct {
        int nPage;
        const char* pszVersion;
        const char* pszShown; // null: the page has no version field
    } cases[] = {
        {2, "Version 3.1", nullptr}, {3, "Version 4.2", "Version 4.2"}, {5, "Version 5.3", "Version 5.3"}};
    for (const auto& c : cases) {
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(c.nPage);
        std::string version;
        char shown[64] = {};
        Steps({[&] {
            CConverterPage* pPage = sheet.GetConverterPage(c.nPage);
            version = pPage->m_strVersion.GetString();
            ::GetDlgItemTextA(pPage->m_hWnd, CConverterPage::kVersionField, shown, sizeof shown);
            PressCancel(sheet);
        }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(version, c.pszVersion) << c.nPage;
        if (c.pszShown != nullptr) {
            EXPECT_STREQ(shown, c.pszShown) << c.nPage;
        }
    }
}

// A program picked in the list shows its own switches; a typed name scrolls the list to the
// first program it begins; a pattern that starts with a wildcard is a filter too.
TEST_F(ExternalProgramPage, TheListFollowsWhatIsPickedTypedAndFiltered) {
    for (int i = 0; i < 30; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%02d.cvt", i);
        Put(name, "$SWITCHES: /-\n$VERSION: 9\n");
    }
    CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
    sheet.SetActivePage(8);
    auto* pPage = static_cast<CExternalProgramPage*>(sheet.GetConverterPage(8));
    LRESULT nTop = -1, nListed = -1;
    std::string version;
    Steps({[&] {
               pPage->m_programs.SendMessage(LB_SETCURSEL, 1, 0);
               pPage->OnProgramSelected();
               version = pPage->m_strVersion.GetString();
               ::SetDlgItemTextA(pPage->m_hWnd, CExternalProgramPage::kNameField, "p1");
           },
           [&] {
               nTop = pPage->m_programs.SendMessage(LB_GETTOPINDEX, 0, 0);
               ::SetDlgItemTextA(pPage->m_hWnd, CExternalProgramPage::kNameField, "*ta.cvt");
               PressOk(sheet);
           },
           [&] {
               nListed = pPage->m_programs.SendMessage(LB_GETCOUNT, 0, 0);
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(version, "Version 2.0") << "beta's";
    EXPECT_EQ(nTop, 13) << "p10.cvt at the top";
    EXPECT_EQ(nListed, 1) << "beta.cvt alone";
}

// Two programs whose names differ in case only: each picked is read as itself, although the name
// it puts in the name field also begins the other.
TEST_F(ExternalProgramPage, AProgramPickedIsReadAsItselfBesideOneNamedLikeItInAnotherCase) {
    Put("Beta.cvt", "$SWITCHES: /-\n$VERSION: 7.0\n");
    for (const auto& [pszPicked, pszVersion] :
         {std::pair{"beta.cvt", "Version 2.0"}, {"Beta.cvt", "Version 7.0"}}) {
        SCOPED_TRACE(pszPicked);
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(8);
        auto* pPage = static_cast<CExternalProgramPage*>(sheet.GetConverterPage(8));
        std::string program, version;
        Steps({[&] {
            const auto nCount = static_cast<int>(pPage->m_programs.SendMessage(LB_GETCOUNT, 0, 0));
            for (int i = 0; i < nCount; ++i) {
                char text[64] = {};
                pPage->m_programs.SendMessage(LB_GETTEXT, static_cast<WPARAM>(i),
                                              reinterpret_cast<LPARAM>(text));
                if (std::strcmp(text, pszPicked) == 0)
                    pPage->m_programs.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            }
            pPage->OnProgramSelected();
            program = pPage->m_strProgram.GetString();
            version = pPage->m_strVersion.GetString();
            PressCancel(sheet);
        }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(program, pszPicked);
        EXPECT_EQ(version, pszVersion);
    }
}

// A filter typed and not listed yet keeps only OK on the page: another page can still be chosen.
TEST_F(ExternalProgramPage, ATypedFilterDoesNotHoldThePageWhenAnotherIsChosen) {
    CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
    sheet.SetActivePage(8);
    auto* pPage = static_cast<CExternalProgramPage*>(sheet.GetConverterPage(8));
    int nActive = -1;
    Steps({[&] {
               ::SetDlgItemTextA(pPage->m_hWnd, CExternalProgramPage::kNameField, "*ta.cvt");
               sheet.SetActivePage(0);
           },
           [&] {
               nActive = sheet.GetActiveIndex();
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(nActive, 0);
}

TEST_F(ExternalProgramPage, ShowsTheChosenProgramsSwitchesAndBuildsItsOptions) {
    std::string options, program;
    {
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(8);
        auto* pPage = static_cast<CExternalProgramPage*>(sheet.GetConverterPage(8));
        Steps({[&] {
                   HWND hPage = pPage->m_hWnd;
                   // alpha: the special switch enables the second file and is no check box.
                   EXPECT_EQ(pPage->m_programs.SendMessage(LB_GETCOUNT, 0, 0), 3);
                   EXPECT_EQ(pPage->m_strProgram, "alpha.cvt");
                   EXPECT_EQ(pPage->m_strVersion, "Version 1.5");
                   EXPECT_TRUE(Enabled(hPage, 5682));
                   EXPECT_TRUE(Enabled(hPage, 5153));
                   EXPECT_TRUE(Shown(hPage, 5694));
                   EXPECT_FALSE(Shown(hPage, 5695));
                   char label[64] = {};
                   ::GetDlgItemTextA(hPage, 5692, label, sizeof label);
                   EXPECT_STREQ(label, "all");
                   // beta: no switches at all.
                   ::SetDlgItemTextA(hPage, CExternalProgramPage::kNameField, "be");
               },
               [&] {
                   HWND hPage = pPage->m_hWnd;
                   EXPECT_EQ(pPage->m_programs.SendMessage(LB_GETCURSEL, 0, 0), 1);
                   pPage->OnProgramSelected();
                   EXPECT_EQ(pPage->m_strVersion, "Version 2.0");
                   EXPECT_FALSE(Shown(hPage, 5692));
                   EXPECT_FALSE(Enabled(hPage, 5682));
                   // A pattern relists and keeps the sheet open; OK again confirms.
                   ::SetDlgItemTextA(hPage, CExternalProgramPage::kNameField, "a*");
                   PressOk(sheet);
               },
               [&] {
                   EXPECT_EQ(pPage->m_programs.SendMessage(LB_GETCOUNT, 0, 0), 1);
                   pPage->m_programs.SendMessage(LB_SETCURSEL, 0, 0);
                   pPage->OnProgramSelected();
                   ::CheckDlgButton(pPage->m_hWnd, 5692, BST_CHECKED);
                   ::CheckDlgButton(pPage->m_hWnd, 5694, BST_CHECKED);
                   PressOk(sheet);
               }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
        options = pPage->GetExtraText().GetString();
        program = pPage->GetProgramName().GetString();
    }
    EXPECT_EQ(options, "/a /c ");
    EXPECT_EQ(program, "alpha.cvt");
    CParameterSetP set(CanonicalDesignKey(kDesign));
    EXPECT_EQ(set.GetText4(), "alpha.cvt");
    EXPECT_EQ(set.GetSwitch(0), 1);
    EXPECT_EQ(set.GetSwitch(1), 0);
    EXPECT_EQ(set.GetSwitch(2), 1);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// A program confirmed with OK is the one picked when the page opens again for the same design, also
// when it is not the first listed.
TEST_F(ExternalProgramPage, OpensAgainOnTheProgramItConfirmed) {
    {
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(8);
        auto* pPage = static_cast<CExternalProgramPage*>(sheet.GetConverterPage(8));
        Steps({[&] {
            pPage->m_programs.SendMessage(LB_SETCURSEL, 1, 0);
            pPage->OnProgramSelected();
            PressOk(sheet);
        }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
    sheet.SetActivePage(8);
    auto* pPage = static_cast<CExternalProgramPage*>(sheet.GetConverterPage(8));
    LRESULT nSelected = -1;
    std::string program, version;
    Steps({[&] {
        nSelected = pPage->m_programs.SendMessage(LB_GETCURSEL, 0, 0);
        program = pPage->m_strProgram.GetString();
        version = pPage->m_strVersion.GetString();
        PressCancel(sheet);
    }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(nSelected, 1);
    EXPECT_EQ(program, "beta.cvt");
    EXPECT_EQ(version, "Version 2.0");
}

// A program that offers more switches than the page has boxes shows the first seven; with every
// box ticked, the options are those seven and no later one.
TEST_F(ExternalProgramPage, OnlyTheFirstSevenOfManySwitchesReachTheOptions) {
    Put("alpha.cvt", "$SWITCHES: /a 1,/b 2,/c 3,/d 4,/e 5,/f 6,/g 7,/h 8,/i 9\n$VERSION: 1.0\n");
    std::string options;
    {
        CConverterSheet sheet(kDefaultFile, kDesign, nullptr);
        sheet.SetActivePage(8);
        auto* pPage = static_cast<CExternalProgramPage*>(sheet.GetConverterPage(8));
        Steps({[&] {
            pPage->m_programs.SendMessage(LB_SETCURSEL, 0, 0);
            pPage->OnProgramSelected();
            for (UINT nBox : CExternalProgramPage::kSwitchBoxes) {
                EXPECT_TRUE(Shown(pPage->m_hWnd, static_cast<int>(nBox))) << nBox;
                ::CheckDlgButton(pPage->m_hWnd, static_cast<int>(nBox), BST_CHECKED);
            }
            PressOk(sheet);
        }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
        options = pPage->GetExtraText().GetString();
    }
    EXPECT_EQ(options, "/a /b /c /d /e /f /g ");
}

} // namespace
} // namespace wd::test
