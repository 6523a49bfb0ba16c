// Data between programs on the X11 backend: the program's registered clipboard formats travel
// between two connections (two running copies) under private target names, and files dropped by
// an XDND source arrive as a FileDrop event.
#include "platform/display/x11/x11_display.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/display/xvfb.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using wd::display::DisplayEvent;
using wd::display::DisplayEventKind;
using wd::display::DisplayWindowId;
using wd::display::OpenX11Display;
using WdDisplay = wd::display::Display;
using wd::test::Xvfb;

namespace {

// The server starts at the first call and is shared by the tests that follow; as a function-local
// static it is ended by its destructor when the program exits.
Xvfb& Server() {
    static Xvfb s_server;
    return s_server;
}

// Keeps a display answering the server (selection requests) while the test asks another one.
class Pump {
public:
    // The display is held by reference and used from the new thread, so it must outlive the Pump.
    // Tests therefore put the Pump in an inner block, or stop it before they go on with the
    // display.
    explicit Pump(WdDisplay& display)
        : m_thread([this, &display] {
              DisplayEvent event;
              while (!m_stop) {
                  while (display.PollEvent(event))
                      m_events.push_back(event);
                  // m_stop is looked at again only after this wait returns, so Stop can take as
                  // long as one wait.
                  display.WaitEvent(10);
              }
          }) {}
    ~Pump() { Stop(); }
    // May run twice, once from the test and once from the destructor: joinable is false after the
    // first join. Once it returns, the thread is gone and m_events can be read without a lock.
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::vector<DisplayEvent> m_events; // read after Stop

private:
    std::atomic<bool> m_stop{false};
    // Declared last because members are initialised in order of declaration: the thread uses
    // m_events and m_stop as soon as it starts.
    std::thread m_thread;
};

class X11Transfer : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests can count on a server
        // with a name.
        if (!Server().Running())
            GTEST_SKIP() << "Xvfb is not installed or did not start";
    }
};

TEST_F(X11Transfer, RegisteredFormatsPassBetweenRunningCopiesBesideTheText) {
    std::unique_ptr<WdDisplay> first = OpenX11Display(Server().Name().c_str());
    std::unique_ptr<WdDisplay> second = OpenX11Display(Server().Name().c_str());
    ASSERT_TRUE(first && second);
    // The length is given because of the zero in second place, where a plain C string would end: 3
    // bytes, 13 characters of text and the \xff make 17.
    std::string bytes("\x01\x00\x02 shape record\xff", 17);
    first->OfferClipboard("some text", true, {{"Wiredraw Shapes", bytes}, {"Empty One", ""}});

    std::string text, read;
    std::vector<std::string> names;
    {
        // Both connections live in this process, and the calling thread is busy asking through
        // second. Without a thread serving first, nobody would answer the selection requests.
        Pump answering(*first);
        EXPECT_EQ(second->QueryClipboard(text, &names), WdDisplay::ClipboardHolder::Other);
        EXPECT_TRUE(second->ReadClipboardFormat("Wiredraw Shapes", read));
        EXPECT_FALSE(second->ReadClipboardFormat("Not Offered", text));
    }
    // The format without bytes is named too, and the names come in the order of the offer.
    EXPECT_EQ(names, (std::vector<std::string>{"Wiredraw Shapes", "Empty One"}));
    EXPECT_EQ(read, bytes);

    // Our own offer is not read back through the server.
    std::string own;
    EXPECT_EQ(first->QueryClipboard(own, &names), WdDisplay::ClipboardHolder::Us);
    EXPECT_FALSE(first->ReadClipboardFormat("Wiredraw Shapes", own));

    // A copy without text still offers its formats, and text alone offers none.
    second->OfferClipboard("", false, {{"Wiredraw Shapes", "x"}});
    {
        // The roles are swapped from here on: second owns the clipboard and has to be served while
        // first asks.
        Pump answering(*second);
        EXPECT_EQ(first->QueryClipboard(text, &names), WdDisplay::ClipboardHolder::Other);
        EXPECT_EQ(text, "");
        EXPECT_EQ(names, std::vector<std::string>{"Wiredraw Shapes"});
    }
    second->OfferClipboard("only text", true);
    {
        Pump answering(*second);
        // names still holds the one format of the query before, so an empty list shows that the
        // query replaces what it is given.
        EXPECT_EQ(first->QueryClipboard(text, &names), WdDisplay::ClipboardHolder::Other);
        EXPECT_EQ(text, "only text");
        EXPECT_TRUE(names.empty());
    }
}

// Copies as many bytes as GlobalSize reports, so zeros inside the block survive. A block that
// cannot be locked gives an empty string, which fails the caller's comparison instead of reading
// through null.
std::string BlockBytes(HANDLE block) {
    auto* p = static_cast<const char*>(GlobalLock(block));
    std::string bytes = p ? std::string(p, GlobalSize(block)) : std::string();
    GlobalUnlock(block);
    return bytes;
}

TEST_F(X11Transfer, TheClipboardOffersAndReadsRegisteredFormatsThroughTheDisplay) {
    // SetDisplay hands back the display installed before. It is kept to be put back at the end,
    // since the clipboard functions below work through the installed one.
    std::unique_ptr<WdDisplay> previous = wd::display::SetDisplay(OpenX11Display(Server().Name().c_str()));
    std::unique_ptr<WdDisplay> other = OpenX11Display(Server().Name().c_str());
    ASSERT_TRUE(other);
    UINT shapes = RegisterClipboardFormatA("Wiredraw Test Shapes");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(GlobalLock(block), "a\0b\0c", 5);
    GlobalUnlock(block);
    // From here the block belongs to the clipboard, so the test does not free it.
    SetClipboardData(shapes, block);
    CloseClipboard();

    std::string text, bytes;
    std::vector<std::string> names;
    {
        Pump answering(wd::display::GetDisplay());
        EXPECT_EQ(other->QueryClipboard(text, &names), WdDisplay::ClipboardHolder::Other);
        EXPECT_TRUE(other->ReadClipboardFormat("Wiredraw Test Shapes", bytes));
    }
    EXPECT_EQ(names, std::vector<std::string>{"Wiredraw Test Shapes"});
    EXPECT_EQ(bytes, std::string("a\0b\0c", 5));

    // The other copy's data replaces ours, read when asked for.
    other->OfferClipboard("", false, {{"Wiredraw Test Shapes", "from the other copy"}});
    {
        Pump answering(*other);
        EXPECT_TRUE(IsClipboardFormatAvailable(shapes));
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_EQ(BlockBytes(GetClipboardData(shapes)), "from the other copy");
        EXPECT_EQ(GetClipboardData(RegisterClipboardFormatA("Wiredraw Unknown")), nullptr);
        CloseClipboard();
    }
    wd::display::SetDisplay(std::move(previous));
}

// A minimal XDND source on a connection of its own: enters, moves to a point and drops, and
// answers the request for the file list.
void DragFilesOnto(const std::string& server, Window target, POINT at, const std::string& uriList,
                   bool& finished) {
    ::Display* x = XOpenDisplay(server.c_str());
    // ASSERT_NE can only return from a void function, which is why the outcome travels through
    // finished. On this early return finished keeps the caller's value.
    ASSERT_NE(x, nullptr);
    Window source = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    Atom selection = XInternAtom(x, "XdndSelection", False);
    Atom uri = XInternAtom(x, "text/uri-list", False);
    // Ownership comes before the messages: the target asks the owner of XdndSelection for the file
    // list, and that request must reach this connection.
    XSetSelectionOwner(x, selection, source, CurrentTime);
    auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
        XClientMessageEvent m{};
        m.type = ClientMessage;
        m.window = target;
        m.message_type = XInternAtom(x, type, False);
        m.format = 32;
        m.data.l[0] = static_cast<long>(source);
        m.data.l[1] = l1;
        m.data.l[2] = l2;
        m.data.l[3] = l3;
        m.data.l[4] = l4;
        XSendEvent(x, target, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
        XFlush(x);
    };
    // The protocol version, 5, sits in the top byte of the first value. The low bit stays 0, which
    // says that the types offered are all in the three values after it.
    send("XdndEnter", 5L << 24, static_cast<long>(uri), 0, 0);
    // The point is packed into one value, x in the upper 16 bits: (80, 90) becomes 80 * 65536 + 90
    // = 5242970.
    send("XdndPosition", 0, (at.x << 16) | at.y, CurrentTime,
         static_cast<long>(XInternAtom(x, "XdndActionCopy", False)));
    // Sent without waiting for the target's XdndStatus; the loop below only records that one came.
    send("XdndDrop", 0, CurrentTime, 0, 0);
    finished = false;
    bool status = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks on an empty queue, which would defeat the deadline, so the queue is
        // polled first.
        if (!XPending(x)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        XEvent e;
        XNextEvent(x, &e);
        if (e.type == SelectionRequest) {
            XSelectionRequestEvent& r = e.xselectionrequest;
            // Zeroed, so property stays None unless the file list is asked for; None tells the
            // requestor that the conversion was refused.
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = r.requestor;
            reply.selection = r.selection;
            reply.target = r.target;
            reply.time = r.time;
            if (r.target == uri) {
                // The data is stored before the SelectionNotify goes out, because the requestor
                // reads the property as soon as it is notified.
                XChangeProperty(x, r.requestor, r.property, uri, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uriList.data()),
                                static_cast<int>(uriList.size()));
                reply.property = r.property;
            }
            XSendEvent(x, r.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
            XFlush(x);
        } else if (e.type == ClientMessage) {
            char* pszName = XGetAtomName(x, e.xclient.message_type);
            const std::string name = pszName != nullptr ? pszName : "";
            XFree(pszName);
            status = status || name == "XdndStatus";
            // Only an XdndFinished whose flag says the drop was accepted ends the loop early.
            // After a refusal it runs to the deadline and leaves finished false.
            finished = name == "XdndFinished" && e.xclient.data.l[1] == 1;
        }
    }
    EXPECT_TRUE(status);
    XDestroyWindow(x, source);
    XCloseDisplay(x);
}

TEST_F(X11Transfer, FilesDroppedByAnXdndSourceArriveWithTheirPaths) {
    std::unique_ptr<WdDisplay> display = OpenX11Display(Server().Name().c_str());
    ASSERT_NE(display, nullptr);
    DisplayWindowId id = display->NewWindow(RECT{30, 30, 230, 180}, "drop target");
    display->Show(id, true);
    ::Display* probe = XOpenDisplay(Server().Name().c_str());
    ASSERT_NE(probe, nullptr);
    // The target is the only top-level window with XdndAware.
    Window target = 0;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(probe, DefaultRootWindow(probe), &root, &parent, &children, &count);
    Atom aware = XInternAtom(probe, "XdndAware", False);
    for (unsigned i = 0; i < count; ++i) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        // A window without the property also answers Success, with type None, so the comparison of
        // the type is what picks the target.
        if (XGetWindowProperty(probe, children[i], aware, 0, 1, False, XA_ATOM, &type, &format, &n, &after,
                               &data) == Success &&
            type == XA_ATOM)
            target = children[i];
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    XCloseDisplay(probe);
    ASSERT_NE(target, 0u);

    bool finished = false;
    // Runs during the whole drag, since the source waits for replies that the display gives only
    // while it is being polled.
    Pump pump(*display);
    // Of the four lines two are files: the comment and the web address drop out, %20 becomes a
    // space, and the host name in the last line is left off its path.
    DragFilesOnto(Server().Name(), target, POINT{80, 90},
                  "# comment\r\nfile:///tmp/a%20b.wdd\r\nhttp://example.org/x\r\nfile://host/tmp/c\r\n",
                  finished);
    pump.Stop();
    EXPECT_TRUE(finished);
    std::vector<std::string> files;
    POINT at{};
    for (const DisplayEvent& e : pump.m_events)
        if (e.kind == DisplayEventKind::FileDrop) {
            files = e.files;
            at = e.screen;
        }
    EXPECT_EQ(files, (std::vector<std::string>{"/tmp/a b.wdd", "/tmp/c"}));
    EXPECT_EQ(at.x, 80);
    EXPECT_EQ(at.y, 90);
}

} // namespace
