// The project window's commands on generated designs in the running editor: new sheets asked for
// once per container and the last container first, renaming until a name is cancelled, the top
// container and when it may change, the switch between the container tree and the instance tree
// with the send to the other program (a send that fails leaves the old mode), the stored
// hierarchy data left out of the next successful save only, saving every design by the answers to
// its question, and the list links: a reload makes the design's copy again, a relink binds the parts
// to another file's list, and a file or list that cannot be had keeps the old binding and says so.
#include "app/instance_channel.h"
#include "app/palette_doc_template.h"
#include "app/shared_mem_channel.h"
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/item_directory.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/attribute.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/list_ref_dialog.h"
#include "dialogs/new_drawing_dialog.h"
#include "documents/design/design_doc.h"
#include "documents/design/design_file_open.h"
#include "documents/object_list/object_list_view.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/blocks/table_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "graphics/shapes/shape_types.h"
#include "params/sets/general_settings.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/ole/ole_string.h"
#include "platform/ole/storage.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/text.h"
#include "resources/frame_ids.h"
#include "resources/project_ids.h"
#include "storage/design_file_layout.h"
#include "storage/storage_refs.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/channel_partner.h"
#include "tests/documents/converter_files.h"
#include "tests/generator/hierarchy_generator.h"
#include "tests/generator/project_generator.h"
#include "tests/support/when_idle.h"
#include "views/sheet_frame.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wd::test {
namespace {

using wd_storage::CRef;

// Every stream of a compound file by its path.
void CollectStreams(IStorage* pStorage, const std::string& prefix,
                    std::map<std::string, std::vector<BYTE>>& rStreams) {
    // An enumeration that cannot start adds nothing and reports nothing, so a caller learns of it
    // by asserting on a stream it expects.
    CRef<IEnumSTATSTG> pEnum;
    if (FAILED(pStorage->EnumElements(0, nullptr, 0, pEnum.Out())))
        return;
    STATSTG stat{};
    ULONG nFetched = 0;
    // Next is asked for one element at a time. At the end it answers S_FALSE with nothing fetched,
    // and either half of the condition then stops the loop.
    while (pEnum->Next(1, &stat, &nFetched) == S_OK && nFetched == 1) {
        std::string name;
        Utf16ToUtf8(stat.pwcsName, name);
        // The name is needed twice, as UTF-8 for the map key and as UTF-16 for opening the
        // element. Both copies are made before the next line frees the string, which the
        // enumerator allocated and the caller owns.
        const std::u16string wide(stat.pwcsName);
        CoTaskMemFree(stat.pwcsName);
        if (stat.type == STGTY_STORAGE) {
            CRef<IStorage> child;
            // Elements inside a compound file have to be opened with exclusive sharing, whatever
            // mode the root was opened in. A storage that does not open is passed over together
            // with its contents.
            if (SUCCEEDED(pStorage->OpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                                nullptr, 0, child.Out())))
                CollectStreams(child.Get(), prefix + name + "/", rStreams);
            // A storage gets no entry of its own, so an empty one leaves no trace in the map. Its
            // streams appear under its name and a slash, as in "A/B".
            continue;
        }
        CRef<IStream> stream;
        if (FAILED(pStorage->OpenStream(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                        stream.Out())))
            continue;
        // The entry is made before the first read, so a stream of zero bytes is still in the map.
        // Presence and content can therefore be checked separately, by count and by comparison.
        std::vector<BYTE>& bytes = rStreams[prefix + name];
        BYTE buffer[4096];
        ULONG nRead = 0;
        // Read also succeeds at the end of the stream, so a count of zero is what ends the loop. A
        // stream of 5000 bytes takes three reads: 4096, 904 and 0.
        while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &nRead)) && nRead > 0)
            bytes.insert(bytes.end(), buffer, buffer + nRead);
    }
}

// The texts of a dialog's controls, in their order.
std::vector<std::string> ControlTexts(HWND hDialog) {
    // The callback is a lambda without captures, as a plain function pointer is required, so the
    // vector travels through the LPARAM. EnumChildWindows returns after the last child, which
    // keeps the pointer to this local valid.
    std::vector<std::string> texts;
    ::EnumChildWindows(
        hDialog,
        [](HWND hChild, LPARAM lParam) -> BOOL {
            // A control without text gives an empty string and still takes its place in the
            // result. Text beyond 255 characters is cut.
            char text[256] = {};
            ::GetWindowTextA(hChild, text, sizeof text);
            reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(text);
            // Returning TRUE goes on with the next child; FALSE would end the enumeration there.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The text comes back with its ampersand, so an expected value has to spell the access key too, as
// in "S&kip". A missing control gives an empty string.
std::string ButtonText(HWND hDialog, UINT nButton) {
    char text[64] = {};
    ::GetDlgItemTextA(hDialog, static_cast<int>(nButton), text, sizeof text);
    return text;
}

// Stops the clock at the current second for its lifetime.
class CStoppedClock {
public:
    CStoppedClock() {
        // The second is read while the previous time source is still in place. Installed first,
        // the new source would answer with the initial 0 of s_nNow, and that would be the time it
        // kept.
        s_nNow = CTime::GetCurrentTime().GetTime();
        // The source is a plain function without captures, which is why the stopped second is a
        // static member and not one of the object. The source it replaces is kept for the
        // destructor.
        m_pfnPrevious = CTime::SetTimeSource([] { return s_nNow; });
    }
    ~CStoppedClock() { CTime::SetTimeSource(m_pfnPrevious); }
    // A copy would put the previous source back when it was destroyed, starting the clock again
    // while the first object still lives.
    CStoppedClock(const CStoppedClock&) = delete;
    CStoppedClock& operator=(const CStoppedClock&) = delete;

private:
    static inline int64_t s_nNow = 0;
    CTime::TimeSource m_pfnPrevious = nullptr;
};

// An empty map stands for a file that did not open as well as for one without streams. The test
// that compares two of these maps first asserts that a stream it knows is there.
std::map<std::string, std::vector<BYTE>> Streams(const std::string& file) {
    std::map<std::string, std::vector<BYTE>> streams;
    CRef<IStorage> root;
    if (SUCCEEDED(
            StgOpenStorage(file.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, root.Out())))
        CollectStreams(root.Get(), "", streams);
    return streams;
}

using Partner = ChannelPartner;

// Every stream of the file as python3-olefile reads it, path -> "size crc32"; empty when olefile is
// missing or refuses the file.
std::map<std::string, std::string> OlefileStreams(const std::string& file) {
    std::map<std::string, std::string> streams;
    // The path stands in single quotes so that spaces in it reach the script as one argument. The
    // script's error output is dropped; its exit status is looked at when the pipe is closed.
    const std::string command =
        std::string("/usr/bin/python3 ") + OLE_DUMP_SCRIPT + " '" + file + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return streams;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        // Lines that do not begin with "F " are not stream lines and are passed over.
        if (text.rfind("F ", 0) != 0)
            continue;
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        // The line is split from its right end, so a path with spaces stays whole. For "F Reg.A
        // 120 9f3c" the last space is at 11 and the one before it at 7: the key is the 5
        // characters from position 2, "Reg.A", and the value is "120 9f3c".
        const size_t nCrc = text.rfind(' ');
        const size_t nSize = text.rfind(' ', nCrc - 1);
        streams[text.substr(2, nSize - 2)] = text.substr(nSize + 1);
    }
    // A script that fails half way may already have printed some lines. They are dropped, so the
    // caller gets the whole list or an empty map, and not a part that looks like a file with fewer
    // streams.
    if (::pclose(pipe) != 0)
        streams.clear();
    return streams;
}

// Importing the module is the whole probe: the status is 0 only when the interpreter ran and found
// it. A missing interpreter and a missing module give the same answer.
bool HasOlefile() {
    return std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") == 0;
}

// Message boxes on while a test runs: the commands' reports are seen.
struct BoxesOn {
    // Member initializers run before the constructor's body, so this holds the value from before
    // the boxes are turned on. The destructor puts that value back instead of plain FALSE, which
    // lets such objects nest.
    BOOL bWere = g_messageBoxesOn;
    BoxesOn() { g_messageBoxesOn = TRUE; }
    ~BoxesOn() { g_messageBoxesOn = bWere; }
};

// Fixture for tests that open generated designs in the running editor and drive the project
// window. Tree lines are addressed by their text and dialogs are answered by queued steps. Index
// lookups are repeated after each change of the tree, because expanding, renaming or collapsing
// shifts the lines.
class ProjectCommandsTest : public EditorTest {
protected:
    // Writes a design of the given number of containers and opens it in the editor. The result is
    // null when the editor does not start or the file does not open as a project, so callers
    // assert on it before use.
    CDesignDoc* OpenGenerated(const std::string& name, int nContainers = 2) {
        const std::string path = TempPath(name);
        {
            // The engine that writes the file lives in a block of its own. It is gone before the
            // editor opens the same path, so the two do not hold the design at once.
            CModelEngine engine;
            wd_gen::CProjectShape shape;
            shape.nContainers = nContainers;
            EXPECT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
        }
        // The editor is started by the first call that finds none running. A test can open several
        // designs in one editor, or call Start itself beforehand.
        if (!m_app && !Start())
            return nullptr;
        return dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    }
    // Gives the index of the first line with exactly that text, or -1. The sheets of a collapsed
    // container are not among the nodes, so -1 can mean hidden as well as missing; the tests of
    // collapsed lines rely on that.
    static int LineOf(CDesignDoc* pProject, const char* pszText) {
        for (int i = 0; i < pProject->GetCount(); ++i)
            if (pProject->GetNode(i)->GetText() == pszText)
                return i;
        return -1;
    }
    static void Expand(CDesignDoc* pProject, const char* pszContainer) {
        const int nLine = LineOf(pProject, pszContainer);
        // A fatal assertion in a helper returns from the helper alone. The test is marked as
        // failed but goes on, with the line still unexpanded.
        ASSERT_GE(nLine, 0) << pszContainer;
        pProject->ExpandLine(pProject->GetNode(nLine), nLine, nullptr);
    }
    // The lines selected in that order.
    static void Select(CDesignDoc* pProject, const std::vector<const char*>& texts) {
        // Clearing first makes the result independent of an earlier selection. An empty list of
        // texts therefore means nothing selected, which several tables of cases use.
        pProject->ClearSelection();
        for (const char* pszText : texts) {
            const int nLine = LineOf(pProject, pszText);
            ASSERT_GE(nLine, 0) << pszText;
            // The anchor moves to the line and the selection is then extended to that same line.
            // One line is added at a time, and those lying between two chosen ones are left out.
            pProject->SetAnchor(nLine, 0, 0, 1);
            pProject->ExtendSelection(nLine, 0);
        }
    }
    // What the command's update handler decides.
    struct CStateProbe : CCmdUI {
        // Starts at off, so a handler that does not touch the state cannot make a command look
        // enabled.
        BOOL bEnabled = FALSE;
        // The -1 tells a command whose handler sets no check mark from one that is explicitly
        // unchecked, which gives 0.
        int nCheck = -1;
        void Enable(BOOL bOn) override {
            bEnabled = bOn;
            // The override replaces the base class's version, so it has to record the change
            // itself. IsEnabled below reads this flag to know that some handler answered at all.
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int nState) override { nCheck = nState; }
    };
    static CStateProbe StateOf(CDesignDoc* pProject, UINT nID) {
        CStateProbe state;
        state.m_nID = nID;
        // The query takes the route a menu takes when it opens, through OnCmdMsg with the update
        // code. What is tested is thus the command's own wiring and not just the function behind
        // it.
        pProject->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    }
    static BOOL IsEnabled(CDesignDoc* pProject, UINT nID) {
        const CStateProbe state = StateOf(pProject, nID);
        // A command that no handler updates counts as off here, even though nothing disabled it.
        return state.m_bEnableChanged && state.bEnabled;
    }
    static int CheckOf(CDesignDoc* pProject, UINT nID) { return StateOf(pProject, nID).nCheck; }
    // Called from a step, while a command sits in its modal dialog, so the active window is that
    // dialog and the text is its title.
    static std::string ActiveText() {
        char text[256] = "";
        ::GetWindowTextA(::GetActiveWindow(), text, sizeof text);
        return text;
    }
    // Looks the container up by name in the document, not in the tree, so a check made with it
    // holds for the data whatever the lines show. An unknown name gives null, which is how a
    // rename is proved from both sides.
    static CStoredItemContainer* ContainerOf(CDesignDoc* pProject, const char* pszName) {
        CStatus status;
        return dynamic_cast<CStoredItemContainer*>(
            pProject->GetAltDocument()->LoadItemContainer(pszName, status));
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so message boxes
    // are on while the fixture opens and closes its designs too.
    BoxesOn m_boxes;
};

// Both Open Sheet commands are on only while a sheet line is among the selected lines.
TEST_F(ProjectCommandsTest, OpenSheetIsOnOnlyWithASheetLineSelected) {
    CDesignDoc* pProject = OpenGenerated("open.wdp");
    ASSERT_NE(pProject, nullptr);
    // Sheet lines exist in the tree only once their container is expanded; without this, CORE_S1
    // would not be found by Select.
    Expand(pProject, "CORE");
    const struct {
        std::vector<const char*> selected;
        BOOL bEnabled;
    } cases[] = {{{}, FALSE}, {{"IO"}, FALSE}, {{"IO", "CORE_S1"}, TRUE}, {{"CORE_S2"}, TRUE}};
    // The third case mixes a container with a sheet: one sheet among the lines is enough, the
    // lines need not all be sheets.
    for (const auto& c : cases) {
        Select(pProject, c.selected);
        for (UINT nID : {ID_DESIGN_OPEN_SHEET, ID_DESIGN_OPEN_SHEET2})
            EXPECT_EQ(IsEnabled(pProject, nID), c.bEnabled) << c.selected.size() << " lines, command " << nID;
    }
}

// Each selected sheet opens; Open Sheet then brings the first one's window to the front, the second
// command leaves the last one opened there.
TEST_F(ProjectCommandsTest, OpenSheetOnSeveralSheetLinesBringsTheFirstToTheFront) {
    CDesignDoc* pProject = OpenGenerated("front.wdp");
    ASSERT_NE(pProject, nullptr);
    Expand(pProject, "CORE");
    Select(pProject, {"CORE_S1", "CORE_S2"});
    const auto sheetOf = [&](const char* pszLine) {
        // The line stands for a stored object, and the project finds the open document by that
        // object. Until the sheet has been opened the result is null.
        auto* pLine = static_cast<CItemNode*>(pProject->GetNode(LineOf(pProject, pszLine)));
        return pProject->FindSheetFor(pLine->GetCachedObject());
    };
    // Reads what is in front from the main window itself. Null covers both a missing MDI frame and
    // no active child, and it cannot equal the sheets asserted to be non-null.
    const auto front = [&]() -> CDocument* {
        auto* pMain = dynamic_cast<CMDIFrameWnd*>(MainFrame());
        CFrameWnd* pActive = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
        return pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
    };
    // The second command goes first because it leaves CORE_S2 in front. The later change to
    // CORE_S1 can then come only from Open Sheet, which here finds both sheets already open.
    ASSERT_TRUE(pProject->OnCmdMsg(ID_DESIGN_OPEN_SHEET2, CN_COMMAND, nullptr, nullptr));
    ASSERT_NE(sheetOf("CORE_S1"), nullptr);
    ASSERT_NE(sheetOf("CORE_S2"), nullptr);
    EXPECT_EQ(front(), sheetOf("CORE_S2"));
    ASSERT_TRUE(pProject->OnCmdMsg(ID_DESIGN_OPEN_SHEET, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(front(), sheetOf("CORE_S1"));
}

// ---- New sheets and renaming --------------------------------------------------------------------

TEST_F(ProjectCommandsTest, NewSheetsAreAskedForOncePerContainerLastFirstAndACancelSkipsOnlyThatOne) {
    CDesignDoc* pProject = OpenGenerated("children.wdp");
    ASSERT_NE(pProject, nullptr);
    Expand(pProject, "CORE");
    Expand(pProject, "IO");
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_NEW_CHILDREN)) << "nothing selected";
    // Three lines stand for two containers, as both sheets belong to CORE. Two questions are
    // expected, the first for IO, whose line comes last.
    Select(pProject, {"CORE_S1", "CORE_S2", "IO"});
    EXPECT_TRUE(IsEnabled(pProject, ID_DESIGN_NEW_CHILDREN));

    std::vector<std::string> asked;
    // The steps are queued before the command runs, one for each dialog expected, because the
    // command does not return until its dialogs are closed. OK and Cancel are posted, not sent, so
    // a step finishes before its dialog goes away.
    Steps({[&] {
               asked.push_back(ActiveText());
               ::SetDlgItemTextA(::GetActiveWindow(), CNameEntryDlg::kTextField, "IO_NEW");
               ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               asked.push_back(ActiveText());
               ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
           }});
    pProject->OnNewChildItems();
    ASSERT_EQ(asked.size(), 2u) << "two sheets of one container ask once";
    EXPECT_NE(asked[0].find("IO"), std::string::npos) << asked[0];
    EXPECT_NE(asked[1].find("CORE"), std::string::npos) << asked[1];
    // The generated containers hold two sheets. IO goes from 2 to 3, and CORE stays at 2 since its
    // question was the cancelled one.
    EXPECT_EQ(ContainerOf(pProject, "IO")->GetPageCount(), 3);
    EXPECT_EQ(ContainerOf(pProject, "CORE")->GetPageCount(), 2) << "the cancelled container is skipped";
    EXPECT_GE(LineOf(pProject, "IO_NEW"), 0) << "the expanded line shows the new sheet";
    EXPECT_TRUE(pProject->IsModified());

    // Every name cancelled: nothing made, nothing changed.
    pProject->SetModifiedFlag(FALSE);
    // The selection still stands for two containers, so two cancels are queued. The modified flag
    // was cleared just before, and it has to be still clear at the end.
    Steps({[&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); },
           [&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); }});
    pProject->OnNewChildItems();
    EXPECT_EQ(ContainerOf(pProject, "IO")->GetPageCount(), 3);
    EXPECT_FALSE(pProject->IsModified());

    // A collapsed container gets its sheet and stays collapsed.
    const int nIo = LineOf(pProject, "IO");
    // Collapsing takes the sheet lines out of the tree, IO_NEW among them. The page count below
    // shows that the sheet was made although no line for it appears.
    pProject->CollapseLine(pProject->GetNode(nIo), nIo, nullptr);
    Select(pProject, {"IO"});
    Steps({[&] {
        ::SetDlgItemTextA(::GetActiveWindow(), CNameEntryDlg::kTextField, "IO_MORE");
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    pProject->OnNewChildItems();
    // The fourth page is IO_MORE: two generated, then IO_NEW, then this one.
    EXPECT_EQ(ContainerOf(pProject, "IO")->GetPageCount(), 4);
    EXPECT_LT(LineOf(pProject, "IO_MORE"), 0);
    EXPECT_LT(LineOf(pProject, "IO_NEW"), 0);
}

// A sheet's New Sheet asks for a name in the sheet's container: OK adds the sheet there and opens
// it, Cancel adds nothing.
TEST_F(ProjectCommandsTest, ASheetsNewSheetAddsASheetBesideItOnlyOnOK) {
    CDesignDoc* pProject = OpenGenerated("newsheet.wdp");
    ASSERT_NE(pProject, nullptr);
    Expand(pProject, "CORE");
    Select(pProject, {"CORE_S1"});
    // The sheet is opened through the project's command, because ID_SHEET_NEW is handled by the
    // sheet's document and needs one that is open.
    ASSERT_TRUE(pProject->OnCmdMsg(ID_DESIGN_OPEN_SHEET, CN_COMMAND, nullptr, nullptr));
    auto* pLine = static_cast<CItemNode*>(pProject->GetNode(LineOf(pProject, "CORE_S1")));
    CDocument* pSheet = pProject->FindSheetFor(pLine->GetCachedObject());
    ASSERT_NE(pSheet, nullptr);
    // The number is taken before either dialog, so the same base serves for the cancel, which has
    // to leave it alone, and for the OK, which has to add one.
    const int nPages = ContainerOf(pProject, "CORE")->GetPageCount();
    Steps({[&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); }});
    // OnCmdMsg answers that the command was handled, not that a sheet was made, so it is true for
    // the cancelled dialog as well.
    ASSERT_TRUE(pSheet->OnCmdMsg(ID_SHEET_NEW, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(ContainerOf(pProject, "CORE")->GetPageCount(), nPages);
    Steps({[&] {
        ::SetDlgItemTextA(::GetActiveWindow(), CNameEntryDlg::kTextField, "CORE_S9");
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_TRUE(pSheet->OnCmdMsg(ID_SHEET_NEW, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(ContainerOf(pProject, "CORE")->GetPageCount(), nPages + 1);
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(MainFrame());
    CFrameWnd* pActive = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
    ASSERT_NE(pActive, nullptr);
    // The comparison is with the sheet the command was sent from. That one was in front before, so
    // a new sheet that was added but not opened would show here.
    EXPECT_NE(pActive->GetActiveDocument(), pSheet) << "the new sheet opens in front";
}

// Rename is on only while every selected line can be renamed.
TEST_F(ProjectCommandsTest, RenameIsOnOnlyWhileEverySelectedLineCanBeRenamed) {
    CDesignDoc* pProject = OpenGenerated("renamable.wdp");
    ASSERT_NE(pProject, nullptr);
    // The Library line cannot be renamed. It is tried both after and before a container, since a
    // check that looked just at the first or the last selected line would pass one of the two
    // orders.
    const struct {
        std::vector<const char*> selected;
        BOOL bEnabled;
    } cases[] = {{{}, FALSE}, {{"IO", "CORE"}, TRUE}, {{"IO", "Library"}, FALSE}, {{"Library", "IO"}, FALSE}};
    for (const auto& c : cases) {
        Select(pProject, c.selected);
        EXPECT_EQ(IsEnabled(pProject, ID_DESIGN_RENAME), c.bEnabled) << c.selected.size() << " lines";
    }
}

TEST_F(ProjectCommandsTest, RenamingStopsAtTheFirstCancelledNameAndKeepsTheNamesBeforeIt) {
    CDesignDoc* pProject = OpenGenerated("rename.wdp", 3);
    ASSERT_NE(pProject, nullptr);
    // The order of selection is the order of the questions: IO gets the new name and C3 the
    // cancel. With C3 first, the cancel would fall on the other container.
    Select(pProject, {"IO", "C3"});
    EXPECT_TRUE(IsEnabled(pProject, ID_DESIGN_RENAME));
    Steps({[&] {
               ::SetDlgItemTextA(::GetActiveWindow(), CItemNameDlg::kNameField, "PORTS");
               ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
           },
           [&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); }});
    pProject->OnRenameEntries();
    // The container is reached by its new name and no longer by the old one, so it was renamed and
    // not copied. C3 is still there under its own name.
    EXPECT_NE(ContainerOf(pProject, "PORTS"), nullptr);
    EXPECT_EQ(ContainerOf(pProject, "IO"), nullptr);
    EXPECT_NE(ContainerOf(pProject, "C3"), nullptr);
    EXPECT_GE(LineOf(pProject, "PORTS"), 0);
    EXPECT_TRUE(pProject->IsModified());
}

// A renamed line sorts among its siblings, with its sheet lines, and the selection goes with it.
TEST_F(ProjectCommandsTest, ARenamedLineSortsAmongItsSiblingsAndStaysSelected) {
    CDesignDoc* pProject = OpenGenerated("resort.wdp", 3);
    ASSERT_NE(pProject, nullptr);
    Expand(pProject, "C3");
    // The test depends on this starting order. C3 stands before IO, so a renamed line that merely
    // kept its place would still be before it and fail the check below.
    ASSERT_LT(LineOf(pProject, "C3"), LineOf(pProject, "IO"));
    Select(pProject, {"C3"});
    Steps({[&] {
        ::SetDlgItemTextA(::GetActiveWindow(), CItemNameDlg::kNameField, "ZED");
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_TRUE(pProject->OnCmdMsg(ID_DESIGN_RENAME, CN_COMMAND, nullptr, nullptr));
    const int nZed = LineOf(pProject, "ZED");
    EXPECT_GT(nZed, LineOf(pProject, "IO"));
    ASSERT_GE(nZed, 0);
    ASSERT_NE(pProject->GetNode(nZed)->GetFirstChild(), nullptr);
    // The line directly after ZED must be its own first child. Had the container line moved alone,
    // another line would follow it.
    EXPECT_EQ(pProject->GetNode(nZed + 1), pProject->GetNode(nZed)->GetFirstChild())
        << "its sheets move with it";
    // Nodes are compared here, not indexes, so a selection that stayed behind at the old position
    // would be noticed.
    const std::vector<CTreeNode*> selected = pProject->SelectedLines();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], pProject->GetNode(nZed));
}

// Both notice commands show the saving notice; the second stands on the File menu.
TEST_F(ProjectCommandsTest, BothNoticesShowTheSavingNotice) {
    CDesignDoc* pProject = OpenGenerated("notice.wdp");
    ASSERT_NE(pProject, nullptr);
    CString notice;
    // The expected text is loaded from the same string resource by number, so the test does not
    // hold a second copy of the wording.
    notice.LoadString(6304);
    for (const UINT nID : {ID_DESIGN_NOTICE, ID_DESIGN_NOTICE2}) {
        // The list of shown boxes is emptied for each command. Otherwise the second round would
        // count the first one's box as well.
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_TRUE(IsEnabled(pProject, nID)) << nID;
        ASSERT_TRUE(pProject->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr)) << nID;
        ASSERT_EQ(WdShownMessageBoxes().size(), 1u) << nID;
        EXPECT_EQ(WdShownMessageBoxes()[0].text, notice.GetString()) << nID;
    }
}

// Close List empties the object list, which fills again from the tree's next selection.
TEST_F(ProjectCommandsTest, CloseListEmptiesTheObjectListUntilTheTreeSelectsAgain) {
    CDesignDoc* pProject = OpenGenerated("close.wdp");
    ASSERT_NE(pProject, nullptr);
    auto* pList = dynamic_cast<CObjectListView*>(pProject->GetObjectListView());
    ASSERT_NE(pList, nullptr);
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_LIST_CLOSE)) << "nothing shown";
    // These settings are globals and outlive a single test. They are put into a known state before
    // the list is filled, so that a filter left by an earlier test cannot empty it.
    g_currentTable = 0;
    g_tableFilterPattern = g_szDefaultTablePattern;
    g_tableFilterActive = 0;
    Select(pProject, {"CORE"});
    // The list is told to follow the selection by a direct call. Selecting lines with the helper
    // is therefore one step and filling the list another.
    pList->FollowTreeSelection();
    ASSERT_GT(pList->GetRowCount(), 0);
    EXPECT_TRUE(IsEnabled(pProject, ID_DESIGN_LIST_CLOSE));
    ASSERT_TRUE(pProject->OnCmdMsg(ID_DESIGN_LIST_CLOSE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(pList->GetRowCount(), 0);
    // The command's state follows the rows: with none shown it is off again, as it was before
    // anything had been listed.
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_LIST_CLOSE));
    Select(pProject, {"CORE", "IO"});
    pList->FollowTreeSelection();
    EXPECT_GT(pList->GetRowCount(), 0);
}

TEST_F(ProjectCommandsTest, ANewContainerFromTheMenuGetsItsLineUnderTheNameTyped) {
    CDesignDoc* pProject = OpenGenerated("container.wdp");
    ASSERT_NE(pProject, nullptr);
    Steps({[&] {
        ::SetDlgItemTextA(::GetActiveWindow(), CNameEntryDlg::kTextField, "POWER");
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    // The command runs without any line selected. A new container belongs to the design itself, so
    // it needs no place in the tree to start from.
    ASSERT_TRUE(pProject->OnCmdMsg(ID_DESIGN_NEW_CONTAINER, CN_COMMAND, nullptr, nullptr));
    EXPECT_NE(ContainerOf(pProject, "POWER"), nullptr);
    EXPECT_GE(LineOf(pProject, "POWER"), 0);
    EXPECT_TRUE(pProject->IsModified());
}

TEST_F(ProjectCommandsTest, ANewDrawingOpensBesideTheDrawingsAlreadyOpen) {
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = NewSecondTypeDesign();
    ASSERT_NE(pProject, nullptr);
    CModelDocument* pModel = pProject->GetModelDoc();
    // Creates a drawing through the dialog, then loads it by name and looks for its open sheet.
    // Null means that the drawing was not made or that it did not open.
    auto newDrawing = [&](const char* pszName) -> CDocument* {
        // Captures by value, so the step keeps its own copy of the name pointer. The click on the
        // kind button is sent and is complete before OK is posted, so the dialog closes with the
        // kind already chosen.
        Steps({[=] {
            ::SetDlgItemTextA(::GetActiveWindow(), CNewDrawingDlg4130::kNameEdit, pszName);
            ::SendMessageA(::GetDlgItem(::GetActiveWindow(), CNewDrawingDlg4130::kKind33Button), BM_CLICK, 0,
                           0);
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        }});
        // Does not return until the dialog has been closed by the step queued above, so the
        // drawing can be looked up straight away.
        pProject->CreateDesignTypeDocument(FALSE);
        CStatus status;
        CModelObject* pDrawing = pModel->LoadDrawing(pszName, status);
        return pDrawing != nullptr ? pProject->FindSheetFor(pDrawing) : nullptr;
    };
    CDocument* pFirst = newDrawing("FIRST");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(newDrawing("SECOND"), nullptr);
    CStatus status;
    // The first drawing must still be shown by the very same document. Together with the count of
    // two, this excludes both a window that was reused and one that was closed and opened again.
    EXPECT_EQ(pProject->FindSheetFor(pModel->LoadDrawing("FIRST", status)), pFirst);
    EXPECT_EQ(pProject->GetSheetDocumentCount(), 2);
    EXPECT_GE(LineOf(pProject, "SECOND"), 0);
}

// ---- The top container ---------------------------------------------------------------------------

TEST_F(ProjectCommandsTest, TheOneSelectedContainerBecomesTheTopUnlessItsSheetIsOpen) {
    // Three containers are needed: CORE begins as the top, and IO with C3 makes a pair in which
    // neither is the top.
    CDesignDoc* pProject = OpenGenerated("top.wdp", 3);
    ASSERT_NE(pProject, nullptr);
    CAltFormatDocument* pDocument = pProject->GetAltDocument();
    CModelObject* pCore = ContainerOf(pProject, "CORE");
    ASSERT_EQ(pDocument->GetMainItem(), pCore);

    Select(pProject, {"CORE"});
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_SET_CURRENT)) << "already the top";
    Select(pProject, {"CORE", "IO"});
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_SET_CURRENT)) << "two selected";
    // Two containers, neither the top: still not one to make the top.
    Select(pProject, {"IO", "C3"});
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_SET_CURRENT)) << "two others selected";
    // The handler is called although the command is off. It has to check the selection itself, and
    // with two containers it leaves the top as it was.
    pProject->OnSetCurrentItem();
    EXPECT_EQ(pDocument->GetMainItem(), pCore);

    // A container whose sheet is open keeps its place.
    Expand(pProject, "IO");
    // Activating a sheet line opens the sheet, as the count of one on the next line confirms.
    pProject->ActivateLine(0, LineOf(pProject, "IO_S1"), 0);
    ASSERT_EQ(pProject->GetSheetDocumentCount(), 1);
    Select(pProject, {"IO"});
    // An open sheet does not turn the command off. The refusal comes from the command itself, as
    // one message box, so exactly one answer is scripted for it.
    ASSERT_TRUE(IsEnabled(pProject, ID_DESIGN_SET_CURRENT));
    WdScriptMessageBoxAnswers({IDOK});
    pProject->OnSetCurrentItem();
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(pDocument->GetMainItem(), pCore);

    static_cast<CDocument*>(pProject->GetSheetDocument(0))->OnCloseDocument();
    // Cleared after the sheet has closed and before the switch, so the modified flag checked below
    // can only come from the change of the top container.
    pProject->SetModifiedFlag(FALSE);
    pProject->OnSetCurrentItem();
    EXPECT_EQ(pDocument->GetMainItem(), ContainerOf(pProject, "IO"));
    EXPECT_TRUE(pProject->IsModified());
    const int nIo = LineOf(pProject, "IO");
    const int nCore = LineOf(pProject, "CORE");
    // The line's type carries two facts, whether it is the top and whether it is expanded. IO was
    // expanded as a plain container and has to keep that state while it turns into the top one.
    EXPECT_EQ(pProject->GetNode(nIo)->GetType(), kNodeOwnContainerOpen) << "expanded, now the top";
    EXPECT_EQ(pProject->GetNode(nCore)->GetType(), kNodeContainer);
    EXPECT_LT(nIo, nCore) << "the top container sorts first";
    // The sheet line moved along: it stands right after its container at the container's new
    // place.
    EXPECT_EQ(LineOf(pProject, "IO_S1"), nIo + 1) << "with its sheets";
    EXPECT_EQ(pProject->SelectedLines(), std::vector<CTreeNode*>{pProject->GetNode(nIo)});
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_SET_CURRENT));

    // Back again with both expanded: the old top's line stays open, as a plain container's.
    Expand(pProject, "CORE");
    Select(pProject, {"CORE"});
    pProject->OnSetCurrentItem();
    EXPECT_EQ(pDocument->GetMainItem(), pCore);
    // IO has lost the top but not its expansion, so it becomes the open form of a plain container.
    // CORE on the next line changes the other way round.
    EXPECT_EQ(pProject->GetNode(LineOf(pProject, "IO"))->GetType(), kNodeContainerOpen);
    EXPECT_EQ(pProject->GetNode(LineOf(pProject, "CORE"))->GetType(), kNodeOwnContainerOpen);
}

TEST_F(ProjectCommandsTest, TheNamePairDialogOpensOnceAndItsNamesReachTheProject) {
    CDesignDoc* pProject = OpenGenerated("pair.wdp");
    ASSERT_NE(pProject, nullptr);
    ASSERT_TRUE(IsEnabled(pProject, ID_DESIGN_NAME_PAIR));
    // The call returns while the dialog is still up, so the dialog is modeless and its pointer can
    // be read from the project afterwards. No queued step is needed to answer it.
    pProject->OnNamePairDialog();
    CDialog* pDialog = pProject->GetNamePairDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_NAME_PAIR)) << "one at a time";
    // Called directly although the command is off: the dialog already open is kept and no second
    // one takes its place.
    pProject->OnNamePairDialog();
    EXPECT_EQ(pProject->GetNamePairDialog(), pDialog);

    ::SetDlgItemTextA(pDialog->m_hWnd, CNamePairDlg::kFirstField, "VCC");
    ::SetDlgItemTextA(pDialog->m_hWnd, CNamePairDlg::kSecondField, "GND");
    ::SendMessageA(pDialog->m_hWnd, WM_COMMAND, CNamePairDlg::kModeButtons[0], 0);
    // Pressing a mode button hands both fields to the project; the dialog does not have to be
    // closed first.
    EXPECT_EQ(pProject->GetDialogText1(), "VCC");
    EXPECT_EQ(pProject->GetDialogText2(), "GND");
    ::SendMessageA(pDialog->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    // Cancelling has to clear the project's pointer as well. The command's state hangs on it, so a
    // pointer left behind would keep the command off.
    EXPECT_EQ(pProject->GetNamePairDialog(), nullptr);
    EXPECT_TRUE(IsEnabled(pProject, ID_DESIGN_NAME_PAIR));
}

// ---- The tree's modes and the send ----------------------------------------------------------

class ModeSwitchTest : public ProjectCommandsTest {
protected:
    void SetUp() override {
        ProjectCommandsTest::SetUp();
        // The channel's names are shared between processes. The process number separates test
        // programs running side by side, and the counter separates the tests within one, so none
        // meets a partner left by another.
        static int s_nCount = 0;
        const std::string prefix =
            "Local\\wdmode-" + std::to_string(::getpid()) + "-" + std::to_string(++s_nCount);
        ::setenv(kChannelPrefixVariable, prefix.c_str(), 1);
        // The prefix is in the environment by now, before the editor starts, so the editor and the
        // partner use the same names.
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 3;
        shape.nInstances = 7;
        ASSERT_FALSE(wd_gen::CGeneratedHierarchy::Save(shape, TempPath("hier.dsn").c_str()).IsFailure());
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("hier.dsn").c_str()));
        ASSERT_NE(m_project, nullptr);
        // The setting is made before the channel reconnects, so the new connection comes up with
        // both the prefix and the setting in place.
        m_app->GetEditSettings()->SetBoolSetting3(1);
        m_app->GetInstanceChannel()->Reconnect();
    }
    void TearDown() override {
        // The partner goes first, while the window it was given still exists. The prefix is
        // removed afterwards, so it does not reach tests outside this fixture.
        m_partner.reset();
        if (m_hPartnerWindow != nullptr)
            ::DestroyWindow(m_hPartnerWindow);
        ::unsetenv(kChannelPrefixVariable);
        ProjectCommandsTest::TearDown();
    }
    // The other program: with a live window its notices can be posted, with a stale one not.
    void AttachPartner(bool bLive) {
        // No window was created under this handle. It is what the partner hands out when its
        // notices are meant to fail.
        HWND hWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7A001));
        if (bLive) {
            m_hPartnerWindow = ::CreateWindowExA(0, "Static", "partner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                                 nullptr, nullptr, nullptr);
            hWindow = m_hPartnerWindow;
        }
        m_partner = std::make_unique<Partner>(hWindow);
        m_partner->Open(TRUE, TRUE);
        // Without the object block there would be nowhere to put the design, and a failed send
        // could not be told from a partner that did not open.
        ASSERT_TRUE(m_partner->HasObjectBlock());
    }
    // The channel notices posted to the partner's window since the last call.
    int TakePartnerNotices() {
        // Counts and removes, so each call answers for the time since the one before. A 0 after a
        // switch therefore means that nothing was posted in between.
        int nCount = 0;
        MSG msg;
        const UINT nMessage = m_app->GetInstanceChannel()->GetChannelMessage();
        // The same number as lower and upper bound lets through the channel's message alone. Other
        // messages of the window stay in the queue and are not counted.
        while (::PeekMessageA(&msg, m_hPartnerWindow, nMessage, nMessage, PM_REMOVE))
            ++nCount;
        return nCount;
    }
    // The first sheet of the top container opened in its frame (showing its own views), or null.
    CSheetFrame* OpenTopSheet() {
        CStatus status;
        // Each step down to the frame may give null and is passed on as null, so the callers need
        // a single assertion.
        auto* pContainer = dynamic_cast<CStoredItemContainer*>(m_project->GetAltDocument()->GetMainItem());
        CDocument* pSheet = pContainer != nullptr
                                ? m_project->OpenSheetDocument(pContainer->LoadItem(0, status), nullptr)
                                : nullptr;
        POSITION position = pSheet != nullptr ? pSheet->GetFirstViewPosition() : nullptr;
        CView* pView = position != nullptr ? pSheet->GetNextView(position) : nullptr;
        auto* pFrame = pView != nullptr ? dynamic_cast<CSheetFrame*>(pView->GetParentFrame()) : nullptr;
        // Mode 0 is demanded at the start because the tests compare with it later. A frame already
        // showing item views would make the switch look as if it had done nothing.
        return pFrame != nullptr && pFrame->GetMode() == 0 ? pFrame : nullptr;
    }
    // A snapshot of the whole tree by its texts. Comparing two of them shows a tree that changed,
    // or one that came back line for line, without depending on node pointers.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < m_project->GetCount(); ++i)
            texts.emplace_back(static_cast<LPCSTR>(m_project->GetNode(i)->GetText()));
        return texts;
    }

    // Opened through the editor and not deleted by this fixture. The partner is owned here, and
    // its window is destroyed in TearDown.
    CDesignDoc* m_project = nullptr;
    std::unique_ptr<Partner> m_partner;
    HWND m_hPartnerWindow = nullptr;
};

TEST_F(ModeSwitchTest, TheInstanceTreeIsSentToTheOtherProgramAndASecondSwitchDoesNothing) {
    AttachPartner(true);
    const std::vector<std::string> containers = Texts();
    EXPECT_TRUE(IsEnabled(m_project, ID_DESIGN_MODE2));
    EXPECT_EQ(CheckOf(m_project, ID_DESIGN_MODE1), 1);
    EXPECT_EQ(CheckOf(m_project, ID_DESIGN_MODE2), 0);
    // The switch builds the instance tree, sends the design and checks the menu item in one call.
    // The checks that follow look at each of these results in turn.
    m_project->OnSwitchToMode2();
    EXPECT_EQ(m_project->GetTreeMode(), 2);
    EXPECT_EQ(CheckOf(m_project, ID_DESIGN_MODE1), 0);
    EXPECT_EQ(CheckOf(m_project, ID_DESIGN_MODE2), 1) << "the menu checks the instance tree";
    EXPECT_TRUE(IsEnabled(m_project, ID_DESIGN_MODE1)) << "the way back to the container tree";
    // The busy mark is set for the length of the switch and must be gone once it returns, after a
    // success as after a failure.
    EXPECT_FALSE(m_project->IsModeBusy());
    EXPECT_NE(Texts(), containers);
    EXPECT_EQ(TakePartnerNotices(), 1) << "the design is sent once";

    m_project->OnSwitchToMode2();
    // The notice of the first switch was already taken from the queue, so this zero speaks for the
    // second call alone.
    EXPECT_EQ(TakePartnerNotices(), 0) << "already in mode 2: nothing is sent";

    // Asked about the changes first (the build numbered the instances).
    if (m_project->IsDesignModified())
        WdScriptMessageBoxAnswers({IDNO});
    // Going back is a switch too and is announced to the partner once. The texts must then equal
    // the snapshot taken before the first switch.
    m_project->OnSwitchToMode1();
    EXPECT_EQ(m_project->GetTreeMode(), 1);
    EXPECT_EQ(Texts(), containers);
    EXPECT_EQ(TakePartnerNotices(), 1);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// In the instance tree an open sheet shows its frame's item views and its template's palette goes;
// back in the container tree it shows its own views again.
TEST_F(ModeSwitchTest, TheInstanceTreeShowsTheOpenSheetsItemViewsWithoutThePalette) {
    AttachPartner(true);
    CSheetFrame* pFrame = OpenTopSheet();
    ASSERT_NE(pFrame, nullptr);
    CDocument* pSheet = pFrame->GetActiveDocument();
    auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(pSheet->GetDocTemplate());
    ASSERT_NE(pTemplate, nullptr);
    // The palette is shown explicitly, and the next line makes sure of it. Otherwise its absence
    // after the switch would prove nothing.
    pTemplate->ShowPaletteBar(FALSE, pSheet);
    ASSERT_TRUE(pTemplate->IsPaletteVisible());
    m_project->OnSwitchToMode2();
    ASSERT_EQ(m_project->GetTreeMode(), 2);
    EXPECT_FALSE(pTemplate->IsPaletteVisible());
    // Visible and enabled are two states. The palette is out of sight in the instance tree, but
    // the user's choice to have it is kept.
    EXPECT_TRUE(pTemplate->IsPaletteEnabled()) << "hidden, not switched off";
    EXPECT_EQ(pFrame->GetMode(), 1) << "the item views";

    if (m_project->IsDesignModified())
        WdScriptMessageBoxAnswers({IDNO});
    m_project->OnSwitchToMode1();
    ASSERT_EQ(m_project->GetTreeMode(), 1);
    // The sheet has to be open still before the frame is looked at again: pFrame was taken before
    // both switches and is valid only while its window lives.
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    EXPECT_EQ(pFrame->GetMode(), 0) << "the sheet's own views";
}

TEST_F(ModeSwitchTest, ASendThatFailsLeavesTheTreeAndTheSheetsInTheOldMode) {
    AttachPartner(false);
    const std::vector<std::string> containers = Texts();
    // A sheet is open during the failed switch, so the test covers the views that may already have
    // changed as well as the tree.
    CSheetFrame* pFrame = OpenTopSheet();
    ASSERT_NE(pFrame, nullptr);
    // The failure is reported in one box, which the script answers. Without an answer the command
    // would have nobody to close it.
    WdScriptMessageBoxAnswers({IDOK});
    m_project->OnSwitchToMode2();
    EXPECT_EQ(m_project->GetTreeMode(), 1);
    EXPECT_EQ(Texts(), containers);
    EXPECT_EQ(pFrame->GetMode(), 0) << "the sheet shows its own views again";
    EXPECT_FALSE(m_project->IsModeBusy()) << "cleared on the failure's way out too";
    // The switch also suppresses notices while it works. Left on after a failure, that would
    // outlast the command.
    EXPECT_FALSE(m_project->IsNoticeSuppressed());
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("could not switch"), std::string::npos);
}

TEST_F(ModeSwitchTest, BackInTheContainerTreeASheetOpenedThroughAnInstanceIsFiledUnderItsPage) {
    // The mode is set and the tree rebuilt directly. No partner is attached in this test, so the
    // way into the instance tree goes round the send.
    m_project->SetTreeMode(2);
    m_project->RebuildTree(FALSE);
    CStatus status;
    auto* pTop = dynamic_cast<CInstanceItem*>(m_project->GetAltDocument()->GetTopInstance());
    ASSERT_NE(pTop, nullptr);
    // The path leads from the top instance to its first child and on to the child's definition.
    // The page opened below belongs to that definition, while the sheet is opened in the name of
    // the instance.
    CInstanceItem* pInstance = pTop->GetChild(0);
    ASSERT_NE(pInstance, nullptr);
    auto* pDefinition = dynamic_cast<CStoredItemContainer*>(pInstance->GetDefinition(status));
    ASSERT_NE(pDefinition, nullptr);
    CDrawingPage* pPage = pDefinition->LoadItem(0, status);
    CDocument* pSheet = m_project->OpenSheetDocument(pPage, pInstance);
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(m_project->FindObjectOf(pSheet), pInstance);
    // The sheet is filed under the instance, so the page itself counts no user yet. After the
    // switch the two numbers change places: 1 for the page and 0 for the instance.
    EXPECT_EQ(m_project->GetUseCount(pPage), 0);

    if (m_project->IsDesignModified())
        WdScriptMessageBoxAnswers({IDNO});
    m_project->OnSwitchToMode1();
    EXPECT_EQ(m_project->GetTreeMode(), 1);
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    // The instance went with the unload: the sheet shows its definition, holding nothing of it.
    EXPECT_EQ(static_cast<CSheetDoc*>(pSheet)->GetInstanceContext(), nullptr);
    // The same document is now found by its page, so opening that page from the container tree can
    // reach this sheet.
    EXPECT_EQ(m_project->FindObjectOf(pSheet), pPage);
    EXPECT_EQ(m_project->GetUseCount(pPage), 1);
    EXPECT_EQ(m_project->GetUseCount(pInstance), 0);
    EXPECT_FALSE(m_project->IsModeBusy());
}

// ---- The stored hierarchy data ----------------------------------------------------------------

TEST_F(ProjectCommandsTest, StoredHierarchyDataLeavesOnlyAtTheNextSuccessfulSave) {
    // Every save stamps the header and the pages it writes with the time: with the clock stopped,
    // the streams compare byte for byte whichever second each save falls in.
    const CStoppedClock clock;
    wd_gen::CHierarchyShape shape;
    shape.nLevels = 2;
    shape.nInstances = 3;
    const std::string path = TempPath("stored.dsn");
    {
        // The file is made by an engine of its own inside this block. It is gone before the
        // streams are read and before the editor opens the design.
        CModelEngine engine;
        wd_gen::CGeneratedHierarchy hierarchy(engine, shape, path.c_str());
        ASSERT_NE(hierarchy.Document(), nullptr);
        CStatus status;
        // The instances exist only after the hierarchy has been built, so this comes before the
        // top instance is asked for.
        hierarchy.Document()->BuildHierarchy(status);
        auto* pTop = dynamic_cast<CInstanceItem*>(hierarchy.Document()->GetTopInstance());
        ASSERT_NE(pTop, nullptr);
        // A property on an instance gives the file hierarchy data to store. The assertion on the
        // "Hierarchy" stream below makes sure that it got there.
        pTop->GetChild(0)->AddUserProperty("Note", "kept", status);
        ASSERT_EQ(engine.SaveAltFormatDocument(hierarchy.Document()), 0);
    }
    const std::map<std::string, std::vector<BYTE>> before = Streams(path);
    ASSERT_EQ(before.count("Hierarchy"), 1u);
    // Taken now, while the file is untouched. When the outside reader is not installed this map is
    // empty, and the test skips that part at its end.
    const std::map<std::string, std::string> olefileBefore = OlefileStreams(path);
    ASSERT_TRUE(Start());
    auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(pProject, nullptr);
    EXPECT_TRUE(IsEnabled(pProject, ID_DESIGN_REMOVE_STORED));
    // Any mode other than the container tree would do; it is set directly, without rebuilding the
    // tree.
    pProject->SetTreeMode(3);
    EXPECT_FALSE(IsEnabled(pProject, ID_DESIGN_REMOVE_STORED)) << "only in the container tree";
    // Sent there all the same, the command asks nothing and marks nothing.
    Steps({[&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDYES, 0); }});
    // The queued step would answer Yes if the question came up after all, and the removal would
    // then be marked. The mark staying off shows that nothing was asked.
    pProject->OnRemoveStoredElement();
    // No dialog came, so the step is still waiting. It is dropped here; otherwise it would answer
    // Yes to the next question, which is meant to get No.
    ResetIdleWork();
    EXPECT_FALSE(pProject->GetAltDocument()->IsStoredHierarchyRemoved());
    pProject->SetTreeMode(1);

    // No: nothing is marked. The question names what goes and when.
    std::vector<std::string> texts;
    Steps({[&] {
        // The texts are copied while the dialog is up, since its controls are gone once it has
        // been answered.
        texts = ControlTexts(::GetActiveWindow());
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDNO, 0);
    }});
    pProject->OnRemoveStoredElement();
    EXPECT_FALSE(pProject->GetAltDocument()->IsStoredHierarchyRemoved());
    EXPECT_TRUE(std::ranges::any_of(texts,
                                    [](const std::string& text) {
                                        return text.find("stored hierarchy data") != std::string::npos &&
                                               text.find("next save") != std::string::npos;
                                    }))
        << "asked: " << (texts.size() > 1 ? texts[1] : "");

    Steps({[&] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDYES, 0); }});
    pProject->OnRemoveStoredElement();
    // The answer sets a mark on the document and the modified flag, nothing more. The comparison
    // below reads the file itself to show that it has not been written.
    EXPECT_TRUE(pProject->GetAltDocument()->IsStoredHierarchyRemoved());
    EXPECT_TRUE(pProject->IsModified());
    EXPECT_EQ(Streams(path), before) << "the file is untouched until the save";

    // A save that cannot write its new file keeps the file and the removal.
    const std::string temporary(wd_design_file::TemporaryPath(path.c_str(), true));
    // A folder stands where the save wants its temporary file. The folder inside it keeps it from
    // being empty, so it cannot be removed as a single entry to make room.
    std::filesystem::create_directories(temporary + "/blocked");
    WdScriptMessageBoxAnswers({IDOK});
    // The return value tells of the failure, and the box it shows is answered by the script. The
    // old file and the mark must both survive, so that a later save can still carry out the
    // removal.
    EXPECT_FALSE(pProject->SaveDesign(path.c_str(), TRUE, 0, 1));
    EXPECT_EQ(Streams(path), before);
    EXPECT_TRUE(pProject->GetAltDocument()->IsStoredHierarchyRemoved());
    std::filesystem::remove_all(temporary);

    ASSERT_TRUE(pProject->SaveDesign(path.c_str(), TRUE, 0, 1));
    std::map<std::string, std::vector<BYTE>> after = Streams(path);
    EXPECT_EQ(after.count("Hierarchy"), 0u);
    // The mark is used up by the save that succeeded. Later saves may store hierarchy data again.
    EXPECT_FALSE(pProject->GetAltDocument()->IsStoredHierarchyRemoved());
    // The name registries carry the stamps of the save itself; every other stream is as it was.
    std::map<std::string, std::vector<BYTE>> rest = before;
    // The removed stream is taken out of the old map, and streams whose path begins with "Reg."
    // out of both. Comparing the rest whole catches a stream that was added, lost or altered.
    rest.erase("Hierarchy");
    for (auto* pStreams : {&rest, &after})
        std::erase_if(*pStreams, [](const auto& stream) { return stream.first.rfind("Reg.", 0) == 0; });
    EXPECT_EQ(after, rest);

    // The same, as an outside reader of compound files sees it.
    if (!HasOlefile())
        GTEST_SKIP() << "python3-olefile is not installed";
    // Had the outside reader not seen the stream before, its absence afterwards would prove
    // nothing.
    ASSERT_EQ(olefileBefore.count("Hierarchy"), 1u);
    std::map<std::string, std::string> olefileAfter = OlefileStreams(path);
    // An empty map would also pass the count of zero below, so a refused file has to be ruled out
    // first.
    ASSERT_FALSE(olefileAfter.empty()) << "olefile refused the saved file";
    EXPECT_EQ(olefileAfter.count("Hierarchy"), 0u);
    std::map<std::string, std::string> olefileRest = olefileBefore;
    olefileRest.erase("Hierarchy");
    for (auto* pStreams : {&olefileRest, &olefileAfter})
        std::erase_if(*pStreams, [](const auto& stream) { return stream.first.rfind("Reg.", 0) == 0; });
    EXPECT_EQ(olefileAfter, olefileRest);
}

// ---- Saving every design ----------------------------------------------------------------------

TEST_F(ProjectCommandsTest, SavingEveryDesignFollowsTheAnswers) {
    // One way of answering and its outcome for two modified designs. Fewer answers than designs
    // means that the asking ends early.
    struct Case {
        const char* name;
        std::vector<UINT> answers; // to the questions, in order
        std::vector<bool> saved;
        int nRecent; // the project whose file heads the recent files: the last saved or opened
    };
    // In "skip" the first design is passed over and the second saved, giving false and true. "all"
    // and "stop" settle both designs with one answer. In "first" the saved design moves ahead of
    // the one opened after it, so project 0 heads the recent files; in "stop" nothing is saved and
    // the last opened, project 1, stays there.
    const Case cases[] = {
        {"all", {CTwoTextDlg::kFourthButton}, {true, true}, 1},
        {"stop", {CTwoTextDlg::kSecondButton}, {false, false}, 1},
        {"skip", {CTwoTextDlg::kThirdButton, CTwoTextDlg::kFirstButton}, {false, true}, 1},
        {"first", {CTwoTextDlg::kFirstButton, CTwoTextDlg::kThirdButton}, {true, false}, 0},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        // Elements in braces are evaluated from left to right, so the file ending in 1 is opened
        // before the one ending in 2. The expected heads of the recent files rest on this.
        CDesignDoc* pProjects[2] = {OpenGenerated(std::string(c.name) + "1.wdp"),
                                    OpenGenerated(std::string(c.name) + "2.wdp")};
        ASSERT_NE(pProjects[0], nullptr);
        ASSERT_NE(pProjects[1], nullptr);
        // This also depends on the end of the previous round: a modified design left open there
        // would turn the command on.
        EXPECT_FALSE(IsEnabled(pProjects[0], ID_DESIGN_SAVE_ALL)) << "nothing to save";
        for (CDesignDoc* pProject : pProjects)
            pProject->SetModifiedFlag(TRUE);
        EXPECT_TRUE(IsEnabled(pProjects[0], ID_DESIGN_SAVE_ALL));
        // The counter and the button texts are shared by the steps through references. The answer
        // is captured by value, because the loop's variable is gone by the time a step runs.
        size_t nAsked = 0;
        std::vector<std::string> buttons;
        std::vector<std::function<void()>> steps;
        for (UINT nAnswer : c.answers)
            steps.push_back([&nAsked, &buttons, nAnswer] {
                ++nAsked;
                const HWND hDialog = ::GetActiveWindow();
                // The loop runs through the button numbers from the first to the fourth, so it
                // needs them to be consecutive.
                for (UINT nButton = CTwoTextDlg::kFirstButton; nButton <= CTwoTextDlg::kFourthButton;
                     ++nButton)
                    buttons.push_back(ButtonText(hDialog, nButton));
                ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(nAnswer)), BM_CLICK, 0, 0);
            });
        Steps(steps);
        pProjects[0]->OnSaveAllDesigns();
        // The number of questions is checked as well as the results. After "save all" or "cancel"
        // no second dialog may appear, even though the second design is still to be settled.
        EXPECT_EQ(nAsked, c.answers.size()) << c.name;
        // The answers read as saving, not as the tree's replace question.
        ASSERT_GE(buttons.size(), 4u);
        // Two questions leave eight texts in the list; the first four are those of the first
        // dialog.
        EXPECT_EQ(std::vector<std::string>(buttons.begin(), buttons.begin() + 4),
                  (std::vector<std::string>{"&Save", "&Cancel", "S&kip", "Save &All"}))
            << c.name;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(!pProjects[i]->IsModified(), c.saved[static_cast<size_t>(i)]) << c.name << i;
        // The command stays on while at least one design is still modified, whichever window it is
        // asked from.
        EXPECT_EQ(IsEnabled(pProjects[0], ID_DESIGN_SAVE_ALL), !(c.saved[0] && c.saved[1])) << c.name;
        ASSERT_GE(m_app->m_pRecentFileList->GetCount(), 1);
        EXPECT_EQ((*m_app->m_pRecentFileList)[0], pProjects[c.nRecent]->GetPathName()) << c.name;
        for (CDesignDoc* pProject : pProjects) {
            // A design that was skipped is still modified and may ask on closing; No throws the
            // change away. The reset clears the answer if no question came, so it does not wait
            // for the next design.
            WdScriptMessageBoxAnswers({IDNO});
            pProject->OnCloseDocument();
            WdResetMessageBoxScript();
        }
    }
}

// ---- List links ---------------------------------------------------------------------------------

// The sample design, whose sheets place parts of a library file, with its library lines shown.
class ListLinksTest : public ProjectCommandsTest {
protected:
    // Writes the sample design and its library, opens the design and expands its library lines.
    // The boxes of the opening are cleared, so the tests count just their own.
    void SetUp() override {
        ProjectCommandsTest::SetUp();
        m_library = TempPath("parts.wdd");
        ASSERT_TRUE(WriteSampleProject(TempPath("links.wdp"), m_library));
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("links.wdp").c_str()));
        ASSERT_NE(m_project, nullptr);
        WdResetMessageBoxScript();
        // The count is read again on every pass, because expanding a library line inserts further
        // lines behind it. These are visited as well and passed over unless they are library lines
        // themselves.
        for (int i = 0; i < m_project->GetCount(); ++i)
            if (CTreeNode* pLine = m_project->GetNode(i); pLine->IsLibraryRoot())
                m_project->ExpandLibraryRoot(pLine, i);
    }
    // These short forms hide the base class's functions of the same names, so each one names the
    // base explicitly. Without that it would look no further than this class.
    int LineOf(const char* pszText) const { return ProjectCommandsTest::LineOf(m_project, pszText); }
    void Select(const std::vector<const char*>& texts) { ProjectCommandsTest::Select(m_project, texts); }
    BOOL IsEnabled(UINT nID) { return ProjectCommandsTest::IsEnabled(m_project, nID); }
    // The design's copy of the part's list taken from that file; null when it holds none.
    CModelObject* CopyOf(const char* pszPart, const std::string& source) {
        // A copy is found by the list's name together with the file it came from. The same name
        // from another file is another copy, which is how the tests tell an old binding from a new
        // one.
        CStatus status;
        return m_project->GetAltDocument()
            ->GetCopyCache(WD_KIND_NAMED_LIST)
            ->Lookup(pszPart, source.c_str(), WD_KIND_NAMED_LIST, status);
    }
    // Selects the part's line as a side effect, so the commands run after it work on this link.
    // The result is null unless the selection stands for exactly one link.
    CModelObject* Link(const char* pszPart) {
        Select({pszPart});
        const std::vector<CModelObject*> links = m_project->SelectedListLinks();
        return links.size() == 1 ? links.front() : nullptr;
    }
    // The sheet CORE_S1, opened from its line as a user opens it; null when it does not open.
    CSheetDoc* OpenCoreSheet() {
        const int nCore = LineOf("CORE");
        if (nCore < 0)
            return nullptr;
        m_project->ExpandLine(m_project->GetNode(nCore), nCore, nullptr);
        // The sheet's line is looked up after the expansion, since it does not exist before. The
        // document at index 0 is the right one as long as no other sheet has been opened earlier.
        m_project->ActivateLine(0, LineOf("CORE_S1"), 0);
        return dynamic_cast<CSheetDoc*>(m_project->GetSheetDocument(0));
    }

    std::string m_library;
    CDesignDoc* m_project = nullptr;
};

TEST_F(ListLinksTest, TheLibraryLinesAreTheLinksTheCommandsReach) {
    ASSERT_GE(LineOf("RES"), 0);
    // The tree line must lead to this very object in the design's cache, not to one in the library
    // file.
    CModelObject* pRes = CopyOf("RES", m_library);
    ASSERT_NE(pRes, nullptr);

    Select({"RES"});
    EXPECT_EQ(m_project->SelectedListLinks(), std::vector<CModelObject*>{pRes});
    EXPECT_TRUE(IsEnabled(ID_DESIGN_EDIT_LINK));
    EXPECT_TRUE(IsEnabled(ID_DESIGN_RELOAD_LINKS));
    Select({"RES", "LED"});
    // Editing works on a single link, while reloading takes any number from one upwards. The pair
    // of lines tells the two rules apart.
    EXPECT_FALSE(IsEnabled(ID_DESIGN_EDIT_LINK)) << "one link at a time";
    EXPECT_TRUE(IsEnabled(ID_DESIGN_RELOAD_LINKS));
    Select({"CORE"});
    EXPECT_TRUE(m_project->SelectedListLinks().empty());
    EXPECT_FALSE(IsEnabled(ID_DESIGN_EDIT_LINK));
    EXPECT_FALSE(IsEnabled(ID_DESIGN_RELOAD_LINKS));
}

TEST_F(ListLinksTest, AReloadMakesTheCopyAgainAndTheLinesNameTheNewOne) {
    CModelObject* pOld = CopyOf("RES", m_library);
    ASSERT_NE(pOld, nullptr);
    Select({"RES", "LED"});
    WdScriptMessageBoxAnswers({});
    // The command's question is a dialog answered by the queued step. The script of message boxes
    // is left empty on purpose, as a box would mean that a reload had failed.
    Steps({[] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDYES, 0); }});
    m_project->OnReloadListLinks();
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;

    CModelObject* pNew = CopyOf("RES", m_library);
    ASSERT_NE(pNew, nullptr);
    // The old pointer is used for comparison only. The copy it named may no longer exist, so
    // nothing is read through it.
    EXPECT_NE(pNew, pOld) << "made again from the file";
    const int nLine = LineOf("RES");
    ASSERT_GE(nLine, 0);
    // The tree line has to be moved on to the new object; one that kept the old pointer would
    // refer to a copy no longer in the cache.
    EXPECT_EQ(m_project->GetNode(nLine)->GetObject(), pNew);
}

TEST_F(ListLinksTest, AReloadClosesTheSourceFileOnlyWhenItOpenedIt) {
    // A reference to the engine's own map, so each GetCount below reads the number of the moment.
    CNameMap& open = g_modelEngine->GetModelDocuments();
    const int nOpen = open.GetCount();
    EXPECT_TRUE(m_project->ReloadListLink(CopyOf("RES", m_library), m_library.c_str(), "RES"));
    EXPECT_EQ(open.GetCount(), nOpen) << "the file opened for the reload is closed again";

    // A file the user has open stays open.
    CModelDocument* pLibrary = OpenDesignFile(m_library.c_str(), FALSE, nullptr);
    ASSERT_NE(pLibrary, nullptr);
    EXPECT_TRUE(m_project->ReloadListLink(CopyOf("RES", m_library), m_library.c_str(), "RES"));
    EXPECT_EQ(open.GetCount(), nOpen + 1);
    // Opening the path once more gives the same document, so it was neither closed nor replaced
    // during the reload.
    EXPECT_EQ(OpenDesignFile(m_library.c_str(), FALSE, nullptr), pLibrary);
    g_modelEngine->CloseDocument(pLibrary);
}

TEST_F(ListLinksTest, ALinkWhoseFileOrListCannotBeHadKeepsItsListAndSaysSo) {
    // The names carry the design extension although one is a folder and the other plain text, so
    // they cannot be told from a design by their names.
    std::filesystem::create_directory(TempPath("folder.wdd"));
    WriteConverterFile(TempPath("text.wdd"), "not a design\n");
    const struct {
        std::string file;
        const char* pszList;
        const char* pszWhy;
    } cases[] = {
        {TempPath("missing.wdd"), "RES", "no such file"},
        {TempPath("folder.wdd"), "RES", "a folder"},
        {TempPath("text.wdd"), "RES", "no design"},
        {m_library, "NOSUCHPART", "no such list"},
    };
    CModelObject* pRes = CopyOf("RES", m_library);
    ASSERT_NE(pRes, nullptr);
    // The boxes are reset for each case and again before the reload, so that each attempt has to
    // show exactly one.
    for (const auto& c : cases) {
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(m_project->RelinkListLink(pRes, c.file.c_str(), c.pszList)) << c.pszWhy;
        ASSERT_EQ(WdShownMessageBoxes().size(), 1u) << c.pszWhy;
        EXPECT_NE(WdShownMessageBoxes()[0].text.find("list link keeps its old list"), std::string::npos)
            << c.pszWhy << ": " << WdShownMessageBoxes()[0].text;
        // The pointer is the same as before the attempt: the copy was not even replaced by an
        // equal one.
        EXPECT_EQ(CopyOf("RES", m_library), pRes) << c.pszWhy;
        // A reload from it fails the same way, told once.
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(m_project->ReloadListLink(pRes, c.file.c_str(), c.pszList)) << c.pszWhy;
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << c.pszWhy;
        EXPECT_EQ(CopyOf("RES", m_library), pRes) << c.pszWhy;
    }
    // A reload from a file gone since the design opened.
    std::filesystem::rename(m_library, TempPath("gone.wdd"));
    // The design was opened while the library was still there, so its copy exists although the
    // source has since been renamed.
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(m_project->ReloadListLink(pRes, m_library.c_str(), "RES"));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(CopyOf("RES", m_library), pRes);
}

// The link dialog opens on the link's list in its file when that file can be had; a file that is
// no design any more gives the design's own copy, without a word.
TEST_F(ListLinksTest, TheLinkDialogOfALinkWhoseFileIsNoDesignOpensQuietly) {
    // The line has to be selected before the file is spoiled: the dialog works on the selected
    // link. The path stays the same and just its content changes.
    ASSERT_NE(Link("RES"), nullptr);
    std::filesystem::remove(m_library);
    WriteConverterFile(m_library, "not a design\n");
    WdResetMessageBoxScript();
    // No answer is scripted, so a box would be an unexpected one; both checks at the end look for
    // it. The dialog itself is closed by the queued cancel.
    WdScriptMessageBoxAnswers({});
    Steps({[] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); }});
    m_project->OnLinkToNamedList();
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// What is no list link (nothing, or a list of the design's own) is neither reloaded nor bound
// anew: both answer that nothing was done.
TEST_F(ListLinksTest, WhatIsNoListLinkIsNeitherReloadedNorRelinked) {
    CStatus status;
    // Created in the design itself and so without a source file, which is what separates it from a
    // link of the same type.
    CModelObject* pOwn = m_project->GetAltDocument()->CreateNamedList(status, "OWNLIST");
    ASSERT_NE(pOwn, nullptr);
    // The cast gives both elements of the braces the same type; a bare nullptr would keep the
    // list's type from being deduced.
    for (CModelObject* pObject : {static_cast<CModelObject*>(nullptr), pOwn}) {
        SCOPED_TRACE(pObject != nullptr ? "a list of its own" : "nothing");
        EXPECT_FALSE(m_project->ReloadListLink(pObject, m_library.c_str(), "RES"));
        EXPECT_FALSE(m_project->RelinkListLink(pObject, m_library.c_str(), "RES"));
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(ListLinksTest, AnEditedFileBindsThePartsToThatFilesListAndAnUnchangedOneReloads) {
    const std::string other = TempPath("other.wdd");
    // The copy holds the same lists under another path, so a relink differs from a reload in the
    // source alone.
    std::filesystem::copy_file(m_library, other);
    // With a sheet of the parts open, as a user has it.
    CSheetDoc* pSheet = OpenCoreSheet();
    ASSERT_NE(pSheet, nullptr);
    ASSERT_EQ(m_project->GetSheetDocumentCount(), 1);
    // Counted before the links change, to show later that no part was lost from the open sheet.
    const int nInstances = pSheet->GetPage()->GetList(CDrawingPage::kInstances).GetSize();
    CModelObject* pRes = Link("RES");
    ASSERT_NE(pRes, nullptr);

    // Both texts as they were: a reload.
    Steps({[] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); }});
    m_project->OnEditListLink();
    CModelObject* pReloaded = CopyOf("RES", m_library);
    ASSERT_NE(pReloaded, nullptr);
    // With both texts unchanged the binding stays with the same file, but the copy is a new
    // object, as after a reload.
    EXPECT_NE(pReloaded, pRes);

    // The first edit may have changed the lines, so the link is selected anew instead of trusting
    // the old selection.
    ASSERT_NE(Link("RES"), nullptr);
    m_project->SetModifiedFlag(FALSE);
    // Just the file is changed and the list's name stays as the dialog shows it. That difference
    // is enough to turn the edit into a relink.
    Steps({[&] {
        ::SetDlgItemTextA(::GetActiveWindow(), CFilePairDlg::kFirstField, other.c_str());
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    m_project->OnEditListLink();
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;
    EXPECT_EQ(CopyOf("RES", m_library), nullptr) << "the parts no longer use the old copy";
    const int nLine = LineOf("RES");
    ASSERT_GE(nLine, 0);
    // The object is taken from the tree line, so the check covers both the new binding and the
    // line that shows it.
    auto* pNow = dynamic_cast<CNamedList*>(m_project->GetNode(nLine)->GetObject());
    ASSERT_NE(pNow, nullptr);
    EXPECT_EQ(std::string(pNow->GetSourceDocument()), other) << "the line names the new source";
    EXPECT_TRUE(m_project->IsModified());

    // The open sheet, still the same, shows every part, each instance with its shape.
    ASSERT_EQ(m_project->GetSheetDocument(0), pSheet);
    // The page's list is read again after the relink. The number must match, and the loop also
    // asks for a shape behind each element, since a part without one would be missing from the
    // drawing.
    const CShortPtrArray& instances = pSheet->GetPage()->GetList(CDrawingPage::kInstances);
    EXPECT_EQ(instances.GetSize(), nInstances);
    for (int i = 0; i < instances.GetSize(); ++i)
        EXPECT_NE(GetObjectShape(static_cast<CTableElement*>(instances.GetAt(i))), nullptr) << i;
}

// Link to Named List: dialog 4059 comes up on the link's own list in its file; a pattern filters
// the names and keeps the dialog open; a path without extension gets the design extension, and the
// link is bound to that file's list.
TEST_F(ListLinksTest, ALinkBoundToAListChosenAmongTheOpenDesigns) {
    const std::string other = TempPath("other.wdd");
    std::filesystem::copy_file(m_library, other);
    ASSERT_NE(Link("RES"), nullptr);
    EXPECT_TRUE(IsEnabled(ID_DESIGN_LINK_TO_LIST));
    // Filled by the steps and checked after the command has returned, so a wrong value does not
    // leave the test with a dialog still open.
    std::string shownName, shownPath, shownDocument;
    std::vector<std::string> filtered;
    // The first step reads what the dialog came up with and then enters the pattern. The question
    // mark stands for one character, so "R?S" lets RES through.
    Steps({[&] {
               HWND hDialog = ::GetActiveWindow();
               char text[300] = {};
               ::GetDlgItemTextA(hDialog, CListRefDlg4059::kNameEdit, text, sizeof text);
               shownName = text;
               ::GetDlgItemTextA(hDialog, CListRefDlg4059::kPathEdit, text, sizeof text);
               shownPath = text;
               HWND hDocuments = ::GetDlgItem(hDialog, CListRefDlg4059::kDocumentList);
               // With no line selected the answer is LB_ERR, which is negative. The name then
               // stays empty and the comparison after the command fails.
               const int nSelected = static_cast<int>(::SendMessageA(hDocuments, LB_GETCURSEL, 0, 0));
               if (nSelected >= 0) {
                   ::SendMessageA(hDocuments, LB_GETTEXT, static_cast<WPARAM>(nSelected),
                                  reinterpret_cast<LPARAM>(text));
                   shownDocument = text;
               }
               ::SetDlgItemTextA(hDialog, CListRefDlg4059::kNameEdit, "R?S");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               // This step has a dialog to work on only because OK with a pattern did not close
               // it. It collects the filtered names before it enters the final list and path.
               HWND hDialog = ::GetActiveWindow();
               HWND hNames = ::GetDlgItem(hDialog, CListRefDlg4059::kNameList);
               const int nCount = static_cast<int>(::SendMessageA(hNames, LB_GETCOUNT, 0, 0));
               for (int i = 0; i < nCount; ++i) {
                   char text[300] = {};
                   ::SendMessageA(hNames, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                   filtered.emplace_back(text);
               }
               ::SetDlgItemTextA(hDialog, CListRefDlg4059::kNameEdit, "RES");
               ::SetDlgItemTextA(hDialog, CListRefDlg4059::kPathEdit, TempPath("other").c_str());
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    ASSERT_TRUE(m_project->OnCmdMsg(ID_DESIGN_LINK_TO_LIST, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(shownName, "RES");
    EXPECT_EQ(shownPath, m_library);
    EXPECT_EQ(shownDocument, "parts");
    EXPECT_EQ(filtered, std::vector<std::string>{"RES"}) << "the pattern filtered and the dialog stayed";
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;
    const int nLine = LineOf("RES");
    ASSERT_GE(nLine, 0);
    auto* pNow = dynamic_cast<CNamedList*>(m_project->GetNode(nLine)->GetObject());
    ASSERT_NE(pNow, nullptr);
    // The path was typed as "other" without an extension, while the link names the complete file.
    EXPECT_EQ(std::string(pNow->GetSourceDocument()), other);
    EXPECT_EQ(CopyOf("RES", m_library), nullptr);
}

// ---- A definition updated from its edit in place ------------------------------------------------

// The RES parts of the first sheet, by their instance elements.
std::vector<CKind13Element*> PartsOf(CSheetDoc* pSheet, const char* pszList) {
    // Goes by the list a part is bound to at the moment, so a part given another definition drops
    // out of the result. Calling it again after an edit shows which parts moved.
    std::vector<CKind13Element*> parts;
    const CShortPtrArray& instances = pSheet->GetPage()->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < instances.GetSize(); ++i) {
        // The array holds untyped pointers. They are first taken as the common base class, and the
        // dynamic cast then picks out the parts and leaves other kinds of instances behind.
        auto* pPart = dynamic_cast<CKind13Element*>(static_cast<CModelObject*>(instances.GetAt(i)));
        CStatus status;
        if (pPart != nullptr && pPart->GetList() != nullptr && pPart->GetList()->GetName(status) == pszList)
            parts.push_back(pPart);
    }
    return parts;
}

// The first drawing of the list's first entry.
CTitledDrawing* FirstDrawing(CNamedList* pList) {
    // An empty list or an entry without a target gives null instead of a drawing, and the first
    // use in each test is followed by an assertion on it or on the part's list.
    CStatus status;
    CListEntry* pEntry = pList->GetItem(0, status);
    CStringListItem* pItem = pEntry != nullptr ? pEntry->GetTarget(status) : nullptr;
    if (pItem == nullptr)
        return nullptr;
    // The caller owns the iterator, which is freed on return. The drawing belongs to the list and
    // remains valid afterwards.
    std::unique_ptr<CStringListIter> pIter(pItem->CreateIterator(status));
    return dynamic_cast<CTitledDrawing*>(pIter->Next(status));
}

TEST_F(ListLinksTest, AnUpdatedDefinitionTakesTheEditInPlaceAndEveryPartKeepsIt) {
    CSheetDoc* pSheet = OpenCoreSheet();
    ASSERT_NE(pSheet, nullptr);
    const std::vector<CKind13Element*> parts = PartsOf(pSheet, "RES");
    // At least two parts must share the definition; with a single one, a change that reached just
    // the edited part could not be told from one made in the definition.
    ASSERT_GE(parts.size(), 2u);
    CNamedList* pDefinition = parts[0]->GetList();
    CTitledDrawing* pView = FirstDrawing(pDefinition);
    ASSERT_NE(pView, nullptr);
    CStatus status;
    const CString prefix = pView->GetText3(status);

    // Selects the first part's shape, starts the edit on it and returns the working copy. It is
    // called twice, as the first edit is closed before the second begins.
    const auto edit = [&] {
        pSheet->Select(GetObjectShape(parts[0]), 2, FALSE, FALSE, TRUE);
        pSheet->EditInPlace();
        return dynamic_cast<CNamedList*>(pSheet->GetInPlaceCopy());
    };
    // A copy that no longer lines up with the definition is refused, and the definition stays.
    CNamedList* pCopy = edit();
    ASSERT_NE(pCopy, nullptr);
    // One more entry makes the copy's list longer than the definition's, so their entries no
    // longer match one to one.
    pCopy->InsertEntryNamed("EXTRA", -1, pCopy->GetItem(0, status)->GetTarget(status)->GetName(status),
                            status);
    WdScriptMessageBoxAnswers({IDOK});
    // The same request returns 0 here and 1 for the edit further down, so the result tells a
    // refusal from an update. The text is compared next to show that nothing was written before
    // the refusal.
    EXPECT_EQ(pSheet->AskEndInPlaceEdit(5350), 0);
    EXPECT_EQ(pView->GetText3(status), prefix);
    pSheet->AskEndInPlaceEdit(5115);
    // The edit's window closes, as after the question in the program: its document goes with the
    // copy it showed.
    pSheet->GetInPlaceDocument()->OnCloseDocument();

    // An edit that lines up: the definition's own drawing takes it, and every part still uses it.
    pCopy = edit();
    ASSERT_NE(pCopy, nullptr);
    CTitledDrawing* pEdited = FirstDrawing(pCopy);
    ASSERT_NE(pEdited, nullptr);
    // Just a text changes, so the copy keeps the same entries as the definition and can be taken
    // over.
    pEdited->SetText3(status, "RX");
    ASSERT_EQ(pSheet->AskEndInPlaceEdit(5350), 1);
    pSheet->GetInPlaceDocument()->OnCloseDocument();
    // pView was taken before both edits and still names the definition's drawing. It shows the new
    // text because the drawing was changed in place and not exchanged for the copy's.
    EXPECT_EQ(pView->GetText3(status), CString("RX"));
    ASSERT_NE(GetObjectShape(parts[0]), nullptr);
    EXPECT_TRUE(GetObjectShape(parts[0])->m_bVisible) << "the edited part shows again";
    for (CKind13Element* pPart : PartsOf(pSheet, "RES"))
        EXPECT_EQ(pPart->GetList(), pDefinition);
    // The number is compared as well, since the loop above says nothing about a part that dropped
    // out of the list.
    EXPECT_EQ(PartsOf(pSheet, "RES").size(), parts.size());
}

// Saved as a new definition: the edited part alone takes the copy, the drawing of the copy that
// stands for its definition, and keeps its name; the other parts keep the definition as it was.
TEST_F(ListLinksTest, AnEditSavedAsANewDefinitionBindsOnlyThatPartToTheCopy) {
    CSheetDoc* pSheet = OpenCoreSheet();
    ASSERT_NE(pSheet, nullptr);
    const std::vector<CKind13Element*> parts = PartsOf(pSheet, "RES");
    ASSERT_GE(parts.size(), 2u);
    CNamedList* pDefinition = parts[0]->GetList();
    CStatus status;
    const CString partName = parts[0]->GetName(status);
    // The definition's text before the edit; at the end it has to be the same, as the change
    // belongs to the copy alone.
    const CString prefix = FirstDrawing(pDefinition)->GetText3(status);
    pSheet->Select(GetObjectShape(parts[0]), 2, FALSE, FALSE, TRUE);
    pSheet->EditInPlace();
    EXPECT_FALSE(GetObjectShape(parts[0])->m_bVisible) << "the edited part is hidden on the sheet";
    auto* pCopy = dynamic_cast<CNamedList*>(pSheet->GetInPlaceCopy());
    ASSERT_NE(pCopy, nullptr);
    CTitledDrawing* pEdited = FirstDrawing(pCopy);
    ASSERT_NE(pEdited, nullptr);
    pEdited->SetText3(status, "RY");
    EXPECT_EQ(pSheet->AskEndInPlaceEdit(5114), 1);
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << WdShownMessageBoxes().front().text;
    // The copy goes by a name of its own, so asking for parts by that name finds the one that was
    // bound to it. The part is looked up again instead of reusing the pointer from before the
    // save.
    const std::vector<CKind13Element*> saving = PartsOf(pSheet, pCopy->GetName(status));
    ASSERT_EQ(saving.size(), 1u);
    ASSERT_NE(GetObjectShape(saving[0]), nullptr);
    EXPECT_FALSE(GetObjectShape(saving[0])->m_bVisible) << "hidden while the edit's window is open";
    // Closing the window is what ends the hiding of the part. The parts are collected once more
    // afterwards and checked in their final state.
    pSheet->GetInPlaceDocument()->OnCloseDocument();

    // One part has left the definition. The others are still bound to the same object and not to
    // an equal one.
    EXPECT_EQ(PartsOf(pSheet, "RES").size(), parts.size() - 1);
    for (CKind13Element* pPart : PartsOf(pSheet, "RES"))
        EXPECT_EQ(pPart->GetList(), pDefinition);
    EXPECT_EQ(FirstDrawing(pDefinition)->GetText3(status), prefix);
    const std::vector<CKind13Element*> saved = PartsOf(pSheet, pCopy->GetName(status));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->GetList(), pCopy);
    ASSERT_NE(saved[0]->GetDefinition(), nullptr);
    // The part refers to a drawing as well as to a list. Its drawing must be the copy's edited
    // one, matched here by name.
    EXPECT_EQ(saved[0]->GetDefinition()->GetName(status), pEdited->GetName(status));
    EXPECT_EQ(saved[0]->GetName(status), partName);
    CDrawObj* pShape = GetObjectShape(saved[0]);
    ASSERT_NE(pShape, nullptr);
    EXPECT_TRUE(pShape->m_bVisible) << "shown again once the edit's window closed";
    // The selection is searched for the shape the part has now, taken after the save, so a
    // selection that kept an older shape would not pass.
    EXPECT_NE(pSheet->GetSelectionSet().FindEntry(pShape), nullptr) << "and selected";
}

} // namespace
} // namespace wd::test
