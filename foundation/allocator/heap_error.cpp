// The allocator's error reporting: one replaceable handler, called with no allocator lock held
// so that it may free memory or allocate, and guarded against a thread re-entering it.
#include "foundation/allocator/pool.h"
#include "foundation/allocator/pool_page.h"

#include "platform/win/dialogs/message_box.h"

#include <cstdlib>

constinit HeapLock g_heapReportLock;

namespace {

// Guarded by g_poolList.m_lock, whereas the s_reporting table below is guarded by
// g_heapReportLock.
constinit HeapErrorHandler s_handler = DefaultHeapErrorHandler;

// One thread's reports in progress. A null m_thread marks a free slot, and m_depth counts the
// nested HeapReportError calls.
struct ReportingThread {
    const void* m_thread;
    uint32_t m_depth;
    bool m_nestedShown;
};
constexpr size_t kReportingThreads = 25;
constinit ReportingThread s_reporting[kReportingThreads]{};

const char kCaption[] = "Wiredraw memory";
const char kOutOfMemory[] = "Out of memory.";
const char kTableFull[] = "Too many threads report memory errors at once.";
const char kNested[] = "A memory error occurred while a memory error was reported.";
// Texts of codes 1 and 3 to 14 (at most 24 characters each).
const char kCodeTexts[15][25] = {
    "Memory error",         "Memory error",      "Memory error",          "Invalid block size",
    "Invalid request size", "Block cannot grow", "Memory error",          "Memory limit reached",
    "Memory error",         "Memory error",      "Invalid memory pool",   "Memory error",
    "Memory error",         "Memory error",      "Invalid block pointer",
};

// Needs g_heapReportLock held. The whole table is searched before a free slot is taken, so a
// thread never gets two entries; null means that all slots belong to other threads.
ReportingThread* FindOrAddThread(const void* thread) {
    ReportingThread* vacant = nullptr;
    for (ReportingThread& entry : s_reporting) {
        if (entry.m_thread == thread) {
            return &entry;
        }
        if (!entry.m_thread && !vacant) {
            vacant = &entry;
        }
    }
    if (vacant) {
        *vacant = ReportingThread{thread, 0, false};
    }
    return vacant;
}

} // namespace

HeapErrorHandler SetHeapErrorHandler(HeapErrorHandler handler) {
    // Null changes nothing, so the null returned here is not a previous handler.
    if (!handler) {
        return nullptr;
    }
    HeapLockHold hold(&g_poolList.m_lock);
    HeapErrorHandler previous = s_handler;
    s_handler = handler;
    return previous;
}

// Picks the handler, drops the locks, and enters the thread in the table to decide between the
// handler and a message box. Afterwards it undoes the entry and takes the locks back as often as
// they were held. The result is the handler's, or 0 when the handler was not called.
int HeapReportError(HeapPool* pool, uint32_t code) {
    HeapErrorHandler handler;
    {
        HeapLockHold hold(&g_poolList.m_lock);
        handler = s_handler ? s_handler : DefaultHeapErrorHandler;
    }
    // The signature is tested before the pool's flags and lock are used, because the error may be
    // about an invalid pool.
    bool ownLock = pool && pool->m_signature == POOL_SIGNATURE && (pool->m_flags & POOL_SERIALIZE);
    uint32_t poolHolds = ownLock ? pool->m_lock.LeaveAll() : 0;
    uint32_t reportHolds = g_heapReportLock.LeaveAll();

    const void* self = HeapLock::CurrentThread();
    const char* box = nullptr;
    bool call = false;
    g_heapReportLock.Enter();
    ReportingThread* entry = FindOrAddThread(self);
    if (!entry) {
        box = kTableFull;
    } else if (entry->m_depth++ > 0) {
        // The first report raises the depth from 0 to 1 and calls the handler. An error inside it
        // finds 1 and shows the nested text once; further ones stay silent until the outer report
        // ends.
        if (!entry->m_nestedShown) {
            entry->m_nestedShown = true;
            box = kNested;
        }
    } else {
        call = true;
    }
    g_heapReportLock.Leave();

    int result = 0;
    if (box) {
        ShowHeapError(box, false);
    } else if (call) {
        HeapErrorInfo info{code, pool};
        result = handler(&info);
    }

    if (entry) {
        g_heapReportLock.Enter();
        // Nested calls lower the depth too, so only the outermost one clears the slot for another
        // thread.
        if (--entry->m_depth == 0) {
            *entry = ReportingThread{};
        }
        g_heapReportLock.Leave();
    }
    g_heapReportLock.Reenter(reportHolds);
    if (ownLock) {
        pool->m_lock.Reenter(poolHolds);
    }
    return result;
}

int DefaultHeapErrorHandler(HeapErrorInfo* info) {
    uint32_t code = info ? info->m_code : 1;
    if (code == HEAP_ERR_NOMEMORY) {
        return ShowHeapError(kOutOfMemory, true);
    }
    // Codes without a text of their own, such as 0 or 20, use entry 1, which also keeps the index
    // inside the table.
    if (code < 3 || code > 14) {
        code = 1;
    }
    return ShowHeapError(kCodeTexts[code], false);
}

// Returns 1 only for Retry and 0 for OK or Ignore; Cancel and Abort end the process. The second
// button is the default, which is Retry in a retryable box and Cancel in the other.
int ShowHeapError(const char* text, bool retryable) {
    MessageBeep(0);
    UINT style = (retryable ? MB_ABORTRETRYIGNORE : MB_OKCANCEL) | MB_DEFBUTTON2 | MB_ICONHAND;
    int answer = MessageBoxA(nullptr, text, kCaption, style | MB_TASKMODAL);
    // MessageBoxA returns 0 when it could not show the box, so a system-modal one is tried. If
    // that fails too, the switch falls to 0 and the program goes on.
    if (answer == 0) {
        answer = MessageBoxA(nullptr, text, kCaption, style | MB_SYSTEMMODAL);
    }
    switch (answer) {
    case IDRETRY:
        return 1;
    case IDCANCEL:
    case IDABORT:
        std::abort();
    default:
        return 0;
    }
}
