// The queue: posted messages, the message loop, timers and registered messages.
#include "platform/win/user/window_manager.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/shared_segment.h"
#include "platform/win/kernel/text.h"
#include "platform/win/user/window_channel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <thread>

using namespace wd::user;

namespace wd::user {
// Runs the message queue of the one thread that owns the windows. The first call of
// IsWindowManagerThread fixes which thread that is, so it has to come from the right one. Other
// threads and processes may post as well, so the posted queue and the quit flag are guarded by
// postedMutex, while input, timers and windows are used without it. PeekMessageA looks through the
// sources in a fixed order, GetMessageA repeats that and waits in between until an event or the
// next timer, and DispatchMessageA hands the result to the window. The sender of a posted message
// is kept beside it from the queue to its dispatch.
bool IsWindowManagerThread() {
    static const std::thread::id s_owner = std::this_thread::get_id();
    return std::this_thread::get_id() == s_owner;
}
} // namespace wd::user

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        // The handles are collected first and each is looked up again before its turn, since a
        // window may destroy others while it handles the message.
        std::vector<HWND> list;
        for (Wnd* c : S().desktop ? S().desktop->children : std::vector<Wnd*>{})
            list.push_back(c->hwnd);
        for (HWND h : list)
            if (Wnd* w = FindWnd(h))
                Send(w, message, wParam, lParam);
        return 0;
    }
    Wnd* w = FindWnd(hwnd);
    if (!w) {
        SetLastError(1400);
        return 0;
    }
    return Send(w, message, wParam, lParam);
}

// The channel when hwnd is a window of another of our processes.
static WindowChannel* ForeignChannel(HWND hwnd) {
    // Null also stands for "not foreign": for no window, for a broadcast, for our own windows and
    // when there is no channel, the caller goes on with its local path.
    if (!hwnd || hwnd == HWND_BROADCAST)
        return nullptr;
    WindowChannel* channel = WindowChannel::Get();
    return channel != nullptr && !channel->IsOwn(reinterpret_cast<uintptr_t>(hwnd)) ? channel : nullptr;
}

BOOL SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Another process's windows get it posted: nothing waits for them.
    if (WindowChannel* channel = ForeignChannel(hwnd))
        return channel->Post(reinterpret_cast<uintptr_t>(hwnd), message, wParam, lParam);
    if (hwnd == HWND_BROADCAST)
        if (WindowChannel* channel = WindowChannel::Get())
            channel->Broadcast(message, wParam, lParam);
    // Our own windows, or all of our top-level ones for a broadcast, are called directly and have
    // finished before this returns.
    SendMessageA(hwnd, message, wParam, lParam);
    return TRUE;
}

// Win32's limit of a queue, for what other processes post: one that posts without end loses its
// posts, not our memory.
constexpr size_t kPostedLimit = 10000;

// Without wake the caller is the loop itself, which looks at the queue next: a wake would only
// cost it one more pass that finds nothing.
static bool Post(const MSG& msg, size_t limit = SIZE_MAX, DWORD sender = 0, bool wake = true) {
    State& s = S();
    {
        // The size is tested and the message added under one lock, so several posters at once
        // cannot push the queue past the limit. The lock ends before the wake, so the woken loop
        // does not have to wait for it.
        std::lock_guard lock(s.postedMutex);
        if (s.posted.size() >= limit)
            return false;
        s.posted.push_back(Posted{msg, sender});
    }
    if (wake && wd::display::HasDisplay())
        Disp().Wake();
    return true;
}

namespace wd::user {
void ReceiveFromOtherProcesses() {
    if (WindowChannel* channel = WindowChannel::Get()) {
        Disp().WatchInput(channel->Socket());
        channel->Receive();
    }
}

void WaitForEvent(int timeoutMs) {
    Disp().WaitEvent(timeoutMs);
    if (WindowChannel* channel = WindowChannel::Get())
        channel->AfterWait();
}

void PostFromOtherProcess(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD sender) {
    // Taken from the socket by the loop, in its look for messages.
    if (!Post(MSG{hwnd, message, wParam, lParam, 0, {0, 0}}, kPostedLimit, sender, false))
        std::fprintf(stderr,
                     "window messages: the queue is full; message 0x%X from another process dropped\n",
                     message);
}
} // namespace wd::user

// A null window is allowed and makes a message for the thread. Only the owning thread may check
// whether the window exists; a message from another thread to a window that is gone is accepted
// here and dropped in TakePosted.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (WindowChannel* channel = ForeignChannel(hwnd))
        return channel->Post(reinterpret_cast<uintptr_t>(hwnd), message, wParam, lParam);
    // A broadcast is expanded into one message per top-level window when it is taken from the
    // queue, on the thread that owns the windows: other threads post too. Our other processes get
    // it through the channel.
    if (hwnd && hwnd != HWND_BROADCAST && IsWindowManagerThread() && !FindWnd(hwnd)) {
        SetLastError(1400);
        return FALSE;
    }
    if (hwnd == HWND_BROADCAST)
        if (WindowChannel* channel = WindowChannel::Get())
            channel->Broadcast(message, wParam, lParam);
    Post(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
    return TRUE;
}

// The thread id is not used, as there is one queue. The message carries no window, so a filter on
// a window does not find it.
BOOL PostThreadMessageA(DWORD, UINT message, WPARAM wParam, LPARAM lParam) {
    Post(MSG{nullptr, message, wParam, lParam, 0, {0, 0}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    State& s = S();
    {
        std::lock_guard lock(s.postedMutex);
        // Quitting is a flag and not an entry in the queue, so that messages already waiting are
        // still delivered first. A second call before it is taken replaces the exit code.
        s.quitPosted = true;
        s.quitCode = exitCode;
    }
    if (wd::display::HasDisplay())
        Disp().Wake();
}

static bool InRange(UINT message, UINT minMsg, UINT maxMsg) {
    // Two zeros mean no filter at all, as in Win32.
    if (minMsg == 0 && maxMsg == 0)
        return true;
    return message >= minMsg && message <= maxMsg;
}

static bool WindowMatches(HWND msgWindow, HWND filter) {
    if (!filter)
        return true;
    // This special filter value asks only for messages without a window. Any other filter also
    // lets through the messages of the window's children.
    if (filter == reinterpret_cast<HWND>(-1))
        return msgWindow == nullptr;
    return msgWindow == filter || IsChild(filter, msgWindow);
}

static void ExpandBroadcasts() {
    // Takes the lock itself, so TakePosted has to call it before locking.
    State& s = S();
    std::lock_guard lock(s.postedMutex);
    for (auto it = s.posted.begin(); it != s.posted.end();) {
        if (it->msg.hwnd != HWND_BROADCAST) {
            ++it;
            continue;
        }
        Posted one = *it;
        it = s.posted.erase(it);
        if (s.desktop)
            for (Wnd* c : s.desktop->children) {
                one.msg.hwnd = c->hwnd;
                // The copies take the broadcast's place in the queue, in the order of the windows.
                // A queue of X, broadcast, Y with windows 1 and 2 becomes X, 1, 2, Y. The iterator
                // ends up behind the last copy, so copies are not looked at again, and each keeps
                // the sender of the broadcast.
                it = s.posted.insert(it, one) + 1;
            }
    }
}

static bool TakePosted(MSG& msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
    State& s = S();
    ExpandBroadcasts();
    std::lock_guard lock(s.postedMutex);
    for (auto it = s.posted.begin(); it != s.posted.end();) {
        if (it->msg.hwnd && !FindWnd(it->msg.hwnd)) {
            it = s.posted.erase(it); // posted from another thread to a window that is gone
            continue;
        }
        if (!InRange(it->msg.message, minMsg, maxMsg) || !WindowMatches(it->msg.hwnd, filter)) {
            ++it;
            continue;
        }
        msg = it->msg;
        // Time and cursor position are those of the moment of taking, not of posting.
        msg.time = Disp().TimeMs();
        msg.pt = s.cursorPos;
        if (remove) {
            // Remembered for DispatchMessageA, because an MSG has no room for the sender. It is
            // copied before the entry is erased.
            s.taken = Posted{msg, it->sender};
            s.posted.erase(it);
        }
        return true;
    }
    return false;
}

static bool TakeQuit(MSG& msg, UINT minMsg, UINT maxMsg, bool remove) {
    State& s = S();
    std::lock_guard lock(s.postedMutex);
    // Only the range of messages can hold the quit back; a filter on a window has no effect on it.
    if (!s.quitPosted || !InRange(WM_QUIT, minMsg, maxMsg))
        return false;
    msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, Disp().TimeMs(), s.cursorPos};
    if (remove)
        s.quitPosted = false;
    return true;
}

static bool TakeTimer(MSG& msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
    State& s = S();
    if (!InRange(WM_TIMER, minMsg, maxMsg))
        return false;
    uint32_t now = Disp().TimeMs();
    Timer* best = nullptr;
    for (Timer& t : s.timers) {
        // The difference is read as signed, so the comparison survives the wrap of the millisecond
        // counter. Due at 0xFFFFFFF0 and now at 0x10 differ by 32, which counts as due, although
        // the plain number is smaller.
        if (static_cast<int32_t>(now - t.due) < 0 || !WindowMatches(t.hwnd, filter))
            continue;
        if (!best || static_cast<int32_t>(t.due - best->due) < 0)
            best = &t;
    }
    if (!best)
        return false;
    msg = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), now, s.cursorPos};
    if (remove) {
        // A timer that fell behind fires once and starts over; WM_TIMER does not pile up.
        best->due += best->elapse;
        if (static_cast<int32_t>(now - best->due) >= 0)
            best->due = now + best->elapse;
    }
    return true;
}

static bool TakePaint(MSG& msg, HWND filter, UINT minMsg, UINT maxMsg) {
    State& s = S();
    if (!InRange(WM_PAINT, minMsg, maxMsg) || !s.desktop)
        return false;
    Wnd* root = filter ? FindWnd(filter) : s.desktop;
    if (!root)
        return false;
    // Nothing is removed here, which is why there is no such parameter: the message comes again
    // for as long as the window has something to paint.
    Wnd* w = FindWindowToPaint(root);
    if (!w)
        return false;
    msg = MSG{w->hwnd, WM_PAINT, 0, 0, Disp().TimeMs(), s.cursorPos};
    return true;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT minMsg, UINT maxMsg, UINT flags) {
    if (!msg)
        return FALSE;
    State& s = S();
    bool remove = flags & PM_REMOVE;
    PumpDisplay();
    ReceiveFromOtherProcesses();
    // The first source that has something wins: posted messages, input, quit, paint, timers. The
    // characters TranslateMessage posts therefore arrive before the next key, and a timer waits
    // until nothing needs painting. Both the display and the other processes are asked first, so
    // that what they bring is found in the same pass.
    bool found = TakePosted(*msg, hwnd, minMsg, maxMsg, remove) ||
                 TakeInput(*msg, hwnd, minMsg, maxMsg, remove) || TakeQuit(*msg, minMsg, maxMsg, remove) ||
                 TakePaint(*msg, hwnd, minMsg, maxMsg) || TakeTimer(*msg, hwnd, minMsg, maxMsg, remove);
    if (!found) {
        PresentDrawn();
        return FALSE;
    }
    // A mere look leaves GetMessageTime and GetMessagePos as they were.
    if (remove) {
        s.messageTime = msg->time;
        s.messagePos = msg->pt;
    }
    return TRUE;
}

static int NextTimerWait() {
    State& s = S();
    if (s.timers.empty())
        return -1;
    uint32_t now = Disp().TimeMs();
    int wait = INT_MAX;
    // An overdue timer gives 0 and not a negative wait, since -1 is the value for no timers at
    // all.
    for (const Timer& t : s.timers)
        wait = std::min(wait, std::max(0, static_cast<int>(static_cast<int32_t>(t.due - now))));
    return wait;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT minMsg, UINT maxMsg) {
    if (!msg)
        return -1;
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !FindWnd(hwnd)) {
        SetLastError(1400);
        return -1;
    }
    while (!PeekMessageA(msg, hwnd, minMsg, maxMsg, PM_REMOVE))
        wd::user::WaitForEvent(NextTimerWait());
    // Zero ends the usual message loop. The errors above return -1, which a loop testing only for
    // nonzero takes for a message.
    return msg->message != WM_QUIT;
}

BOOL WaitMessage() {
    MSG msg;
    // The message is left in the queue for the caller to fetch.
    while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
        wd::user::WaitForEvent(NextTimerWait());
    return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
    State& s = S();
    PumpDisplay();
    ReceiveFromOtherProcesses();
    DWORD status = 0;
    {
        std::lock_guard lock(s.postedMutex);
        if (!s.posted.empty() || s.quitPosted)
            status |= QS_POSTMESSAGE;
    }
    for (const MSG& m : s.input) {
        if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)
            status |= QS_KEY;
        else if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE)
            status |= QS_MOUSEMOVE;
        else
            status |= QS_MOUSEBUTTON;
    }
    if (s.desktop && FindWindowToPaint(s.desktop))
        status |= QS_PAINT;
    uint32_t now = Disp().TimeMs();
    for (const Timer& t : s.timers)
        if (static_cast<int32_t>(now - t.due) >= 0)
            status |= QS_TIMER;
    // The high word tells what is waiting now, the low word what is new. Nothing is tracked
    // between calls, so both are the same: a due timer gives 0x00100010.
    return (status & flags) | ((status & flags) << 16);
}

BOOL GetInputState() {
    return (GetQueueStatus(QS_INPUT) & QS_INPUT) != 0;
}

LONG GetMessageTime() {
    return static_cast<LONG>(S().messageTime);
}

DWORD GetMessagePos() {
    POINT p = S().messagePos;
    return static_cast<DWORD>(MAKELONG(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)));
}

BOOL InSendMessage() {
    return FALSE; // every message is sent within the one thread
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg)
        return 0;
    // A timer with its own procedure bypasses the window procedure, and so works without a window
    // too.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    Wnd* w = FindWnd(msg->hwnd);
    if (!w)
        return 0;
    if (msg->message == WM_PAINT) {
        LRESULT r = Send(w, WM_PAINT, msg->wParam, msg->lParam);
        // A window procedure that did not validate would be asked again and again.
        if ((w = FindWnd(msg->hwnd)) && (w->update || w->internalPaint)) {
            w->internalPaint = false;
            if (w->update) {
                if (w->ncPaintNeeded)
                    DrawNonClient(w, nullptr);
                ValidateWindow(w, nullptr);
            }
        }
        return r;
    }
    // The message just taken from the queue came from its sender; any other from this process.
    State& s = S();
    const MSG& taken = s.taken.msg;
    // All four parts must match the message last taken. A message the program made up itself, or
    // changed before dispatching, counts as coming from this process and gets sender 0.
    DWORD sender = taken.hwnd == msg->hwnd && taken.message == msg->message && taken.wParam == msg->wParam &&
                           taken.lParam == msg->lParam
                       ? s.taken.sender
                       : 0;
    // Cleared before the call, so the sender holds for a single dispatch and cannot be claimed by
    // dispatching an equal message later.
    s.taken = Posted{};
    // The window procedure may run a message loop of its own, for a dialog say, and dispatch
    // others meanwhile. The outer sender is put back afterwards.
    DWORD outer = s.dispatchSender;
    s.dispatchSender = sender;
    LRESULT r = Send(w, msg->message, msg->wParam, msg->lParam);
    s.dispatchSender = outer;
    return r;
}

DWORD WdGetMessageSenderProcessId() {
    return S().dispatchSender;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg)
        return FALSE;
    // A key going up makes no character, but still counts as translated.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    std::string text = KeyTextFor(*msg);
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // The code page is UTF-8: a character of several bytes comes as several WM_CHARs, lead byte first.
    for (unsigned char c : text)
        PostMessageA(msg->hwnd, charMessage, c, msg->lParam);
    return TRUE;
}

UINT RegisterWindowMessageA(LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Registered in the shared segment, the name has one number in every one of our processes.
    WdSharedNamesLock lock(WdSharedTable::messages);
    // Without the shared segment the number comes from this process's own table.
    if (!lock.Available())
        return UserAtom(name, true);
    int slot = lock.Names() != nullptr ? lock.Names()->Add(name, false) : -1;
    // Registered messages begin at 0xC000, so slot 5 becomes 0xC005. A negative slot means the
    // name found no place, and 0 reports the failure.
    return slot < 0 ? 0 : static_cast<UINT>(0xC000 + slot);
}

// --- Timers ---

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    State& s = S();
    if (hwnd && !FindWnd(hwnd)) {
        SetLastError(1400);
        return 0;
    }
    // The upper limit keeps every due time within the half of the counter that the signed
    // comparisons can tell apart.
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, 0x7FFFFFFF);
    uint32_t now = Disp().TimeMs();
    if (hwnd) {
        // Window and id together name a timer. Setting it again replaces interval and procedure
        // and starts the wait anew, without a second entry.
        for (Timer& t : s.timers)
            if (t.hwnd == hwnd && t.id == id) {
                t.elapse = elapse;
                t.due = now + elapse;
                t.proc = proc;
                return id;
            }
        s.timers.push_back(Timer{hwnd, id, elapse, now + elapse, proc});
        return id;
    }
    // A thread timer: a given id that is ours is reset, else a new id is made.
    for (Timer& t : s.timers)
        if (!t.hwnd && t.id == id && id) {
            t.elapse = elapse;
            t.due = now + elapse;
            t.proc = proc;
            return id;
        }
    // A given id that matches no thread timer is not used; the caller has to keep the id returned
    // here to be able to kill the timer.
    UINT_PTR newId = s.nextThreadTimer++;
    s.timers.push_back(Timer{nullptr, newId, elapse, now + elapse, proc});
    return newId;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    State& s = S();
    auto before = s.timers.size();
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // A WM_TIMER already in the posted queue goes too, so that none arrives after the kill.
    {
        std::lock_guard lock(s.postedMutex);
        std::erase_if(s.posted, [&](const Posted& p) {
            return p.msg.message == WM_TIMER && p.msg.hwnd == hwnd && p.msg.wParam == id;
        });
    }
    // FALSE if there was no such timer, whether or not a posted WM_TIMER was removed.
    return s.timers.size() != before;
}

namespace wd::user {
// Besides the timers it drops every message posted to the window, of whatever kind, so nothing is
// left for it in the queue.
void DestroyTimersOf(HWND hwnd) {
    State& s = S();
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
    std::lock_guard lock(s.postedMutex);
    std::erase_if(s.posted, [&](const Posted& p) { return p.msg.hwnd == hwnd; });
}
} // namespace wd::user
