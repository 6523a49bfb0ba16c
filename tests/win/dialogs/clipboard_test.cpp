/*
 * Checks the clipboard, first within the program and then against other programs through a real X
 * server. The first tests cover opening, ownership, the order of formats, who frees the data and
 * rendering on request. The X11 tests start a private Xvfb, put a display connected to it in place
 * of the headless one and trade text with xclip. While xclip reads from this program, the test's
 * thread has to go on pumping messages, since it is the one that answers. Teardown undoes this in
 * reverse: clipboard, display, server.
 */
#include "platform/display/x11/x11_display.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/win/dialogs/dialogs_fixture.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/wait.h>
#include <unistd.h>

namespace wd::test {
namespace {

// Makes a block as CF_TEXT wants it: movable memory with the closing null included. The caller
// owns it until SetClipboardData accepts it; from then on the clipboard does.
HGLOBAL Text(const char* text) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(mem), text, std::strlen(text) + 1);
    GlobalUnlock(mem);
    return mem;
}

// Copies the text out while the block is locked, so the result does not depend on what happens to
// the handle later. A null handle gives a readable marker that makes a failed comparison clear.
std::string ReadText(HANDLE mem) {
    if (!mem)
        return "<null>";
    std::string text(static_cast<const char*>(GlobalLock(mem)));
    GlobalUnlock(mem);
    return text;
}

class Clipboard : public DialogsTest {
protected:
    // The clipboard outlives a single test, so it is emptied here, before the base class takes
    // down what it set up.
    void TearDown() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        DialogsTest::TearDown();
    }
};

TEST_F(Clipboard, HoldsFormatsInOrderAndFreesThemWhenEmptied) {
    HWND owner = CreateTop("owner");
    UINT shapes = RegisterClipboardFormatA("Wiredraw Shapes");
    // Registered formats get numbers from 0xC000 up. Names are compared without regard to case,
    // and the spelling registered first is the one that is kept.
    EXPECT_GE(shapes, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("wiredraw shapes"), shapes);
    char name[64];
    ASSERT_GT(GetClipboardFormatNameA(shapes, name, sizeof name), 0);
    EXPECT_STREQ(name, "Wiredraw Shapes");

    HGLOBAL refused = Text("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr) << "not open";
    GlobalFree(refused); // a refused handle stays the caller's
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_FALSE(OpenClipboard(CreateTop("other"))) << "one window at a time";
    // EmptyClipboard makes the window that opened the clipboard its owner, so it comes before the
    // data is set.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);
    HGLOBAL text = Text("one\r\ntwo");
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    HGLOBAL blob = GlobalAlloc(GMEM_MOVEABLE, 16);
    SetClipboardData(shapes, blob);
    HGLOBAL pictureMem = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(pictureMem));
    // The picture block holds the handle of a metafile. CloseMetaFile ends the recording, uses up
    // the recording DC and answers that handle.
    HDC recorder = CreateMetaFileA(nullptr);
    Rectangle(recorder, 0, 0, 10, 10);
    *picture = METAFILEPICT{MM_ANISOTROPIC, 100, 100, CloseMetaFile(recorder)};
    GlobalUnlock(pictureMem);
    SetClipboardData(CF_METAFILEPICT, pictureMem);
    ASSERT_TRUE(CloseClipboard());

    // Asking whether a format is there and counting formats need no open clipboard.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(shapes));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(CountClipboardFormats(), 3);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Each call takes the previous format and answers the next, with 0 to begin and 0 at the end.
    // The order is the one in which the data was set, not that of the numbers: the registered
    // format comes before CF_METAFILEPICT, although its number is higher.
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), shapes);
    EXPECT_EQ(EnumClipboardFormats(shapes), static_cast<UINT>(CF_METAFILEPICT));
    EXPECT_EQ(EnumClipboardFormats(CF_METAFILEPICT), 0u);
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "one\r\ntwo");
    // Data read from the clipboard still belongs to it: it is locked, looked at and unlocked, but
    // not freed.
    auto* held = static_cast<METAFILEPICT*>(GlobalLock(GetClipboardData(CF_METAFILEPICT)));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->xExt, 100);
    GlobalUnlock(GetClipboardData(CF_METAFILEPICT));

    // The log is cleared so that the count covers just this EmptyClipboard. The clipboard is now
    // open without a window, yet the message goes to the window that owned the old data.
    s_log.clear();
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(Logged(WM_DESTROYCLIPBOARD).size(), 1u) << "the previous owner hears of it";
    // GlobalFlags answers GMEM_INVALID_HANDLE for a handle whose block is gone, which shows the
    // freeing without touching the memory.
    EXPECT_EQ(GlobalFlags(text), static_cast<UINT>(GMEM_INVALID_HANDLE)) << "the clipboard freed its data";
    EXPECT_EQ(GlobalFlags(blob), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    CloseClipboard();
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_FALSE(CloseClipboard()) << "not open";
}

TEST_F(Clipboard, DelayedRenderingAsksTheOwner) {
    HWND owner = CreateTop("owner");
    s_hook = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        // The owner supplies the data while the reader has the clipboard open, so it calls
        // SetClipboardData without opening it.
        if (message == WM_RENDERFORMAT && wParam == CF_TEXT)
            SetClipboardData(CF_TEXT, Text("rendered"));
        return false;
    };
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // A null handle is a promise: the format counts as available at once, and the owner is asked
    // for the data on the first read.
    SetClipboardData(CF_TEXT, nullptr);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    OpenClipboard(nullptr);
    s_log.clear();
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "rendered");
    EXPECT_EQ(Logged(WM_RENDERFORMAT).size(), 1u);
    // The second read finds the block stored by the first, so the count of requests stays at 1.
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "rendered");
    EXPECT_EQ(Logged(WM_RENDERFORMAT).size(), 1u) << "rendered once";
    CloseClipboard();
}

// --- The system clipboard under X11 ---

// A virtual X server of the test's own, on a display number it picks itself.
class OwnXvfb {
public:
    // With -displayfd the server picks a free display number and writes it to the pipe when it is
    // ready, so reading the number also waits for the start. A line of "99" becomes the name
    // ":99". If Xvfb is missing or ends before writing, m_pid is -1 at the end and Running answers
    // false.
    OwnXvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0)
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                  "-nolisten", "tcp", nullptr);
            // Reached only if execl fails. _exit leaves out the exit handlers and buffered output
            // that the child copied from the test process.
            _exit(127);
        }
        // The parent's copy of the write end has to be closed, or the read below would wait for
        // ever if the server died without writing.
        close(fds[1]);
        char c;
        while (m_pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            m_name += c;
        close(fds[0]);
        if (m_name.empty())
            Stop();
        else
            m_name = ":" + m_name;
    }
    ~OwnXvfb() { Stop(); }
    const std::string& Name() const { return m_name; }
    bool Running() const { return m_pid > 0; }
    // Runs a shell command with DISPLAY set to this server; answers its output.
    std::string Run(const std::string& command) const {
        // The variable is exported inside the shell, so each part of a pipeline sees it while the
        // test's own environment stays as it was.
        std::string line = "export DISPLAY=" + m_name + "; " + command;
        FILE* pipe = popen(line.c_str(), "r");
        std::string out;
        char buffer[256];
        size_t n;
        while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        if (pipe)
            pclose(pipe);
        return out;
    }

private:
    // Waiting after the signal collects the child, so no zombie is left. Setting m_pid to -1 makes
    // a second call do nothing, as when the destructor follows a failed start.
    void Stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }
    pid_t m_pid = -1;
    std::string m_name;
};

// Runs a clipboard test on a display connected to its own X server. A test is skipped, not failed,
// where xclip or Xvfb is missing or the server does not answer.
class X11Clipboard : public Clipboard {
protected:
    void SetUp() override {
        Clipboard::SetUp();
        if (access("/usr/bin/xclip", X_OK) != 0)
            GTEST_SKIP() << "xclip is not installed";
        m_server = std::make_unique<OwnXvfb>();
        if (!m_server->Running())
            GTEST_SKIP() << "Xvfb is not installed or did not start";
        std::unique_ptr<display::Display> x11 = display::OpenX11Display(m_server->Name().c_str());
        if (!x11)
            GTEST_SKIP() << "the X server does not answer";
        // SetDisplay hands back the display used so far. A non-null m_headless therefore also
        // tells TearDown that the swap took place, which is not so after a skip.
        m_headless = display::SetDisplay(std::move(x11));
    }
    void TearDown() override {
        // The clipboard is emptied while the X11 display is still in use; the headless one then
        // comes back, and the server stops last.
        Clipboard::TearDown();
        if (m_headless)
            display::SetDisplay(std::move(m_headless));
        m_server.reset();
    }
    // Runs xclip in the background while this thread answers the X server, as the program's loop does.
    std::string RunWhilePumping(const std::string& command) {
        // Running the command on this thread would block it while xclip waits for this very thread
        // to answer. The lambda may capture by reference because the result is awaited before the
        // function returns.
        auto result = std::async(std::launch::async, [&] { return m_server->Run(command); });
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            Pump();
        return result.get();
    }

    std::unique_ptr<OwnXvfb> m_server;
    std::unique_ptr<display::Display> m_headless;
};

TEST_F(X11Clipboard, OurTextPastesIntoOtherProgramsAndTheirsIntoOurs) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Text("Wiredraw \xc3\xa9t\xc3\xa9\r\nline two"));
    CloseClipboard();
    // The line end goes out as a single \n, and the UTF-8 bytes pass unchanged.
    EXPECT_EQ(RunWhilePumping("xclip -o -selection clipboard"), "Wiredraw \xc3\xa9t\xc3\xa9\nline two");

    // The copy of xclip that stays behind to serve the text would keep the output pipe open, and
    // Run would wait for its end. Sending the output to /dev/null avoids that.
    m_server->Run("printf 'from xclip\\nsecond' | xclip -i -selection clipboard >/dev/null 2>&1");
    // xclip claims the clipboard from the process it forks, a moment after the command returns.
    std::string pasted;
    // Up to 200 tries with 10 ms between them give xclip about two seconds. The \n it offers
    // arrives as \r\n.
    for (int i = 0; i < 200 && pasted != "from xclip\r\nsecond"; ++i) {
        usleep(10000);
        ASSERT_TRUE(OpenClipboard(nullptr));
        pasted = IsClipboardFormatAvailable(CF_TEXT) ? ReadText(GetClipboardData(CF_TEXT)) : "";
        CloseClipboard();
    }
    EXPECT_EQ(pasted, "from xclip\r\nsecond");

    // Copying again takes the system clipboard back.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Text("again"));
    CloseClipboard();
    EXPECT_EQ(RunWhilePumping("xclip -o -selection clipboard"), "again");
}

// On a display a user sees the box is real, unless the answers are scripted (as a test does).
TEST_F(X11Clipboard, ScriptedAnswersStillAnswerMessageBoxesOnX11) {
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDYES});
    EXPECT_EQ(MessageBoxA(nullptr, "Replace?", "Wiredraw", MB_YESNO), IDYES);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    WdResetMessageBoxScript();
}

TEST_F(X11Clipboard, TheEditControlCopiesToAndPastesFromOtherPrograms) {
    WdRegisterControlClasses();
    HWND top = CreateTop("Paste");
    HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10,
                                200, 24, top, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    m_server->Run("printf 'pasted here' | xclip -i -selection clipboard >/dev/null 2>&1");
    char text[64] = "";
    for (int i = 0; i < 200 && std::string(text) != "pasted here"; ++i) {
        usleep(10000);
        // Each try starts from an empty control, or a second paste would add to what the first one
        // left.
        SetWindowTextA(edit, "");
        SendMessageA(edit, WM_PASTE, 0, 0);
        GetWindowTextA(edit, text, sizeof text);
    }
    EXPECT_STREQ(text, "pasted here");

    SetWindowTextA(edit, "copied from Wiredraw");
    // 0 to -1 selects the whole text; WM_COPY takes only what is selected.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(RunWhilePumping("xclip -o -selection clipboard"), "copied from Wiredraw");
    DestroyWindow(top);
}

} // namespace
} // namespace wd::test
